// SPDX-License-Identifier: Apache-2.0
// The camera list with several cameras: in address order from the start, sorting by a column's
// caption (addresses as numbers) with the mouse, the keyboard or a screen reader's action, the
// filter, selecting several, and the saved list, which quillane-cli plan reads as a plan that
// changes nothing.

#include "tests/gui/NetTestSupport.h"
#include "tests/gui/WizardTestSupport.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CameraListView.h"
#include "wizard/FileChooser.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace WizardTest;

namespace {

using List = CDlgListCam;

// Five cameras whose addresses sort differently as text and as numbers, one outside the PC's
// subnet and one on DHCP.
const std::vector<std::string> kCameras = {
    "mac=02:00:00:00:00:01,name=Gate,ip=198.18.0.100,gateway=198.18.0.254,dns1=198.18.0.53",
    "mac=02:00:00:00:00:02,name=door A9,ip=198.18.0.9",
    "mac=02:00:00:00:00:03,name=Door A10,ip=198.18.0.10,dns1=198.18.0.53,dns2=198.18.0.54",
    "mac=02:00:00:00:00:04,name=Yard,ip=198.18.0.25,mask=255.255.0.0",
    "mac=02:00:00:00:00:05,name=Lobby,ip=198.18.1.7,dhcp=1",
};

class CameraListTest : public WizardNetFixture
{
    Q_OBJECT
public:
    CameraListTest() : WizardNetFixture(QStringLiteral("list-")) {}

private slots:
    void init();
    void cleanup();
    void sortsFiltersAndSelects();
    void sortsByKeyboardAndByScreenReader();
    void savedListIsAPlanThatChangesNothing();

private:
    QTableWidget* table() const { return listPage()->list(); }
    CameraListView* view() const { return listPage()->listView(); }
    int column(const QString& captionPart) const;
    void clickCaption(const QString& captionPart);
    // The column's texts of the rows that are shown, top to bottom.
    QStringList shown(const QString& captionPart) const;
    // The names of the cameras selected and shown.
    QStringList selectedNames() const;
};

void CameraListTest::init()
{
    if (const QString reason = NetSkipReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    enterTestModes();
    FileChooser::clear();
    buildLab(kCameras);
    startWizard();
    waitForSearch();
    QCOMPARE(table()->rowCount(), int(kCameras.size()));
}

void CameraListTest::cleanup()
{
    FileChooser::clear();
    leave();
}

int CameraListTest::column(const QString& captionPart) const
{
    for (int c = 0; c < table()->columnCount(); ++c) {
        if (table()->horizontalHeaderItem(c)->text().contains(captionPart))
            return c;
    }
    return -1;
}

void CameraListTest::clickCaption(const QString& captionPart)
{
    QHeaderView* header = table()->horizontalHeader();
    const int c = column(captionPart);
    QVERIFY(c >= 0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(c) + 8, header->height() / 2));
    Settle();
}

QStringList CameraListTest::shown(const QString& captionPart) const
{
    QStringList texts;
    const int c = column(captionPart);
    for (int row = 0; row < table()->rowCount(); ++row) {
        if (!table()->isRowHidden(row))
            texts << table()->item(row, c)->text();
    }
    return texts;
}

QStringList CameraListTest::selectedNames() const
{
    QStringList names;
    const int c = column(QStringLiteral("Name"));
    for (int row = 0; row < table()->rowCount(); ++row) {
        if (!table()->isRowHidden(row) && table()->selectionModel()->isRowSelected(row, {}))
            names << table()->item(row, c)->text();
    }
    const std::vector<int> cameras = view()->selectedCameras();
    if (cameras.size() != size_t(names.size()))
        names << QStringLiteral("<%1 cameras selected>").arg(cameras.size());
    return names;
}

void CameraListTest::sortsFiltersAndSelects()
{
    const QString ip = QStringLiteral("IP");
    const QStringList ascending = {QStringLiteral("198.18.0.9"), QStringLiteral("198.18.0.10"),
                                   QStringLiteral("198.18.0.25"), QStringLiteral("198.18.0.100"),
                                   QStringLiteral("198.18.1.7")};
    // In address order from the start, whatever order the answers came in.
    QCOMPARE(shown(ip), ascending);
    QCOMPARE(table()->horizontalHeader()->sortIndicatorSection(), column(ip));
    QCOMPARE(table()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    clickCaption(ip);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(shown(ip), descending);
    QCOMPARE(table()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Text without regard to case.
    clickCaption(QStringLiteral("Name"));
    QCOMPARE(shown(QStringLiteral("Name")), QStringList({"Door A10", "door A9", "Gate", "Lobby", "Yard"}));

    // The filter matches any column, without regard to case.
    const struct
    {
        const char* filter;
        QStringList names;
    } filters[] = {
        {"DOOR", {"Door A10", "door A9"}},
        {"198.18.1", {"Lobby"}},
        {"00.00.04", {"Yard"}},
        {" gate ", {"Gate"}},
        {"nothing like it", {}},
        {"", {"Door A10", "door A9", "Gate", "Lobby", "Yard"}},
    };
    for (const auto& f : filters) {
        Type(listPage(), List::kFilter, QString::fromUtf8(f.filter));
        Settle();
        QCOMPARE(shown(QStringLiteral("Name")), f.names);
    }

    // Ctrl+A takes every row shown; rows that the filter then hides leave the selection, and the
    // last row shown decides the camera of Next.
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_A, Qt::ControlModifier);
    Settle();
    QCOMPARE(selectedNames(), QStringList({"Door A10", "door A9", "Gate", "Lobby", "Yard"}));
    Type(listPage(), List::kFilter, QStringLiteral("door"));
    Settle();
    QCOMPARE(selectedNames(), QStringList({"Door A10", "door A9"}));
    QCOMPARE(listPage()->chosenIp(), QStringLiteral("198.18.0.9"));
    Type(listPage(), List::kFilter, QString());
    Settle();
    QCOMPARE(selectedNames(), QStringList({"Door A10", "door A9"}));

    // A click takes one row, Shift+Down adds the next ones, Ctrl+click one more.
    const int name = column(QStringLiteral("Name"));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      table()->visualItemRect(table()->item(1, name)).center());
    QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
    Settle();
    QCOMPARE(selectedNames(), QStringList({"door A9", "Gate", "Lobby"}));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table()->visualItemRect(table()->item(4, name)).center());
    Settle();
    QCOMPARE(selectedNames(), QStringList({"door A9", "Gate", "Lobby", "Yard"}));
    QCOMPARE(listPage()->chosenIp(), QStringLiteral("198.18.0.25"));
    shoot(QStringLiteral("sorted-and-selected"));

    // A search while sorted and filtered: its rows come back in that order, through that filter.
    Type(listPage(), List::kFilter, QStringLiteral("a"));
    Click(listPage(), List::kSearch);
    Settle();
    waitForSearch();
    QCOMPARE(shown(QStringLiteral("Name")), QStringList({"Door A10", "door A9", "Gate", "Yard"}));
    Type(listPage(), List::kFilter, QStringLiteral("o"));
    Settle();
    QCOMPARE(shown(QStringLiteral("Name")), QStringList({"Door A10", "door A9", "Lobby"}));
    clickCaption(QStringLiteral("Name"));
    QCOMPARE(shown(QStringLiteral("Name")), QStringList({"Lobby", "door A9", "Door A10"}));
}

void CameraListTest::sortsByKeyboardAndByScreenReader()
{
    QHeaderView* header = table()->horizontalHeader();
    const QString name = QStringLiteral("Name");
    const QStringList byName = {"Door A10", "door A9", "Gate", "Lobby", "Yard"};
    QStringList byNameDown = byName;
    std::reverse(byNameDown.begin(), byNameDown.end());

    // Tab from the list reaches the header; there the arrows choose a column, Space and Return sort.
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(header));
    QTest::keyClick(header, Qt::Key_Home);
    for (int c = header->visualIndex(0); c < header->visualIndex(column(name)); ++c)
        QTest::keyClick(header, Qt::Key_Right);
    QTest::keyClick(header, Qt::Key_Space);
    Settle();
    QCOMPARE(shown(name), byName);
    QCOMPARE(header->sortIndicatorSection(), column(name));
    QTest::keyClick(header, Qt::Key_Return);
    Settle();
    QCOMPARE(shown(name), byNameDown);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The chosen column shows while the header has the focus, and not after.
    QVERIFY(
        header->model()->headerData(column(name), Qt::Horizontal, Qt::FontRole).value<QFont>().underline());
    QTest::keyClick(header, Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table()));
    QVERIFY(!header->model()->headerData(column(name), Qt::Horizontal, Qt::FontRole).isValid());

    // A screen reader finds the header named by its chosen column, with a sort action per column.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(header);
    QVERIFY(accessible && accessible->actionInterface());
    QCOMPARE(accessible->text(QAccessible::Name), header->model()->headerData(column(name), Qt::Horizontal));
    const QString byIp =
        QStringLiteral("Sort by ") + table()->horizontalHeaderItem(column(QStringLiteral("IP")))->text();
    QVERIFY2(accessible->actionInterface()->actionNames().contains(byIp),
             qPrintable(accessible->actionInterface()->actionNames().join(QLatin1String(", "))));
    accessible->actionInterface()->doAction(byIp);
    Settle();
    QCOMPARE(header->sortIndicatorSection(), column(QStringLiteral("IP")));
    QCOMPARE(shown(QStringLiteral("IP")),
             QStringList({"198.18.0.9", "198.18.0.10", "198.18.0.25", "198.18.0.100", "198.18.1.7"}));
}

void CameraListTest::savedListIsAPlanThatChangesNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("site.csv"));
    // Cancelled: nothing written.
    FileChooser::setNextAnswer(QString());
    Click(listPage(), List::kSaveList);
    Settle();
    QVERIFY(!QFile::exists(path));

    FileChooser::setNextAnswer(path);
    Click(listPage(), List::kSaveList);
    Settle();
    QCOMPARE(FileChooser::asked().size(), 2);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(kCameras.size()) + 1);
    QCOMPARE(lines[0], QStringLiteral("mac,name,dhcp,ip,mask,gateway,dns1,dns2"));
    QVERIFY2(lines.contains(QStringLiteral("02.00.00.00.00.03,Door A10,0,198.18.0.10,255.255.255.0,,"
                                           "198.18.0.53,198.18.0.54")),
             qPrintable(lines.join(QLatin1Char('\n'))));

    // What the cameras hold is what the plan asks: the plan tool, in this PC's namespace, agrees.
    QProcess cli;
    cli.start(QStringLiteral(QUILLANE_CLI),
              {QStringLiteral("plan"), path, QStringLiteral("--dry-run"), QStringLiteral("--password-stdin"),
               QStringLiteral("--search-time"), QStringLiteral("400"), QStringLiteral("--timeout"),
               QStringLiteral("1000")});
    cli.write("admin\n");
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(30000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    QVERIFY2(cli.exitCode() == 0, qPrintable(out + QString::fromUtf8(cli.readAllStandardError())));
    QCOMPARE(out.count(QStringLiteral("\tunchanged\t")), int(kCameras.size()));

    // A folder that cannot be written: the person is told, and no file appears.
    MessageBox::clearShown();
    FileChooser::setNextAnswer(folder.filePath(QStringLiteral("missing/site.csv")));
    Click(listPage(), List::kSaveList);
    Settle();
    QCOMPARE(ShownTexts(), QStringList{SkinMessageText(71)});
}

} // namespace

QTEST_MAIN(CameraListTest)
#include "CameraListTest.moc"
