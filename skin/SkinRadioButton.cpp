// SPDX-License-Identifier: Apache-2.0
#include "skin/SkinRadioButton.h"

#include "skin/SkinAccessible.h"

namespace {

// Qt would report a radio button that is not auto-exclusive as a check box; the skin's interfaces
// must be there before QRadioButton's constructor, which already names the button to screen
// readers.
const QString& WithSkinAccessible(const QString& text)
{
    InstallSkinAccessible();
    return text;
}

} // namespace

SkinRadioButton::SkinRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(WithSkinAccessible(text), parent)
{
    setAutoExclusive(false);
}

void SkinRadioButton::nextCheckState()
{
    setChecked(true);
}
