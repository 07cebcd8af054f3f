// SPDX-License-Identifier: Apache-2.0
// The wizard's window under a real window system, where a window manager or a compositor places
// windows and hands out the keyboard: run by run_under_openbox.sh (X11) and run_under_weston.sh
// (Wayland), inside the test's own network namespace.

#include "tests/gui/NetTestSupport.h"
#include "tests/gui/WizardTestSupport.h"
#include "wizard/CDlgIdPwd.h"
#include "wizard/CDlgNetWork.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWindow>
#include <QtTest>
#include <cstdio>

using namespace WizardTest;

namespace {

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Where the X server has the window's top-left corner, as the window manager placed it.
QPoint XPlace(WId window)
{
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const auto x = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).match(info);
    const auto y = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).match(info);
    return x.hasMatch() && y.hasMatch() ? QPoint(x.captured(1).toInt(), y.captured(1).toInt())
                                        : QPoint(-1, -1);
}

// The window that the window manager gave the keyboard.
WId XActiveWindow()
{
    const QString root =
        Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const auto id = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(root);
    return id.hasMatch() ? id.captured(1).toULongLong(nullptr, 16) : 0;
}

int ShownTopLevelWindows()
{
    int shown = 0;
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        shown += window->isVisible() ? 1 : 0;
    return shown;
}

// "Another program": a plain window to type in, in a process of its own. It prints its window
// id once it is shown.
int AnotherProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLineEdit typing;
    typing.setWindowTitle(QStringLiteral("another program"));
    typing.resize(300, 40);
    typing.show();
    std::printf("%llu\n", static_cast<unsigned long long>(typing.winId()));
    std::fflush(stdout);
    return app.exec();
}

} // namespace

class DesktopWindowTest : public WizardNetFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString problem = IsolationProblem(); !problem.isEmpty())
            QSKIP(qPrintable(problem));
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("needs a window system: run through run_under_openbox.sh or run_under_weston.sh");
    }

    void init()
    {
        enterTestModes();
        // Every warning Qt prints here is a fault (a refused grab, an activation it cannot do).
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void cleanup() { leave(); }

    // Next and Back swap pages inside the one window, which stays where the window manager put
    // it after a move; the compositor sees one top-level surface throughout.
    void nextAndBackKeepOneWindowInPlace()
    {
        startWizard();
        QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get()));
        waitForSearch();
        const WId window = m_wizard->winId();
        QPoint place;
        if (OnX11()) {
            // Where a person might drag it; the window manager carries the move out.
            const QPoint target = m_wizard->pos() + QPoint(-70, 45);
            m_wizard->move(target);
            QTRY_COMPARE(XPlace(window), target);
            QTRY_COMPARE(m_wizard->pos(), target);
            place = target;
        }
        // On Wayland only the compositor knows where the window is; Qt says 0,0.
        rememberPlace();
        m_wizard->state().camera.dhcp = AddressSource::Dhcp;
        QVERIFY(m_wizard->GoTo(PageTransition{PageId::NetWork}));
        for (int round = 0; round < 2; ++round) {
            next(PageId::NetWorkFinish);
            QCOMPARE(ShownTopLevelWindows(), 1);
            back(PageId::NetWork);
            QCOMPARE(ShownTopLevelWindows(), 1);
            QCOMPARE(m_wizard->winId(), window);
            if (OnX11()) {
                QTest::qWait(100);
                QCOMPARE(XPlace(window), place);
            }
        }
    }

    // A camera that answers while the person types in another program must not take the
    // keyboard from it.
    void aLateAnswerLeavesAnotherProgramTheKeyboard()
    {
        if (!OnX11())
            QSKIP("a Wayland client cannot see which program has the keyboard");
        if (const QString reason = NetSkipReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        buildLab({"mac=02:00:5e:00:00:01,model=QC-210 Dome,ip=198.18.0.21"}, {"--reply-delay", "1500"});
        startWizard(std::chrono::milliseconds(1900), std::chrono::milliseconds(2500));
        QVERIFY(QTest::qWaitForWindowActive(m_wizard.get()));
        waitForSearch();
        choose(QStringLiteral("02.00.5e.00.00.01"));
        next(PageId::IdPwd);
        Type(page(), CDlgIdPwd::kAdminId, QStringLiteral("admin"));
        Type(page(), CDlgIdPwd::kAdminPassword, QStringLiteral("admin"));
        Click(page(), CDlgIdPwd::kNext);
        QTRY_VERIFY_WITH_TIMEOUT(m_wizard->runner().isRunning(), 2000);

        QProcess other;
        const auto stopOther = qScopeGuard([&other] {
            other.kill();
            other.waitForFinished();
        });
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--another-program")});
        QVERIFY(other.waitForReadyRead(5000));
        const WId otherWindow = other.readLine().trimmed().toULongLong();
        QTRY_COMPARE(XActiveWindow(), otherWindow);
        QVERIFY(m_wizard->runner().isRunning());

        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->currentPageId(), PageId::NetWork, 10000);
        QTest::qWait(300);
        QCOMPARE(XActiveWindow(), otherWindow);
        QCOMPARE(QGuiApplication::focusWindow(), nullptr);
        // The keyboard will land on the page's first field: the DHCP choice made.
        const bool dhcp =
            qobject_cast<QAbstractButton*>(page()->FindControl(CDlgNetWork::kDhcpOn))->isChecked();
        QCOMPARE(m_wizard->focusWidget(),
                 page()->FindControl(dhcp ? CDlgNetWork::kDhcpOn : CDlgNetWork::kDhcpOff));
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--another-program") == 0)
        return AnotherProgram(argc, argv);
    QApplication app(argc, argv);
    DesktopWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesktopWindowTest.moc"
