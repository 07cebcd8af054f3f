// SPDX-License-Identifier: Apache-2.0
#include "skin/CPicButton.h"
#include "skin/CPicDialog.h"
#include "skin/PressGuard.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// The skin test folder comes from the build as QUILLANE_SKIN_TEST_DATA; page.ini and the images
// folder are found relative to it.
const std::filesystem::path kData = QUILLANE_SKIN_TEST_DATA;

// The identifier the button is added under; every posted command is expected to carry it as its
// first argument, with 0 as the second.
constexpr int kButtonId = 1003;
// Points in the button's own coordinates. The shared skin gives Page.Button a 60 by 30 rectangle,
// so kInside is its centre and kOutside lies 30 pixels past its right edge at the same height.
const QPoint kInside(30, 15);
const QPoint kOutside(90, 15);

// Sends the event straight to the widget rather than through its window, so Qt does no hit-testing
// for it; pos is in the widget's coordinates and the global position is mapped from it.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::NoButton)
{
    // Only a press reports its button as held. Every other type, a double-click included, is sent
    // with no buttons held, as after the button has come up.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// A shown page with one skinned picture button whose four pictures differ.
class PicButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void releaseInsidePostsIdOnce();
    void releaseOutsidePostsNothing();
    void theReleaseFindsThePressedButtonWithoutAGrab_data();
    void theReleaseFindsThePressedButtonWithoutAGrab();
    void hoverAndLeaveSwitchImages();
    void disabledButtonIgnoresEverything();
    void onlyTheLeftButtonPresses();
    void releaseWithoutPressPostsNothing();
    void spacePressesAFocusedButton();
    void pressesJustAfterThePageIsShownAreIgnored();
    void screenReadersSeeAButton();

private:
    // The defaults make a bare press() followed by release() one ordinary left click at the
    // button's centre.
    void press(const QPoint& pos = kInside, Qt::MouseButton button = Qt::LeftButton)
    {
        sendMouse(m_button, QEvent::MouseButtonPress, pos, button);
    }
    void release(const QPoint& pos = kInside, Qt::MouseButton button = Qt::LeftButton)
    {
        sendMouse(m_button, QEvent::MouseButtonRelease, pos, button);
    }
    void move(const QPoint& pos = kInside) { sendMouse(m_button, QEvent::MouseMove, pos); }
    // autoRepeat marks a press as one the keyboard repeats while the key is held down.
    void key(QEvent::Type type, Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(m_button, &event);
    }
    // A bare Leave event, as when the pointer leaves the button; hoverAndLeaveSwitchImages expects
    // it to end the hover picture.
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(m_button, &event);
    }
    // The page posts its commands rather than sending them, so its posted events are delivered
    // before counting. The spy is made in init, so the count adds up over the whole test; that is
    // why a later check can expect 1 again.
    int postedCommands()
    {
        QCoreApplication::sendPostedEvents(m_page.get());
        return static_cast<int>(m_commands->size());
    }

    // cleanup resets the spy before the page it watches.
    std::unique_ptr<CPicDialog> m_page;
    std::unique_ptr<QSignalSpy> m_commands;
    // A child widget of m_page, so it goes when the page is deleted; the test only keeps the
    // pointer for its helpers.
    CPicButton* m_button = nullptr;
};

void PicButtonTest::init()
{
    // Each test presses at once; the guard has a test of its own.
    PressGuard::setInterval(std::chrono::milliseconds(0));
    // The skin file, its image folder and the page section are all set before LoadBackground and
    // AddPicButton, which read them.
    m_page = std::make_unique<CPicDialog>();
    m_page->setSkinFile(kData / "page.ini");
    m_page->setImageFolder(m_page->skin().imageFolder(kData));
    m_page->setPageSection(QStringLiteral("Page"));
    QVERIFY(m_page->LoadBackground());
    QVERIFY(m_page->AddPicButton(kButtonId, QStringLiteral("Page.Button")));
    m_button = qobject_cast<CPicButton*>(m_page->FindControl(kButtonId));
    // The spy is made before the page is shown, so it catches every command the test causes.
    m_commands = std::make_unique<QSignalSpy>(m_page.get(), &CPicDialog::command);
    m_page->show();
    // The page must be exposed before any test starts, so that windowHandle() gives a real window
    // for the tests that deliver events through it.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Normal);
}

// Any top-level widget left over after the page is gone fails the test here.
void PicButtonTest::cleanup()
{
    m_commands.reset();
    m_page.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void PicButtonTest::releaseInsidePostsIdOnce()
{
    press();
    QVERIFY(m_button->pressed());
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Down);
    // No grab: on Wayland only popups may grab the mouse.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    release();
    QVERIFY(!m_button->pressed());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(postedCommands(), 1);
    QCOMPARE(m_commands->first(), (QList<QVariant>{kButtonId, 0}));
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Normal);
    // A release with nothing pressed must not post again, so the count stays at one.
    release();
    QCOMPARE(postedCommands(), 1);
}

void PicButtonTest::releaseOutsidePostsNothing()
{
    press();
    move(kOutside); // dragging while pressed changes nothing
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Down);
    // The release happens at kOutside, which is over the page, so it ends the press without a
    // click.
    release(kOutside);
    QCOMPARE(postedCommands(), 0);
    QVERIFY(!m_button->pressed());
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Normal);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void PicButtonTest::theReleaseFindsThePressedButtonWithoutAGrab_data()
{
    QTest::addColumn<QPoint>("releaseAt"); // in the button
    QTest::addColumn<int>("commands");
    QTest::newRow("inside") << kInside << 1;
    QTest::newRow("outside, over the page") << kOutside << 0;
}

// As the desktop delivers them: press, drag and release reach the window, and Qt hands them to
// the button that took the press.
void PicButtonTest::theReleaseFindsThePressedButtonWithoutAGrab()
{
    // Events go to the QWindow at page coordinates mapped from the button's points. With the
    // button at (10, 20), kInside becomes (40, 35) on the page and kOutside becomes (100, 35),
    // which is clear of the button.
    QFETCH(QPoint, releaseAt);
    QFETCH(int, commands);
    QWindow* window = m_page->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, m_button->mapTo(m_page.get(), kInside));
    QVERIFY(m_button->pressed());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QTest::mouseMove(window, m_button->mapTo(m_page.get(), releaseAt));
    QTest::mouseRelease(window, Qt::LeftButton, {}, m_button->mapTo(m_page.get(), releaseAt));
    QVERIFY(!m_button->pressed());
    // After the release the button may show Normal or Hover, depending on where the pointer was
    // left, so only Down is ruled out.
    QVERIFY(m_button->shownImage() != CPicButton::Image::Down);
    QCOMPARE(postedCommands(), commands);
}

void PicButtonTest::hoverAndLeaveSwitchImages()
{
    move();
    QVERIFY(m_button->hovered());
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Hover);
    leave();
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Normal);
    // A press ends the hover look until the pointer moves again.
    move();
    // The preceding move has just put the button into its Hover picture.
    press();
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Down);
    release();
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Normal);
    move();
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Hover);
}

void PicButtonTest::disabledButtonIgnoresEverything()
{
    m_button->setDisabledFlag(true);
    // Redraw follows the flag so that the Disabled picture is in place before it is compared.
    m_button->Redraw();
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Disabled);
    move();
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Disabled);
    press();
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    release();
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Disabled);
    QCOMPARE(postedCommands(), 0);

    // Clearing the flag is enough for the next click to post; no Redraw is needed for that.
    m_button->setDisabledFlag(false);
    press();
    release();
    QCOMPARE(postedCommands(), 1);
}

void PicButtonTest::onlyTheLeftButtonPresses()
{
    // A right-button press at the centre neither presses the button nor leads to a command on
    // release.
    press(kInside, Qt::RightButton);
    QVERIFY(!m_button->pressed());
    release(kInside, Qt::RightButton);
    QCOMPARE(postedCommands(), 0);
}

void PicButtonTest::releaseWithoutPressPostsNothing()
{
    release();
    QCOMPARE(postedCommands(), 0);
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Normal);
}

void PicButtonTest::spacePressesAFocusedButton()
{
    // The button takes focus from both Tab and clicks while it is enabled; 575 shows that
    // disabling it drops this to NoFocus.
    QCOMPARE(m_button->focusPolicy(), Qt::StrongFocus);
    key(QEvent::KeyPress, Qt::Key_Space);
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Down);
    key(QEvent::KeyPress, Qt::Key_Space, true); // held down: one click only
    QCOMPARE(postedCommands(), 0);
    key(QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(postedCommands(), 1);
    QCOMPARE(m_button->shownImage(), CPicButton::Image::Normal);

    // Enter and Esc are the page's to swallow; they press nothing.
    for (Qt::Key other : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        key(QEvent::KeyPress, other);
        key(QEvent::KeyRelease, other);
    }
    QCOMPARE(postedCommands(), 1);

    // A disabled button is no tab stop and ignores Space.
    m_button->setDisabledFlag(true);
    QCOMPARE(m_button->focusPolicy(), Qt::NoFocus);
    key(QEvent::KeyPress, Qt::Key_Space);
    key(QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(postedCommands(), 1);
    m_button->setDisabledFlag(false);
    QCOMPARE(m_button->focusPolicy(), Qt::StrongFocus);
}

void PicButtonTest::pressesJustAfterThePageIsShownAreIgnored()
{
    // A 300 ms guard. Hiding the page and showing it again arms the guard, as a page change would.
    const auto interval = std::chrono::milliseconds(300);
    PressGuard::setInterval(interval);
    m_page->hide();
    m_page->show();
    QVERIFY(m_page->pressGuard().isArmed());
    // The second half of a double-click that began on the page before.
    press();
    release();
    // The double-click event and the press and release around it all arrive while the guard is
    // armed; none of them leaves the button pressed.
    sendMouse(m_button, QEvent::MouseButtonDblClick, kInside, Qt::LeftButton);
    release();
    key(QEvent::KeyPress, Qt::Key_Space);
    key(QEvent::KeyRelease, Qt::Key_Space);
    QVERIFY(!m_button->pressed());
    QCOMPARE(postedCommands(), 0);

    // QTRY_VERIFY polls for up to its default five seconds, which is ample for 300 ms to pass.
    QTRY_VERIFY(!m_page->pressGuard().isArmed());
    press();
    release();
    QCOMPARE(postedCommands(), 1);
    // Passing nullopt leaves an interval above zero, as checked next; init sets zero again before
    // each test.
    PressGuard::setInterval(std::nullopt);
    QVERIFY(PressGuard::interval().count() > 0);
}

void PicButtonTest::screenReadersSeeAButton()
{
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(m_button);
    QVERIFY(button);
    // The button reports itself as a plain Button to screen readers.
    QCOMPARE(button->role(), QAccessible::Button);
    // The test skin gives this button a tip but no caption.
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Press me"));
    QVERIFY(button->state().focusable);
    QAccessibleActionInterface* actions = button->actionInterface();
    QVERIFY(actions);
    // Press is the only action offered, and performing it posts the same command a click would.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(postedCommands(), 1);

    // The interface fetched before the change now reports the button as disabled, and its press
    // posts nothing, so the count stays at one.
    m_button->setDisabledFlag(true);
    QVERIFY(button->state().disabled);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(postedCommands(), 1);
}

QTEST_MAIN(PicButtonTest)
#include "PicButtonTest.moc"
