// SPDX-License-Identifier: Apache-2.0
// The main window's page flow and the pages' own checks, driven through real pages. The
// wizard sees no adapters here, so its searches end at once with nothing found.

#include "skin/CPicButton.h"
#include "skin/CPicText.h"
#include "skin/ControlCommandEvent.h"
#include "skin/FocusOutline.h"
#include "skin/WizardCommand.h"
#include "tests/gui/WizardTestSupport.h"
#include "tests/unit/PageFlowCases.h"
#include "wizard/CDlgAbout.h"
#include "wizard/CDlgBatch.h"
#include "wizard/CDlgIdPwd.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CDlgNetWork.h"
#include "wizard/CDlgWireless.h"
#include "wizard/CDlgWirelessFinish.h"
#include "wizard/CDlgWirelessFinishNew.h"
#include "wizard/CDlgWirelessKey.h"
#include "wizard/CDlgWirelessNew.h"
#include "wizard/PageRegistry.h"
#include "wizard/ShellOpen.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <memory>

using namespace WizardTest;

// Drives the wizard's main window through its real pages as a Qt Test class. It checks which page
// each command leads to, what each page tests before Next lets the user through, what it writes to
// the shared wizard state, and how focus, Tab order and screen-reader names behave. Most tests
// build a fresh wizard with startOn, wait for its first camera search to end, seed the state, jump
// to a page with GoTo, then click, type or post commands and settle before checking. The wizard
// lives in m_wizard until cleanup destroys it and requires that no top-level window is left.
// PageId and SkinProblem are declared metatypes so that data rows can carry them.
Q_DECLARE_METATYPE(PageId)

namespace {

// The command a page sends for a step of the flow table.
int CommandOf(FlowStep step)
{
    // Maps each flow-table step to the command value a page would post, so flowFollowsTheTables
    // can replay a PageFlowCases row through command().
    switch (step) {
    case FlowStep::Next:
        return WIZ_NEXT;
    case FlowStep::Back:
        return WIZ_BACK;
    case FlowStep::About:
        return WIZ_ABOUT;
    case FlowStep::Wps:
        return WIZ_WPS;
    case FlowStep::Batch:
        return WIZ_BATCH;
    case FlowStep::Nothing:
        return WIZ_NOP;
    // UnknownCommand breaks out of the switch, and so does any step value the switch does not
    // list; both get 4242 as their command.
    case FlowStep::UnknownCommand:
        break;
    }
    return 4242;
}

// Controls by the names their pages publish.
using Login = CDlgIdPwd;
using Net = CDlgNetWork;

// The three ways aMissingOrUnreadableSkinSaysWhereItLookedAndEnds spoils the skin file before the
// wizard starts.
enum class SkinProblem
{
    Missing,
    FolderInItsPlace,
    OverTheSizeLimit,
};

// Whether the field shows its whole text: moving the cursor to the end scrolls nothing.
bool ShownWhole(QLineEdit& field)
{
    // Reads the caret's x position with the cursor at the start and then at the end, and compares
    // the distance with the text's drawn width. If the field had scrolled, the end caret would
    // fall short. Example: a start of 4, an end of 180 and a width of 177 give 176 >= 176, so the
    // text is whole. A field scrolled by 20 pixels would end near 160 and fail. The check allows
    // one pixel less than the advance.
    field.setCursorPosition(0);
    const int start = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    field.setCursorPosition(static_cast<int>(field.text().size()));
    const int end = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    // Putting the cursor back at 0 leaves the field scrolled to its start again after the
    // measurement.
    field.setCursorPosition(0);
    return end - start >= QFontMetrics(field.font()).horizontalAdvance(field.text()) - 1;
}

} // namespace

// Lets SkinProblem be a QTest data column; QFETCH needs the type known to the meta-type system.
Q_DECLARE_METATYPE(SkinProblem)

class WizardFlowTest : public QObject
{
    Q_OBJECT

private:
    // The wizard under test. Each startOn replaces it and destroys the one before, and cleanup
    // resets it before counting top-level windows.
    std::unique_ptr<CQuillaneDlg> m_wizard;

    // Starts the wizard on its camera list, then goes straight to page `start`.
    void startOn(PageId start, const FlowCamera& camera = {})
    {
        // The cast below relies on OnInitDialog leaving the camera list as the current page.
        // QTRY_VERIFY keeps the event loop running until that page's first search has ended.
        m_wizard = OfflineWizard();
        m_wizard->OnInitDialog();
        QTRY_VERIFY(!static_cast<CDlgListCam*>(m_wizard->currentPage())->isSearching());
        // The camera is applied only after the search and before GoTo, so the target page is built
        // from it.
        camera.applyTo(m_wizard->state());
        // The list is already current, so GoTo is skipped for it. For every other page the
        // QCOMPARE confirms that GoTo really landed there.
        if (start != PageId::ListCam)
            QVERIFY(m_wizard->GoTo(PageTransition{start}));
        QCOMPARE(m_wizard->currentPageId(), start);
    }

    // Null once the wizard has ended, as exitEndsTheWizardAndLaterCommandsAreIgnored checks.
    CWizardPage* page() const { return m_wizard->currentPage(); }

    void command(int value)
    {
        // Posts the command as a page would, and lets it be handled before returning, so the
        // caller can check the outcome straight away.
        PostWizardCommand(m_wizard.get(), value);
        Settle();
    }

private slots:
    void init()
    {
        // A non-empty answer skips the test, with that text as the reason.
        const QString problem = IsolationProblem();
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
        // Test mode records message boxes instead of showing them. clearShown empties the record,
        // so MessageBox::shown holds only this test's messages.
        MessageBox::enableTestMode(true);
        MessageBox::clearShown();
        // Clicks follow each other at test speed; the double-click guard has tests of its own.
        PressGuard::setInterval(std::chrono::milliseconds(0));
    }

    void cleanup()
    {
        // The wizard goes first, so any window that outlives it makes the count below fail the
        // test.
        m_wizard.reset();
        MessageBox::enableTestMode(false);
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void flowFollowsTheTables_data()
    {
        // Each row holds only an index into PageFlowCases(), named by that case's what text; the
        // test reads the case back by the index.
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < PageFlowCases().size(); ++i)
            QTest::newRow(PageFlowCases()[i].what) << static_cast<int>(i);
    }

    void flowFollowsTheTables()
    {
        QFETCH(int, index);
        const FlowCase& c = PageFlowCases()[static_cast<size_t>(index)];
        // startOn applies the case's camera before moving to c.from, so camera-dependent flow
        // decisions see it.
        startOn(c.from, c.camera);
        // Kept to tell a rebuilt page apart from the one that stayed.
        const CWizardPage* before = page();
        command(CommandOf(c.step));
        // A case without a target expects the command to leave the wizard where it was, so the id
        // must still be c.from.
        QCOMPARE(m_wizard->currentPageId(), c.to.value_or(c.from));
        QVERIFY(page() != nullptr);
        // Moving always builds a new page object, and staying keeps the very same one. For
        // example, a Back row with a target needs both page() != before and has_value() to be
        // true.
        QCOMPARE(page() != before, c.to.has_value());
        // No step in the table may end the wizard.
        QVERIFY(!m_wizard->hasEnded());
    }

    void everyPageIsRegisteredOnceAndGetsWhatItNeeds()
    {
        using P = PageId;
        using R = PageReceives;
        // The expected registry row for each page: which links it receives, and the skin section
        // the built page reports. A null section would mean the page has no maker and GoTo must
        // fail.
        const struct
        {
            PageId id;
            PageReceives receives;
            const char* section; // nullptr: not built yet
        } pages[] = {
            {P::ListCam, R::BothManagersAndState, "DlgListCam"},
            {P::IdPwd, R::PrimaryAndState, "DlgIdPwd"},
            {P::NetWork, R::PrimaryAndState, "DlgNetWork"},
            {P::Wireless, R::State, "DlgWireless"},
            {P::NetWorkFinish, R::BothManagersAndState, "DlgNetWorkFinish"},
            {P::WirelessKey, R::State, "DlgWirelessKey"},
            {P::WirelessFinish, R::BothManagersAndState, "DlgWirelessFinish"},
            {P::About, R::Nothing, "DlgAbout"},
            {P::WpsFromList, R::BothManagersAndState, "DlgWPSSET"},
            {P::WpsFromChoice, R::BothManagersAndState, "DlgWPSSET"},
            {P::WirelessSelect, R::State, "DlgWirelessSele"},
            {P::WirelessNew, R::State, "DlgWirelessNEW"},
            {P::WirelessFinishNew, R::BothManagersAndState, "DlgWirelessFinishNEW"},
            {P::Batch, R::PrimaryAndState, "DlgBatch"},
            {P::BatchFinish, R::PrimaryAndState, "DlgBatchFinish"},
        };
        // The sizes are equal, and each of the distinct ids below must be found. Together these
        // mean every registration appears here exactly once.
        QCOMPARE(PageRegistrations().size(), std::size(pages));
        for (const auto& expected : pages) {
            // The numeric id serves as the failure message.
            const QByteArray what = QByteArray::number(static_cast<int>(expected.id));
            const PageRegistration* row = FindPageRegistration(expected.id);
            QVERIFY2(row && row->id == expected.id, what);
            QCOMPARE(int(row->receives), int(expected.receives));
            QCOMPARE(row->make != nullptr, expected.section != nullptr);

            // A fresh wizard for each row, so every GoTo starts from the list page.
            startOn(PageId::ListCam);
            CWizardPage* before = page();
            // GoTo succeeds only when the page has a maker. When it fails, the current page must
            // be left untouched.
            QCOMPARE(m_wizard->GoTo(PageTransition{expected.id}), expected.section != nullptr);
            if (!expected.section) {
                QCOMPARE(page(), before);
                continue;
            }
            QCOMPARE(page()->pageSection(), QString::fromLatin1(expected.section));
            const PageLinks& links = page()->links();
            // Example: IdPwd receives PrimaryAndState, so its state, font and primary links are
            // set and secondary is null. About receives Nothing and gets none of the four.
            QCOMPARE(links.state != nullptr, expected.receives != R::Nothing);
            QCOMPARE(links.pageFont != nullptr, expected.receives != R::Nothing);
            QCOMPARE(links.primary != nullptr,
                     expected.receives == R::PrimaryAndState || expected.receives == R::BothManagersAndState);
            QCOMPARE(links.secondary != nullptr, expected.receives == R::BothManagersAndState);
        }
        // An id value of 5 has no registration, and the lookup gives null rather than some other
        // row.
        QVERIFY(!FindPageRegistration(static_cast<PageId>(5)));
    }

    void nextFromTheListWithAK7ZModelGoesTheWpsWay()
    {
        // With this camera, NEXT from the list must record the WPS choice as 1 and carry -1 as the
        // WPS value.
        startOn(PageId::ListCam, FlowCamera{u"QC-K7Z", 0, {}, 1});
        command(WIZ_NEXT);
        QCOMPARE(m_wizard->state().wpsChosen, 1);
        QCOMPARE(m_wizard->carriedWpsValue(), -1);
    }

    void exitEndsTheWizardAndLaterCommandsAreIgnored()
    {
        startOn(PageId::NetWork);
        // The spy is attached before the exit, so the single ended emission is counted.
        QSignalSpy ended(m_wizard.get(), &CQuillaneDlg::ended);
        command(WIZ_EXIT);
        QCOMPARE(page(), nullptr);
        QVERIFY(m_wizard->hasEnded());
        QCOMPARE(ended.size(), 1);
        // A command after the end must not bring a page back.
        command(WIZ_BACK);
        QCOMPARE(page(), nullptr);
    }

    void closingAPageIsExit()
    {
        startOn(PageId::IdPwd);
        // Closing the page's window, without any posted WIZ_EXIT, must end the wizard as well.
        page()->close();
        Settle();
        QVERIFY(m_wizard->hasEnded());
    }

    void enterAndEscapeDoNothing()
    {
        // Every buildable page, in registry order; startOn replaces the wizard on each pass.
        for (const PageRegistration& registration : PageRegistrations()) {
            if (!registration.make)
                continue;
            const PageId id = registration.id;
            startOn(id);
            CWizardPage* before = page();
            // The page is shown so the keys reach a visible widget. They go to its focused control
            // if it has one, else to the page itself.
            before->show();
            QWidget* target = before->focusWidget() ? before->focusWidget() : before;
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(target, key);
            Settle();
            // None of the three keys may change the page, hide it, end the wizard or raise a
            // message.
            QCOMPARE(page(), before);
            QVERIFY(before->isVisible());
            QVERIFY(!m_wizard->hasEnded());
            QVERIFY(MessageBox::shown().isEmpty());
        }
    }

    void returningToTheListClearsTheCollectedSettings()
    {
        startOn(PageId::NetWorkFinish);
        // Fills every kind of setting a finished camera leaves behind; NEXT from this summary then
        // returns to the list.
        WizardState& state = m_wizard->state();
        state.adminId = u"admin";
        state.adminPassword = u"secret";
        state.newPassword = u"next";
        state.confirmPassword = u"next";
        state.camera.ip = u"198.18.0.50";
        state.camera.macText = u"02.00.00.00.00.01";
        state.camera.hasWireless = 1;
        // An opcode entry is set so the reset can be seen to drop it through SupportsOpcode.
        state.supportedOpcodes[3] = 0xA8;
        state.wireless.ssid = u"home";
        state.changePassword = 1;
        state.camera.dhcp = AddressSource::Static;
        state.wpsShow = 0;
        command(WIZ_NEXT);
        QCOMPARE(m_wizard->currentPageId(), PageId::ListCam);
        // Identity, passwords, addresses, MAC, the wireless flag, the SSID and opcodes are all
        // cleared on the return.
        QVERIFY(state.adminId.empty() && state.adminPassword.empty() && state.newPassword.empty());
        QVERIFY(state.confirmPassword.empty() && state.camera.ip.empty() && state.camera.macText.empty());
        QVERIFY(state.wireless.ssid.empty());
        QCOMPARE(state.camera.hasWireless, 0);
        QVERIFY(!state.SupportsOpcode(0xA8));
        // Kept for the next camera.
        QCOMPARE(state.changePassword, 1);
        QCOMPARE(state.camera.dhcp, AddressSource::Static);
        // Read again from the skin, which turns WPS on.
        QCOMPARE(state.wpsShow, 1);
        // The page font must be present too, 14 pixels high.
        QVERIFY(m_wizard->pageFont().has_value());
        QCOMPARE(m_wizard->pageFont()->pixelSize(), 14);
    }

    void networkChecksStopAtTheFirstBadField_data()
    {
        // Each row gives the five typed fields, the skin message expected, the control that must
        // get the focus, and, on acceptance, the five values stored in the state.
        QTest::addColumn<QStringList>("fields"); // IP, mask, gateway, DNS 1, DNS 2
        QTest::addColumn<int>("message");        // 0: accepted
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("stored");

        const QStringList none;
        // stored defaults to empty and is read only for accepted rows. focus is 0 in accepted rows
        // and not read for them.
        auto row = [](const char* name, QStringList fields, int message, int focus, QStringList stored = {}) {
            QTest::newRow(name) << fields << message << focus << stored;
        };
        // Accepted rows show the normalising: leading zeros are dropped from each number ("010"
        // becomes "10"), surrounding spaces are removed, and empty pieces between dots are
        // skipped.
        row("leading zeros dropped", {"192.168.000.010", "255.255.255.0", "", "", ""}, 0, 0,
            {"192.168.0.10", "255.255.255.0", "", "", ""});
        row("all fields, spaces removed", {" 10.1.2.3 ", "255.0.0.0", "10.0.0.1", "10.0.0.2", "8.8.8.8"}, 0,
            0, {"10.1.2.3", "255.0.0.0", "10.0.0.1", "10.0.0.2", "8.8.8.8"});
        row("empty pieces skipped", {"1..2.3.4", "255.255.255.0", "", "", ""}, 0, 0,
            {"1.2.3.4", "255.255.255.0", "", "", ""});
        // A camera reports an unset gateway or DNS server as 0.0.0.0; refilled, it passes.
        row("unset gateway and DNS", {"198.18.0.5", "255.255.255.0", "0.0.0.0", "0.0.0.0", "0.0.0.0"}, 0, 0,
            {"198.18.0.5", "255.255.255.0", "0.0.0.0", "0.0.0.0", "0.0.0.0"});
        // Unlike the all-zero gateway above, this one is refused with message 56 on the gateway
        // field.
        row("gateway 0.0.0.1", {"198.18.0.5", "255.255.255.0", "0.0.0.1", "", ""}, 56, Net::kGateway);
        // A mask of all zeros and a mask of all ones are both accepted.
        row("masks 0.0.0.0 and all ones pass", {"198.18.0.5", "0.0.0.0", "", "", ""}, 0, 0,
            {"198.18.0.5", "0.0.0.0", "", "", ""});
        row("mask all ones", {"198.18.0.5", "255.255.255.255", "", "", ""}, 0, 0,
            {"198.18.0.5", "255.255.255.255", "", "", ""});
        // These address rows all expect message 54 on the address field: empty, multicast, a first
        // number of 0, three or five numbers, a number over 255, and letters.
        row("empty address", {"", "255.255.255.0", "", "", ""}, 54, Net::kIp);
        row("multicast address", {"224.1.1.1", "255.255.255.0", "", "", ""}, 54, Net::kIp);
        row("address starting 0", {"0.1.2.3", "255.255.255.0", "", "", ""}, 54, Net::kIp);
        row("three numbers", {"1.2.3", "255.255.255.0", "", "", ""}, 54, Net::kIp);
        row("five numbers", {"1.2.3.4.5", "255.255.255.0", "", "", ""}, 54, Net::kIp);
        row("number over 255", {"10.0.0.256", "255.255.255.0", "", "", ""}, 54, Net::kIp);
        row("letters", {"10.0.0.a", "255.255.255.0", "", "", ""}, 54, Net::kIp);
        // A mask with a zero byte between ones is refused with 55 on the mask field, and so is one
        // ending in 254.
        row("mask with a hole", {"10.0.0.1", "255.0.255.0", "", "", ""}, 55, Net::kMask);
        row("mask ...254", {"10.0.0.1", "255.255.255.254", "", "", ""}, 55, Net::kMask);
        // Gateways refused with 56: the network's own address and its broadcast (the .0 and .255
        // ends under this mask), one outside the subnet, and one with only three numbers.
        row("gateway is the network", {"10.0.0.5", "255.255.255.0", "10.0.0.0", "", ""}, 56, Net::kGateway);
        row("gateway is the broadcast", {"10.0.0.5", "255.255.255.0", "10.0.0.255", "", ""}, 56,
            Net::kGateway);
        row("gateway outside", {"10.0.0.5", "255.255.255.0", "10.0.1.1", "", ""}, 56, Net::kGateway);
        row("gateway malformed", {"10.0.0.5", "255.255.255.0", "10.0.0", "", ""}, 56, Net::kGateway);
        // Each DNS field has its own message: 57 for the first and 58 for the second.
        row("bad first DNS", {"10.0.0.5", "255.255.255.0", "", "300.1.1.1", ""}, 57, Net::kDns1);
        row("bad second DNS", {"10.0.0.5", "255.255.255.0", "", "", "8.8.8"}, 58, Net::kDns2);
        // Checks run in field order and stop at the first failure. Here the mask fails with 55
        // before the outside gateway and the two letter DNS entries are reached.
        row("first failure wins", {"10.0.0.5", "255.0.255.0", "1.1.1.1", "x", "y"}, 55, Net::kMask);
    }

    void networkChecksStopAtTheFirstBadField()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, message);
        QFETCH(int, focus);
        QFETCH(QStringList, stored);
        startOn(PageId::NetWork);
        WizardState& state = m_wizard->state();
        // A known address is put in the state first; refused rows confirm afterwards that it is
        // unchanged.
        state.camera.ip = u"198.18.0.9";
        // Static is chosen before typing, as a user would, so the five fields are the ones Next
        // checks.
        Click(page(), Net::kDhcpOff);
        Settle();
        // The field ids come in the same order as the five strings in each data row.
        const int ids[] = {Net::kIp, Net::kMask, Net::kGateway, Net::kDns1, Net::kDns2};
        for (int i = 0; i < 5; ++i)
            Type(page(), ids[i], fields[i]);
        Click(page(), Net::kNext);
        Settle();
        // A refused row keeps the page, shows exactly the one message, and puts the focus on the
        // failing field.
        if (message != 0) {
            QCOMPARE(m_wizard->currentPageId(), PageId::NetWork);
            QCOMPARE(ShownTexts(), QStringList{SkinMessageText(message)});
            QCOMPARE(page()->focusWidget(), page()->FindControl(focus));
            // Nothing reaches the state, and what was typed stays.
            QCOMPARE(QString::fromStdU16String(state.camera.ip), QStringLiteral("198.18.0.9"));
            QCOMPARE(Text(page(), Net::kIp), fields[0]);
            return;
        }
        // An accepted address is first asked about on the link, on the worker.
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->currentPageId(), PageId::NetWorkFinish, 5000);
        QVERIFY(MessageBox::shown().isEmpty());
        const QStringList got = {
            QString::fromStdU16String(state.camera.ip), QString::fromStdU16String(state.camera.mask),
            QString::fromStdU16String(state.camera.gateway), QString::fromStdU16String(state.camera.dns1),
            QString::fromStdU16String(state.camera.dns2)};
        // The stored values are the normalised ones, compared as one list in field order.
        QCOMPARE(got, stored);
        QCOMPARE(state.camera.dhcp, AddressSource::Static);
    }

    // The wizard takes camera names only from a plan on the batch page: a row whose name the
    // camera cannot hold is left out, saying why, and goes to no camera.
    void theBatchPageLeavesOutANameTheCameraCannotHold()
    {
        // The plan lives in a temporary folder that is deleted when folder goes out of scope.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString plan = folder.filePath(QStringLiteral("site.csv"));
        QFile file(plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mac,name\n"
                   "02:00:00:00:00:01,Gate \xCE\xA9\n"
                   "02:00:00:00:00:02,\"Door\x1B]0;owned\x07\"\n"
                   "02:00:00:00:00:03,Caf\xC3\xA9 \xE2\x82\xAC\n");
        file.close();
        startOn(PageId::ListCam);
        BatchSelection& batch = m_wizard->batch();
        // The selected cameras' MACs are written with dots, while the plan's use colons.
        for (const char16_t* mac : {u"02.00.00.00.00.01", u"02.00.00.00.00.02", u"02.00.00.00.00.03"}) {
            CameraInfo camera;
            camera.macText = mac;
            batch.cameras.push_back(camera);
        }
        // Plan mode and its path are set before GoTo, because the page's list is checked right
        // after it is built, with nothing else done.
        batch.network = BatchNetwork::Plan;
        batch.planPath = plan.toStdU16String();
        QVERIFY(m_wizard->GoTo(PageTransition{PageId::Batch}));
        const QStringList shown = {
            QStringLiteral(
                "Left out: line 2: name has the character '\u03A9' (U+03A9), which the camera cannot "
                "store"),
            QStringLiteral("Left out: line 3: name has the control character U+001B"),
            QStringLiteral("as now")};
        // One line per camera, in order. Rows 2 and 3 say why they are left out, and the kept
        // third row shows as now.
        QCOMPARE(static_cast<CDlgBatch*>(page())->newAddresses(), shown);

        // Once the admin password is typed, Next moves on to BatchFinish.
        Type(page(), CDlgBatch::kAdminPassword, QStringLiteral("admin"));
        Click(page(), CWizardPage::kNext);
        Settle();
        QCOMPARE(m_wizard->currentPageId(), PageId::BatchFinish);
        // All three rows stay in batch.rows, and a non-empty refused reason marks the two left
        // out. The kept row's name arrives as the decoded text.
        QCOMPARE(batch.rows.size(), size_t(3));
        QVERIFY(!batch.rows[0].refused.empty());
        QVERIFY(!batch.rows[1].refused.empty());
        QCOMPARE(batch.rows[2].refused, std::string());
        QCOMPARE(batch.rows[2].name, std::u16string(u"Caf\u00E9 \u20AC"));
    }

    void dhcpSummaryShowsAuto()
    {
        startOn(PageId::NetWork);
        // The address is set before static is chosen, so the field can be seen filled from it.
        m_wizard->state().camera.ip = u"198.18.0.9";
        Click(page(), Net::kDhcpOff);
        Settle();
        QCOMPARE(Text(page(), Net::kIp), QStringLiteral("198.18.0.9"));
        // Choosing a static address puts the cursor in the address field.
        QCOMPARE(page()->focusWidget(), page()->FindControl(Net::kIp));
        // Going back to DHCP empties the address field.
        Click(page(), Net::kDhcpOn);
        Settle();
        QCOMPARE(Text(page(), Net::kIp), QString());
        // Fields and their labels alike look unused.
        for (int id : {Net::kIp, Net::kMask, Net::kGateway, Net::kDns1, Net::kDns2, Net::kIpLabel,
                       Net::kMaskLabel, Net::kGatewayLabel, Net::kDns1Label, Net::kDns2Label})
            QVERIFY2(!page()->FindControl(id)->isEnabled(), qPrintable(QString::number(id)));
        // With DHCP, Next goes straight to the summary and stores the source as Dhcp.
        Click(page(), Net::kNext);
        Settle();
        QCOMPARE(m_wizard->currentPageId(), PageId::NetWorkFinish);
        QCOMPARE(m_wizard->state().camera.dhcp, AddressSource::Dhcp);
        // The summary shows Auto in place of every one of the five addresses.
        for (int id : {Net::kIp, Net::kMask, Net::kGateway, Net::kDns1, Net::kDns2})
            QCOMPARE(Text(page(), id), QStringLiteral("Auto"));
    }

    void aWirelessCameraWithoutAPageToGoToStaysUsable()
    {
        // A camera with the wireless flag and a single opcode entry. With DHCP, its Next leaves
        // the wizard on NetWork, and Exit, Back and Next must not stay locked.
        startOn(PageId::NetWork, FlowCamera{u"QC-400W", 1, {0xA5}});
        Click(page(), Net::kDhcpOn);
        Settle();
        Click(page(), Net::kNext);
        Settle();
        QCOMPARE(m_wizard->currentPageId(), PageId::NetWork);
        for (int id : {Net::kExit, Net::kBack, Net::kNext})
            QVERIFY(!static_cast<CPicButton*>(page()->FindControl(id))->disabledFlag());
    }

    void loginChecksTheNewPasswordBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("focus");
        // Each refusal has its own message and focus: 18 on the confirmation, 16 when the new
        // password equals the current one, 64 when it is empty, and 63 for 49 characters.
        QTest::newRow("confirmation differs") << "old"
                                              << "n3w"
                                              << "n3W" << 18 << int(Login::kConfirmPassword);
        QTest::newRow("same as the current one") << "old"
                                                 << "old"
                                                 << "old" << 16 << int(Login::kNewPassword);
        QTest::newRow("empty new password") << "old"
                                            << ""
                                            << "" << 64 << int(Login::kNewPassword);
        const QString tooLong(49, QLatin1Char('p'));
        QTest::newRow("too long to sign in with")
            << "old" << tooLong << tooLong << 63 << int(Login::kNewPassword);
    }

    void loginChecksTheNewPasswordBeforeAnythingIsSent()
    {
        QFETCH(QString, password);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(int, message);
        QFETCH(int, focus);
        startOn(PageId::IdPwd);
        // This takes one sequence number, so the check after the click shows whether any other
        // number was used. Example: 7 here and 8 afterwards mean nothing in between took one.
        const uint16_t sequence = m_wizard->primaryManager().NextSequence();
        // Ticking the box must set changePassword and enable the new-password field before
        // anything is typed.
        Click(page(), Login::kChangePasswordBox);
        Settle();
        QCOMPARE(m_wizard->state().changePassword, 1);
        QVERIFY(page()->FindControl(Login::kNewPassword)->isEnabled());
        Type(page(), Login::kAdminId, QStringLiteral("admin"));
        Type(page(), Login::kAdminPassword, password);
        Type(page(), Login::kNewPassword, newPassword);
        Type(page(), Login::kConfirmPassword, confirm);
        Click(page(), Login::kNext);
        Settle();
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(message)});
        QCOMPARE(page()->focusWidget(), page()->FindControl(focus));
        QCOMPARE(m_wizard->currentPageId(), PageId::IdPwd);
        // No request was numbered, so none went out.
        QCOMPARE(m_wizard->primaryManager().NextSequence(), uint16_t(sequence + 1));
    }

    void loginPageKeepsWhatWasTypedAndTheIdBoxCannotBeTicked()
    {
        startOn(PageId::IdPwd);
        // The change-ID box and its new-ID field both start disabled.
        auto* idBox = qobject_cast<QCheckBox*>(page()->FindControl(Login::kChangeIdBox));
        QVERIFY(idBox && !idBox->isEnabled());
        QVERIFY(!page()->FindControl(Login::kNewId)->isEnabled());
        WizardState& state = m_wizard->state();
        state.adminId = u"admin";
        state.adminPassword = u"pw";
        state.newPassword = u"n3w";
        state.confirmPassword = u"n3w";
        state.changePassword = 1;
        // Raw commands skip the page's checks. NEXT leaves the page, and BACK rebuilds it, so what
        // the fields show must come from the state.
        command(WIZ_NEXT);
        command(WIZ_BACK);
        QCOMPARE(m_wizard->currentPageId(), PageId::IdPwd);
        QCOMPARE(Text(page(), Login::kAdminId), QStringLiteral("admin"));
        QCOMPARE(Text(page(), Login::kAdminPassword), QStringLiteral("pw"));
        QCOMPARE(Text(page(), Login::kNewPassword), QStringLiteral("n3w"));
        QCOMPARE(Text(page(), Login::kConfirmPassword), QStringLiteral("n3w"));
        // The ID confirmation was never set in the state, so it comes back empty.
        QCOMPARE(Text(page(), Login::kConfirmId), QString());
        QVERIFY(qobject_cast<QCheckBox*>(page()->FindControl(Login::kChangePasswordBox))->isChecked());
        // Unticking clears changePassword at once and disables the confirmation field.
        Click(page(), Login::kChangePasswordBox);
        Settle();
        QCOMPARE(state.changePassword, 0);
        QVERIFY(!page()->FindControl(Login::kConfirmPassword)->isEnabled());
    }

    void aboutShowsTheVersion_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        // A null or blank caption falls back to "Version: " followed by the four numbers; any
        // other caption is shown trimmed.
        QTest::newRow("no caption") << QString() << QStringLiteral("Version: 1.2.3.4");
        QTest::newRow("blank caption") << QStringLiteral(" \t ") << QStringLiteral("Version: 1.2.3.4");
        QTest::newRow("skin caption") << QStringLiteral(" Release 7 ") << QStringLiteral("Release 7");
    }

    void aboutShowsTheVersion()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        // A plain function, checked without a wizard.
        QCOMPARE(AboutVersionText(caption, ProgramVersion{1, 2, 3, 4}), shown);
    }

    void aboutPageShowsTheBuiltVersion()
    {
        startOn(PageId::About);
        const auto* text = qobject_cast<CPicText*>(page()->FindControl(CDlgAbout::kVersion));
        QVERIFY(text);
        // The page follows kProgramVersion, whatever it holds in this build, in the same four-part
        // pattern as the fallback.
        const ProgramVersion v = kProgramVersion;
        QCOMPARE(text->text(),
                 QStringLiteral("Version: %1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.patch).arg(v.tweak));
    }

    // Where a page starts, and what Tab reaches from the first control of the page, by section:
    // every usable control, row by row from the top and left to right, and round to the first
    // again. A page starts on its first field (the chosen one of a run of radio buttons), or on
    // Next (Apply) when it has none, never on Exit.
    void tabWalksTheControlsInReadingOrder_data()
    {
        QTest::addColumn<PageId>("pageId");
        QTest::addColumn<QString>("start"); // empty: nothing to start on yet
        // The walk lists object names without their section prefix, in Tab order, starting from
        // the first control.
        QTest::addColumn<QStringList>("walk");
        using P = PageId;
        // Disabled while it searched, the list had nothing to give the focus to. Its column captions
        // follow it, to sort by.
        QTest::newRow("camera list") << P::ListCam << QString()
                                     << QStringList{
                                            "Filter", "SaveList", "Several", "ListCtrl", "ListCtrl.Header",
                                            "Exit",   "MAbout",   "Search",  "Link",     "Next"};
        // With "Change password" ticked; the change-ID box and its fields stay disabled.
        QTest::newRow("login") << P::IdPwd << "ADMID" << QStringList{"ADMID",  "ADMPWD", "CKBXPWD", "NEWPWD",
                                                                     "CHKPWD", "Exit",   "Back",    "Next"};
        // The network row is static because the test sets AddressSource::Static, so the five
        // address fields are usable.
        QTest::newRow("network, static")
            << P::NetWork << "DHCPOFF" << QStringList{"DHCPON", "DHCPOFF", "IPADDR", "SUBMASK", "GATEWAY",
                                                      "PRIDNS", "SECDNS",  "Exit",   "Back",    "Next"};
        QTest::newRow("network summary") << P::NetWorkFinish << "Next" << QStringList{"Exit", "Back", "Next"};
        QTest::newRow("about") << P::About << "Next" << QStringList{"Next"};
        // Wireless off, as for a camera that has not used it: only the switch and the buttons.
        QTest::newRow("wireless choice")
            << P::WirelessSelect << "Wireless" << QStringList{"WPS", "Wireless", "Exit", "Back", "Next"};
        QTest::newRow("wireless") << P::Wireless << "WLanOFF"
                                  << QStringList{"WLanON", "WLanOFF", "Exit", "Back", "Next"};
        QTest::newRow("wireless keys") << P::WirelessKey << "Next" << QStringList{"Exit", "Back", "Next"};
        // The wireless summary's walk has no Exit, unlike the other summaries.
        QTest::newRow("wireless summary") << P::WirelessFinish << "Next" << QStringList{"Back", "Next"};
        QTest::newRow("one-page wireless")
            << P::WirelessNew << "WLanOFF" << QStringList{"WLanON", "WLanOFF", "Exit", "Back", "Next"};
        QTest::newRow("one-page wireless summary")
            << P::WirelessFinishNew << "Next" << QStringList{"Exit", "Back", "Next"};
        // DHCP for all: the address fields stay disabled.
        QTest::newRow("several cameras")
            << P::Batch << "ADMID"
            << QStringList{"ListCtrl", "ADMID",  "DHCP",     "STATIC", "PLAN", "ADMPWD",
                           "NEWPWD",   "CHKPWD", "OpenPlan", "Exit",   "Back", "Next"};
        // The review page puts SavePlan between Exit and Back.
        QTest::newRow("several cameras' review")
            << P::BatchFinish << "Next" << QStringList{"ListCtrl", "Exit", "SavePlan", "Back", "Next"};
    }

    void tabWalksTheControlsInReadingOrder()
    {
        QFETCH(PageId, pageId);
        QFETCH(QString, start);
        QFETCH(QStringList, walk);
        // Every row starts from the same camera and state: the wireless flag, two opcodes,
        // password change on and a static address. The expected walks hold for these settings.
        startOn(PageId::ListCam, FlowCamera{u"QC-400W", 1, {0xA8, 0xB2}, 1});
        m_wizard->state().changePassword = 1;
        m_wizard->state().camera.dhcp = AddressSource::Static;
        if (pageId != PageId::ListCam)
            QVERIFY(m_wizard->GoTo(PageTransition{pageId}));
        // The outline shows only in the active window, which a page that follows becomes once
        // its activation has been handled.
        QVERIFY(QTest::qWaitForWindowActive(page()));
        // Control object names carry their page's section and a dot; the prefix is stripped before
        // comparing with walk.
        const QString prefix = page()->pageSection() + QLatin1Char('.');
        auto* first = page()->findChild<QWidget*>(prefix + walk.first());
        QVERIFY(first);
        // An empty start skips only this check; the Tab walk still runs.
        if (!start.isEmpty())
            QCOMPARE(page()->focusWidget(), page()->findChild<QWidget*>(prefix + start));
        // The focus ring shows before any Tab.
        QVERIFY(page()->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        // The first control gets the focus as if by Tab, which gives the walk a fixed start.
        first->setFocus(Qt::TabFocusReason);
        const auto* outline = page()->findChild<FocusOutline*>();
        const bool hasList =
            pageId == PageId::ListCam || pageId == PageId::Batch || pageId == PageId::BatchFinish;
        // Only the camera list and the two batch pages have an outline.
        QCOMPARE(outline != nullptr, hasList);
        QStringList walked;
        // The walk makes walk.size() + 1 visits, and the extra one must land back on the first
        // control. For About's walk of just Next, both visits are Next.
        for (int step = 0; step <= walk.size(); ++step) {
            QWidget* focus = page()->focusWidget();
            QVERIFY(focus);
            walked.append(focus->objectName().mid(prefix.size()));
            // The list's style shows no focus of its own: the outline does, and only there, once
            // the keyboard has moved the focus.
            if (outline && step > 0)
                QCOMPARE(outline->isVisible(), walked.last() == QLatin1String("ListCtrl"));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(walked, walk + QStringList{walk.first()});

        // Every control, usable now or not, tells a screen reader what it is.
        for (const auto& item : page()->controls()) {
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item->control.get());
            QVERIFY(control);
            QVERIFY2(!control->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(item->control->objectName()));
        }
    }

    void spaceOnTheFocusedNextMovesOn()
    {
        startOn(PageId::ListCam);
        // With DHCP, Next has no address fields to check.
        m_wizard->state().camera.dhcp = AddressSource::Dhcp;
        QVERIFY(m_wizard->GoTo(PageTransition{PageId::NetWork}));
        QWidget* next = page()->FindControl(Net::kNext);
        next->setFocus(Qt::TabFocusReason);
        // Space on a focused Next must act like a click and move on.
        QTest::keyClick(next, Qt::Key_Space);
        Settle();
        QCOMPARE(m_wizard->currentPageId(), PageId::NetWorkFinish);
    }

    // A screen reader meets the one window as a window, named and described by the page it shows.
    // That a switch is announced takes the screen readers' bus: atspi_pages.py.
    void theWindowIsNamedAndDescribedByItsPage()
    {
        startOn(PageId::ListCam);
        // The interface is asked of the wizard window itself, not of the page.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_wizard.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        for (PageId id : {PageId::IdPwd, PageId::About, PageId::ListCam}) {
            QVERIFY(m_wizard->GoTo(PageTransition{id}));
            const QString title = page()->accessibleName();
            QVERIFY(!title.isEmpty());
            // The name is the program's name, an em dash and the page title. Three switches,
            // ending back on the list, show that it follows each page.
            QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quillane \u2014 ") + title);
            QCOMPARE(window->text(QAccessible::Description), page()->accessibleDescription());
        }
    }

    // While the camera is asked the controls are disabled one by one; the focus must not be walked
    // through them to Exit. It waits on the busy indicator, which says why, and comes back after;
    // a focus already on Exit, which stays usable, stays there.
    void anOperationKeepsTheFocusAndGivesItBack_data()
    {
        // Columns: the control given the focus, and whether the focus should move to the busy
        // indicator. Exit stays usable, so its focus stays put.
        QTest::addColumn<int>("focused");
        QTest::addColumn<bool>("waitsOnTheIndicator");
        QTest::newRow("a field") << int(CDlgIdPwd::kAdminPassword) << true;
        QTest::newRow("a check box") << int(CDlgIdPwd::kChangePasswordBox) << true;
        QTest::newRow("Next") << int(CWizardPage::kNext) << true;
        QTest::newRow("Exit") << int(CWizardPage::kExit) << false;
    }

    void anOperationKeepsTheFocusAndGivesItBack()
    {
        QFETCH(int, focused);
        QFETCH(bool, waitsOnTheIndicator);
        startOn(PageId::IdPwd);
        // Both sign-in fields are filled before Next is sent.
        Type(page(), CDlgIdPwd::kAdminId, QStringLiteral("admin"));
        Type(page(), CDlgIdPwd::kAdminPassword, QStringLiteral("admin"));
        QWidget* control = page()->FindControl(focused);
        control->setFocus(Qt::TabFocusReason);
        // The wizard window reports the focus held inside its current page.
        QCOMPARE(m_wizard->focusWidget(), control);

        // The sign-in's answer waits until the page has been looked at.
        m_wizard->runner().hold(true);
        // A posted command event leaves the focus where setFocus put it, which a click on Next
        // could move.
        QCoreApplication::postEvent(
            page(), new ControlCommandEvent(CWizardPage::kNext, ControlCommandEvent::kClicked));
        Settle();
        QVERIFY(page()->isBusy());
        auto* indicator = page()->findChild<QWidget*>(QStringLiteral("BusyIndicator"));
        QVERIFY(indicator && indicator->isVisible());
        // Disabled controls cannot keep the focus, so it moves to the indicator rather than on to
        // Exit; Exit itself keeps it.
        QCOMPARE(m_wizard->focusWidget(), waitsOnTheIndicator ? indicator : control);
        QAccessibleInterface* busy = QAccessible::queryAccessibleInterface(indicator);
        QCOMPARE(busy->role(), QAccessible::ProgressBar);
        QVERIFY(busy->state().busy);
        // The indicator's accessible name is the section's busy_text from the skin, or empty if
        // the skin has none.
        QCOMPARE(busy->text(QAccessible::Name),
                 page()->readText(page()->pageSection(), QStringLiteral("busy_text"), QString()));

        // Once released, the held answer is handled and the page stops being busy.
        m_wizard->runner().hold(false);
        QTRY_VERIFY(!page()->isBusy());
        // No camera answered: the page stays, with its message.
        QCOMPARE(m_wizard->currentPageId(), PageId::IdPwd);
        // The focus returns to the very control that had it.
        QCOMPARE(m_wizard->focusWidget(), control);
        QVERIFY(!indicator->isVisible());
    }

    void aMissingOrUnreadableSkinSaysWhereItLookedAndEnds_data()
    {
        QTest::addColumn<SkinProblem>("problem");
        QTest::newRow("missing") << SkinProblem::Missing;
        QTest::newRow("a folder in its place") << SkinProblem::FolderInItsPlace;
        QTest::newRow("over the size limit") << SkinProblem::OverTheSizeLimit;
    }

    void aMissingOrUnreadableSkinSaysWhereItLookedAndEnds()
    {
        QFETCH(SkinProblem, problem);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The skin file's name is looked for directly in the program folder.
        const QString skinPath = folder.filePath(QStringLiteral("Quillane.ini"));
        // A directory is made in the skin file's place.
        if (problem == SkinProblem::FolderInItsPlace)
            QVERIFY(QDir().mkdir(skinPath));
        if (problem == SkinProblem::OverTheSizeLimit) {
            // Read as empty, every control would sit at 0,0 with no size.
            QFile skin(skinPath);
            QVERIFY(skin.open(QIODevice::WriteOnly));
            QVERIFY(skin.write("[DlgListCam]\n") > 0);
            // The file is grown to one byte over SkinFile::kMaxFileBytes; the section header is
            // its only real content.
            QVERIFY(skin.resize(qint64{SkinFile::kMaxFileBytes} + 1));
        }
        const std::filesystem::path programFolder = folder.path().toStdString();
        // A wizard is built with default timeouts and the temporary folder as its program folder.
        CQuillaneDlg wizard(DeviceTimeouts{}, programFolder);
        // A wizard that starts after all is left again, and ends with 0.
        QTimer::singleShot(5000, &wizard, [&wizard] { PostWizardCommand(&wizard, WIZ_EXIT); });
        // An exec result of 1 shows the wizard ended by itself on the skin error.
        QCOMPARE(wizard.exec(), 1);
        QVERIFY(wizard.hasEnded());
        QCOMPARE(wizard.currentPage(), nullptr);
        // Exactly one message, built by SkinMissingText for this folder. It names the file and the
        // folder and carries the error icon.
        QCOMPARE(ShownTexts(), QStringList{SkinMissingText(programFolder)});
        const QString text = ShownTexts().value(0);
        QVERIFY(text.contains(QStringLiteral("Quillane.ini")));
        QVERIFY(text.contains(folder.path()));
        QCOMPARE(MessageBox::shown().first().flags, unsigned(MessageBox::IconError));
    }

    // A starting program shows its page first: searching, with its buttons locked. The search
    // itself, its wait cursor and the window icon come once the page is on the screen.
    void searchBeginsOnceTheListIsOnTheScreen()
    {
        m_wizard = OfflineWizard();
        // The flag is shared with the copy held by the manager and is atomic, so a call from
        // another thread is still seen here.
        auto adaptersAsked = std::make_shared<std::atomic<bool>>(false);
        m_wizard->primaryManager().SetAdapterSource([adaptersAsked] {
            *adaptersAsked = true;
            return std::vector<AdapterAddress>{};
        });
        // No event has been handled yet: the list is shown and searching with Next locked, but
        // firstShown is not done, no adapters were asked for and there is no wait cursor.
        m_wizard->OnInitDialog();
        auto* list = static_cast<CDlgListCam*>(page());
        QVERIFY(list->isVisible());
        QVERIFY(list->isSearching());
        QVERIFY(static_cast<CPicButton*>(list->FindControl(CDlgListCam::kNext))->disabledFlag());
        QVERIFY(!list->firstShown().done());
        QVERIFY(!*adaptersAsked);
        QVERIFY(!QApplication::overrideCursor());

        // Running the event loop lets the search start; only then are adapters asked for,
        // firstShown completes and the window icon is set.
        QTRY_VERIFY(*adaptersAsked);
        QVERIFY(list->firstShown().done());
        QVERIFY(!QGuiApplication::windowIcon().isNull());
        QTRY_VERIFY(!list->isSearching());
        // Once the search ends, the wait cursor is gone again.
        QVERIFY(!QApplication::overrideCursor());
    }

    void emptyListLeavesNextLinkAndWpsWithoutEffect()
    {
        // ShellOpen records what it would open instead of opening it.
        ShellOpen::enableTestMode(true);
        ShellOpen::clearOpened();
        startOn(PageId::ListCam);
        CWizardPage* list = page();
        // The WPS button is hidden while the list is empty.
        QVERIFY(!list->FindControl(CDlgListCam::kWps)->isVisible());
        // The empty list says why it is empty: this namespace has no adapter but loopback.
        QVERIFY(static_cast<CDlgListCam*>(list)->listStatus().startsWith(
            QStringLiteral("This PC has no network adapter with an address to search on.")));
        // The status label is shown and can be selected with the mouse.
        const auto* status = list->findChild<QLabel*>(QStringLiteral("DlgListCam.ListStatus"));
        QVERIFY(status && !status->isHidden());
        QVERIFY(status->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Next and Link are both clicked; neither may change the page or open anything.
        for (int id : std::initializer_list<int>{CDlgListCam::kNext, CDlgListCam::kLink}) {
            Click(list, id);
            Settle();
        }
        QCOMPARE(page(), list);
        QVERIFY(ShellOpen::opened().isEmpty());
    }

    // The key page with wireless on: what Next says, where the focus goes, and that a refused
    // key leaves the state alone.
    void keyPageChecksTheKeyInUse_data()
    {
        // length and format are combo box indexes, and message 0 means the key is accepted.
        QTest::addColumn<int>("encryption");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("message"); // 0: accepted
        QTest::addColumn<int>("focus");
        using K = CDlgWirelessKey;
        const int kWep = Encryption::kWep;
        const int kWpa = Encryption::kTkipAes;
        const QString hex64(64, QLatin1Char('a'));
        // WEP rows: five ASCII characters pass at length index 0, while six are refused with 33 on
        // the second key. A 26-digit hex key passes at index 1, and index 2 is refused with 69 on
        // the length combo itself.
        QTest::newRow("64-bit ASCII") << kWep << 0 << 0 << "abcde" << 0 << 0;
        QTest::newRow("64-bit ASCII, 6") << kWep << 0 << 0 << "abcdef" << 33 << int(K::kKey2);
        QTest::newRow("64-bit hex, not hex") << kWep << 0 << 1 << "01234567zz" << 31 << int(K::kKey2);
        QTest::newRow("128-bit hex") << kWep << 1 << 1 << "0123456789abcdef0123456789" << 0 << 0;
        QTest::newRow("128-bit ASCII, short") << kWep << 1 << 0 << "abcdefghijkl" << 33 << int(K::kKey2);
        QTest::newRow("256 bits") << kWep << 2 << 1 << "0123456789abcdef0123456789" << 69
                                  << int(K::kKeyLength);
        // WPA rows: a seven-character passphrase is refused with 33. Sixty-four hex digits pass,
        // and the same with one z is refused with 30.
        QTest::newRow("passphrase of 7") << kWpa << 0 << 0 << "1234567" << 33 << int(K::kPassphrase);
        QTest::newRow("64 hex digits") << kWpa << 0 << 0 << hex64 << 0 << 0;
        QTest::newRow("64 with a z") << kWpa << 0 << 0 << QString(hex64).replace(5, 1, QLatin1Char('z')) << 30
                                     << int(K::kPassphrase);
    }

    void keyPageChecksTheKeyInUse()
    {
        QFETCH(int, encryption);
        QFETCH(int, length);
        QFETCH(int, format);
        QFETCH(QString, key);
        QFETCH(int, message);
        QFETCH(int, focus);
        using K = CDlgWirelessKey;
        startOn(PageId::ListCam);
        WirelessSettings& w = m_wizard->state().wireless;
        // With wireless on and four keys and an old passphrase in place, a refused key can be seen
        // to leave them all.
        w.wirelessEnable = u"1";
        w.encryption = encryption;
        w.wepKeyLengthCaps = u"00000111";
        // Default key 1 picks the second slot, so the key is typed into kKey2 and read back from
        // wepKeys[1].
        w.wepDefaultKey = 1;
        w.wepKeys = {u"k1", u"k2", u"k3", u"k4"};
        w.passphrase = u"old passphrase";
        QVERIFY(m_wizard->GoTo(PageTransition{PageId::WirelessKey}));
        // The copy is taken after GoTo and before any edit.
        const WirelessSettings before = w;
        // Both combos are set directly, and Settle lets the page react before the key is typed.
        qobject_cast<QComboBox*>(page()->FindControl(K::kKeyLength))->setCurrentIndex(length);
        qobject_cast<QComboBox*>(page()->FindControl(K::kKeyFormat))->setCurrentIndex(format);
        Settle();
        Type(page(), encryption == Encryption::kWep ? K::kKey2 : K::kPassphrase, key);
        Click(page(), K::kNext);
        Settle();
        // An accepted key moves the wizard to WirelessFinish. WEP stores the key and both indexes;
        // WPA stores the passphrase.
        if (message == 0) {
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(m_wizard->currentPageId(), PageId::WirelessFinish);
            if (encryption == Encryption::kWep) {
                QCOMPARE(QString::fromStdU16String(w.wepKeys[1]), key);
                QCOMPARE(w.wepKeyLength, length);
                QCOMPARE(w.wepKeyFormat, format);
            } else {
                QCOMPARE(QString::fromStdU16String(w.passphrase), key);
            }
            return;
        }
        // A refused key shows one message, keeps the page with its typed text and puts the focus
        // on the failing control. The stored keys, passphrase and length stay unchanged.
        QCOMPARE(ShownTexts(), QStringList{SkinMessageText(message)});
        QCOMPARE(m_wizard->currentPageId(), PageId::WirelessKey);
        QCOMPARE(page()->focusWidget(), page()->FindControl(focus));
        QCOMPARE(Text(page(), encryption == Encryption::kWep ? K::kKey2 : K::kPassphrase), key);
        QVERIFY(w.wepKeys == before.wepKeys && w.passphrase == before.passphrase);
        QCOMPARE(w.wepKeyLength, before.wepKeyLength);
    }

    void keyPageWithWirelessOffGoesOnAndKeepsNothing()
    {
        using K = CDlgWirelessKey;
        startOn(PageId::ListCam);
        WirelessSettings& w = m_wizard->state().wireless;
        // With wireless off, the key controls are disabled. Next goes on with no message, and text
        // put into the first key does not reach wepKeys[0].
        w.wirelessEnable = u"0";
        w.encryption = Encryption::kWep;
        QVERIFY(m_wizard->GoTo(PageTransition{PageId::WirelessKey}));
        for (int id : {K::kKeyLength, K::kKey1, K::kPassphrase})
            QVERIFY(!page()->FindControl(id)->isEnabled());
        Type(page(), K::kKey1, QStringLiteral("bad"));
        Click(page(), K::kNext);
        Settle();
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(m_wizard->currentPageId(), PageId::WirelessFinish);
        QVERIFY(w.wepKeys[0].empty());
    }

    // The summaries' fields cannot be scrolled: the longest keys must show whole.
    void wirelessSummariesShowLongKeysWhole_data()
    {
        QTest::addColumn<PageId>("pageId");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QString>("key");
        // The standard summary has four key fields, and the one-page summary has a single one.
        const QList<int> keys = {CDlgWirelessFinish::kKey1, CDlgWirelessFinish::kKey2,
                                 CDlgWirelessFinish::kKey3, CDlgWirelessFinish::kKey4};
        const QList<int> key = {CDlgWirelessFinishNew::kKey};
        // Each of the three texts is used on both pages, giving six rows named through addRow's
        // format.
        for (const auto& [name, text] :
             {std::pair{"26 hex digits", "0123456789abcdef0123456789"},
              std::pair{"26 of the widest hex digits", "DDDDDDDDDDDDDDDDDDDDDDDDDD"},
              std::pair{"13 wide letters", "WWWWWWWWWWWWW"}}) {
            QTest::addRow("standard, %s", name)
                << PageId::WirelessFinish << keys << QString::fromLatin1(text);
            QTest::addRow("one page, %s", name)
                << PageId::WirelessFinishNew << key << QString::fromLatin1(text);
        }
    }

    void wirelessSummariesShowLongKeysWhole()
    {
        QFETCH(PageId, pageId);
        QFETCH(QList<int>, fields);
        QFETCH(QString, key);
        startOn(PageId::ListCam);
        WirelessSettings& w = m_wizard->state().wireless;
        w.wirelessEnable = u"1";
        w.encryption = Encryption::kWep;
        w.wepDefaultKey = 0;
        // All four slots hold the text and the default is 0, so whichever field shows a key shows
        // this one.
        w.wepKeys.fill(key.toStdU16String());
        QVERIFY(m_wizard->GoTo(PageTransition{pageId}));
        for (int id : fields) {
            auto* field = qobject_cast<QLineEdit*>(page()->FindControl(id));
            QVERIFY(field);
            QCOMPARE(field->text(), key);
            // A failure names the field that scrolled.
            QVERIFY2(ShownWhole(*field), qPrintable(field->objectName()));
        }
    }

    // A "K7Z" camera's WEP authentication is fixed to Both in ad hoc mode, and free again in
    // infrastructure mode.
    void wirelessPageK7ZRules()
    {
        using W = CDlgWireless;
        startOn(PageId::ListCam);
        WizardState& state = m_wizard->state();
        // The model string contains K7Z, and Shared is the starting authentication.
        state.camera.model = u"QC-K7Z Pan";
        state.wireless.wirelessEnable = u"1";
        state.wireless.encryption = Encryption::kWep;
        state.wireless.authentication = Authentication::kShared;
        QVERIFY(m_wizard->GoTo(PageTransition{PageId::Wireless}));
        auto checked = [this](int id) {
            return qobject_cast<QAbstractButton*>(page()->FindControl(id))->isChecked();
        };
        // At first Shared is checked and usable.
        QVERIFY(checked(W::kShared) && page()->FindControl(W::kShared)->isEnabled());
        // Ad hoc forces Both and disables all three authentication buttons.
        Click(page(), W::kAdHoc);
        Settle();
        QVERIFY(checked(W::kBoth) && !checked(W::kShared));
        for (int id : std::initializer_list<int>{W::kOpen, W::kShared, W::kBoth})
            QVERIFY(!page()->FindControl(id)->isEnabled());
        // Security index 0 in ad hoc mode leaves Open checked.
        qobject_cast<QComboBox*>(page()->FindControl(W::kSecurity))->setCurrentIndex(0);
        Settle();
        QVERIFY(checked(W::kOpen));
        // Back in infrastructure mode, index 1 makes Shared usable again.
        Click(page(), W::kInfrastructure);
        Settle();
        qobject_cast<QComboBox*>(page()->FindControl(W::kSecurity))->setCurrentIndex(1);
        Settle();
        QVERIFY(page()->FindControl(W::kShared)->isEnabled());
        // An SSID is typed because an empty one with wireless on is refused.
        Type(page(), W::kSsid, QStringLiteral("Yard"));
        Click(page(), W::kNext);
        Settle();
        QCOMPARE(m_wizard->currentPageId(), PageId::WirelessKey);
        // The stored mode and encryption follow the last choices.
        QCOMPARE(state.wireless.adHoc, WirelessMode::Infrastructure);
        QCOMPARE(state.wireless.encryption, int32_t{Encryption::kWep});
        // The last WEP choice was Both, made for ad hoc; it stays until changed.
        QCOMPARE(state.wireless.authentication, int32_t{Authentication::kBoth});
    }

    void ssidChecksKeepThePageAndTheState_data()
    {
        // The page id is kept as an int and cast back to PageId in the test.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("stored");
        for (const PageId id : {PageId::Wireless, PageId::WirelessNew}) {
            const QByteArray name = id == PageId::Wireless ? "standard, " : "one page, ";
            // Per page: with wireless on, an empty or accented SSID is refused. With wireless off,
            // an accented one goes on and an empty SSID is stored; a plain SSID is stored as
            // typed.
            QTest::newRow(name + "empty, on") << int(id) << "" << true << false << "";
            QTest::newRow(name + "accented, on") << int(id) << "Caf\u00e9" << true << false << "";
            QTest::newRow(name + "accented, off") << int(id) << "Caf\u00e9" << false << true << "";
            QTest::newRow(name + "plain, on") << int(id) << "Cafe" << true << true << "Cafe";
        }
    }

    void ssidChecksKeepThePageAndTheState()
    {
        // The parameter named page hides the member page(), so the calls below use this->page().
        QFETCH(int, page);
        QFETCH(QString, ssid);
        QFETCH(bool, on);
        QFETCH(bool, goesOn);
        QFETCH(QString, stored);
        const auto id = static_cast<PageId>(page);
        startOn(PageId::ListCam);
        WirelessSettings& w = m_wizard->state().wireless;
        // "Enabled" counts as on here, just as "1" does in other tests.
        w.wirelessEnable = on ? u"Enabled" : u"0";
        w.ssid = u"before";
        QVERIFY(m_wizard->GoTo(PageTransition{id}));
        Type(this->page(), CDlgWireless::kSsid, ssid);
        Click(this->page(), CDlgWireless::kNext);
        Settle();
        if (!goesOn) {
            // Both refusals show message 20 and put the focus on the SSID field.
            QCOMPARE(ShownTexts(), QStringList{SkinMessageText(20)});
            QCOMPARE(m_wizard->currentPageId(), id);
            QCOMPARE(this->page()->focusWidget(), this->page()->FindControl(CDlgWireless::kSsid));
            QCOMPARE(Text(this->page(), CDlgWireless::kSsid), ssid);
            QCOMPARE(QString::fromStdU16String(w.ssid), QStringLiteral("before"));
            return;
        }
        QVERIFY(MessageBox::shown().isEmpty());
        // Only the leaving is checked, not which page follows. With wireless off the stored SSID
        // is empty, neither "before" nor what was typed.
        QVERIFY(m_wizard->currentPageId() != id);
        QCOMPARE(QString::fromStdU16String(w.ssid), stored);
    }

    void onePageKeyWithWirelessOffEmptiesTheSlot()
    {
        using N = CDlgWirelessNew;
        startOn(PageId::ListCam);
        WirelessSettings& w = m_wizard->state().wireless;
        w.wirelessEnable = u"0";
        w.authentication = Authentication::kOpen;
        w.encryption = Encryption::kWep;
        // Slot 2 is the default, so the single key field shows "abcde" from it.
        w.wepDefaultKey = 2;
        w.wepKeys = {u"k1", u"k2", u"abcde", u"k4"};
        QVERIFY(m_wizard->GoTo(PageTransition{PageId::WirelessNew}));
        QCOMPARE(Text(page(), N::kKey), QStringLiteral("abcde"));
        QVERIFY(!page()->FindControl(N::kKey)->isEnabled());
        // The field is disabled; eleven characters are put in anyway before Next.
        Type(page(), N::kKey, QStringLiteral("abcdefghijk"));
        Click(page(), N::kNext);
        Settle();
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(m_wizard->currentPageId(), PageId::WirelessFinishNew);
        // Going on empties the default slot, while the other slots keep their keys.
        QVERIFY(w.wepKeys[2].empty());
        QCOMPARE(QString::fromStdU16String(w.wepKeys[1]), QStringLiteral("k2"));
    }

    // More addresses than entries: the empty list names the ones no search went through. The
    // made-up interfaces do not exist, so the search ends without sending anything, and says so.
    void emptyListNamesTheAddressesLeftOut()
    {
        startOn(PageId::ListCam);
        // The source is replaced after startOn, so only the clicked search sees these ten
        // adapters. The last address number is i + 1, so made-up9 gets 10.
        m_wizard->primaryManager().SetAdapterSource([] {
            std::vector<AdapterAddress> listed(10);
            for (size_t i = 0; i < listed.size(); ++i) {
                listed[i].interfaceName = "made-up" + std::to_string(i);
                listed[i].ip = {198, 18, 9, static_cast<uint8_t>(i + 1)};
                listed[i].ipText = FormatAddress(listed[i].ip);
                listed[i].adapterOrdinal = static_cast<int32_t>(i);
            }
            return listed;
        });
        // The QTRY keeps the event loop running until the status names addresses left out.
        Click(page(), CDlgListCam::kSearch);
        const auto* list = static_cast<CDlgListCam*>(page());
        QTRY_VERIFY(list->listStatus().contains(QStringLiteral("not searched")));
        QVERIFY(!list->isSearching());
        const QString status = list->listStatus();
        // The status begins with the first adapter's failure and ends by listing made-up8 and
        // made-up9 as not searched.
        QVERIFY2(
            status.startsWith(QStringLiteral("No search request could be sent on made-up0 (198.18.9.1): ")),
            qPrintable(status));
        QVERIFY2(
            status.endsWith(QStringLiteral("not searched: made-up8 (198.18.9.9), made-up9 (198.18.9.10).")),
            qPrintable(status));
    }
};

// QTEST_MAIN supplies main: it builds the QApplication and runs each private slot, with init
// before it and cleanup after it.
QTEST_MAIN(WizardFlowTest)
#include "WizardFlowTest.moc"
