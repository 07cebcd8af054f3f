// SPDX-License-Identifier: Apache-2.0
#include "wizard/OperationRunner.h"

#include "device/CDeviceManager.h"

#include <QApplication>
#include <QCursor>
#include <system_error>
#include <utility>

OperationRunner::OperationRunner(WizardState& state, CDeviceManager& manager, QObject* parent)
    : QObject(parent), m_state(state), m_manager(manager)
{
}

OperationRunner::~OperationRunner()
{
    // Joining is needed before the thread object is destroyed; a still joinable std::thread would
    // terminate the program, and the worker would go on using the state and manager.
    m_stop.request_stop();
    if (m_worker.joinable())
        m_worker.join();
    m_waitCursor.set(false);
}

bool OperationRunner::run(QObject* receiver, Sequence sequence, Done done)
{
    // Refused while running or while the manager searches, with no member changed.
    if (m_running || m_manager.searching())
        return false;
    m_running = true;
    m_ended = false;
    m_receiver = receiver;
    m_done = std::move(done);
    // A fresh stop_source per run, because a stop requested in the previous run stays requested in
    // its source.
    m_stop = std::stop_source();
    auto work = [this, sequence = std::move(sequence), stop = m_stop.get_token()] {
        OperationContext context{m_state, m_manager};
        context.stop = stop;
        m_code = sequence(context);
        m_detail = context.errorDetail;
        // Queued, so workerEnded runs on the runner's own thread, not on the worker.
        QMetaObject::invokeMethod(this, &OperationRunner::workerEnded, Qt::QueuedConnection);
    };
    m_waitCursor.set(true);
    emit busyChanged(true);
    // If no thread can be made, work runs here and the window waits; its queued workerEnded still
    // comes later through the event loop, and m_worker is then not joinable.
    try {
        m_worker = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to be had: the sequence still runs, only the window waits for it.
        work();
    }
    return true;
}

void OperationRunner::stop()
{
    if (m_running)
        m_stop.request_stop();
}

void OperationRunner::stopThen(QObject* receiver, std::function<void()> then)
{
    // Read before whenFinished, which calls then at once when nothing runs.
    const bool running = m_running;
    whenFinished(receiver, std::move(then));
    if (running)
        stop();
}

void OperationRunner::whenFinished(QObject* receiver, std::function<void()> then)
{
    if (!m_running) {
        then();
        return;
    }
    // Single-shot: then runs on the first finished only, and the connection goes with receiver if
    // receiver is destroyed first.
    connect(this, &OperationRunner::finished, receiver, std::move(then), Qt::SingleShotConnection);
}

void OperationRunner::hold(bool held)
{
    m_held = held;
    handOver();
}

void OperationRunner::workerEnded()
{
    // The worker has nothing left to do but return; joining makes what it wrote ours.
    if (m_worker.joinable())
        m_worker.join();
    m_ended = true;
    handOver();
}

void OperationRunner::handOver()
{
    // A result is handed over only once the worker has ended and nothing holds it; hold(false)
    // after the result arrived delivers it then.
    if (!m_ended || m_held)
        return;
    m_ended = false;
    m_running = false;
    // m_done and m_running are cleared before done is called, so done may start the next run.
    const Done done = std::exchange(m_done, nullptr);
    const bool deliver = !m_stop.stop_requested() && m_receiver && done;
    m_receiver.clear();
    m_waitCursor.set(false);
    emit busyChanged(false);
    if (deliver)
        done(m_code, m_detail);
    emit finished();
}
