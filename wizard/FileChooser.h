// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every file dialog of the wizard goes through here, so that tests can answer a dialog in
// advance instead of blocking in its modal loop.
class FileChooser
{
public:
    enum class Purpose
    {
        Save,
        Open,
    };

    // The path chosen; empty when the person cancelled. suggested: a file name for Save.
    static QString choose(QWidget* parent, Purpose purpose, const QString& caption, const QString& suggested,
                          const QString& filter);

    // Test hooks. While answers are queued no dialog is shown: the next answer is returned (an
    // empty one cancels) and the caption recorded.
    static void setNextAnswer(const QString& path);
    static const QList<QString>& asked();
    static void clear();
};
