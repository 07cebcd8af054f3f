// SPDX-License-Identifier: Apache-2.0
#include "skin/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

// The state that show shares with the test hooks: a queue of answers taken from its front, and
// each box that show answered itself instead of displaying it, in the order asked.
struct TestHooks
{
    bool testMode = false;
    QList<int> answers;
    QList<MessageBox::Shown> shown;
};

TestHooks& hooks()
{
    // A function-local static, so the one instance is created on first use and every caller sees
    // the same queue and record.
    static TestHooks instance;
    return instance;
}

QMessageBox::Icon iconFor(unsigned flags)
{
    // The icon is the high nibble of the low byte, whatever else is set: YesNo | IconQuestion |
    // DefaultSecond is 0x124, and 0x124 & 0xF0 is 0x20, which gives Question.
    switch (flags & 0xF0) {
    case MessageBox::IconError:
        return QMessageBox::Critical;
    case MessageBox::IconQuestion:
        return QMessageBox::Question;
    case MessageBox::IconWarning:
        return QMessageBox::Warning;
    case MessageBox::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons buttonsFor(unsigned flags)
{
    // The button set is the low nibble; OK (0) and any value not listed here give a lone Ok
    // button.
    switch (flags & 0x0F) {
    case MessageBox::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBox::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Any button not listed, Ok among them, comes back as IdOk.
int resultFor(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageBox::IdYes;
    case QMessageBox::No:
        return MessageBox::IdNo;
    case QMessageBox::Retry:
        return MessageBox::IdRetry;
    case QMessageBox::Cancel:
        return MessageBox::IdCancel;
    default:
        return MessageBox::IdOk;
    }
}

} // namespace

int MessageBox::show(QWidget* parent, const QString& text, unsigned flags)
{
    TestHooks& test = hooks();
    // A queued answer is enough to skip the real box even with test mode off; the box is recorded
    // before it is answered.
    if (test.testMode || !test.answers.isEmpty()) {
        test.shown.append({text, flags});
        // Answers are used in the order they were queued and are not checked against the box's
        // buttons.
        return test.answers.isEmpty() ? defaultButton(flags) : test.answers.takeFirst();
    }
    QMessageBox box(iconFor(flags), QStringLiteral("Quillane"), text, buttonsFor(flags), parent);
    // No for the Yes/No sets and Cancel for the others, the same choice defaultButton makes, so a
    // test that queues nothing gets what Enter would give.
    if (flags & DefaultSecond) {
        const unsigned buttons = flags & 0x0F;
        box.setDefaultButton(buttons == YesNo || buttons == YesNoCancel ? QMessageBox::No
                                                                        : QMessageBox::Cancel);
    }
    // A box is a window of its own and would not take on the page's font by itself.
    if (parent)
        box.setFont(parent->font());
    return resultFor(box.exec());
}

int MessageBox::defaultButton(unsigned flags)
{
    // A test-mode box with no queued answer returns this, so it must follow the default button
    // that show sets on a real box.
    const bool second = flags & DefaultSecond;
    switch (flags & 0x0F) {
    case YesNo:
    case YesNoCancel:
        return second ? IdNo : IdYes;
    case RetryCancel:
        return second ? IdCancel : IdRetry;
    case OKCancel:
        return second ? IdCancel : IdOk;
    default:
        return IdOk;
    }
}

void MessageBox::enableTestMode(bool on)
{
    hooks().testMode = on;
    // Dropping the queue matters because queued answers alone keep boxes from showing; the record
    // of shown boxes stays until clearShown.
    if (!on)
        hooks().answers.clear();
}

void MessageBox::setNextAnswer(int answer)
{
    hooks().answers.append(answer);
}

const QList<MessageBox::Shown>& MessageBox::shown()
{
    return hooks().shown;
}

void MessageBox::clearShown()
{
    hooks().shown.clear();
}
