// SPDX-License-Identifier: Apache-2.0
#include "device/SkinMessages.h"
#include "skin/BuildSkinPage.h"
#include "skin/CPicButton.h"
#include "skin/CPicDialog.h"
#include "skin/DensityPicture.h"
#include "skin/LoadPicture.h"
#include "wizard/SkinCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <map>

// Checks the shipped skin: every page and control that the wizard builds is described, placed on
// its page and drawn, and every message the pages show has its text.
namespace {

// Every test reads the skin from this folder.
const std::filesystem::path kSkinFolder = QUILLANE_DEFAULT_SKIN;

// Copies the tables' UTF-16 names into a QString so they can be passed to Qt calls.
QString q(std::u16string_view text)
{
    return QStringView(text).toString();
}

// Controls that only ever show one at a time (the two methods of the WPS page; Apply and Save
// plan, then the OK and Save report that follow them) may share space.
bool alternatives(const QString& a, const QString& b)
{
    // A control is never its own alternative, because of the a != b check below.
    const QSet<QString> turns[] = {
        {QStringLiteral("DlgBatchFinish.Next"), QStringLiteral("DlgBatchFinish.OK")},
        {QStringLiteral("DlgBatchFinish.SavePlan"), QStringLiteral("DlgBatchFinish.SaveReport")},
    };
    for (const QSet<QString>& turn : turns) {
        if (a != b && turn.contains(a) && turn.contains(b))
            return true;
    }
    // A name containing "PBC" counts as method 1, even if it also contains "PIN". "PIN" without
    // "OPTPIN" counts as 2, and anything else is 0. So "X.PBC" and "X.PIN" may overlap, two PIN
    // controls may not, and an OPTPIN control is never excused.
    const auto method = [](const QString& name) {
        if (name.contains(QLatin1String("PBC")))
            return 1;
        if (name.contains(QLatin1String("PIN")) && !name.contains(QLatin1String("OPTPIN")))
            return 2;
        return 0;
    };
    return method(a) && method(b) && method(a) != method(b);
}

} // namespace

class DefaultSkinTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void everyPageBuildsCompletely_data();
    void everyPageBuildsCompletely();
    void descriptionSaysWhatThePictureSays_data();
    void descriptionSaysWhatThePictureSays();
    void commonButtonsShareTheirPlaces();
    void everyMessageHasText();
    void everyPictureHasASharpTwin();
    void cameraListColumns();
    void pageFontResolves();
};

// Runs after each test function; pages are stack objects, so none may outlive its test.
void DefaultSkinTest::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// One row per page table, named by its section, holding that table's position in SkinPages().
void DefaultSkinTest::everyPageBuildsCompletely_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < SkinPages().size(); ++i)
        QTest::newRow(q(SkinPages()[i].section).toLatin1().constData()) << static_cast<int>(i);
}

void DefaultSkinTest::everyPageBuildsCompletely()
{
    QFETCH(int, index);
    const SkinPageTable& pageTable = SkinPages()[static_cast<std::size_t>(index)];
    CPicDialog page;
    // The skin section has to be set before any readText call on the page.
    page.setSkin(kSkinFolder, q(pageTable.section));
    // Said in words, for the window title and for screen readers.
    for (std::u16string_view key : SkinPageKeys())
        QVERIFY2(!page.readText(page.pageSection(), q(key), QString()).trimmed().isEmpty(),
                 qPrintable(page.pageSection() + QLatin1Char('.') + q(key)));
    // The accessible name must be the section's "title" text, and the accessible description its
    // "description" text.
    QCOMPARE(page.accessibleName(), page.readText(page.pageSection(), QStringLiteral("title"), QString()));
    QCOMPARE(page.accessibleDescription(),
             page.readText(page.pageSection(), QStringLiteral("description"), QString()));
    QCOMPARE(page.LoadBackground(), 1);
    // The page keeps its 720x480 logical size whatever the scaling.
    QCOMPARE(page.size(), QSize(720, 480));
    // Above 100% scaling every picture comes from its sharp twin, at the same logical size.
    const qreal pictureRatio = page.devicePixelRatioF() > 1 ? 2.0 : 1.0;
    QCOMPARE(page.background().devicePixelRatio(), pictureRatio);
    // BuildSkinPage must report one built control per table entry, so a control that fails to
    // build shows up as a smaller count.
    QCOMPARE(BuildSkinPage(page, pageTable), static_cast<int>(pageTable.controls.size()));

    const QRect pageRect(QPoint(0, 0), page.size());
    std::vector<QWidget*> placed;
    for (const auto& item : page.controls()) {
        QWidget* control = item->control.get();
        const QString name = control->objectName();
        QVERIFY2(!control->geometry().isEmpty(), qPrintable(name));
        QVERIFY2(pageRect.contains(control->geometry()), qPrintable(name));
        // Each control is compared only with those placed before it, so every pair is checked
        // once.
        for (QWidget* other : placed) {
            if (!alternatives(name, other->objectName()))
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(name + QLatin1String(" overlaps ") + other->objectName()));
        }
        placed.push_back(control);

        if (auto* button = qobject_cast<CPicButton*>(control)) {
            // Every button state needs its own picture, drawn at the button's logical size and at
            // the page's pixel ratio.
            for (auto image : {CPicButton::Image::Normal, CPicButton::Image::Down, CPicButton::Image::Hover,
                               CPicButton::Image::Disabled}) {
                QVERIFY2(!button->image(image).isNull(), qPrintable(name));
                QCOMPARE(button->image(image).deviceIndependentSize().toSize(), button->size());
                QCOMPARE(button->image(image).devicePixelRatio(), pictureRatio);
            }
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
        }
        // Radios, check boxes and picture texts need a caption; names ending in ".Ver" are exempt.
        if (item->kind == ControlKind::Radio || item->kind == ControlKind::CheckBox ||
            item->kind == ControlKind::PicText) {
            const QString caption = page.readText(name, QStringLiteral("caption"), QString());
            if (!name.endsWith(QLatin1String(".Ver")))
                QVERIFY2(!caption.trimmed().isEmpty(), qPrintable(name));
        }
    }
}

// A screen reader reads the description where a sighted person reads the picture's title band:
// each button that the band tells the person to press is named in it.
void DefaultSkinTest::descriptionSaysWhatThePictureSays_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    const QString list = QStringLiteral("DlgListCam");
    QTest::newRow("camera list, one camera") << list << QStringLiteral("DlgListCam.Next");
    QTest::newRow("camera list, several cameras") << list << QStringLiteral("DlgListCam.Several");
    QTest::newRow("camera list, again") << list << QStringLiteral("DlgListCam.Search");
}

void DefaultSkinTest::descriptionSaysWhatThePictureSays()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    CPicDialog dialog;
    dialog.setSkin(kSkinFolder, page);
    const QString caption = dialog.readText(button, QStringLiteral("caption"), QString());
    QVERIFY(!caption.isEmpty());
    // The search ignores case: a caption "Next" needs "press next" somewhere in the description.
    QVERIFY2(dialog.accessibleDescription().contains(QStringLiteral("press ") + caption, Qt::CaseInsensitive),
             qPrintable(dialog.accessibleDescription()));
}

void DefaultSkinTest::commonButtonsShareTheirPlaces()
{
    // The first page that places a button fixes its rectangle, and each later page must match it.
    std::map<QString, QRect> places;
    for (const SkinPageTable& pageTable : SkinPages()) {
        CPicDialog page;
        page.setSkin(kSkinFolder, q(pageTable.section));
        for (const char* name : {"Exit", "Back", "Next"}) {
            const QString section = q(pageTable.section) + QLatin1Char('.') + QLatin1String(name);
            const QRect rect(page.readNumber(section, QStringLiteral("x"), QStringLiteral("0")),
                             page.readNumber(section, QStringLiteral("y"), QStringLiteral("0")),
                             page.readNumber(section, QStringLiteral("w"), QStringLiteral("0")),
                             page.readNumber(section, QStringLiteral("h"), QStringLiteral("0")));
            // A button with no x, y, w and h keys reads as 0 and makes an empty rectangle, so
            // pages without that button are skipped.
            if (rect.isEmpty())
                continue;
            auto [known, inserted] = places.emplace(QLatin1String(name), rect);
            QVERIFY2(inserted || known->second == rect, qPrintable(section));
        }
    }
    // Three entries prove that Exit, Back and Next each appear on at least one page.
    QCOMPARE(places.size(), std::size_t(3));
}

// Whatever pictures the skin file names, in any section: each has its "@2x" twin, drawn at
// exactly twice its size, so that no page is blurred at 200% scaling.
void DefaultSkinTest::everyPictureHasASharpTwin()
{
    // The file is scanned as raw text, so picture keys in every section are found, whichever
    // section the wizard reads.
    QFile ini(QString::fromStdU16String((kSkinFolder / "Quillane.ini").u16string()));
    QVERIFY(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    // The lazy capture followed by \s*$ trims trailing spaces: "  downImage = btn_down.png  "
    // captures "btn_down.png".
    const QRegularExpression pictureKey(
        QStringLiteral(
            "^\\s*(background|normalImage|downImage|hoverImage|disableImage)\\s*=\\s*(\\S.*?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QString folder = QString::fromStdU16String(kSkinFolder.u16string()) + QStringLiteral("/Image/");
    int pictures = 0;
    for (const QRegularExpressionMatch& match : pictureKey.globalMatch(QString::fromUtf8(ini.readAll()))) {
        const QString file = folder + match.captured(2);
        const QImage normal(file);
        const QImage sharp(HighDensityPath(file));
        QVERIFY2(!normal.isNull(), qPrintable(file));
        QVERIFY2(!sharp.isNull(), qPrintable(HighDensityPath(file)));
        // A 100x30 picture needs a 200x60 twin.
        QCOMPARE(sharp.size(), normal.size() * 2);
        ++pictures;
    }
    // Fails if the pattern matched nothing, so a wrong pattern cannot pass with an empty loop.
    QVERIFY(pictures > 0);
}

void DefaultSkinTest::everyMessageHasText()
{
    const SkinFile skin(kSkinFolder / "Quillane.ini");
    for (const SkinMessageRow& row : SkinMessageRows()) {
        // The message number is used as the failure text for every check on this row.
        const QByteArray what = QByteArray::number(row.number);
        // The key that the catalogue names is the one the skin reader looks up.
        QCOMPARE(q(std::u16string(row.key)), QStringLiteral("Message") + QString::number(row.number));
        // The raw value is read from the "Message" section and must not be empty.
        QVERIFY2(!skin.readString(u"Message", row.key, u"").empty(), what);
        const QString text = q(skin.messageText(row.number));
        QVERIFY2(!text.startsWith(QLatin1String("Some error occurred")), what);
        QVERIFY2(!text.contains(QLatin1Char('\\')), what);
    }
}

void DefaultSkinTest::cameraListColumns()
{
    CPicDialog page;
    page.setSkin(kSkinFolder, QStringLiteral("DlgListCam"));
    // The first page table is built here on the DlgListCam section.
    QVERIFY(BuildSkinPage(page, SkinPages().front()));
    auto* list = qobject_cast<QTableWidget*>(page.FindControl(CPicDialog::kCameraListId));
    QVERIFY(list);
    QStringList captions;
    int width = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        captions << list->horizontalHeaderItem(c)->text();
        width += list->columnWidth(c);
    }
    for (const char* word : {"Model", "Name", "IP", "MAC"})
        QVERIFY2(captions.filter(QLatin1String(word)).size() == 1, word);
    // The column widths added together must fit in the table, leaving no horizontal overflow.
    QVERIFY(width <= list->width());
    // The columns fill the header: no empty grey stub after the last one.
    page.show();
    // The header length and the viewport width only match after layout, which needs a shown,
    // exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(list->horizontalHeader()->length(), list->viewport()->width());
}

void DefaultSkinTest::pageFontResolves()
{
    CPicDialog page;
    page.setSkin(kSkinFolder, QStringLiteral("DlgIdPwd"));
    const QFontInfo info(page.font());
    // The page font must come out at 14 pixels.
    QCOMPARE(info.pixelSize(), 14);
    // "Arial" must land on itself or on its metric-compatible stand-in, not on any sans font.
    QVERIFY2(info.family() == QLatin1String("Arial") || info.family() == QLatin1String("Liberation Sans"),
             qPrintable(info.family()));
}

QTEST_MAIN(DefaultSkinTest)
#include "DefaultSkinTest.moc"
