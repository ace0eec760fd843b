#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

// The hourglass pointer while a long file operation runs, and the default one back at its end,
// however the operation ends.
class Ampulheta
{
public:
    Ampulheta()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_activa = true;
        }
    }
    ~Ampulheta()
    {
        if (m_activa)
            QGuiApplication::restoreOverrideCursor();
    }
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;

private:
    bool m_activa = false;
};
