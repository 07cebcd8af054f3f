// SPDX-License-Identifier: Apache-2.0
#include "skin/CPicDialog.h"

#include "skin/CPicButton.h"
#include "skin/CPicText.h"
#include "skin/ControlCommandEvent.h"
#include "skin/CutCellTipDelegate.h"
#include "skin/DensityPicture.h"
#include "skin/EnterAndEscape.h"
#include "skin/FocusOutline.h"
#include "skin/ListHeader.h"
#include "skin/MessageBox.h"
#include "skin/PageFont.h"
#include "skin/PictureFile.h"
#include "skin/ReadingOrder.h"
#include "skin/SkinAccessible.h"
#include "skin/SkinDropDown.h"
#include "skin/SkinRadioButton.h"
#include "skin/WizardCommand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QWindow>

namespace {

// Turns a QString into the UTF-16 string type that SkinFile and PicturePath take.
std::u16string u16(const QString& text)
{
    return text.toStdU16String();
}

// The reverse of u16, for strings that come back from the skin.
QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

// With a parent the page is a plain child widget that the main window places; without one it
// becomes a frameless top-level window.
CPicDialog::CPicDialog(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint)
{
    InstallSkinAccessible();
}

CPicDialog::~CPicDialog()
{
    // Deletes the controls here, before any member is destroyed, so they go ahead of the press
    // guard and the first-shown tracker. As each control is deleted it leaves its Qt parent, so
    // the QWidget destructor does not delete it a second time.
    m_controls.clear();
}

void CPicDialog::setSkin(const std::filesystem::path& programFolder, const QString& pageSection)
{
    // The skin file comes first: the image folder is read from it, and so are the title and
    // description below.
    setSkinFile(programFolder / kSkinFileName);
    setImageFolder(m_skin.imageFolder(programFolder));
    // The section must be set before the readText calls below, which read from it.
    setPageSection(pageSection);
    setAccessibleName(readText(pageSection, QStringLiteral("title"), QString()));
    setAccessibleDescription(readText(pageSection, QStringLiteral("description"), QString()));

    // Every control built later inherits this font. AddDropDown sizes its list from it, so setSkin
    // must run before the controls are added.
    setFont(PageFont(m_skin.font(u"Main.Font")));
}

void CPicDialog::setSkinFile(const std::filesystem::path& iniPath)
{
    m_skin = SkinFile(iniPath);
}

void CPicDialog::setImageFolder(const std::filesystem::path& folder)
{
    m_imageFolder = folder;
}

void CPicDialog::setPageSection(const QString& section)
{
    m_pageSection = section;
    // The object name is the page's section, in the same way add names each control after its own
    // section.
    setObjectName(section);
}

QString CPicDialog::readText(const QString& section, const QString& key, const QString& fallback) const
{
    // A key that is missing yields the fallback, converted the same way as a real value.
    return qs(m_skin.readString(u16(section), u16(key), u16(fallback)));
}

int CPicDialog::readNumber(const QString& section, const QString& key, const QString& fallback) const
{
    return m_skin.readInt(u16(section), u16(key), u16(fallback));
}

QString CPicDialog::imagePath(const QString& file) const
{
    // Resolves a picture's file name inside the page's image folder.
    return qs(PicturePath(m_imageFolder, u16(file)).u16string());
}

QString CPicDialog::BackgroundPath(const SkinFile& skin, const std::filesystem::path& imageFolder,
                                   const QString& pageSection)
{
    const std::u16string file = skin.readString(u16(pageSection), u"background", u"");
    // An empty or missing "background" key gives an empty path, which LoadBackground takes as "no
    // background".
    return file.empty() ? QString() : qs(PicturePath(imageFolder, file).u16string());
}

// Returns 1 once a picture is shown. It returns 0 when the page names no picture or the picture
// does not load, and then the earlier background, size and position stay as they were.
int CPicDialog::LoadBackground()
{
    const QString path = BackgroundPath(m_skin, m_imageFolder, m_pageSection);
    if (path.isEmpty())
        return 0;
    // Loads the picture for the current device pixel ratio, so it stays sharp on scaled screens.
    QPixmap picture = LoadPictureForRatio(path, devicePixelRatioF());
    if (picture.isNull())
        return 0;
    m_background = picture;
    // The page size is in device-independent pixels: a 1600x1200 picture loaded at ratio 2 gives
    // an 800x600 page.
    const QSize size = m_background.deviceIndependentSize().toSize();
    setFixedSize(size);
    // A page inside the main window stays where the window puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && isWindow()) {
        const QRect area = screen->geometry();
        // Centres the window on the primary screen. For an 800x600 page on a 1920x1080 screen at
        // (0,0), it moves to (560, 240).
        move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    }
    update();
    return 1;
}

bool CPicDialog::mayAdd(const QString& section, int id) const
{
    // Refuses an empty section and any id already on the page. Ids stay unique, and the first
    // control added with an id keeps it.
    return !section.isEmpty() && !FindItem(id);
}

QRect CPicDialog::placement(const QString& section) const
{
    // The control's x, y, w and h from its skin section, in page coordinates.
    const SkinRect rect = m_skin.placement(u16(section));
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

void CPicDialog::add(ControlKind kind, int id, const QString& section, QWidget* control, const QRect& rect)
{
    // accessibleNameFor later reads the section back from this object name.
    control->setObjectName(section);
    control->setProperty("controlId", id);
    auto item = std::make_unique<ControlItem>();
    item->kind = kind;
    item->id = id;
    // The item takes ownership of the control, on top of its Qt parent; ~CPicDialog deletes it
    // through the item.
    item->control.reset(control);
    item->rect = rect;
    m_controls.push_back(std::move(item));
}

void CPicDialog::postCommand(int id, int code)
{
    // The command is posted, not called. OnCommand runs later from the event loop, after the
    // control's own signal has returned, and it arrives through event().
    QCoreApplication::postEvent(this, new ControlCommandEvent(id, code));
}

// Returns 1 when the button is added. It returns 0 for an empty section, an id already in use, or
// a section without a "normalImage" key.
int CPicDialog::AddPicButton(int id, const QString& section)
{
    if (!mayAdd(section, id))
        return 0;
    const QString normal = readText(section, QStringLiteral("normalImage"), QString());
    if (normal.isEmpty())
        return 0;
    // The page is the button's owner, so the button's clicks reach this page as
    // ControlCommandEvents and take the same path through event() as the other controls.
    auto* button = new CPicButton(id, this, this);
    button->LoadImages(imagePath(normal),
                       imagePath(readText(section, QStringLiteral("downImage"), QString())),
                       imagePath(readText(section, QStringLiteral("hoverImage"), QString())),
                       imagePath(readText(section, QStringLiteral("disableImage"), QString())));
    const QRect rect = placement(section);
    button->setGeometry(rect);
    button->show();
    // A tip is set only when the skin gives one.
    const QString tip = readText(section, QStringLiteral("tip"), QString());
    if (!tip.isEmpty())
        button->SetTip(tip);
    add(ControlKind::PicButton, id, section, button, rect);
    return 1;
}

int CPicDialog::AddPushButton(int id, const QString& section)
{
    if (!mayAdd(section, id))
        return 0;
    auto* button = new QPushButton(readText(section, QStringLiteral("Caption"), QString()), this);
    // Enter must not press a button behind the page's back.
    button->setAutoDefault(false);
    const QRect rect = placement(section);
    button->setGeometry(rect);
    button->show();
    // A click becomes a posted kClicked command carrying the button's id.
    connect(button, &QPushButton::clicked, this,
            [this, id] { postCommand(id, ControlCommandEvent::kClicked); });
    add(ControlKind::PushButton, id, section, button, rect);
    return 1;
}

// A text gets no command connection. Its "password" key picks CPicText's password style, and
// visible 0 adds it hidden.
int CPicDialog::AddPicText(const QString& section, int id, int visible)
{
    if (!mayAdd(section, id))
        return 0;
    const QRect rect = placement(section);
    const unsigned style = readNumber(section, QStringLiteral("password"), QStringLiteral("0")) != 0
                               ? CPicText::kPasswordStyle
                               : 0;
    auto* text = new CPicText(id, style, this);
    text->setGeometry(rect);
    text->SetText(readText(section, QStringLiteral("caption"), QString()));
    text->setVisible(visible != 0);
    add(ControlKind::PicText, id, section, text, rect);
    return 1;
}

int CPicDialog::AddEdit(const QString& section, int id)
{
    if (!mayAdd(section, id))
        return 0;
    const QRect rect = placement(section);
    auto* edit = new QLineEdit(this);
    edit->setGeometry(rect);
    // The "autohscroll" key is only kept as a dynamic property on the edit.
    edit->setProperty("autohscroll",
                      readNumber(section, QStringLiteral("autohscroll"), QStringLiteral("0")) != 0);
    if (readNumber(section, QStringLiteral("password"), QStringLiteral("0")) != 0)
        edit->setEchoMode(QLineEdit::Password);
    // A missing, zero or negative "Maxlen" keeps QLineEdit's default maximum length.
    const int maxLength = readNumber(section, QStringLiteral("Maxlen"), QStringLiteral("0"));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->show();
    // textChanged also fires when the page itself sets the text, so such changes post kTextChanged
    // too.
    connect(edit, &QLineEdit::textChanged, this,
            [this, id] { postCommand(id, ControlCommandEvent::kTextChanged); });
    add(ControlKind::Edit, id, section, edit, rect);
    return 1;
}

int CPicDialog::AddCheckBox(const QString& section, int id)
{
    if (!mayAdd(section, id))
        return 0;
    const QRect rect = placement(section);
    auto* box = new QCheckBox(readText(section, QStringLiteral("caption"), QString()), this);
    box->setGeometry(rect);
    box->show();
    // QCheckBox::clicked fires on user clicks, not on setChecked, so a page setting the box from
    // code posts nothing.
    connect(box, &QCheckBox::clicked, this, [this, id] { postCommand(id, ControlCommandEvent::kClicked); });
    add(ControlKind::CheckBox, id, section, box, rect);
    return 1;
}

int CPicDialog::AddRadio(const QString& section, int id, const QString& defaultCaption)
{
    if (!mayAdd(section, id))
        return 0;
    const QRect rect = placement(section);
    // The skin's "caption" wins; defaultCaption is used only when the section has none.
    auto* radio = new SkinRadioButton(readText(section, QStringLiteral("caption"), defaultCaption), this);
    radio->setGeometry(rect);
    radio->show();
    connect(radio, &QRadioButton::clicked, this,
            [this, id] { postCommand(id, ControlCommandEvent::kClicked); });
    add(ControlKind::Radio, id, section, radio, rect);
    return 1;
}

int CPicDialog::AddDropDown(const QString& section, int id)
{
    if (!mayAdd(section, id))
        return 0;
    const int fontHeight = QFontInfo(font()).pixelSize();
    // A drop-down list reads no "h": its open height follows the font.
    QRect rect = placement(section);
    // The open list is ten lines of font height plus 4. A 12-pixel font gives (12+4)*10 = 160
    // pixels.
    rect.setHeight((fontHeight + 4) * 10);
    auto* box = new SkinDropDown(this);
    // The closed box is as tall as its font needs; the rectangle's height is what the open list
    // may take.
    box->setGeometry(rect.x(), rect.y(), rect.width(), box->sizeHint().height());
    // With a 12-pixel font, 160 / (12+8) = 8 items are visible. The qMax calls keep the divisor
    // and the result at least 1.
    box->setMaxVisibleItems(qMax(1, rect.height() / qMax(1, fontHeight + 8)));
    for (const std::u16string& item : m_skin.dropDownItems(u16(section)))
        box->addItem(qs(item));
    // The items and the default index are set before the signal is connected, so filling the box
    // posts no selection change.
    box->setCurrentIndex(readNumber(section, QStringLiteral("default"), QStringLiteral("0")));
    box->show();
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, id] { postCommand(id, ControlCommandEvent::kSelectionChanged); });
    // The stored rect keeps the open-list height, not the closed box's geometry;
    // itemsInReadingOrder reads the geometry.
    add(ControlKind::ProgressOrDropDown, id, section, box, rect);
    return 1;
}

int CPicDialog::AddProgress(const QString& section)
{
    // The bar always gets kProgressId, so a page can hold only one progress bar.
    if (!mayAdd(section, kProgressId))
        return 0;
    const QRect rect = placement(section);
    auto* bar = new QProgressBar(this);
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setGeometry(rect);
    bar->show();
    add(ControlKind::ProgressOrDropDown, kProgressId, section, bar, rect);
    return 1;
}

int CPicDialog::AddCameraList(unsigned style, const QString& section)
{
    if (!mayAdd(section, kCameraListId))
        return 0;
    const QRect rect = placement(section);
    auto* list = new QTableWidget(this);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Style bit kListSingleSelection gives single selection; without it several rows can be
    // chosen.
    list->setSelectionMode((style & kListSingleSelection) ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->setWordWrap(false);
    // Tab leaves the list for the next control; the arrow keys move between cameras.
    list->setTabKeyNavigation(false);
    list->setItemDelegate(new CutCellTipDelegate(list));
    list->verticalHeader()->hide();
    list->setHorizontalHeader(new ListHeader(list));
    // kListNoColumnHeader hides the column header.
    list->horizontalHeader()->setVisible(!(style & kListNoColumnHeader));
    // The last column takes what the others leave, instead of an empty grey stub.
    list->horizontalHeader()->setStretchLastSection(true);
    list->setGeometry(rect);
    list->show();
    // The outline is created with the list as its parent.
    new FocusOutline(list);
    // Any change of the selected rows posts kSelectionChanged under kCameraListId.
    connect(list, &QTableWidget::itemSelectionChanged, this,
            [this] { postCommand(kCameraListId, ControlCommandEvent::kSelectionChanged); });
    add(ControlKind::CameraList, kCameraListId, section, list, rect);
    return 1;
}

int CPicDialog::ShowMessage(int number, unsigned flags)
{
    // The message text is looked up by number in the skin file. The result of MessageBox::show is
    // returned as it is.
    QString text = qs(m_skin.messageText(number));
    // Qt labels break lines at LF only.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return MessageBox::show(this, text, flags);
}

void CPicDialog::RepaintControls()
{
    // Picture buttons and texts redraw themselves, and hidden texts are skipped. Every other
    // control just gets an update().
    for (const auto& item : m_controls) {
        QWidget* control = item->control.get();
        switch (item->kind) {
        case ControlKind::PicButton:
            static_cast<CPicButton*>(control)->Redraw();
            break;
        case ControlKind::PicText:
            if (control->isVisible())
                static_cast<CPicText*>(control)->Redraw();
            break;
        default:
            control->update();
            break;
        }
    }
}

const ControlItem* CPicDialog::FindItem(int id) const
{
    // A linear search over the controls in the order they were added; it returns nullptr when no
    // control has the id.
    for (const auto& item : m_controls) {
        if (item->id == id)
            return item.get();
    }
    return nullptr;
}

QWidget* CPicDialog::FindControl(int id) const
{
    const ControlItem* item = FindItem(id);
    return item ? item->control.get() : nullptr;
}

void CPicDialog::OnCommand(int id, int code)
{
    // The page's own reaction by default is to emit command(); a subclass that overrides this
    // without calling it emits nothing.
    emit command(id, code);
}

bool CPicDialog::event(QEvent* event)
{
    // Posted control commands stop here and go no further; every other event goes to QWidget.
    if (event->type() == ControlCommandEvent::kType) {
        const auto* commandEvent = static_cast<ControlCommandEvent*>(event);
        OnCommand(commandEvent->id(), commandEvent->code());
        return true;
    }
    return QWidget::event(event);
}

void CPicDialog::paintEvent(QPaintEvent*)
{
    // A page without a loaded background paints no picture.
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

// Closing a page is leaving the wizard; the main window decides, the page stays until then.
void CPicDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the close keeps the page open. The wizard exit is posted to the parent, which
    // decides.
    event->ignore();
    PostWizardCommand(parentWidget(), WIZ_EXIT);
}

void CPicDialog::showEvent(QShowEvent* event)
{
    // Spontaneous shows, which the window system sends when a window comes back, are skipped; the
    // setup runs only on shows that Qt itself causes.
    if (!event->spontaneous()) {
        // The focus ring shows from the first moment, not only after a first Tab.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        ApplyReadingOrder();
        // A focus that the page chose itself before showing is kept.
        if (!focusWidget())
            FocusFirstControl();
        // Naming runs after the reading order is applied. It only fills empty names, so it can run
        // on every show.
        NameControls();
        m_pressGuard.arm();
    }
    QWidget::showEvent(event);
}

// Texts are left out of the Tab order. items and places run in parallel, so the indices that
// ReadingOrder returns into places pick the matching items.
std::vector<const ControlItem*> CPicDialog::itemsInReadingOrder() const
{
    std::vector<const ControlItem*> items;
    std::vector<QRect> places;
    for (const auto& item : m_controls) {
        if (item->kind == ControlKind::PicText)
            continue;
        items.push_back(item.get());
        places.push_back(item->control->geometry());
    }
    std::vector<const ControlItem*> ordered;
    for (size_t index : ReadingOrder(places))
        ordered.push_back(items[index]);
    return ordered;
}

std::vector<QWidget*> CPicDialog::controlsInReadingOrder() const
{
    std::vector<QWidget*> ordered;
    for (const ControlItem* item : itemsInReadingOrder())
        ordered.push_back(item->control.get());
    return ordered;
}

void CPicDialog::ApplyReadingOrder()
{
    const std::vector<QWidget*> controls = controlsInReadingOrder();
    // Qt leaves out controls that take no focus just now (a disabled picture button); they get
    // their place all the same, for when they take the focus again.
    std::vector<Qt::FocusPolicy> policies;
    for (QWidget* control : controls) {
        policies.push_back(control->focusPolicy());
        // Stores each control's focus policy, then lends TabFocus to any control that has none, so
        // it still gets its place in the chain.
        if (policies.back() == Qt::NoFocus)
            control->setFocusPolicy(Qt::TabFocus);
    }
    for (size_t i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
    // Every policy goes back afterwards, so a control without focus stays without focus until the
    // page enables it.
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setFocusPolicy(policies[i]);
}

namespace {

bool CanTakeFocus(const QWidget* control)
{
    // isHidden tests only the control's own hidden flag, not its parents'. A null control never
    // takes the focus, so primaryControl may return nullptr.
    return control && control->isEnabled() && !control->isHidden() && (control->focusPolicy() & Qt::TabFocus);
}

} // namespace

void CPicDialog::FocusFirstControl()
{
    // Qt would start with the first control built, which need not be the first one read; and a
    // page without fields starts on what moves on, not on a button that leaves (one Space).
    const std::vector<const ControlItem*> items = itemsInReadingOrder();
    for (auto at = items.begin(); at != items.end(); ++at) {
        const ControlItem* item = *at;
        // Buttons are skipped, so the focus starts on the first field that takes input.
        const bool button = item->kind == ControlKind::PicButton || item->kind == ControlKind::PushButton;
        if (button || !CanTakeFocus(item->control.get()))
            continue;
        // Of radio buttons read one after the other, the chosen one: a Space on another would
        // change the choice.
        for (auto radio = at; radio != items.end() && (*radio)->kind == ControlKind::Radio; ++radio) {
            const auto* choice = qobject_cast<const QAbstractButton*>((*radio)->control.get());
            if (choice && choice->isChecked() && CanTakeFocus(choice)) {
                item = *radio;
                break;
            }
        }
        item->control->setFocus(Qt::TabFocusReason);
        return;
    }
    // Only a page with no usable field falls back to its primary control, and only if that control
    // can take the focus.
    if (QWidget* primary = primaryControl(); CanTakeFocus(primary))
        primary->setFocus(Qt::TabFocusReason);
}

// Returns the text of the nearest visible, non-empty label. A label counts when it ends left of
// the rectangle on an overlapping row, or above it in an overlapping column, within kMaxGap
// pixels.
QString CPicDialog::labelBeside(const QRect& rect) const
{
    // Further away than this a label belongs to something else.
    constexpr int kMaxGap = 48;
    QString best;
    int bestGap = kMaxGap + 1;
    for (const auto& item : m_controls) {
        const auto* label = qobject_cast<const CPicText*>(item->control.get());
        if (!label || label->isHidden() || label->text().isEmpty())
            continue;
        const QRect place = label->geometry();
        const bool sameRow = place.top() <= rect.bottom() && rect.top() <= place.bottom();
        const bool sameColumn = place.left() <= rect.right() && rect.left() <= place.right();
        int gap = -1;
        if (sameRow && place.right() < rect.left())
            gap = rect.left() - place.right();
        else if (sameColumn && place.bottom() < rect.top())
            gap = rect.top() - place.bottom();
        if (gap >= 0 && gap < bestGap) {
            bestGap = gap;
            best = label->text();
        }
    }
    return best;
}

QString CPicDialog::accessibleNameFor(const ControlItem& item) const
{
    // The object name is the control's skin section, set by add.
    const QString section = item.control->objectName();
    for (const QString& key : {QStringLiteral("name"), QStringLiteral("caption")}) {
        const QString text = readText(section, key, QString());
        if (!text.isEmpty())
            return text;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(item.control.get());
        button && !button->text().isEmpty())
        return button->text();
    if (const auto* label = qobject_cast<const CPicText*>(item.control.get());
        label && !label->text().isEmpty())
        return label->text();
    const QString beside = labelBeside(item.control->geometry());
    if (!beside.isEmpty())
        return beside;
    const QString tip = item.control->toolTip();
    if (!tip.isEmpty())
        return tip;
    // A skin that says nothing about the control: its part of the section name.
    return section.mid(section.indexOf(QLatin1Char('.')) + 1);
}

void CPicDialog::NameControls()
{
    for (const auto& item : m_controls) {
        // A name that is already set, by the page or by an earlier show, is never overwritten.
        if (item->control->accessibleName().isEmpty())
            item->control->setAccessibleName(accessibleNameFor(*item));
    }
}

void CPicDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape are taken at the page and go no further up to its parent.
    if (IsEnterOrEscape(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Controls take their own presses; one that reaches the page fell on its background (or on a
// label, which lets the mouse through). Once it is dragged, the window system moves the window,
// on X11 and on Wayland alike; a plain click stays a click.
void CPicDialog::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on the background starts a possible drag.
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint();
    QWidget::mousePressEvent(event);
}

void CPicDialog::mouseMoveEvent(QMouseEvent* event)
{
    // The window moves only once the pointer has travelled Qt's start-drag distance from the
    // press, so a plain click stays a click.
    if (m_dragFrom && (event->buttons() & Qt::LeftButton) &&
        (event->globalPosition().toPoint() - *m_dragFrom).manhattanLength() >=
            QApplication::startDragDistance()) {
        // The start point is cleared first, so each press starts at most one system move.
        m_dragFrom.reset();
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
    }
    QWidget::mouseMoveEvent(event);
}

void CPicDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // A release ends any drag that has not started yet.
    m_dragFrom.reset();
    QWidget::mouseReleaseEvent(event);
}
