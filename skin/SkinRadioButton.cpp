// SPDX-License-Identifier: Apache-2.0
#include "skin/SkinRadioButton.h"

#include "skin/SkinAccessible.h"

SkinRadioButton::SkinRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    setAutoExclusive(false);
    // Qt would report a radio button that is not auto-exclusive as a check box.
    InstallSkinAccessible();
}

void SkinRadioButton::nextCheckState()
{
    setChecked(true);
}
