/*
 * Builds three windows of line charts about the weekly plans, each with a button that closes it.
 * The constructors only lay out the controls, because the opener sets obra afterwards; showEvent
 * then runs Form_Load once. Form_Load reads the rows inside a try block, has planosemanal
 * functions work out the weekly points, and passes them through graficoMostra and graficoEixo to
 * the charts. A failed read is logged and leaves that data empty, so the exception does not leave
 * showEvent.
 */
#include "planning/weeklyplan/windows/GraficosPlanoSemanal.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/GraficosPpc.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kGraficoMsgSemRegistos = 6561;
// In the charts with two lines, blue is the first series and green the second. The legend strokes
// use the same constants, so a changed colour stays the same in both places.
const QColor kGraficoAzul(0, 0, 255);
const QColor kGraficoVerde(0, 255, 0);

// The legend's stroke beside its text, drawn by the window as the chart leaves it out.
class GraficoTracoLegenda final : public QWidget
{
public:
    // The size is fixed, so a layout cannot stretch the stroke; at 12 pixels high its line runs at
    // 12 / 2 = 6, the middle.
    GraficoTracoLegenda(const QColor &cor, QWidget *parent) : QWidget(parent), m_cor(cor) { setFixedSize(ui::twips::toPixelsX(2280), 12); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(m_cor, 3));
        p.drawLine(0, height() / 2, width(), height() / 2);
    }

private:
    QColor m_cor;
};

// The layout comes back without a parent, so the caller must hand it to addLayout, which takes it
// over. The stroke belongs to janela, and the closing stretch keeps stroke and text together at
// the left.
QHBoxLayout *graficoLegenda(QWidget *janela, const QColor &cor, QLabel *texto)
{
    auto *l = new QHBoxLayout;
    l->addWidget(new GraficoTracoLegenda(cor, janela));
    l->addWidget(texto);
    l->addStretch(1);
    return l;
}

ui::Chart *graficoNovo(const char *nome, const QString &categorias, const QString &valores, QWidget *janela)
{
    auto *c = new ui::Chart(ui::Chart::Type::Lines, janela);
    c->setObjectName(QLatin1String(nome));
    c->setAxisTitles(categorias, valores);
    c->setMinimumSize(ui::twips::toPixelsX(9000), ui::twips::toPixelsY(2600));
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return c;
}

// The chart's categories and series from the charted weeks.
void graficoMostra(ui::Chart &c, const std::vector<planosemanal::PontoSemana> &pontos, std::vector<ui::Chart::Series> series)
{
    // The labels come from pontos alone and the series carry no week of their own, so a series
    // needs one value for each point, in the same order.
    std::vector<QString> rotulos;
    for (const planosemanal::PontoSemana &p : pontos)
        rotulos.push_back(p.rotulo());
    c.setCategories(std::move(rotulos));
    c.setSeries(std::move(series));
}

// A week without a figure stays in the list as an empty optional. Dropping it would move the later
// values one place to the left, under the wrong weeks.
std::vector<std::optional<double>> graficoValores(const std::vector<planosemanal::PontoSemana> &pontos, bool medias = false)
{
    std::vector<std::optional<double>> v;
    for (const planosemanal::PontoSemana &p : pontos)
        v.push_back(medias ? p.media : p.valor);
    return v;
}

// A PPC is a percentage: its charts always show 0 to 100.
constexpr planosemanal::EixoFixo kGraficoEixoPpc{0, 100, 5};

// Without a fixed axis the chart gets a default ValueAxis, which also replaces one set earlier.
// With one, automatic must be off for the three given numbers to count.
void graficoEixo(ui::Chart &c, const std::optional<planosemanal::EixoFixo> &eixo)
{
    ui::Chart::ValueAxis a;
    if (eixo) {
        a.automatic = false;
        a.minimum = eixo->minimo;
        a.maximum = eixo->maximo;
        a.divisions = eixo->divisoes;
    }
    c.setValueAxis(a);
}

CommandB *graficoSair(QWidget *janela)
{
    return CommandB::Novo(Linguagens2::Traduz(414), "Ok", janela, true);
}

// No space is put between the count and palavra, so the translated word has to bring its own.
// Twelve weeks give the prefix, then " (12", the word, "): ", the mean without decimals and "%".
QString graficoMedia(const QString &prefixo, int semanas, const QString &palavra, double media)
{
    return prefixo + QStringLiteral(" (") + QString::number(semanas) + palavra + QStringLiteral("): ")
           + FuncoesPublicas::FormataNumero(media, 0) + QLatin1Char('%');
}

} // namespace

void JanelaGraficoSemanal::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregada)
        return;
    // The flag is set before the call because Form_Load can open a message box; a show event that
    // arrives meanwhile finds it set and does not load a second time.
    m_carregada = true;
    Form_Load();
}

void JanelaGraficoSemanal::fechaMontagem(CommandB *sair, int largura, int altura)
{
    connect(sair, &CommandB::Click, this, [this] { close(); });
    // A window that only informs: Sair, Enter and Esc all leave it.
    DefineBotoesDialogo(sair, sair);
    // Call this after the window's layout is filled: minimumSizeHint takes the children into
    // account, and the window opens no smaller than they need even when the size in twips is less.
    resize(QSize(ui::twips::toPixelsX(largura), ui::twips::toPixelsY(altura)).expandedTo(minimumSizeHint()));
}

// ---- frmPlanoSemanalPPC ------------------------------------------------------------------------

frmPlanoSemanalPPC::frmPlanoSemanalPPC() : JanelaGraficoSemanal(QStringLiteral("frmPlanoSemanalPPC"))
{
    setWindowTitle(QStringLiteral("PPC"));
    Label1 = new QLabel(this);
    MSChart1 = graficoNovo("MSChart1", QStringLiteral("Semana"), QStringLiteral("PPC (%)"), this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    Ok = graficoSair(this);
    auto *legenda = new QVBoxLayout;
    // Label4 names the blue PPC line and Label3 the green mean; Form_Load gives them their texts
    // and must keep the series in these colours.
    legenda->addLayout(graficoLegenda(this, kGraficoAzul, Label4));
    legenda->addLayout(graficoLegenda(this, kGraficoVerde, Label3));
    auto *pe = new QHBoxLayout;
    pe->addLayout(legenda);
    pe->addWidget(Label2, 1);
    pe->addWidget(Ok, 0, Qt::AlignBottom);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Label1);
    coluna->addWidget(MSChart1, 1);
    coluna->addLayout(pe);
    fechaMontagem(Ok, 17300, 7300);
}

void frmPlanoSemanalPPC::Form_Load()
{
    using Linguagens2::Traduz;
    Ok->setCaption(Traduz(414));
    Label3->setText(Traduz(487));
    Label4->setText(Traduz(488));
    Label1->setText(Traduz(3025) + QLatin1Char(' ') + obra);
    // The history starts out empty, and a failed read leaves it so: the chart and the mean are
    // then hidden below, and only the log tells of the error.
    planosemanal::HistoricoPpc h;
    try {
        // The budget's weekly plans, or this site's in the cost-control database.
        db::Database base = DoOrcamento ? DbOrcamento : BaseControlo::Abre(PastaControlo);
        // The budget's plans are read without a site, so nullopt is passed there; the cost-control
        // database is read for obra only.
        h = planosemanal::historicoPpc(
            planosemanal::linhasPlanoPorSemana(base, DoOrcamento ? std::nullopt : std::optional<QString>(obra)),
            Relogio::Hoje());
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalPPC: the weekly plans could not be read:" << erro.what();
    }
    const bool comHistorico = !h.pontos.empty();
    MSChart1->setVisible(comHistorico);
    Label2->setVisible(comHistorico);
    if (!comHistorico)
        return;
    graficoMostra(*MSChart1, h.pontos,
                  {{QStringLiteral("PPC"), kGraficoAzul, 3, graficoValores(h.pontos)},
                   {QStringLiteral("PPC médio"), kGraficoVerde, 3, graficoValores(h.pontos, true)}});
    graficoEixo(*MSChart1, kGraficoEixoPpc);
    Label2->setText(graficoMedia(Traduz(487), h.semanas, Traduz(489), h.media.value_or(0)));
}

// ---- frmControleGraficoDesvios -----------------------------------------------------------------

frmControleGraficoDesvios::frmControleGraficoDesvios() : JanelaGraficoSemanal(QStringLiteral("frmControleGraficoDesvios"))
{
    setWindowTitle(Linguagens2::Traduz(8313));
    MSChart1 = graficoNovo("MSChart1", Linguagens2::Traduz(466), Linguagens2::Traduz(8314), this);
    Label1 = new QLabel(Linguagens2::Traduz(7237), this);
    Label2 = new QLabel(Linguagens2::Traduz(8315), this);
    Label3 = new QLabel(Linguagens2::Traduz(8021), this);
    Ok = graficoSair(this);
    auto *legenda = new QVBoxLayout;
    legenda->addLayout(graficoLegenda(this, kGraficoAzul, Label2));
    legenda->addLayout(graficoLegenda(this, kGraficoVerde, Label3));
    auto *pe = new QHBoxLayout;
    pe->addLayout(legenda, 1);
    pe->addWidget(Ok, 0, Qt::AlignBottom);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Label1);
    coluna->addWidget(MSChart1, 1);
    coluna->addLayout(pe);
    fechaMontagem(Ok, 15000, 7300);
}

void frmControleGraficoDesvios::Form_Load()
{
    // The list stays empty after a failed read, so that case ends in the same message as a site
    // without records, and the chart gets no data.
    std::vector<planosemanal::RegistoAtraso> registos;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        registos = planosemanal::leRegistosAtrasos(base, obra);
    } catch (const std::exception &erro) {
        qWarning() << "frmControleGraficoDesvios: the delay register could not be read:" << erro.what();
    }
    if (registos.empty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGraficoMsgSemRegistos).arg(obra), MsgBoxCentrada::Ok);
        return;
    }
    const planosemanal::DesviosObra d = planosemanal::desviosObra(registos);
    // The weeks on the axis are taken from d.atual, and d.base is drawn against them by position.
    graficoMostra(*MSChart1, d.atual,
                  {{Linguagens2::Traduz(8316), kGraficoAzul, 3, graficoValores(d.atual)},
                   {Linguagens2::Traduz(8317), kGraficoVerde, 3, graficoValores(d.base)}});
    // Only the top is set; the foot stays where the values take it, at 0 unless one is negative.
    ui::Chart::ValueAxis eixo = MSChart1->effectiveValueAxis();
    eixo.automatic = false;
    // The effective axis is read after the series are set, as it follows from their values. A foot
    // of 10 is lowered to 0, while a foot of -20 stays at -20.
    eixo.minimum = std::min(0.0, eixo.minimum);
    eixo.maximum = d.maximoEixo;
    eixo.divisions = 5;
    MSChart1->setValueAxis(eixo);
}

// ---- frmPlanoAtrasosGrafico --------------------------------------------------------------------

frmPlanoAtrasosGrafico::frmPlanoAtrasosGrafico() : JanelaGraficoSemanal(QStringLiteral("frmPlanoAtrasosGrafico"))
{
    setWindowTitle(Linguagens2::Traduz(9620));
    MSChart1 = graficoNovo("MSChart1", Linguagens2::Traduz(9621), Linguagens2::Traduz(9622), this);
    MSChart2 = graficoNovo("MSChart2", Linguagens2::Traduz(9623),
                           Linguagens2::Traduz(9623), this);
    MSChart3 = graficoNovo("MSChart3", Linguagens2::Traduz(9624), Linguagens2::Traduz(9625), this);
    Label3 = new QLabel(Linguagens2::Traduz(9626), this);
    Ok = graficoSair(this);
    auto *pe = new QHBoxLayout;
    pe->addWidget(Label3, 1);
    pe->addWidget(Ok);
    auto *coluna = new QVBoxLayout(this);
    for (ui::Chart *c : {MSChart1, MSChart2, MSChart3})
        coluna->addWidget(c, 1);
    coluna->addLayout(pe);
    fechaMontagem(Ok, 13000, 10500);
}

void frmPlanoAtrasosGrafico::Form_Load()
{
    // The constructor's title cannot name the site, since obra is set only after construction.
    setWindowTitle(Linguagens2::Traduz(3025) + obra);
    std::vector<planosemanal::RegistoAtraso> registos;
    std::map<QDate, std::vector<planosemanal::CalculoPpc::LinhaPpc>> linhas;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        registos = planosemanal::leRegistosAtrasos(base, obra);
        // The plan rows serve only the figures drawn below, so they are not read for a site
        // without delay records. If this second read fails, registos is already filled and the
        // charts are still drawn, with linhas empty.
        if (!registos.empty())
            linhas = planosemanal::linhasPlanoPorSemana(base, obra);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoAtrasosGrafico: the delay register could not be read:" << erro.what();
    }
    if (registos.empty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGraficoMsgSemRegistos).arg(obra), MsgBoxCentrada::Ok);
        return;
    }
    const planosemanal::GraficosAtrasos g = planosemanal::graficosAtrasos(registos, linhas);
    // Each chart takes its categories from its own list of points, so the three need not cover the
    // same weeks.
    graficoMostra(*MSChart1, g.desvio, {{Linguagens2::Traduz(9622), QColor(240, 0, 10), 3, graficoValores(g.desvio)}});
    graficoEixo(*MSChart1, g.eixoDesvio);
    graficoMostra(*MSChart2, g.compras,
                  {{Linguagens2::Traduz(9623), QColor(180, 100, 30), 3, graficoValores(g.compras)}});
    graficoEixo(*MSChart2, g.eixoCompras);
    graficoMostra(*MSChart3, g.ppc,
                  {{Linguagens2::Traduz(9492), kGraficoAzul, 3, graficoValores(g.ppc)},
                   {Linguagens2::Traduz(487), kGraficoVerde, 3, graficoValores(g.ppc, true)}});
    graficoEixo(*MSChart3, kGraficoEixoPpc);
    // Without a mean the label keeps the text the constructor gave it.
    if (g.mediaPpc)
        Label3->setText(graficoMedia(Linguagens2::Traduz(487), g.semanasPpc, Linguagens2::Traduz(489), *g.mediaPpc));
}
