// SPDX-License-Identifier: Apache-2.0
// The WPS page against simulated cameras in a throw-away network: both ways in, both methods,
// a join that never ends, and leaving while a join runs.

#include "tests/gui/NetTestSupport.h"
#include "tests/gui/WizardTestSupport.h"
#include "tests/net/NetLab.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CDlgWPSSetting.h"
#include "wizard/CDlgWirelessFinish.h"
#include "wizard/CDlgWirelessSelect.h"
#include "wizard/Clipboard.h"

#include <QApplication>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>

using namespace WizardTest;
using namespace std::chrono_literals;

namespace {

// kMac is the colon form written into the simulator's camera spec, and kMacText is the dotted form
// that choose() and signIn() look for on the list page, so the two must name the same address.
const std::string kMac = "02:00:5e:00:00:01";
const QString kMacText = QStringLiteral("02.00.5e.00.00.01");
const std::string kWpsOpcodes = ",opcodes=0xA1:0xA2:0xA3:0xA4:0xA5:0xA8:0xA9:0xAA:0xB2";
// Offered WPS on the camera list; its wireless is off, and what else it holds must survive.
const std::string kK7ZCamera = "mac=" + kMac + ",model=QC-K7Z,name=Porch,ip=198.18.0.31,wireless=1" +
                               kWpsOpcodes +
                               ",wlanenable=0,essid=Keep,channel=6,wepkey1=abcde,wepkey=a passphrase";
// Unlike kK7ZCamera, this camera already has wireless on with essid Old, so a summary that later
// shows Joined-AP shows that the page read the camera back after the join.
const std::string kWirelessCamera =
    "mac=" + kMac + ",model=QC-400W,name=Garden,ip=198.18.0.31,wireless=1,wlanenable=1,essid=Old" +
    kWpsOpcodes;

using W = CDlgWPSSetting;

} // namespace

class WpsPageTest : public WizardNetFixture
{
    Q_OBJECT

public:
    WpsPageTest() : WizardNetFixture(QStringLiteral("wps-")) {}

private:
    // The network with one camera that joins "Joined-AP" by WPS, and the wizard on its list with
    // the camera chosen. A tick every 40 ms and a phase of 1.5 s instead of 1 s and 120 s.
    void startWith(const std::string& camera)
    {
        // Every camera spec gets this wpsssid suffix, so each test's later checks for essid
        // Joined-AP rest on it.
        buildLab({camera + ",wpsssid=Joined-AP"});
        startWizard(400ms, 300ms, WpsJoinTiming{40ms, 1500ms, 100ms});
        waitForSearch();
        // choose() picks a row by its MAC text, so the search must have listed exactly the one
        // simulated camera.
        QCOMPARE(listPage()->list()->rowCount(), 1);
        choose(kMacText);
    }

    CDlgWPSSetting* wpsPage() const { return qobject_cast<CDlgWPSSetting*>(page()); }
    // Tests compare this value with WpsJoin::kProgressSteps, after a successful join and after a
    // failed one, to show the bar ends full either way.
    int progress() const { return qobject_cast<QProgressBar*>(page()->FindControl(W::kProgress))->value(); }
    // isVisibleTo(page()) checks visibility relative to the page, so the result does not depend on
    // whether the top-level window is on screen.
    bool shown(int id) const { return page()->FindControl(id)->isVisibleTo(page()); }

    void openFromList()
    {
        QVERIFY(page()->FindControl(CDlgListCam::kWps)->isVisible());
        click(CDlgListCam::kWps, PageId::WpsFromList);
        // The list route reaches the page without a sign-in, so the page itself must ask for the
        // admin id and password.
        QVERIFY(shown(W::kAdminId) && shown(W::kAdminPassword));
    }

    void openFromChoice()
    {
        // The choice route signs in first, so the page needs no credentials of its own;
        // openFromChoice therefore expects all three admin controls hidden.
        signIn(kMacText);
        next(PageId::WirelessSelect);
        Click(page(), CDlgWirelessSelect::kWps);
        next(PageId::WpsFromChoice);
        QVERIFY(!shown(W::kAdminId) && !shown(W::kAdminPassword) && !shown(W::kAdminIdLabel));
    }

private slots:
    void init()
    {
        // The whole test is skipped when NetSkipReason reports that the simulated network cannot
        // be built here.
        if (const QString reason = NetSkipReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        enterTestModes();
        // The PIN test reads the copied PIN back through Clipboard::text(), which needs this test
        // mode.
        Clipboard::enableTestMode(true);
    }

    // Runs after every test, including those that end while a join still runs.
    void cleanup() { leave(); }

    void fromTheListByPushButtonSwitchesWirelessOnWithoutLosingSettings()
    {
        startWith(kK7ZCamera + ",wpspending=2");
        openFromList();
        QVERIFY(shown(W::kStartPushButton) && !shown(W::kPinEdit) && !shown(W::kStartPin));
        shoot(QStringLiteral("push-button-from-list"));

        // A wrong password is refused before anything is written.
        Type(page(), W::kAdminId, QStringLiteral("admin"));
        Type(page(), W::kAdminPassword, QStringLiteral("wrong"));
        Click(page(), W::kStartPushButton);
        // The refusal appears as message 4 alone, and no 0xA9 request is counted; the GetWLan made
        // for this attempt still counts toward the total of two checked at the end.
        QTRY_COMPARE_WITH_TIMEOUT(ShownTexts(), QStringList{SkinMessageText(4)}, 10000);
        QCOMPARE(RequestCount(simulator(), 0xA9), 0);
        // The start button is enabled again, so the same page can retry without being reopened.
        QVERIFY(page()->FindControl(W::kStartPushButton)->isEnabled());
        // Clearing the shown messages makes the later ShownTexts comparisons see only messages
        // from the second attempt.
        MessageBox::clearShown();

        Type(page(), W::kAdminPassword, QStringLiteral("admin"));
        Click(page(), W::kStartPushButton);
        // A successful join returns to the camera list by itself, with no click; the 10 s bound
        // leaves room for the shortened 1.5 s phase.
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->currentPageId(), PageId::ListCam, 10000);
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(2003)});
        // Masking the flags with 0xF0 isolates the part compared against the icon value, here the
        // information icon.
        QCOMPARE(MessageBox::shown().front().flags & 0xF0u, unsigned(MessageBox::IconInformation));

        const std::string state = simulator();
        // Switching wireless on wrote back what the camera held: its channel and keys.
        ExpectCamera(state, {},
                     {{"phase", "joined"},
                      {"mode", "1"},
                      {"agreed", "true"},
                      {"sendsAccepted", "1"},
                      {"essid", "Joined-AP"},
                      {"enable", "1"},
                      {"channel", "6"},
                      {"wepKey", "a passphrase"}});
        // The wepKeys array starts with abcde, the camera's wepkey1, showing the key list was
        // written back along with the passphrase.
        QVERIFY(state.find("\"wepKeys\": [\"abcde\"") != std::string::npos);
        QCOMPARE(RequestCount(state, 0xA8), 2); // GetWLan: the refused one and this one
        QCOMPARE(RequestCount(state, 0xA9), 1); // SetWLan
        QCOMPARE(RequestCount(state, 0xAA), 1); // this model takes it after a restart
    }

    void fromTheChoiceByPinThenBackFromTheSummary()
    {
        startWith(kWirelessCamera);
        openFromChoice();
        Click(page(), W::kPinMethod);
        Settle();
        // Choosing the PIN method swaps the push-button control for the PIN field and its start
        // button.
        QVERIFY(shown(W::kPinEdit) && shown(W::kStartPin) && !shown(W::kStartPushButton));
        const QString pin = Text(page(), W::kPinEdit);
        QCOMPARE(pin, wpsPage()->pin());
        // The PIN shown matches the page's pin() and is exactly eight digits.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{8}$")).match(pin).hasMatch());
        Click(page(), W::kCopyPin);
        Settle();
        QCOMPARE(Clipboard::text(), pin);
        shoot(QStringLiteral("pin-from-choice"));

        Click(page(), W::kStartPin);
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->currentPageId(), PageId::WirelessFinish, 10000);
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(2003)});
        std::string state = simulator();
        ExpectCamera(state, {}, {{"mode", "2"}, {"pin", pin.toStdString()}});
        // The summary shows what GetWLan read after the join.
        QCOMPARE(Text(page(), CDlgWirelessFinish::kSsid), QStringLiteral("Joined-AP"));
        // After a successful join the wizard carries the value 1; a failed join leaves the page's
        // value at 0.
        QCOMPARE(m_wizard->carriedWpsValue(), 1);

        // Back returns to the page with its result: Next goes on without a second join.
        click(CDlgWirelessFinish::kBack, PageId::WpsFromChoice);
        QCOMPARE(wpsPage()->carriedWpsValue(), 1);
        // The progress bar is still full on return, another sign that the page kept its finished
        // join.
        QCOMPARE(progress(), WpsJoin::kProgressSteps);
        click(W::kNext, PageId::WirelessFinish);
        click(CDlgWirelessFinish::kNext, PageId::ListCam);
        state = simulator();
        // One InitWPS request in total proves that going Next again did not start a second join.
        QCOMPARE(RequestCount(state, 0xB3), 1); // InitWPS
        QCOMPARE(RequestCount(state, 0xA9), 1); // the summary's apply
        ExpectCamera(state, {}, {{"essid", "Joined-AP"}});
    }

    void aJoinThatDoesNotFinishEndsWith2002ThenRetryOrCancel_data()
    {
        // Each row appends its scenario to the camera spec; both are expected to end the same way,
        // with message 2002.
        QTest::addColumn<QString>("scenario");
        QTest::newRow("never finishes") << QStringLiteral("wpsstall=status");
        QTest::newRow("refused") << QStringLiteral("wpsrefuse=send");
    }

    void aJoinThatDoesNotFinishEndsWith2002ThenRetryOrCancel()
    {
        QFETCH(QString, scenario);
        startWith(kK7ZCamera + "," + scenario.toStdString());
        openFromList();
        Type(page(), W::kAdminId, QStringLiteral("admin"));
        Type(page(), W::kAdminPassword, QStringLiteral("admin"));
        // Next on a fresh page starts a join.
        Click(page(), W::kNext);
        Settle();
        // While the join runs the page stays on WpsFromList rather than moving on.
        QCOMPARE(m_wizard->currentPageId(), PageId::WpsFromList);
        shoot(QStringLiteral("running-") + QTest::currentDataTag());
        // A failed join stays on this page, so the test waits for joining to stop rather than for
        // a page change.
        QTRY_VERIFY_WITH_TIMEOUT(!wpsPage()->isJoining(), 10000);
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(2002)});
        QCOMPARE(MessageBox::shown().front().flags & 0xF0u, unsigned(MessageBox::IconWarning));
        QCOMPARE(progress(), WpsJoin::kProgressSteps);
        QCOMPARE(wpsPage()->carriedWpsValue(), 0);
        // The start button may be enabled a moment after the message appears, hence the retrying
        // check.
        QTRY_VERIFY(page()->FindControl(W::kStartPushButton)->isEnabled());
        shoot(QStringLiteral("failed-") + QTest::currentDataTag());

        // Retry starts again; Cancel moves on.
        MessageBox::clearShown();
        // Next on a failed page asks a question (message 2004); answering Retry starts a new join,
        // which fails again with message 2002.
        MessageBox::setNextAnswer(MessageBox::IdRetry);
        Click(page(), W::kNext);
        Settle();
        QVERIFY(wpsPage()->isJoining());
        QTRY_VERIFY_WITH_TIMEOUT(!wpsPage()->isJoining(), 10000);
        QCOMPARE(ShownTexts(), (QStringList{SkinMessageText(2004), SkinMessageText(2002)}));
        // A second InitWPS request shows that Retry really restarted the join.
        QCOMPARE(RequestCount(simulator(), 0xB3), 2);
        MessageBox::setNextAnswer(MessageBox::IdCancel);
        // Answering Cancel to the same question leaves for the list without another join.
        click(W::kNext, PageId::ListCam);
        // In neither scenario did the camera reach the joined phase.
        QCOMPARE(CameraValue(simulator(), "phase") == "joined", false);
    }

    void backDuringAJoinAsksAndNoKeepsItRunning()
    {
        // The appended wlanenable=1 turns wireless on for this camera, which is why no SetWLan
        // request is expected at the end.
        startWith(kK7ZCamera + ",wlanenable=1,wpspending=10");
        openFromList();
        Type(page(), W::kAdminId, QStringLiteral("admin"));
        Type(page(), W::kAdminPassword, QStringLiteral("admin"));
        Click(page(), W::kStartPushButton);
        // Back is pressed only once the page reports a running join and is not busy.
        QTRY_VERIFY_WITH_TIMEOUT(wpsPage()->isJoining() && !wpsPage()->isBusy(), 10000);
        // Answering No to the question shown on Back (message 2005) keeps the page and its join;
        // the join then finishes with message 2003 and returns to the list.
        MessageBox::setNextAnswer(MessageBox::IdNo);
        Click(page(), W::kBack);
        Settle();
        QCOMPARE(m_wizard->currentPageId(), PageId::WpsFromList);
        QVERIFY(wpsPage()->isJoining());
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->currentPageId(), PageId::ListCam, 10000);
        QCOMPARE(ShownTexts(), (QStringList{SkinMessageText(2005), SkinMessageText(2003)}));
        const std::string state = simulator();
        ExpectCamera(state, {}, {{"phase", "joined"}});
        QCOMPARE(RequestCount(state, 0xA9), 0); // wireless was on: nothing written
    }

    void yesToTheQuestionLeavesAndTheCameraHearsNoMore()
    {
        // wpsstall=inf makes the join never finish, so only leaving can end it.
        startWith(kK7ZCamera + ",wlanenable=1,wpsstall=inf");
        openFromList();
        Type(page(), W::kAdminId, QStringLiteral("admin"));
        Type(page(), W::kAdminPassword, QStringLiteral("admin"));
        Click(page(), W::kStartPushButton);
        QTRY_VERIFY_WITH_TIMEOUT(wpsPage()->isJoining() && !wpsPage()->isBusy(), 10000);
        MessageBox::setNextAnswer(MessageBox::IdYes);
        click(W::kBack, PageId::ListCam);
        // The 0xB4 requests are counted on leaving and again 300 ms later. With the 40 ms tick,
        // about seven more would arrive if polling went on, so equal counts show the page stopped
        // sending them.
        const int polls = RequestCount(simulator(), 0xB4);
        QTest::qWait(300);
        QCOMPARE(RequestCount(simulator(), 0xB4), polls);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(WpsPageTest)
#include "WpsPageTest.moc"
