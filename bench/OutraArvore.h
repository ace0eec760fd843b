#pragma once

// A benchmark of this tree beside the same benchmark of another tree's build, run by run in turn,
// so that the machine's drift over a run falls on both alike.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// The milliseconds the Google Benchmark report of a run of programa gives on the first line of a
// benchmark whose name starts with nome, the run ended once it has (a bench may go on to work of
// its own); -1 when it gave none.
inline double benchMsNoRelatorio(const QString &programa, const QStringList &argumentos, const QString &nome)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(programa, argumentos);
    const QRegularExpression linha(QStringLiteral("^%1\\S*\\s+([0-9.]+) ms").arg(QRegularExpression::escape(nome)));
    // The report's own colours, whatever the flags say, are taken off first.
    static const QRegularExpression cores(QStringLiteral("\x1b\\[[0-9;]*m"));
    QByteArray lido;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (p.bytesAvailable() == 0 && !p.waitForReadyRead(600000))
            break;
        lido += p.readAllStandardOutput();
        for (const QByteArray &texto : lido.split('\n')) {
            const QRegularExpressionMatch m = linha.match(QString::fromLatin1(texto).remove(cores));
            if (m.hasMatch()) {
                p.kill();
                p.waitForFinished();
                return m.captured(1).toDouble();
            }
        }
    }
    p.waitForFinished();
    return -1;
}

inline double benchMedianaDosPares(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The medians of this tree's run, the other's and each pair's ratio; pares 0 when a run gave none.
struct BenchPares
{
    double estaMs = 0, outraMs = 0, razao = 0;
    int pares = 0;
};

// The benchmark nome in runs of esta and of outra, each with its own arguments, one after the
// other, pares times.
inline BenchPares benchAoPeDeOutra(const QString &esta, const QStringList &argumentosEsta, const QString &outra,
                                   const QStringList &argumentosOutra, const QString &nome, int pares)
{
    std::vector<double> deEsta, deOutra, razao;
    for (int i = 0; i < pares; ++i) {
        const double a = benchMsNoRelatorio(esta, argumentosEsta, nome);
        const double b = benchMsNoRelatorio(outra, argumentosOutra, nome);
        if (a <= 0 || b <= 0)
            return {};
        deEsta.push_back(a);
        deOutra.push_back(b);
        razao.push_back(a / b);
    }
    return {benchMedianaDosPares(deEsta), benchMedianaDosPares(deOutra), benchMedianaDosPares(razao), pares};
}
