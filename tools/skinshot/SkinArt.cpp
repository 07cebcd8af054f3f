// SPDX-License-Identifier: Apache-2.0
// Draws the default skin's pictures (page backgrounds and four-state buttons) into a folder, each
// twice: "name.png" for 100% scaling and "name@2x.png", drawn at twice the pixels, for 200%.
// Field labels that the skin has no label control for are painted into the backgrounds beside
// their controls, whose places are read from the skin file, so the two cannot drift apart.
//
//   quillane-skinart SKIN_INI OUTPUT_FOLDER      (run with QT_QPA_PLATFORM=offscreen)

#include "skin/SkinFile.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <vector>

namespace {

// The page is drawn in logical pixels at 720 by 480; canvas multiplies by the scale, so the @2x
// pictures are 1440 by 960.
constexpr int kPageWidth = 720;
constexpr int kPageHeight = 480;
// Height of the dark title band at the top; drawHeader fills it and clips its rings to it.
constexpr int kHeaderHeight = 84;
// The white content card spans x 20 to 700 and y 100 to 400, above the hairline that background
// draws at y 412 over the button row.
const QRect kCard(20, 100, 680, 300);
const QString kFontFamily = QStringLiteral("Liberation Sans");

// Palette shared by the pages: page fill, card border, field labels, muted notes, section
// headings, divider lines and the blue accent for icons.
const QColor kPage(0xF3, 0xF5, 0xF8);
const QColor kCardBorder(0xDA, 0xE1, 0xEA);
const QColor kLabel(0x1A, 0x1A, 0x1A);
const QColor kMuted(0x5E, 0x6B, 0x7B);
const QColor kHeading(0x6A, 0x7A, 0x8E);
const QColor kDivider(0xE4, 0xE8, 0xEE);
const QColor kAccent(0x25, 0x63, 0xEB);

// Sizes are in pixels rather than points, so text keeps its logical size on every screen and
// doubles with the canvas at scale 2; full hinting is requested.
QFont font(int pixelSize, bool bold = false)
{
    QFont f(kFontFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A label beside a control: the control's section gives the row, the label its own column.
struct FieldLabel
{
    const char* section;
    const char* text;
    // Left edge of the label in logical pixels; its vertical place comes from the skin section.
    int x;
};

// A small upper-case section title; y is the top of the text, not its baseline.
struct Heading
{
    const char* text;
    int x;
    int y;
};

// A one-pixel horizontal line from x1 to x2 at row y.
struct Divider
{
    int x1;
    int x2;
    int y;
};

// A block of text wrapped inside rect.
struct Note
{
    QRect rect;
    const char* text;
    bool panel; // an information panel with an icon, or plain muted text
};

// One page background; section names the skin section and, as bg_<section>, the output files.
struct Page
{
    const char* section;
    const char* title;
    const char* subtitle;
    // Whether the white content card is drawn; the camera list and batch pages go without it.
    bool card;
    std::vector<FieldLabel> labels;
    std::vector<Heading> headings;
    std::vector<Divider> dividers;
    std::vector<Note> notes;
    // Framed boxes for the wireless choice; background gives the first a WPS badge and every later
    // one the slider badge.
    std::vector<QRect> optionCards;
    bool aboutMark = false;
};

// The table of every background drawn. Entries set the Page fields in declared order, so an empty
// {} is a list without items, and aboutMark stays false except on DlgAbout. The batch page's
// divider sits at 244 - 16 = 228, sixteen pixels above its headings.
std::vector<Page> pages()
{
    return {
        {"DlgListCam",
         "Find your camera",
         "Select a camera and press Next, or select several (Ctrl, Shift) and press Set up several.",
         false,
         {},
         {},
         {},
         {},
         {}},
        {"DlgIdPwd",
         "Sign in",
         "Enter the administrator account of the camera. You may also set a new password.",
         true,
         {{"DlgIdPwd.ADMID", "Administrator ID", 44},
          {"DlgIdPwd.ADMPWD", "Password", 44},
          {"DlgIdPwd.NEWID", "New ID", 68},
          {"DlgIdPwd.CHKID", "Confirm ID", 68},
          {"DlgIdPwd.NEWPWD", "New password", 396},
          {"DlgIdPwd.CHKPWD", "Confirm", 396}},
         {{"ADMINISTRATOR ACCOUNT", 44, 114}, {"CHANGE CREDENTIALS (OPTIONAL)", 44, 234}},
         {{44, 676, 220}},
         {{QRect(44, 368, 632, 20), "IDs and passwords are case-sensitive.", false}},
         {}},
        {"DlgNetWork",
         "IP address",
         "Choose how the camera gets its address on your network.",
         true,
         {},
         {{"ADDRESS SETTINGS", 44, 114}},
         {},
         {{QRect(480, 200, 196, 140),
           "Most networks hand out addresses automatically. Choose a fixed address when the camera must "
           "always be found at the same place.",
           true}},
         {}},
        {"DlgNetWorkFinish",
         "Review and apply",
         "Check the settings, then press Apply to send them to the camera.",
         true,
         {},
         {{"ACCOUNT", 44, 114}, {"NETWORK", 372, 114}},
         {},
         {{QRect(44, 222, 296, 62),
           "The camera may restart after Apply. It is then found again under its new "
           "address.",
           true}},
         {}},
        {"DlgWirelessSele",
         "Wireless set-up",
         "Choose how the camera should join your wireless network.",
         true,
         {},
         {},
         {},
         {{QRect(92, 170, 500, 40),
           "Press the WPS button on your router, or enter a PIN. The camera receives the network name and "
           "key "
           "by itself.",
           false},
          {QRect(92, 286, 500, 40), "Enter the network name, the security mode and the key yourself.",
           false}},
         {QRect(44, 124, 632, 96), QRect(44, 240, 632, 96)}},
        {"DlgWireless",
         "Wireless network",
         "Set up how the camera joins your wireless network.",
         true,
         {{"DlgWireless.WLanON", "Wireless LAN", 44},
          {"DlgWireless.SSID", "Network name (SSID)", 44},
          {"DlgWireless.Infrastructure", "Network type", 44},
          {"DlgWireless.CHANNEL", "Channel", 44},
          {"DlgWireless.SecurityMode", "Security", 44},
          {"DlgWireless.Open", "WEP authentication", 44}},
         {{"WIRELESS NETWORK", 44, 114}},
         {},
         {},
         {}},
        {"DlgWirelessKey",
         "Security keys",
         "Enter the WEP keys or the WPA passphrase of your wireless network.",
         true,
         {{"DlgWirelessKey.KEYLEN", "Key length", 44},
          {"DlgWirelessKey.KEYFORMAT", "Key format", 380},
          {"DlgWirelessKey.DEFKEY", "Default key", 44},
          {"DlgWirelessKey.KEY1", "WEP key 1", 44},
          {"DlgWirelessKey.KEY2", "WEP key 2", 44},
          {"DlgWirelessKey.KEY3", "WEP key 3", 44},
          {"DlgWirelessKey.KEY4", "WEP key 4", 44},
          {"DlgWirelessKey.PKEY", "WPA passphrase", 44}},
         {{"WEP", 44, 114}},
         {{44, 676, 352}},
         {},
         {}},
        {"DlgWirelessFinish",
         "Review and apply",
         "Check the settings, then press Apply to send them to the camera.",
         true,
         {},
         {{"ACCOUNT AND NETWORK", 44, 114}, {"WIRELESS", 352, 114}},
         {},
         {},
         {}},
        {"DlgWirelessNEW",
         "Wireless network",
         "Set up how the camera joins your wireless network.",
         true,
         {{"DlgWirelessNEW.WLanON", "Wireless LAN", 44},
          {"DlgWirelessNEW.SSID", "Network name (SSID)", 44},
          {"DlgWirelessNEW.Infrastructure", "Network type", 44},
          {"DlgWirelessNEW.CHANNEL", "Channel", 44},
          {"DlgWirelessNEW.Authentication", "Authentication", 44},
          {"DlgWirelessNEW.Encryption", "Encryption", 44},
          {"DlgWirelessNEW.KEY", "Key or passphrase", 44}},
         {{"WIRELESS NETWORK", 44, 114}},
         {},
         {},
         {}},
        {"DlgWirelessFinishNEW",
         "Review and apply",
         "Check the settings, then press Apply to send them to the camera.",
         true,
         {},
         {{"ACCOUNT AND NETWORK", 44, 114}, {"WIRELESS", 372, 114}},
         {},
         {{QRect(372, 332, 304, 58),
           "The camera may restart after Apply and then joins the wireless network.", true}},
         {}},
        {"DlgWPSSET",
         "Wi-Fi Protected Setup",
         "Join the camera to your wireless network with the router's WPS button or a PIN.",
         true,
         {},
         {},
         {{44, 676, 218}},
         {},
         {}},
        {"DlgAbout", "About Quillane", "Network camera set-up wizard", true, {}, {}, {}, {}, {}, true},
        {"DlgBatch",
         "Set up several cameras",
         "One account for all, then how they get their addresses. Next shows them for review.",
         false,
         {},
         {{"ADMINISTRATOR ACCOUNT, FOR ALL", 20, 236}, {"NETWORK", 360, 236}},
         {{20, 700, 244 - 16}},
         {},
         {}},
        {"DlgBatchFinish",
         "Review and apply",
         "Press Apply to set up every camera; each row shows its progress and outcome.",
         false,
         {},
         {},
         {},
         {},
         {}},
    };
}

// Concentric discs for a camera lens: a faint ring at the full radius, a solid rim at 0.72, a blue
// gradient glass at 0.5, a dark pupil at 0.22 and a small highlight up and to the left. save and
// restore leave the caller's pen and brush untouched.
void drawLensMark(QPainter& p, const QPointF& centre, qreal radius, bool onDark)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(onDark ? QColor(255, 255, 255, 40) : QColor(0x25, 0x63, 0xEB, 28));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(onDark ? QColor(255, 255, 255) : QColor(0x1E, 0x3A, 0x5F));
    p.drawEllipse(centre, radius * 0.72, radius * 0.72);
    QRadialGradient glass(centre - QPointF(radius * 0.15, radius * 0.15), radius * 0.55);
    glass.setColorAt(0, QColor(0x6C, 0xB4, 0xFF));
    glass.setColorAt(1, QColor(0x1D, 0x4E, 0xD8));
    p.setBrush(glass);
    p.drawEllipse(centre, radius * 0.5, radius * 0.5);
    p.setBrush(QColor(0x0B, 0x1E, 0x3A));
    p.drawEllipse(centre, radius * 0.22, radius * 0.22);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(centre + QPointF(-radius * 0.2, -radius * 0.2), radius * 0.09, radius * 0.09);
    p.restore();
}

void drawHeader(QPainter& p, const Page& page)
{
    // The band's gradient runs diagonally from its top-left corner to its bottom-right corner.
    QLinearGradient band(0, 0, kPageWidth, kHeaderHeight);
    band.setColorAt(0, QColor(0x12, 0x2B, 0x48));
    band.setColorAt(1, QColor(0x1E, 0x55, 0x86));
    p.fillRect(0, 0, kPageWidth, kHeaderHeight, band);

    // Quiet rings on the right give the band some depth without drawing the eye.
    p.save();
    // Clipping keeps the rings inside the band instead of over the page; the outer radius reaches
    // 60 + 3 * 34 = 162 px.
    p.setClipRect(0, 0, kPageWidth, kHeaderHeight);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        // Each ring is a little more opaque than the one before: alpha 14, 18, 22 and 26 out of
        // 255.
        p.setPen(QPen(QColor(255, 255, 255, 14 + i * 4), 10));
        p.drawEllipse(QPointF(650, 20), 60 + i * 34, 60 + i * 34);
    }
    p.restore();

    drawLensMark(p, QPointF(46, 42), 24, true);

    p.setPen(Qt::white);
    p.setFont(font(22, true));
    // The title and subtitle baselines at y 40 and 62 sit to the right of the lens mark centred at
    // x 46.
    p.drawText(QPoint(84, 40), QString::fromLatin1(page.title));
    p.setPen(QColor(0xC6, 0xD6, 0xE8));
    p.setFont(font(13));
    p.drawText(QPoint(85, 62), QString::fromLatin1(page.subtitle));
}

void drawCard(QPainter& p, const QRect& rect)
{
    // A soft shadow of three rounded rectangles, widest and faintest first: i = 3 grows by 3 px
    // with alpha 6, and i = 1 grows by 1 px with alpha 18. All three are moved 2 px down.
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x10, 0x24, 0x3A, 6 * (4 - i)));
        p.drawRoundedRect(QRectF(rect).adjusted(-i, -i + 2, i, i + 2), 8 + i, 8 + i);
    }
    p.setBrush(Qt::white);
    p.setPen(QPen(kCardBorder, 1));
    // Insetting by half a pixel puts the 1 px border on whole pixels, so it stays sharp at scale
    // 1.
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// Height that a control of the section has on screen; a closed drop-down list is as tall as its
// font needs, 24 pixels with the skin's 14-pixel font.
int controlHeight(const SkinFile& skin, const std::u16string& section)
{
    // A section without h reads as 0 and gets the drop-down height.
    const int h = skin.readInt(section, u"h", u"0");
    return h > 0 ? h : 24;
}

// Centres the label text on its control. The control's y and height come from the skin, so moving
// a control in the skin file moves its label with it.
void drawFieldLabel(QPainter& p, const SkinFile& skin, const FieldLabel& label)
{
    const std::u16string section = QString::fromLatin1(label.section).toStdU16String();
    const int y = skin.readInt(section, u"y", u"0");
    const int h = controlHeight(skin, section);
    const QFont f = font(14);
    const QFontMetrics metrics(f);
    p.setFont(f);
    p.setPen(kLabel);
    // The text box is centred on the control, and the baseline is its top plus the ascent. For a
    // control at y 150 that is 24 high, with a font 17 high and 13 ascent, the baseline is 150 + 3
    // + 13 = 166; the halving drops the remainder.
    const int baseline = y + (h - metrics.height()) / 2 + metrics.ascent();
    p.drawText(QPoint(label.x, baseline), QString::fromLatin1(label.text));
}

void drawHeading(QPainter& p, const Heading& heading)
{
    QFont f = font(11, true);
    // Letter spacing of 1.2 px opens up the small bold capitals.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(f);
    p.setPen(kHeading);
    // Adding the ascent turns the heading's top edge into the baseline that drawText expects.
    p.drawText(QPoint(heading.x, heading.y + QFontMetrics(f).ascent()), QString::fromLatin1(heading.text));
}

// Plain notes are muted text wrapped inside the rectangle. Panels get a pale rounded frame, a blue
// disc with an "i" 20 px in from the left and 21 px down, and text inset 38 px on the left so it
// clears the disc.
void drawNote(QPainter& p, const Note& note)
{
    const QString text = QString::fromLatin1(note.text);
    if (!note.panel) {
        p.setFont(font(13));
        p.setPen(kMuted);
        p.drawText(note.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return;
    }
    p.setPen(QPen(QColor(0xC7, 0xD9, 0xF3), 1));
    p.setBrush(QColor(0xEF, 0xF5, 0xFD));
    p.drawRoundedRect(QRectF(note.rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const QPointF icon(note.rect.left() + 20, note.rect.top() + 21);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(icon, 9, 9);
    p.setPen(Qt::white);
    p.setFont(font(13, true));
    p.drawText(QRectF(icon.x() - 9, icon.y() - 9, 18, 18), Qt::AlignCenter, QStringLiteral("i"));
    p.setFont(font(13));
    p.setPen(QColor(0x2B, 0x3A, 0x4E));
    p.drawText(note.rect.adjusted(38, 12, -12, -10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

// Round badges on the wireless choice: radio waves for WPS, sliders for the manual settings.
void drawOptionIcon(QPainter& p, const QPointF& c, bool wps)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xED, 0xFC));
    p.drawEllipse(c, 24, 24);
    p.setPen(QPen(kAccent, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (wps) {
        for (int r : {6, 11, 16})
            p.drawArc(QRectF(c.x() - r, c.y() + 7 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(c + QPointF(0, 7), 2.4, 2.4);
    } else {
        // Horizontal knob offsets of the three sliders, which lie 8 px apart from c.y() - 8 to
        // c.y() + 8.
        const qreal knobs[] = {-4, 5, -1};
        for (int row = 0; row < 3; ++row) {
            const qreal y = c.y() - 8 + row * 8;
            p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x() - 11, y), QPointF(c.x() + 11, y));
            p.setPen(QPen(kAccent, 2));
            p.setBrush(QColor(0xE3, 0xED, 0xFC));
            p.drawEllipse(QPointF(c.x() + knobs[row], y), 3.2, 3.2);
        }
    }
    p.restore();
}

// A blank picture of the given logical size; painting on it at scale 2 fills twice the pixels.
QImage canvas(int width, int height, qreal scale, QImage::Format format)
{
    // qRound turns the scaled size into whole pixels, for example 720 * 2 = 1440. The pixels start
    // uninitialised, and both callers fill them before painting.
    QImage image(qRound(width * scale), qRound(height * scale), format);
    image.setDevicePixelRatio(scale);
    return image;
}

QImage background(const Page& page, const SkinFile& skin, qreal scale)
{
    // RGB32 has no alpha, so backgrounds are opaque, unlike the buttons.
    QImage image = canvas(kPageWidth, kPageHeight, scale, QImage::Format_RGB32);
    image.fill(kPage);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Drawing order decides what lies on top: header, hairline, card, option boxes, dividers,
    // headings, labels, notes, then the about mark.
    drawHeader(p, page);
    // Hairline between the content and the button row.
    p.fillRect(0, 412, kPageWidth, 1, QColor(0xE1, 0xE6, 0xED));
    if (page.card)
        drawCard(p, kCard);
    for (std::size_t i = 0; i < page.optionCards.size(); ++i) {
        const QRect& option = page.optionCards[i];
        p.setPen(QPen(QColor(0xD3, 0xDB, 0xE6), 1));
        p.setBrush(QColor(0xFA, 0xFB, 0xFD));
        p.drawRoundedRect(QRectF(option).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // Each badge is centred 44 px in from the box's right edge at its vertical middle; only
        // index 0 gets the WPS waves.
        drawOptionIcon(p, QPointF(option.right() - 44, option.center().y()), i == 0);
    }
    for (const Divider& divider : page.dividers)
        p.fillRect(divider.x1, divider.y, divider.x2 - divider.x1, 1, kDivider);
    for (const Heading& heading : page.headings)
        drawHeading(p, heading);
    for (const FieldLabel& label : page.labels)
        drawFieldLabel(p, skin, label);
    for (const Note& note : page.notes)
        drawNote(p, note);
    if (page.aboutMark)
        drawLensMark(p, QPointF(600, 236), 64, false);
    return image;
}

// Primary buttons are filled blue; secondary ones are white with a grey border.
enum class Style
{
    Primary,
    Secondary
};
// The glyph drawn beside a caption; None leaves the caption alone.
enum class Icon
{
    None,
    Back,
    Next,
    Apply,
    Search,
    Web,
    Wps,
    Save,
    Several,
    Open
};
// The four pictures every button gets, one file each.
enum class State
{
    Normal,
    Hover,
    Down,
    Disabled
};

// name makes the file stem btn_<name>_<state>. width and height are the button's logical size,
// which main checks against neededWidth.
struct ButtonArt
{
    const char* name;
    const char* caption;
    Style style;
    Icon icon;
    int width;
    int height;
};

// Every button listed here is drawn in all four states at both scales, unless main finds it too
// narrow.
const std::vector<ButtonArt> kButtons = {
    {"exit", "Exit", Style::Secondary, Icon::None, 100, 34},
    {"back", "Back", Style::Secondary, Icon::Back, 100, 34},
    {"next", "Next", Style::Primary, Icon::Next, 100, 34},
    {"apply", "Apply", Style::Primary, Icon::Apply, 100, 34},
    {"ok", "OK", Style::Primary, Icon::None, 100, 34},
    {"search", "Search", Style::Secondary, Icon::Search, 100, 34},
    {"web", "Web page", Style::Secondary, Icon::Web, 110, 34},
    {"about", "About", Style::Secondary, Icon::None, 100, 34},
    {"wps", "WPS", Style::Secondary, Icon::Wps, 100, 34},
    {"startwps", "Start WPS", Style::Primary, Icon::Wps, 160, 40},
    {"savelist", "Save list...", Style::Secondary, Icon::Save, 120, 34},
    {"several", "Set up several", Style::Secondary, Icon::Several, 140, 34},
    {"openplan", "Open plan...", Style::Secondary, Icon::Open, 126, 30},
    {"savereport", "Save report...", Style::Secondary, Icon::Save, 134, 34},
    {"saveplan", "Save plan...", Style::Secondary, Icon::Save, 120, 34},
};

struct Colours
{
    QColor fill;
    QColor border;
    QColor text;
};

// Secondary Disabled breaks out of the switch to reach the final return; the primary switch
// returns in every listed state.
Colours colours(Style style, State state)
{
    if (style == Style::Primary) {
        switch (state) {
        case State::Normal:
            return {QColor(0x25, 0x63, 0xEB), QColor(0x1F, 0x55, 0xCC), Qt::white};
        case State::Hover:
            return {QColor(0x1D, 0x4E, 0xD8), QColor(0x19, 0x43, 0xB8), Qt::white};
        case State::Down:
            return {QColor(0x1E, 0x40, 0xAF), QColor(0x1A, 0x37, 0x96), QColor(0xE6, 0xEC, 0xFA)};
        case State::Disabled:
            return {QColor(0xBF, 0xCB, 0xDD), QColor(0xB4, 0xC1, 0xD4), QColor(0xF4, 0xF6, 0xFA)};
        }
    }
    switch (state) {
    case State::Normal:
        return {Qt::white, QColor(0xC2, 0xCB, 0xD7), QColor(0x1F, 0x29, 0x37)};
    case State::Hover:
        return {QColor(0xEE, 0xF3, 0xFA), QColor(0x8E, 0xA5, 0xC3), QColor(0x1F, 0x29, 0x37)};
    case State::Down:
        return {QColor(0xDD, 0xE6, 0xF2), QColor(0x7D, 0x95, 0xB6), QColor(0x1F, 0x29, 0x37)};
    case State::Disabled:
        break;
    }
    return {QColor(0xF5, 0xF7, 0xFA), QColor(0xDE, 0xE3, 0xEA), QColor(0xA6, 0xB0, 0xBD)};
}

// Draws a glyph of about 14 by 14 px centred on box, in the caption's colour; several cases
// replace the default 2 px round pen with their own.
void drawIcon(QPainter& p, Icon icon, const QRectF& box, const QColor& colour)
{
    QPen pen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Back:
        p.drawPolyline(QPolygonF({c + QPointF(2.5, -5), c + QPointF(-2.5, 0), c + QPointF(2.5, 5)}));
        break;
    case Icon::Next:
        p.drawPolyline(QPolygonF({c + QPointF(-2.5, -5), c + QPointF(2.5, 0), c + QPointF(-2.5, 5)}));
        break;
    case Icon::Apply:
        p.drawPolyline(QPolygonF({c + QPointF(-5, 0), c + QPointF(-1.5, 3.5), c + QPointF(5, -4)}));
        break;
    case Icon::Search:
        p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(c + QPointF(-1.5, -1.5), 4.5, 4.5);
        p.drawLine(c + QPointF(1.8, 1.8), c + QPointF(5.5, 5.5));
        break;
    case Icon::Web:
        p.setPen(QPen(colour, 1.5));
        p.drawEllipse(c, 6, 6);
        // The narrower ellipse forms the globe's meridian.
        p.drawEllipse(c, 2.6, 6);
        p.drawLine(c + QPointF(-6, 0), c + QPointF(6, 0));
        break;
    case Icon::Wps:
        p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(c.x() - 7, c.y() - 4, 14, 14), 45 * 16, 90 * 16);
        p.drawArc(QRectF(c.x() - 4, c.y() - 1, 8, 8), 45 * 16, 90 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(c + QPointF(0, 5), 1.6, 1.6);
        break;
    case Icon::Save:
        // An arrow down onto a tray.
        p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(c + QPointF(0, -6), c + QPointF(0, 2));
        p.drawPolyline(QPolygonF({c + QPointF(-3.5, -1.5), c + QPointF(0, 2), c + QPointF(3.5, -1.5)}));
        p.drawPolyline(
            QPolygonF({c + QPointF(-6, 2), c + QPointF(-6, 6), c + QPointF(6, 6), c + QPointF(6, 2)}));
        break;
    case Icon::Open:
        // A folder.
        p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(QPolygonF({c + QPointF(-6.5, -4.5), c + QPointF(-2, -4.5), c + QPointF(-0.5, -3),
                                 c + QPointF(6.5, -3), c + QPointF(6.5, 5), c + QPointF(-6.5, 5)}));
        p.drawLine(c + QPointF(-6.5, -1), c + QPointF(6.5, -1));
        break;
    case Icon::Several:
        // Three stacked rows, as of a list with several selected.
        p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int row = -1; row <= 1; ++row) {
            p.drawRect(QRectF(c.x() - 6, c.y() + row * 5 - 1.5, 3, 3));
            p.drawLine(c + QPointF(0, row * 5), c + QPointF(6, row * 5));
        }
        break;
    }
}

// Every caption of a row of buttons at one size: a long caption widens its button instead.
QFont captionFont(const ButtonArt& art)
{
    return font(art.height >= 40 ? 15 : 14, true);
}

// The icon and the caption at their size, with room to each border, so that the caption does
// not look squeezed into its button.
int neededWidth(const ButtonArt& art)
{
    constexpr int kMinPadding = 10;
    // The 14 px icon plus the 7 px gap are the same numbers button lays out with, and the two must
    // stay equal for this check to hold. For example, Search with a caption 50 px wide would need
    // 21 + 50 + 20 = 91 px, inside its 100.
    const int icon = art.icon == Icon::None ? 0 : 14 + 7;
    return icon + QFontMetrics(captionFont(art)).horizontalAdvance(QString::fromLatin1(art.caption)) +
           2 * kMinPadding;
}

QImage button(const ButtonArt& art, State state, qreal scale)
{
    QImage image = canvas(art.width, art.height, scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const Colours c = colours(art.style, state);
    // The body is 2 px shorter than the picture, leaving the bottom row for the shadow moved 1 px
    // down; the half-pixel offset keeps the 1 px border sharp.
    const QRectF body(0.5, 0.5, art.width - 1.0, art.height - 2.0);
    // Pressed and disabled buttons get no shadow, so they look flat.
    if (state != State::Disabled && state != State::Down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x10, 0x24, 0x3A, 22));
        p.drawRoundedRect(body.translated(0, 1), 6, 6);
    }
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.fill);
    p.drawRoundedRect(body, 6, 6);

    const QString caption = QString::fromLatin1(art.caption);
    const int iconWidth = art.icon == Icon::None ? 0 : 14;
    const int gap = art.icon == Icon::None ? 0 : 7;
    const QFont f = captionFont(art);
    const QFontMetrics metrics(f);
    const int textWidth = metrics.horizontalAdvance(caption);
    const int total = iconWidth + gap + textWidth;
    // A pressed button's content moves 1 px down.
    const qreal shift = state == State::Down ? 1 : 0;
    // Centres icon, gap and caption together: in a 100 px button, 71 px of content starts at x
    // 14.5.
    qreal x = (art.width - total) / 2.0;
    // The body runs from 0.5 to height - 1.5, so its middle is (height - 1) / 2, which is 16.5 for
    // a 34 px button.
    const qreal middle = (art.height - 1) / 2.0 + shift;
    // Forward-pointing icons follow the caption, all others lead it.
    const bool trailing = art.icon == Icon::Next;
    p.setFont(f);
    p.setPen(c.text);
    if (!trailing && iconWidth) {
        drawIcon(p, art.icon, QRectF(x, middle - 7, iconWidth, 14), c.text);
        x += iconWidth + gap;
    }
    // drawIcon leaves its own pen set, so the caption colour is set again.
    p.setPen(c.text);
    // Raising the baseline by half of ascent minus descent centres the caption's ink on middle.
    p.drawText(QPointF(x, middle + (metrics.ascent() - metrics.descent()) / 2.0), caption);
    if (trailing)
        drawIcon(p, art.icon, QRectF(x + textWidth + gap, middle - 7, iconWidth, 14), c.text);
    return image;
}

bool save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    // A failed write is reported with its path and returned, so main can go on with the other
    // pictures and exit 1.
    if (!image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "quillane-skinart: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Every picture in both densities, so that no page or button added to the tables lacks either.
template <typename Draw> bool saveBothDensities(const QDir& folder, const QString& stem, Draw draw)
{
    // Both saves run before the results are combined, so a failed 1x file does not stop the @2x
    // one.
    const bool normal = save(draw(1.0), folder, stem + QStringLiteral(".png"));
    const bool sharp = save(draw(2.0), folder, stem + QStringLiteral("@2x.png"));
    return normal && sharp;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object comes before any font or painter use; with QT_QPA_PLATFORM=offscreen
    // it needs no display.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillane-skinart SKIN_INI OUTPUT_FOLDER\n");
        return 2;
    }
    // Label positions are read from this skin file, which is the first argument.
    const SkinFile skin{std::filesystem::path(argv[1])};
    QDir folder(QString::fromLocal8Bit(argv[2]));
    // mkpath(".") creates the output folder along with any missing parents; if that fails, the
    // tool exits 1 without a message.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    bool ok = true;
    // &= keeps going after a failure, so one bad file still leaves the others written and makes
    // the exit code 1.
    for (const Page& page : pages())
        ok &= saveBothDensities(folder, QStringLiteral("bg_%1").arg(QLatin1String(page.section)),
                                [&](qreal scale) { return background(page, skin, scale); });
    const std::pair<State, const char*> states[] = {{State::Normal, "normal"},
                                                    {State::Hover, "hover"},
                                                    {State::Down, "down"},
                                                    {State::Disabled, "disabled"}};
    for (const ButtonArt& art : kButtons) {
        // A caption that does not fit is an error: the button gets no pictures at all, and the run
        // ends with exit code 1.
        if (neededWidth(art) > art.width) {
            std::fprintf(stderr, "quillane-skinart: \"%s\" needs a button %d px wide, not %d\n", art.caption,
                         neededWidth(art), art.width);
            ok = false;
            continue;
        }
        for (const auto& state : states) {
            const QString stem =
                QStringLiteral("btn_%1_%2").arg(QLatin1String(art.name), QLatin1String(state.second));
            ok &=
                saveBothDensities(folder, stem, [&](qreal scale) { return button(art, state.first, scale); });
        }
    }
    return ok ? 0 : 1;
}
