/*
 * Drives the menu commands that make a measurement file or add budget lines to it, and checks the
 * result by opening the files directly. Each test builds a small two-line budget on disk, scripts
 * the answers to the dialogs it expects, runs the command and then counts rows or compares file
 * bytes. The open budget, its connection and the measurement file are globals (CaminhoOrcamento,
 * DbOrcamento, CaminhoAutos), so the order in which a test sets them matters.
 */
#include "app/files/FicheirosFixture.h"

#include "budget/quantities/FicheiroAutos.h"
#include "common/Linguagens2.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFileInfo>

using ui::MsgAnswer;

class AutosTest : public FicheirosJanelaTest
{
protected:
    // A budget with two lines, made beside the open one and left closed.
    QString outroOrcamento(const QString &nome)
    {
        // CriarOrcamento takes no path and creates the file CaminhoOrcamento names, so the global
        // is pointed at the new file and put back before returning. DbOrcamento is not touched
        // here.
        const QString anterior = CaminhoOrcamento;
        CaminhoOrcamento = dados.path(nome);
        BasesDeDados::CriarOrcamento();
        {
            // The inner scope closes this connection before the path is handed out, so callers get
            // a file this helper no longer holds open.
            db::Database o = db::Database::open(CaminhoOrcamento);
            o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold) VALUES (1, '1', 'Muros', 1, 1)"));
            o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Quantidade, Capitulo, Bold) VALUES (2, '1.1', 'Bloco', 10, 2, 0)"));
        }
        const QString caminho = CaminhoOrcamento;
        CaminhoOrcamento = anterior;
        return caminho;
    }
};

// The lines of another budget are read through a connection of its own: the open budget stays
// the open one and the other file is not written.
TEST_F(AutosTest, AddingAnotherBudgetKeepsTheOpenBudget)
{
    frmMain &m = arranca();
    const QString aberto = CaminhoOrcamento;
    // Kept to compare with DbOrcamento afterwards: an equal path alone would not show that the
    // connection stayed the same.
    const db::Database ligacao = DbOrcamento;
    const QString outro = outroOrcamento(QStringLiteral("Outro.bvx"));
    const QByteArray antes = conteudo(outro);

    CaminhoAutos = dados.path(QStringLiteral("Medicoes.aut"));
    BasesDeDados::CriarFicheiroAutos(CaminhoAutos);
    // Each round adds the same two lines, so 2 x 2 gives 4 rows. The highest Ordem must also be 4;
    // had the second set kept its own numbers 1 and 2, it would still be 2.
    for (int vez = 1; vez <= 2; ++vez) {
        scriptedHost().expectOpenFile(outro, QStringLiteral("Selecionar orçamento a importar"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1000));
        ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuimportarautos2")));
    }
    EXPECT_EQ(CaminhoOrcamento, aberto);
    EXPECT_TRUE(DbOrcamento == ligacao);
    EXPECT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(conteudo(outro), antes);

    db::Database autos = db::Database::open(CaminhoAutos, db::Database::Mode::ReadOnly);
    EXPECT_EQ(linhas(autos, QStringLiteral("Artigos")), 4);
    EXPECT_EQ(autos.scalar(QStringLiteral("SELECT MAX(Ordem) FROM Artigos")).toLong(), 4) << "the second set follows the first";

    // Cancel at the question: nothing added.
    scriptedHost().expectOpenFile(outro);
    scriptedHost().expectMessage(MsgAnswer::Cancel);
    m.mnuimportarautos2_Click();
    EXPECT_EQ(linhas(autos, QStringLiteral("Artigos")), 4);
}

TEST_F(AutosTest, WithoutAMeasurementFileAddingAnotherBudgetDoesNothing)
{
    frmMain &m = arranca();
    CaminhoAutos.clear();
    m.mnuimportarautos2_Click();
    // Neither the file question nor a message may appear, since the command has to stop before its
    // first dialog.
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(AutosTest, AMeasurementFileIsMadeFromTheOpenBudgetUnderItsSuffixConfirmedAndNeverOverwritten)
{
    frmMain &m = arranca();
    m.openfile(outroOrcamento(QStringLiteral("Obra.bvx")));
    const QString autos = dados.path(QStringLiteral("Obra.aut"));
    // Typed without the suffix: the file made carries it, and the user is told which it is.
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Obra")), QStringLiteral("Criar ficheiro de autos"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7000).arg(QDir::toNativeSeparators(autos)));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuCriarFicheiroAutos")));
    EXPECT_EQ(CaminhoAutos, autos);
    EXPECT_FALSE(QFileInfo::exists(dados.path(QStringLiteral("Obra"))));
    {
        db::Database f = db::Database::open(autos, db::Database::Mode::ReadOnly);
        EXPECT_EQ(linhas(f, QStringLiteral("Artigos")), 2);
        EXPECT_TRUE(f.scalar(QStringLiteral("SELECT PrecoUnitario FROM Artigos WHERE Ordem = 2")).isNull())
            << "a line without cost has no price";
    }
    const QByteArray antes = conteudo(autos);
    // The same bare name again: "Obra" is free on disk but "Obra.aut" is taken, so the refusal
    // depends on testing the name with its suffix.
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Obra")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O ficheiro já existe. Não é possível sobrepor"));
    m.mnuCriarFicheiroAutos_Click();
    EXPECT_EQ(conteudo(autos), antes);
}

// With no measurement file yet, the budget's own lines go into the file named after it.
TEST_F(AutosTest, AddingTheBudgetMakesTheFileNamedAfterIt)
{
    frmMain &m = arranca();
    m.openfile(outroOrcamento(QStringLiteral("Casa.bvx")));
    // Cleared after the budget is opened, so the command has to derive the path itself: Casa.bvx
    // gives Casa.aut, with no save dialog scripted.
    CaminhoAutos.clear();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1001));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuimportarautos")));
    EXPECT_EQ(CaminhoAutos, dados.path(QStringLiteral("Casa.aut")));
    db::Database f = db::Database::open(CaminhoAutos, db::Database::Mode::ReadOnly);
    EXPECT_EQ(linhas(f, QStringLiteral("Artigos")), 2);
}
