#include "FuzzLeitores.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct LeitorFuzz
{
    const char *alvo;
    int (*entrada)(const std::uint8_t *, std::size_t);
};

const LeitorFuzz leitores[] = {
    {"evaluator", &fuzzleitores::fuzzAvaliador},   {"rtf", &fuzzleitores::fuzzRtf},
    {"settings", &fuzzleitores::fuzzDefinicoes},   {"cmdline", &fuzzleitores::fuzzLinhaComandos},
    {"storedpath", &fuzzleitores::fuzzCaminhos},   {"database", &fuzzleitores::fuzzBaseDados},
    {"bc3", &fuzzleitores::fuzzBc3},
};

} // namespace

// Every committed corpus input of the readers' fuzz targets goes through the same entry as the
// target; a broken promise stops the run, and under the sanitizer build a memory fault fails it.
TEST(LeitoresFuzz, EveryReadersCorpusReplaysCleanly)
{
    for (const LeitorFuzz &l : leitores) {
        const QDir pasta(QStringLiteral(BREVANTIX_FUZZ_LEITORES "/") + QLatin1String(l.alvo));
        const QStringList ficheiros = pasta.entryList(QDir::Files);
        EXPECT_FALSE(ficheiros.isEmpty()) << l.alvo;
        for (const QString &nome : ficheiros) {
            SCOPED_TRACE(std::string(l.alvo) + "/" + nome.toStdString());
            QFile f(pasta.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_EQ(l.entrada(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())), 0);
        }
    }
    fuzzleitores::removePastas();
}

// A settings file past the store's size bound is refused with its save, which the settings target
// takes for the program's answer, not for a broken promise.
TEST(LeitoresFuzz, TheSettingsTargetTakesARefusedFileForAnAnswer)
{
    QByteArray grande = "[Settings]\nChave=";
    grande += QByteArray(settings::SettingsFileLimit, 'x');
    grande += QByteArray("\0Settings\0Chave\0valor", 22);
    EXPECT_EQ(fuzzleitores::fuzzDefinicoes(reinterpret_cast<const std::uint8_t *>(grande.constData()), std::size_t(grande.size())), 0);
    fuzzleitores::removePastas();
}
