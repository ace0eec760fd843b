// The unit-price list's expanded views, in which it shares the main window's work area with the
// docked composition panel and the resource and activity pickers, and its collapsed-rows mode.
// The companions belong to another part of the program: they are reached through the window
// registry by name, and a view without them lays out the list alone.

#include "budget/list/frmArtigos.h"

#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace {

const char *const kVistasPainel = "frmArtgActvRec2";
const char *const kVistasRecursos = "frmInserirRecursos2";
const char *const kVistasActividades = "frmInserirActividades2";

// The main window, whose drawing the views hold still and whose geometry they record; none when
// the list runs on its own.
QWidget *vistasPrincipal()
{
    QMdiArea *area = WindowRegistry::mdiArea();
    return area ? area->window() : nullptr;
}

// A child window is placed by its frame in the work area, or by itself when it has none.
void vistasColoca(QWidget &janela, const FuncoesPublicas::RectanguloVista &r)
{
    QWidget *moldura = qobject_cast<QMdiSubWindow *>(janela.parentWidget());
    ui::twips::move(moldura ? *moldura : janela, r.left, r.top, r.width, r.height);
}

// The companion of that name, loaded and shown; null while it is not part of the program.
ChildWindow *vistasCompanheira(const char *nome)
{
    const QString forma = QString::fromLatin1(nome);
    if (ChildWindow *aberta = WindowRegistry::find(forma))
        return aberta;
    if (!WindowRegistry::isRegistered(forma))
        return nullptr;
    return WindowRegistry::create(forma);
}

bool vistasMaximizada(const QWidget &janela)
{
    return janela.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

} // namespace

void frmArtigos::VistaExpandida()
{
    EntraVistaExpandida(true);
}

void frmArtigos::VistaExpandida2()
{
    EntraVistaExpandida(false);
}

void frmArtigos::GuardaGeometriaPrincipal(const QString &sufixo)
{
    QWidget *principal = vistasPrincipal();
    if (!principal || vistasMaximizada(*principal))
        return;
    namespace tw = ui::twips;
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    settings::SaveSettingNumber(app, seccao, QStringLiteral("MainLeft") + sufixo, tw::fromPixelsX(principal->x()));
    settings::SaveSettingNumber(app, seccao, QStringLiteral("MainTop") + sufixo, tw::fromPixelsY(principal->y()));
    settings::SaveSettingNumber(app, seccao, QStringLiteral("MainWidth") + sufixo, tw::fromPixelsX(principal->width()));
    settings::SaveSettingNumber(app, seccao, QStringLiteral("MainHeight") + sufixo, tw::fromPixelsY(principal->height()));
}

void frmArtigos::EntraVistaExpandida(bool horizontal)
{
    QWidget *principal = vistasPrincipal();
    std::optional<JanelaPrincipal::DesenhoSuspenso> congela;
    if (principal)
        congela.emplace(*principal);
    // The normal view's geometry, to be found again when the program starts in it.
    GuardaGeometriaPrincipal(QString());

    MSFG->setRedraw(false);
    ModoVistaExpandida = true;
    DistanciaBotoes = 350;
    DistanciaTotais = 300;

    // The list loses its frame and the four windows share the work area.
    double a = ui::twips::width(*this), b = ui::twips::height(*this);
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (sub) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->showNormal();
        m_maximizada = true; // never maximized again on showing
    }
    if (QMdiArea *area = WindowRegistry::mdiArea()) {
        a = std::round(double(ui::twips::fromPixelsX(area->viewport()->width())));
        b = std::round(double(ui::twips::fromPixelsY(area->viewport()->height())));
    }
    const auto rectangulos = FuncoesPublicas::RectangulosVistaExpandida(horizontal, a, b);
    vistasColoca(*this, rectangulos[0]);

    if (ChildWindow *painel = vistasCompanheira(kVistasPainel)) {
        WindowRegistry::show(painel);
        vistasColoca(*painel, rectangulos[1]);
        if (MSFG->Rows() > 1) {
            painel->setProperty("numerolinhaA", 1);
            MostraPrecoComposto2(painel, 1);
        }
    }
    const char *const pickers[] = {kVistasRecursos, kVistasActividades};
    for (int i = 0; i < 2; ++i) {
        if (ChildWindow *picker = vistasCompanheira(pickers[i])) {
            picker->setProperty("NomeBase", CaminhoOrcamento);
            WindowRegistry::show(picker);
            vistasColoca(*picker, rectangulos[std::size_t(i) + 2]);
        }
    }

    if (MSFG->Rows() > 1)
        MSFG->select(1, ColDescricao, 1, ColDescricao);
    Actualizar();
    MSFG->setRedraw(true);
    form_resize();
    if (isVisible()) {
        activateWindow();
        MSFG->setFocus(Qt::OtherFocusReason);
    }
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColDescricao, 1, ColDescricao);
}

void frmArtigos::VistaNormal()
{
    QWidget *principal = vistasPrincipal();
    std::optional<JanelaPrincipal::DesenhoSuspenso> congela;
    if (principal)
        congela.emplace(*principal);
    GuardaGeometriaPrincipal(QStringLiteral("VExpandida"));
    // Each step runs whatever became of the one before.
    for (const char *nome : {kVistasPainel, kVistasActividades, kVistasRecursos}) {
        try {
            if (ChildWindow *janela = WindowRegistry::find(QString::fromLatin1(nome))) {
                QWidget *moldura = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
                moldura ? moldura->close() : janela->close();
            }
        } catch (const std::exception &e) {
            qWarning() << "frmArtigos: closing" << nome << "failed:" << e.what();
        }
    }
    ModoVistaExpandida = false;
    try {
        Actualizar();
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the refresh after the normal view failed:" << e.what();
    }
}

void frmArtigos::MostraPrecoComposto2(QObject *frm, int numerolinha)
{
    // While the budget closes under the expanded view the grid still moves: nothing to hand over.
    if (!frm || !DbOrcamento.isOpen())
        return;
    EntregaArtigo(frm, numerolinha, true);
    ChamaOperacao(frm, "CarregaFlexGrid");
}

void frmArtigos::artigosencolhidos(bool encolhidos)
{
    Artgencolhidos = encolhidos;
    Frame1->hide();
    Actualizar();
}

// In the collapsed-rows mode no row is taller than 800 twips.
void frmArtigos::LimitaAlturaLinhas()
{
    if (!Artgencolhidos)
        return;
    constexpr int kVistasAlturaMaxima = 800;
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->RowHeight(r) > kVistasAlturaMaxima)
            MSFG->setRowHeight(r, kVistasAlturaMaxima);
}

void frmArtigos::MostraMapasComparativos()
{
    const QString forma = QStringLiteral("frmMapasComparativos");
    if (ChildWindow *aberta = WindowRegistry::find(forma)) {
        WindowRegistry::show(aberta); // brought to the front as it is, not loaded again
        aberta->raise();
    } else if (WindowRegistry::isRegistered(forma)) {
        WindowRegistry::open(forma);
    } else {
        AvisaNaoDisponivel();
    }
}

void frmArtigos::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    if (ACarregarGrelha || MSFG->Rows() <= 1)
        return;
    const int linha = MSFG->Row();
    m_soma->SeleccaoMudou();
    if (ModoVistaExpandida && linha == MSFG->RowSel()) {
        // The docked panel follows the list's current article.
        if (ChildWindow *painel = WindowRegistry::find(QString::fromLatin1(kVistasPainel))) {
            painel->setProperty("numerolinhaA", linha);
            MostraPrecoComposto2(painel, linha);
        }
    }
    if (Artgencolhidos && MSFG->Col() == ColDescricao)
        MostraDescricaoCompleta(linha);
}
