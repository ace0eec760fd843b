/*
 * Gives tests a reading of C++ sources as data: the bodies of each source with their texts,
 * numbers and literals, and its classes with their bases. The parsing is done by a Python script,
 * which corre runs as a separate process and whose JSON le turns into a FontesLidas. The program's
 * own reading is kept in the build folder and shared between test processes under a lock; the
 * other readings go to a temporary folder and reuse only the script's cache.
 */
#include "FontesLidas.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

const QString &leitor()
{
    static const QString caminho = QStringLiteral(BREVANTIX_RAIZ "/scripts/check-includes");
    return caminho;
}

// Runs the reader over a tree, writing its reading to a file; the rules' own verdict is the
// check's business, not the walks'.
void corre(const QStringList &argumentos, const QString &saida)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{leitor()} << argumentos << QStringLiteral("--literals") << saida);
    // Waits without a time limit. A non-zero exit code is accepted if the process ended by itself
    // and the file is there; a failed start or a crash throws.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || !QFileInfo::exists(saida))
        throw std::runtime_error("the include check's reader did not read the sources: " + p.errorString().toStdString());
}

FontesLidas le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + caminho.toStdString());
    FontesLidas fontes;
    // Text that is not a JSON object gives an empty map, not an exception, and absent fields give
    // empty strings, zeros or empty lists.
    const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
    for (auto i = raiz.begin(); i != raiz.end(); ++i) {
        // Makes the entry even when the source has no bodies or classes, so each source in the
        // JSON has its key here.
        FonteLida &fonte = fontes[i.key()];
        for (const QJsonValue &c : i.value().toObject().value(QLatin1String("bodies")).toArray()) {
            const QJsonObject o = c.toObject();
            CorpoLido corpo;
            corpo.nome = o.value(QLatin1String("name")).toString();
            corpo.linha = o.value(QLatin1String("line")).toInt();
            for (const QJsonValue &t : o.value(QLatin1String("texts")).toArray())
                corpo.textos << t.toString();
            // JSON numbers arrive as doubles: whole values are exact up to 2^53, and a fraction is
            // dropped.
            for (const QJsonValue &n : o.value(QLatin1String("numbers")).toArray())
                corpo.numeros << qint64(n.toDouble());
            for (const QJsonValue &l : o.value(QLatin1String("literals")).toArray()) {
                const QJsonObject lo = l.toObject();
                LiteralLido literal{lo.value(QLatin1String("text")).toString(), lo.value(QLatin1String("line")).toInt(), {}};
                for (const QJsonValue &ch : lo.value(QLatin1String("calls")).toArray())
                    literal.chamadas.append({ch.toObject().value(QLatin1String("name")).toString(), ch.toObject().value(QLatin1String("asks")).toBool()});
                corpo.literais.append(std::move(literal));
            }
            fonte.corpos.push_back(std::move(corpo));
        }
        for (const QJsonValue &c : i.value().toObject().value(QLatin1String("classes")).toArray()) {
            const QJsonObject o = c.toObject();
            ClasseLida classe{o.value(QLatin1String("name")).toString(), {}};
            for (const QJsonValue &b : o.value(QLatin1String("bases")).toArray())
                classe.bases << b.toString();
            fonte.classes.push_back(std::move(classe));
        }
    }
    return fontes;
}

// The newest change among the tree's sources and the reader.
QDateTime maisRecente()
{
    // The script counts as a source, so changing it also makes a kept reading out of date.
    QDateTime recente = QFileInfo(leitor()).lastModified();
    QDirIterator it(QStringLiteral(BREVANTIX_RAIZ "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        recente = std::max(recente, it.fileInfo().lastModified());
    }
    return recente;
}

} // namespace

const FontesLidas &FontesDoPrograma()
{
    // Read once per process, at the first call. If the reading throws, the static stays unset and
    // the next call tries again.
    static const FontesLidas fontes = [] {
        const QString construcao = QStringLiteral(BREVANTIX_CONSTRUCAO);
        const QString guardada = construcao + QStringLiteral("/check-includes/literals.json");
        const auto novaLeitura = [&] {
            corre({QStringLiteral(BREVANTIX_RAIZ "/src"), QStringLiteral("--compile-commands"), construcao + QStringLiteral("/compile_commands.json"),
                   QStringLiteral("--cache"), construcao + QStringLiteral("/check-includes")},
                  guardada);
            return le(guardada);
        };
        // The walks of several test processes may want a new reading at once: one reads, the
        // others wait for it and take what it kept.
        QDir().mkpath(construcao + QStringLiteral("/check-includes"));
        // The lock file's folder has to exist by now. The lock is held until this lambda returns,
        // so it covers the date checks, a new reading and the loading of the file.
        QLockFile vez(construcao + QStringLiteral("/check-includes/literals.lock"));
        // Zero keeps a lock from going stale by age. With the default of 30 seconds, a waiting
        // process could take over while a longer reading is still running.
        vez.setStaleLockTime(0);
        if (!vez.lock())
            throw std::runtime_error("cannot lock the reading of the sources: " + construcao.toStdString());
        // Looked at only once the lock is held: a process that waited then sees the file just
        // written and loads it instead of reading again.
        const QFileInfo info(guardada);
        if (!info.exists() || info.lastModified() < maisRecente())
            return novaLeitura();
        // A source removed since is read again too.
        FontesLidas lidas = le(guardada);
        // Removing a source makes no remaining file newer, so the dates alone would miss it. The
        // keys are paths relative to src.
        for (auto f = lidas.cbegin(); f != lidas.cend(); ++f)
            if (!QFileInfo::exists(QStringLiteral(BREVANTIX_RAIZ "/src/") + f.key()))
                return novaLeitura();
        return lidas;
    }();
    return fontes;
}

FontesLidas LeFontes(const QString &pastaSrc)
{
    // The folder is deleted on return, after le has loaded the whole file into memory.
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("literals.json"));
    corre({pastaSrc, QStringLiteral("--cache"), QStringLiteral(BREVANTIX_CONSTRUCAO "/check-includes")}, saida);
    return le(saida);
}

FontesLidas LeFontesDaConstrucao(const QString &pasta)
{
    QTemporaryDir saidas;
    const QString saida = saidas.filePath(QStringLiteral("literals.json"));
    // Unlike LeFontes, this hands the script the build's compile commands.
    corre({pasta, QStringLiteral("--compile-commands"), QStringLiteral(BREVANTIX_CONSTRUCAO "/compile_commands.json"),
           QStringLiteral("--cache"), QStringLiteral(BREVANTIX_CONSTRUCAO "/check-includes")},
          saida);
    return le(saida);
}

FontesLidas LeFontesDeCaso(const std::vector<FonteDeCaso> &fontes)
{
    QTemporaryDir pasta;
    const QString src = pasta.filePath(QStringLiteral("src"));
    for (const FonteDeCaso &f : fontes) {
        const QString caminho = src + QLatin1Char('/') + QLatin1String(f.ficheiro);
        // A case's name may hold folders: "a/b.cpp" needs src/a made first.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile ficheiro(caminho);
        // A short write throws as well. Each file is closed at the end of its turn, so its text is
        // on disk before LeFontes starts the script.
        if (!ficheiro.open(QIODevice::WriteOnly) || ficheiro.write(f.texto) != qint64(qstrlen(f.texto)))
            throw std::runtime_error("cannot write the fixture source " + std::string(f.ficheiro));
    }
    return LeFontes(src);
}

void EsperaAchadas(const std::vector<FonteDeCaso> &fontes, const QStringList &achadas)
{
    for (const FonteDeCaso &f : fontes) {
        const QString nome = QLatin1String(f.ficheiro);
        const bool achada = std::any_of(achadas.cbegin(), achadas.cend(), [&](const QString &x) {
            // The colon ends the name, so "a.cpp:12" counts for "a.cpp" but not for "a.c".
            return x.startsWith(nome + QLatin1Char(':'));
        });
        // Checked both ways: a source expected to be found but missed fails, and so does one found
        // unexpectedly. Findings in files outside fontes are not looked at.
        EXPECT_EQ(achada, f.achada) << f.ficheiro << ": " << achadas.join(QStringLiteral("; ")).toStdString();
    }
}
