/*
 * Drives the two docked pickers and the composition panel of the expanded view together, then
 * checks the links stored in the budget database. The execution hook set in SetUp stands in for
 * the platform's drag loop: it sends the drag's data to the panel's grid as enter and drop events,
 * so a transfer is finished when the picker's mouse-move handler returns. Each test calls abre
 * before touching a window, because abre fills the pointers that the hook and the tests use. View
 * mode, filter, regional settings and open windows are shared by the whole program, so SetUp and
 * TearDown both put them in a known state.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/composition/frmArtgActvRec2.h"
#include "budget/list/frmArtigos.h"
#include "budget/pickers/ArrastoSeletor.h"
#include "budget/pickers/GrelhaSeletor.h"
#include "budget/pickers/frmInserirActividades2.h"
#include "budget/pickers/frmInserirRecursos2.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using ColPainel = frmArtgActvRec2::Coluna;
using GrelhaSeletor::Prime;

// A drop as the platform delivers it: entering the panel's grid, then letting go there.
void largaNoPainel(frmArtgActvRec2 &painel, const QMimeData *dados)
{
    const QPoint ponto(10, 10);
    QDragEnterEvent entra(ponto, Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(painel.MSFG, &entra);
    // sendEvent would deliver the drop whatever the answer to the enter event was, so the refusal
    // has to be honoured here, as a real drag would do it.
    if (!entra.isAccepted())
        return;
    QDropEvent larga(QPointF(ponto), Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(painel.MSFG, &larga);
}

// The unit-price list of the fixture budget in its expanded view: the real panel and both pickers
// docked beside it; a drag started in a picker is dropped on the panel at once.
class ArrastoSeletorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Prices are compared as formatted text, so the locale is fixed rather than taken from the
        // machine.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        ModoVistaExpandida = false;
        OpcaoFiltro = 0;
        // A second material beside the fixture's Cimento, so that one drag can carry two resources
        // of one type and a third of another.
        tinta = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Tinta aquosa"), QStringLiteral("l"), 800, QStringLiteral("01-01-2024"));
        // The hook runs inside the picker's mouse move and reads painel at that moment, not when
        // it is set, so it can be installed before abre has found the panel.
        ArrastoSeletor::DefineExecucao([this](QDrag &arrasto) {
            ++arrastos;
            largaNoPainel(*painel, arrasto.mimeData());
        });
    }
    void TearDown() override
    {
        // The hook captures this test object, so it must not outlive it.
        ArrastoSeletor::DefineExecucao({});
        // The list goes first, then whatever windows the registry still holds. The fixture's
        // pointers to the panel and pickers own nothing, so the deletion goes through the
        // registry.
        lista.reset();
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        ModoVistaExpandida = false;
        OpcaoFiltro = 0;
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }

    // Enters the expanded view on the article of that ID.
    void abre(qint64 artigo)
    {
        lista = std::make_unique<frmArtigos>();
        lista->VistaExpandida();
        // The expanded view creates the docked windows itself. They are looked up by name, and a
        // missing window or one of another type leaves a null pointer, which the assertion below
        // catches.
        painel = qobject_cast<frmArtgActvRec2 *>(WindowRegistry::find(QStringLiteral("frmArtgActvRec2")));
        recursos = qobject_cast<frmInserirRecursos2 *>(WindowRegistry::find(QStringLiteral("frmInserirRecursos2")));
        actividades = qobject_cast<frmInserirActividades2 *>(WindowRegistry::find(QStringLiteral("frmInserirActividades2")));
        ASSERT_TRUE(painel && recursos && actividades);
        const int r = linhaLista(artigo);
        // Selecting the article's row is what moves the panel to it. The assertion after it proves
        // that the panel followed, so later drops land on the intended article.
        lista->MSFG->select(r, frmArtigos::ColDescricao, r, frmArtigos::ColDescricao);
        ASSERT_EQ(painel->estenumeroartigo, artigo);
    }
    int linhaLista(qint64 artigo) const
    {
        // Each row carries its article's ID as row data. The search starts at 1 to pass over the
        // heading and gives -1 when no row has the ID.
        for (int r = 1; r < lista->MSFG->Rows(); ++r)
            if (lista->MSFG->RowData(r) == artigo)
                return r;
        return -1;
    }
    // Returns the article's links as pairs of component ID and quantity, in the order of the link
    // IDs, so a comparison checks the sequence as well as the contents. The field name is used
    // twice: "Recurso" selects Recurso and QuantidadeRecurso.
    static std::vector<std::pair<qint64, double>> ligacoes(const char *tabela, const char *campo, qint64 artigo)
    {
        std::vector<std::pair<qint64, double>> l;
        db::Recordset rs = DbOrcamento.openRecordset(
            QStringLiteral("SELECT %1, Quantidade%1 FROM %2 WHERE Artigo = ? ORDER BY ID").arg(QLatin1String(campo), QLatin1String(tabela)),
            {artigo});
        for (; !rs.eof(); rs.moveNext())
            l.emplace_back(rs.value(0).toLong(), rs.value(1).toDouble());
        return l;
    }

    // Declared first, so it exists before SetUp uses its group and is destroyed after the list
    // window.
    FixtureOrcamento f;
    qint64 tinta = 0;
    // Counts drags that really started, which tells a drag from a mere mouse movement.
    int arrastos = 0;
    std::unique_ptr<frmArtigos> lista;
    frmArtgActvRec2 *painel = nullptr;
    frmInserirRecursos2 *recursos = nullptr;
    frmInserirActividades2 *actividades = nullptr;
};

// Covers the whole path from mark to stored link: the distance that starts a drag, the order of
// arrival, the clearing of the marks and the keyboard alternative to dragging.
TEST_F(ArrastoSeletorTest, MarksOfBothSeletoresAreDraggedOntoThePanelAndCtrlZAcceptsThem)
{
    abre(f.art1);
    EXPECT_EQ(recursos->NomeBase, CaminhoOrcamento);
    EXPECT_EQ(actividades->NomeBase, CaminhoOrcamento);
    EXPECT_TRUE(recursos->isVisible() && actividades->isVisible());

    // Three resources of two types; the last press is where the drag starts.
    Prime(*recursos, QStringLiteral("Cimento"));
    // These marks must survive the change of type on the next line, since the single drag below
    // has to deliver all three resources.
    Prime(*recursos, QStringLiteral("Tinta aquosa"));
    recursos->Option1_Click(MaoDeObra);
    Prime(*recursos, QStringLiteral("Pedreiro"));
    // Prime presses at (1000, 500), so this point is 100 away on both axes, which is still within
    // the limit.
    recursos->MSFG_MouseMove(1, 0, 1100, 400);
    EXPECT_EQ(arrastos, 0) << "100 twips from the press is still a click";
    recursos->MSFG_MouseMove(0, 0, 1500, 500);
    EXPECT_EQ(arrastos, 0) << "no drag without the left button";
    // One twip further, 101 on the x axis alone, is enough to start the drag.
    recursos->MSFG_MouseMove(1, 0, 1101, 500);
    EXPECT_EQ(arrastos, 1);
    EXPECT_EQ(ligacoes("ArtgRecursos", "Recurso", f.art1),
              (std::vector<std::pair<qint64, double>>{{f.R1, 1}, {tinta, 1}, {f.R2, 1}}));
    // A successful drop empties the picker's marks and disables Ok, so the same resources cannot
    // be handed over twice.
    EXPECT_TRUE(recursos->registos().isEmpty());
    EXPECT_FALSE(recursos->Ok->isEnabled());
    // The panel stops on the last resource delivered, scrolled to the top with the cursor on its
    // quantity, ready for typing.
    const int ultima = painel->MSFG->Row();
    EXPECT_EQ(painel->MSFG->TextMatrix(ultima, ColPainel::ColId), QString::number(f.R2));
    EXPECT_EQ(painel->MSFG->Col(), int(ColPainel::ColQuantidade));
    EXPECT_EQ(painel->MSFG->TopRow(), ultima);

    // An activity, dragged the same way; then another accepted by Ctrl+Z in the grid.
    Prime(*actividades, QStringLiteral("Argamassa"));
    // Here x stays at 1000 and y goes from 500 to 399. The 101 twips upwards show that either axis
    // counts, in either direction.
    actividades->MSFG_MouseMove(1, 0, 1000, 399);
    EXPECT_EQ(arrastos, 2);
    Prime(*actividades, QStringLiteral("Assentamento"));
    actividades->MSFG->setFocus();
    QKeyEvent sobrepoe(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    // A new key event counts as accepted in Qt. It is cleared first, so that the check below can
    // pass only if the grid accepts it.
    sobrepoe.ignore();
    QApplication::sendEvent(actividades->MSFG, &sobrepoe);
    EXPECT_TRUE(sobrepoe.isAccepted()) << "Ctrl+Z stays in the picker's grid, not the program's undo";
    QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(actividades->MSFG, &ctrlZ);
    // The fixture's own link to A keeps its quantity of 4. The dragged activity and the one
    // accepted by keyboard follow it with 1 each.
    EXPECT_EQ(ligacoes("ArtgActividades", "Actividade", f.art1),
              (std::vector<std::pair<qint64, double>>{{f.A, 4}, {f.C, 1}, {f.B, 1}}));
    EXPECT_TRUE(actividades->registos().isEmpty());

    // A drag of anything else is not taken, and hands nothing over.
    Prime(*recursos, QStringLiteral("Pedreiro"));
    // Plain text that merely spells a picker's window name must not pass for a drag from that
    // picker.
    QMimeData texto;
    texto.setText(QStringLiteral("frmInserirRecursos2"));
    largaNoPainel(*painel, &texto);
    EXPECT_EQ(recursos->registos().size(), 1);
    EXPECT_EQ(ligacoes("ArtgRecursos", "Recurso", f.art1).size(), 3u);
}

// Items picked from the price database must be copied into the budget before they can be linked,
// unless the budget already has a resource of that name.
TEST_F(ArrastoSeletorTest, PriceDatabaseItemsArriveWithTheirCompositionAndSameNamedResourcesLinkTheBudgetsOwn)
{
    const qint64 grupoBD = DbBaseDados.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    // Same name as the fixture's R1 but priced 9999 against its 1000, so overwriting or
    // duplicating the budget's resource would show.
    NovoRecurso(DbBaseDados, grupoBD, Materiais, QStringLiteral("Cimento"), QStringLiteral("kg"), 9999, QStringLiteral("05-05-2025"));
    const qint64 areia = NovoRecurso(DbBaseDados, grupoBD, Materiais, QStringLiteral("Areia"), QStringLiteral("m3"), 3000.5, QStringLiteral("02-02-2025"));
    const qint64 reboco = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Reboco"), QStringLiteral("m2"));
    RecursoEmActividade(DbBaseDados, reboco, areia, 2);
    abre(f.art2);

    // The second tab turns the picker to the price database.
    recursos->TABS_Click(1);
    Prime(*recursos, QStringLiteral("Cimento"));
    Prime(*recursos, QStringLiteral("Areia"));
    recursos->Ok_Click();
    const qint64 areiaOrc = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Recursos WHERE Nome = 'Areia'")).toLong();
    ASSERT_GT(areiaOrc, 0);
    // R2 was already linked. Cimento resolves to the budget's R1, and Areia to the copy just made.
    EXPECT_EQ(ligacoes("ArtgRecursos", "Recurso", f.art2),
              (std::vector<std::pair<qint64, double>>{{f.R2, 1}, {f.R1, 1}, {areiaOrc, 1}}));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {f.R1}).toDouble(), 1000)
        << "the budget's own resource of that name, unchanged";
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {areiaOrc}).toDouble(), 3000.5)
        << "the stored escudos, not the shown euros";
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {areiaOrc}).toText(), QStringLiteral("02-02-2025"));

    actividades->TABS_Click(1);
    Prime(*actividades, QStringLiteral("Reboco"));
    actividades->Ok_Click();
    const qint64 rebocoOrc = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Actividades WHERE Nome = 'Reboco'")).toLong();
    ASSERT_GT(rebocoOrc, 0);
    EXPECT_EQ(ligacoes("ArtgActividades", "Actividade", f.art2), (std::vector<std::pair<qint64, double>>{{rebocoOrc, 1}}));
    // The composition came along with its quantity of 2, and its line points to the Areia copied
    // earlier instead of a second copy.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Recurso FROM ActvRecursos WHERE Actividade = ? AND QuantidadeRecurso = 2"), {rebocoOrc})
                  .toLong(),
              areiaOrc);
}

TEST_F(ArrastoSeletorTest, RemovingAUsedResourceReloadsThePanelAndTheArticleList)
{
    abre(f.art3);
    // The heading row counts too, so three rows mean two components.
    ASSERT_EQ(painel->MSFG->Rows(), 3); // C, then R3
    recursos->Option1_Click(Equipamentos);
    Prime(*recursos, QStringLiteral("Betoneira"));
    // The message must be scripted before the click, because Remover_Click shows it and waits for
    // the answer.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1040));
    recursos->Remover_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Recurso = ?"), {f.R3}).toLong(), 0);
    EXPECT_TRUE(recursos->registos().isEmpty());
    EXPECT_EQ(painel->MSFG->Rows(), 2) << "only the activity is left";
    // The article's price follows what is stored: C without its mixer.
    MotorPrecos m(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    // The expected text is worked out from the database after the removal, with an empty direct
    // price and a margin factor of 1.25, so a list that kept the old price would fail.
    EXPECT_EQ(lista->MSFG->TextMatrix(linhaLista(f.art3), frmArtigos::ColPrecoUnitario),
              ListaArtigosTexto::Moeda(MotorPrecos::PrecoVenda(m.CustoArtigo(f.art3, db::Value()), 1.25)));
}

} // namespace
