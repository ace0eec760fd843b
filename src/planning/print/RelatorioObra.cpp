#include "planning/print/RelatorioObra.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Relogio.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ImprimirRelatorioObra {

namespace {

constexpr long kCinzento = 14737632; // RGB(224, 224, 224)
constexpr long kVerde = 65280;       // RGB(0, 255, 0)
constexpr long kVermelho = 255;      // RGB(255, 0, 0)
constexpr double kLarguraRegra = 17000;
// The figures block ends under the charts' right edge; its columns keep a gap between them.
constexpr double kFimColunasDados = 20000;
constexpr double kFolgaColunas = 200;

QString F0(double v)
{
    return FuncoesPublicas::FormataNumero(v, 0);
}

// A figure as the system writes a plain number: no grouping, the decimals it has.
QString T(double v)
{
    return FuncoesPublicas::FormataQuantidade(v, 10);
}

QString Dia()
{
    return QLocale(QLocale::Portuguese, QLocale::Portugal).toString(Relogio::Hoje(), QStringLiteral("dd/MMM/yyyy"));
}

QString DataCurta(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("--");
}

double EmMoeda(double escudos)
{
    return DivisorMoeda != 0 ? escudos / DivisorMoeda : escudos;
}

} // namespace

QString Montante(const std::optional<double> &escudos)
{
    return escudos ? F0(EmMoeda(*escudos)) : QStringLiteral("--");
}

QString Percentagem(double v)
{
    return v > 100 ? QStringLiteral(">100") : F0(v);
}

RelatorioObra::RelatorioObra(print::PrintSurface &superficie, QWidget *dono, const Metas &metas, const FigurasEmpresa &empresa,
                             Documento documento)
    : m_doc(superficie), m_dono(dono), m_documento(documento), m_metas(metas), m_empresa(empresa)
{
}

void RelatorioObra::letra(long estilo)
{
    m_doc.SetFont(QStringLiteral("Arial Narrow"), 110, estilo, 0);
    m_lh = double(m_doc.TextHeight(QStringLiteral("Abc")));
}

void RelatorioObra::texto(const QString &t)
{
    m_doc.TextOut(m_x, m_y, t);
}

void RelatorioObra::textoColuna(const QString &t, double largura)
{
    if (double(m_doc.TextWidth(t)) <= largura)
        m_doc.TextOut(m_x, m_y, t);
    else
        m_doc.TextOutFitted(m_x, m_y, t, largura);
}

void RelatorioObra::banda(const QString &t)
{
    m_doc.BackColor(kCinzento);
    texto(t);
    m_doc.BackColor(print::White);
}

void RelatorioObra::linha(double x1, double y1, double x2)
{
    m_doc.MoveTo(x1, y1);
    m_doc.LineTo(x2, y1);
}

void RelatorioObra::novaPagina()
{
    m_doc.Page(m_doc.Page() + 1);
}

void RelatorioObra::MarcaObjetivo(const QString &t, double meta, double actual, const QString &palavra, int largura)
{
    largura = std::max(largura, 1);
    const bool cumpre = palavra == QLatin1String("maior") ? actual >= meta : actual <= meta;
    m_doc.BackColor(cumpre ? kVerde : kVermelho);
    long w = 0, h = 0;
    m_doc.GetTextExtent(t + QLatin1Char(' '), w, h);
    m_lh = double(h);
    m_doc.TextOut(m_x + double(w), m_y, QString(largura, QLatin1Char(' ')));
    m_doc.BackColor(print::White);
}

void RelatorioObra::cabecalho(bool producao)
{
    const auto linhaMarcada = [&](const QString &t, double meta, double actual, const QString &palavra, int largura) {
        texto(t);
        MarcaObjetivo(t, meta, actual, palavra, largura);
    };
    letra(print::StyleBold);
    texto(QStringLiteral("Data: ") + Dia());
    m_y += 2 * m_lh;
    linha(m_x, m_y - 0.3 * m_lh, m_x + kLarguraRegra);
    banda(QStringLiteral("OBJETIVOS"));
    m_y += m_lh;
    letra(print::StyleItalic);
    const QString objetivos[] = {QStringLiteral("Valor Adj. Propostas (últimos 4 meses) >= ") + F0(EmMoeda(m_metas.valorAdjPropostas)) + SimboloMoeda,
                                 QStringLiteral("Melhoria Média de Classif. (média 4 meses) >= ") + T(m_metas.melhoriaClassificacao),
                                 QStringLiteral("Compras atrasadas <= ") + T(m_metas.comprasAtrasadas),
                                 QStringLiteral("VGN (%) <= ") + T(m_metas.vgn),
                                 QStringLiteral("Custo de MO < previsto "),
                                 QStringLiteral("PPC médio 6 semanas >= ") + T(m_metas.ppc6Semanas),
                                 QStringLiteral("Atraso % <= ") + T(m_metas.atraso)};
    for (const QString &o : objetivos) {
        texto(o);
        m_y += m_lh;
    }
    linha(m_x, m_y, m_x + kLarguraRegra);
    m_y += m_lh;
    letra(print::StyleBold);
    banda(QStringLiteral("Orçamentação"));
    m_y += 2 * m_lh;
    // A figure the caller could not work out prints "--" and is marked against nothing.
    const FigurasEmpresa &empresa = m_empresa;
    const auto linhaEmpresa = [&](const QString &t, const std::optional<double> &valor, const QString &textoValor, const QString &fim,
                                  double meta, const QString &palavra) {
        if (!valor) {
            texto(t + QStringLiteral("--") + fim);
            return;
        }
        linhaMarcada(t + textoValor + fim, meta, *valor, palavra, 5);
    };
    const auto &adj = empresa.valorAdjPropostas;
    linhaEmpresa(QStringLiteral("Valor Adj. Propostas (últimos 4 meses): "), adj, adj ? F0(EmMoeda(*adj)) : QString(),
                 adj ? SimboloMoeda : QString(), m_metas.valorAdjPropostas, QStringLiteral("maior"));
    m_y += m_lh;
    const auto &melhoria = empresa.melhoriaClassificacao;
    linhaEmpresa(QStringLiteral("Melhoria de Classif. (média 4 meses): "), melhoria, melhoria ? T(*melhoria) : QString(), QString(),
                 m_metas.melhoriaClassificacao, QStringLiteral("maior"));
    m_y += 2 * m_lh;
    letra(EstiloLetraImpressao + print::StyleBold);
    banda(QStringLiteral("Compras"));
    m_y += 2 * m_lh;
    const auto &vgn = empresa.vgnPercentagem;
    linhaEmpresa(QStringLiteral("VGN média 4 meses (") + empresa.periodoVgn + QStringLiteral("): "), vgn, vgn ? T(*vgn) : QString(),
                 QStringLiteral(" %"), m_metas.vgn, QStringLiteral("menor"));
    m_y += m_lh;
    linha(m_x, m_y + 5.0 / 3.0 * m_lh, m_x + kLarguraRegra);
    m_y += 1000;
    m_fimCabecalho = m_y;
    if (producao) {
        // The objectives fill the first page alone; the sites' lines begin on the next.
        novaPagina();
        m_posicaoLinhaSeguinte = 1000;
    }
}

void RelatorioObra::Imprimir(const QString &obra, bool producao, const Graficos *graficos)
{
    m_obra = obra;
    const bool inicio = !m_iniciado;
    if (inicio) {
        m_iniciado = true;
        m_doc.DocBegin();
        m_doc.WindowOwner(m_dono);
        m_doc.WindowTitle(Relogio::Hoje().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') + obra + QStringLiteral("-Planeamento"));
        m_doc.TextAlign(print::AlignLeft);
        m_doc.Page(1);
    }
    letra(EstiloLetraImpressao + print::StyleBold);
    m_x = 1800;
    m_y = 600;
    if (inicio)
        cabecalho(producao);
    if (producao) {
        LinhaProducao l;
        l.titulo = QStringLiteral("Obra: ") + obra;
        m_linhas.push_back(l);
        return;
    }

    m_doc.BackColor(kCinzento);
    texto(m_documento == Documento::Producao ? QStringLiteral("RELATÓRIO DE OBRA") : QStringLiteral("RELATÓRIO DE OBRA: ") + obra);
    m_doc.BackColor(print::White);
    m_y += m_lh;
    texto(QStringLiteral("Obra: ") + obra);
    m_y += m_lh;
    texto(QStringLiteral("Data: ") + Dia());
    m_y += m_lh;

    // The charts share what the page leaves between the title and the figures block, each box as
    // tall as its share: nothing runs past the foot of the page.
    m_y += m_lh / 2;
    const double passos[4] = {6100, 5500, 5500, 4000};
    const double soma = passos[0] + passos[1] + passos[2] + passos[3];
    const double livre = m_doc.PageHeight() - m_y - 5 * m_lh - 300;
    const double f = std::clamp(livre / soma, 0.0, 1.0);
    const QImage vazio;
    const QImage *imagens[4] = {graficos ? &graficos->percentagens : &vazio, graficos ? &graficos->compras : &vazio,
                                graficos ? &graficos->consultas : &vazio, graficos ? &graficos->custos : &vazio};
    for (int i = 0; i < 4; ++i) {
        const double altura = std::floor(passos[i] * f);
        long id = 0;
        if (!imagens[i]->isNull())
            m_doc.LoadPicture(*imagens[i], id);
        if (id != 0)
            m_doc.PlaceImage(id, 500, m_y, 20000, m_y + altura, 11);
        else if (i == 3 && graficos && !graficos->semCustos.isEmpty())
            m_doc.TextOut(m_x, m_y, graficos->semCustos);
        m_y += altura;
    }
    m_y += 300;
}

void RelatorioObra::ImprimirDadosObra(const FigurasObra &f)
{
    letra(EstiloLetraImpressao);
    const double y0 = m_y;
    // Three columns of figures: a text wider than its column is narrowed to it, never over the
    // next one.
    const double colunas[3] = {1800, 8000, 14000};
    const double fimColunas = kFimColunasDados;
    double largura = colunas[1] - colunas[0] - kFolgaColunas;
    m_x = colunas[0];
    QString faturado = QStringLiteral("Faturado: ") + Montante(f.faturado);
    if (f.faturado && f.valorAdjudicacao && *f.valorAdjudicacao != 0)
        faturado += QStringLiteral(" (") + F0(*f.faturado * 100 / *f.valorAdjudicacao) + QStringLiteral("% de ") + Montante(f.valorAdjudicacao)
                    + SimboloMoeda + QLatin1Char(')');
    textoColuna(faturado, largura);
    m_y += m_lh;
    QString mo = QStringLiteral("Custo de MO: ") + Montante(f.custoMaoObra);
    if (f.custoMaoObra && f.limiteMaoObra && *f.limiteMaoObra != 0)
        mo += QStringLiteral(" (") + F0(*f.custoMaoObra * 100 / *f.limiteMaoObra) + QStringLiteral("% de ") + Montante(f.limiteMaoObra) + SimboloMoeda
              + QLatin1Char(')');
    textoColuna(mo, largura);
    m_y += m_lh;
    textoColuna(QStringLiteral("Custo de EQ: ") + Montante(f.custoEquipamentos), largura);
    m_y += m_lh;
    textoColuna(QStringLiteral("Créditos/Débitos: ") + Montante(f.faturado) + SimboloMoeda + QStringLiteral(" / ") + Montante(f.debitos), largura);

    const bool atrasoConhecido = f.planoDisponivel && f.percentagemAtraso != -1;
    m_x = colunas[1];
    m_y = y0;
    largura = colunas[2] - colunas[1] - kFolgaColunas;
    textoColuna(QStringLiteral("Prazo: ") + DataCurta(f.inicio) + QStringLiteral(" a ") + DataCurta(f.fim), largura);
    m_y += m_lh;
    // A plan without purchases has none late.
    textoColuna(QStringLiteral("Compras em atraso: ")
                + (f.planoDisponivel ? T(std::max(0.0, f.atrasoConsultasCompras)) : QStringLiteral("--")), largura);
    m_y += m_lh;
    const bool desvio = atrasoConhecido && f.desvioPlanoActual != -1;
    textoColuna(QStringLiteral("Dias de atraso: ") + (desvio ? F0(f.desvioPlanoActual) : QStringLiteral("--")) + QStringLiteral("d | Dias para Conclusão:")
                + (atrasoConhecido ? F0(f.diasParaTerminarPrazo) : QStringLiteral("--")) + QStringLiteral("d"), largura);
    m_y += m_lh;
    textoColuna(QStringLiteral("Atraso: ") + (atrasoConhecido ? F0(f.percentagemAtraso) : QStringLiteral("--")) + QStringLiteral(" %"), largura);

    m_x = colunas[2];
    m_y = y0;
    largura = fimColunas - colunas[2];
    textoColuna(QStringLiteral("PPC médio: ") + F0(f.ppcMedio) + QStringLiteral(" % (médio 6s:") + F0(f.ppcMedio6Semanas) + QStringLiteral("%)"), largura);
    m_y += m_lh;
    textoColuna(QStringLiteral("Média de Compras: ") + Percentagem(f.percentagemCompras) + QStringLiteral("% (atual:")
                + Percentagem(f.percentagemComprasActual) + QStringLiteral("%)"), largura);
    m_y += m_lh;
    textoColuna(QStringLiteral("Média de Consultas: ") + Percentagem(f.percentagemConsultas) + QStringLiteral(" % (atual:")
                + Percentagem(f.percentagemConsultasActual) + QStringLiteral("%)"), largura);
    m_y += m_lh;
    m_x = 1800;
}

void RelatorioObra::ImprimirDadosProducao(const FigurasObra &f)
{
    if (m_linhas.empty())
        return;
    LinhaProducao &l = m_linhas.back();
    m_x = 1800;
    m_y = m_posicaoLinhaSeguinte;
    m_posicaoLinhaProducao = m_y;
    letra(EstiloLetraImpressao + print::StyleBold);
    texto(l.titulo);
    letra(EstiloLetraImpressao);
    m_y += m_lh;
    const double n = f.atrasoConsultasCompras;
    const QString compras = QStringLiteral("Compras em atraso: ") + (n > 0 ? T(n) : QStringLiteral("0"));
    if (n >= 0)
        m_somaComprasAtrasadas += n;
    texto(compras);
    MarcaObjetivo(compras, m_metas.comprasAtrasadas, n, QStringLiteral("menor"), 0);
    m_y += m_lh;
    const QString vgn = QStringLiteral("VGN: ") + F0(f.ganhoNegociacao) + QStringLiteral(" %");
    texto(vgn);
    MarcaObjetivo(vgn, m_metas.vgn, f.ganhoNegociacao, QStringLiteral("menor"), 0);

    const double custo = f.custoMaoObra.value_or(0), limite = f.limiteMaoObra.value_or(0);
    l.maoObra = QStringLiteral("Custo de MO: ") + Montante(f.custoMaoObra);
    l.acimaLimite.reset();
    if (f.custoMaoObra && limite != 0) {
        l.maoObra += QStringLiteral(" (") + F0(custo * 100 / limite) + QStringLiteral("% de ") + Montante(limite) + SimboloMoeda + QLatin1Char(')');
        l.acimaLimite = custo > limite;
    }
    l.ppc6Semanas = f.ppcMedio6Semanas;
    m_somaPpc6 += f.ppcMedio6Semanas;
    l.atraso.reset();
    if (f.percentagemAtraso == -1) {
        l.mensagemAtraso = QStringLiteral("Não foi possível encontrar ficheiro MSProject");
    } else if (f.desvioPlanoActual != -1) {
        l.atraso = f.percentagemAtraso;
        m_somaAtrasos += f.percentagemAtraso;
        ++m_obrasComAtraso;
    } else {
        l.mensagemAtraso = QStringLiteral("Não foi possível encontrar plano base");
    }
}

void RelatorioObra::ImprimirLinhaProducao(int indice, double inicio)
{
    if (indice < 1 || indice > int(m_linhas.size()))
        return;
    const LinhaProducao &l = m_linhas[std::size_t(indice - 1)];
    m_x = 11500;
    m_y = inicio;
    letra(EstiloLetraImpressao);
    texto(l.maoObra);
    if (l.acimaLimite) {
        const long w = m_doc.TextWidth(l.maoObra + QLatin1Char(' '));
        m_doc.BackColor(*l.acimaLimite ? kVermelho : kVerde);
        m_doc.TextOut(m_x + double(w), m_y, QStringLiteral(" "));
    }
    m_doc.BackColor(print::White);
    m_y += m_lh;
    const QString ppc = QStringLiteral("PPC médio 6 semanas:") + F0(l.ppc6Semanas) + QLatin1Char('%');
    texto(ppc);
    MarcaObjetivo(ppc, m_metas.ppc6Semanas, l.ppc6Semanas, QStringLiteral("maior"), 0);
    m_y += m_lh;
    if (!l.atraso) {
        texto(l.mensagemAtraso);
    } else {
        const QString atraso = QStringLiteral("Atraso atual: ") + F0(*l.atraso) + QLatin1Char('%');
        texto(atraso);
        MarcaObjetivo(atraso, m_metas.atraso, *l.atraso, QStringLiteral("menor"), 0);
    }
    m_y += 2 * m_lh;
    linha(1500, m_y - 0.3 * m_lh, 18500);
    if (m_y > m_doc.PageHeight() - 6 * m_lh) {
        novaPagina();
        m_y = 1500;
    }
    m_posicaoLinhaSeguinte = m_y;
}

bool RelatorioObra::ImprimirResumoProducao()
{
    if (m_linhas.empty())
        return false;
    const double obras = double(m_linhas.size());
    m_x = 11500;
    // Below the objectives header whatever its font makes of it.
    m_y = std::max(7704.0, m_fimCabecalho);
    m_doc.Page(1);
    letra(EstiloLetraImpressao + print::StyleBold);
    banda(QStringLiteral("Produção"));
    m_y += 2 * m_lh;
    const double ppc = m_somaPpc6 / obras;
    const QString linhaPpc = QStringLiteral("PPC média geral 6 semanas: ") + F0(ppc) + QStringLiteral(" %");
    texto(linhaPpc);
    MarcaObjetivo(linhaPpc, m_metas.ppc6Semanas, ppc, QStringLiteral("maior"), 5);
    m_y += m_lh;
    // No site with a delay figure has no mean delay to mark.
    if (m_obrasComAtraso > 0) {
        const double atraso = m_somaAtrasos / m_obrasComAtraso;
        const QString linhaAtraso = QStringLiteral("Média em Atraso: ") + F0(atraso) + QStringLiteral(" %");
        texto(linhaAtraso);
        MarcaObjetivo(linhaAtraso, m_metas.atraso, atraso, QStringLiteral("menor"), 5);
    } else {
        texto(QStringLiteral("Média em Atraso: -- %"));
    }
    m_x = 1800;
    const double compras = m_somaComprasAtrasadas / obras;
    const QString linhaCompras = QStringLiteral("Média de compras em atraso: ") + FuncoesPublicas::FormataNumero(compras, 1);
    texto(linhaCompras);
    MarcaObjetivo(linhaCompras, m_metas.comprasAtrasadas, compras, QStringLiteral("menor"), 5);
    m_x = 11500;
    m_y += 4 * m_lh;
    letra(EstiloLetraImpressao);
    return true;
}

void RelatorioObra::FinalizarRelatorio()
{
    if (!m_iniciado)
        return;
    m_doc.WindowTitle(m_obra);
    m_doc.DoPrintDirect();
    m_iniciado = false;
}

} // namespace ImprimirRelatorioObra
