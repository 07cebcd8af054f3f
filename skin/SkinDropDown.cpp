// SPDX-License-Identifier: Apache-2.0
#include "skin/SkinDropDown.h"

#include "skin/SkinAccessible.h"

SkinDropDown::SkinDropDown(QWidget* parent) : QComboBox(parent)
{
    // Registers the skin's accessibility factory, only once per process, for this box.
    InstallSkinAccessible();
}
