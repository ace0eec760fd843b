#include "FuzzEscritorio.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every committed corpus input of the plan, word-processing and workbook fuzz targets goes through the same
// entry as the target; a broken promise stops the run, and under the sanitizer build a memory
// fault fails it.
TEST(EscritorioFuzz, ThePlanAndTextCorporaReplayCleanly)
{
    const struct
    {
        const char *alvo;
        int (*entrada)(const std::uint8_t *, std::size_t);
    } alvos[] = {{"plan", &fuzzescritorio::fuzzPlano}, {"docx", &fuzzescritorio::fuzzDocx}, {"workbook", &fuzzescritorio::fuzzLivro}};
    for (const auto &a : alvos) {
        const QDir pasta(QStringLiteral(BREVANTIX_FUZZ_ESCRITORIO "/") + QLatin1String(a.alvo));
        const QStringList ficheiros = pasta.entryList(QDir::Files);
        EXPECT_FALSE(ficheiros.isEmpty()) << a.alvo;
        for (const QString &nome : ficheiros) {
            SCOPED_TRACE(std::string(a.alvo) + "/" + nome.toStdString());
            QFile f(pasta.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_EQ(a.entrada(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())), 0);
        }
    }
}
