// SPDX-License-Identifier: Apache-2.0
#include "wizard/WpsJoin.h"

#include "device/WpsOperations.h"

#include <algorithm>

WpsJoin::WpsJoin(RunStep runStep, WpsJoinTiming timing, QObject* parent)
    : QObject(parent), m_runStep(std::move(runStep)), m_timing(timing)
{
    // Each timeout calls tick, which starts at most one step.
    m_timer.setInterval(static_cast<int>(m_timing.tick.count()));
    connect(&m_timer, &QTimer::timeout, this, &WpsJoin::tick);
}

void WpsJoin::start()
{
    // A new run number makes any callback still pending from an earlier run fall on the floor.
    ++m_run;
    m_stage = Stage::PollInfo;
    m_running = true;
    m_stepRunning = false;
    m_phaseClock.start();
    emit progress(0);
    m_timer.start();
}

void WpsJoin::stop()
{
    ++m_run;
    m_running = false;
    m_stepRunning = false;
    m_timer.stop();
}

void WpsJoin::tick()
{
    if (!m_running || m_stepRunning || m_held)
        return;
    // At least 1 ms, so the division below never divides by zero; with a 60000 ms phase and 30000
    // ms gone, progress is 30000 * 120 / 60000 = 60.
    const auto phase = std::max<qint64>(1, m_timing.phase.count());
    const qint64 elapsed = m_phaseClock.elapsed();
    if (elapsed >= phase) {
        finish(false, true, OperationResult::kAskAgain, 0);
        return;
    }
    emit progress(static_cast<int>(elapsed * kProgressSteps / phase));

    Step step;
    switch (m_stage) {
    case Stage::PollInfo:
        step = PollWPSInf;
        break;
    case Stage::Send:
        step = SendWPS;
        break;
    case Stage::PollStatus:
        step = PollWPSStatus;
        break;
    }
    const int run = m_run;
    m_stepRunning = true;
    const bool started = m_runStep(std::move(step), [this, run](OperationResult code, int32_t detail) {
        if (run == m_run)
            stepDone(code, detail);
    });
    // A step that did not start frees the slot so the next tick tries again, unless the run
    // changed meanwhile.
    if (!started && run == m_run)
        m_stepRunning = false;
}

void WpsJoin::stepDone(OperationResult code, int32_t errorDetail)
{
    m_stepRunning = false;
    if (!m_running)
        return;
    // While polling, kAskAgain means not yet: the stage stays and the next tick polls again;
    // during Send it counts as a failure.
    if (code == OperationResult::kAskAgain && m_stage != Stage::Send)
        return;
    if (code != OperationResult::kSuccess) {
        finish(false, false, code, errorDetail);
        return;
    }
    switch (m_stage) {
    case Stage::PollInfo:
        m_stage = Stage::Send;
        break;
    case Stage::Send:
        // The camera now joins; that gets a whole phase of its own.
        m_stage = Stage::PollStatus;
        m_phaseClock.start();
        break;
    case Stage::PollStatus:
        finish(true, false, code, errorDetail);
        break;
    }
}

void WpsJoin::finish(bool success, bool timedOut, OperationResult code, int32_t errorDetail)
{
    // Stopping first bumps the run number, so a step still running is ignored when it returns.
    stop();
    emit progress(kProgressSteps);
    emit finished(success, timedOut, code, errorDetail);
}
