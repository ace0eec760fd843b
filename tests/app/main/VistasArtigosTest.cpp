#include "app/FixturePrincipal.h"

#include "app/main/MenuPrincipal.h"
#include "budget/JanelasOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "common/WindowRegistry.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace {

class VistasArtigosTest : public FixturePrincipal
{
protected:
    int fundo(int linha, int coluna) const
    {
        const ui::FlexCellStyle *s = grelha->cellStyle(linha, coluna);
        return s ? s->backColor : -1;
    }
    // The first article row that is no chapter heading.
    int linhaArtigo() const
    {
        for (int r = 1; r < grelha->Rows(); ++r)
            if (grelha->TextMatrix(r, 9) != QLatin1String("True"))
                return r;
        return -1;
    }

    // The example budget's unit-price list, opened through the main window's menu; its grid in
    // grelha.
    QWidget *abreLista(frmMain &m)
    {
        registerBudgetWindows();
        m.Menus->ActualizaDisponibilidade();
        if (!m.Menus->executa(QStringLiteral("mnuArtigos")))
            return nullptr;
        QCoreApplication::processEvents();
        QWidget *lista = m.FormActivo();
        grelha = lista ? lista->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
        return lista;
    }

    ui::FlexGrid *grelha = nullptr;
};

// The view commands of the main window over the example budget's unit-price list.
TEST_F(VistasArtigosTest, TheViewCommandsLayOutTheListOfTheExampleBudget)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    QWidget *lista = abreLista(m);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->objectName(), QStringLiteral("frmArtigos"));
    ASSERT_NE(grelha, nullptr);
    const int artigo = linhaArtigo();
    ASSERT_GT(artigo, 0);

    // The composition view has its summary; printing waits for the print dialog.
    EXPECT_TRUE(m.Menus->accao(QStringLiteral("mnuVistaComposicao"))->isEnabled());
    EXPECT_FALSE(m.Menus->accao(QStringLiteral("mnuImprimir"))->isEnabled());

    struct Caso
    {
        const char *comando;
        float vista;
        int visivel, oculta; // a column the view shows, one it hides
        int tinta, cor;      // a tinted column and its colour (-1: no tint)
    };
    const Caso casos[] = {
        {"mnuVerMargens", 2, 11, 14, 11, RGB(230, 180, 100)},
        {"mnuVerPrecosDirectos", 3, 13, 11, 6, RGB(240, 240, 100)},
        {"mnuOcultarMargens", 1, 14, 13, 6, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comando);
        m.Menus->accao(QString::fromLatin1(c.comando))->trigger();
        EXPECT_EQ(lista->property("vista").toFloat(), c.vista);
        EXPECT_TRUE(m.Menus->isChecked(QString::fromLatin1(c.comando)));
        EXPECT_GT(grelha->ColWidth(c.visivel), 0);
        EXPECT_EQ(grelha->ColWidth(c.oculta), 0);
        EXPECT_EQ(fundo(artigo, c.tinta), c.cor);
    }

    // Ctrl+click on a quantity: its sum in the status strip; a plain click hides it.
    grelha->select(artigo, 5, artigo, 5);
    Q_EMIT grelha->MouseDown(1, ui::vbCtrlMask, 0, 0);
    EXPECT_TRUE(m.LabelSoma->isVisibleTo(&m));
    EXPECT_TRUE(m.LabelSoma->text().startsWith(QStringLiteral("Soma= ")));
    grelha->select(artigo, 3, artigo, 3);
    Q_EMIT grelha->MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(m.LabelSoma->isVisibleTo(&m));
}

// The expanded view through the toolbar's command: the composition panel docks beside the list
// in the work area and shows the list's current article.
TEST_F(VistasArtigosTest, TheExpandedViewDocksTheCompositionPanelBesideTheList)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    QWidget *lista = abreLista(m);
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(grelha, nullptr);

    m.Menus->botao(QStringLiteral("VistaExpandida"))->trigger();
    QCoreApplication::processEvents();
    ChildWindow *painel = WindowRegistry::find(QStringLiteral("frmArtgActvRec2"));
    ASSERT_NE(painel, nullptr);
    // An article with a composition of its own.
    const qint64 id = DbOrcamento.scalar(QStringLiteral("SELECT MIN(Artigo) FROM ArtgRecursos")).toLong();
    int artigo = -1;
    for (int r = 1; r < grelha->Rows(); ++r)
        if (grelha->RowData(r) == id)
            artigo = r;
    ASSERT_GT(artigo, 0);
    grelha->select(artigo, 3, artigo, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(painel->property("estenumeroartigo").toLongLong(), grelha->RowData(artigo));

    const QImage area = m.MDIArea->grab().toImage();
    ASSERT_FALSE(area.isNull());
    const QRect rectLista = lista->parentWidget()->geometry();
    const QRect rectPainel = painel->parentWidget()->geometry();
    EXPECT_GE(rectPainel.left(), rectLista.left() + rectLista.width() / 2) << "the panel stands to the right of the list";
    EXPECT_TRUE(m.MDIArea->viewport()->rect().intersects(rectPainel));
    // The panel's grid holds the article's composition, as the engine lists it.
    auto *linhas = painel->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_NE(linhas, nullptr);
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    EXPECT_EQ(linhas->Rows(), 1 + int(motor.LinhasArtigo(grelha->RowData(artigo)).size()));
    EXPECT_GT(linhas->Rows(), 1);
}

} // namespace
