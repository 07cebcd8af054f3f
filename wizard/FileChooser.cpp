// SPDX-License-Identifier: Apache-2.0
#include "wizard/FileChooser.h"

#include <QFileDialog>

namespace {

// Queued answers and the captions of the dialogs they stood in for, shared by every caller through
// hooks().
struct TestHooks
{
    QList<QString> answers;
    QList<QString> asked;
};

TestHooks& hooks()
{
    static TestHooks instance;
    return instance;
}

} // namespace

QString FileChooser::choose(QWidget* parent, Purpose purpose, const QString& caption,
                            const QString& suggested, const QString& filter)
{
    TestHooks& test = hooks();
    // A queued answer always wins over a real dialog and is used in queue order:
    // setNextAnswer("a") then setNextAnswer("b") answers the next two dialogs with a, then b.
    if (!test.answers.isEmpty()) {
        test.asked.append(caption);
        return test.answers.takeFirst();
    }
    if (purpose == Purpose::Save)
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    // Open ignores suggested and starts the dialog with no directory.
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void FileChooser::setNextAnswer(const QString& path)
{
    hooks().answers.append(path);
}

const QList<QString>& FileChooser::asked()
{
    return hooks().asked;
}

void FileChooser::clear()
{
    hooks().answers.clear();
    hooks().asked.clear();
}
