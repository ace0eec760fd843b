#pragma once

#include <QByteArray>
#include <QFile>

// The process's own high-water mark of resident memory, in MiB; -1 where the system does not
// tell. Not getrusage's: a child keeps there the size of the parent it was forked from.
inline double benchPicoMiB()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : estado.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0; // kB
    return -1;
}
