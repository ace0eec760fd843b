/*
 * Turns a site's week table and monthly costs into line charts, then paints those charts into
 * pictures for the printed report. CriaGraficos walks the weeks once, filling parallel value
 * lists, and hands them to grafico, which builds each widget and gives its ownership to the
 * caller. Imagens takes the finished set and paints whichever charts exist through Imagem. A null
 * chart pointer means, all along this path, that there is nothing to draw.
 */
#include "planning/siteplans/GraficosObra.h"

#include "platform/ui/Chart.h"
#include "platform/ui/Twips.h"

#include <QPainter>

namespace relatoriosobra {

namespace {

using Valores = std::vector<std::optional<double>>;

std::unique_ptr<ui::Chart> grafico(const QString &titulo, int alturaTwips, std::vector<QString> categorias,
                                   std::vector<ui::Chart::Series> series, const QString &eixoY)
{
    auto g = std::make_unique<ui::Chart>(ui::Chart::Type::Lines);
    g->setTitle(titulo);
    g->setLegendBottom(true);
    g->setCategories(std::move(categorias));
    g->setSeries(std::move(series));
    g->setAxisTitles(QStringLiteral("Semana"), eixoY);
    g->resize(ui::twips::toPixelsX(12000), ui::twips::toPixelsY(alturaTwips));
    return g;
}

// The name arrives as UTF-8 bytes, so it must be decoded as such for accented labels like
// "Débitos" to come out right. A series carries no labels of its own: its values have to follow
// the order of the chart's categories.
ui::Chart::Series serie(const char *nome, const QColor &cor, Valores valores)
{
    ui::Chart::Series s;
    s.name = QString::fromUtf8(nome);
    s.colour = cor;
    s.width = 2;
    s.values = std::move(valores);
    return s;
}

} // namespace

GraficosObra CriaGraficos(const TabelaSemanas &t, const std::vector<MesCustos> &custos, bool producao)
{
    GraficosObra g;
    if (producao)
        return g;
    // Without weeks the three week charts stay null, yet the costs chart further down is still
    // built, since it depends on custos alone.
    if (!t.semanas.empty()) {
        std::vector<QString> semanas;
        Valores cp, ne, ce, qp, qe, ppc, pc, pq, at;
        for (const Semana &s : t.semanas) {
            semanas.push_back(s.segunda.toString(QStringLiteral("dd/MM/yyyy")));
            cp.push_back(double(s.comprasPrevistas));
            ne.push_back(double(s.encomendas));
            ce.push_back(double(s.comprasEfetuadas));
            qp.push_back(double(s.consultasPrevistas));
            qe.push_back(double(s.consultasEfetuadas));
            ppc.push_back(s.ppcMedio);
            pc.push_back(s.percentagemCompras);
            pq.push_back(s.percentagemConsultas);
            at.push_back(s.atraso);
        }
        g.compras = grafico(QStringLiteral("COMPRAS"), 4200, semanas,
                            {serie("Compras Previstas", QColor(0, 0, 255), cp), serie("NE Efetuadas", QColor(255, 128, 0), ne),
                             serie("Compras Efetuadas", QColor(0, 160, 0), ce)},
                            QStringLiteral("Compras / Notas de Encomenda"));
        g.consultas = grafico(QStringLiteral("CONSULTAS"), 4200, semanas,
                              {serie("Consultas Previstas", QColor(0, 0, 255), qp), serie("Consultas Efetuadas", QColor(0, 160, 0), qe)},
                              QStringLiteral("Nº. Consultas"));
        g.percentagens = grafico(QStringLiteral("% PPC COMPRAS CONSULTAS"), 5000, semanas,
                                 {serie("PPC médio", QColor(128, 0, 128), ppc), serie("% Compras", QColor(0, 0, 255), pc),
                                  serie("% Consultas", QColor(0, 160, 0), pq), serie("% Atraso", QColor(220, 0, 0), at)},
                                 QStringLiteral("%"));
        // The axis is fixed only when maiorPercentagem is above 100: it then runs from 0 to 125 in
        // 5 divisions, 25 apart, so that 100 falls on a division. At exactly 100 or below, the
        // chart keeps the axis it was created with.
        if (t.maiorPercentagem > 100) {
            ui::Chart::ValueAxis eixo;
            eixo.automatic = false;
            eixo.minimum = 0;
            eixo.maximum = 125;
            eixo.divisions = 5;
            g.percentagens->setValueAxis(eixo);
        }
    }
    std::vector<QString> meses;
    Valores deb, cred, mo, lim;
    for (const MesCustos &m : custos) {
        meses.push_back(m.rotulo);
        deb.push_back(m.debitos);
        cred.push_back(m.creditos);
        mo.push_back(m.maoObra);
        lim.push_back(m.limiteMaoObra);
    }
    g.custos = grafico(QStringLiteral("CUSTOS"), 4000, meses,
                       {serie("Débitos", QColor(220, 0, 0), deb), serie("Créditos", QColor(0, 0, 255), cred),
                        serie("Custos Mão de Obra", QColor(255, 128, 0), mo), serie("Limite Custos Mão de Obra", QColor(0, 0, 0), lim)},
                       QStringLiteral("(Euros)"));
    return g;
}

// Resizes the chart itself before painting, so the widget keeps the new size afterwards.
QImage Imagem(ui::Chart &grafico, int larguraTwips, int alturaTwips)
{
    const QSize tamanho(ui::twips::toPixelsX(larguraTwips), ui::twips::toPixelsY(alturaTwips));
    grafico.resize(tamanho);
    QImage imagem(tamanho, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and DrawChildren alone leaves out the widget's window
    // background. Without this fill, whatever the chart does not paint would show as noise.
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    grafico.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem;
}

ImprimirRelatorioObra::Graficos Imagens(const GraficosObra &g, const QString &semCustos)
{
    ImprimirRelatorioObra::Graficos i;
    if (g.percentagens)
        i.percentagens = Imagem(*g.percentagens, 13000, 5000);
    if (g.compras)
        i.compras = Imagem(*g.compras, 13000, 4200);
    if (g.consultas)
        i.consultas = Imagem(*g.consultas, 13000, 4200);
    // CriaGraficos builds the costs chart whenever it is not in production mode, so the pointer
    // alone does not decide here: a reason in semCustos suppresses the picture even when the chart
    // exists.
    if (g.custos && semCustos.isEmpty())
        i.custos = Imagem(*g.custos, 13000, 4000);
    i.semCustos = semCustos;
    return i;
}

} // namespace relatoriosobra
