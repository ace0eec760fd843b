/*
 * Shows the rows of the frmActividades window as two horizontal bar charts, one bar per row above
 * and one bar per run of rows with the same group below. The first show event starts Form_Load,
 * which takes the rows from that window, opening it if needed, and hands them to DesenhaGrafico.
 * That fills both charts and ends in Dispoe, which also runs on every resize and fits the frame
 * and the charts to the window. The wheel handler slides the upper chart inside its frame.
 */
#include "budget/activities/frmRecursosGrafico.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/BarraBotoes.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// Twips, as the window is drawn.
constexpr int kGraficoPasso = 300;

} // namespace

frmRecursosGrafico::frmRecursosGrafico(QWidget *parent)
    : ChildWindow(QStringLiteral("frmRecursosGrafico"), parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    namespace tw = ui::twips;
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    tw::move(*Frame1, 600, 360, 14175, 6015);
    Picture1 = new ui::Chart(ui::Chart::Type::HorizontalBars, Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ui::Chart::Layout actividades;
    actividades.top = 360;
    Picture1->setLayout(actividades);
    // Coordinates are relative to Frame1, the parent, which clips the chart; -120 is also the
    // highest top that MouseWheel allows.
    tw::move(*Picture1, 360, -120, 13215, 12000);
    Grupos = new ui::Chart(ui::Chart::Type::HorizontalBars, this);
    Grupos->setObjectName(QStringLiteral("Grupos"));
    ui::Chart::Layout grupos;
    grupos.labelLeft = 0;
    grupos.barLeft = 5160;
    Grupos->setLayout(grupos);
    tw::move(*Grupos, 1200, 6960, 13215, 3000);
    Ok = new QPushButton(Linguagens2::Traduz(204), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    tw::move(*Ok, 13440, 11760, 1200, 375);
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
}

frmRecursosGrafico::~frmRecursosGrafico() = default;

void frmRecursosGrafico::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    Dispoe();
}

void frmRecursosGrafico::Dispoe()
{
    namespace tw = ui::twips;
    const int W = tw::scaleWidth(*this), H = tw::scaleHeight(*this);
    // The activities' frame takes half the height, the groups' chart what is left above "Sair".
    const int larguraFrame = std::max(2000, W - 1200);
    // With H = 12360 the frame gets 6000, so the groups' chart starts at 360 + 6000 + 585 = 6945.
    const int alturaFrame = std::max(1500, (H - 360) / 2);
    tw::move(*Frame1, 600, 360, larguraFrame, alturaFrame);
    tw::setWidth(*Picture1, std::max(1000, larguraFrame - 960));
    const int topoGrupos = 360 + alturaFrame + 585;
    const int topoOk = tw::fromPixelsY(BarraBotoes::Coloca(*this, {Ok})->Topo());
    const int alturaGrupos = Grupos->contentHeight() + kGraficoPasso;
    // Height follows the content but stops 100 twips above the button; the outer max keeps it from
    // going negative in a very short window.
    tw::move(*Grupos, 1200, topoGrupos, std::max(1000, W - 2160), std::max(0, std::min(alturaGrupos, topoOk - topoGrupos - 100)));
}

void frmRecursosGrafico::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregada)
        return;
    // Set before loading, so that a show event arriving while Form_Load runs does not load again.
    m_carregada = true;
    Form_Load();
}

void frmRecursosGrafico::Form_Load()
{
    // The rows of the activities list as it stands, loaded first when it is not open.
    ChildWindow *janela = WindowRegistry::find(QStringLiteral("frmActividades"));
    if (!janela && WindowRegistry::isRegistered(QStringLiteral("frmActividades")))
        janela = WindowRegistry::open(QStringLiteral("frmActividades"));
    // A null or differently typed window casts to null, and the charts are then drawn with no
    // rows.
    const auto *lista = qobject_cast<frmActividades *>(janela);
    DesenhaGrafico(lista ? lista->LinhasMostradas() : std::vector<frmActividades::LinhaMostrada>());
    raise();
}

std::vector<ui::Chart::Item> frmRecursosGrafico::GruposConsecutivos(const std::vector<frmActividades::LinhaMostrada> &linhas)
{
    std::vector<ui::Chart::Item> grupos;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // Only neighbours are merged: A 10, A 5, B 7, A 3 gives A 15, B 7, A 3. The first row
        // always opens a group, so back() below has an element and i - 1 is never read at 0.
        if (i == 0 || linhas[i].grupo != linhas[i - 1].grupo)
            grupos.push_back({linhas[i].grupo, 0.0});
        grupos.back().value += linhas[i].total;
    }
    return grupos;
}

void frmRecursosGrafico::DesenhaGrafico(const std::vector<frmActividades::LinhaMostrada> &linhas)
{
    setWindowTitle(Linguagens2::Traduz(5925));
    std::vector<ui::Chart::Item> actividades;
    actividades.reserve(linhas.size());
    // The label shows the amount as the list's plain-number column writes it.
    for (const frmActividades::LinhaMostrada &l : linhas)
        actividades.push_back({l.nome + QStringLiteral(": ") + ListaArtigosTexto::Simples(l.total), l.total});
    Picture1->setItems(std::move(actividades));
    std::vector<ui::Chart::Item> grupos = GruposConsecutivos(linhas);
    for (ui::Chart::Item &g : grupos)
        g.label += QStringLiteral(": ") + ListaArtigosTexto::Simples(g.value);
    // Must come before Dispoe, which sizes this chart from its contentHeight().
    Grupos->setItems(std::move(grupos));
    namespace tw = ui::twips;
    tw::setHeight(*Picture1, std::max(12000, Picture1->contentHeight() + kGraficoPasso));
    // The window's size decides how much of the groups' chart is in view.
    Dispoe();
}

void frmRecursosGrafico::MouseWheel(int, int rotation, int, int)
{
    namespace tw = ui::twips;
    // The panel moves inside the frame, never leaving its top or showing past its end.
    const int passo = 3 * kGraficoPasso;
    // A frame of 6015 and a chart of 12000 give a lowest top of -5985. A chart shorter than the
    // frame gives -120, equal to the upper bound, so clamp's limits stay in order and the chart
    // does not move.
    const int minimo = std::min(-120, tw::height(*Frame1) - tw::height(*Picture1));
    const int topo = std::clamp(tw::top(*Picture1) + (rotation > 0 ? passo : -passo), minimo, -120);
    tw::setTop(*Picture1, topo);
}

void frmRecursosGrafico::Ok_Click()
{
    close();
}
