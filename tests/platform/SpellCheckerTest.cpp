/*
 * Checks which words of a text are picked for spelling, and how a SpellChecker loads its
 * dictionary and keeps a personal word list. The checker tests build their dictionaries in a
 * temporary folder, so they need none installed.
 */
#include "platform/spell/SpellChecker.h"

#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList spellTextos(const std::vector<spell::Word> &words)
{
    QStringList v;
    for (const spell::Word &w : words)
        v << w.text;
    return v;
}

TEST(SpellCheckerTest, WordsLeaveOutCapitalsAndNumbersAndKeepTheirPlaces)
{
    const QString texto = QStringLiteral("Parede de ALVENARIA, com 15 cm (tijolo)");
    const auto words = spell::wordsToCheck(texto);
    // ALVENARIA and 15 are skipped, and the comma and brackets belong to no word. Positions still
    // count from the start of the full text: tijolo starts at 32 with length 6.
    EXPECT_EQ(spellTextos(words), (QStringList{"Parede", "de", "com", "cm", "tijolo"}));
    for (const spell::Word &w : words)
        EXPECT_EQ(texto.mid(w.start, w.length), w.text);
}

TEST(SpellCheckerTest, MissingDictionaryIsAnErrorOfItsOwn)
{
    TempDir pasta;
    try {
        // The folder searched is empty, so the constructor itself must throw.
        spell::SpellChecker s(QStringLiteral("xx_XX"), pasta.path(QStringLiteral("CUSTOM.DIC")), {pasta.path()});
        FAIL() << "a checker without a dictionary";
    } catch (const spell::SpellError &e) {
        EXPECT_EQ(e.kind(), spell::SpellError::Kind::NoDictionary);
    }
}

// A small dictionary written in Latin-1: its words are read and suggested in that encoding.
TEST(SpellCheckerTest, ReadsTheDictionaryInItsOwnEncodingAndKeepsAddedWords)
{
    TempDir pasta;
    const auto escreve = [&](const char *nome, const QByteArray &conteudo) {
        QFile f(pasta.path(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    escreve("tt_TT.aff", "SET ISO8859-1\nTRY aeiouç\n");
    // Each accented letter is two bytes in the UTF-8 literal and is swapped for its single Latin-1
    // byte. The leading 2 is the word count that a .dic file starts with.
    escreve("tt_TT.dic", QByteArray("2\nacção\nparede\n").replace("ç", "\xe7").replace("ã", "\xe3"));
    const QString pessoal = pasta.path(QStringLiteral("CUSTOM.DIC"));
    {
        spell::SpellChecker s(QStringLiteral("tt_TT"), pessoal, {pasta.path()});
        EXPECT_TRUE(s.check(QStringLiteral("acção")));
        EXPECT_FALSE(s.check(QStringLiteral("acçao")));
        EXPECT_TRUE(s.suggest(QStringLiteral("acçao")).contains(QStringLiteral("acção")));
        s.ignore(QStringLiteral("xyz"));
        EXPECT_TRUE(s.check(QStringLiteral("xyz")));
        s.add(QStringLiteral("betão"));
        EXPECT_TRUE(s.check(QStringLiteral("betão")));
    }
    // The first checker is gone by now, so betão can only have come from the personal file, while
    // the ignored xyz ended with its checker.
    spell::SpellChecker outra(QStringLiteral("tt_TT"), pessoal, {pasta.path()});
    EXPECT_TRUE(outra.check(QStringLiteral("betão")));
    EXPECT_FALSE(outra.check(QStringLiteral("xyz")));
    QFile f(pessoal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The personal list is UTF-8, one word to a line, even though the dictionary is Latin-1.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("betão\n"));
}

} // namespace
