// SPDX-License-Identifier: Apache-2.0
// How well the window keeps answering while a slow camera is set up, or while a search fills the
// camera list with thousands of cameras: the longest gap between ticks of a 10 ms timer on the
// interface thread while the wizard signs in and applies, or searches, beside the same gap in the
// idle window (the floor). Run only through bench/responsiveness_bench.sh, which builds the
// throw-away network with a slow simulated camera, or with many.
#include "skin/ControlCommandEvent.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CQuillaneDlg.h"
#include "wizard/CWizardPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTickMs = 10;

// Ticks of a 10 ms timer and the longest gap between two of them.
class TickWatch
{
public:
    TickWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            ++m_ticks;
        });
    }

    void start()
    {
        m_longest = 0;
        m_ticks = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    void stop()
    {
        m_timer.stop();
        m_stoppedMs = elapsedMs();
    }
    double longestMs() const { return m_longest / 1e6; }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }
    double stoppedMs() const { return m_stoppedMs; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    double m_stoppedMs = 0;
    int m_ticks = 0;
};

// What one watched stretch came to, kept to be printed once the floor is known.
struct Stretch
{
    double longestMs = 0;
    double tookMs = 0;
    int ticks = 0;

    static Stretch of(const TickWatch& watch)
    {
        return {watch.longestMs(), watch.stoppedMs(), watch.ticks()};
    }
};

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void Press(CWizardPage* page, int id)
{
    QCoreApplication::postEvent(page, new ControlCommandEvent(id, ControlCommandEvent::kClicked));
}

void Type(CWizardPage* page, int id, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(page->FindControl(id)))
        edit->setText(text);
}

void Report(const char* what, const Stretch& stretch, double floorMs)
{
    std::printf("%-40s longest gap %8.1f ms  (%.1f x the floor; %d ticks in %.0f ms)\n", what,
                stretch.longestMs, stretch.longestMs / floorMs, stretch.ticks, stretch.tookMs);
}

void Report(const char* what, const TickWatch& watch, double floorMs)
{
    Report(what, Stretch::of(watch), floorMs);
}

// Waits for the search under way to end; false when it did not within a minute.
bool WaitForSearch(CDlgListCam& list)
{
    return WaitUntil([&] { return !list.isSearching(); }, 60000);
}

// The search as the window opens, then a search from the Search button over a full list, each
// against the idle window with that list shown. The product's own search timeouts, so that the
// time a search takes is the one a person waits.
int SearchPart()
{
    CQuillaneDlg wizard{DeviceTimeouts{}};
    TickWatch watch;
    wizard.OnInitDialog();
    // The search begins once the page is first shown, from the event loop: its first paint counts.
    watch.start();
    auto* list = qobject_cast<CDlgListCam*>(wizard.currentPage());
    if (!list || !WaitForSearch(*list)) {
        std::fprintf(stderr, "responsiveness bench: the first search did not finish\n");
        return 1;
    }
    watch.stop();
    const Stretch first = Stretch::of(watch);
    const int firstRows = list->list()->rowCount();

    watch.start();
    WaitUntil([] { return false; }, 3000);
    watch.stop();
    const double floorMs = watch.longestMs();
    Report("idle window, list full (floor)", watch, floorMs);
    Report("search as the window opens", first, floorMs);
    std::printf("%-40s %d cameras listed, search took %.0f ms\n", "", firstRows, first.tookMs);

    watch.start();
    Press(list, CDlgListCam::kSearch);
    if (!WaitUntil([&] { return list->isSearching(); }, 5000) || !WaitForSearch(*list)) {
        std::fprintf(stderr, "responsiveness bench: the Search button's search did not finish\n");
        return 1;
    }
    watch.stop();
    Report("search from the Search button", watch, floorMs);
    std::printf("%-40s %d cameras listed, search took %.0f ms\n", "", list->list()->rowCount(),
                watch.stoppedMs());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("QUILLANE_BENCH_SEARCH") == 1)
        return SearchPart();
    const int delayMs = qEnvironmentVariableIntValue("QUILLANE_BENCH_DELAY_MS");
    DeviceTimeouts timeouts;
    timeouts.searchQuiet = std::chrono::milliseconds(500 + delayMs);
    timeouts.receive = std::chrono::milliseconds(1000 + 2 * delayMs);
    CQuillaneDlg wizard(timeouts);
    wizard.OnInitDialog();
    auto* list = qobject_cast<CDlgListCam*>(wizard.currentPage());
    if (!list || !WaitUntil([&] { return !list->isSearching(); }, 30000) || list->list()->rowCount() == 0) {
        std::fprintf(stderr, "responsiveness bench: no camera found\n");
        return 1;
    }

    TickWatch watch;
    watch.start();
    WaitUntil([] { return false; }, 3000);
    watch.stop();
    const double floorMs = watch.longestMs();
    Report("idle window (floor)", watch, floorMs);

    list->list()->selectRow(0);
    WaitUntil([] { return false; }, 50);
    Press(list, 1003);
    if (!WaitUntil([&] { return wizard.currentPageId() == PageId::IdPwd; }, 5000))
        return 1;
    Type(wizard.currentPage(), 1101, QStringLiteral("admin"));
    Type(wizard.currentPage(), 1102, QStringLiteral("admin"));

    // Each step runs from the press until the next page is shown.
    const auto step = [&](const char* what, PageId next) {
        watch.start();
        Press(wizard.currentPage(), 1003);
        const bool reached = WaitUntil([&] { return wizard.currentPageId() == next; }, 60000);
        watch.stop();
        if (reached)
            Report(what, watch, floorMs);
        else
            std::fprintf(stderr, "responsiveness bench: %s did not finish\n", what);
        return reached;
    };
    if (!step("sign-in (Verification, QueryOpcodes)", PageId::NetWork))
        return 1;
    WaitUntil([] { return false; }, 100);
    Press(wizard.currentPage(), 1003);
    if (!WaitUntil([&] { return wizard.currentPageId() == PageId::NetWorkFinish; }, 5000))
        return 1;
    WaitUntil([] { return false; }, 100);
    return step("apply (SetBasic, then the camera's wait)", PageId::ListCam) ? 0 : 1;
}
