#include "budget/AmbienteSeguranca.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/pricedb/FicheiroPassword.h"
#include "budget/DicaCelula.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/pricedb/frmActividBD.h"
#include "budget/pricedb/frmGruposBD.h"
#include "budget/pricedb/frmRecursosBD.h"

#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/secrets/SecretHash.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
namespace Texto = ListaArtigosTexto;

// A price database of the program's own making, in euros, with a password file of "0":
//   resources Ra 10, Rb 3, Rc 5, Rd 10 (escudos), all materials of the first group;
//   A = Ra + 2 x B, B = Rb + 4 x C, C = Rc: A 56, B 23, C 5;
//   the diamond W -> X (1), W -> Y (1), X -> Z (2), Y -> Z (3), Z = Rd: W 50;
//   a second group "Betões" that holds nothing.
class ListasBaseDadosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Relogio::DefineAgora(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        UsaEuros();
        CaminhoBaseDados = pasta.path(QStringLiteral("Precos.bdd"));
        BasesDeDados::CriarBaseDados();
        DbBaseDados = db::Database::open(CaminhoBaseDados);
        ASSERT_TRUE(FicheiroPassword::Grava(FicheiroPassword::Caminho(CaminhoBaseDados), QStringLiteral("0")));
        db::Database &b = DbBaseDados;
        grupo = b.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
        betoes = NovoGrupo(b, QStringLiteral("Betões"));
        Ra = NovoRecurso(b, grupo, Materiais, QStringLiteral("Ra"), QStringLiteral("kg"), 10, QStringLiteral("01-01-2024"));
        Rb = NovoRecurso(b, grupo, Materiais, QStringLiteral("Rb"), QStringLiteral("kg"), 3, QStringLiteral("01-01-2024"));
        Rc = NovoRecurso(b, grupo, Materiais, QStringLiteral("Rc"), QStringLiteral("kg"), 5, QStringLiteral("01-01-2024"));
        Rd = NovoRecurso(b, grupo, Materiais, QStringLiteral("Rd"), QStringLiteral("kg"), 10, QStringLiteral("01-01-2024"));
        A = actividade("A", {{Ra, 1}});
        B = actividade("B", {{Rb, 1}});
        C = actividade("C", {{Rc, 1}});
        ActividadeEmActividade(b, A, B, 2);
        ActividadeEmActividade(b, B, C, 4);
        W = actividade("W", {});
        X = actividade("X", {});
        Y = actividade("Y", {});
        Z = actividade("Z", {{Rd, 1}});
        ActividadeEmActividade(b, W, X, 1);
        ActividadeEmActividade(b, W, Y, 1);
        ActividadeEmActividade(b, X, Z, 2);
        ActividadeEmActividade(b, Y, Z, 3);
    }
    void TearDown() override
    {
        FuncoesPublicas::EsqueceAnular();
        Relogio::DefineAgora(std::nullopt);
    }

    qint64 actividade(const char *nome, std::initializer_list<std::pair<qint64, double>> recursos)
    {
        const qint64 id = NovaActividade(DbBaseDados, grupo, QString::fromLatin1(nome), QStringLiteral("m2"));
        for (const auto &[r, q] : recursos)
            RecursoEmActividade(DbBaseDados, id, r, q);
        return id;
    }
    // The administrator mode, granted as the user grants it: through the window, password 0.
    void concedeModo()
    {
        scriptedHost().expectModal(
            [](QWidget &w) {
                w.findChild<QAbstractButton *>(QStringLiteral("Option2"))->click();
                w.findChild<QAbstractButton *>(QStringLiteral("Ok"))->click();
                return 0;
            },
            QStringLiteral("frmSeguranca"));
        scriptedHost().expectModal(
            [](QWidget &caixa) {
                caixa.findChild<QLineEdit *>(QStringLiteral("TXT"))->setText(QStringLiteral("0"));
                return 1;
            },
            QStringLiteral("frmPedeSegredo"));
        ASSERT_TRUE(VerificaAdministrador());
    }
    // The security window closed by its close box: the mode stays off.
    static void recusaModo()
    {
        scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmSeguranca"));
    }
    template<class Janela>
    static std::unique_ptr<Janela> abreJanela()
    {
        auto w = std::make_unique<Janela>();
        w->show();
        return w;
    }
    static int linhaDe(const ListaBaseDados &w, qint64 id)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.IdLinha(r) == id)
                return r;
        return -1;
    }
    // Types texto into a column over rows de..ate as the user does: F2, the text, Enter.
    static void escreve(ListaBaseDados &w, int de, int ate, int coluna, const QString &texto)
    {
        w.MSFG->select(de, coluna, ate, coluna);
        int f2 = 113;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = false;
        w.TXT_LostFocus();
    }
    static QString campo(const char *tabela, const char *nome, qint64 id)
    {
        return DbBaseDados.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(nome), QLatin1String(tabela)),
                                  {id})
            .toText();
    }
    static QString composicao(qint64 actividade)
    {
        QStringList linhas;
        db::Recordset a = DbBaseDados.openRecordset(
            QStringLiteral("SELECT Actividade2, QuantidadeActividade FROM ActvActv WHERE Actividade1 = ? ORDER BY ID"), {actividade});
        for (; !a.eof(); a.moveNext())
            linhas << QStringLiteral("a%1x%2").arg(a.value(0).toLong()).arg(a.value(1).toDouble());
        db::Recordset r = DbBaseDados.openRecordset(
            QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM ActvRecursos WHERE Actividade = ? ORDER BY ID"), {actividade});
        for (; !r.eof(); r.moveNext())
            linhas << QStringLiteral("r%1x%2").arg(r.value(0).toLong()).arg(r.value(1).toDouble());
        return linhas.join(QLatin1Char(' '));
    }

    EstadoGlobalGuardado estado;
    AmbienteSeguranca ambiente;
    TempDir pasta;
    qint64 grupo = 0, betoes = 0;
    qint64 Ra = 0, Rb = 0, Rc = 0, Rd = 0;
    qint64 A = 0, B = 0, C = 0, W = 0, X = 0, Y = 0, Z = 0;
};

TEST_F(ListasBaseDadosTest, ActivitiesShowPricesComposedAtAnyDepth)
{
    auto w = abreJanela<frmActividBD>();
    EXPECT_EQ(w->NRegistos, 7);
    const struct
    {
        qint64 id;
        double escudos;
    } casos[] = {{A, 56}, {B, 23}, {C, 5}, {W, 50}, {X, 20}, {Y, 30}, {Z, 10}};
    for (const auto &c : casos) {
        const int r = linhaDe(*w, c.id);
        ASSERT_GT(r, 0);
        EXPECT_EQ(w->MSFG->TextMatrix(r, frmActividBD::ColPreco), Texto::Moeda(c.escudos / DivisorMoeda)) << c.escudos;
    }
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmActividBD::ColNome), QStringLiteral("A")) << "by group, then name";
    EXPECT_EQ(w->Combo2->itemText(0), Linguagens2::Traduz(3013));
    EXPECT_EQ(w->Combo1->itemData(1).toLongLong(), betoes) << "the group chooser carries IDs";

    // A loop stored by other means: one message names it, and the list still shows.
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 1)"),
                        {C, A});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    w->Actualizar();
    EXPECT_EQ(w->MSFG->Rows(), 8);
}

// The price database's activity whose name is the first part of a longer text shows it whole as
// the name's tip.
TEST_F(ListasBaseDadosTest, AnActivitysLongTextIsItsNamesTip)
{
    const QString texto = QStringLiteral("Armadura de aço A500 em lajes, ") + QString(200, QLatin1Char('a'));
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET Nome = ?, TextoLongo = ? WHERE ID = ?"),
                        {texto.left(100), texto, X});
    auto w = abreJanela<frmActividBD>();
    w->resize(1400, 900);
    EXPECT_EQ(dicaCelula(*w->MSFG, linhaDe(*w, X), frmActividBD::ColNome), texto);
    EXPECT_EQ(dicaCelula(*w->MSFG, linhaDe(*w, Y), frmActividBD::ColNome), kNenhumaDica);
}

TEST_F(ListasBaseDadosTest, EditsAskForTheModeOnceAndWriteOnlyTheirField)
{
    auto w = abreJanela<frmActividBD>();
    const int ra = linhaDe(*w, A), rc = linhaDe(*w, C);
    const auto ficheiro = [] { return DbBaseDados.scalar(QStringLiteral("SELECT group_concat(Nome || Unidade) FROM Actividades")).toText(); };
    const QString antes = ficheiro();

    // Without the mode: one security window for the three rows; refused, every row as stored.
    recusaModo();
    escreve(*w, ra, rc, frmActividBD::ColUnidade, QStringLiteral("m3"));
    EXPECT_EQ(ficheiro(), antes);
    EXPECT_EQ(w->MSFG->TextMatrix(ra, frmActividBD::ColUnidade), QStringLiteral("m2"));

    // With it: all three rows, one undo step each, nothing else of the rows.
    concedeModo();
    const int passos = NumAnular;
    escreve(*w, rc, ra, frmActividBD::ColUnidade, QStringLiteral("m3xyz"));
    for (qint64 id : {A, B, C})
        EXPECT_EQ(campo("Actividades", "Unidade", id), QStringLiteral("m3xyz"));
    EXPECT_EQ(campo("Actividades", "Nome", A), QStringLiteral("A"));
    EXPECT_EQ(NumAnular, passos + 3);

    // Esc writes nothing.
    w->MSFG->select(ra, frmActividBD::ColNome, ra, frmActividBD::ColNome);
    int f2 = 113;
    w->MSFG_KeyDown(f2, 0);
    w->TXT->setText(QStringLiteral("Nunca"));
    EdicaoCancelada = true;
    w->TXT_LostFocus();
    EdicaoCancelada = false;
    EXPECT_EQ(campo("Actividades", "Nome", A), QStringLiteral("A"));

    // Undo outside the mode opens the security window like any other write.
    DefineModoAdministrador(false);
    recusaModo();
    FuncoesPublicas::Anular();
    EXPECT_EQ(campo("Actividades", "Unidade", A), QStringLiteral("m3xyz"));
    EXPECT_EQ(NumAnular, passos + 3);
}

TEST_F(ListasBaseDadosTest, LoopingCompositionPastesAreRefusedAndChangeNothing)
{
    concedeModo();
    // Source S holds d; the target T must never end up inside itself.
    const qint64 T = actividade("T", {{Ra, 7}});
    const qint64 S1 = actividade("S1", {});
    ActividadeEmActividade(DbBaseDados, S1, T, 1); // S1 -> T: direct
    const qint64 S2 = actividade("S2", {}), M = actividade("M", {});
    ActividadeEmActividade(DbBaseDados, S2, M, 1);
    ActividadeEmActividade(DbBaseDados, M, T, 1); // S2 -> M -> T
    const qint64 S3 = actividade("S3", {}), N1 = actividade("N1", {}), N2 = actividade("N2", {});
    ActividadeEmActividade(DbBaseDados, S3, N1, 1);
    ActividadeEmActividade(DbBaseDados, N1, N2, 1);
    ActividadeEmActividade(DbBaseDados, N2, T, 1); // S3 -> N1 -> N2 -> T
    auto w = abreJanela<frmActividBD>();
    const QString antes = composicao(T);
    for (const auto &[fonte, texto] : {std::pair{S1, 1042}, std::pair{S2, 1049}, std::pair{S3, 1050}}) {
        w->MSFG->select(linhaDe(*w, fonte), frmActividBD::ColPreco, linhaDe(*w, fonte), frmActividBD::ColPreco);
        w->Copiar();
        w->MSFG->select(linhaDe(*w, T), frmActividBD::ColPreco, linhaDe(*w, T), frmActividBD::ColPreco);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(texto));
        w->colar();
        EXPECT_EQ(composicao(T), antes) << texto;
    }
}

TEST_F(ListasBaseDadosTest, ACompositionPasteIsWholeOrNothing)
{
    concedeModo();
    auto w = abreJanela<frmActividBD>();
    const QString deB = composicao(B);
    // A's composition copied, then pasted over C: C now costs what A costs.
    w->MSFG->select(linhaDe(*w, A), frmActividBD::ColPreco, linhaDe(*w, A), frmActividBD::ColPreco);
    w->Copiar();
    w->MSFG->select(linhaDe(*w, W), frmActividBD::ColPreco, linhaDe(*w, W), frmActividBD::ColPreco);
    w->colar();
    EXPECT_EQ(composicao(W), composicao(A));
    EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, W), frmActividBD::ColPreco), Texto::Moeda(56 / DivisorMoeda));

    // A write that fails on the second line leaves the target's old composition.
    const qint64 S = actividade("S", {{Rb, 1}, {Rc, 99}});
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha_colar BEFORE INSERT ON ActvRecursos WHEN NEW.QuantidadeRecurso = 99 "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    w->Actualizar();
    w->MSFG->select(linhaDe(*w, S), frmActividBD::ColPreco, linhaDe(*w, S), frmActividBD::ColPreco);
    w->Copiar();
    w->MSFG->select(linhaDe(*w, B), frmActividBD::ColPreco, linhaDe(*w, B), frmActividBD::ColPreco);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->colar();
    EXPECT_EQ(composicao(B), deB);
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DROP TRIGGER falha_colar"));

    // A line whose resource is gone since the copy: nothing is pasted.
    const qint64 Rt = NovoRecurso(DbBaseDados, grupo, Materiais, QStringLiteral("Rt"), QStringLiteral("kg"), 1, QStringLiteral("01-01-2024"));
    const qint64 S4 = actividade("S4", {{Rt, 1}});
    w->Actualizar();
    w->MSFG->select(linhaDe(*w, S4), frmActividBD::ColPreco, linhaDe(*w, S4), frmActividBD::ColPreco);
    w->Copiar();
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos WHERE ID = ?"), {Rt});
    w->MSFG->select(linhaDe(*w, B), frmActividBD::ColPreco, linhaDe(*w, B), frmActividBD::ColPreco);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5316));
    w->colar();
    EXPECT_EQ(composicao(B), deB);
}

TEST_F(ListasBaseDadosTest, ActivitiesAreInsertedRemovedAndTraced)
{
    auto w = abreJanela<frmActividBD>();
    w->MSFG->select(linhaDe(*w, B), frmActividBD::ColNome, linhaDe(*w, B), frmActividBD::ColNome);
    // Where-used: one message per activity that holds it.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A"));
    w->utilizacao();

    // A double click opens the composition editor on the price database's activity.
    scriptedHost().expectModal(
        [this](QWidget &editor) {
            EXPECT_EQ(editor.property("NumeroActividadeSeleccionada").toLongLong(), B);
            EXPECT_FALSE(editor.property("ActividadeDeOrcamento").toBool());
            editor.close();
            return 0;
        },
        QStringLiteral("frmActvRec"));
    w->MSFG_DblClick();
    EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, B), frmActividBD::ColPreco), Texto::Moeda(23 / DivisorMoeda));

    // Refused: nothing inserted.
    recusaModo();
    w->Inserir_Click();
    EXPECT_EQ(w->MSFG->Rows(), 8);
    concedeModo();
    w->Inserir_Click();
    ASSERT_EQ(w->MSFG->Rows(), 9);
    const qint64 nova = w->IdLinha(8);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Grupo FROM Actividades WHERE ID = ?"), {nova}).toLong(), grupo);
    EXPECT_EQ(w->MSFG->Row(), 8);

    // B is in A: asked first; Cancel keeps it, OK removes it with its links.
    w->MSFG->select(linhaDe(*w, B), 2, linhaDe(*w, B), 2);
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1038));
    w->Remover_Click();
    EXPECT_FALSE(campo("Actividades", "Nome", B).isEmpty());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1038));
    w->Remover_Click();
    EXPECT_TRUE(campo("Actividades", "Nome", B).isEmpty());
    EXPECT_EQ(linhaDe(*w, B), -1);
    EXPECT_EQ(composicao(A), QStringLiteral("r%1x1").arg(Ra));
    // The new one is in nothing: removed without a question.
    w->MSFG->select(linhaDe(*w, nova), 2, linhaDe(*w, nova), 2);
    w->Remover_Click();
    EXPECT_EQ(linhaDe(*w, nova), -1);
}

TEST_F(ListasBaseDadosTest, ResourcePricesAreEvaluatedStampedAndNeverNegative)
{
    OpcaoFiltro = 0;
    auto w = abreJanela<frmRecursosBD>();
    ASSERT_EQ(w->NRegistos, 4);
    const int r = linhaDe(*w, Rb);
    concedeModo();
    escreve(*w, r, r, frmRecursosBD::ColPreco, QStringLiteral("2*3,5"));
    EXPECT_DOUBLE_EQ(DbBaseDados.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {Rb}).toDouble(),
                     7 * DivisorMoeda);
    EXPECT_EQ(campo("Recursos", "Data", Rb), QStringLiteral("04-05-2026"));
    EXPECT_EQ(w->MSFG->TextMatrix(r, frmRecursosBD::ColPreco), Texto::Moeda(7));
    EXPECT_EQ(w->MSFG->TextMatrix(r, frmRecursosBD::ColData), QStringLiteral("04-05-2026"));

    // A name keeps the price and its date; a negative price is refused and shows the stored one.
    const int rc = linhaDe(*w, Rc);
    escreve(*w, rc, rc, frmRecursosBD::ColNome, QStringLiteral("Areia fina"));
    EXPECT_EQ(campo("Recursos", "Nome", Rc), QStringLiteral("Areia fina"));
    EXPECT_EQ(campo("Recursos", "Data", Rc), QStringLiteral("01-01-2024"));
    EXPECT_DOUBLE_EQ(DbBaseDados.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {Rc}).toDouble(), 5);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5314));
    escreve(*w, rc, rc, frmRecursosBD::ColPreco, QStringLiteral("-4"));
    EXPECT_DOUBLE_EQ(DbBaseDados.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {Rc}).toDouble(), 5);
    EXPECT_EQ(w->MSFG->TextMatrix(rc, frmRecursosBD::ColPreco), Texto::Moeda(5 / DivisorMoeda));

    // The group chooser writes the group's ID.
    w->MSFG->select(rc, frmRecursosBD::ColGrupo, rc, frmRecursosBD::ColGrupo);
    w->Combo1->setCurrentIndex(w->Combo1->findData(betoes));
    w->Combo1_Click();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Grupo FROM Recursos WHERE ID = ?"), {Rc}).toLong(), betoes);

    // A used resource asks first; another type lists nothing.
    w->MSFG->select(linhaDe(*w, Ra), 2, linhaDe(*w, Ra), 2);
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1040));
    w->Remover_Click();
    EXPECT_EQ(campo("Recursos", "Nome", Ra), QStringLiteral("Ra"));
    w->Option1[1]->click();
    EXPECT_EQ(OpcaoFiltro, 1);
    EXPECT_EQ(w->MSFG->Rows(), 1);
    OpcaoFiltro = 0;
}

TEST_F(ListasBaseDadosTest, GroupsInUseOrAloneStayAndAnEmptyNameIsRefused)
{
    auto w = abreJanela<frmGruposBD>();
    ASSERT_EQ(w->MSFG->Rows(), 3);
    concedeModo();

    // The first group holds resources: refused with its message, and kept.
    w->MSFG->select(linhaDe(*w, grupo), 1, linhaDe(*w, grupo), 1);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5317));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1053));
    w->Remover_Click();
    EXPECT_EQ(w->MSFG->Rows(), 3);

    // A cleared name: a message that says so, and the stored name stays.
    const int rb = linhaDe(*w, betoes);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6902));
    escreve(*w, rb, rb, frmGruposBD::ColNome, QString());
    EXPECT_EQ(campo("Grupos", "Nome", betoes), QStringLiteral("Betões"));
    EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, betoes), frmGruposBD::ColNome), QStringLiteral("Betões"));

    // An unused group goes after Yes; the last one never does.
    w->MSFG->select(linhaDe(*w, betoes), 1, linhaDe(*w, betoes), 1);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Betões"));
    w->Remover_Click();
    EXPECT_EQ(w->MSFG->Rows(), 2);
    w->Remover_Click();
    EXPECT_EQ(w->MSFG->Rows(), 2);
}

TEST_F(ListasBaseDadosTest, ANewResourceNeedsAGroup)
{
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM ActvRecursos"));
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos"));
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM ActvActv"));
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM Actividades"));
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos"));
    OpcaoFiltro = 0;
    auto w = abreJanela<frmRecursosBD>();
    concedeModo();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5315));
    w->Inserir_Click();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong(), 0);
}

} // namespace
