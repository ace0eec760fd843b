// The views of the unit-price list: normal, margins, direct prices, planning and composition.
// A view decides which columns show and how wide, which of the window's controls show and which
// columns are tinted; it never changes what the rows hold or what the file stores.

#include "budget/list/frmArtigos.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QTabBar>

namespace {

// Each view's share of the width for the columns it shows; every other column is hidden.
struct ModosLargura
{
    int coluna;
    double partes[5]; // normal, margins, direct prices, planning, composition
};

constexpr ModosLargura modosLarguras[] = {
    {frmArtigos::ColArt, {0.09, 0.10, 0.08, 0.06, 0.07}},
    {frmArtigos::ColDescricao, {0.53, 0.39, 0.37, 0.49, 0.42}},
    {frmArtigos::ColUnidade, {0.05, 0.05, 0.04, 0.04, 0.04}},
    {frmArtigos::ColQuantidade, {0.10, 0.11, 0.09, 0.06, 0.07}},
    {frmArtigos::ColPrecoDirecto, {0, 0, 0.09, 0, 0}},
    {frmArtigos::ColPrecoUnitario, {0.11, 0.13, 0.09, 0.07, 0.07}},
    {frmArtigos::ColTotal, {0.11, 0.128, 0.09, 0.07, 0.07}},
    {frmArtigos::ColMargem, {0, 0.09, 0, 0, 0}},
    {frmArtigos::ColNomeTipoPrecoDirecto, {0, 0, 0.148, 0, 0}},
    {frmArtigos::ColObservacoes, {0.012, 0, 0, 0, 0.012}},
    {frmArtigos::ColPlanoNome, {0, 0, 0, 0.21, 0}},
    {frmArtigos::ColPlanoId, {0, 0, 0, 0.05, 0}},
    {frmArtigos::ColPlanoUniqueId, {0, 0, 0, 0.05, 0}},
    {frmArtigos::ColPlanoIdArt, {0, 0, 0, 0.21, 0}},
    {frmArtigos::ColComposicao, {0, 0, 0, 0, 0.24}},
};

// What the reviewer's two columns (1000 twips each) take from the others, by view.
struct ModosReducao
{
    int vista;
    int coluna;
    double twips;
};

constexpr ModosReducao modosReducoes[] = {
    {2, frmArtigos::ColQuantidade, 2000.0 / 3}, {2, frmArtigos::ColPrecoUnitario, 2000.0 / 3},
    {2, frmArtigos::ColTotal, 2000.0 / 3},
    {3, frmArtigos::ColArt, 2000.0 / 7},        {3, frmArtigos::ColDescricao, 2000.0 / 7},
    {3, frmArtigos::ColQuantidade, 1000.0 / 7}, {3, frmArtigos::ColPrecoUnitario, 1000.0 / 7},
    {3, frmArtigos::ColTotal, 1000.0 / 7},      {3, frmArtigos::ColNomeTipoPrecoDirecto, 1000},
    {5, frmArtigos::ColQuantidade, 1000.0 / 3}, {5, frmArtigos::ColPrecoUnitario, 1000.0 / 3},
    {5, frmArtigos::ColTotal, 1000.0 / 3},      {5, frmArtigos::ColComposicao, 1000},
};

constexpr int modosTintaMargem = RGB(230, 180, 100);
constexpr int modosTintaPrecoDirecto = RGB(240, 240, 100);

// Holds ACarregarGrelha set while a view lays the grid out, whatever becomes of it.
class ModosCarga
{
public:
    explicit ModosCarga(ui::FlexGrid &g) : m_g(g), m_redraw(g.Redraw())
    {
        ACarregarGrelha = true;
        m_g.setRedraw(false);
    }
    ~ModosCarga()
    {
        m_g.setRedraw(m_redraw);
        ACarregarGrelha = false;
    }
    ModosCarga(const ModosCarga &) = delete;
    ModosCarga &operator=(const ModosCarga &) = delete;

private:
    ui::FlexGrid &m_g;
    bool m_redraw;
};

} // namespace

void frmArtigos::ConstroiControlosVistas()
{
    auto botao = [this](const char *nome, const char *legenda) {
        auto *b = new CommandB(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setCaption(QString::fromUtf8(legenda));
        b->hide();
        return b;
    };
    ExportarParaProject = botao("ExportarParaProject", "Exportar");
    UserControl12 = botao("UserControl12", "Atualizar a partir do Project");
    UserControl13 = botao("UserControl13", "Alterar ficheiro Project");
    UserControl14 = botao("UserControl14", "Limpar Project");
    UserControl15 = botao("UserControl15", "Mostra Project");
    UserControl16 = botao("UserControl16", "Exp. datas e preços");
    UserControl17 = botao("UserControl17", "Exp. apenas preços");
    UserControl18 = botao("UserControl18", "MD");
    procedimento = botao("procedimento", "");
    procedimento2 = botao("procedimento2", "");
    Interromper = botao("Interromper", "Interromper");
    connect(Interromper, &CommandB::Click, this, [this](int) { Interromper_Click(); });
    connect(UserControl12, &CommandB::Click, this, [this](int) { UserControl12_Click(); });
    connect(UserControl13, &CommandB::Click, this, [this](int) { UserControl13_Click(); });
    connect(UserControl14, &CommandB::Click, this, [this](int) { UserControl14_Click(); });
    connect(UserControl15, &CommandB::Click, this, [this](int) { UserControl15_Click(); });
    connect(ExportarParaProject, &CommandB::Click, this, [this](int) { ExportarParaProject_Click(); });
    connect(List1, &ui::FlexGrid::DblClick, this, [this] { List1_DblClick(); });
    // The date and price exports and the procedure documents are not part of this version; the
    // memorandum is there once its window is registered.
    for (CommandB *b : {UserControl16, UserControl17, UserControl18, procedimento, procedimento2}) {
        if (b == UserControl18 && WindowRegistry::isRegistered(QStringLiteral("frmImagensMD")))
            continue;
        b->setEnabled(false);
        b->settexto(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    connect(UserControl18, &CommandB::Click, this, [this](int) { UserControl18_Click(); });
    Check1 = new QCheckBox(Linguagens2::Traduz(17738), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();
}

int frmArtigos::larguraVista() const
{
    const int dentro = ui::twips::fromPixelsX(MSFG->width() - 2 * MSFG->frameWidth()
                                              - MSFG->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MSFG));
    return std::max(0, std::min(ui::twips::width(*MSFG) - 320, dentro));
}

void frmArtigos::AplicaLarguras(int numero)
{
    const int w = larguraVista();
    const int i = numero - 1;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, 0);
    std::array<double, NumColunas> larguras{};
    for (const ModosLargura &l : modosLarguras)
        larguras[std::size_t(l.coluna)] = l.partes[i] * w;
    if (VistaRevisor && numero != 4) {
        larguras[ColUltimoUtilizador] = 1000;
        larguras[ColVerificadoPor] = 1000;
        for (const ModosReducao &r : modosReducoes)
            if (r.vista == numero)
                larguras[std::size_t(r.coluna)] -= r.twips;
    }
    // The cost prices take their room from the description and the unit price.
    if (numero == 2 && Check1->isChecked()) {
        larguras[ColDescricao] = 0.32 * w;
        larguras[ColPrecoUnitario] = 0.10 * w;
        larguras[ColCusto] = 0.10 * w;
    }
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, std::max(0, int(std::lround(larguras[std::size_t(c)]))));
}

void frmArtigos::AplicaControlosVista(int numero)
{
    Combo1->setVisible(numero == 3);
    ColarPD->setVisible(numero == 3);
    List1->hide();
    TabStrip1->hide();
    for (CommandB *b : {ExportarParaProject, UserControl12, UserControl13, UserControl14, UserControl15, UserControl18})
        b->setVisible(numero == 4);
    if (numero != 4) {
        UserControl16->hide();
        UserControl17->hide();
    }
    if (numero == 4) {
        procedimento->setVisible(MostraProcedimentos);
        procedimento2->hide();
    } else if (numero != 2) {
        procedimento->hide();
        procedimento2->hide();
    }
    Check1->setVisible(numero == 2);
}

void frmArtigos::AplicaVista(int numero, bool redesenha)
{
    if (numero == 4 && !m_tracos.vistaPlaneamento)
        return;
    // The margins and planning views need the whole width: an expanded view keeps its layout.
    if ((numero == 2 || numero == 4) && ModoVistaExpandida) {
        if (numero == 4) {
            procedimento->setVisible(MostraProcedimentos);
            procedimento2->hide();
        }
        return;
    }
    const int anterior = int(vista);
    {
        ModosCarga carga(*MSFG);
        const int linha = MSFG->Row(), coluna = MSFG->Col(), linhaSel = MSFG->RowSel(), colunaSel = MSFG->ColSel();
        vista = float(numero);
        if (numero == 3) {
            // The combo's own selection below must give no category to any row.
            Combo1->setEnabled(false);
            RealcarComboCategoria = true;
            Combo1->show();
            CarregaPrecosDirectos();
            if (Combo1->count() >= 2)
                Combo1->setCurrentIndex(Combo1->count() - 2);
            m_categoriaAnterior = Combo1->currentIndex();
            Combo1->setEnabled(true);
        } else {
            RealcarComboCategoria = false;
        }
        if (numero == 1)
            AplicaVistaNormal();
        else
            AplicaLarguras(numero);
        AplicaControlosVista(numero);
        // The bottom row takes the view's own controls in (the cost prices' box beside the
        // totals), not only at the next resize.
        if (anterior != numero && !FormACarregar)
            FuncoesPublicas::PosicionaBotoes(this, false);
        if (numero == 3) {
            namespace tw = ui::twips;
            tw::setLeft(*Combo1, tw::left(*MSFG) + int(0.58 * larguraVista()));
        }
        if (numero != 1) {
            AjustaAlturasDescricoes();
            Label->clear();
        }
        // A composition summary is never cut, not even in the collapsed-rows mode.
        if (numero == 5)
            for (int r = 1; r < MSFG->Rows(); ++r)
                AjustaAlturaComposicao(r);
        // The tints follow the view: the columns a view tints are painted again when it changes.
        const bool tinta = numero == 2 || numero == 3 || anterior == 2 || anterior == 3;
        if (tinta && anterior != numero) {
            for (int r = 1; r < MSFG->Rows(); ++r) {
                PintaLinha(r, ColPrecoDirecto, ColPrecoDirecto);
                PintaLinha(r, ColMargem, ColMargem);
                PintaLinha(r, ColNomeTipoPrecoDirecto, ColNomeTipoPrecoDirecto);
            }
        }
        if (numero == 2 || numero == 3) {
            if (MSFG->Rows() > 1)
                MSFG->select(std::clamp(linha, 1, MSFG->Rows() - 1), coluna, std::clamp(linhaSel, 1, MSFG->Rows() - 1),
                             colunaSel);
        }
    }
    if (redesenha)
        DesenhaMoldura();
}

void frmArtigos::ReaplicaVista()
{
    const int numero = std::clamp(int(vista), 1, 5);
    if (numero == 1) {
        AplicaVistaNormal();
        return;
    }
    AplicaLarguras(numero);
    AplicaControlosVista(numero);
    if (numero == 3)
        ui::twips::setLeft(*Combo1, ui::twips::left(*MSFG) + int(0.58 * larguraVista()));
    AjustaAlturasDescricoes();
}

void frmArtigos::MostraVistaNormal()
{
    AplicaVista(1, true);
}

void frmArtigos::MostraVistaMargens()
{
    AplicaVista(2, true);
}

void frmArtigos::MostraVistaPrecosDirectos()
{
    AplicaVista(3, true);
}

void frmArtigos::MostraVistaPlaneamento()
{
    AplicaVista(4, true);
}

void frmArtigos::MostraVistaComposicao()
{
    AplicaVista(5, true);
}

void frmArtigos::OcultarMargens()
{
    MostraVistaNormal();
    CalculaTotais();
}

void frmArtigos::VerMargens()
{
    MostraVistaMargens();
    CalculaTotais();
}

void frmArtigos::VerPrecosDirectos()
{
    MostraVistaPrecosDirectos();
    CalculaTotais();
}

void frmArtigos::VerComposicao()
{
    MostrarComposicao = true;
    MostraVistaComposicao();
    // The summaries are written by the row fill: the list is read again once for them.
    if (ComposicaoPorCarregar) {
        ComposicaoPorCarregar = false;
        Actualizar();
        AplicaVista(5, false);
    }
    DesenhaMoldura();
}

void frmArtigos::Planeamento()
{
    MostraVistaPlaneamento();
    MSProject();
}
