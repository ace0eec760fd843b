#include "planning/chapterplan/print/ImprimirPlanoCapitulos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/chapterplan/GanttDesenho.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/chapterplan/print/ImprimirPlanoCapitulosCronograma.h"
#include "planning/chapterplan/print/PaginaPlano.h"
#include "planning/schedule/GrafoPlanoCapitulos.h"
#include "planning/schedule/SemanasRecursos.h"
#include "platform/ui/Twips.h"
#include "printing/RegistoRelatorios.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace ImprimirPlanoCapitulos {

namespace {

using planning::ModeloPlanoCapitulos;
using planning::LinhaPlano;
using planning::TipoLinhaPlano;

constexpr int kColPrimeiroTempo = planning::ColPrimeiroMes;
constexpr int kMesesNaoImpressos = 5;
constexpr long kPreto = 0;
constexpr long kAzulBarra = 90 + 160 * 256 + 220 * 65536;
constexpr long kVermelho = 255;
constexpr long kCinzento = 150 + 150 * 256 + 150 * 65536;
constexpr long kCinzentoLinhas = 200 + 200 * 256 + 200 * 65536;
constexpr long kAzulLigacao = 255 * 65536;
// Between the legend's rules and its rows.
constexpr double kFolgaLegenda = 100;
// The room a week's count keeps on either side, clear of its column's rules and wider than the
// band the PDF's texts are painted on.
constexpr double kFolgaContagem = 80;
// "Nota %1": a row's remission and its note's label.
constexpr int kTextoNota = 6557;

double arredonda(double x)
{
    return std::nearbyint(x);
}

// One printed row: its texts by column and what its bar needs.
struct LinhaImpressa
{
    std::vector<QString> celulas;
    bool negrito = false;
    TipoLinhaPlano tipo = TipoLinhaPlano::Capitulo;
    bool capitulo = false;
    bool critica = false;
    bool marco = false;
    bool recurso = false;
    bool permanente = false;
    QDate inicio, fim;
    QString quantidade;
    planning::IdNo no;
    int linhaModelo = -1;
};

class Impressao
{
public:
    Impressao(print::PrintSurface &d, const Plano &p, const Opcoes &o)
        : d(d)
        , p(p)
        , o(o)
    {
        m_semanal = o.planoMOEQ && (o.planoMOSemanal || o.planoEQSemanal);
        m_atribuicao = o.planoMOEQ && !m_semanal;
        m_trabalhos = !o.planodepagamentos && !o.planoMOEQ;
    }

    void Imprime()
    {
        d.WindowOwner(o.dono);
        d.DocBegin();
        QString titulo = Linguagens2::Traduz(14132);
        if (o.planodepagamentos)
            titulo = Linguagens2::Traduz(14133);
        if (o.planoMOEQ)
            titulo = Linguagens2::Traduz(14134);
        if (o.planoMOSemanal)
            titulo = Linguagens2::Traduz(14135);
        if (o.planoEQSemanal)
            titulo = Linguagens2::Traduz(14136);
        d.WindowTitle(titulo);
        d.TextAlign(print::AlignLeft);
        LetraLinha();
        // Landscape before the first page: a page takes the orientation in force when it begins,
        // and a job begun in portrait would keep its first page so, cut at its width.
        d.PageOrientation(print::Landscape);
        d.Page(1);
        d.TextAlign(print::AlignLeft);
        LetraLinha();
        m_espaco = d.PageWidth() / 250;
        if (o.logotipo) {
            long id = -1;
            d.LoadImage(o.caminhoLogotipo, id);
            m_logotipo = id;
        }
        if (m_semanal) {
            // A week's count stands whole in its column: where the page is too narrow for every
            // week at the width its widest count needs, the weeks go on over further pages, each
            // page a run of them under the same rows, its weeks filling its width.
            const planning::PlanoSemanalRecursos plano =
                planning::planoSemanal(p.modelo.usosRecursos(), o.planoMOSemanal ? 1 : 4, p.inicioReal, p.fimReal, p.inicioProjecto);
            const int colunas = plano.semanas + 1;
            const double eixo = d.PageWidth() - 8000 - 1000;
            const int porPagina = std::clamp(int(eixo / LarguraSemana(plano)), 1, colunas);
            // Whether week column k holds the first day of a month.
            const auto abreMes = [&](int k) {
                const QDate segunda = plano.primeiraSegunda.addDays(7 * (k - 1));
                return segunda.day() == 1 || segunda.addDays(6).month() != segunda.month();
            };
            // The pages share the weeks about evenly, each that more follow ending at the month's
            // start nearest its share that it holds, so that the next heads that month whole.
            const int paginas = (colunas + porPagina - 1) / porPagina;
            for (int pagina = 0, k0 = 0; k0 < colunas; ++pagina) {
                const int restantes = std::max(1, paginas - pagina);
                const int alvo = std::min(porPagina, (colunas - k0 + restantes - 1) / restantes);
                int k1 = std::min(colunas, k0 + alvo);
                if (k1 < colunas) {
                    int melhor = -1;
                    for (int k = k0 + std::max(1, alvo / 2); k <= std::min(colunas - 1, k0 + porPagina); ++k)
                        if (abreMes(k) && (melhor < 0 || std::abs(k - k1) < std::abs(melhor - k1)))
                            melhor = k;
                    if (melhor > 0)
                        k1 = melhor;
                }
                if (k0 > 0)
                    d.Page(d.Page() + 1);
                PreparaLinhasSemanais(plano, k0, k1);
                ImprimeLinhas();
                k0 = k1;
            }
        } else {
            // The window's axis runs half a year past the finish; the printout leaves its last
            // five months out, so the bars keep the page's width.
            const int meses = std::max(1, p.eixo.meses() - kMesesNaoImpressos);
            PreparaLinhas(0, meses);
            // A month's amounts stand whole in its column: where the months are too narrow for
            // the widest, the payment distribution goes on over further pages, a run of months a
            // page under the same rows.
            const int porPagina = o.planodepagamentos ? MesesPorPagina(meses) : meses;
            for (int i0 = 0; i0 < meses; i0 += porPagina) {
                if (i0 > 0) {
                    d.Page(d.Page() + 1);
                    PreparaLinhas(i0, std::min(meses, i0 + porPagina));
                } else if (porPagina < meses) {
                    PreparaLinhas(0, porPagina);
                }
                ImprimeLinhas();
            }
        }
        d.DoPrintPreview();
    }

private:
    // ---- Fonts and measures ----
    void Letra(double tamanho, bool negrito)
    {
        d.SetFont(NomeFonteImpressao, tamanho, EstiloLetraImpressao + (negrito ? print::StyleBold : 0), 0);
    }
    void LetraLinha() { Letra(90, false); }
    double LarguraColuna(int c) const { return c >= 0 && c < int(m_larguras.size()) ? m_larguras[std::size_t(c)] : 0.0; }

    // ---- The table ----
    // How many months of the payment distribution a page holds, each as wide as its widest
    // amount needs to stand on one line: all of them where the page holds them so, as laid out.
    int MesesPorPagina(int meses)
    {
        const ModeloPlanoCapitulos &m = p.modelo;
        Letra(90, true);
        double larga = 0;
        const auto mede = [&](const std::vector<double> &valores) {
            for (const double v : valores)
                if (v != 0)
                    larga = std::max(larga, double(d.TextWidth(QLatin1Char(' ') + FuncoesPublicas::FormataNumero(v, 2))));
        };
        for (const std::vector<double> &v : m.montantes())
            mede(v);
        mede(m.totaisMensais().somas);
        LetraLinha();
        const double precisa = std::ceil(larga + 2 * m_espaco + 2);
        double estreito = 1e12;
        for (std::size_t i = 0; i + 1 < m_esquerdas.size(); ++i)
            estreito = std::min(estreito, m_esquerdas[i + 1] - m_esquerdas[i]);
        if (estreito >= precisa)
            return meses;
        return std::clamp(int((d.PageWidth() - m_inicioEixo - m_larguras[0]) / precisa), 1, meses);
    }

    // The rows for the months i0 to i1 - 1 of the window's axis, those months filling the page.
    void PreparaLinhas(int i0, int i1)
    {
        const ModeloPlanoCapitulos &m = p.modelo;
        const int meses = i1 - i0;
        m_primeiroIndiceMes = i0;
        m_linhas.clear();
        m_n = kColPrimeiroTempo + meses - 1;
        m_larguras.assign(std::size_t(m_n + 1), 0.0);
        m_cabecalhos.assign(std::size_t(m_n + 1), QString());
        const int ultimaTexto = o.planoMOEQ ? 20 : m_n;
        const QString cabecalhos[21] = {QString(),           Linguagens2::Traduz(445), Linguagens2::Traduz(14137),
                                        Linguagens2::Traduz(14138), Linguagens2::Traduz(14139), Linguagens2::Traduz(544),
                                        QString(),           QString(),               Linguagens2::Traduz(3010),
                                        QString(),           QString(),               QString(),
                                        QStringLiteral("Id"), QString(),              QString(),
                                        QString(),           QString(),               QString(),
                                        QString(),           QString(),               Linguagens2::Traduz(9373)};
        for (int c = 1; c <= std::min(20, ultimaTexto); ++c)
            m_cabecalhos[std::size_t(c)] = cabecalhos[c];
        for (int i = 0; i < meses && kColPrimeiroTempo + i <= ultimaTexto; ++i)
            m_cabecalhos[std::size_t(kColPrimeiroTempo + i)] = p.eixo.cabecalho(i0 + i);
        const bool pagamentos = o.planodepagamentos;
        for (int i = 0; i < m.linhas(); ++i) {
            const LinhaPlano &l = m.linha(i);
            LinhaImpressa li;
            li.celulas.assign(std::size_t(m_n + 1), QString());
            for (int c = 1; c < planning::ColPrecedencias; ++c)
                li.celulas[std::size_t(c)] = m.texto(i, c);
            li.tipo = l.tipo;
            li.no = {l.id, l.tipo == TipoLinhaPlano::SubTarefa};
            li.linhaModelo = i;
            li.capitulo = l.resumo && l.tipo == TipoLinhaPlano::Capitulo;
            li.critica = !l.inicio.isValid() || !l.inicioMaisTarde.isValid() || l.inicioMaisTarde <= l.inicio;
            li.marco = !l.temDuracao || l.duracao == 0;
            li.recurso = l.tipo == TipoLinhaPlano::Recurso;
            li.permanente = l.permanente;
            li.inicio = l.inicio;
            li.fim = l.fim;
            li.quantidade = m.texto(i, planning::ColQuantidade);
            li.negrito = l.nivel == planning::kNivelRecursoCapitulo || l.nivel == planning::kNivelRecursoSubTarefa;
            if (l.tipo == TipoLinhaPlano::Total) {
                li.celulas[planning::ColTarefa] = Linguagens2::Traduz(9374);
                li.celulas[planning::ColValor] = FuncoesPublicas::FormataNumero(m.PrecoTotal(), 2);
                li.negrito = pagamentos && i == m.linhas() - 1;
                const std::vector<double> &somas = m.totaisMensais().somas;
                if (pagamentos)
                    for (int c = 0; i0 + c < int(somas.size()) && c < meses; ++c)
                        if (somas[std::size_t(i0 + c)] != 0)
                            li.celulas[std::size_t(kColPrimeiroTempo + c)] = FuncoesPublicas::FormataNumero(somas[std::size_t(i0 + c)], 2);
            } else if (pagamentos && std::size_t(i) < m.montantes().size()) {
                const std::vector<double> &v = m.montantes()[std::size_t(i)];
                for (int c = 0; i0 + c < int(v.size()) && c < meses; ++c)
                    if (v[std::size_t(i0 + c)] != 0)
                        li.celulas[std::size_t(kColPrimeiroTempo + c)] = FuncoesPublicas::FormataNumero(v[std::size_t(i0 + c)], 2);
            }
            // The resource assignment prints labour, equipment or both.
            if (m_atribuicao && li.recurso && ((o.recursos == 1 && l.tipoRecurso == 4) || (o.recursos == 2 && l.tipoRecurso == 1)))
                continue;
            m_linhas.push_back(std::move(li));
        }
        // The other views show no links, and so no precedences.
        if (o.precedencias && m_trabalhos)
            PreenchePrecedencias();
        m_larguras[0] = 1000;
        m_larguras[1] = 7000;
        m_larguras[2] = m_larguras[3] = 2000;
        m_larguras[4] = m_atribuicao ? 0 : 1500;
        m_larguras[8] = m_atribuicao ? 1500 : 0;
        if (o.precedencias) {
            m_larguras[12] = 800;
            m_larguras[20] = 2500;
        }
        m_larguras[5] = o.planodepagamentos ? 2000 : 0;
        // A heading is never broken: its column grows to hold it on the paper chosen, whose
        // inset follows the page's width.
        Letra(90, true);
        for (int c = 1; c < kColPrimeiroTempo && c <= m_n; ++c) {
            const QString &cabecalho = m_cabecalhos[std::size_t(c)];
            if (m_larguras[std::size_t(c)] > 0 && !cabecalho.isEmpty())
                m_larguras[std::size_t(c)] =
                    std::max(m_larguras[std::size_t(c)], arredonda(double(d.TextWidth(QLatin1Char(' ') + cabecalho)) + 2 * m_espaco + 1));
        }
        LetraLinha();
        std::vector<double> ecra;
        for (int i = 0; i < meses; ++i)
            ecra.push_back(p.eixo.largura(i0 + i));
        EscalaTempo(ecra, 20);
        m_primeiroMes = p.eixo.mes(i0);
        m_ultimoMes = p.eixo.mes(i1 - 1);
        PreparaCabecalhosMeses(meses);
    }

    // The precedences column is not the model's: the window writes it from the stored links, and
    // so does the printout, for the rows it prints.
    void PreenchePrecedencias()
    {
        const planning::LigacoesGantt textos = planning::LigacoesGantt::constroi(p.modelo, LigacoesPlano());
        for (LinhaImpressa &li : m_linhas)
            li.celulas[planning::ColPrecedencias] = textos.precedencias(li.linhaModelo);
    }

    const std::vector<planning::LigacaoPlanoCapitulos> &LigacoesPlano()
    {
        if (!m_ligacoesLidas && p.orcamento.isOpen())
            m_ligacoes = planning::leLigacoes(const_cast<db::Database &>(p.orcamento), planning::TabelasPlano::doPlaneamento(p.planeamentoId));
        m_ligacoesLidas = true;
        return m_ligacoes;
    }

    // The counts a weekly plan prints in a week's column: each resource's and the labour total's.
    static QString ContagemSemana(int unidades) { return unidades != 0 ? FuncoesPublicas::FormataNumero(unidades, 0) : QString(); }

    // The narrowest a week's column may be for its widest count to stand whole on one line, clear
    // of the rules on either side.
    double LarguraSemana(const planning::PlanoSemanalRecursos &plano)
    {
        LetraLinha();
        double larga = 0;
        const auto mede = [&](int unidades) {
            if (unidades != 0)
                larga = std::max(larga, double(d.TextWidth(ContagemSemana(unidades))));
        };
        for (const auto &r : plano.recursos)
            for (const int u : r.unidades)
                mede(u);
        if (o.planoMOSemanal)
            for (const int u : plano.totais())
                mede(u);
        return std::ceil(larga + 2 * kFolgaContagem);
    }

    // A week's count, centred in its column on one line: LarguraSemana made the column hold it.
    void ImprimeContagem(double x, double y, const QString &texto, int c)
    {
        if (texto.isEmpty())
            return;
        const double w = double(d.TextWidth(texto));
        const double xt = arredonda(x + LarguraColuna(c) / 2 - w / 2);
        d.TextOut(xt, y, texto);
        GuardaCaixa(QRectF(xt, y, w, m_h));
    }

    // The rows of the weekly plan for its week columns k0 to k1 - 1 (0 the weeks before the first
    // full one), the weeks filling the page.
    void PreparaLinhasSemanais(const planning::PlanoSemanalRecursos &plano, int k0, int k1)
    {
        m_linhas.clear();
        m_n = kColPrimeiroTempo + (k1 - k0) - 1;
        m_larguras.assign(std::size_t(m_n + 1), 0.0);
        m_cabecalhos.assign(std::size_t(m_n + 1), QString());
        m_cabecalhos[planning::ColTarefa] = Linguagens2::Traduz(3030);
        const auto linha = [&](const QString &nome, const std::vector<int> &unidades) {
            LinhaImpressa li;
            li.celulas.assign(std::size_t(m_n + 1), QString());
            li.celulas[planning::ColTarefa] = nome;
            for (int k = k0; k < k1; ++k)
                li.celulas[std::size_t(kColPrimeiroTempo + k - k0)] = ContagemSemana(unidades[std::size_t(k)]);
            m_linhas.push_back(std::move(li));
        };
        for (const auto &r : plano.recursos)
            linha(r.nome, r.unidades);
        if (o.planoMOSemanal)
            linha(Linguagens2::Traduz(9374), plano.totais());
        m_larguras[0] = 1000;
        m_larguras[1] = 7000;
        // Every week column is as wide as the others.
        EscalaTempo(std::vector<double>(std::size_t(k1 - k0), 1.0), 5);
        m_primeiroMes = QDate(p.inicioProjecto.year(), p.inicioProjecto.month(), 1);
        // The Sunday the first column begins on: a week before the first Sunday of the first
        // month, whose week is the one before the plan's first full week.
        QDate domingo = m_primeiroMes;
        while (domingo.dayOfWeek() != 7)
            domingo = domingo.addDays(1);
        m_inicioSemanas = domingo.addDays(7 * (k0 - 1));
        m_semanasPagina = k1 - k0;
        m_ultimoMes = plano.primeiraSegunda.isValid() ? plano.primeiraSegunda.addDays(7 * (plano.semanas - 1)) : m_primeiroMes;
        m_ultimoMes = QDate(m_ultimoMes.year(), m_ultimoMes.month(), 1);
    }

    // The time columns keep their screen proportions and end 1000 before the page's edge.
    void EscalaTempo(const std::vector<double> &ecra, int ultimaAntesEixo)
    {
        m_inicioEixo = 0;
        for (int c = 0; c <= ultimaAntesEixo; ++c)
            m_inicioEixo += LarguraColuna(c);
        double s = 0;
        for (double w : ecra)
            s += w;
        const double k = s > 0 ? (d.PageWidth() - m_inicioEixo - m_larguras[0]) / s : 0;
        for (std::size_t i = 0; i < ecra.size(); ++i)
            m_larguras[std::size_t(kColPrimeiroTempo) + i] = arredonda(k * ecra[i]);
        m_larguraTotal = 0;
        for (double w : m_larguras)
            m_larguraTotal += w;
        m_esquerdas.assign(1, m_inicioEixo);
        for (std::size_t i = 0; i < ecra.size(); ++i)
            m_esquerdas.push_back(m_esquerdas.back() + m_larguras[std::size_t(kColPrimeiroTempo) + i]);
    }

    // x of a date on the month axis: its day within its own month's column, so that a week's rule,
    // a bar's end and a month's rule agree wherever the columns' rounding leaves them. Dates
    // before the first month or after the last run on at their end month's scale.
    double XData(const QDate &data) const
    {
        const int meses = int(m_esquerdas.size()) - 1;
        if (meses < 1 || !data.isValid())
            return m_inicioEixo;
        int i = (data.year() - m_primeiroMes.year()) * 12 + data.month() - m_primeiroMes.month();
        i = std::clamp(i, 0, meses - 1);
        const QDate mes = m_primeiroMes.addMonths(i);
        const double largura = m_esquerdas[std::size_t(i) + 1] - m_esquerdas[std::size_t(i)];
        return m_esquerdas[std::size_t(i)] + double(mes.daysTo(data)) * largura / mes.daysInMonth();
    }

    // x of a date from the start of the first time column.
    double Dias(const QDate &data) const { return arredonda(XData(data) - m_inicioEixo); }

    // The month headings, one form for the whole axis: the month and year, or where a column is
    // too narrow for them the month alone, or its initial. Where not even the initial fits every
    // column, one heading stands over every second, third… month, naming its month and year, or,
    // narrower still, over each year's months (every second, fifth… year's), naming the year; the
    // rules between the months a heading stands over begin under the day numbers, as the weeks'
    // do. A heading at either end of the axis that finds fewer months there than it needs is left
    // out.
    void PreparaCabecalhosMeses(int meses)
    {
        m_rotulosMes.assign(std::size_t(meses), QString());
        m_inicioGrupo.assign(std::size_t(meses), true);
        m_grupos = false;
        Letra(90, true);
        const auto rotulo = [&](int i, int forma) {
            const QDate mes = m_primeiroMes.addMonths(i);
            switch (forma) {
            case 0:
                return p.eixo.cabecalho(m_primeiroIndiceMes + i);
            case 1:
                return Linguagens2::FormataData(mes, QStringLiteral("MMM/yy"));
            case 2:
                return Linguagens2::FormataData(mes, QStringLiteral("MMM"));
            default:
                return Linguagens2::FormataData(mes, QStringLiteral("MMM")).left(1);
            }
        };
        // Whether months i to i + n - 1 hold the heading with its inset on either side.
        const auto cabe = [&](int i, int n, const QString &texto) {
            const double largura = m_esquerdas[std::size_t(std::min(meses, i + n))] - m_esquerdas[std::size_t(i)];
            return double(d.TextWidth(texto)) <= largura - 2 * m_espaco;
        };
        for (int forma = 0; forma < 4; ++forma) {
            bool todos = true;
            for (int i = 0; i < meses && todos; ++i)
                todos = cabe(i, 1, rotulo(i, forma));
            if (todos) {
                for (int i = 0; i < meses; ++i)
                    m_rotulosMes[std::size_t(i)] = rotulo(i, forma);
                LetraLinha();
                return;
            }
        }
        // The groups whose first months the list gives, each with its heading, all of them
        // holding it but the last, and the first where it is a year's part.
        const auto agrupa = [&](const std::vector<int> &inicios, const auto &texto, bool primeiroParcial) {
            for (std::size_t g = 0; g < inicios.size(); ++g) {
                const int fim = g + 1 < inicios.size() ? inicios[g + 1] : meses;
                const bool extremo = (g == 0 && primeiroParcial) || g + 1 == inicios.size();
                if (!extremo && !cabe(inicios[g], fim - inicios[g], texto(inicios[g])))
                    return false;
            }
            m_grupos = true;
            m_inicioGrupo.assign(std::size_t(meses), false);
            for (std::size_t g = 0; g < inicios.size(); ++g) {
                const int fim = g + 1 < inicios.size() ? inicios[g + 1] : meses;
                m_inicioGrupo[std::size_t(inicios[g])] = true;
                if (cabe(inicios[g], fim - inicios[g], texto(inicios[g])))
                    m_rotulosMes[std::size_t(inicios[g])] = texto(inicios[g]);
            }
            return true;
        };
        const auto mesAno = [&](int i) { return rotulo(i, 1); };
        for (const int passo : {2, 3, 4, 6, 12}) {
            std::vector<int> inicios;
            for (int i = 0; i < meses; i += passo)
                inicios.push_back(i);
            if (agrupa(inicios, mesAno, false)) {
                LetraLinha();
                return;
            }
        }
        const auto ano = [&](int i) { return Linguagens2::FormataData(m_primeiroMes.addMonths(i), QStringLiteral("yyyy")); };
        // The years counted from the axis's first January.
        const int primeiroAno = m_primeiroMes.year() + (m_primeiroMes.month() == 1 ? 0 : 1);
        for (const int anos : {1, 2, 5, 10, 20}) {
            std::vector<int> inicios{0};
            for (int i = 1; i < meses; ++i)
                if (const QDate mes = m_primeiroMes.addMonths(i); mes.month() == 1 && (mes.year() - primeiroAno) % anos == 0)
                    inicios.push_back(i);
            if (agrupa(inicios, ano, m_primeiroMes.month() != 1)) {
                LetraLinha();
                return;
            }
        }
        LetraLinha();
    }

    // ---- Pages ----
    void ImprimeLinhas()
    {
        LetraLinha();
        m_h = d.TextHeight(QStringLiteral("Abc"));
        const double h = m_h;
        Letra(90, true);
        double inicio = arredonda(ImprimeCabecalho());
        LetraLinha();
        m_primeiraPagina = 0;
        int naPagina = 0;
        // A plan with no row closes its table under its head.
        double y = arredonda(0.8 * h + inicio);
        const int total = int(m_linhas.size());
        m_extraLinha.assign(m_linhas.size(), 0.0);
        m_extraAntes.assign(m_linhas.size(), 0.0);
        // The page's chart, header and notes, its table ending at the rule B under row ultima.
        const auto fechaPagina = [&](int ultima, double B) {
            m_ultimaPagina = ultima;
            Grelha(inicio - 2 * h, B, false);
            m_primeiraPagina = ultima + 1;
            inicio = arredonda(ImprimeCabecalho());
            ImprimeNotas(B);
        };
        for (int i = 0; i < total; ++i) {
            const LinhaImpressa &l = m_linhas[std::size_t(i)];
            if (naPagina == 0)
                y = arredonda(0.8 * h + inicio);
            // A cell of more than two lines (many predecessors, a long name) makes its row taller.
            const double extra = AlturaExtra(l);
            // A row that would end lower than a page's last row of two lines may end starts the
            // next page whole, before its note is taken for this one.
            if (naPagina > 0 && y + extra > d.PageHeight() - 5 * h) {
                fechaPagina(i - 1, arredonda(y - 0.5 * h));
                d.Page(d.Page() + 1);
                naPagina = 0;
                y = arredonda(0.8 * h + inicio);
            }
            m_extraLinha[std::size_t(i)] = extra;
            const QString remissao = Remissao(l);
            m_extraAntes[std::size_t(i)] = naPagina == 0 || i == 0 ? 0 : m_extraAntes[std::size_t(i - 1)] + m_extraLinha[std::size_t(i - 1)];
            Letra(90, l.negrito);
            if (m_trabalhos)
                BarraTarefa(l, y);
            else if (m_atribuicao)
                BarraRecurso(l, y);
            double x = LarguraColuna(0);
            for (int c = 1; c <= m_n; ++c) {
                if (LarguraColuna(c) == 0)
                    continue;
                if (m_semanal && c >= kColPrimeiroTempo)
                    ImprimeContagem(x, y, l.celulas[std::size_t(c)], c);
                else
                    ImprimeCelula(x, y, l.celulas[std::size_t(c)], c, c != 1 && c != 20,
                                  c == planning::ColPrecedencias ? remissao : QString(), l.negrito);
                x += LarguraColuna(c);
            }
            y += extra;
            d.SetPen(0, 0, kPreto);
            d.MoveTo(LarguraColuna(0), y + 1.5 * h);
            d.LineTo(m_larguraTotal, y + 1.5 * h);
            ++naPagina;
            if (y > d.PageHeight() - 7 * h) {
                fechaPagina(i, arredonda(y + 1.5 * h));
                if (i < total - 1) {
                    d.Page(d.Page() + 1);
                    naPagina = 0;
                }
            }
            y += 2 * h;
        }
        m_ultimaPagina = total - 1;
        Grelha(inicio - 2 * h, arredonda(y - 0.5 * h), true);
        ImprimeCabecalho();
        ImprimeNotas(arredonda(y - 0.5 * h));
    }

    // ---- Notes ----
    // A row whose predecessors its cell cannot hold refers to a note that lists them all; the
    // note is numbered in the order of the rows and printed with its page.
    QString Remissao(const LinhaImpressa &l)
    {
        const int c = planning::ColPrecedencias;
        if (c > m_n || LarguraColuna(c) == 0 || l.celulas[std::size_t(c)].isEmpty())
            return QString();
        Letra(90, l.negrito);
        if (!planning::impressao::celulaCortada(d, NomeFonteImpressao, EstiloLetraImpressao, l.celulas[std::size_t(c)],
                                                LarguraColuna(c), m_espaco))
            return QString();
        const int numero = ++m_numeroNota;
        m_notas.push_back({numero, l.celulas[planning::ColTarefa].trimmed(), l.celulas[std::size_t(c)].trimmed()});
        return QStringLiteral(" … ") + Linguagens2::Traduz(kTextoNota).arg(numero);
    }

    // The page's notes in the frame under its table, from B down, when they fit above the
    // legend; else on a page of their own that follows, under the header.
    void ImprimeNotas(double B)
    {
        if (m_notas.empty())
            return;
        const double x0 = LarguraColuna(0) + m_espaco, largura = m_larguraTotal - LarguraColuna(0) - 2 * m_espaco;
        d.SetFont(NomeFonteImpressao, 85, EstiloLetraImpressao, 0);
        const double passo = double(d.TextHeight(QStringLiteral("Abc")));
        std::vector<QStringList> linhas;
        double altura = 0;
        for (const NotaPrecedencias &n : m_notas) {
            const QString texto = Linguagens2::Traduz(kTextoNota).arg(n.numero) + QStringLiteral(" – ") + n.tarefa
                                  + QStringLiteral(": ") + n.texto;
            linhas.push_back(planning::impressao::divideTexto(d, texto, largura));
            altura += passo * double(linhas.back().size());
        }
        double y = B + kFolgaLegenda;
        if (y + altura + kFolgaLegenda > TopoLegenda()) {
            d.Page(d.Page() + 1);
            const double topo = arredonda(ImprimeCabecalho());
            Legenda(topo);
            d.SetFont(NomeFonteImpressao, 85, EstiloLetraImpressao, 0);
            y = topo + kFolgaLegenda;
        }
        d.SetPen(0, 0, kPreto);
        for (const QStringList &nota : linhas)
            for (const QString &linha : nota) {
                d.TextOut(x0, y, linha.mid(1));
                y += passo;
            }
        m_notas.clear();
        LetraLinha();
    }

    double ImprimeCabecalho()
    {
        const double L0 = LarguraColuna(0);
        planning::impressao::Cabecalho cab;
        cab.fonte = NomeFonteImpressao;
        cab.estilo = EstiloLetraImpressao;
        cab.esquerda = L0;
        cab.separador = L0 + LarguraColuna(31) + 4000;
        cab.direita = m_larguraTotal;
        cab.larguraLogotipo = LarguraColuna(31) + 3900;
        cab.espaco = m_espaco;
        cab.fimFaixa = -150;
        cab.titulos << Linguagens2::Traduz(14140) + QString(23, QLatin1Char(' '));
        if (o.planodepagamentos)
            cab.titulos << Linguagens2::Traduz(14141) + QString(9, QLatin1Char(' '));
        if (o.planoMOEQ) {
            const int titulos[3] = {14142, 14143, 14144};
            if (!m_semanal && o.recursos >= 0 && o.recursos < 3)
                cab.titulos << Linguagens2::Traduz(titulos[o.recursos]) + QString(4, QLatin1Char(' '));
            if (o.planoMOSemanal)
                cab.titulos << Linguagens2::Traduz(14145) + QString(5, QLatin1Char(' '));
            if (o.planoEQSemanal)
                cab.titulos << Linguagens2::Traduz(14146) + QString(5, QLatin1Char(' '));
        }
        cab.obra = o.cabecalho[2];
        cab.local = o.cabecalho[3];
        cab.prazo = o.cabecalho[14];
        cab.logotipo = m_logotipo;
        cab.larguraImagem = o.larguraLogotipo;
        cab.alturaImagem = o.alturaLogotipo;
        double hc = 0;
        const double y3 = planning::impressao::imprimeCabecalho(d, cab, hc);
        d.SetPen(0, 0, kPreto);
        LetraLinha();
        const double yh = arredonda(hc / 2 + y3);
        Letra(90, true);
        double x = L0;
        for (int c = 1; c <= m_n; ++c) {
            if (LarguraColuna(c) == 0)
                continue;
            if (c >= kColPrimeiroTempo && !m_semanal)
                ImprimeMes(x, arredonda(yh - 0.4 * hc), c);
            else
                ImprimeCelula(x, c >= kColPrimeiroTempo ? arredonda(yh - 0.4 * hc) : yh, m_cabecalhos[std::size_t(c)], c, true);
            x += LarguraColuna(c);
        }
        d.SetPen(0, 40, kPreto);
        Linha(L0, yh + 1.5 * hc, m_larguraTotal, yh + 1.5 * hc);
        LetraLinha();
        return arredonda(yh + 1.5 * hc);
    }

    // A month's heading on one line: centred in its column, or where one heading stands over
    // several months, at the start of the first of them.
    void ImprimeMes(double x, double y, int c)
    {
        const std::size_t i = std::size_t(c - kColPrimeiroTempo);
        if (i >= m_rotulosMes.size() || m_rotulosMes[i].isEmpty())
            return;
        const QString &rotulo = m_rotulosMes[i];
        const double w = double(d.TextWidth(rotulo));
        d.TextOut(m_grupos ? arredonda(x + m_espaco) : arredonda(x + LarguraColuna(c) / 2 - w / 2), y, rotulo);
    }

    void Linha(double x1, double y1, double x2, double y2)
    {
        d.MoveTo(x1, y1);
        d.LineTo(x2, y2);
    }

    // ---- Cells ----
    double AlturaExtra(const LinhaImpressa &l)
    {
        int linhas = 2;
        for (int c = 1; c <= m_n; ++c) {
            const QString &texto = l.celulas[std::size_t(c)];
            if (LarguraColuna(c) == 0 || texto.isEmpty())
                continue;
            Letra(90, l.negrito);
            linhas = std::max(linhas, planning::impressao::linhasCelula(d, NomeFonteImpressao, EstiloLetraImpressao, texto,
                                                                        LarguraColuna(c), m_espaco));
        }
        return (linhas - 2) * planning::impressao::kAlturaLinhaCelula;
    }

    void ImprimeCelula(double x, double y, const QString &texto, int c, bool centrado, const QString &remissao = QString(),
                       bool negrito = false)
    {
        // An empty cell shows nothing: a long plan has many of them.
        if (texto.isEmpty())
            return;
        const double largura = double(d.TextWidth(texto));
        // A text on several lines stands in from the column's left rule, as wide as the column.
        const bool numaLinha = largura <= LarguraColuna(c) - 2 * m_espaco;
        double xt = arredonda(x + m_espaco);
        if (centrado && numaLinha)
            xt = arredonda(x + LarguraColuna(c) / 2 - largura / 2);
        // A figure under the time axis keeps the chart's light rules off it: on one line its own
        // box, on more the cell's width over its lines.
        if (c >= kColPrimeiroTempo) {
            const int linhas = planning::impressao::linhasCelula(d, NomeFonteImpressao, EstiloLetraImpressao, texto, LarguraColuna(c), m_espaco);
            Letra(90, negrito);
            // A cell's line is written after a blank.
            if (linhas <= 1)
                GuardaCaixa(QRectF(xt, y, double(d.TextWidth(QLatin1Char(' ') + texto)), m_h));
            else
                GuardaCaixa(QRectF(x, y - 155, LarguraColuna(c), 285.0 * linhas + 50));
        }
        planning::impressao::imprimeCelula(d, NomeFonteImpressao, EstiloLetraImpressao, xt, y, texto, LarguraColuna(c), m_espaco,
                                           remissao);
    }

    // ---- What the light rules keep clear of ----
    // The page's texts under the time axis (its amounts, counts and quantities): the grey week
    // and month rules, drawn over the table once its rows are printed, break around them.
    void GuardaCaixa(const QRectF &caixa) { m_caixasTexto.push_back(caixa); }
    void LinhaClara(double x, double y1, double y2)
    {
        const double folga = m_espaco / 4;
        std::vector<std::pair<double, double>> cortes;
        for (const QRectF &c : m_caixasTexto)
            if (x > c.left() - folga && x < c.right() + folga && c.bottom() > y1 && c.top() < y2)
                cortes.emplace_back(c.top() - folga, c.bottom() + folga);
        std::sort(cortes.begin(), cortes.end());
        double y = y1;
        for (const auto &[de, ate] : cortes) {
            if (de > y)
                Linha(x, y, x, de);
            y = std::max(y, ate);
        }
        if (y < y2)
            Linha(x, y, x, y2);
    }

    // ---- Bars ----
    void BarraTarefa(const LinhaImpressa &l, double y)
    {
        if (!l.inicio.isValid() || l.tipo == TipoLinhaPlano::Total)
            return;
        const double xs = Dias(l.inicio), xe = l.fim.isValid() ? Dias(l.fim) : xs;
        const double yc = y + 0.5 * m_h;
        double altura = 200;
        long cor = kAzulBarra;
        if (l.capitulo) {
            cor = kPreto;
            altura = 70;
        } else if (o.criticas && l.critica) {
            cor = kVermelho;
        }
        if (l.marco) {
            d.SetBrush(0, kCinzento);
            d.Ellipse(m_inicioEixo + xs - 150, yc + 150, m_inicioEixo + xs + 150, yc - 150);
            return;
        }
        d.SetBrush(0, cor);
        d.rectangle(m_inicioEixo + xs, yc - altura / 2, m_inicioEixo + xe, yc + altura / 2);
    }

    void BarraRecurso(const LinhaImpressa &l, double y)
    {
        if (l.tipo == TipoLinhaPlano::Total)
            return;
        const double yc = y + 0.5 * m_h;
        if (!l.recurso) {
            if (!l.inicio.isValid())
                return;
            const double xs = Dias(l.inicio), xe = l.fim.isValid() ? Dias(l.fim) : xs;
            if (l.marco) {
                d.SetBrush(0, kCinzento);
                d.Ellipse(m_inicioEixo + xs - 150, yc + 150, m_inicioEixo + xs + 150, yc - 150);
                return;
            }
            d.SetBrush(0, kAzulBarra);
            d.rectangle(m_inicioEixo + xs, yc - 100, m_inicioEixo + xe, yc + 100);
            return;
        }
        const QDate inicio = l.permanente ? p.inicioReal : l.inicio, fim = l.permanente ? p.fimReal : l.fim;
        if (!inicio.isValid() || !fim.isValid())
            return;
        const double xs = Dias(inicio), xe = Dias(fim);
        d.SetBrush(0, kPreto);
        d.rectangle(m_inicioEixo + xs, yc - 50, m_inicioEixo + xe, yc + 50);
        // The quantity after the bar, or before it where the table ends first; the week rules
        // keep clear of it.
        const QString quantidade = QLatin1Char('(') + l.quantidade + QLatin1Char(')');
        const double w = double(d.TextWidth(quantidade));
        double xq = m_inicioEixo + xe + 100;
        if (xq + w > m_larguraTotal - m_espaco)
            xq = std::max(m_inicioEixo + m_espaco / 2, m_inicioEixo + xs - 100 - w);
        d.TextOut(xq, y, quantidade);
        GuardaCaixa(QRectF(xq, y, w, m_h));
    }

    // ---- The chart over a page ----
    void Grelha(double T, double B, bool)
    {
        const double h = m_h;
        double x = 0;
        for (int c = 0; c <= m_n; ++c) {
            x += LarguraColuna(c);
            d.SetPen(0, c == 0 || c == 20 || c == m_n ? 40 : 0, kPreto);
            const bool semana = m_semanal && c >= kColPrimeiroTempo && c < m_n;
            const bool dentroCabecalho = !m_semanal && m_grupos && c >= kColPrimeiroTempo && c < m_n
                                         && std::size_t(c - kColPrimeiroTempo + 1) < m_inicioGrupo.size()
                                         && !m_inicioGrupo[std::size_t(c - kColPrimeiroTempo + 1)];
            Linha(x, semana || dentroCabecalho ? T + 2 * h : T, x, B);
        }
        if (m_semanal)
            EscalaMeses(T, B);
        else
            EscalaSemanas(T, B);
        if (m_trabalhos && o.ligacoes)
            Ligacoes(T, T + 2 * h, B);
        Legenda(B);
        m_caixasTexto.clear();
    }

    // A rule at every Sunday and, beside it, the Monday's day. Each stands where its date falls in
    // its month's column; none is drawn on or past the table's right rule.
    void EscalaSemanas(double T, double B)
    {
        const double h = m_h;
        d.SetPen(2, 0, kCinzentoLinhas);
        const QDate primeiro = m_primeiroMes;
        const QDate ultimo = m_ultimoMes.addMonths(1).addDays(-1);
        if (primeiro.daysTo(ultimo) <= 0 || m_esquerdas.size() < 2)
            return;
        // The narrowest week on the axis, for how far apart the numbers must be.
        double u = 1e9;
        for (std::size_t i = 0; i + 1 < m_esquerdas.size(); ++i) {
            const QDate mes = primeiro.addMonths(int(i));
            u = std::min(u, (m_esquerdas[i + 1] - m_esquerdas[i]) / mes.daysInMonth());
        }
        if (u <= 0)
            return;
        QDate dia = primeiro;
        while (dia.dayOfWeek() != 7 && dia <= ultimo)
            dia = dia.addDays(1);
        // The month rules run through the row of day numbers: a number they would cross stands
        // beside the rule instead, on the side that holds most of it.
        std::vector<double> regras;
        double xr = 0;
        for (int c = 0; c <= m_n; ++c) {
            xr += LarguraColuna(c);
            regras.push_back(xr);
        }
        // Where a week is narrower than a day's number, the numbers are thinned to every second,
        // third… week, so that no two run together, and one that would still touch the one before
        // it, once moved off a rule, or reach past the axis's ends, is left out.
        d.SetFont(NomeFonteImpressao, 72, 0, 0);
        const double largo = double(d.TextWidth(QStringLiteral("30")));
        const int passo = std::max(1, int(std::ceil((largo + m_espaco / 2) / (7 * u))));
        const double fimEixo = m_larguraTotal - m_espaco / 4;
        double fimAnterior = -1e9;
        for (int semana = 0; dia <= ultimo; ++semana) {
            const double x = arredonda(XData(dia));
            if (x >= m_larguraTotal)
                break;
            if (semana % passo == 0) {
                const QString numero = QString::number(dia.addDays(1).day());
                const double w = double(d.TextWidth(numero));
                double pos = x;
                for (const double r : regras)
                    if (r > pos - m_espaco / 4 && r < pos + w + m_espaco / 4) {
                        pos = r - pos < w / 2 ? r + m_espaco / 4 : r - m_espaco / 4 - w;
                        break;
                    }
                const bool cruza = std::any_of(regras.begin(), regras.end(),
                                               [&](double r) { return r > pos - m_espaco / 8 && r < pos + w + m_espaco / 8; });
                if (pos > fimAnterior + m_espaco / 4 && !cruza && pos >= m_inicioEixo && pos + w <= fimEixo) {
                    d.TextOut(pos, T + 1.1 * h, numero);
                    fimAnterior = pos + w;
                }
            }
            LinhaClara(x, T + 2 * h, B);
            dia = dia.addDays(7);
        }
    }

    // The weekly plans' months over their week columns: a rule at each month's first day and its
    // heading beside it. Where a month is too narrow for its heading, one stands over every
    // second, third… month, and the rules of the months between begin under the heading row. A
    // page that begins within a month heads that month from its left rule, where it holds it.
    void EscalaMeses(double T, double B)
    {
        const double h = m_h;
        d.SetPen(2, 0, kCinzentoLinhas);
        const QDate s = m_inicioSemanas, fimPagina = s.addDays(7 * m_semanasPagina);
        const QDate ultimo = std::min(m_ultimoMes.addMonths(1).addDays(-1), fimPagina.addDays(-1));
        double soma = 0;
        for (int c = kColPrimeiroTempo; c <= m_n; ++c)
            soma += LarguraColuna(c);
        // Each week column is seven days wide, unrounded: a rounded day would carry the months
        // past the table's right rule.
        const double u = soma / (7.0 * m_semanasPagina);
        const auto xMes = [&](const QDate &mes) { return arredonda(double(s.daysTo(mes)) * u + m_inicioEixo); };
        const auto rotuloMes = [](const QDate &mes) {
            QString rotulo = Linguagens2::FormataData(mes, QStringLiteral("MMM/yyyy"));
            if (!rotulo.isEmpty())
                rotulo[0] = rotulo[0].toUpper();
            return rotulo;
        };
        // The months on this page: the one it begins within, and each that begins on it.
        QDate primeiro = QDate(s.year(), s.month(), 1);
        if (primeiro < m_primeiroMes)
            primeiro = m_primeiroMes;
        Letra(80, true);
        double maisLargo = 0;
        for (QDate m = primeiro; m <= ultimo; m = m.addMonths(1))
            maisLargo = std::max(maisLargo, double(d.TextWidth(rotuloMes(m))));
        int passo = 1;
        for (const int k : {1, 2, 3, 4, 6, 12}) {
            passo = k;
            if (maisLargo + 2 * m_espaco <= 28 * k * u)
                break;
        }
        const double limite = m_larguraTotal - m_espaco;
        // The headings stand over every passo-th month from the first that begins on the page;
        // the month the page begins within is headed where its part holds its heading.
        int i = 0;
        for (QDate m = primeiro; m <= ultimo; m = m.addMonths(1)) {
            const double x = std::max(xMes(m), m_inicioEixo);
            if (x >= m_larguraTotal)
                break;
            const bool parte = m < s;
            const bool comRotulo = parte || i++ % passo == 0;
            if (x > m_inicioEixo)
                LinhaClara(x, comRotulo ? T : T + 2 * h, B);
            if (!comRotulo)
                continue;
            const QString rotulo = rotuloMes(m);
            const double w = double(d.TextWidth(rotulo));
            const double fim = std::min(limite, xMes(m.addMonths(parte ? 1 : passo)) - m_espaco);
            double pos = passo > 1 ? x + m_espaco : arredonda(x + (xMes(m.addMonths(1)) - x - w) / 2);
            if (pos + w > fim)
                pos = x + m_espaco;
            if (pos + w <= fim)
                d.TextOut(pos, T + h / 2, rotulo);
        }
        Letra(80, false);
    }

    // Links drawn by their ends' kinds: a chapter and a sub-task sharing an ID stay apart, and a
    // link whose row is not printed is left out.
    void Ligacoes(double T, double R, double B)
    {
        if (!p.orcamento.isOpen())
            return;
        if (m_linhaDe.empty()) {
            LigacoesPlano();
            for (int i = 0; i < int(m_linhas.size()); ++i) {
                const LinhaImpressa &l = m_linhas[std::size_t(i)];
                if (l.tipo == TipoLinhaPlano::Capitulo || l.tipo == TipoLinhaPlano::SubTarefa)
                    m_linhaDe[chave(l.no)] = i;
            }
        }
        const double h = m_h;
        // Rows taller than two lines push the rows below them down; a row of another page lies
        // above or below every row of this one.
        const auto antes = [&](int n) {
            if (n < m_primeiraPagina || m_ultimaPagina < m_primeiraPagina)
                return 0.0;
            const int k = std::min(n, m_ultimaPagina);
            return m_extraAntes[std::size_t(k)] + (n > m_ultimaPagina ? m_extraLinha[std::size_t(k)] : 0.0);
        };
        const auto Y = [&](int n) { return arredonda(((n - m_primeiraPagina) * 2 + 3.5) * h + T - 50 + antes(n)); };
        const auto X = [&](const QDate &data) { return Dias(data) + m_inicioEixo; };
        const auto caneta = [&](int o_) {
            d.SetPen(0, 0, o.criticas && m_linhas[std::size_t(o_)].critica ? kVermelho : kAzulLigacao);
        };
        // An arrowhead: two strokes from the tip.
        const auto cabeca = [&](double x, double y, double x1, double y1, double x2, double y2) {
            Linha(x, y, x1, y1);
            Linha(x, y, x2, y2);
        };
        const auto cabecaVertical = [&](double x, double yT, bool desce) {
            const double dy = desce ? -170 : 170;
            cabeca(x, yT, x - 170, yT + dy, x + 170, yT + dy);
        };
        // Pass 1: links leaving this page's rows.
        double y = arredonda(3.5 * h + T - 50);
        for (int r = m_primeiraPagina; r <= m_ultimaPagina; ++r) {
            for (const planning::LigacaoPlanoCapitulos &lk : m_ligacoes) {
                if (!(lk.de == m_linhas[std::size_t(r)].no))
                    continue;
                const auto q = m_linhaDe.find(chave(lk.para));
                if (q == m_linhaDe.end() || !m_linhas[std::size_t(r)].fim.isValid() || !m_linhas[std::size_t(q->second)].inicio.isValid())
                    continue;
                const int o_ = r, qq = q->second;
                caneta(o_);
                const double xF = X(m_linhas[std::size_t(r)].fim);
                Linha(xF, y, xF + 500, y);
                const double y1 = arredonda(o_ < qq ? y + 0.6 * h : y - 0.6 * h);
                d.LineTo(xF + 500, y1);
                double xc = xF + 500;
                const double xS = X(m_linhas[std::size_t(qq)].inicio);
                bool vertical = false;
                if (xS < xF) {
                    d.LineTo(xS - 750, y1);
                    xc = xS - 750;
                } else {
                    vertical = xS <= xF + 500;
                }
                double yT = Y(qq);
                if (yT > h / 2 + B - 30) {
                    yT = arredonda(h / 2 + B - 30);
                    vertical = true;
                } else if (yT < R - 50) {
                    yT = R - 50;
                    vertical = true;
                }
                if (vertical)
                    yT += o_ < qq ? -120 : 120;
                d.LineTo(xc, yT);
                if (vertical) {
                    cabecaVertical(xc, yT, o_ < qq);
                } else {
                    d.LineTo(xS, yT);
                    cabeca(xS, yT, xS - 170, yT - 170, xS - 170, yT + 170);
                }
            }
            y += 2 * h + m_extraLinha[std::size_t(r)];
        }
        // Pass 2: links arriving from rows on other pages.
        for (int r = m_primeiraPagina; r <= m_ultimaPagina; ++r) {
            for (const planning::LigacaoPlanoCapitulos &lk : m_ligacoes) {
                if (!(lk.para == m_linhas[std::size_t(r)].no))
                    continue;
                const auto o_ = m_linhaDe.find(chave(lk.de));
                if (o_ == m_linhaDe.end() || !m_linhas[std::size_t(r)].inicio.isValid())
                    continue;
                if (o_->second >= m_primeiraPagina && o_->second <= m_ultimaPagina)
                    continue;
                caneta(o_->second);
                const double x = X(m_linhas[std::size_t(r)].inicio) + 300;
                if (o_->second < r) {
                    Linha(x, R, x, Y(r) - 120);
                    cabecaVertical(x, Y(r) - 120, true);
                } else {
                    Linha(x, B, x, Y(r) + 120);
                    cabecaVertical(x, Y(r) + 120, false);
                }
            }
        }
    }

    static quint64 chave(const planning::IdNo &n) { return (quint64(n.id) << 1) | (n.subTarefa ? 1u : 0u); }

    double AlturaLinhaLegenda()
    {
        Letra(80, false);
        return double(d.TextHeight(QStringLiteral("Abc")));
    }
    // Where the legend's band begins: its top rule.
    double TopoLegenda() { return d.PrintableArea().bottom() - 2 * kFolgaLegenda - 2 * AlturaLinhaLegenda() - 150; }

    // The legend in a band at the frame's foot, which is the printable area's: its two rows are
    // placed up from that foot by the legend's own line, so neither row reaches a rule.
    void Legenda(double B)
    {
        const double F = d.PrintableArea().bottom(), L0 = LarguraColuna(0), x0 = L0 + m_espaco;
        const double hl = AlturaLinhaLegenda();
        const double G = TopoLegenda(), y1 = G + kFolgaLegenda, y2 = y1 + hl + 150;
        const double c1 = y1 + hl / 2, c2 = y2 + hl / 2;
        if (!(B < G))
            return;
        d.SetPen(0, 40, kPreto);
        Linha(L0, F, m_larguraTotal, F);
        Linha(L0, B, L0, F);
        Linha(m_larguraTotal, B, m_larguraTotal, F);
        if (!m_trabalhos)
            return;
        Linha(L0, G, m_larguraTotal, G);
        d.TextOut(x0, y1, Linguagens2::Traduz(TextoLegendaCapitulo));
        d.SetBrush(0, kPreto);
        d.rectangle(x0 + 1500, c1 - 35, x0 + 5000, c1 + 35);
        d.TextOut(x0, y2, Linguagens2::Traduz(TextoLegendaMarco));
        d.SetBrush(0, kCinzento);
        d.Ellipse(x0 + 1500, c2 - 150, x0 + 1800, c2 + 150);
        if (o.criticas) {
            d.TextOut(x0 + 7000, y1, Linguagens2::Traduz(15032));
            d.SetBrush(0, kAzulBarra);
            d.rectangle(x0 + 9000, c1 - 100, x0 + 12500, c1 + 100);
            d.TextOut(x0 + 7000, y2, Linguagens2::Traduz(15033));
            d.SetBrush(0, kVermelho);
            d.rectangle(x0 + 9000, c2 - 100, x0 + 12500, c2 + 100);
        } else {
            d.TextOut(x0 + 7000, y1, Linguagens2::Traduz(445));
            d.SetBrush(0, kAzulBarra);
            d.rectangle(x0 + 9000, c1 - 100, x0 + 12500, c1 + 100);
        }
        if (o.ligacoes) {
            const auto seta = [&](double ys, long cor) {
                d.SetPen(0, 0, cor);
                Linha(x0 + 17500, ys, x0 + 19500, ys);
                Linha(x0 + 19500, ys, x0 + 19330, ys + 170);
                Linha(x0 + 19500, ys, x0 + 19330, ys - 170);
            };
            d.TextOut(x0 + 14000, y1, Linguagens2::Traduz(15034));
            seta(c1, kAzulLigacao);
            if (o.criticas) {
                d.TextOut(x0 + 14000, y2, Linguagens2::Traduz(15035));
                seta(c2, kVermelho);
            }
        }
    }

    print::PrintSurface &d;
    const Plano &p;
    const Opcoes &o;
    bool m_semanal = false, m_atribuicao = false, m_trabalhos = false;
    int m_n = 0;
    std::vector<double> m_larguras;
    std::vector<QString> m_cabecalhos;
    std::vector<LinhaImpressa> m_linhas;
    double m_espaco = 0, m_inicioEixo = 0, m_larguraTotal = 0, m_h = 0;
    // The left edge of each time column and, past the last, the table's right rule.
    std::vector<double> m_esquerdas;
    // Each month's heading (empty where none stands).
    std::vector<QString> m_rotulosMes;
    // Whether a heading stands over several months, and which months begin a heading's group.
    bool m_grupos = false;
    std::vector<bool> m_inicioGrupo;
    QDate m_primeiroMes, m_ultimoMes;
    // The page's first month on the window's axis.
    int m_primeiroIndiceMes = 0;
    // A weekly plan's page: the Sunday its first week column begins on, and its week columns.
    QDate m_inicioSemanas;
    int m_semanasPagina = 1;
    long m_logotipo = -1;
    int m_primeiraPagina = 0, m_ultimaPagina = -1;
    // Per printed row: how much taller than two lines it is, and what the rows above it on its
    // page add.
    std::vector<double> m_extraLinha, m_extraAntes;
    std::vector<QRectF> m_caixasTexto; // the page's, until its chart is drawn
    struct NotaPrecedencias
    {
        int numero = 0;
        QString tarefa, texto;
    };
    std::vector<NotaPrecedencias> m_notas; // the page's, not printed yet
    int m_numeroNota = 0;
    bool m_ligacoesLidas = false;
    std::vector<planning::LigacaoPlanoCapitulos> m_ligacoes;
    std::map<quint64, int> m_linhaDe;
};

bool marcado(const QWidget *dialogo, const char *nome)
{
    const auto *b = dialogo ? dialogo->findChild<QAbstractButton *>(QString::fromLatin1(nome)) : nullptr;
    return b && b->isChecked();
}

void relatorio(RegistoRelatorios::ContextoImpressao &contexto)
{
    auto *janela = qobject_cast<frmPlanoCapitulos *>(contexto.origem.data());
    if (!janela || !janela->carregada())
        return;
    Opcoes o;
    o.dono = contexto.dialogo;
    o.planodepagamentos = janela->VistaPagamentos();
    o.planoMOEQ = janela->VistaRecursos();
    o.planoMOSemanal = janela->VistaPlanoMO();
    o.planoEQSemanal = janela->VistaPlanoEQ();
    for (int i = 0; i < 3; ++i)
        if (marcado(contexto.dialogo, QStringLiteral("Option15_%1").arg(i).toLatin1().constData()))
            o.recursos = i;
    o.precedencias = marcado(contexto.dialogo, "Check6");
    o.criticas = marcado(contexto.dialogo, "Check7");
    o.ligacoes = marcado(contexto.dialogo, "Check8");
    o.cabecalho = contexto.cabecalho;
    if (LogotipoVisivel && contexto.dialogo)
        if (const auto *imagem = contexto.dialogo->findChild<QLabel *>(QStringLiteral("Image1"))) {
            o.logotipo = true;
            o.caminhoLogotipo = CaminhoLogotipo;
            o.larguraLogotipo = ui::twips::width(*imagem);
            o.alturaLogotipo = ui::twips::height(*imagem);
        }
    // The payment table prints as the monthly chronogram.
    if (janela->VistaTabela()) {
        ImprimirPlanoCapitulosCronograma::Imprime(*contexto.superficie, janela->TabelaPagamentosMostrada(), o);
        return;
    }
    const Plano p{janela->modelo(), janela->eixo(), janela->datainicioreal(), janela->datafinalreal(),
                  janela->datainicioprojeto(), janela->PlaneamentoID(), DbOrcamento};
    Imprime(*contexto.superficie, p, o);
}

} // namespace

void Imprime(print::PrintSurface &documento, const Plano &plano, const Opcoes &opcoes)
{
    Impressao(documento, plano, opcoes).Imprime();
}

void Regista()
{
    RegistoRelatorios::Regista(QStringLiteral("PlanoCapitulos"), RegistoRelatorios::Entrada{{{{}, relatorio, {}}}, {}});
}

} // namespace ImprimirPlanoCapitulos
