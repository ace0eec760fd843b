// What a picker docked beside the article list's composition panel does in place of the modal
// picker: it stays open beside the list, and its marks go to the panel, which links them to the
// article it shows. The panel and the list are reached by name, through the window registry.

#include "budget/pickers/JanelaSeletor.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/pickers/ArrastoSeletor.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const char *const kDocadoPainel = "frmArtgActvRec2";
// How far, in twips, the pointer moves with the left button held before a drag begins.
constexpr double kDocadoLimiarArrasto = 100;

ChildWindow *docadoPainel()
{
    return WindowRegistry::find(QString::fromLatin1(kDocadoPainel));
}

} // namespace

void JanelaSeletor::DocaAbre()
{
    Text1->hide();
    Cancelar->hide();
    if (Picture8)
        Picture8->hide();
    // Without an open price database there is nothing to list on its tab.
    if (!DbBaseDados.isOpen() && NomeBase != CaminhoBaseDados && TABS->count() > 1)
        TABS->removeTab(1);
}

void JanelaSeletor::DocaDispoe()
{
    namespace tw = ui::twips;
    const int W = tw::scaleWidth(*this), H = tw::scaleHeight(*this);
    // A docked panel may be narrow: its options and its commands go on as many rows as they need,
    // and the grid takes the height left under them.
    tw::move(*m_topo, 60, 0, std::max(600, W - 120), 270);
    int topo = ArrumaTopo() + 10;
    for (QPushButton *b : {Ok, Inserir, Remover, Command2})
        tw::setHeight(*b, 330);
    tw::setHeight(*Combo2, 330);
    const int larguraGrelha = std::max(600, W - 200);
    const int fundoComandos = FuncoesPublicas::DispoeEmLinhas({Ok, Inserir, Remover, Command2, Combo2}, tw::toPixelsX(60),
                                                              tw::toPixelsY(topo), tw::toPixelsX(larguraGrelha - 60));
    topo = tw::fromPixelsY(fundoComandos) + 30;
    tw::move(*TABS, 0, topo, std::max(600, W - 100), 330);
    tw::move(*MSFG, 0, topo + 350, larguraGrelha, std::max(600, H - topo - 410));
    const int larguraUtil = std::max(0, tw::width(*MSFG) - 320);
    const std::vector<double> partes = Larguras();
    for (int c = 0; c < MSFG->Cols() && c < int(partes.size()); ++c)
        MSFG->setColWidth(c, int(std::lround(partes[std::size_t(c)] * larguraUtil)));
    AjustaAlturas();
}

void JanelaSeletor::DocaTabs(int indice)
{
    Ok->setEnabled(false);
    m_marcas.clear();
    NomeBase = indice == 0 ? CaminhoOrcamento : CaminhoBaseDados;
    AplicaCoresTab();
    Carrega();
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColNome, 1, ColNome);
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

bool JanelaSeletor::DocaTecla(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyF3)
        Procurar();
    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = MSFG->RowSel();
    ColunaEdicao = MSFG->Col();
    if (KeyCode == ui::vbKeyZ && Shift == ui::vbCtrlMask) {
        KeyCode = 0;
        Ok_Click();
        return true;
    }
    return MSFG->Rows() <= 1;
}

void JanelaSeletor::DocaArrasta(int Button, double x, double y)
{
    if (Button != 1 || (std::abs(x - XPressao) <= kDocadoLimiarArrasto && std::abs(y - YPressao) <= kDocadoLimiarArrasto))
        return;
    ChildWindow *painel = docadoPainel();
    if (!painel)
        return;
    painel->setProperty("NomeFormDrag", objectName());
    QCoreApplication::processEvents();
    ArrastoSeletor::Arrasta(*MSFG, objectName());
}

void JanelaSeletor::DocaEntrega()
{
    ChildWindow *painel = docadoPainel();
    if (!painel)
        return;
    // The main window holds its drawing while the panel changes.
    QMdiArea *area = WindowRegistry::mdiArea();
    std::optional<JanelaPrincipal::DesenhoSuspenso> desenho;
    if (QWidget *principal = area ? area->window() : nullptr)
        desenho.emplace(*principal);
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const bool actividades = TabelaRegistos() == QLatin1String("Actividades");
    bool feito = false;
    try {
        QMetaObject::invokeMethod(painel, actividades ? "CriarRegisto2" : "CriarRegistoRec2", Q_RETURN_ARG(bool, feito),
                                  Q_ARG(QString, NomeBase), Q_ARG(QVariantList, registos()));
    } catch (const std::exception &e) {
        // The panel tells the user of its own failures; this one escaped it.
        qWarning() << objectName() << ": the panel could not take the marks:" << e.what();
        MostraFalha(e);
        return;
    }
    // Marks the panel could not link stay, so that nothing chosen is lost.
    if (!feito)
        return;
    for (const Registo &m : m_marcas)
        for (int r = 1; r < MSFG->Rows(); ++r)
            if (m_registos[std::size_t(r - 1)].id == m.id)
                PintaNome(r, false);
    m_marcas.clear();
    Ok->setEnabled(false);

    // The row of the last item handled becomes current on its quantity, among the rows of its kind,
    // so that the quantity is typed at once.
    const qint64 seleccionado = painel->property("registoseleccionado").toLongLong();
    auto *grelha = qobject_cast<JanelaGrelha *>(painel);
    if (seleccionado >= 1 && grelha) {
        ui::FlexGrid &g = *grelha->MSFG;
        const int ultimaActividade = std::clamp(painel->property("PrimeiraLinhaRecursos").toInt(), 0, g.Rows() - 1);
        const int de = actividades ? 1 : ultimaActividade + 1;
        const int ate = actividades ? ultimaActividade : g.Rows() - 1;
        for (int r = de; r <= ate; ++r) {
            if (g.TextMatrix(r, ComposicaoGrelha::ColId).toLongLong() != seleccionado)
                continue;
            g.select(r, ComposicaoGrelha::ColQuantidade, r, ComposicaoGrelha::ColQuantidade);
            g.setTopRow(r);
            g.setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    if (linha >= 1 && linha < MSFG->Rows())
        MSFG->select(linha, coluna, linha, coluna);
}

void JanelaSeletor::DocaDepoisDeRemover()
{
    // A budget record gone changes the articles that used it and the composition shown.
    if (NaBaseDados())
        return;
    ChildWindow *painel = docadoPainel();
    // The list that docks the panel; the unit-price list when the panel names none.
    QObject *lista = painel ? painel->property("Lista").value<QObject *>() : nullptr;
    if (!lista)
        lista = WindowRegistry::find(QStringLiteral("frmArtigos"));
    ChamaOperacao(lista, "Actualizar");
    ChamaOperacao(painel, "CarregaFlexGrid");
}
