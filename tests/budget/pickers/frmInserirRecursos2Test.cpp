/*
 * Checks the resource picker's list by type and group, in-place edits, marks, removal and the
 * protection of the price database. A test opens the window with picker(), finds a row by name,
 * calls a handler and compares the grid with the Recursos table read through campo(). OpcaoFiltro,
 * the clock, the administrator mode and the regional settings are process-wide, so SetUp sets them
 * and TearDown puts them back. Security windows and messages are answered by scriptedHost() and
 * must be queued before the call that opens them.
 */
#include "budget/AmbienteSeguranca.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/pricedb/FicheiroPassword.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/pickers/GrelhaSeletor.h"
#include "budget/pickers/frmInserirRecursos2.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using GrelhaSeletor::LinhaDoNome;
using GrelhaSeletor::Prime;
using GrelhaSeletor::Visiveis;

class frmInserirRecursos2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        // The price database's password, so that the security window asks for nothing else.
        ASSERT_TRUE(FicheiroPassword::Grava(FicheiroPassword::Caminho(CaminhoBaseDados), QStringLiteral("0")));
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        DefineModoAdministrador(false);
        // 0 selects the materials. The picker reads this variable when it opens, so it has to be
        // set before picker() is called.
        OpcaoFiltro = 0;
        pinturas = NovoGrupo(DbOrcamento, QStringLiteral("Pinturas"));
        // Stored in escudos, so the grid shows 800 / DivisorMoeda: at 200.482 to the euro, 3,99.
        tinta = NovoRecurso(DbOrcamento, pinturas, Materiais, QStringLiteral("Tinta aquosa"), QStringLiteral("l"), 800, QStringLiteral("01-01-2024"));
    }
    void TearDown() override
    {
        DefineModoAdministrador(false);
        Relogio::DefineAgora(std::nullopt);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        OpcaoFiltro = 0;
    }
    static std::unique_ptr<frmInserirRecursos2> picker(const QString &grupo = QStringLiteral("todos"))
    {
        auto p = std::make_unique<frmInserirRecursos2>();
        p->NomeBase = CaminhoOrcamento;
        p->grupoi = grupo;
        p->show();
        return p;
    }
    // The database is a parameter because the same id can exist in both. The name goes into the
    // SQL text, which allows "COUNT(*)" as well as a column.
    static db::Value campo(db::Database &base, const char *nome, qint64 id)
    {
        return base.scalar(QStringLiteral("SELECT %1 FROM Recursos WHERE ID = ?").arg(QLatin1String(nome)), {id});
    }
    // The administrator mode refused: the security window closed by its close box.
    static void recusaModo()
    {
        // Queues a single refusal, so it must be called once before each attempt that needs the
        // mode.
        scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmSeguranca"));
    }

    FixtureOrcamento f;
    AmbienteSeguranca ambiente;
    qint64 pinturas = 0, tinta = 0;
};

TEST_F(frmInserirRecursos2Test, ListsOneTypeByGroupWithGeneralRowsOnlyAtLoadAndNoPriceDatabaseTabWithoutOne)
{
    // "geral" rows show at load under a remembered group, not under a group chosen in the filter.
    auto p = picker(QStringLiteral("Pinturas"));
    EXPECT_EQ(Visiveis(*p), (QStringList{QStringLiteral("Cimento"), QStringLiteral("Tinta aquosa")}));
    EXPECT_EQ(p->MSFG->TextMatrix(0, frmInserirRecursos2::ColNome), Linguagens2::Traduz(3015));
    EXPECT_EQ(p->MSFG->TextMatrix(LinhaDoNome(*p, QStringLiteral("Tinta aquosa")), frmInserirRecursos2::ColPreco),
              FuncoesPublicas::FormataNumero(800 / DivisorMoeda, DecimaisMoeda));
    p->Combo2->setCurrentIndex(p->Combo2->findText(QStringLiteral("Pinturas")));
    p->Combo2_Click();
    // Cimento belongs to "geral": it was listed at load, but a group chosen here leaves it out.
    EXPECT_EQ(Visiveis(*p), QStringList{QStringLiteral("Tinta aquosa")});
    // Lifts the chosen group, which brings the second row back.
    p->Command2_Click();
    EXPECT_EQ(Visiveis(*p).size(), 2);
    EXPECT_EQ(p->TABS->count(), 2);
    EXPECT_FALSE(p->Text1->isVisible());
    EXPECT_FALSE(p->Cancelar->isVisible());

    // Another type; its marks stay with those of the first.
    Prime(*p, QStringLiteral("Cimento"));
    p->Option1_Click(1);
    EXPECT_EQ(Visiveis(*p), QStringList{QStringLiteral("Pedreiro")});
    EXPECT_EQ(p->MSFG->TextMatrix(0, frmInserirRecursos2::ColNome), Linguagens2::Traduz(3016));
    EXPECT_EQ(p->registos(), QVariantList{QString::number(f.R1)});

    // A type the five buttons do not know opens on the materials; no price database, no tab.
    p.reset();
    // The buttons cover types 0 to 4, so 5 matches none. Both this value and the closed database
    // must be in place before the window opens, because it chooses its type and builds its tabs
    // then.
    OpcaoFiltro = 5;
    DbBaseDados.close();
    auto q = picker();
    // The picker corrects the shared variable too, not just its own buttons.
    EXPECT_EQ(OpcaoFiltro, 0);
    EXPECT_TRUE(q->Option1[0]->isChecked());
    EXPECT_EQ(Visiveis(*q), (QStringList{QStringLiteral("Cimento"), QStringLiteral("Tinta aquosa")}));
    EXPECT_EQ(q->TABS->count(), 1);
    // With a single tab left, clicking it must keep the budget as the current database.
    q->TABS_Click(0);
    EXPECT_EQ(q->NomeBase, CaminhoOrcamento);
}

TEST_F(frmInserirRecursos2Test, ATypedPriceIsStoredWithTodaysDateAndOtherEditsLeaveTheDate)
{
    // Removes the date given in SetUp, so that an edit that wrote one would be seen at the end of
    // the test.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET Data = NULL WHERE ID = ?"), {tinta});
    auto p = picker();
    const int r = LinhaDoNome(*p, QStringLiteral("Cimento"));
    // The typed expression is evaluated first, 12.5 x 2 = 25, and then stored in escudos: at
    // 200.482 to the euro, 5012.05. The cell shows the result and not the expression.
    EXPECT_TRUE(p->GravaCelula(r, frmInserirRecursos2::ColPreco, QStringLiteral("12,5*2")));
    EXPECT_DOUBLE_EQ(campo(DbOrcamento, "PrecoUnitario", f.R1).toDouble(), 25 * DivisorMoeda);
    EXPECT_EQ(campo(DbOrcamento, "Data", f.R1).toText(), QStringLiteral("09-03-2026"));
    EXPECT_EQ(p->MSFG->TextMatrix(r, frmInserirRecursos2::ColPreco), FuncoesPublicas::FormataNumero(25, 2));

    // A negative price: the message, and the stored price shown again.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5250));
    EXPECT_FALSE(p->GravaCelula(r, frmInserirRecursos2::ColPreco, QStringLiteral("-4")));
    // Still 25, in the table and in the cell: a refused price undoes the typing but keeps the last
    // good value.
    EXPECT_DOUBLE_EQ(campo(DbOrcamento, "PrecoUnitario", f.R1).toDouble(), 25 * DivisorMoeda);
    EXPECT_EQ(p->MSFG->TextMatrix(r, frmInserirRecursos2::ColPreco), FuncoesPublicas::FormataNumero(25, 2));

    // The name of an undated resource is written, and its date stays unset.
    const int t = LinhaDoNome(*p, QStringLiteral("Tinta aquosa"));
    EXPECT_TRUE(p->GravaCelula(t, frmInserirRecursos2::ColNome, QStringLiteral("Tinta acrílica")));
    EXPECT_EQ(campo(DbOrcamento, "Nome", tinta).toText(), QStringLiteral("Tinta acrílica"));
    // Only a new price renews the date; a new name must not make an old price look current.
    EXPECT_TRUE(campo(DbOrcamento, "Data", tinta).isNull());
}

TEST_F(frmInserirRecursos2Test, ThePriceDatabaseTabWritesOnlyInTheAdministratorMode)
{
    const qint64 areia = NovoRecurso(DbBaseDados, DbBaseDados.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong(), Materiais,
                                     QStringLiteral("Areia"), QStringLiteral("m3"), 3000, QStringLiteral("01-01-2024"));
    auto p = picker();
    // Something must be marked first, or the empty registos() after the tab change would prove
    // nothing.
    Prime(*p, 1);
    ASSERT_FALSE(p->registos().isEmpty());
    p->TABS_Click(1);
    EXPECT_EQ(p->NomeBase, CaminhoBaseDados);
    EXPECT_TRUE(p->registos().isEmpty());
    EXPECT_FALSE(p->Ok->isEnabled());
    ASSERT_EQ(Visiveis(*p), QStringList{QStringLiteral("Areia")});
    // The first resource row is selected after the change of tab, and the removal below relies on
    // it.
    EXPECT_EQ(p->MSFG->Row(), 1);

    // Refused: the edit is not stored and the row shows the record again; nothing removed or created.
    recusaModo();
    EXPECT_FALSE(p->GravaCelula(1, frmInserirRecursos2::ColNome, QStringLiteral("Areia fina")));
    EXPECT_EQ(p->MSFG->TextMatrix(1, frmInserirRecursos2::ColNome), QStringLiteral("Areia"));
    recusaModo();
    EXPECT_FALSE(p->GravaCelula(1, frmInserirRecursos2::ColPreco, QStringLiteral("9")));
    EXPECT_EQ(p->MSFG->TextMatrix(1, frmInserirRecursos2::ColPreco), FuncoesPublicas::FormataNumero(3000 / DivisorMoeda, 2));
    recusaModo();
    p->Remover_Click();
    recusaModo();
    p->Inserir_Click();
    EXPECT_EQ(campo(DbBaseDados, "Nome", areia).toText(), QStringLiteral("Areia"));
    EXPECT_DOUBLE_EQ(campo(DbBaseDados, "PrecoUnitario", areia).toDouble(), 3000);
    // One row in all: the removal did not take Areia away and the creation added nothing.
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong(), 1);

    // Granted, the edit is stored.
    DefineModoAdministrador(true);
    EXPECT_TRUE(p->GravaCelula(1, frmInserirRecursos2::ColNome, QStringLiteral("Areia fina")));
    EXPECT_EQ(campo(DbBaseDados, "Nome", areia).toText(), QStringLiteral("Areia fina"));
}

TEST_F(frmInserirRecursos2Test, OnlyCtrlZIsTakenFromTheProgramsShortcutsInTheGrid)
{
    auto p = picker();
    p->MSFG->setFocus();
    QKeyEvent sobrepoe(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    // Qt creates events already accepted, so the flag is cleared first; otherwise the check would
    // pass even if the grid ignored the key.
    sobrepoe.ignore();
    QApplication::sendEvent(p->MSFG, &sobrepoe);
    // An accepted ShortcutOverride tells Qt to deliver the key to the widget as a normal key press
    // instead of firing a shortcut. Ctrl+Y stays unaccepted, so a shortcut on it still works.
    EXPECT_TRUE(sobrepoe.isAccepted());
    QKeyEvent outra(QEvent::ShortcutOverride, Qt::Key_Y, Qt::ControlModifier);
    outra.ignore();
    QApplication::sendEvent(p->MSFG, &outra);
    EXPECT_FALSE(outra.isAccepted());
}

TEST_F(frmInserirRecursos2Test, RemovingAUsedResourceAsksAndTakesItsLinksWithIt)
{
    auto p = picker();
    const int r = LinhaDoNome(*p, QStringLiteral("Cimento"));
    Prime(*p, r);
    ASSERT_EQ(p->registos().size(), 1);
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1040));
    p->Remover_Click();
    // Cancel leaves the resource and the selection as they were, so the second click below meets
    // the same row and asks again.
    EXPECT_EQ(campo(DbOrcamento, "COUNT(*)", f.R1).toLong(), 1);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1040));
    p->Remover_Click();
    EXPECT_EQ(campo(DbOrcamento, "COUNT(*)", f.R1).toLong(), 0);
    // The links go with the resource; left behind, they would make compositions refer to a record
    // that no longer exists.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Recurso = ?"), {f.R1}).toLong(), 0);
    EXPECT_EQ(LinhaDoNome(*p, QStringLiteral("Cimento")), -1);
    EXPECT_TRUE(p->registos().isEmpty());
}

} // namespace
