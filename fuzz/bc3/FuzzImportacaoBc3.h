#pragma once

// The whole FIEBDC-3 import fed raw bytes: the reader, the chapter graph, the pricing and the budget
// written into a file of a folder of the process's own, made by the program's creator beside a
// price database of its own. Either the reader refuses the file, or the import refuses it with a
// reason and leaves no budget, or it makes a budget holding every row it says it made; it never
// crashes, reads out of bounds, throws or runs for ever. The fuzz target and the corpus replay
// test share the entry.
#include "budget/bc3/ImportacaoBc3.h"
#include "budget/bc3/LeitorBc3.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "storage/BasesDeDados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <exception>

namespace fuzzimportacao {

// The folder of this process's files, made once with the price database the budgets take their
// groups from (its path the folder's Precos.bdd).
inline const QString &pasta()
{
    static const QString caminho = [] {
        Linguagens2::CarregaTextos();
        const QString p = QDir::temp().filePath(QStringLiteral("brevantix-fuzz-bc3-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(p);
        const QString antes = CaminhoBaseDados;
        CaminhoBaseDados = QDir(p).filePath(QStringLiteral("Precos.bdd"));
        QFile::remove(CaminhoBaseDados);
        BasesDeDados::CriarBaseDados();
        CaminhoBaseDados = antes;
        // A fuzzing run leaves no folder behind.
        std::atexit([] { QDir(QDir::temp().filePath(QStringLiteral("brevantix-fuzz-bc3-%1").arg(QCoreApplication::applicationPid()))).removeRecursively(); });
        return p;
    }();
    return caminho;
}

// The folder and what is in it, once the run is over.
inline void removePasta()
{
    QDir(pasta()).removeRecursively();
}

inline int fuzzImportacaoBc3(const std::uint8_t *data, std::size_t size)
{
    const QString &p = pasta();
    const Bc3::Leitura l = Bc3::Le(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!l.ficheiro)
        return 0;
    const QString caminho = QDir(p).filePath(QStringLiteral("Importado.bvx"));
    QFile::remove(caminho);
    ImportacaoBc3::Resultado r;
    try {
        // Both answers to the price question are taken, by the input's length.
        r = ImportacaoBc3::ImportaOrcamento(*l.ficheiro, caminho, QDir(p).filePath(QStringLiteral("Precos.bdd")),
                                            [size](const std::vector<ImportacaoBc3::Diferenca> &) { return size % 2 == 0; });
    } catch (const std::exception &) {
        __builtin_trap();
    }
    if (r.erro.isEmpty() != QFileInfo::exists(caminho))
        __builtin_trap();
    if (r.erro.isEmpty()) {
        db::Database o = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        if (o.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong() != r.artigos + r.capitulos)
            __builtin_trap();
        o.close();
        QFile::remove(caminho);
    }
    return 0;
}

} // namespace fuzzimportacao
