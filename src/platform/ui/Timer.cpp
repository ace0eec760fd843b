/*
 * Wraps a QTimer and keeps its own running flag, so start() and stop() stay visible through
 * isActive() even when the clock is off.
 */
#include "platform/ui/Timer.h"

#include <atomic>

namespace ui {

namespace {

std::atomic<bool> timerRealTime{true};

} // namespace

Timer::Timer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Cleared before the signal so a handler that calls start() again keeps the timer active.
        if (m_timer.isSingleShot())
            m_running = false;
        Q_EMIT timeout();
    });
}

void Timer::setInterval(int ms)
{
    m_timer.setInterval(ms);
}

void Timer::start()
{
    m_running = true;
    if (timerRealTime)
        m_timer.start();
}

void Timer::start(int ms)
{
    m_timer.setInterval(ms);
    start();
}

void Timer::stop()
{
    m_running = false;
    m_timer.stop();
}

bool Timer::realTime()
{
    return timerRealTime;
}

void Timer::setRealTime(bool on)
{
    timerRealTime = on;
}

} // namespace ui
