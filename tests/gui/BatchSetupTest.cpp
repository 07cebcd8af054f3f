// SPDX-License-Identifier: Apache-2.0
// Several cameras at once, through the wizard's pages against simulated cameras on two links:
// chosen on the list, given static addresses from a start address (skipping those held by another
// camera or by this PC), by DHCP or from a plan file, applied with progress and outcome per row,
// and reported, with the job's record kept as it goes. The simulators must end holding exactly the
// rows.

#include "site/RecordColumns.h"
#include "skin/CPicText.h"
#include "tests/gui/NetTestSupport.h"
#include "tests/gui/WizardTestSupport.h"
#include "wizard/CDlgBatch.h"
#include "wizard/CDlgBatchFinish.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CameraListView.h"
#include "wizard/FileChooser.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace WizardTest;

namespace {

using List = CDlgListCam;
using Batch = CDlgBatch;
using Finish = CDlgBatchFinish;

std::string Mac(char link, int i)
{
    return QStringLiteral("02:00:00:00:%1:%2")
        .arg(QLatin1Char(link) + QStringLiteral("0"))
        .arg(i, 2, 10, QLatin1Char('0'))
        .toStdString();
}

class BatchSetupTest : public WizardNetFixture
{
    Q_OBJECT
public:
    BatchSetupTest() : WizardNetFixture(QStringLiteral("batch-")) {}

private slots:
    void init();
    void cleanup();
    void staticAddressesSkipWhatOthersHold();
    void aCameraThatRefusesThePasswordStopsNoOther();
    void rowsFromAPlanFile();
    void exitAsksWhileTheCamerasAreSetUp();

private:
    // Six cameras on each of two links (a0:01.. at 198.18.0.101.., b0:01.. at 198.18.1.101..),
    // and on the first link a camera that is not chosen, at 198.18.0.22. The PC has 198.18.0.1
    // and 198.18.0.24 on the first link, 198.18.1.1 on the second. camerasB: the second link's
    // simulator's cameras instead.
    void buildTwoLinks(std::vector<std::string> camerasB = {});
    // Starts the wizard; its list shows every camera, sorted by MAC.
    void startSortedByMac();
    // On that list: every camera but the one at 198.18.0.22, on to the batch page.
    void chooseTwelve();
    // On the review page: Apply, and wait for every row's outcome.
    void applyAll();
    // The review page names the job's record, in the test's own state folder.
    QString recordOfTheJob();
    std::string simulatorA() const { return NetLab::ReadState(m_stateA); }
    std::string simulatorB() const { return NetLab::ReadState(m_stateB); }
    std::string simulatorOf(const std::string& mac) const
    {
        return mac.find(":a0:") != std::string::npos || mac.find(":c0:") != std::string::npos ? simulatorA()
                                                                                              : simulatorB();
    }
    Batch* batchPage() const { return qobject_cast<Batch*>(page()); }
    Finish* finishPage() const { return qobject_cast<Finish*>(page()); }

    std::filesystem::path m_stateA;
    std::filesystem::path m_stateB;
    QTemporaryDir m_folder;
};

const QStringList kTwelveMacs = [] {
    QStringList macs;
    for (char link : {'a', 'b'})
        for (int i = 1; i <= 6; ++i)
            macs << QString::fromStdString(Mac(link, i)).replace(QLatin1Char(':'), QLatin1Char('.'));
    return macs;
}();

void BatchSetupTest::init()
{
    if (const QString reason = NetSkipReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    enterTestModes();
    FileChooser::clear();
    // The jobs' records go here, not into the home folder.
    qputenv("XDG_STATE_HOME", m_folder.filePath(QStringLiteral("state")).toUtf8());
}

void BatchSetupTest::cleanup()
{
    FileChooser::clear();
    leave();
}

void BatchSetupTest::buildTwoLinks(std::vector<std::string> camerasB)
{
    if (camerasB.empty())
        camerasB = {"--camera", "mac=" + Mac('b', 1) + ",ip=198.18.1.101,name=Yard", "--count", "6"};
    m_lab = std::make_unique<NetLab>();
    m_lab->AddLink("lanA");
    m_lab->AddLink("lanB");
    m_lab->AddPcAdapter("lanA", "eth0", {"198.18.0.1/24", "198.18.0.24/24"});
    m_lab->AddPcAdapter("lanB", "eth1", {"198.18.1.1/24"});
    m_lab->AddCameraHost("hosta", "lanA", "198.18.0.250/24");
    m_lab->AddCameraHost("hostb", "lanB", "198.18.1.250/24");
    m_stateA = m_lab->StartSimulator(
        "hosta", {"--camera", "mac=" + Mac('a', 1) + ",ip=198.18.0.101,name=Door", "--count", "6", "--camera",
                  "mac=02:00:00:00:c0:01,ip=198.18.0.22,name=Keeper"});
    m_stateB = m_lab->StartSimulator("hostb", camerasB);
    m_lab->EnterPc();
    QVERIFY(m_folder.isValid());
}

void BatchSetupTest::startSortedByMac()
{
    startWizard();
    waitForSearch();
    QTableWidget* list = listPage()->list();
    QCOMPARE(list->rowCount(), 13);
    // Sorted by MAC: the keeper (c0:01) comes last.
    const int macColumn = 3;
    QVERIFY(list->horizontalHeaderItem(macColumn)->text().contains(QLatin1String("MAC")));
    QHeaderView* header = list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(macColumn) + 8, header->height() / 2));
    Settle();
}

void BatchSetupTest::chooseTwelve()
{
    QTableWidget* list = listPage()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 1)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list->visualItemRect(list->item(11, 1)).center());
    Settle();
    QCOMPARE(listPage()->listView()->selectedCameras().size(), size_t(12));
    click(List::kSetUpSeveral, PageId::Batch);
    QStringList macs;
    for (int row = 0; row < batchPage()->list()->rowCount(); ++row)
        macs << batchPage()->list()->item(row, Batch::kMacColumn)->text();
    QCOMPARE(macs, kTwelveMacs);
}

void BatchSetupTest::applyAll()
{
    if (!finishPage())
        next(PageId::BatchFinish);
    shoot(QStringLiteral("review"));
    Click(page(), Finish::kNext);
    Settle();
    QTRY_VERIFY_WITH_TIMEOUT(finishPage()->applied(), 60000);
    shoot(QStringLiteral("applied"));
}

QString BatchSetupTest::recordOfTheJob()
{
    const QString path = finishPage()->recordPath();
    [&] {
        QCOMPARE(QFileInfo(path).dir().path(), m_folder.filePath(QStringLiteral("state/quillane")));
        QVERIFY(qobject_cast<CPicText*>(page()->FindControl(Finish::kSummary))->text().contains(path));
    }();
    return path;
}

void BatchSetupTest::staticAddressesSkipWhatOthersHold()
{
    buildTwoLinks();
    startSortedByMac();
    // A filter and a few rows chosen by Ctrl+click; a plain click then starts afresh.
    QTableWidget* list = listPage()->list();
    Type(listPage(), List::kFilter, QStringLiteral("door"));
    Settle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 1)).center());
    for (int row : {2, 4})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(row, 1)).center());
    Settle();
    QCOMPARE(listPage()->listView()->selectedCameras().size(), size_t(3));
    shoot(QStringLiteral("list"));
    Type(listPage(), List::kFilter, QString());
    Settle();
    chooseTwelve();
    Type(page(), Batch::kAdminPassword, QStringLiteral("admin"));
    Click(page(), Batch::kStatic);
    Type(page(), Batch::kStart, QStringLiteral("198.18.0.20"));
    Type(page(), Batch::kMask, QStringLiteral("255.255.255.0"));
    Type(page(), Batch::kGateway, QStringLiteral("198.18.0.254"));
    Type(page(), Batch::kDns1, QStringLiteral("198.18.0.53"));
    Settle();
    // .22 is the keeper's, .24 this PC's.
    const QStringList expected = {"198.18.0.20", "198.18.0.21", "198.18.0.23", "198.18.0.25",
                                  "198.18.0.26", "198.18.0.27", "198.18.0.28", "198.18.0.29",
                                  "198.18.0.30", "198.18.0.31", "198.18.0.32", "198.18.0.33"};
    QCOMPARE(batchPage()->newAddresses(), expected);
    shoot(QStringLiteral("static"));
    next(PageId::BatchFinish);
    // Save plan... before Apply: the rows as a plan, each camera with its address, none for DNS 2.
    const QString plan = m_folder.filePath(QStringLiteral("plan.csv"));
    FileChooser::setNextAnswer(plan);
    Click(page(), Finish::kSavePlan);
    Settle();
    QFile planFile(plan);
    QVERIFY(planFile.open(QIODevice::ReadOnly));
    const QStringList planLines =
        QString::fromUtf8(planFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(planLines.size(), 13);
    QCOMPARE(planLines[0], QStringLiteral("mac,name,dhcp,ip,mask,gateway,dns1,dns2"));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(planLines[i + 1], kTwelveMacs[i] + QStringLiteral(",,0,") + expected[i] +
                                       QStringLiteral(",255.255.255.0,198.18.0.254,198.18.0.53,0.0.0.0"));
    applyAll();
    // What Apply sent is no longer a plan to save; Save report... takes its place.
    QVERIFY(!page()->FindControl(Finish::kSavePlan)->isVisible());
    QCOMPARE(finishPage()->results(), QStringList(12, QStringLiteral("Confirmed")));
    const PlanFile record = ReadPlanFile(recordOfTheJob().toStdString());
    QCOMPARE(record.error, std::string());
    QCOMPARE(record.rows.size(), size_t(12));
    for (size_t i = 0; i < 12; ++i) {
        QCOMPARE(record.rows[i].ip, expected[int(i)].toStdU16String());
        QCOMPARE(RecordedCell(record.rows[i], RecordColumn::kResult), std::string("confirmed"));
    }

    for (int i = 0; i < 12; ++i) {
        const std::string mac = Mac(i < 6 ? 'a' : 'b', i % 6 + 1);
        ExpectCamera(simulatorOf(mac), mac,
                     {{"ip", expected[i].toStdString()},
                      {"mask", "255.255.255.0"},
                      {"gateway", "198.18.0.254"},
                      {"dns1", "198.18.0.53"},
                      {"dns2", "0.0.0.0"},
                      {"dhcp", "0"},
                      {"passwordEnciphered", "false"}});
    }
    ExpectCamera(simulatorA(), "02:00:00:00:c0:01", {{"ip", "198.18.0.22"}, {"gateway", "0.0.0.0"}});

    const QString report = m_folder.filePath(QStringLiteral("report.csv"));
    FileChooser::setNextAnswer(report);
    Click(page(), Finish::kSaveReport);
    Settle();
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[0], QStringLiteral("mac,name,current_ip,new_ip,result,detail"));
    QCOMPARE(lines[1],
             QStringLiteral("02.00.00.00.a0.01,Door-1,198.18.0.101,198.18.0.20,confirmed,Confirmed"));
    for (const QString& line : lines.mid(1))
        QVERIFY2(line.contains(QLatin1String(",confirmed,")), qPrintable(line));

    // OK: back to the list, which finds every camera at its new address.
    click(Finish::kDone, PageId::ListCam);
    waitForSearch();
    QCOMPARE(cell(rowOf(QStringLiteral("02.00.00.00.b0.06")), QStringLiteral("IP")),
             QStringLiteral("198.18.0.33"));
}

void BatchSetupTest::aCameraThatRefusesThePasswordStopsNoOther()
{
    // b0:03 has a password of its own.
    buildTwoLinks({"--camera", "mac=" + Mac('b', 1) + ",ip=198.18.1.101,name=Yard", "--count", "2",
                   "--camera", "mac=" + Mac('b', 3) + ",ip=198.18.1.103,name=Odd,password=other", "--camera",
                   "mac=" + Mac('b', 4) + ",ip=198.18.1.104,name=Yard", "--count", "3"});
    startSortedByMac();
    chooseTwelve();
    Type(page(), Batch::kAdminPassword, QStringLiteral("admin"));
    Click(page(), Batch::kDhcp);
    // A new password must be typed the same twice.
    Type(page(), Batch::kNewPassword, QStringLiteral("Pa55-new"));
    Type(page(), Batch::kConfirmPassword, QStringLiteral("Pa55-nwe"));
    Settle();
    QCOMPARE(batchPage()->newAddresses(), QStringList(12, QStringLiteral("DHCP")));
    Click(page(), CWizardPage::kNext);
    Settle();
    QCOMPARE(ShownTexts(), QStringList{SkinMessageText(18)});
    QCOMPARE(m_wizard->currentPageId(), PageId::Batch);
    Type(page(), Batch::kConfirmPassword, QStringLiteral("Pa55-new"));
    applyAll();

    QStringList expected(12, QStringLiteral("Confirmed"));
    expected[8] = QStringLiteral("Refused: wrong ID or password");
    QCOMPARE(finishPage()->results(), expected);
    for (int i = 0; i < 12; ++i) {
        const std::string mac = Mac(i < 6 ? 'a' : 'b', i % 6 + 1);
        if (i == 8)
            ExpectCamera(simulatorB(), mac,
                         {{"ip", "198.18.1.103"}, {"dhcp", "0"}, {"passwordEnciphered", "false"}});
        else
            ExpectCamera(simulatorOf(mac), mac, {{"dhcp", "1"}, {"passwordCipher", CipherHex("Pa55-new")}});
    }
}

void BatchSetupTest::rowsFromAPlanFile()
{
    buildTwoLinks();
    startSortedByMac();
    chooseTwelve();
    Type(page(), Batch::kAdminPassword, QStringLiteral("admin"));

    // A file that cannot be used says why, with its line, and Next asks for a plan.
    const QString broken = m_folder.filePath(QStringLiteral("broken.csv"));
    QFile brokenFile(broken);
    QVERIFY(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("mac,name\n02:00:00:00:a0:01,\"Door\n");
    brokenFile.close();
    FileChooser::setNextAnswer(broken);
    Click(page(), Batch::kOpenPlan);
    Settle();
    QCOMPARE(qobject_cast<CPicText*>(page()->FindControl(Batch::kPlanStatus))->text(),
             QStringLiteral("broken.csv cannot be used: line 2: a quote is not closed"));
    QVERIFY(qobject_cast<QAbstractButton*>(page()->FindControl(Batch::kFromPlan))->isChecked());
    Click(page(), CWizardPage::kNext);
    Settle();
    QCOMPARE(ShownTexts(), QStringList{SkinMessageText(73)});

    const QString plan = m_folder.filePath(QStringLiteral("site.csv"));
    QFile planFile(plan);
    QVERIFY(planFile.open(QIODevice::WriteOnly));
    planFile.write("mac,name,dhcp,ip,mask,gateway\n"
                   "02:00:00:00:a0:01,Gate,,198.18.0.60,255.255.255.0,198.18.0.254\n"
                   "# the yard\n"
                   "02:00:00:00:b0:02,,1,,,\n"
                   "02:00:00:00:b0:03,Yard,,198.18.1.70,255.0.255.0,\n");
    planFile.close();
    FileChooser::setNextAnswer(plan);
    Click(page(), Batch::kOpenPlan);
    Settle();
    QCOMPARE(qobject_cast<CPicText*>(page()->FindControl(Batch::kPlanStatus))->text(),
             QStringLiteral("site.csv: 3 rows"));
    QStringList addresses(12, QStringLiteral("Left out: not in the plan"));
    addresses[0] = QStringLiteral("198.18.0.60");
    addresses[7] = QStringLiteral("DHCP");
    addresses[8] = QStringLiteral("Left out: line 5: mask '255.0.255.0' is not valid");
    QCOMPARE(batchPage()->newAddresses(), addresses);
    applyAll();

    QStringList results(12, QStringLiteral("Left out: not in the plan"));
    results[0] = results[7] = QStringLiteral("Confirmed");
    results[8] = QStringLiteral("Left out: mask '255.0.255.0' is not valid");
    QCOMPARE(finishPage()->results(), results);
    ExpectCamera(simulatorA(), Mac('a', 1),
                 {{"ip", "198.18.0.60"}, {"name", "Gate"}, {"gateway", "198.18.0.254"}});
    ExpectCamera(simulatorB(), Mac('b', 2), {{"dhcp", "1"}, {"name", "Yard-2"}});
    ExpectCamera(simulatorB(), Mac('b', 3), {{"ip", "198.18.1.103"}, {"name", "Yard-3"}});
    ExpectCamera(simulatorA(), Mac('a', 2), {{"ip", "198.18.0.102"}, {"name", "Door-2"}});
}

void BatchSetupTest::exitAsksWhileTheCamerasAreSetUp()
{
    // The second link's cameras ask for 5 s after each write: after the new password, before the
    // network settings.
    buildTwoLinks({"--camera", "mac=" + Mac('b', 1) + ",ip=198.18.1.101,name=Yard", "--count", "6",
                   "--write-action", "2", "--write-wait", "5000"});
    startSortedByMac();
    chooseTwelve();
    Type(page(), Batch::kAdminPassword, QStringLiteral("admin"));
    Click(page(), Batch::kDhcp);
    Type(page(), Batch::kNewPassword, QStringLiteral("Pa55-new"));
    Type(page(), Batch::kConfirmPassword, QStringLiteral("Pa55-new"));
    next(PageId::BatchFinish);
    Click(page(), Finish::kNext);
    // The first link's six are written; the second's have their new password and wait.
    QTRY_COMPARE_WITH_TIMEOUT(finishPage()->results(), QStringList(12, QStringLiteral("Written, waiting...")),
                              10000);
    const QString recordPath = recordOfTheJob();
    shoot(QStringLiteral("applying"));
    const QString question = QStringLiteral("6 of 12 cameras written; stop after the camera in progress?");

    // Not leaving, the default answer: the cameras go on being set up.
    Click(page(), CWizardPage::kExit);
    Settle();
    QCOMPARE(ShownTexts(), QStringList{question});
    QVERIFY(MessageBox::shown().last().flags & MessageBox::DefaultButton2);
    QCOMPARE(m_wizard->currentPageId(), PageId::BatchFinish);
    QVERIFY(m_wizard->runner().isRunning());

    // Leaving: the cameras begun are finished first, and none is confirmed.
    MessageBox::setNextAnswer(MessageBox::IdYes);
    Click(page(), CWizardPage::kExit);
    QTRY_VERIFY_WITH_TIMEOUT(m_wizard->hasEnded(), 15000);
    QCOMPARE(ShownTexts(), (QStringList{question, question}));
    for (int i = 0; i < 12; ++i) {
        const std::string mac = Mac(i < 6 ? 'a' : 'b', i % 6 + 1);
        ExpectCamera(simulatorOf(mac), mac, {{"dhcp", "1"}, {"passwordCipher", CipherHex("Pa55-new")}});
    }
    const std::string text = [&] {
        QFile file(recordPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }();
    QVERIFY(text.find("Pa55") == std::string::npos);
    struct stat status
    {
    };
    QCOMPARE(::stat(recordPath.toLocal8Bit().constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0600u);
    const PlanFile record = ParsePlan(text);
    QCOMPARE(record.error, std::string());
    QCOMPARE(record.rows.size(), size_t(12));
    for (const PlanRow& row : record.rows) {
        QCOMPARE(RecordedCell(row, RecordColumn::kWritten), std::string("yes"));
        QCOMPARE(RecordedCell(row, RecordColumn::kResult), std::string("stopped"));
        QCOMPARE(row.refused, std::string());
    }
}

} // namespace

QTEST_MAIN(BatchSetupTest)
#include "BatchSetupTest.moc"
