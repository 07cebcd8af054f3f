// SPDX-License-Identifier: Apache-2.0
// Shows the wizard's pages one at a time for a test that looks at them from outside the process
// (atspi_pages.py, through the screen readers' bus). Reads page numbers (PageId) from standard
// input, one a line, and answers "shown <section>" once each is on the screen; ends at "quit" or
// at the end of input. "busy <control id>" puts the focus on that control of the page shown and
// presses Next, whose operation then waits, and answers "busy"; "release" lets it end and answers
// "idle" once the page is usable again. "tab <control id>" puts the focus on that control, presses
// Tab and answers "tabbed <object name>" of where the focus went. The wizard sees no network
// adapters: its searches find nothing, and its sign-in fails.

#include "skin/ControlCommandEvent.h"
#include "tests/gui/WizardTestSupport.h"
#include "wizard/PageRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {

// What the pages show: a wireless WEP camera with values in every field, so that a field's name
// and its value can be told apart.
void FillState(WizardState& state)
{
    state.camera.model = u"QC-400W";
    state.camera.name = u"Garden";
    state.camera.hasWireless = 1;
    state.camera.dhcp = AddressSource::Static;
    state.camera.ip = u"198.18.0.31";
    state.camera.mask = u"255.255.255.0";
    state.camera.gateway = u"198.18.0.1";
    state.camera.dns1 = u"198.18.0.2";
    state.camera.dns2 = u"198.18.0.3";
    state.adminId = u"admin";
    state.adminPassword = u"secret";
    WirelessSettings& w = state.wireless;
    w.wirelessEnable = u"1";
    w.ssid = u"Yard";
    w.channel = 6;
    w.encryption = 1;
    w.wepKeys = {u"0123456789abcdef0123456789", u"abcde", u"", u""};
    w.passphrase = u"a long passphrase";
    state.supportedOpcodes[0] = 0xA8;
    state.supportedOpcodes[1] = 0xB2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MessageBox::enableTestMode(true);
    PressGuard::setInterval(std::chrono::milliseconds(0));
    std::unique_ptr<CQuillaneDlg> wizard = WizardTest::OfflineWizard();
    wizard->OnInitDialog();

    auto show = [&wizard](const QByteArray& command) {
        bool number = false;
        const auto id = static_cast<PageId>(command.toInt(&number));
        FillState(wizard->state());
        if (!number || !wizard->currentPage() || !wizard->GoTo(PageTransition{id})) {
            std::printf("refused %s\n", command.constData());
        } else {
            WizardTest::Settle();
            std::printf("shown %s\n", qPrintable(wizard->currentPage()->pageSection()));
        }
        std::fflush(stdout);
    };
    auto startBusy = [&wizard](const QByteArray& id) {
        CWizardPage* page = wizard->currentPage();
        QWidget* control = page ? page->FindControl(id.toInt()) : nullptr;
        if (control) {
            control->setFocus(Qt::TabFocusReason);
            wizard->runner().hold(true);
            QCoreApplication::postEvent(
                page, new ControlCommandEvent(CWizardPage::kNext, ControlCommandEvent::kClicked));
            WizardTest::Settle();
        }
        if (control && page->isBusy())
            std::printf("busy\n");
        else
            std::printf("refused busy %s: %s\n", id.constData(),
                        qPrintable(WizardTest::ShownTexts().join(QLatin1Char(' '))));
        std::fflush(stdout);
    };
    auto tab = [&wizard](const QByteArray& id) {
        CWizardPage* page = wizard->currentPage();
        QWidget* control = page ? page->FindControl(id.toInt()) : nullptr;
        if (control) {
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_Tab);
            WizardTest::Settle();
        }
        const QWidget* focus = QApplication::focusWidget();
        std::printf("tabbed %s\n", focus ? qPrintable(focus->objectName()) : "nothing");
        std::fflush(stdout);
    };
    auto release = [&wizard] {
        wizard->runner().hold(false);
        QElapsedTimer waited;
        waited.start();
        while (wizard->currentPage() && wizard->currentPage()->isBusy() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        WizardTest::Settle();
        std::printf("idle\n");
        std::fflush(stdout);
    };
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            input.setEnabled(false);
            // exit(), not quit(): quit() would ask the wizard's window to close, which is Exit.
            QCoreApplication::exit(0);
            return;
        }
        pending.append(chunk, static_cast<int>(n));
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (command == "quit") {
                input.setEnabled(false);
                QCoreApplication::exit(0);
                return;
            }
            if (command.startsWith("busy "))
                startBusy(command.mid(5));
            else if (command.startsWith("tab "))
                tab(command.mid(4));
            else if (command == "release")
                release();
            else
                show(command);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    const int code = app.exec();
    wizard.reset();
    return code;
}
