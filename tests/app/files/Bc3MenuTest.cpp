#include "app/files/FicheirosFixture.h"

#include "app/startup/Module1.h"
#include "budget/bc3/LeitorBc3.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/Linguagens2.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

using ui::MsgAnswer;

namespace {

// A root, a chapter and an item priced by its breakdown otherwise than the file states.
const QByteArray kOrcamento = "~V|Other|FIEBDC-3/2020|Other||ANSI||2||\r\n"
                              "~K|\\2\\3\\3\\2\\2\\2\\2\\EUR\\||\\2\\\\\\\\\\\\\\\\\\\\\\\\EUR\\|\r\n"
                              "~C|OBRA##||Casa|50||0|\r\n"
                              "~D|OBRA##|C1#\\1\\1\\|\r\n"
                              "~C|C1#||Paredes|50||0|\r\n"
                              "~D|C1#|P1\\1\\5\\|\r\n"
                              "~C|P1|m2|Parede|10||0|\r\n"
                              "~D|P1|MO\\1\\0.5\\|\r\n"
                              "~C|MO|h|Pedreiro|18||1|\r\n"
                              "~X|P1|info|\r\n";

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class Bc3MenuTest : public FicheirosJanelaTest
{
};

// Import opens a new budget after asking whose prices to keep and saying what was not kept;
// export writes it back after asking the encoding.
TEST_F(Bc3MenuTest, AFileImportsAsANewBudgetAndExportsBack)
{
    frmMain &m = arranca();
    const QString bc3 = dados.path(QStringLiteral("casa.bc3"));
    escreve(bc3, kOrcamento);
    scriptedHost().expectOpenFile(bc3, Linguagens2::Traduz(13440));
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Casa")), Linguagens2::Traduz(13440));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(13443));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13417).arg(QStringLiteral("X")).arg(1));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3")));
    EXPECT_TRUE(scriptedHost().drained());
    ASSERT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Casa.bvx")));
    EXPECT_EQ(linhas(DbOrcamento, QStringLiteral("Artigos")), 2);
    // The file's price was kept: 5 x 10.
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE Art = 'P1'")).toDouble(), 5);

    const QString saida = dados.path(QStringLiteral("Saida.bc3"));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(13444));
    // The price kept is the article's direct price beside its breakdown: said before writing.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13433));
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Saida")), Linguagens2::Traduz(13441));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileExportarBc3")));
    EXPECT_TRUE(scriptedHost().drained());
    const Bc3::Leitura lida = Bc3::LeFicheiro(saida);
    ASSERT_TRUE(lida.ficheiro) << lida.erro.toStdString();
    const Bc3::Conceito &raiz = lida.ficheiro->conceitos[std::size_t(lida.ficheiro->raiz)];
    EXPECT_DOUBLE_EQ(raiz.preco, 50);
}

// Cancelled at the question of what the file cannot hold, or at the encoding, nothing is written.
TEST_F(Bc3MenuTest, AnExportCancelledWritesNothing)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(13444));
    m.mnuFileExportarBc3_Click();
    // The example budget's margins and direct prices have no place of their own in the file.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(13444));
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(13445));
    m.mnuFileExportarBc3_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(QDir(dados.path(QString())).entryList({QStringLiteral("*.bc3")}, QDir::Files).isEmpty());
}

TEST_F(Bc3MenuTest, ABadFileIsRefusedWithItsLineAndNoBudgetIsMade)
{
    frmMain &m = arranca();
    const QString antes = CaminhoOrcamento;
    const QString bc3 = dados.path(QStringLiteral("mau.bc3"));
    escreve(bc3, "~C|A##||a|1||0|\n~D|A##|B\\1\\1\\|\n");
    scriptedHost().expectOpenFile(bc3);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13400).arg(2).arg(QStringLiteral("A"), QString()));
    m.mnuFileImportarBc3_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(CaminhoOrcamento, antes);
}

TEST_F(Bc3MenuTest, APriceBankGoesIntoTheOpenPriceDatabaseInAdministratorMode)
{
    frmMain &m = arranca();
    const qint64 antes = linhas(DbBaseDados, QStringLiteral("Recursos"));
    const QString bc3 = dados.path(QStringLiteral("banco.bc3"));
    escreve(bc3, kOrcamento);
    DefineModoAdministrador(true);
    scriptedHost().expectOpenFile(bc3, Linguagens2::Traduz(13442));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13446).arg(1).arg(1));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13419));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3BD")));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(linhas(DbBaseDados, QStringLiteral("Recursos")), antes + 1);
}

// A FIEBDC-3 file the desktop opens with the program is imported once the program is up: the file
// is not asked for, and the budget open at the start stays open until the user names the new one.
TEST_F(Bc3MenuTest, AFileTheDesktopOpensIsImportedAsANewBudgetOnceTheProgramIsUp)
{
    const QString bc3 = dados.path(QStringLiteral("casa.bc3"));
    escreve(bc3, kOrcamento);
    Module1::setArgumentos({bc3});
    const auto limpa = qScopeGuard([] { Module1::setArgumentos({}); });
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Casa")), Linguagens2::Traduz(13440));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(13443));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13417).arg(QStringLiteral("X")).arg(1));
    arranca();
    QCoreApplication::processEvents();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Casa.bvx")));
    EXPECT_EQ(linhas(DbOrcamento, QStringLiteral("Artigos")), 2);
}

// Started with a FIEBDC-3 file, the program opens the last budget as a plain start does: an import
// the user cancels at the new budget's name leaves it open.
TEST_F(Bc3MenuTest, AFileTheDesktopOpensKeepsTheLastBudgetWhenTheImportIsCancelled)
{
    arranca();
    const QString ultimo = CaminhoOrcamento;
    ASSERT_TRUE(DbOrcamento.isOpen());
    const auto limpa = qScopeGuard([] { Module1::setArgumentos({}); });
    // A download keeps its name, or has lost its extension: known by its first bytes. Either is
    // offered as a budget beside it, under its own name.
    for (const char *nome : {"Transferências/casa.bc3", "Transferências/casa"}) {
        SCOPED_TRACE(nome);
        const QString bc3 = dados.path(QString::fromUtf8(nome));
        QDir().mkpath(QFileInfo(bc3).absolutePath());
        escreve(bc3, kOrcamento);
        Module1::setArgumentos({bc3});
        scriptedHost().reset();
        scriptedHost().expectSaveFile(std::nullopt, Linguagens2::Traduz(13440));
        reinicia();
        QCoreApplication::processEvents();
        EXPECT_TRUE(scriptedHost().drained());
        ASSERT_EQ(scriptedHost().asked().size(), 1);
        EXPECT_EQ(scriptedHost().asked().front().text, dados.path(QStringLiteral("Transferências/casa.bvx")));
        EXPECT_EQ(CaminhoOrcamento, ultimo);
        EXPECT_TRUE(DbOrcamento.isOpen());
        EXPECT_FALSE(QFileInfo::exists(dados.path(QStringLiteral("Transferências/casa.bvx"))));
        QFile::remove(bc3);
    }
}

// A FIEBDC-3 file double-clicked in a folder the user cannot write in (a share given to read
// only) is offered as a new budget under its name where the user can write: the last budget's
// folder. Chosen in the share all the same, the refusal names the folder and why, and nothing is
// made.
TEST_F(Bc3MenuTest, AFileTheDesktopOpensInAFolderThatCannotBeWrittenIsOfferedWhereTheUserCanWrite)
{
    arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    const QString ultimo = CaminhoOrcamento;
    const QString partilha = dados.path(QStringLiteral("Partilha"));
    QDir().mkpath(partilha);
    const QString bc3 = partilha + QStringLiteral("/casa.bc3");
    escreve(bc3, kOrcamento);
    const PastaFechada fechada(partilha);
    if (!fechada.fechada())
        GTEST_SKIP() << "no folder can be closed to writing here";
    const auto limpa = qScopeGuard([] { Module1::setArgumentos({}); });
    Module1::setArgumentos({bc3});
    scriptedHost().reset();
    scriptedHost().expectSaveFile(std::nullopt, Linguagens2::Traduz(13440));
    reinicia();
    QCoreApplication::processEvents();
    ASSERT_TRUE(scriptedHost().drained());
    EXPECT_EQ(scriptedHost().asked().front().text.toStdString(), QFileInfo(ultimo).absoluteDir().filePath(QStringLiteral("casa.bvx")).toStdString());

    const QString naPartilha = partilha + QStringLiteral("/casa.bvx");
    scriptedHost().reset();
    scriptedHost().expectSaveFile(naPartilha, Linguagens2::Traduz(13440));
    scriptedHost().expectMessage(MsgAnswer::Ok, QDir::toNativeSeparators(partilha) + QStringLiteral(": ") + Linguagens2::Traduz(12001));
    reinicia();
    QCoreApplication::processEvents();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFileInfo::exists(naPartilha));
    EXPECT_EQ(CaminhoOrcamento, ultimo);
}
