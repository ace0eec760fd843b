/*
 * Drives the second activity picker as a window over a fixture budget and its price database, and
 * checks both the grid and the stored rows. picker() fills in the database and group before
 * show(), the tests then call the click handlers directly, and campo() reads the outcome back from
 * the table. Messages and modal windows are answered by scriptedHost(), so an answer has to be
 * queued before the call that brings the window up. Regional settings and administrator mode are
 * process-wide, which is why both SetUp and TearDown set them.
 */
#include "budget/AmbienteSeguranca.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/pricedb/FicheiroPassword.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/composition/frmInserirRecursoCriaiNovo.h"
#include "budget/pickers/frmInserirActividades2.h"
#include "budget/pickers/GrelhaSeletor.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using GrelhaSeletor::LinhaDoNome;
using GrelhaSeletor::Prime;
using GrelhaSeletor::Visiveis;

class frmInserirActividades2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixed so that number formatting does not depend on the locale of the machine running the
        // tests.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        // The price database's password, so that the security window asks for nothing else.
        ASSERT_TRUE(FicheiroPassword::Grava(FicheiroPassword::Caminho(CaminhoBaseDados), QStringLiteral("0")));
        // Off at the start, so that a test meets the security window unless it grants the mode
        // itself.
        DefineModoAdministrador(false);
        pinturas = NovoGrupo(DbOrcamento, QStringLiteral("Pinturas"));
    }
    void TearDown() override
    {
        DefineModoAdministrador(false);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }
    static std::unique_ptr<frmInserirActividades2> picker(const QString &grupo = QStringLiteral("todos"))
    {
        auto p = std::make_unique<frmInserirActividades2>();
        p->NomeBase = CaminhoOrcamento;
        p->grupoi = grupo;
        p->show();
        return p;
    }
    // The name is spliced into the SQL text, since a column cannot be a bound parameter; this also
    // lets a caller pass an expression. campo("COUNT(*)", id) gives 0 for a deleted row, where a
    // plain column would find no row at all.
    static db::Value campo(const char *nome, qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Actividades WHERE ID = ?").arg(QLatin1String(nome)), {id});
    }

    // Members are built before SetUp runs, so SetUp can already write to DbOrcamento. f is
    // declared first and therefore outlives ambiente.
    FixtureOrcamento f;
    AmbienteSeguranca ambiente;
    qint64 pinturas = 0;
};

TEST_F(frmInserirActividades2Test, ListsComposedCostsAndWritesNameUnitAndGroupInPlace)
{
    // X holds 2 x Y, Y holds 3 x Z; own costs Z 10, Y 5, X 1 (escudos shown as they are).
    DivisorMoeda = 1;
    // Each resource is used once with quantity 1, so its unit price is the own cost of the
    // activity that takes it.
    const qint64 rz = NovoRecurso(DbOrcamento, pinturas, Materiais, QStringLiteral("rz"), QStringLiteral("un"), 10, {});
    const qint64 ry = NovoRecurso(DbOrcamento, pinturas, Materiais, QStringLiteral("ry"), QStringLiteral("un"), 5, {});
    const qint64 rx = NovoRecurso(DbOrcamento, pinturas, Materiais, QStringLiteral("rx"), QStringLiteral("un"), 1, {});
    const qint64 z = NovaActividade(DbOrcamento, pinturas, QStringLiteral("Z"), QStringLiteral("m2"));
    const qint64 y = NovaActividade(DbOrcamento, pinturas, QStringLiteral("Y"), QStringLiteral("m2"));
    const qint64 x = NovaActividade(DbOrcamento, pinturas, QStringLiteral("X"), QStringLiteral("m2"));
    const qint64 vazia = NovaActividade(DbOrcamento, pinturas, QStringLiteral("Vazia"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, z, rz, 1);
    RecursoEmActividade(DbOrcamento, y, ry, 1);
    RecursoEmActividade(DbOrcamento, x, rx, 1);
    // The holder comes first, then the activity it holds and the quantity. Y costs 5 + 3 x 10 =
    // 35, and X costs 1 + 2 x 35 = 71; a sum that stopped one level down would give X 1 + 2 x 5 =
    // 11.
    ActividadeEmActividade(DbOrcamento, y, z, 3);
    ActividadeEmActividade(DbOrcamento, x, y, 2);

    auto p = picker(QStringLiteral("Pinturas"));
    EXPECT_EQ(p->MSFG->TextMatrix(LinhaDoNome(*p, QStringLiteral("X")), frmInserirActividades2::ColPreco), FuncoesPublicas::FormataNumero(71, 2));
    EXPECT_EQ(p->MSFG->TextMatrix(LinhaDoNome(*p, QStringLiteral("Y")), frmInserirActividades2::ColPreco), FuncoesPublicas::FormataNumero(35, 2));
    EXPECT_EQ(p->MSFG->TextMatrix(LinhaDoNome(*p, QStringLiteral("Vazia")), frmInserirActividades2::ColPreco), FuncoesPublicas::FormataNumero(0, 2));
    // The load keeps the "geral" activities on show; a group chosen in the filter hides them.
    EXPECT_EQ(Visiveis(*p).size(), 7);
    p->Combo2->setCurrentIndex(p->Combo2->findText(QStringLiteral("Pinturas")));
    p->Combo2_Click();
    // The names come back sorted, although Z was created first and Vazia last.
    EXPECT_EQ(Visiveis(*p), (QStringList{QStringLiteral("Vazia"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}));

    // Name and unit as typed; the group through the chooser over its cell. Nothing else moves.
    const int r = LinhaDoNome(*p, QStringLiteral("Vazia"));
    // r stays valid through the three edits below: the rename does not sort the list again, and
    // the regrouping does not hide the row.
    EXPECT_TRUE(p->GravaCelula(r, frmInserirActividades2::ColNome, QStringLiteral("Pintura de tectos")));
    EXPECT_TRUE(p->GravaCelula(r, frmInserirActividades2::ColUnidade, QStringLiteral("m2")));
    // Both corners of the selection are the same cell, which makes it the one the group chooser
    // writes to.
    p->MSFG->select(r, frmInserirActividades2::ColGrupo, r, frmInserirActividades2::ColGrupo);
    // The chooser's entries carry the group id as item data, so the entry is found by id and not
    // by its text.
    p->Combo1->setCurrentIndex(p->Combo1->findData(f.grupo));
    p->Combo1_Click();
    EXPECT_EQ(campo("Nome", vazia).toText(), QStringLiteral("Pintura de tectos"));
    EXPECT_EQ(campo("Grupo", vazia).toLong(), f.grupo);
    EXPECT_NE(p->MSFG->RowHeight(r), 0) << "the regrouped row stays on show until the next filter";
}

TEST_F(frmInserirActividades2Test, MarksKeepTheirOrderATabChangeClearsThemAndRemovalAsksWhenUsed)
{
    auto p = picker();
    const int a = LinhaDoNome(*p, QStringLiteral("Alvenaria")), b = LinhaDoNome(*p, QStringLiteral("Assentamento")),
              c = LinhaDoNome(*p, QStringLiteral("Argamassa"));
    // Priming a row's description toggles its mark. After a, b, c and then b again, a and c
    // remain, in the order they were marked.
    Prime(*p, a);
    Prime(*p, b);
    Prime(*p, c);
    Prime(*p, c, frmInserirActividades2::ColUnidade); // not the description: no change
    Prime(*p, b);
    // The three lists run in parallel: position n of each describes the same marked activity. Ids
    // are handed over as strings.
    EXPECT_EQ(p->registos(), (QVariantList{QString::number(f.A), QString::number(f.C)}));
    EXPECT_EQ(p->NomeSeleccionado(), (QVariantList{QStringLiteral("Alvenaria"), QStringLiteral("Argamassa")}));
    EXPECT_EQ(p->GrupoSeleccionado(), (QVariantList{QString::number(f.grupo), QString::number(f.grupo)}));
    EXPECT_TRUE(p->Ok->isEnabled());

    // The where-used list: articles first, then the activities holding it.
    p->MSFG->select(c, frmInserirActividades2::ColNome, c, frmInserirActividades2::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("1.3 - Enchimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Assentamento"));
    p->utilizacao();

    // Argamassa is used by an article and by an activity: the question, and OK removes it with its links.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1038));
    // Removal works on the selected row and not on the marks: Alvenaria is marked too, yet it
    // keeps its place in registos() while Argamassa drops out.
    p->Remover_Click();
    EXPECT_EQ(campo("COUNT(*)", f.C).toLong(), 0);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Actividade = ?"), {f.C}).toLong(), 0);
    // Actividade2 is the held side of a link, so this counts the compositions that still contain
    // the removed activity.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade2 = ?"), {f.C}).toLong(), 0);
    EXPECT_EQ(p->registos(), QVariantList{QString::number(f.A)});

    // The marks are bare ids with nothing to tell which database they come from, so they cannot be
    // carried over to the other tab.
    p->TABS_Click(1);
    EXPECT_TRUE(p->registos().isEmpty());
    EXPECT_FALSE(p->Ok->isEnabled());
    EXPECT_EQ(p->NomeBase, CaminhoBaseDados);
}

TEST_F(frmInserirActividades2Test, ANewActivityIsListedMarkedAndScrolledIntoView)
{
    // The padded numbers 00 to 11 sort before "Betonilha", which puts at least twelve rows above
    // the new one and forces the grid to scroll.
    for (int i = 0; i < 12; ++i)
        NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Acabamento %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("m2"));
    auto p = picker();
    scriptedHost().expectModal(
        [](QWidget &janela) {
            // A reference cast throws when another kind of window opens, so the callback cannot go
            // on with the wrong dialog.
            auto &d = dynamic_cast<frmInserirRecursoCriaiNovo &>(janela);
            d.Text1->setText(QStringLiteral("Betonilha"));
            d.Text2->setText(QStringLiteral("m2"));
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
            // returning int does not allow.
            EXPECT_TRUE(d.Ok_Click());
            return 0;
        },
        QStringLiteral("frmInserirRecursoCriaiNovo"));
    p->Inserir_Click();
    const qint64 nova = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Actividades WHERE Nome = 'Betonilha'")).toLong();
    ASSERT_GT(nova, 0);
    const int r = LinhaDoNome(*p, QStringLiteral("Betonilha"));
    // Keeps r - 5 at 1 or more, below the title row. A new row at 16, for example, must leave row
    // 11 at the top.
    ASSERT_GT(r, 5);
    EXPECT_EQ(p->MSFG->Row(), r);
    EXPECT_EQ(p->MSFG->TopRow(), r - 5);
    EXPECT_EQ(p->registos(), QVariantList{QString::number(nova)});

    // Closed by its frame, the dialog is a Cancel: nothing created, nothing marked anew.
    scriptedHost().expectModal([](QWidget &janela) { janela.close(); return 0; }, QStringLiteral("frmInserirRecursoCriaiNovo"));
    p->Inserir_Click();
    EXPECT_EQ(p->registos(), QVariantList{QString::number(nova)});
}

TEST_F(frmInserirActividades2Test, TheDoubleClickOpensTheEditorWithTheGroupNameAndShowsItsTotal)
{
    auto p = picker();
    const int r = LinhaDoNome(*p, QStringLiteral("Argamassa"));
    p->MSFG->select(r, frmInserirActividades2::ColNome, r, frmInserirActividades2::ColNome);
    const QString grupo = p->MSFG->TextMatrix(r, frmInserirActividades2::ColGrupo);
    // The editor changes the composition: C now holds 3 of R1 instead of 2.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ActvRecursos SET QuantidadeRecurso = 3 WHERE Actividade = ? AND Recurso = ?"), {f.C, f.R1});
    // Starts at -1, so the check after the double click also fails if the editor never opened.
    double total = -1;
    scriptedHost().expectModal(
        [&](QWidget &editor) {
            // The editor is seen only as a QWidget, so its inputs are read as Qt properties. A
            // property that does not exist converts to an empty string, 0 or false, and the
            // expectation fails.
            EXPECT_EQ(editor.property("grupoi").toString(), grupo);
            EXPECT_EQ(editor.property("NumeroActividadeSeleccionada").toLongLong(), f.C);
            EXPECT_TRUE(editor.property("ActividadeDeOrcamento").toBool());
            total = editor.property("PrecoTotal").toDouble();
            return 0;
        },
        QStringLiteral("frmActvRec"));
    p->MSFG_DblClick();
    EXPECT_GT(total, 0);
    // The grid was loaded before the composition changed, so a match here means the row was
    // refreshed after the editor closed. PrecoTotal is already in the display currency and is not
    // divided again.
    EXPECT_EQ(p->MSFG->TextMatrix(r, frmInserirActividades2::ColPreco), FuncoesPublicas::FormataNumero(total, DecimaisMoeda));

    // On the price database's tab the editor waits for the administrator mode.
    NovaActividade(DbBaseDados, DbBaseDados.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong(), QStringLiteral("Reboco"),
                   QStringLiteral("m2"));
    p->TABS_Click(1);
    ASSERT_EQ(Visiveis(*p), QStringList{QStringLiteral("Reboco")});
    scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmSeguranca"));
    p->MSFG_DblClick();

    // A locked budget: the message, and no editor.
    p.reset();
    // A locked budget can still be listed; only opening the editor is refused.
    f.reabre(true);
    auto bloqueado = picker();
    bloqueado->MSFG->select(1, frmInserirActividades2::ColNome, 1, frmInserirActividades2::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    bloqueado->MSFG_DblClick();
}

} // namespace
