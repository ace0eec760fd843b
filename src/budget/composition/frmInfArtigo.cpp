/*
 * Lays out a fixed window of labels in twips and fills it from the public members each time it is
 * shown, so the caller has to set them before showing it. Preenche does all the arithmetic,
 * keeping sums in cents for the cost rows beside unrounded sums for the sale rows. Two timers
 * drive the fades: showEvent starts Timer3, and the first close request starts Timer2 and is
 * refused. When the fade-out ends, Timer2_Timer closes the window again, this time for good.
 * OpacidadeJanela and m_aFechar tell closeEvent which of the two cases it has.
 */
#include "budget/composition/frmInfArtigo.h"

#include "budget/engine/MotorPrecos.h"
#include "budget/list/ListaArtigosTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/controls/Esvanecimento.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

namespace {

QString infMoeda(double valor)
{
    return ListaArtigosTexto::Moeda(valor) + SimboloMoeda;
}

} // namespace

frmInfArtigo::frmInfArtigo(QWidget *parent)
    : ChildWindow(QStringLiteral("frmInfArtigo"), parent)
{
    namespace tw = ui::twips;
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(4003));
    setFixedSize(tw::toPixelsX(5400), tw::toPixelsY(4300));
    auto rotulo = [this](const QString &nome, const QString &texto, int esquerda, int topo, int largura, bool numero) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nome);
        if (numero)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tw::move(*l, esquerda, topo, largura, 255);
        return l;
    };
    const int colunaUnitario = 1900, colunaTotal = 3550, largura = 1600;
    // The captions end with ":"; those of the cost and sale rows already do.
    auto legenda = [](int texto) -> QString { return Linguagens2::Traduz(texto) + QLatin1Char(':'); };
    rotulo(QStringLiteral("Label14"), legenda(232), colunaUnitario, 120, largura, true);
    rotulo(QStringLiteral("Label15"), legenda(233), colunaTotal, 120, largura, true);
    const std::pair<const char *, int> tipos[] = {
        {"Materiais", 3015}, {"Label2", 3016}, {"Label4", 3017}, {"Label3", 3018}, {"Label5", 3019}};
    // One row per type, 360 twips apart, with the unit figure at index t and the quantity figure
    // at t + 5. For t = 1 the row is at 900 and its labels are Label1[1] and Label1[6]. The last
    // type is at 1980, so the direct price at 2340 continues the same spacing.
    for (int t = 0; t < 5; ++t) {
        const int topo = 540 + 360 * t;
        rotulo(QLatin1String(tipos[t].first), legenda(tipos[t].second), 240, topo, 1600, false);
        Label1[std::size_t(t)] = rotulo(QStringLiteral("Label1(%1)").arg(t), {}, colunaUnitario, topo, largura, true);
        Label1[std::size_t(t + 5)] = rotulo(QStringLiteral("Label1(%1)").arg(t + 5), {}, colunaTotal, topo, largura, true);
    }
    rotulo(QStringLiteral("Label8"), legenda(3042), 240, 2340, 1600, false);
    Label9 = rotulo(QStringLiteral("Label9"), {}, colunaUnitario, 2340, largura, true);
    Label10[0] = rotulo(QStringLiteral("Label10(0)"), {}, colunaTotal, 2340, largura, true);
    rotulo(QStringLiteral("Label12"), Linguagens2::Traduz(230), 240, 2820, 1600, false);
    Label6 = rotulo(QStringLiteral("Label6"), {}, colunaUnitario, 2820, largura, true);
    Label7[0] = rotulo(QStringLiteral("Label7(0)"), {}, colunaTotal, 2820, largura, true);
    rotulo(QStringLiteral("Label13"), Linguagens2::Traduz(231), 240, 3180, 1600, false);
    Label11 = rotulo(QStringLiteral("Label11"), {}, colunaUnitario, 3180, largura, true);
    Label7[1] = rotulo(QStringLiteral("Label7(1)"), {}, colunaTotal, 3180, largura, true);
    for (int topo : {450, 2700}) {
        auto *linha = new QFrame(this);
        linha->setFrameShape(QFrame::HLine);
        tw::move(*linha, 240, topo, 4900, 15);
    }
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(204));
    BarraBotoes::Coloca(*this, {Cancelar});
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });

    Timer2 = new ui::Timer(this);
    Timer3 = new ui::Timer(this);
    Timer2->setInterval(25);
    Timer3->setInterval(25);
    connect(Timer2, &ui::Timer::timeout, this, [this] { Timer2_Timer(); });
    connect(Timer3, &ui::Timer::timeout, this, [this] { Timer3_Timer(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DefineBotoesDialogo(Cancelar, Cancelar);
}

// Two types of 1.004 each, with no direct price, show as 1.00 and add up to 200 cents, so the unit
// cost reads 2.00. The sale value starts instead from the unrounded 2.008 and is multiplied by
// Margem before it is formatted.
void frmInfArtigo::Preenche()
{
    // Each cost total is the sum of the figures shown above it, in cents, so that they add up;
    // the sale figures are the costs at the margin, each rounded once.
    auto mostra = [](QLabel *label, double valor) {
        const qint64 centimos = MotorPrecos::EmCentimos(valor);
        label->setText(infMoeda(MotorPrecos::DeCentimos(centimos)));
        return centimos;
    };
    // PrecoDirecto is already in the display currency, so unlike the costs by type it is not
    // divided by DivisorMoeda. Both sums start from it.
    qint64 unitario = mostra(Label9, PrecoDirecto), total = mostra(Label10[0], quantidadeartigo * PrecoDirecto);
    double custoUnitario = PrecoDirecto, custoTotal = quantidadeartigo * PrecoDirecto;
    for (int t = 0; t < 5; ++t) {
        // A list with fewer than five entries counts the missing types as zero.
        const double custo = t < CustoPorTipo.size() ? CustoPorTipo[t].toDouble() : 0;
        unitario += mostra(Label1[std::size_t(t)], custo / DivisorMoeda);
        // The quantity multiplies the unrounded cost. A unit cost of 0.333 for 300 units gives
        // 99.90, not the 99.00 that the displayed 0.33 would give.
        total += mostra(Label1[std::size_t(t + 5)], custo * quantidadeartigo / DivisorMoeda);
        custoUnitario += custo / DivisorMoeda;
        custoTotal += custo * quantidadeartigo / DivisorMoeda;
    }
    Label6->setText(infMoeda(MotorPrecos::DeCentimos(unitario)));
    Label7[0]->setText(infMoeda(MotorPrecos::DeCentimos(total)));
    Label11->setText(infMoeda(custoUnitario * Margem));
    Label7[1]->setText(infMoeda(custoTotal * Margem));
}

void frmInfArtigo::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    Preenche();
    // The closing state is reset so that a window shown again fades in and out as it did the first
    // time. Timer2 is stopped so that a leftover fade-out cannot run against the fade-in.
    m_aFechar = false;
    OpacidadeJanela = 0;
    setWindowOpacity(0.0);
    Timer2->stop();
    Timer3->start();
}

void frmInfArtigo::Timer3_Timer()
{
    if (Esvanecimento::PassoEntrada(*this))
        Timer3->stop();
}

void frmInfArtigo::Timer2_Timer()
{
    if (!Esvanecimento::PassoSaida(*this))
        return;
    Timer2->stop();
    // Set before close(), because the stopped timer alone would make closeEvent take this for a
    // first request and begin another fade while OpacidadeJanela is above 0.
    m_aFechar = true;
    close();
}

void frmInfArtigo::Cancelar_Click()
{
    close();
}

void frmInfArtigo::closeEvent(QCloseEvent *evento)
{
    // The first close request fades the window out, and wins over a fade-in still running; a
    // window not shown, already transparent or asked again closes at once.
    if (!m_aFechar && isVisible() && OpacidadeJanela > 0 && !Timer2->isActive()) {
        Timer3->stop();
        Timer2->start();
        evento->ignore();
        return;
    }
    Timer2->stop();
    Timer3->stop();
    // Both opacities return to opaque, the member on its scale up to 255 and Qt's on its scale up
    // to 1.0. The next showEvent sets them to 0 again.
    OpacidadeJanela = 255;
    setWindowOpacity(1.0);
    ChildWindow::closeEvent(evento);
}
