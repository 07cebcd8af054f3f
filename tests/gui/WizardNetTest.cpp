// SPDX-License-Identifier: Apache-2.0
// The wizard against simulated cameras in a throw-away network: search, login, a whole wired
// set-up (also with a slow camera, which must not freeze the window), and leaving while a
// search or an apply runs.

#include "engine/CredentialCipher.h"
#include "skin/WizardCommand.h"
#include "tests/gui/NetTestSupport.h"
#include "tests/gui/WizardTestSupport.h"
#include "tests/net/NetLab.h"
#include "wizard/CDlgAbout.h"
#include "wizard/CDlgIdPwd.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CDlgNetWork.h"
#include "wizard/CDlgNetWorkFinish.h"
#include "wizard/CDlgWireless.h"
#include "wizard/CDlgWirelessFinish.h"
#include "wizard/CDlgWirelessFinishNew.h"
#include "wizard/CDlgWirelessKey.h"
#include "wizard/CDlgWirelessNew.h"
#include "wizard/CDlgWirelessSelect.h"
#include "wizard/ShellOpen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <regex>
#include <unistd.h>

using namespace WizardTest;

namespace {

// The colon form is what the simulator's camera specs take and what ExpectCamera looks up;
// kCameraMacText below is the same address with dots, the form that rowOf, signIn, the list cells
// and the apply status texts use.
const std::string kCameraMac = "02:00:5e:00:00:01";
const QString kCameraMacText = QStringLiteral("02.00.5e.00.00.01");
// A second camera, listed as "02.00.5e.00.00.02", used to check that only the chosen camera is
// changed or marked.
const std::string kOtherMac = "02:00:5e:00:00:02";
// A wireless camera; with 0xB2 among its opcodes it can also join by WPS.
const std::string kWirelessCamera =
    "mac=" + kCameraMac + ",model=QC-400W,name=Garden,ip=198.18.0.31,wireless=1";
// Starts with a comma so it can be appended straight onto a camera spec such as kWirelessCamera;
// the spec is one comma-separated list of key=value pairs.
const std::string kWpsOpcodes = ",opcodes=0xA1:0xA2:0xA3:0xA4:0xA5:0xA8:0xA9:0xAA:0xB2";

// Controls by the names their pages publish.
using List = CDlgListCam;
using Login = CDlgIdPwd;
using Net = CDlgNetWork;
using Summary = CDlgNetWorkFinish;
using About = CDlgAbout;

// The four WEP keys the simulated camera holds.
QStringList WepKeys(const std::string& state)
{
    // Captures groups 1 to 4, one per key; group 0 is the whole match and is not used.
    std::smatch match;
    // Matches only four quoted strings separated by exactly ", " inside the brackets, so a state
    // laid out differently, or a key holding a quote, finds no match.
    const std::regex keys("\"wepKeys\": \\[\"([^\"]*)\", \"([^\"]*)\", \"([^\"]*)\", \"([^\"]*)\"\\]");
    // With no match, a single marker entry comes back, so a comparison against four keys fails and
    // prints this marker instead of an empty list.
    if (!std::regex_search(state, match, keys))
        return {QStringLiteral("<no wepKeys>")};
    QStringList list;
    for (int i = 1; i <= 4; ++i)
        list.append(QString::fromStdString(match[i].str()));
    return list;
}

// The camera list's apply status at the moment the list is shown. Read later, a slow machine may
// already see the result of the search that the list starts.
class ListShownStatus : public QObject
{
public:
    // Latches on the first Show of a camera list, so a list shown later (for example after About)
    // cannot overwrite the status caught at the first one.
    bool seen = false;
    QString status;

protected:
    // Installed on the application, this sees the events of every object, which is why it filters
    // by type.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Show) {
            // The cast skips Show events of child controls, message boxes and other pages, which
            // reach this filter too.
            if (const auto* list = qobject_cast<CDlgListCam*>(watched)) {
                status = list->applyStatus();
                seen = true;
            }
        }
        // Returning false lets the Show event go on to the page, so watching does not change what
        // the wizard does.
        return false;
    }
};

// Chooses the entry of a drop-down list that stands for the given code.
void Choose(CWizardPage* page, int id, int type)
{
    // A null page or a control that is not a combo box both leave box null, and the check below
    // then records a failure and returns from this helper.
    auto* box = page ? qobject_cast<QComboBox*>(page->FindControl(id)) : nullptr;
    QVERIFY2(box, qPrintable(QStringLiteral("no list %1").arg(id)));
    // findData matches the item's data, not its text: Choose(page, kChannel, 11) picks the entry
    // whose data is 11, wherever it stands in the list.
    const int index = box->findData(type);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("list %1 has no entry %2").arg(id).arg(type)));
    box->setCurrentIndex(index);
    // Lets the page react to the new choice, such as enabling or filling other controls, before
    // the test reads or types anything.
    Settle();
}

// Returns the visible texts in list order; a missing page or control gives an empty list, so a
// comparison fails and shows that list empty.
QStringList Entries(CWizardPage* page, int id)
{
    QStringList texts;
    if (auto* box = page ? qobject_cast<QComboBox*>(page->FindControl(id)) : nullptr) {
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
    }
    return texts;
}

} // namespace

class WizardNetTest : public WizardNetFixture
{
    Q_OBJECT

private:
    // Follows the operation that a click has started to its end: meanwhile the page is busy
    // and shows it (only Exit stays usable), and a 20 ms timer keeps firing. A camera that
    // takes seconds would show as a gap of seconds.
    void watchOperation()
    {
        // The click may only queue the operation, so the runner gets up to 2 s to report that it
        // is running before any check is made.
        QTRY_VERIFY_WITH_TIMEOUT(m_wizard->runner().isRunning(), 2000);
        QElapsedTimer clock;
        clock.start();
        // last starts at 0, so the first gap is measured from the moment the clock was started.
        qint64 last = 0;
        qint64 longest = 0;
        QTimer timer;
        timer.setInterval(20);
        // The lambda captures by reference; the timer is a local and disconnects when it is
        // destroyed at the end of this method, before those locals go away.
        connect(&timer, &QTimer::timeout, [&] {
            // Keeps the widest gap between two ticks; with a 20 ms interval and a free event loop
            // it stays near 20 ms, while a GUI thread blocked on a 2 s reply would record about
            // 2000 ms.
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        timer.start();
        // These checks run just after the start, while the operation is still going, which is what
        // the busy state is meant to cover.
        QVERIFY(page()->isBusy());
        QVERIFY(picButton(CWizardPage::kNext)->disabledFlag());
        QVERIFY(picButton(CWizardPage::kBack)->disabledFlag());
        QVERIFY(!picButton(CWizardPage::kExit)->disabledFlag());
        // The indicator is found by its object name, so renaming it on the page would fail this
        // check.
        QWidget* indicator = page()->findChild<QWidget*>(QStringLiteral("BusyIndicator"));
        QVERIFY(indicator && indicator->isVisible());
        shoot(QStringLiteral("busy"));
        // The operation may take many slow requests in a row, hence up to 20 s for the runner to
        // finish.
        QTRY_VERIFY_WITH_TIMEOUT(!m_wizard->runner().isRunning(), 20000);
        // Makes sure the operation really took long: if it had finished at once, the gap check
        // below would prove nothing about the event loop.
        QVERIFY2(clock.elapsed() > 1000, "the slow camera answered at once");
        QVERIFY2(longest < 1000,
                 qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(longest)));
    }

    // Yields null when the control is missing or is not a CPicButton; the callers dereference the
    // result straight away.
    CPicButton* picButton(int id) const { return qobject_cast<CPicButton*>(page()->FindControl(id)); }

    // From the list's first search: signs in to the camera (with a new password when given) and
    // takes DHCP on the network page.
    void signInAndTakeDhcp(const QString& newPassword = {})
    {
        waitForSearch();
        signIn(kCameraMacText, newPassword);
        takeDhcp();
    }

private slots:
    void init()
    {
        // Skips every test, row by row, when the lab cannot be built on this machine; the reason
        // comes from the shared support code.
        if (const QString reason = NetSkipReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        enterTestModes();
        // In test mode the shell opener records what it is asked to open; clearOpened empties that
        // record so each test counts its own opens, as the K7Z test does.
        ShellOpen::enableTestMode(true);
        ShellOpen::clearOpened();
    }

    // Runs after each test function and data row, also after a failed check, so a wizard left open
    // is taken down before the next test.
    void cleanup() { leave(); }

    // A printer on the link holds the address typed: the page asks first, No by default, and
    // nothing reaches the camera until the person says Yes.
    void staticAddressInUseIsAskedAbout()
    {
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,name=Entrance,ip=198.18.0.21"});
        // A plain host named "printer" on the same "lan" link holds the address that is typed
        // below; its MAC is the one the question has to name.
        m_lab->AddPlainHost("printer", "lan", "198.18.0.60/24", "02:00:5e:00:00:99");
        startWizard();
        waitForSearch();
        signIn(kCameraMacText);
        Click(page(), Net::kDhcpOff);
        Settle();
        Type(page(), Net::kIp, QStringLiteral("198.18.0.60"));
        Type(page(), Net::kMask, QStringLiteral("255.255.255.0"));
        Type(page(), Net::kGateway, QStringLiteral("198.18.0.1"));
        // Clears earlier message boxes so that ShownTexts holds only the question this Next
        // causes.
        MessageBox::clearShown();
        Click(page(), CWizardPage::kNext);
        // The link is asked on the worker: the question comes once the printer has answered.
        QTRY_COMPARE_WITH_TIMEOUT(ShownTexts(),
                                  QStringList{QStringLiteral("198.18.0.60 is in use by another device "
                                                             "(02:00:5e:00:00:99).\nUse it anyway?")},
                                  5000);
        // DefaultButton2 makes the second button, No, the default, so pressing Enter would not
        // confirm the address.
        QVERIFY(MessageBox::shown().at(0).flags & MessageBox::DefaultButton2);
        QCOMPARE(m_wizard->currentPageId(), PageId::NetWork);
        // Nothing has been written yet: the simulator still reports the camera at 198.18.0.21.
        QVERIFY(ExpectCamera(simulator(), {}, {{"ip", "198.18.0.21"}}));

        // The answer is set before the second Next, so the same question comes up again and this
        // time gets Yes, and the wizard moves on to the summary.
        MessageBox::setNextAnswer(MessageBox::IdYes);
        next(PageId::NetWorkFinish);
    }

    // The same set-up with a camera that answers at once and with one that answers every
    // request 2 s late: the slow one keeps the window alive and ends in the same state.
    void wholeWiredSetUp_data()
    {
        // The delay in milliseconds that the simulator adds to each reply; 0 for the prompt
        // camera, 2000 for the slow one.
        QTest::addColumn<int>("replyDelayMs");
        QTest::newRow("prompt camera") << 0;
        QTest::newRow("slow camera") << 2000;
    }

    void wholeWiredSetUp()
    {
        QFETCH(int, replyDelayMs);
        const bool slow = replyDelayMs > 0;
        // The second camera sits in another subnet and must still be listed: the list below
        // expects two rows.
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,name=Entrance,ip=198.18.0.21,gateway=0.0.0.0",
                  "mac=" + kOtherMac + ",model=QC-120 Cube,name=Reception,ip=198.19.4.7"},
                 {"--reply-delay", std::to_string(replyDelayMs)});
        // Both timings grow with the delay: the prompt row gets 400 and 300 ms, the slow row
        // 400+2000 = 2400 ms and 300+3000 = 3300 ms, so delayed answers still fall inside them.
        startWizard(std::chrono::milliseconds(400 + replyDelayMs),
                    std::chrono::milliseconds(300 + replyDelayMs * 3 / 2));
        waitForSearch();
        shoot(QStringLiteral("camera-list"));
        QCOMPARE(listPage()->list()->rowCount(), 2);
        // rowOf looks the row up by its dotted MAC, because the order of rows follows the answers
        // and is not fixed.
        const int row = rowOf(kCameraMacText);
        QCOMPARE(cell(row, QStringLiteral("IP")), QStringLiteral("198.18.0.21"));
        QCOMPARE(cell(row, QStringLiteral("Model")), QStringLiteral("QC-210 Dome"));
        QCOMPARE(cell(row, QStringLiteral("Name")), QStringLiteral("Entrance"));
        QCOMPARE(cell(rowOf(QStringLiteral("02.00.5e.00.00.02")), QStringLiteral("IP")),
                 QStringLiteral("198.19.4.7"));
        choose(kCameraMacText);
        next(PageId::IdPwd);

        // A wrong password: message 4, and the page stays with what was typed.
        Type(page(), Login::kAdminId, QStringLiteral("admin"));
        Type(page(), Login::kAdminPassword, QStringLiteral("wrong"));
        shoot(QStringLiteral("login"));
        Click(page(), Login::kNext);
        // The long timeout covers the slow row, where the failed login takes several delayed
        // replies before message 4 shows.
        QTRY_COMPARE_WITH_TIMEOUT(ShownTexts(), QStringList{SkinMessageText(4)}, 10000);
        QCOMPARE(m_wizard->currentPageId(), PageId::IdPwd);
        QCOMPARE(Text(page(), Login::kAdminPassword), QStringLiteral("wrong"));
        MessageBox::clearShown();

        Type(page(), Login::kAdminPassword, QStringLiteral("admin"));
        // Ticking the box enables the new-password fields; Settle lets that happen before they are
        // typed into.
        Click(page(), Login::kChangePasswordBox);
        Settle();
        Type(page(), Login::kNewPassword, QStringLiteral("N3w-pass"));
        Type(page(), Login::kConfirmPassword, QStringLiteral("N3w-pass"));
        shoot(QStringLiteral("login-new-password"));
        Click(page(), Login::kNext);
        // Only the slow row is watched, because watchOperation requires the operation to take more
        // than a second.
        if (slow)
            watchOperation();
        QTRY_COMPARE(m_wizard->currentPageId(), PageId::NetWork);
        // A right password together with a password change must reach the network page without any
        // message.
        QVERIFY(MessageBox::shown().isEmpty());

        Click(page(), Net::kDhcpOff);
        Settle();
        Type(page(), Net::kIp, QStringLiteral("198.018.000.050"));
        Type(page(), Net::kMask, QStringLiteral("255.255.255.0"));
        Type(page(), Net::kGateway, QStringLiteral("198.18.0.1"));
        Type(page(), Net::kDns1, QStringLiteral("198.18.0.2"));
        Type(page(), Net::kDns2, QStringLiteral("198.18.0.3"));
        shoot(QStringLiteral("network"));
        next(PageId::NetWorkFinish);
        shoot(QStringLiteral("summary"));
        const QStringList summary = {Text(page(), Summary::kAdminId), Text(page(), Summary::kAdminPassword),
                                     Text(page(), Summary::kIp),      Text(page(), Summary::kMask),
                                     Text(page(), Summary::kGateway), Text(page(), Summary::kDns1),
                                     Text(page(), Summary::kDns2)};
        QCOMPARE(summary, (QStringList{"admin", "N3w-pass", "198.18.0.50", "255.255.255.0", "198.18.0.1",
                                       "198.18.0.2", "198.18.0.3"}));

        // Kept only for comparison, to prove after the apply that a new list page replaced the
        // summary; it is never dereferenced again.
        const CWizardPage* summaryPage = page();
        Click(page(), Summary::kNext);
        if (slow)
            watchOperation();
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->currentPageId(), PageId::ListCam, 10000);
        QVERIFY(page() != summaryPage);
        QVERIFY(MessageBox::shown().isEmpty());
        // The admin password is cleared from the wizard's state once the apply is over.
        QVERIFY(m_wizard->state().adminPassword.empty());

        const std::string state = simulator();
        // The camera stores the new password in its ciphered form, so CipherHex of the typed text
        // is what must arrive; the name stays as it was.
        ExpectCamera(state, kCameraMac,
                     {{"ip", "198.18.0.50"},
                      {"mask", "255.255.255.0"},
                      {"gateway", "198.18.0.1"},
                      {"dns1", "198.18.0.2"},
                      {"dns2", "198.18.0.3"},
                      {"dhcp", "0"},
                      {"name", "Entrance"},
                      {"passwordCipher", CipherHex("N3w-pass")}});
        // The other camera keeps its address: the apply went to the chosen MAC only.
        ExpectCamera(state, kOtherMac, {{"ip", "198.19.4.7"}});
        QCOMPARE(RequestCount(state, 0xA4), 1); // ChangeIDPWD
        QCOMPARE(RequestCount(state, 0xA2), 1); // SetBasic
        QCOMPARE(RequestCount(state, 0xAA), 0); // no Reset for this model

        // The fresh list searches again and finds the camera at its new address.
        QTRY_VERIFY_WITH_TIMEOUT(listPage() && !listPage()->isSearching(), 10000 + replyDelayMs);
        // At least two searches: the one of the first list and the one of the list shown after the
        // apply.
        QCOMPARE(RequestCount(simulator(), 0xA1) >= 2, true);
        QCOMPARE(cell(rowOf(kCameraMacText), QStringLiteral("IP")), QStringLiteral("198.18.0.50"));
    }

    // A camera that answers while the person types in another window must not take the keyboard
    // from it: the page that follows opens in place, the window stays inactive, and the new
    // page's first field is where the keyboard lands once the person comes back.
    void aLateAnswerLeavesTheKeyboardWithAnotherWindow()
    {
        // Each reply comes 1.5 s late, so the login is still running when the other window takes
        // the keyboard.
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,ip=198.18.0.21"}, {"--reply-delay", "1500"});
        // Timings wide enough for the delayed answers to arrive.
        startWizard(std::chrono::milliseconds(1900), std::chrono::milliseconds(2500));
        waitForSearch();
        choose(kCameraMacText);
        next(PageId::IdPwd);
        Type(page(), Login::kAdminId, QStringLiteral("admin"));
        Type(page(), Login::kAdminPassword, QStringLiteral("admin"));
        Click(page(), Login::kNext);
        // Waits for the login to be in progress before the other window appears, so the answer
        // lands while that window is active.
        QTRY_VERIFY_WITH_TIMEOUT(m_wizard->runner().isRunning(), 2000);

        // A local window that stands for another program; it is destroyed at the end of the test.
        QWidget other;
        other.setObjectName(kAnotherProgram);
        auto* typing = new QLineEdit(&other);
        other.show();
        other.activateWindow();
        // Fails if the window manager does not activate the new window; the checks further down
        // depend on it being active.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        typing->setFocus();
        // Still running: the answer has not come yet, so it arrives after the focus moved away.
        QVERIFY(m_wizard->runner().isRunning());

        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->currentPageId(), PageId::NetWork, 10000);
        Settle();
        QCOMPARE(QApplication::activeWindow(), &other);
        QCOMPARE(QApplication::focusWidget(), typing);
        QVERIFY(!m_wizard->isActiveWindow());
        // The page change must neither minimize the wizard nor pull it to the front;
        // expectOneWindowInPlace checks the window itself.
        QVERIFY(!m_wizard->isMinimized());
        // The keyboard will land on the page's first field: the DHCP choice made.
        const bool dhcp = qobject_cast<QAbstractButton*>(page()->FindControl(Net::kDhcpOn))->isChecked();
        QCOMPARE(m_wizard->focusWidget(), page()->FindControl(dhcp ? Net::kDhcpOn : Net::kDhcpOff));
        expectOneWindowInPlace();
    }

    void applyIsConfirmedByTheFreshList_data()
    {
        // The fault is one string, split on '=' into simulator options: "--ignore-setting=gateway"
        // gives {"--ignore-setting", "gateway"}, "--gone-after-write" a single option, and an
        // empty string none.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        // False when the camera has disappeared after the write: then it has no row in the fresh
        // list to be marked.
        QTest::addColumn<bool>("rowMarked");
        QTest::newRow("taken") << QString()
                               << QStringLiteral(
                                      "Entrance (02.00.5e.00.00.01) answered with the settings just applied.")
                               << true;
        QTest::newRow("gateway ignored")
            << QStringLiteral("--ignore-setting=gateway")
            << QStringLiteral(
                   "Entrance (02.00.5e.00.00.01) answered with other settings: gateway '0.0.0.0' instead of "
                   "'198.18.0.1'.")
            << true;
        QTest::newRow("answer lost") << QStringLiteral("--drop-answers=0xA2")
                                     << QStringLiteral(
                                            "Entrance (02.00.5e.00.00.01) did not answer the apply, but "
                                            "answered with the settings just applied.")
                                     << true;
        QTest::newRow("gone") << QStringLiteral("--gone-after-write")
                              << QStringLiteral(
                                     "Entrance (02.00.5e.00.00.01) has not answered since the apply. It "
                                     "may still be restarting: press Search in a minute. Otherwise "
                                     "check its power and cable.")
                              << false;
    }

    void applyIsConfirmedByTheFreshList()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        QFETCH(bool, rowMarked);
        std::vector<std::string> options;
        for (const QString& option : fault.split(QLatin1Char('='), Qt::SkipEmptyParts))
            options.push_back(option.toStdString());
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,name=Entrance,ip=198.18.0.21",
                  "mac=" + kOtherMac + ",model=QC-120 Cube,name=Reception,ip=198.18.0.22"},
                 options);
        startWizard();
        waitForSearch();
        // Before any apply, the list has no apply status.
        QCOMPARE(listPage()->applyStatus(), QString());
        signIn(kCameraMacText);
        Click(page(), Net::kDhcpOff);
        Settle();
        Type(page(), Net::kIp, QStringLiteral("198.18.0.50"));
        Type(page(), Net::kMask, QStringLiteral("255.255.255.0"));
        Type(page(), Net::kGateway, QStringLiteral("198.18.0.1"));
        next(PageId::NetWorkFinish);
        // Installed only while the list replaces the summary, so it catches the status at the
        // moment the first list is shown, before its search can end.
        ListShownStatus shown;
        qApp->installEventFilter(&shown);
        next(PageId::ListCam);
        qApp->removeEventFilter(&shown);
        // The outcome of the apply is reported on the list, never in a message box.
        QCOMPARE(ShownTexts(), QStringList());
        QVERIFY(shown.seen);
        // When shown, the list is still looking for the camera by its name.
        QVERIFY2(shown.status.startsWith(QStringLiteral("Looking for Entrance")), qPrintable(shown.status));
        waitForSearch();
        // Spaces in the row name become dashes: the "gateway ignored" row saves
        // "confirmation-gateway-ignored".
        shoot(QStringLiteral("confirmation-") +
              QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(listPage()->applyStatus(), expected);
        const int row = rowOf(kCameraMacText);
        // In the "gone" row the camera is missing from the fresh list, so rowOf gives a negative
        // index.
        QCOMPARE(row >= 0, rowMarked);
        if (rowMarked)
            QCOMPARE(listPage()->list()->item(row, 0)->toolTip(), expected);
        const int other = rowOf(QStringLiteral("02.00.5e.00.00.02"));
        // The other camera's row is never marked, in every row of data, including the one where
        // the applied camera is gone.
        QCOMPARE(listPage()->list()->item(other, 0)->toolTip(), QString());

        // Only the list that follows the apply says so.
        Click(page(), List::kSearch);
        waitForSearch();
        QCOMPARE(listPage()->applyStatus(), expected);
        click(List::kAbout, PageId::About);
        next(PageId::ListCam);
        waitForSearch();
        QCOMPARE(listPage()->applyStatus(), QString());
    }

    // A wireless apply whose SetWLan answer is lost: the settings are read back right after it, and
    // the camera list says what they showed beside what its search found.
    void lostWirelessAnswerIsReadBack_data()
    {
        // Faults are given as separate option words, passed on to the simulator unchanged.
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("expected");
        // The first sentence the list shows when the SetWLan answer is dropped; each row adds what
        // the read-back found.
        const QString taken = QStringLiteral("Garden (02.00.5e.00.00.01) did not answer the apply, but "
                                             "answered with the settings just applied.");
        QTest::newRow("taken") << QStringList{"--drop-answers", "0xA9"}
                               << taken + QStringLiteral(" Its wireless settings read back as applied.");
        QTest::newRow("SSID kept")
            << QStringList{"--drop-answers", "0xA9", "--ignore-setting", "essid"}
            << taken + QStringLiteral(
                           " Its wireless settings read back differ: SSID 'Yard' instead of 'Yard 2'.");
    }

    void lostWirelessAnswerIsReadBack()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, expected);
        std::vector<std::string> options;
        for (const QString& fault : faults)
            options.push_back(fault.toStdString());
        // The camera starts with SSID "Yard"; the "SSID kept" row makes it ignore the new SSID, so
        // the read-back still shows "Yard".
        buildLab({kWirelessCamera + ",wlanenable=1,essid=Yard"}, options);
        startWizard();
        signInAndTakeDhcp();
        // Without kWpsOpcodes in its spec, this camera goes from the network page straight to the
        // one-page wireless set-up.
        next(PageId::WirelessNew);
        Type(page(), CDlgWirelessNew::kSsid, QStringLiteral("Yard 2"));
        next(PageId::WirelessFinishNew);
        next(PageId::ListCam);
        // A lost answer raises no message box; the result appears in the list's status.
        QCOMPARE(ShownTexts(), QStringList());
        waitForSearch();
        QCOMPARE(listPage()->applyStatus(), expected);
        // The login's reading and the one right after the unanswered SetWLan.
        QCOMPARE(RequestCount(simulator(), 0xA8), 2);
    }

    void silentSearchNamesTheAdaptersAndTheFirewallRule_data()
    {
        // Each row puts one nftables chain into the PC's firewall table and names how the list's
        // status must begin and what it must contain.
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("advice");
        // Many desktops drop whatever is neither loopback nor a tracked connection: the answers.
        QTest::newRow("answers dropped")
            << QStringLiteral(
                   "chain input {\n  type filter hook input priority filter; policy drop;\n  iif lo "
                   "accept\n  ct state established,related accept\n }")
            << QStringLiteral("No camera answered on eth0 (198.18.0.1).")
            << QStringLiteral("nft add rule inet filter input udp sport 62976 accept");
        // A firewall that refuses output makes every send fail: no camera was even asked.
        QTest::newRow("requests refused")
            << QStringLiteral("chain output {\n  type filter hook output priority filter; policy accept;\n  "
                              "udp dport 62976 reject\n }")
            << QStringLiteral(
                   "No search request could be sent on eth0 (198.18.0.1): Operation not permitted.")
            << QStringLiteral("lets the search out");
    }

    void silentSearchNamesTheAdaptersAndTheFirewallRule()
    {
        QFETCH(QString, chain);
        QFETCH(QString, opening);
        QFETCH(QString, advice);
        buildLab({"mac=" + kCameraMac + ",ip=198.18.0.21"});
        // The chain is wrapped in a table named "inet filter"; when nftables cannot be used in the
        // lab's namespace, the row is skipped instead of failing.
        if (!m_lab->PcFirewall("table inet filter {\n " + chain.toStdString() + "\n}\n"))
            QSKIP("nftables do not work in this namespace");
        startWizard();
        waitForSearch();
        shoot(QStringLiteral("camera-list-silent"));
        // The cameras are silent in both rows, so the list stays empty and only its status
        // explains why.
        QCOMPARE(listPage()->list()->rowCount(), 0);
        const QString text = listPage()->listStatus();
        // The status names the adapter the search used, here eth0 with its address.
        QVERIFY2(text.startsWith(opening), qPrintable(text));
        QVERIFY2(text.contains(advice), qPrintable(text));
    }

    void dhcpOnAK7ZModelEndsWithAReset()
    {
        buildLab({"mac=" + kCameraMac + ",model=QC-K7Z Pan,ip=198.18.0.40,webport=8080"});
        startWizard();
        waitForSearch();
        // The WPS button is shown for this model.
        QVERIFY(page()->FindControl(List::kWps)->isVisible());
        shoot(QStringLiteral("camera-list-wps"));
        // No browser to take the web page, or no opener to ask: the person is told which.
        ShellOpen::failNextOpen();
        Click(page(), List::kLink);
        Settle();
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(65)});
        MessageBox::clearShown();
        ShellOpen::failNextOpen(ShellOpen::Failure::NoOpener);
        Click(page(), List::kLink);
        Settle();
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(70)});
        MessageBox::clearShown();
        // The third open succeeds and shows no message.
        Click(page(), List::kLink);
        Settle();
        QVERIFY(MessageBox::shown().isEmpty());
        const QString webPage = QStringLiteral("http://198.18.0.40:8080");
        // All three attempts are recorded with the camera's address and its web port, the failed
        // ones too.
        QCOMPARE(ShellOpen::opened(), (QStringList{webPage, webPage, webPage}));
        signIn(kCameraMacText);
        takeDhcp();
        next(PageId::NetWorkFinish);
        // Under DHCP the summary shows "Auto" instead of an address.
        QCOMPARE(Text(page(), Summary::kIp), QStringLiteral("Auto"));
        shoot(QStringLiteral("summary-dhcp"));
        next(PageId::ListCam);
        const std::string state = simulator();
        ExpectCamera(state, kCameraMac, {{"dhcp", "1"}});
        // No new password was given, so no ChangeIDPWD is sent; this model gets one Reset after
        // SetBasic.
        QCOMPARE(RequestCount(state, 0xA4), 0);
        QCOMPARE(RequestCount(state, 0xA2), 1);
        QCOMPARE(RequestCount(state, 0xAA), 1);
    }

    void wpsButtonFollowsTheChosenModel()
    {
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,ip=198.18.0.21",
                  "mac=" + kOtherMac + ",model=QC-K7Z Pan,ip=198.18.0.22"});
        startWizard();
        waitForSearch();
        // The button is taken once; its visibility follows each newly selected row.
        QWidget* wps = page()->FindControl(List::kWps);
        listPage()->list()->selectRow(rowOf(QStringLiteral("02.00.5e.00.00.02")));
        Settle();
        QVERIFY(wps->isVisible());
        listPage()->list()->selectRow(rowOf(kCameraMacText));
        Settle();
        QVERIFY(!wps->isVisible());
        // With WPS off in the skin the button stays hidden whatever is chosen.
        m_wizard->state().wpsShow = 0;
        listPage()->list()->selectRow(rowOf(QStringLiteral("02.00.5e.00.00.02")));
        Settle();
        QVERIFY(!wps->isVisible());

        // The lowercase click waits for the About page to open; next brings the person back to the
        // list.
        click(List::kAbout, PageId::About);
        shoot(QStringLiteral("about"));
        next(PageId::ListCam);
    }

    void everyCameraGetsExactlyOneRowAndTheLastSelectedRowDecides()
    {
        // Answers spread over the search, so rows are added while it runs and at its end.
        buildLab({"mac=02:00:5e:00:01:01,ip=198.18.0.101"}, {"--count", "40", "--spread", "400"});
        startWizard();
        waitForSearch();
        QTableWidget* list = listPage()->list();
        QCOMPARE(list->rowCount(), 40);
        QSet<QString> macs;
        for (int row = 0; row < list->rowCount(); ++row)
            macs.insert(cell(row, QStringLiteral("MAC")));
        // Forty distinct MACs across forty rows proves that no camera got two rows.
        QCOMPARE(macs.size(), 40);

        const int first = rowOf(QStringLiteral("02.00.5e.00.01.05"));
        const int last = rowOf(QStringLiteral("02.00.5e.00.01.09"));
        QVERIFY(first >= 0 && last >= 0);
        // Starts from no selection, so only the two rows selected here count.
        list->clearSelection();
        list->selectionModel()->select(list->model()->index(std::min(first, last), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The second select is the row with the larger index, and chosenIp must come from it: the
        // row selected last decides, not the first in the selection.
        list->selectionModel()->select(list->model()->index(std::max(first, last), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Settle();
        QCOMPARE(listPage()->chosenIp(), cell(std::max(first, last), QStringLiteral("IP")));
    }

    // The second click of a double-click on Next lands where the next page has its own Next (the
    // summary's is Apply): it must not act on a page that the person has not seen yet.
    void aDoubleClickOnNextActsOnlyOnThePageSeen()
    {
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,ip=198.18.0.21"});
        startWizard();
        waitForSearch();
        // Pages shown while this is set ignore presses for a minute, however slow the build;
        // setting 0 stands for the person having seen the page.
        const auto guardPagesShown = [] { PressGuard::setInterval(std::chrono::minutes(1)); };
        const auto pageSeen = [] { PressGuard::setInterval(std::chrono::milliseconds(0)); };
        listPage()->list()->selectRow(rowOf(kCameraMacText));
        Settle();
        // The events of a double-click: the first click goes to the page shown, the second
        // press, its double-click event and its release to the page that replaced it. They go
        // through the window, as the desktop's do: that is where a press moves the focus.
        auto doubleClickNext = [this, guardPagesShown] {
            guardPagesShown();
            Click(page(), CWizardPage::kNext);
            Settle();
            QWidget* next = page()->FindControl(CWizardPage::kNext);
            // The events go to the window's handle, so the window routes them to the widget under
            // the point, as with a real mouse.
            QWindow* window = next->window()->windowHandle();
            // Four pixels into the Next button, mapped into window coordinates.
            const QPoint at = next->mapTo(next->window(), QPoint(4, 4));
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            Settle();
        };

        doubleClickNext();
        // The extra press did nothing: the login page stays, with no message.
        QCOMPARE(m_wizard->currentPageId(), PageId::IdPwd);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(RequestCount(simulator(), 0xA3), 0); // no sign-in with empty fields
        // Nor did the ignored press take the focus: what the person types next goes to the ID.
        QCOMPARE(QApplication::focusWidget(), page()->FindControl(Login::kAdminId));

        // Stands for the person having looked at the login page, so its Next now works.
        pageSeen();
        Type(page(), Login::kAdminId, QStringLiteral("admin"));
        Type(page(), Login::kAdminPassword, QStringLiteral("admin"));
        next(PageId::NetWork);
        takeDhcp();

        // The network page was shown after pageSeen and takes the first click; the summary that
        // follows is guarded and ignores the second.
        doubleClickNext();
        QCOMPARE(m_wizard->currentPageId(), PageId::NetWorkFinish);
        // No SetBasic was sent: the summary's Apply did not act.
        QCOMPARE(RequestCount(simulator(), 0xA2), 0); // nothing applied unseen

        // Once the page has been seen, Apply works.
        pageSeen();
        next(PageId::ListCam);
        QCOMPARE(RequestCount(simulator(), 0xA2), 1);
    }

    void loginWithoutAnswerShowsMessage2000()
    {
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,ip=198.18.0.21"});
        startWizard();
        waitForSearch();
        choose(kCameraMacText);
        next(PageId::IdPwd);
        // A camera that has gone away: nobody answers to this MAC.
        m_wizard->state().camera.macText = u"02.00.5e.00.00.99";
        Type(page(), Login::kAdminId, QStringLiteral("admin"));
        Type(page(), Login::kAdminPassword, QStringLiteral("admin"));
        Click(page(), Login::kNext);
        // Message 2000 has up to 5 s to appear, as the login waits for answers that never come.
        QTRY_COMPARE_WITH_TIMEOUT(ShownTexts(), QStringList{SkinMessageText(2000)}, 5000);
        QCOMPARE(m_wizard->currentPageId(), PageId::IdPwd);
    }

    void leavingDuringASearchEndsCleanly()
    {
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,ip=198.18.0.21"});
        // A quiet period far longer than the test: the search is still running when it leaves.
        startWizard(std::chrono::seconds(60));
        // The first row arrives while the search goes on; the list does not wait for the search to
        // end before showing it.
        QTRY_COMPARE(listPage()->list()->rowCount(), 1);
        QVERIFY(listPage()->isSearching());
        // A search shows the override cursor; leaving must take it away again, as checked below.
        QVERIFY(QApplication::overrideCursor());
        shoot(QStringLiteral("camera-list-searching"));
        // Closing the page's window ends the wizard, just as the person closing it would.
        page()->close();
        QTRY_VERIFY(m_wizard->hasEnded());
        QCOMPARE(page(), nullptr);
        QVERIFY(!QApplication::overrideCursor());
        // Destroys the ended wizard inside the test, before cleanup runs.
        m_wizard.reset();
    }

    void standardPathAdHocWepWithAPasswordChange()
    {
        // Has WPS opcodes, so the path goes through the wireless choice page; the camera starts
        // with SSID "Old" on channel 6.
        buildLab({kWirelessCamera + kWpsOpcodes + ",wlanenable=1,essid=Old,channel=6"});
        startWizard();
        signInAndTakeDhcp(QStringLiteral("N3w-pass"));
        next(PageId::WirelessSelect);
        // WPS is not the default choice.
        QVERIFY(!qobject_cast<QAbstractButton*>(page()->FindControl(CDlgWirelessSelect::kWps))->isChecked());
        shoot(QStringLiteral("wireless-choice"));
        next(PageId::Wireless);
        using W = CDlgWireless;
        // The SSID field starts with the camera's current SSID.
        QCOMPARE(Text(page(), W::kSsid), QStringLiteral("Old"));
        // Infrastructure picks its own channel.
        QVERIFY(!page()->FindControl(W::kChannel)->isEnabled());
        Type(page(), W::kSsid, QStringLiteral("Garden"));
        Click(page(), W::kAdHoc);
        Settle();
        // No WPA in ad hoc.
        QCOMPARE(Entries(page(), W::kSecurity), (QStringList{"None", "WEP"}));
        QVERIFY(page()->FindControl(W::kChannel)->isEnabled());
        // Channel data 11 becomes channel 11 in the summary and on the camera; security data 1 is
        // WEP.
        Choose(page(), W::kChannel, 11);
        Choose(page(), W::kSecurity, 1);
        Click(page(), W::kShared);
        Settle();
        shoot(QStringLiteral("wireless"));
        next(PageId::WirelessKey);

        using K = CDlgWirelessKey;
        QVERIFY(!page()->FindControl(K::kPassphrase)->isEnabled());
        // Length data 1 is 128 bits, format data 1 is hex, and default-key data 2 is the third
        // key; choosing it moves the focus to kKey3.
        Choose(page(), K::kKeyLength, 1);
        Choose(page(), K::kKeyFormat, 1);
        Choose(page(), K::kDefaultKey, 2);
        QCOMPARE(page()->focusWidget(), page()->FindControl(K::kKey3));
        // 26 hex digits, the size of a 128-bit hex key.
        const QString key = QStringLiteral("0123456789abcdefABCDEF0123");
        // One wrong letter: the key stays and the focus goes back to it.
        Type(page(), K::kKey3, QStringLiteral("0123456789abcdefABCDEF012G"));
        // The page stays: next is told to expect the same page.
        next(PageId::WirelessKey);
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(31)});
        QCOMPARE(page()->focusWidget(), page()->FindControl(K::kKey3));
        // A refused key stores nothing: the key length in the wizard's state is still 0.
        QCOMPARE(m_wizard->state().wireless.wepKeyLength, 0);
        MessageBox::clearShown();
        Type(page(), K::kKey3, key);
        shoot(QStringLiteral("wireless-key"));
        next(PageId::WirelessFinish);

        // Back and forth keeps what was chosen.
        back(PageId::WirelessKey);
        QCOMPARE(Text(page(), K::kKey3), key);
        next(PageId::WirelessFinish);
        using F = CDlgWirelessFinish;
        const QStringList summary = {Text(page(), F::kAdminPassword), Text(page(), F::kIp),
                                     Text(page(), F::kWireless),      Text(page(), F::kSsid),
                                     Text(page(), F::kChannel),       Text(page(), F::kKey3)};
        // Under DHCP this summary leaves the IP field empty, where the network summary shows
        // "Auto".
        QCOMPARE(summary, (QStringList{"N3w-pass", "", "Enable", "Garden", "11", key}));
        shoot(QStringLiteral("wireless-summary"));
        next(PageId::ListCam);
        QVERIFY(MessageBox::shown().isEmpty());

        const std::string state = simulator();
        ExpectCamera(state, kCameraMac,
                     {{"essid", "Garden"},
                      {"enable", "1"},
                      {"channel", "11"},
                      {"encryptionModeBits", "00010001"}, // WEP, ad hoc
                      {"keyLenAuthBits", "00010001"},     // 128 bits, Shared
                      {"keyFormatBits", "00100001"},      // key 3, hex
                      {"dhcp", "1"},
                      {"passwordCipher", CipherHex("N3w-pass")}});
        // Only the third slot gets the key; the simulator's other three slots are left at their
        // starting values.
        QCOMPARE(WepKeys(state), (QStringList{"0000000000", "0000000000", key, "0000000000"}));
        // One ChangeIDPWD for the new password, one SetBasic and one SetWLan; this model gets no
        // Reset.
        QCOMPARE(RequestCount(state, 0xA4), 1);
        QCOMPARE(RequestCount(state, 0xA2), 1);
        QCOMPARE(RequestCount(state, 0xA9), 1);
        QCOMPARE(RequestCount(state, 0xAA), 0);
    }

    void standardPathWpaWithAPassphraseOnARestartingModel()
    {
        // A different model, with authentication bits 00100001 at the start.
        buildLab({kWirelessCamera + kWpsOpcodes +
                  ",model=QC-K3W Bullet,wlanenable=1,essid=Home,authbits=00100001"});
        startWizard();
        signInAndTakeDhcp();
        next(PageId::WirelessSelect);
        next(PageId::Wireless);
        using W = CDlgWireless;
        QCOMPARE(Entries(page(), W::kSecurity), (QStringList{"None", "WEP", "WPA/WPA2"}));
        // Security data 2 is WPA/WPA2: the entry third in the list.
        Choose(page(), W::kSecurity, 2);
        // Under WPA the WEP authentication choices are all disabled and none stays checked.
        for (int id : std::initializer_list<int>{W::kOpen, W::kShared, W::kBoth}) {
            QVERIFY(!page()->FindControl(id)->isEnabled());
            QVERIFY(!qobject_cast<QAbstractButton*>(page()->FindControl(id))->isChecked());
        }
        next(PageId::WirelessKey);
        using K = CDlgWirelessKey;
        // With WPA the passphrase field is open and the WEP key fields are closed.
        QVERIFY(page()->FindControl(K::kPassphrase)->isEnabled());
        QVERIFY(!page()->FindControl(K::kKey1)->isEnabled());
        // Too short a passphrase: message 33, the focus goes back to it, and the state keeps the
        // earlier value.
        Type(page(), K::kPassphrase, QStringLiteral("short"));
        next(PageId::WirelessKey);
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(33)});
        QCOMPARE(page()->focusWidget(), page()->FindControl(K::kPassphrase));
        QVERIFY(m_wizard->state().wireless.passphrase != u"short");
        MessageBox::clearShown();
        Type(page(), K::kPassphrase, QStringLiteral("correct horse battery"));
        next(PageId::WirelessFinish);
        QCOMPARE(Text(page(), CDlgWirelessFinish::kPassphrase), QStringLiteral("correct horse battery"));
        next(PageId::ListCam);

        const std::string state = simulator();
        // The passphrase is sent in the wepKey setting.
        ExpectCamera(state, kCameraMac,
                     {{"wepKey", "correct horse battery"},
                      {"encryptionModeBits", "01000000"}, // WPA, infrastructure
                      {"keyLenAuthBits", "00100101"},     // length kept, WPA/WPA2
                      {"essid", "Home"}});
        // No new password, so no ChangeIDPWD.
        QCOMPARE(RequestCount(state, 0xA4), 0);
        QCOMPARE(RequestCount(state, 0xA9), 1);
        QCOMPARE(RequestCount(state, 0xAA), 1); // this model restarts to take the settings
    }

    void onePageRemembersEachModeAndAppliesWpa2Aes()
    {
        buildLab(
            {kWirelessCamera + ",wlanenable=1,essid=Yard,channelrange=00000000000000000000000000111111"});
        startWizard();
        signInAndTakeDhcp();
        next(PageId::WirelessNew);
        using N = CDlgWirelessNew;
        QCOMPARE(Entries(page(), N::kChannel), QStringList{"Auto"});
        // Authentication data 4 is WPA2-PSK, which offers three encryptions; data 3 is AES, as the
        // remembered choice below shows.
        Choose(page(), N::kAuthentication, 4);
        QCOMPARE(Entries(page(), N::kEncryption), (QStringList{"TKIP", "AES", "TKIP&AES"}));
        Choose(page(), N::kEncryption, 3);
        Type(page(), N::kKey, QStringLiteral("a long passphrase"));
        Settle();

        // Ad hoc shows its own lists: six channels, Open or Shared, and Disabled or WEP.
        Click(page(), N::kAdHoc);
        Settle();
        QCOMPARE(Entries(page(), N::kChannel), (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(Entries(page(), N::kAuthentication), (QStringList{"Open", "Shared"}));
        QCOMPARE(Entries(page(), N::kEncryption), (QStringList{"Disabled", "WEP"}));
        // With encryption Disabled the key field is closed.
        QVERIFY(!page()->FindControl(N::kKey)->isEnabled());
        Choose(page(), N::kEncryption, 1);
        // With WEP the key field takes at most 26 characters; infrastructure with WPA2 allows 64.
        QCOMPARE(qobject_cast<QLineEdit*>(page()->FindControl(N::kKey))->maxLength(), 26);
        shoot(QStringLiteral("wireless-one-page-adhoc"));

        Click(page(), N::kInfrastructure);
        Settle();
        // Found by object name, because the check is on the current text that infrastructure mode
        // remembered.
        QCOMPARE(
            page()->findChild<QComboBox*>(QStringLiteral("DlgWirelessNEW.Authentication"))->currentText(),
            QStringLiteral("WPA2-PSK"));
        QCOMPARE(page()->findChild<QComboBox*>(QStringLiteral("DlgWirelessNEW.Encryption"))->currentText(),
                 QStringLiteral("AES"));
        QCOMPARE(qobject_cast<QLineEdit*>(page()->FindControl(N::kKey))->maxLength(), 64);
        // The passphrase typed in infrastructure survives the trip through ad hoc.
        QCOMPARE(Text(page(), N::kKey), QStringLiteral("a long passphrase"));
        Type(page(), N::kSsid, QStringLiteral("Yard 2"));
        shoot(QStringLiteral("wireless-one-page"));
        next(PageId::WirelessFinishNew);
        using F = CDlgWirelessFinishNew;
        const QStringList summary = {
            Text(page(), F::kIp),      Text(page(), F::kWireless),       Text(page(), F::kSsid),
            Text(page(), F::kChannel), Text(page(), F::kAuthentication), Text(page(), F::kEncryption),
            Text(page(), F::kKey)};
        QCOMPARE(summary,
                 (QStringList{"Auto", "Enable", "Yard 2", "Auto", "WPA2", "AES", "a long passphrase"}));
        shoot(QStringLiteral("wireless-one-page-summary"));
        next(PageId::ListCam);

        const std::string state = simulator();
        ExpectCamera(state, kCameraMac,
                     {{"essid", "Yard 2"},
                      {"wepKey", "a long passphrase"},
                      {"encryptionModeBits", "00110000"}, // AES, infrastructure
                      {"keyLenAuthBits", "00000100"},     // WPA2-PSK
                      {"channel", "6"}});                 // infrastructure keeps the channel
    }

    // A key refused on the one-page set-up, then another security chosen: the camera keeps the
    // key it had, and gets the passphrase.
    void aRefusedKeyLeavesTheCamerasKeysAsTheyWere()
    {
        // The camera holds "abcde" in the first WEP slot, with WEP set in its encryption bits.
        buildLab({kWirelessCamera + ",name=Gate,wlanenable=1,essid=Site office,wepkey1=abcde,"
                                    "encbits=00010000,authbits=00000000,keybits=00000000"});
        startWizard();
        signInAndTakeDhcp();
        next(PageId::WirelessNew);
        using N = CDlgWirelessNew;
        // The key field starts with the camera's current key.
        QCOMPARE(Text(page(), N::kKey), QStringLiteral("abcde"));
        // Four characters fit no WEP key size: message 32 and the page stays.
        Type(page(), N::kKey, QStringLiteral("abcd"));
        next(PageId::WirelessNew);
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(32)});
        MessageBox::clearShown();
        // WPA2-PSK with AES, then a passphrase, replaces the refused WEP key.
        Choose(page(), N::kAuthentication, 4);
        Choose(page(), N::kEncryption, 3);
        Type(page(), N::kKey, QStringLiteral("a long passphrase"));
        next(PageId::WirelessFinishNew);
        next(PageId::ListCam);
        QVERIFY(MessageBox::shown().isEmpty());

        const std::string state = simulator();
        // The refused key never reached the camera: slot one still holds "abcde".
        QCOMPARE(WepKeys(state), (QStringList{"abcde", "0000000000", "0000000000", "0000000000"}));
        ExpectCamera(state, kCameraMac,
                     {{"encryptionModeBits", "00110000"}, // AES, infrastructure
                      {"wepKey", "a long passphrase"}});
    }

    void wirelessSwitchedOffSendsOffAndKeepsTheRest()
    {
        // Every wireless setting has a non-default value, so the check after the apply can tell
        // which ones the apply changed.
        buildLab({kWirelessCamera + kWpsOpcodes +
                  ",wlanenable=1,essid=Keep,channel=3,wepkey2=abcde,wepkey=keep this phrase,encbits=00010000,"
                  "authbits=00000001,keybits=00010000"});
        startWizard();
        signInAndTakeDhcp();
        next(PageId::WirelessSelect);
        next(PageId::Wireless);
        using W = CDlgWireless;
        Click(page(), W::kOff);
        Settle();
        // With wireless Off every setting on the page is closed.
        for (int id : std::initializer_list<int>{W::kSsid, W::kChannel, W::kSecurity, W::kInfrastructure,
                                                 W::kAdHoc, W::kOpen})
            QVERIFY(!page()->FindControl(id)->isEnabled());
        next(PageId::WirelessKey);
        for (int id : std::initializer_list<int>{CDlgWirelessKey::kKeyLength, CDlgWirelessKey::kKey1,
                                                 CDlgWirelessKey::kPassphrase})
            QVERIFY(!page()->FindControl(id)->isEnabled());
        // Off, the keys are neither checked nor kept.
        Type(page(), CDlgWirelessKey::kKey2, QStringLiteral("x"));
        next(PageId::WirelessFinish);
        QCOMPARE(Text(page(), CDlgWirelessFinish::kWireless), QStringLiteral("Disable"));
        next(PageId::ListCam);

        const std::string state = simulator();
        // Only enable changes to 0; the SSID, channel, passphrase and every bit field stay as the
        // camera had them.
        ExpectCamera(state, kCameraMac,
                     {{"enable", "0"},
                      {"essid", "Keep"},
                      {"channel", "3"},
                      {"wepKey", "keep this phrase"},
                      {"encryptionModeBits", "00010000"},
                      {"keyLenAuthBits", "00000001"},
                      {"keyFormatBits", "00010000"}});
        // The typed "x" was not kept: slot two still holds "abcde".
        QCOMPARE(WepKeys(state), (QStringList{"0000000000", "abcde", "0000000000", "0000000000"}));
    }

    void aCameraWithoutCapabilitiesGetsTheBuiltInListsAndBackLeadsHome()
    {
        buildLab(
            {kWirelessCamera + kWpsOpcodes +
             ",wlanenable=1,enccaps=00000000,authcaps=00000000,keylencaps=00000000,keyformatcaps=00000000,"
             "defkeycaps=00000000,channelrange=00000000000000000000000000000000"});
        startWizard();
        signInAndTakeDhcp();
        next(PageId::WirelessSelect);
        next(PageId::Wireless);
        QStringList channels;
        for (int n = 1; n <= 14; ++n)
            channels.append(QString::number(n));
        // The built-in channel list runs from 1 to 14.
        QCOMPARE(Entries(page(), CDlgWireless::kChannel), channels);
        QCOMPARE(Entries(page(), CDlgWireless::kSecurity), (QStringList{"None", "WEP", "WPA/WPA2"}));
        Choose(page(), CDlgWireless::kSecurity, 1);
        next(PageId::WirelessKey);
        QCOMPARE(Entries(page(), CDlgWirelessKey::kKeyLength), (QStringList{"64bits", "128bits"}));
        QCOMPARE(Entries(page(), CDlgWirelessKey::kKeyFormat), (QStringList{"ASCII", "Hex"}));
        QCOMPARE(Entries(page(), CDlgWirelessKey::kDefaultKey),
                 (QStringList{"WEP Key1", "WEP Key2", "WEP Key3", "WEP Key4"}));

        // Back, step by step, to the network page.
        back(PageId::Wireless);
        back(PageId::WirelessSelect);
        back(PageId::NetWork);
        // The skin may ask for the one-page set-up only.
        m_wizard->state().onlyWirelessNew = 1;
        next(PageId::WirelessSelect);
        next(PageId::WirelessNew);
        QCOMPARE(Entries(page(), CDlgWirelessNew::kAuthentication),
                 (QStringList{"Open", "Shared", "WPA-PSK", "WPA2-PSK"}));
        Click(page(), CDlgWirelessNew::kAdHoc);
        Settle();
        QCOMPARE(Entries(page(), CDlgWirelessNew::kChannel), channels);
        // Channel data 13 and encryption data 1, which is WEP in ad hoc.
        Choose(page(), CDlgWirelessNew::kChannel, 13);
        Choose(page(), CDlgWirelessNew::kEncryption, 1);
        // A WEP key of 11 characters fits no key size.
        Type(page(), CDlgWirelessNew::kKey, QStringLiteral("abcdefghijk"));
        Type(page(), CDlgWirelessNew::kSsid, QStringLiteral("Ad hoc"));
        next(PageId::WirelessNew);
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(32)});
        QCOMPARE(page()->focusWidget(), page()->FindControl(CDlgWirelessNew::kKey));
        // A refused page stores nothing: the SSID typed on it is not in the state.
        QVERIFY(m_wizard->state().wireless.ssid != u"Ad hoc");
        MessageBox::clearShown();
        // Thirteen characters: a 128-bit key in ASCII, as the key bits below show.
        Type(page(), CDlgWirelessNew::kKey, QStringLiteral("abcdefghijklm"));
        next(PageId::WirelessFinishNew);
        QCOMPARE(Text(page(), CDlgWirelessFinishNew::kChannel), QStringLiteral("13"));
        // Back and forth once more before the apply; the choices made must survive it.
        back(PageId::WirelessNew);
        back(PageId::WirelessSelect);
        next(PageId::WirelessNew);
        next(PageId::WirelessFinishNew);
        next(PageId::ListCam);
        const std::string state = simulator();
        ExpectCamera(state, kCameraMac,
                     {{"keyLenAuthBits", "00010000"}, // 128 bits, Open
                      {"channel", "13"},
                      {"essid", "Ad hoc"}});
        // The key goes into the first WEP slot.
        QCOMPARE(WepKeys(state).first(), QStringLiteral("abcdefghijklm"));
    }

    // Leaving while the camera makes the apply wait two minutes: asked first; on Yes the wizard
    // ends within a second and never reports the settings as applied; on No it keeps waiting.
    void leavingDuringAnApplyAsksFirst_data()
    {
        // True leaves by closing the window, false by pressing Exit; answer is the reply given to
        // the question.
        QTest::addColumn<bool>("byClosing");
        QTest::addColumn<int>("answer");
        QTest::newRow("Exit, yes") << false << int(MessageBox::IdYes);
        QTest::newRow("window closed, yes") << true << int(MessageBox::IdYes);
        QTest::newRow("Exit, no") << false << int(MessageBox::IdNo);
    }

    void leavingDuringAnApplyAsksFirst()
    {
        QFETCH(bool, byClosing);
        QFETCH(int, answer);
        buildLab({"mac=" + kCameraMac + ",model=QC-210 Dome,ip=198.18.0.21"},
                 {"--write-action", "2", "--write-wait", "120000"});
        startWizard();
        signInAndTakeDhcp();
        next(PageId::NetWorkFinish);
        Click(page(), Summary::kNext);
        // Waits until the SetBasic request has reached the simulator, then a little longer, so the
        // wizard is already inside the two-minute wait when the person leaves.
        QTRY_COMPARE_WITH_TIMEOUT(RequestCount(simulator(), 0xA2), 1, 5000);
        QTest::qWait(200);
        QVERIFY(m_wizard->runner().isRunning());

        // The answer is set before leaving, so the question is answered as soon as it shows.
        MessageBox::setNextAnswer(answer);
        QElapsedTimer clock;
        clock.start();
        if (byClosing)
            page()->close();
        else
            Click(page(), Summary::kExit);
        // Both ways of leaving ask the same question, message 66.
        QTRY_COMPARE(ShownTexts(), QStringList{SkinMessageText(66)});
        if (answer == MessageBox::IdYes) {
            QTRY_VERIFY_WITH_TIMEOUT(m_wizard->hasEnded(), 1000);
            QVERIFY(clock.elapsed() < 1000);
            QCOMPARE(page(), nullptr);
            // Never back on the camera list, which is where a finished apply goes.
            QCOMPARE(m_wizard->currentPageId(), PageId::NetWorkFinish);
        } else {
            // After No the wizard keeps waiting: still running, still busy, not ended.
            QTest::qWait(300);
            QVERIFY(!m_wizard->hasEnded());
            QVERIFY(m_wizard->runner().isRunning());
            QVERIFY(page()->isBusy());
            // Closing the program mid-wait still ends promptly.
            m_wizard.reset();
            QVERIFY(clock.elapsed() < 1500);
        }
        // In every row the override cursor is gone at the end.
        QVERIFY(!QApplication::overrideCursor());
        // One search, with its repeats.
        QCOMPARE(RequestCount(simulator(), 0xA1), 1 + DeviceTimeouts{}.searchRepeats);
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot, with init and cleanup around
// every test and every data row.
QTEST_MAIN(WizardNetTest)
#include "WizardNetTest.moc"
