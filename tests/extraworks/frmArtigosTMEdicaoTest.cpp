/*
 * Opens real frmArtigosTM windows on a budget database, acts on them as a user would, and compares
 * the grid with what was stored. Edits go through the escreve helper, which passes the text from
 * the selected cells through the edit box to the commit, while campo, registo and conta read the
 * result back from the database and not from the grid. Messages, inputs and modal windows are
 * answered by a scripted host, so an expectation has to be queued before the action that raises
 * it. The tests share global settings and registries with the code under test, and some of these
 * are reset in TearDown and others inside the test that changes them. Several tests compare whole
 * rows or the bytes of the file before and after, to show that a refused or local change touched
 * nothing else.
 */
#include "extraworks/FixtureListaTM.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/categories/frmCriarPrecoDireto.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Linguagens2.h"
#include "platform/shell/Shell.h"
#include "printing/RegistoRelatorios.h"
#include "printing/listings/Listagens.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ui::MsgAnswer;
using F = frmArtigosTM;
namespace Texto = ListaArtigosTexto;

// A proposal's list being edited: proposal 7 with lines of its own, beside proposal 8's and the
// budget's articles.
class frmArtigosTMEdicaoTest : public FixtureListaTM
{
protected:
    // The flags are globals that outlive the window, so a value left by one test would change how
    // the next one starts. They are reset before the base class takes the database down.
    void TearDown() override
    {
        AbrirArtigoSeguinte = false;
        PrecoArtigoAlterado = false;
        ArtigoRevisto = false;
        ModoVistaExpandida = false;
        FixtureListaTM::TearDown();
    }

    // n plain lines of proposal 7, numbered 1 to n, all at level 0, quantity 1.
    std::vector<qint64> linhas(int n)
    {
        // The ids come back in line order from index 0 while grid rows start at 1, so ids[0] is
        // row 1 and ids[2] is row 3.
        std::vector<qint64> ids;
        for (int i = 1; i <= n; ++i)
            ids.push_back(linha(p7, i, {{"Art", QString::number(i)}, {"Descricao", QStringLiteral("L%1").arg(i)},
                                        {"Unidade", QStringLiteral("m2")}, {"Quantidade", 1.0}, {"Margem", 1.0},
                                        {"Capitulo", 0}, {"Bold", false}}));
        return ids;
    }

    // Every field of a row, by name.
    QMap<QString, db::Value> registo(const char *tabela, qint64 id)
    {
        // The map stays empty when no row has this id. Two snapshots compare equal only if field
        // names and values all agree, which is how the tests show that a row was left alone.
        QMap<QString, db::Value> campos;
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {id});
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            campos.insert(rs.fieldName(i), rs.value(i));
        return campos;
    }
    // Reads the stored value, so a change that only reached the grid does not pass. The column
    // name is put straight into the SQL text and must be a plain column name; only the id is
    // bound.
    db::Value campo(qint64 id, const char *nome)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM TMArtigos WHERE ID = ?").arg(QLatin1String(nome)), {id});
    }
    qint64 conta(const QString &sql, const db::Params &p = {}) { return DbOrcamento.scalar(sql, p).toLong(); }

    // Types texto into a column over rows de..ate as the user does: F2, the text, the box left.
    static void escreve(F &w, int de, int ate, int coluna, const QString &texto)
    {
        // The first row given becomes the current one and the second the far end of the selection.
        // Tests that depend on the number of selected rows rely on this order, with de not below
        // ate.
        w.MSFG->select(de, coluna, ate, coluna);
        w.msfg_keydown(113, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = false;
        w.MSFG->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents(); // the box's commit runs once the focus has moved
    }

    // Registers a bare ChildWindow under the form's name, enough to see which properties the list
    // hands over. The name is captured by value because the factory runs after this function has
    // returned.
    static void regista(const char *forma, WindowRegistry::Policy politica = WindowRegistry::Policy::New)
    {
        const QString nome = QString::fromLatin1(forma);
        WindowRegistry::registerWindow(nome, QString(), politica, [nome] { return new ChildWindow(nome); });
    }
};

TEST_F(frmArtigosTMEdicaoTest, ATypedCellStoresOnlyItsFieldAndTheStampOnItsRow)
{
    const std::vector<qint64> ids = linhas(3);
    auto w = abre(p7);
    ui::FlexGrid &g = *w->MSFG;
    const QString eu = shell::currentUserName();

    // A description writes the description and the stamp, nothing else.
    const auto antes = registo("TMArtigos", ids[1]);
    escreve(*w, 2, 2, F::ColDescricao, QStringLiteral("Parede nova"));
    auto depois = registo("TMArtigos", ids[1]);
    EXPECT_EQ(depois.value(QStringLiteral("Descricao")).toText(), QStringLiteral("Parede nova"));
    EXPECT_TRUE(depois.value(QStringLiteral("ultimoutilizador")).toText().startsWith(eu + QLatin1Char(' ')));
    // compare returns 0 on a match, so the condition holds for fields that are neither the
    // description nor the stamp. Those must be equal in both snapshots.
    for (const QString &nome : antes.keys())
        if (nome.compare(QLatin1String("Descricao"), Qt::CaseInsensitive) && nome.compare(QLatin1String("ultimoutilizador"), Qt::CaseInsensitive)) {
            EXPECT_EQ(depois.value(nome), antes.value(nome)) << nome.toStdString();
        }
    EXPECT_EQ(g.TextMatrix(2, F::ColUltimoUtilizador), depois.value(QStringLiteral("ultimoutilizador")).toText());
    EXPECT_EQ(fundo(g, 2, F::ColUltimoUtilizador), RGB(0, 255, 0));
    EXPECT_EQ(fundo(g, 1, F::ColUltimoUtilizador), -1) << "only the edited row is coloured";
    // A login longer than the stamp's field is cut to fit, never refused.
    w->UtilizadorActual = QString(300, QLatin1Char('a'));
    // The 300 letters alone overflow the field, so the stored stamp is exactly the first 255 of
    // them. The unit has to be stored as well, since a failed stamp would take the whole write
    // with it.
    escreve(*w, 3, 3, F::ColUnidade, QStringLiteral("m3"));
    EXPECT_EQ(campo(ids[2], "Unidade").toText(), QStringLiteral("m3"));
    EXPECT_EQ(campo(ids[2], "ultimoutilizador").toText(), QString(255, QLatin1Char('a')));

    // Quantities and margins: expressions evaluated, errors refused with the old value kept.
    struct Caso
    {
        // One typed text with the value expected in the file afterwards. For a refused text,
        // guardado is the value that was there before.
        int coluna;
        const char *texto;
        const char *campo;
        double guardado;
        bool recusado;
    };
    const Caso casos[] = {
        {F::ColQuantidade, "2*3,5", "Quantidade", 7, false},
        {F::ColQuantidade, "2*/3", "Quantidade", 7, true},
        {F::ColMargem, "0", "Margem", 1, false},
        {F::ColMargem, "1,3", "Margem", 1.3, false},
        {F::ColMargem, "abc", "Margem", 1.3, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // The message is raised inside escreve, so it is queued first, and it must quote the text
        // exactly as typed.
        if (c.recusado)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5124).arg(QString::fromUtf8(c.texto)));
        escreve(*w, 1, 1, c.coluna, QString::fromUtf8(c.texto));
        EXPECT_DOUBLE_EQ(campo(ids[0], c.campo).toDouble(), c.guardado);
    }
    EXPECT_EQ(g.TextMatrix(1, F::ColQuantidade), QStringLiteral("7"));
}

// Covers both sides of the currency conversion: the file holds the price multiplied by
// DivisorMoeda, while the grid's cost moves by the amount typed.
TEST_F(frmArtigosTMEdicaoTest, ADirectPriceIsStoredInEscudosAndMovesTheCostByTheDifference)
{
    const qint64 id = linha(p7, 1, {{"Art", QStringLiteral("1")}, {"Descricao", QStringLiteral("Muro")}, {"Quantidade", 2.0},
                                    {"Margem", 1.0}, {"Capitulo", 0}, {"Bold", false}});
    sql("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 1)", {id, f.R1});
    // With this divisor a typed 10 is stored as 10 * 200.482 = 2004.82.
    DivisorMoeda = 200.482;
    auto w = abre(p7);
    ui::FlexGrid &g = *w->MSFG;
    // The composition column is filled before the price is typed, so the PD- mark found later
    // shows that the edit refreshed the summary.
    w->VerComposicao();
    // The line already has a resource in its composition, so its cost need not start at zero. The
    // test therefore measures the difference the direct price makes and not the total.
    const double custoAntes = Texto::Numero(g.TextMatrix(1, F::ColCusto)).value_or(0);
    escreve(*w, 1, 1, F::ColPrecoDirecto, QStringLiteral("10"));
    // The composition summary names the new direct price.
    EXPECT_TRUE(g.TextMatrix(1, F::ColComposicao).contains(QStringLiteral("PD-"))) << g.TextMatrix(1, F::ColComposicao).toStdString();
    EXPECT_NEAR(campo(id, "PrecoDirecto").toDouble(), 2004.82, 1e-9);
    EXPECT_FALSE(campo(id, "TipoPrecoDirecto").isNull()) << "a first direct price takes the combo's category";
    EXPECT_NEAR(Texto::Numero(g.TextMatrix(1, F::ColCusto)).value_or(0) - custoAntes, 10, 1e-4);
    // Cleared: no price and no category.
    escreve(*w, 1, 1, F::ColPrecoDirecto, QString());
    EXPECT_EQ(campo(id, "PrecoDirecto").toDouble(), 0);
    EXPECT_TRUE(campo(id, "TipoPrecoDirecto").isNull());
    EXPECT_TRUE(g.TextMatrix(1, F::ColNomeTipoPrecoDirecto).isEmpty());
}

TEST_F(frmArtigosTMEdicaoTest, ATextOverThreeRowsFillsThemOverFourOnlyTheCurrentAndAMarginAnyNumber)
{
    const std::vector<qint64> ids = linhas(8);
    auto w = abre(p7);
    auto descricoes = [&] {
        QStringList d;
        for (qint64 id : ids)
            d << campo(id, "Descricao").toText();
        return d;
    };
    escreve(*w, 1, 3, F::ColDescricao, QStringLiteral("X"));
    // The fourth description is included to show that the fill ends with the selection.
    EXPECT_EQ(descricoes().mid(0, 4), (QStringList{"X", "X", "X", "L4"}));
    escreve(*w, 5, 8, F::ColDescricao, QStringLiteral("Y"));
    // Rows 5 to 8 are four rows, one more than a text may fill, so only row 5, the current one,
    // takes the new description.
    EXPECT_EQ(descricoes().mid(4), (QStringList{"Y", "L6", "L7", "L8"}));
    // Rows 2 to 7 are ids[1] to ids[6]. Six rows is past the limit for texts, yet all of them take
    // the margin, and rows 1 and 8 just outside the selection keep 1.0.
    escreve(*w, 2, 7, F::ColMargem, QStringLiteral("1,5"));
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(campo(ids[std::size_t(i)], "Margem").toDouble(), i >= 1 && i <= 6 ? 1.5 : 1.0) << i;
}

TEST_F(frmArtigosTMEdicaoTest, ALockedBudgetRefusesEveryWriteAndKeepsTheFile)
{
    linhas(4);
    f.reabre(true);
    OrcamentoBloqueado = true;
    // Taken after the reopening and before the window opens, so the comparison at the end also
    // covers anything that opening or closing the window might write.
    const QByteArray antes = f.conteudo();
    auto w = abre(p7);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    escreve(*w, 2, 2, F::ColDescricao, QStringLiteral("nunca"));
    EXPECT_EQ(w->MSFG->TextMatrix(2, F::ColDescricao), QStringLiteral("L2"));
    // Two rows drawn downwards are the case in which Remover_Click on an unlocked budget would
    // warn and copy the file, so the missing copy below means something.
    w->MSFG->select(2, F::ColDescricao, 3, F::ColDescricao);
    // The lock comes first: no question, no copy.
    for (const char *comando : {"InserirArtigo_Click", "Remover_Click", "NovoArtigo_Click", "AumentaNivel"}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        EXPECT_TRUE(ChamaOperacao(w.get(), comando)) << comando;
    }
    // The window is closed before the bytes are compared, so a write made on closing would be
    // noticed too.
    w.reset();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_TRUE(QDir(QFileInfo(f.caminho()).absolutePath()).entryList({QStringLiteral("Cópia*")}).isEmpty());
    // The lock is a global that this class's TearDown does not reset, so it is lifted here.
    OrcamentoBloqueado = false;
}

// Two windows on the proposal: a step from a level the other window changed is refused, naming
// the line and its stored level.
TEST_F(frmArtigosTMEdicaoTest, ALevelStepFromALevelChangedInAnotherWindowIsRefused)
{
    const std::vector<qint64> ids = linhas(3);
    auto a = abre(p7), b = abre(p7);
    a->MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    a->AumentaNivel();
    ASSERT_EQ(campo(ids[2], "Capitulo").toLong(), 1);
    const QByteArray antes = f.conteudo();
    b->MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7454).arg(Linguagens2::Traduz(9366),
                                                                             Linguagens2::Traduz(5351).arg(QStringLiteral("3"), QStringLiteral("1"))));
    b->AumentaNivel();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(f.conteudo(), antes);
    // The refusal also brings b's grid up to date: it now shows the stored 1, so a further step
    // would start from the right level. Nothing was written, as the unchanged bytes show.
    EXPECT_EQ(b->MSFG->TextMatrix(3, F::ColCapitulo), QStringLiteral("1"));
}

TEST_F(frmArtigosTMEdicaoTest, InsertingRenumbersThisProposalOnlyAndAppendingIsCappedAtForty)
{
    std::vector<qint64> ids = linhas(9);
    sql("UPDATE TMArtigos SET Capitulo = 2 WHERE ID = ?", {ids[6]});
    // The sum of the order numbers would grow if the renumbering reached any line of proposal 8.
    const qint64 outraAntes = conta(QStringLiteral("SELECT SUM(Ordem) FROM TMArtigos WHERE TMID = ?"), {p8});
    auto w = abre(p7);
    w->MSFG->select(7, F::ColQuantidade, 7, F::ColQuantidade);
    w->InserirArtigo_Click();
    // RowData holds the line's id, which links the new grid row to its stored record.
    const qint64 novo = w->MSFG->RowData(7);
    EXPECT_EQ(campo(novo, "Ordem").toLong(), 7);
    EXPECT_EQ(campo(novo, "Capitulo").toLong(), 2);
    EXPECT_EQ(campo(novo, "TMID").toLong(), p7);
    EXPECT_EQ(campo(ids[6], "Ordem").toLong(), 8);
    EXPECT_EQ(campo(ids[8], "Ordem").toLong(), 10);
    EXPECT_EQ(campo(ids[5], "Ordem").toLong(), 6);
    EXPECT_EQ(conta(QStringLiteral("SELECT SUM(Ordem) FROM TMArtigos WHERE TMID = ?"), {p8}), outraAntes);
    EXPECT_EQ(w->MSFG->Row(), 7);
    EXPECT_EQ(w->MSFG->Col(), int(F::ColDescricao));

    // There are 10 lines at this point. Asking for 60 adds only 40, giving 50, and the second
    // call, whose input is cancelled, adds none. The grid counts 51 rows because of its heading
    // row.
    scriptedHost().expectInput(QStringLiteral("60"), Linguagens2::Traduz(2004));
    w->NovoArtigo_Click();
    scriptedHost().expectInput(std::nullopt, Linguagens2::Traduz(2004));
    w->NovoArtigo_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {p7}), 50);
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(Ordem) FROM TMArtigos WHERE TMID = ?"), {p7}), 50);
    EXPECT_EQ(w->MSFG->Rows(), 51);
}

// Follows the three outcomes of a removal: a confirmed one of several lines, one cancelled after
// the copy, and one from an upward selection, which counts as a single line.
TEST_F(frmArtigosTMEdicaoTest, RemovingSeveralLinesCopiesTheFileFirstAndTakesTheirCompositions)
{
    std::vector<qint64> ids = linhas(6);
    // The third line carries the number of a budget article: the budget's article and its
    // composition never answer for it.
    sql("UPDATE TMArtigos SET ID = ? WHERE ID = ?", {f.art3, ids[2]});
    // The list of ids has to follow the changed number, since the inserts and counts below look
    // the line up by it.
    ids[2] = f.art3;
    for (qint64 id : {ids[2], ids[3]})
        sql("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 1)", {id, f.R1});
    const auto orcamentoAntes = registo("Artigos", f.art3);
    const qint64 composicaoAntes = conta(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Artigo = ?"), {f.art3})
                                   + conta(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {f.art3});
    // With an empty budget composition, the unchanged count checked later would prove nothing.
    ASSERT_GT(composicaoAntes, 0);
    const QDir pasta(QFileInfo(f.caminho()).absolutePath());
    // An older copy whose number the count would repeat is kept.
    QFile antiga(pasta.filePath(QStringLiteral("Cópia 1 (unir).bvx")));
    ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
    antiga.write("antiga");
    antiga.close();
    // One copy exists, so counting would give the next one number 2, which this file already has.
    // The removal must move on to 3 and leave these contents alone.
    QFile::rename(antiga.fileName(), pasta.filePath(QStringLiteral("Cópia 2 (unir).bvx")));

    auto w = abre(p7);
    w->MSFG->select(3, F::ColDescricao, 5, F::ColDescricao);
    // The answers are used in this order: first the warning for several lines, then the message
    // naming the copy. Cancelling the second is what stops the deletion further down.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(639));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Cópia 3 (unir).bvx"));
    w->Remover_Click();
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("Cópia 3 (unir).bvx"))));
    QFile guardada(pasta.filePath(QStringLiteral("Cópia 2 (unir).bvx")));
    ASSERT_TRUE(guardada.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardada.readAll(), QByteArray("antiga"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {p7}), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtgRecursos WHERE Artigo IN (?, ?)"), {ids[2], ids[3]}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Artigo = ?"), {f.art3})
                  + conta(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {f.art3}),
              composicaoAntes);
    EXPECT_EQ(registo("Artigos", f.art3), orcamentoAntes);
    EXPECT_EQ(w->MSFG->Rows(), 4);

    // Cancelled after the copy: the copy stays, nothing is deleted.
    w->MSFG->select(1, F::ColDescricao, 2, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(639));
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("Cópia 4 (unir).bvx"));
    w->Remover_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {p7}), 3);

    // Drawn upwards: the current row only, without the copy.
    w->MSFG->setRow(3);
    w->MSFG->setRowSel(1);
    w->Remover_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {p7}), 2);
    // After the first removal the rows are ids[0], ids[1] and ids[5]. The selection runs from row
    // 3 up to row 1, so only row 3, ids[5], is deleted.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE ID = ?"), {ids[5]}), 0);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("Cópia 5 (unir).bvx"))));
}

// The line and a budget article share one number, so the editor must be told which set it works
// on. A mix-up would show as a change in the article's snapshot.
TEST_F(frmArtigosTMEdicaoTest, TheEditorPricesOnTheProposalsSetAndLeavesTheBudgetArticleAlone)
{
    // The line carries the number of a budget article.
    const qint64 id = linha(p7, 1, {{"ID", f.art1}, {"Art", QStringLiteral("1")}, {"Descricao", QStringLiteral("Muro")},
                                    {"Quantidade", 1.0}, {"Margem", 1.25}, {"Capitulo", 0}, {"Bold", false}});
    sql("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 1)", {id, f.R1});
    const auto orcamentoAntes = registo("Artigos", f.art1);
    // With no decimals the unit price 10 * 1.25 = 12.5 has to appear as 13, which makes the
    // rounding visible.
    DecimaisMoeda = 0;
    regista("frmArtgActvRec");
    auto w = abre(p7);
    bool tmais = false;
    qint64 artigo = 0;
    // The callback runs while MSFG_DblClick waits for the modal editor. It records what the list
    // handed over and then sets the note and the total that the list takes back once the editor
    // closes.
    scriptedHost().expectModal(
        [&](QWidget &e) {
            tmais = e.property("TMais").toBool();
            artigo = e.property("estenumeroartigo").toLongLong();
            e.setProperty("esteobs", QStringLiteral("<!nota"));
            e.setProperty("PrecoTotal", 10.0);
            return 0;
        },
        QStringLiteral("frmArtgActvRec"));
    w->MSFG->select(1, F::ColDescricao, 1, F::ColDescricao);
    w->MSFG_DblClick();
    EXPECT_TRUE(tmais);
    EXPECT_EQ(artigo, id);
    const ui::FlexGrid &g = *w->MSFG;
    // The price is the editor's total with the margin applied, while the cost column keeps the
    // plain 10. The margin is shown with three decimals whatever DecimaisMoeda says.
    EXPECT_EQ(g.TextMatrix(1, F::ColPrecoUnitario), QStringLiteral("13"));
    EXPECT_EQ(g.TextMatrix(1, F::ColMargem), QStringLiteral("1,250"));
    EXPECT_EQ(g.TextMatrix(1, F::ColCusto), QStringLiteral("10"));
    EXPECT_EQ(campo(id, "Observacoes").toText(), QStringLiteral("<!nota"));
    for (int c = F::ColOrdem; c <= F::ColNomeTipoPrecoDirecto; ++c)
        EXPECT_EQ(fundo(g, 1, c), RGB(0, 255, 0)) << c;
    EXPECT_EQ(registo("Artigos", f.art1), orcamentoAntes);
}

TEST_F(frmArtigosTMEdicaoTest, ALevelChangeStopsAtTheDeepestLevelAndAFailureChangesNothing)
{
    const std::vector<qint64> ids = linhas(7);
    sql("UPDATE TMArtigos SET Capitulo = 8 WHERE ID = ?", {ids[4]});
    auto w = abre(p7);
    auto niveis = [&] {
        std::vector<qint64> v;
        for (qint64 id : ids)
            v.push_back(campo(id, "Capitulo").toLong());
        return v;
    };
    w->MSFG->select(3, F::ColDescricao, 6, F::ColDescricao);
    w->msfg_keydown('T', 2);
    EXPECT_EQ(niveis(), (std::vector<qint64>{0, 0, 1, 1, 8, 0, 0}));
    EXPECT_TRUE(campo(ids[1], "Bold").toBool());
    EXPECT_EQ(w->MSFG->TextMatrix(3, F::ColArt), QStringLiteral("»3"));

    // A refused write leaves every level and heading as it was.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON TMArtigos WHEN NEW.ID = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'recusada'); END")
                            .arg(ids[3]));
    w->MSFG->select(2, F::ColDescricao, 4, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->msfg_keydown('T', 2);
    EXPECT_EQ(niveis(), (std::vector<qint64>{0, 0, 1, 1, 8, 0, 0}));
    EXPECT_FALSE(campo(ids[0], "Bold").toBool());
}

TEST_F(frmArtigosTMEdicaoTest, TheCategoryComboWritesOnlyTheUsersChoiceIntoDirectlyPricedLines)
{
    const std::vector<qint64> ids = linhas(3);
    for (qint64 id : ids)
        sql("UPDATE TMArtigos SET PrecoDirecto = 10, TipoPrecoDirecto = NULL WHERE ID = ?", {id});
    sql("UPDATE TMArtigos SET PrecoDirecto = 0 WHERE ID = ?", {ids[2]});
    WindowRegistry::registerWindow(QStringLiteral("frmCriarPrecoDireto"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmCriarPrecoDireto; });
    const qint64 categoriasOrcamento = conta(QStringLiteral("SELECT COUNT(*) FROM PrecosDirectos"));
    auto w = abre(p7);
    w->VerPrecosDirectos();
    QComboBox &combo = *w->Combo1;
    // The last item of the combo is the one that opens the dialog for a new category. Its position
    // is read before any category is added.
    const int criar = combo.count() - 1;
    // The item is set first and the click handler then called by hand, which plays the user's
    // choice.
    auto escolhe = [&](int item) {
        combo.setCurrentIndex(item);
        w->Combo1_Click();
    };

    // Drawn upwards, nothing.
    w->MSFG->setRow(3);
    w->MSFG->setRowSel(1);
    escolhe(0);
    EXPECT_TRUE(campo(ids[0], "TipoPrecoDirecto").isNull());

    w->MSFG->select(1, F::ColDescricao, 3, F::ColDescricao);
    scriptedHost().expectModal([](QWidget &d) { static_cast<frmCriarPrecoDireto &>(d).Cancelar_Click(); return 0; },
                               QStringLiteral("frmCriarPrecoDireto"));
    escolhe(criar);
    for (qint64 id : ids)
        EXPECT_TRUE(campo(id, "TipoPrecoDirecto").isNull());

    // The name is typed and confirmed inside the callback, because the list looks at the result as
    // soon as the modal call returns.
    scriptedHost().expectModal(
        [](QWidget &d) {
            auto &dialogo = static_cast<frmCriarPrecoDireto &>(d);
            dialogo.Text1->setText(QStringLiteral("Betão pronto"));
            dialogo.Ok_Click();
            return 1;
        },
        QStringLiteral("frmCriarPrecoDireto"));
    escolhe(criar);
    // The new category belongs to the proposals' own table. The count of PrecosDirectos, taken at
    // the start, must not move.
    const qint64 nova = conta(QStringLiteral("SELECT ID FROM ROPrecosDirectos WHERE Nome = 'Betão pronto'"));
    ASSERT_GT(nova, 0);
    EXPECT_EQ(campo(ids[0], "TipoPrecoDirecto").toLong(), nova);
    EXPECT_EQ(campo(ids[1], "TipoPrecoDirecto").toLong(), nova);
    EXPECT_TRUE(campo(ids[2], "TipoPrecoDirecto").isNull()) << "a line without a direct price keeps none";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PrecosDirectos")), categoriasOrcamento);
}

TEST_F(frmArtigosTMEdicaoTest, TheExpandedViewHandsTheLineToThePanelAndTheNormalViewClosesOnlyItsCompanions)
{
    const std::vector<qint64> ids = linhas(2);
    regista("frmArtgActvRec2", WindowRegistry::Policy::Shared);
    auto outra = abre(p8);
    auto w = abre(p7);
    w->msfg_keydown('O', 2);
    QPointer<ChildWindow> painel = WindowRegistry::find(QStringLiteral("frmArtgActvRec2"));
    ASSERT_TRUE(painel);
    EXPECT_EQ(painel->property("estenumeroartigo").toLongLong(), ids[0]);
    EXPECT_TRUE(painel->property("TMais").toBool());
    EXPECT_TRUE(ModoVistaExpandida);
    w->msfg_keydown('I', 2);
    EXPECT_FALSE(ModoVistaExpandida);
    EXPECT_TRUE(!painel || !painel->isVisible());
    // The list of proposal 8 is no companion of the expanded view, so it has to stay open along
    // with the list that left the view.
    EXPECT_TRUE(outra->isVisible());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(frmArtigosTMEdicaoTest, MenusOpenThisProposalsWindowsOnceTheyArePartOfTheProgram)
{
    linhas(2);
    auto w = abre(p7);
    w->ActualizaMenus();
    // No window is registered for this entry yet, so it is disabled and its tooltip says so, while
    // the copy entry needs no window and stays enabled.
    EXPECT_FALSE(w->mnuResumo->isEnabled());
    EXPECT_EQ(w->mnuResumo->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    EXPECT_TRUE(w->mnuEditCopy->isEnabled());

    regista("frmActividadesTM");
    // Registering a window does not touch menus already built; they follow at the next
    // ActualizaMenus.
    w->ActualizaMenus();
    ASSERT_TRUE(w->mnuActividades->isEnabled());
    // Opened for this proposal, modal; the list reads the file again once it closed.
    sql("UPDATE TMArtigos SET Descricao = 'mudada' WHERE TMID = ? AND Ordem = 1", {p7});
    // Two modal openings are queued below, one for the menu entry and one for Ctrl+2. The variable
    // is zeroed between them so that the second check cannot pass on the first one's value.
    qint64 recebido = 0;
    for (int vez = 0; vez < 2; ++vez)
        scriptedHost().expectModal([&](QWidget &j) { recebido = j.property("TMId").toLongLong(); return 0; },
                                   QStringLiteral("frmActividadesTM"));
    w->mnuActividades->trigger();
    EXPECT_EQ(recebido, p7);
    // The description was changed directly in the file while the grid held the old one, so the new
    // text can only come from reading the list again.
    EXPECT_EQ(w->MSFG->TextMatrix(1, F::ColDescricao), QStringLiteral("mudada"));
    recebido = 0;
    w->msfg_keydown('2', 2);
    EXPECT_EQ(recebido, p7) << "Ctrl+2 opens this proposal's activities";

    // The print dialog gets the proposal; an empty list asks nothing.
    regista("frmImprimir");
    w->Imprimir();
    ChildWindow *dialogo = WindowRegistry::find(QStringLiteral("frmImprimir"));
    ASSERT_TRUE(dialogo);
    EXPECT_EQ(dialogo->property("TMId").toLongLong(), p7);
    EXPECT_EQ(dialogo->property("TMref").toString(), QStringLiteral("TM7"));
    EXPECT_EQ(w->TipoImpressao(), QStringLiteral("ArtigosTM"));
    // The dialog is not modal and is still open here. It is deleted so that the last lookup can
    // find only a dialog opened by the empty list.
    delete dialogo;
    auto vazia = abre(p8);
    sql("DELETE FROM TMArtigos WHERE TMID = ?", {p8});
    // The lines were deleted directly in the file, so the window must reload before it knows that
    // its list is empty.
    vazia->Actualizar();
    vazia->Imprimir();
    EXPECT_FALSE(WindowRegistry::find(QStringLiteral("frmImprimir")));
}

TEST_F(frmArtigosTMEdicaoTest, TheProposalsPrintoutReadsTheListThatAskedForIt)
{
    linhaComposta(p7, 1);
    linha(p7, 2, {{"Art", QStringLiteral("2")}, {"Descricao", QStringLiteral("Reboco")}, {"Unidade", QStringLiteral("m2")},
                  {"Quantidade", 4.0}, {"Margem", 1.0}, {"PrecoDirecto", 10.0}, {"Capitulo", 0}, {"Bold", false}});
    // The report registry is global. It is cleared before registering, so that earlier entries do
    // not interfere, and again at the end for the tests that follow.
    RegistoRelatorios::Limpa();
    Listagens::RegistaListagens();
    auto w = abre(p7);
    const RegistoRelatorios::Entrada *entrada = RegistoRelatorios::Procura(w->TipoImpressao());
    ASSERT_TRUE(entrada);
    QWidget dialogo;
    // The reports take the proposal from this property, so a plain widget can serve as the print
    // dialog.
    dialogo.setProperty("TMId", p7);
    for (const RegistoRelatorios::Variante &variante : entrada->variantes) {
        SCOPED_TRACE(variante.opcao.toStdString());
        // A new surface for each variant keeps the count of previews at one; a shared one would
        // add up the calls.
        RecordingSurface superficie;
        RegistoRelatorios::ContextoImpressao c;
        c.dialogo = &dialogo;
        // The report gets the window that asked for it, and the text of the second line must then
        // turn up in the output of each variant.
        c.origem = w.get();
        c.superficie = &superficie;
        c.tamanhoLetra = 8;
        variante.relatorio(c);
        EXPECT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1);
        const QStringList textos = superficie.texts();
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString &t) { return t.contains(QStringLiteral("Reboco")); }));
    }
    RegistoRelatorios::Limpa();
}

} // namespace
