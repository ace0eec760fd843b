/*
 * Feeds short BC3 texts, most of them built in memory, to the reader and checks either the data
 * that comes back or the error text. A text that should be accepted goes through leBem, which
 * unwraps the result; one that should be refused is given to Bc3::Le directly, so that the test
 * can look at erro. Expected messages are put together from the numbered Linguagens2 texts, which
 * the fixture loads before each test, so the wording can change without touching the tests. Faults
 * that refuse a file land in erro, while notices about skipped or shortened records land in
 * ignorados of a file that is still accepted.
 */
#include "budget/bc3/LeitorBc3.h"
#include "budget/bc3/FixtureBc3.h"

#include "common/Globais.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"

#include <QTemporaryDir>
#include <QFile>

#include <tuple>

#include <gtest/gtest.h>

namespace {

class LeitorBc3 : public ::testing::Test
{
protected:
    void SetUp() override { Linguagens2::CarregaTextos(); }
};

// Reads bytes that must be accepted and returns the file by value. The check is an EXPECT because
// the ASSERT macros return without a value and so do not compile here; after a refusal the error
// text is reported and the test goes on with a default Ficheiro.
Bc3::Ficheiro leBem(const QByteArray &bytes)
{
    Bc3::Leitura r = Bc3::Le(bytes);
    EXPECT_TRUE(r.ficheiro.has_value()) << r.erro.toStdString();
    return r.ficheiro ? *r.ficheiro : Bc3::Ficheiro{};
}

TEST_F(LeitorBc3, ReadsEveryRecordItKeepsAndCountsTheOthers)
{
    const Bc3::Ficheiro f = leBem(QByteArray(kCompleto));
    EXPECT_EQ(f.formato, QStringLiteral("FIEBDC-3/2020"));
    EXPECT_EQ(f.codificacao, QStringLiteral("ANSI"));
    EXPECT_EQ(f.decimaisPreco, 2);
    EXPECT_EQ(f.decimaisLinha, 2);
    EXPECT_EQ(f.moeda, QStringLiteral("EUR"));
    // A work item's price decimals (DUO) and a breakdown line's (DC) each as ~K declares them; the
    // 2002 field's one figure for both where the later field gives none.
    for (const auto &[k, linha, obra] : {std::tuple{"~K|\\2\\2\\3\\2\\2\\3\\2\\EUR\\|0|", 3, 3},
                                         std::tuple{"~K||0|3\\9\\\\3\\3\\\\2\\2\\9\\2\\2\\2\\2\\9\\EUR\\|", 9, 2},
                                         std::tuple{"~K||0|3\\12\\\\3\\3\\\\-1\\|", 2, 2}}) {
        // In the last row 12 and -1 stand where the row before has 9 and 2, and neither is taken:
        // both figures come out as 2.
        const Bc3::Ficheiro d = leBem(QByteArray(k) + "\n~C|A|u|a|1||0|\n");
        EXPECT_EQ(d.decimaisLinha, linha) << k;
        EXPECT_EQ(d.decimaisPreco, obra) << k;
    }
    // raiz is an index into conceitos. It is checked first because the cast below would turn a
    // negative one into a huge subscript.
    ASSERT_GE(f.raiz, 0);
    EXPECT_EQ(f.conceitos[std::size_t(f.raiz)].codigo, QStringLiteral("OBRA"));
    const Bc3::Conceito *cap = f.procura(QStringLiteral("CAP1"));
    ASSERT_TRUE(cap);
    EXPECT_TRUE(cap->capitulo);
    EXPECT_FALSE(cap->raiz);
    const Bc3::Conceito *m01 = f.procura(QStringLiteral("M01"));
    ASSERT_TRUE(m01);
    EXPECT_EQ(m01->unidade, QStringLiteral("m2"));
    EXPECT_DOUBLE_EQ(m01->preco, 12.05);
    EXPECT_EQ(m01->texto, QStringLiteral("Brick wall, \u00e9 la main\nsecond line"));
    // The ~Y line comes after the ~D ones; empty factors and yields are 1.
    ASSERT_EQ(m01->decomposicao.size(), 3u);
    EXPECT_EQ(m01->decomposicao[0].codigo, QStringLiteral("MO1"));
    EXPECT_DOUBLE_EQ(m01->decomposicao[0].rendimento, 0.5);
    EXPECT_DOUBLE_EQ(m01->decomposicao[1].factor, 1);
    EXPECT_DOUBLE_EQ(m01->decomposicao[1].rendimento, 20);
    EXPECT_EQ(m01->decomposicao[2].codigo, QStringLiteral("%MA"));
    EXPECT_TRUE(f.procura(QStringLiteral("%MA"))->percentagem());
    EXPECT_EQ(f.procura(QStringLiteral("MO1"))->tipo, Bc3::MaoDeObra);
    ASSERT_EQ(f.medicoes.size(), 1u);
    const Bc3::Medicao &m = f.medicoes[0];
    EXPECT_EQ(m.pai, QStringLiteral("CAP1"));
    EXPECT_EQ(m.filho, QStringLiteral("M01"));
    ASSERT_EQ(m.linhas.size(), 4u);
    EXPECT_EQ(m.linhas[0].comentario, QStringLiteral("Front"));
    EXPECT_EQ(m.linhas[0].comprimento, 2.5);
    // A dimension left blank has no value at all, which keeps it apart from one written as 0.
    EXPECT_FALSE(m.linhas[0].largura.has_value());
    EXPECT_EQ(m.linhas[2].tipo, 1);
    EXPECT_EQ(m.linhas[3].unidades, -1.0);
    // These three letters are counted without a notice, hence the empty ignorados below. An
    // unknown letter such as ~Z is both counted and listed, as SkipsAndSaysWhatNothingDependsOn
    // shows.
    const std::map<QString, int> naoGuardados{{QStringLiteral("E"), 2}, {QStringLiteral("G"), 1}, {QStringLiteral("W"), 1}};
    EXPECT_EQ(f.naoGuardados, naoGuardados);
    EXPECT_TRUE(f.ignorados.isEmpty());
}

TEST_F(LeitorBc3, DecodesTheEncodingTheVersionRecordDeclares)
{
    struct Caso
    {
        const char *codificacao;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"ANSI", QByteArray("\xe7\xe3")},
        {"850", QByteArray("\x87\xc6")},
        {"437", QByteArray("\x87") + QByteArray("\xa0")},
        {"UTF-8", QByteArray("\xc3\xa7\xc3\xa3")},
        {"", QByteArray("\x87\xc6")}, // none declared: code page 850, the layout's default
    };
    const QString esperados[] = {QStringLiteral("\u00e7\u00e3"), QStringLiteral("\u00e7\u00e3"), QStringLiteral("\u00e7\u00e1"),
                                 QStringLiteral("\u00e7\u00e3"), QStringLiteral("\u00e7\u00e3")};
    int i = 0;
    for (const Caso &c : casos) {
        // The encoding is the fifth field of ~V. The row's bytes become the summary of concept A,
        // so resumo shows how they were decoded.
        const QByteArray bytes = QByteArray("~V||FIEBDC-3/2020|||") + c.codificacao + "||\n~C|A|u|" + c.bytes + "|1||0|\n";
        const Bc3::Ficheiro f = leBem(bytes);
        ASSERT_TRUE(f.procura(QStringLiteral("A"))) << c.codificacao;
        EXPECT_EQ(f.procura(QStringLiteral("A"))->resumo, esperados[i++]) << c.codificacao;
    }
    // A file with no ~V at all declares none either.
    EXPECT_EQ(leBem("~C|A|u|\x82t\x82|1||0|\n").procura(QStringLiteral("A"))->resumo, QStringLiteral("\u00e9t\u00e9"));
}

// The 2020 layout's type letters are read as the types they stand for; a letter it does not
// define leaves the concept unclassified, and is said.
TEST_F(LeitorBc3, ReadsTheTypesWrittenAsLetters)
{
    const Bc3::Ficheiro f = leBem("~C|W##||works|1||OB|\n~C|P|m2|item|1||EU|\n~C|X|u|aux|1||EA|\n~C|H1|h|labour|1||H|\n"
                                  "~C|Q1|h|machine|1||Q|\n~C|M1|u|material|1||MT|\n~C|%A|%|aux|3||%|\n~C|Z|u|z|1||ZZ|\n");
    // Codes are looked up without their trailing # marks, so W## is found as W. The unknown ZZ
    // gives 0 just as OB, EU and EA do, and the notice in ignorados is what tells it apart. %A
    // shares type 2 with the machine Q1, so percentagem() has to separate those two.
    for (const auto &[codigo, tipo] : {std::pair{"W", 0}, std::pair{"P", 0}, std::pair{"X", 0}, std::pair{"H1", 1}, std::pair{"Q1", 2},
                                       std::pair{"M1", 3}, std::pair{"%A", 2}, std::pair{"Z", 0}}) {
        ASSERT_TRUE(f.procura(QString::fromLatin1(codigo))) << codigo;
        EXPECT_EQ(f.procura(QString::fromLatin1(codigo))->tipo, tipo) << codigo;
    }
    EXPECT_TRUE(f.procura(QStringLiteral("%A"))->percentagem());
    EXPECT_FALSE(f.procura(QStringLiteral("M1"))->percentagem());
    ASSERT_EQ(f.ignorados.size(), 1);
    EXPECT_EQ(f.ignorados[0], Linguagens2::Traduz(13401).arg(8).arg(Linguagens2::Traduz(16603).arg(QStringLiteral("Z"), QStringLiteral("ZZ"))));
}

// Every fault of a file is named in one report, the first twenty each on its line and the rest
// counted; a text past its bound is cut and said.
TEST_F(LeitorBc3, NamesEveryFaultInOneBoundedReport)
{
    const Bc3::Leitura tres = Bc3::Le("~C|A|u|a|x||0|\n~C|B|u|b|1||0|\n~D|B|Y\\1\\z\\|\n~D|A|GONE\\1\\1\\|\n");
    ASSERT_FALSE(tres.ficheiro);
    const QStringList linhas = tres.erro.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 3) << tres.erro.toStdString();
    // An empty reason leaves just the start of the message, with line and concept, so this check
    // holds whatever reason follows.
    EXPECT_TRUE(linhas[0].startsWith(Linguagens2::Traduz(13400).arg(1).arg(QStringLiteral("A"), QString()))) << tres.erro.toStdString();
    EXPECT_TRUE(linhas[1].startsWith(Linguagens2::Traduz(13400).arg(3).arg(QStringLiteral("B"), QString()))) << tres.erro.toStdString();
    EXPECT_EQ(linhas[2], Linguagens2::Traduz(13400).arg(4).arg(QStringLiteral("A"), Linguagens2::Traduz(13405).arg(QStringLiteral("GONE"))));

    // Faults of every check at once, each record's, the undefined codes' and the loops', by line.
    const Bc3::Leitura todas = Bc3::Le("junk\n~C|A|u|a|1||0|\n~D|A|B\\1\\1\\|\n~C|B|u|b|x||0|\n~D|B|A\\1\\1\\|\n"
                                        "~D|C|GONE\\1\\1\\|\n~C|C|u|c|1||0|\n~C|A|u|again|1||0|\n~C|D|u|d|1||9|\n");
    ASSERT_FALSE(todas.ficheiro);
    const QStringList esperadas = {
        Linguagens2::Traduz(13401).arg(1).arg(Linguagens2::Traduz(13402)),
        Linguagens2::Traduz(13400).arg(4).arg(QStringLiteral("B"), Linguagens2::Traduz(13407).arg(QStringLiteral("x"))),
        Linguagens2::Traduz(13400).arg(5).arg(QStringLiteral("B"), Linguagens2::Traduz(13406).arg(QStringLiteral("A"))),
        Linguagens2::Traduz(13400).arg(6).arg(QStringLiteral("C"), Linguagens2::Traduz(13405).arg(QStringLiteral("GONE"))),
        Linguagens2::Traduz(13400).arg(8).arg(QStringLiteral("A"), Linguagens2::Traduz(13404).arg(2)),
        Linguagens2::Traduz(13400).arg(9).arg(QStringLiteral("D"), Linguagens2::Traduz(16604).arg(QStringLiteral("9")).arg(5)),
    };
    EXPECT_EQ(todas.erro.split(QLatin1Char('\n')), esperadas) << todas.erro.toStdString();

    QByteArray muitos;
    for (int i = 0; i < 25; ++i)
        muitos += "~C|A" + QByteArray::number(i) + "|u|a|bad||0|\n";
    const Bc3::Leitura r = Bc3::Le(muitos);
    ASSERT_FALSE(r.ficheiro);
    const QStringList ditas = r.erro.split(QLatin1Char('\n'));
    // 25 bad prices give 20 lines of their own and one closing line that counts the other 5.
    ASSERT_EQ(ditas.size(), 21);
    EXPECT_EQ(ditas.back(), Linguagens2::Traduz(16601).arg(5));

    const Bc3::Ficheiro longo = leBem("~C|A|u|a|1||0|\n~T|A|" + QByteArray(Bc3::TextoMaximo + 10, 'x') + "|\n");
    EXPECT_EQ(longo.procura(QStringLiteral("A"))->texto.size(), Bc3::TextoMaximo);
    ASSERT_EQ(longo.ignorados.size(), 1);
    EXPECT_TRUE(longo.ignorados[0].startsWith(Linguagens2::Traduz(13401).arg(2).arg(QString()))) << longo.ignorados[0].toStdString();
}

// Each bad file gives one message naming its line and, where there is one, its concept.
TEST_F(LeitorBc3, BadInputNamesTheLineAndTheConcept)
{
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int linha;
        const char *conceito; // empty: none named
        int texto;            // the reason's text number
    };
    // The reason depends on how far a value gets. 1,5x is no number and gives 13407; 1e308 is a
    // valid double, so as a price it gets as far as the limit and gives 17301; 1e300 as a type
    // gives 16604. In the cut file B is not named, because its record never ends. In the UTF-8 row
    // \xc3\xa9 is a valid letter and the \xff after it can never occur in UTF-8.
    const Caso casos[] = {
        {"text before the first record", "junk\n~V||FIEBDC-3/2020||||\n", 1, "", 13402},
        {"undefined child", "~V||||||\n~C|A|u|a|1||0|\n~D|A|B\\1\\2\\|\n", 3, "A", 13405},
        {"cycle", "~C|A|u|a|1||0|\n~C|B|u|b|1||0|\n~D|A|B\\1\\1\\|\n~D|B|A\\1\\1\\|\n", 4, "B", 13406},
        {"code defined twice", "~C|A|u|a|1||0|\n~C|B|u|b|1||0|\n~C|A|u|c|1||0|\n", 3, "A", 13404},
        {"chapter and code defined twice", "~C|A#||a|1||0|\n~C|A|u|c|1||0|\n", 2, "A", 13404},
        {"price that does not read", "~C|A|u|a|1||0|\n\n~C|B|u|b|1,5x||0|\n", 3, "B", 13407},
        {"yield that does not read", "~C|A|u|a|1||0|\n~C|B|u|b|1||0|\n~D|A|B\\1\\two\\|\n", 3, "A", 13407},
        {"measurement that does not read", "~C|A|u|a|1||0|\n~M|A|1\\|x|\n", 2, "A", 13407},
        {"price past what the program takes", "~C|A|u|a|1||0|\n~C|B|u|b|1e308||0|\n", 2, "B", 17301},
        {"yield past what the program takes", "~C|A|u|a|1||0|\n~C|B|u|b|1||0|\n~D|A|B\\1\\-2e13\\|\n", 3, "A", 17301},
        {"file cut in the middle", "~C|A|u|a|1||0|\n~C|B|u|b", 2, "", 13403},
        {"record with no field", "~C|A|u|a|1||0|\n~T\n~C|B|u|b|1||0|\n", 2, "", 13403},
        {"a second root", "~C|A##||a|1||0|\n~C|B##||b|1||0|\n", 2, "B", 13413},
        {"a text of a concept never defined", "~C|A|u|a|1||0|\n~T|Z|text|\n", 2, "Z", 13409},
        {"bad UTF-8, at its own line", "~V|||||UTF-8||\n~C|A|u|ok|1||0|\n~C|B|u|\xc3\xa9\xff|1||0|\n", 3, "", 13412},
        {"an empty file", " \r\n", 1, "", 16602},
        {"a type number out of range", "~C|A|u|a|1||0|\n~C|B|u|b|1||9|\n", 2, "B", 16604},
        {"a type number past any integer", "~C|A|u|a|1||1e300|\n", 1, "A", 16604},
        {"a measurement line's type past any integer", "~C|A|u|a|1||0|\n~M|A|1\\|2|1e300\\x\\2\\\\\\\\|\n", 2, "A", 16604},
        {"unknown encoding", "~V|||||EBCDIC||\n", 1, "", 13411},
        {"empty code", "~C||u|a|1||0|\n", 1, "", 13410},
    };
    for (const Caso &c : casos) {
        const Bc3::Leitura r = Bc3::Le(c.bytes);
        EXPECT_FALSE(r.ficheiro.has_value()) << c.nome;
        // Takes the wording up to the first place marker, so a row needs no arguments for its
        // reason. A text used in the table must therefore have words before its first marker, or
        // there is nothing to compare.
        const QString porque = Linguagens2::Traduz(c.texto).section(QLatin1Char('%'), 0, 0).trimmed();
        EXPECT_TRUE(r.erro.contains(porque)) << c.nome << ": " << r.erro.toStdString();
        // An empty conceito starts with the terminating zero, which selects the message that has a
        // line but no concept.
        const QString esperado = *c.conceito ? Linguagens2::Traduz(13400).arg(c.linha).arg(QString::fromLatin1(c.conceito), QString())
                                             : Linguagens2::Traduz(13401).arg(c.linha).arg(QString());
        EXPECT_TRUE(r.erro.startsWith(esperado)) << c.nome << ": " << r.erro.toStdString();
        // A value past the limit must also be told what the limit is.
        if (c.texto == 17301) {
            EXPECT_TRUE(r.erro.contains(FuncoesPublicas::FormataNumero(FuncoesPublicas::MontanteMaximo, 0))) << r.erro.toStdString();
        }
    }
}

// What the rest of the file does not depend on is skipped and said, never dropped silently.
TEST_F(LeitorBc3, SkipsAndSaysWhatNothingDependsOn)
{
    const Bc3::Ficheiro f = leBem("~C|A|u|a|1||0|\n~Z|whatever|\n~M|Q\\A|1\\|2|\\x\\2\\\\\\\\|\n~M|A|1\\|2|\\x\\2\\\\\\\\|\n");
    ASSERT_EQ(f.ignorados.size(), 2);
    EXPECT_TRUE(f.ignorados[0].startsWith(Linguagens2::Traduz(13401).arg(2).arg(QString()))) << f.ignorados[0].toStdString();
    EXPECT_TRUE(f.ignorados[1].contains(QStringLiteral("\"Q\""))) << f.ignorados[1].toStdString();
    EXPECT_EQ(f.naoGuardados.at(QStringLiteral("Z")), 1);
    EXPECT_EQ(f.medicoes.size(), 1u);
}

TEST_F(LeitorBc3, AnAddedMeasurementJoinsTheOneItAddsTo)
{
    // The first ~N has the same parent and child as the ~M, so its line is appended and the totals
    // add up, 2 + 3 = 5. The second names B without a parent, which matches no earlier
    // measurement, and starts one of its own with total 4.
    const Bc3::Ficheiro f = leBem("~C|A|u|a|1||0|\n~C|B|u|b|1||0|\n~M|A\\B|1\\|2|\\x\\2\\\\\\\\|\n"
                                  "~N|A\\B|1\\|3|\\y\\3\\\\\\\\|\n~N|B|1\\|4|\\z\\4\\\\\\\\|\n");
    ASSERT_EQ(f.medicoes.size(), 2u);
    EXPECT_EQ(f.medicoes[0].total, 5.0);
    ASSERT_EQ(f.medicoes[0].linhas.size(), 2u);
    EXPECT_EQ(f.medicoes[0].linhas[1].comentario, QStringLiteral("y"));
    EXPECT_EQ(f.medicoes[1].total, 4.0);
}

TEST_F(LeitorBc3, RefusesAFileBeyondItsBoundBeforeReadingIt)
{
    // Declared before the QFile so that it is destroyed after it: the file is closed by the time
    // the folder is deleted, also when an ASSERT leaves the test early.
    QTemporaryDir pasta;
    QFile f(pasta.filePath(QStringLiteral("big.bc3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(Bc3::TamanhoMaximo + 1)); // sparse: no disk spent
    f.close();
    const Bc3::Leitura r = Bc3::LeFicheiro(f.fileName());
    EXPECT_FALSE(r.ficheiro.has_value());
    // A refusal alone would not say why; the 256 ties it to the size limit.
    EXPECT_TRUE(r.erro.contains(QStringLiteral("256"))) << r.erro.toStdString();
}

// A chain of breakdowns far deeper than any stack follows.
TEST_F(LeitorBc3, FollowsAVeryDeepChainOfBreakdowns)
{
    QByteArray bytes;
    const int n = 100000;
    // Builds C0 to C99999, each broken down into the next. The last one gets no ~D, because its
    // child would not be defined.
    for (int i = 0; i < n; ++i) {
        bytes += "~C|C" + QByteArray::number(i) + "|u|c|1||0|\n";
        if (i + 1 < n)
            bytes += "~D|C" + QByteArray::number(i) + "|C" + QByteArray::number(i + 1) + "\\1\\1\\|\n";
    }
    EXPECT_EQ(leBem(bytes).conceitos.size(), std::size_t(n));
    // The same bytes plus one link from C99999 back to C0, so the loop is the one thing that
    // separates the refused text from the accepted one.
    bytes += "~D|C" + QByteArray::number(n - 1) + "|C0\\1\\1\\|\n";
    EXPECT_FALSE(Bc3::Le(bytes).ficheiro.has_value());
}

} // namespace

namespace {

// Junk is refused at once, or, where it happens to look like records of no known type, skipped
// with a list that stops naming them after the first hundred.
TEST_F(LeitorBc3, JunkIsRefusedOrSkippedWithABoundedList)
{
    QByteArray lixo(4 * 1024 * 1024, '\0');
    // A fixed start value gives the same junk on every run. It must not be 0, because shifts and
    // exclusive ors would then keep producing 0.
    quint32 x = 2463534242u;
    for (char &c : lixo) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    const Bc3::Leitura r = Bc3::Le(QByteArray("~V||FIEBDC-3/2020|||ANSI||\n") + lixo);
    EXPECT_FALSE(r.ficheiro.has_value());
    EXPECT_FALSE(r.erro.isEmpty());

    QByteArray registos = "~C|A|u|a|1||0|\n";
    for (int i = 0; i < 5000; ++i)
        registos += "~ZZ" + QByteArray::number(i % 7) + "|x|\n";
    const Bc3::Ficheiro f = leBem(registos);
    // The first 100 records are named and one closing entry counts the rest, 5000 - 100 = 4900.
    EXPECT_EQ(f.ignorados.size(), 101);
    EXPECT_EQ(f.ignorados.back(), Linguagens2::Traduz(13425).arg(4900));
    // The bound applies to the list and not to the counts: the seven types ZZ0 to ZZ6 still add up
    // to all 5000 records.
    int contados = 0;
    for (const auto &[tipo, n] : f.naoGuardados)
        contados += n;
    EXPECT_EQ(contados, 5000);
}

} // namespace
