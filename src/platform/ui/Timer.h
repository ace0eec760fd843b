#pragma once

#include <QObject>
#include <QTimer>

namespace ui {

// A window's timer, as the forms had them: an interval, started and stopped by the window, a
// timeout handled by the window. Real time can be switched off for the whole program (the test
// programs do): a started timer then only counts as running and never fires by itself, and
// each test calls the window's handler when it wants the tick, so a busy machine changes
// nothing a test sees.
class Timer final : public QObject
{
    Q_OBJECT

public:
    explicit Timer(QObject *parent = nullptr);

    void setInterval(int ms);
    int interval() const { return m_timer.interval(); }
    void setSingleShot(bool singleShot) { m_timer.setSingleShot(singleShot); }
    bool isSingleShot() const { return m_timer.isSingleShot(); }

    void start();
    void start(int ms);
    void stop();
    // Started and not stopped since (a single-shot timer stops when it fires).
    bool isActive() const { return m_running; }

    // Whether timers run on the clock; on unless switched off.
    static bool realTime();
    static void setRealTime(bool on);

Q_SIGNALS:
    void timeout();

private:
    QTimer m_timer;
    bool m_running = false;
};

} // namespace ui
