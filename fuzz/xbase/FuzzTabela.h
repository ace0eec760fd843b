#pragma once

// The DBF reader fed raw bytes: it either reads a table within its bounds or throws its one error
// type, and never crashes, reads out of bounds or loops for ever. An input is a table file, or a
// four-byte little-endian length, that many bytes of table file and then its memo file. The fuzz
// target and the corpus replay test share this entry.
#include "platform/db/DbError.h"
#include "platform/xbase/HashJoin.h"
#include "platform/xbase/KeySums.h"
#include "platform/xbase/MemoryCopy.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace fuzzxbase {

inline void fuzzEscreve(const QString &caminho, const char *dados, qsizetype tamanho)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(dados, tamanho);
}

inline int fuzzTabela(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    qsizetype tabela = qsizetype(size);
    bool comMemo = false;
    if (size >= 4) {
        const std::size_t n = std::size_t(data[0]) | (std::size_t(data[1]) << 8) | (std::size_t(data[2]) << 16) | (std::size_t(data[3]) << 24);
        if (n <= size - 4) {
            bytes += 4;
            tabela = qsizetype(n);
            comMemo = true;
        }
    }
    const QDir pasta(QDir::tempPath());
    const QString base = QStringLiteral("brevantix-fuzz-%1").arg(QCoreApplication::applicationPid());
    const QString caminho = pasta.filePath(base + QStringLiteral(".dbf"));
    const QString caminhoMemo = pasta.filePath(base + QStringLiteral(".fpt"));
    fuzzEscreve(caminho, bytes, tabela);
    if (comMemo)
        fuzzEscreve(caminhoMemo, bytes + tabela, qsizetype(size) - 4 - tabela);
    else
        QFile::remove(caminhoMemo);

    try {
        const xbase::Table t = xbase::Table::openFile(caminho);
        QStringList nomes;
        for (const xbase::Column &c : t.columns())
            nomes << c.name;
        // Every value of every row, each error caught where it arises so the walk goes on.
        t.scan([&](const xbase::Row &r) {
            for (int c = 0; c < int(t.columns().size()); ++c) {
                try {
                    (void)r.value(c);
                    (void)r.trimmedBytes(c);
                } catch (const xbase::Error &) {
                }
            }
            return true;
        });
        if (!nomes.isEmpty()) {
            try {
                (void)xbase::sumsByKey(t, nomes.front(), {}, {[&](const xbase::Row &r) -> std::optional<double> { return r.number(0); }});
            } catch (const xbase::Error &) {
            }
            try {
                xbase::hashJoin({t, {nomes.front()}, {}}, nomes, {t, {nomes.front()}, {}},
                                [](const xbase::Row &, const std::vector<db::Value> &) { return true; });
            } catch (const xbase::Error &) {
            }
            try {
                (void)xbase::copyToMemory(t, nomes);
            } catch (const xbase::Error &) {
            } catch (const db::DbError &) {
                // Names the file holds that are no valid column name here, twice the same name.
            }
        }
    } catch (const xbase::Error &) {
    }
    QFile::remove(caminho);
    QFile::remove(caminhoMemo);
    return 0;
}

} // namespace fuzzxbase
