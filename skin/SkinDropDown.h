// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QComboBox>

// A skinned drop-down list. A class of its own so that screen readers can be told its name
// rather than its current entry (SkinAccessible): Qt's own interface for QComboBox reports the
// entry as the name on Linux.
class SkinDropDown : public QComboBox
{
    Q_OBJECT
public:
    explicit SkinDropDown(QWidget* parent);
};
