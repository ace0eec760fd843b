/*
 * Copies a planning window's grid into plain rows and draws them as a table whose state and date
 * cells have coloured backgrounds. DaGrelha reads fixed grid columns, CorCelula picks a cell's
 * background, and ExecucaoImpressaoPlanoObra lays the rows out with page breaks. ImpressaoJanela
 * owns the surface and, during a run, the execution that remembers where the previous site ended:
 * the first call creates it and the last one prints and releases it. The site's name comes from
 * the global ObraActual, which must already name the grid's site when a window prints.
 */
#include "planning/print/ImprimirCompras2.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/FlexGrid.h"

#include <array>
#include <cmath>

namespace ImprimirCompras2 {

namespace {

constexpr long kPreto = 0;
constexpr long kVermelho = 255;
constexpr long kAmarelo = 255 + 256 * 255;
constexpr long kVerde = 256 * 255;
constexpr long kCinzentoTitulos = 220 + 256 * 220 + 65536 * 220;

// An empty or unreadable date is not late, and neither is today's: with today the 10th, the 9th is
// late and the 10th is not.
bool atrasada(const QString &data, bool feita, const QDate &hoje)
{
    if (feita || data.trimmed().isEmpty())
        return false;
    const std::optional<QDate> d = FuncoesPublicas::LeDataDia(data.trimmed());
    return d && *d < hoje;
}

} // namespace

std::vector<Linha> DaGrelha(const ui::FlexGrid &grelha)
{
    std::vector<Linha> linhas;
    // A column the grid lacks reads as empty text, so a narrow grid gives rows without state or
    // dates instead of a read outside the grid.
    auto celula = [&grelha](int r, int c) { return c < grelha.Cols() ? grelha.TextMatrix(r, c) : QString(); };
    for (int r = 0; r < grelha.Rows(); ++r) {
        Linha l;
        l.tarefa = celula(r, 1);
        l.estado = celula(r, 14);
        l.data1 = celula(r, 8);
        l.data2 = celula(r, 9);
        l.texto = celula(r, 15);
        // Only the exact text "True" counts as done; an empty cell or another spelling leaves the
        // mark unset.
        l.feita1 = celula(r, 10) == QLatin1String("True");
        l.feita2 = celula(r, 11) == QLatin1String("True");
        l.negrito = celula(r, 8).isEmpty();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Done is tested before late, so a date in the past that was met is green, not red. A state other
// than "0", "1" or "2" gets no colour.
std::optional<long> CorCelula(const Linha &linha, int coluna, const QDate &hoje)
{
    switch (coluna) {
    case 1:
        if (linha.estado == QLatin1String("0"))
            return kVermelho;
        if (linha.estado == QLatin1String("1"))
            return kAmarelo;
        if (linha.estado == QLatin1String("2"))
            return kVerde;
        return std::nullopt;
    case 2:
    case 3: {
        const bool feita = coluna == 2 ? linha.feita1 : linha.feita2;
        if (feita)
            return kVerde;
        if (atrasada(coluna == 2 ? linha.data1 : linha.data2, feita, hoje))
            return kVermelho;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

ExecucaoImpressaoPlanoObra::ExecucaoImpressaoPlanoObra(print::PrintSurface &documento, QWidget *dono) : m_tabela(documento, dono) {}

void ExecucaoImpressaoPlanoObra::imprime(const Obra &obra, bool directo, bool ultima)
{
    impressaoobra::TabelaObra &t = m_tabela;
    print::PrintSurface &doc = t.doc();
    const QDate hoje = Relogio::Hoje();
    const double s = t.unidadeLinha();
    const bool caixa = !directo;
    impressaoobra::TabelaObra::Cabecalho c;
    c.obra = obra.obra;
    c.director = obra.director;
    // Copied before the figures and the stacked position are filled in below, so continuation
    // pages get the general title at the default top and no PPC figures, even in a run.
    impressaoobra::TabelaObra::Cabecalho pagina = c;
    pagina.titulo = Linguagens2::Traduz(14160) + QString(23, QLatin1Char(' '));
    double b = 0;
    if (directo) {
        if (t.posicao > doc.PageHeight() - 10 * s)
            t.novaPagina();
        c.topo = 50 + t.posicao;
        c.titulo = obra.obra + QString(26, QLatin1Char(' '));
        c.ppc = true;
        c.ppcMedio = obra.ppcMedio;
        c.ppcSemana = obra.ppcSemana;
        b = std::round(t.cabecalho(c));
    } else {
        b = std::round(t.cabecalho(pagina));
    }
    int linhaPagina = 1;
    double y = 0;
    const std::size_t n = obra.linhas.size();
    // A row's texts as printed: the state shows as a coloured block, whatever its code.
    const auto textosDe = [&obra](std::size_t i) {
        const Linha &l = obra.linhas[i];
        std::array<QString, 5> textos{l.tarefa, l.estado, l.data1, l.data2, l.texto};
        // The title row keeps its heading; the data rows lose their code to blanks.
        if (i > 0)
            textos[1] = QString(11, QLatin1Char(' '));
        return textos;
    };
    const auto estiloDe = [&obra](std::size_t i) {
        return EstiloLetraImpressao + (i == 0 || obra.linhas[i].negrito ? print::StyleBold : 0);
    };
    // Where a row's texts are set: the task indented unless marked.
    const auto xsDe = [&](const std::array<QString, 5> &textos) {
        std::array<double, 5> xs{};
        double x = impressaoobra::Esquerda;
        for (int col = 0; col < 5; ++col) {
            // The indent depends on the row's own text, so positions are worked out again for each
            // row, and measuring must use the same ones as drawing.
            const double recuo = col == 0 && !textos[0].startsWith(QLatin1Char('+')) ? 300 : 0;
            xs[std::size_t(col)] = std::round(t.unidade() / 3 + x + 50 + recuo);
            x += t.largura(col);
        }
        return xs;
    };
    // How much taller than one line a row's cells make it.
    const auto extraDe = [&](std::size_t i) {
        // The loop asks for the row after the last one, which has no height.
        if (i >= n)
            return 0.0;
        const std::array<QString, 5> textos = textosDe(i);
        return t.alturaExtra(textos, xsDe(textos), 90, estiloDe(i));
    };
    double extra = extraDe(0);
    for (std::size_t i = 0; i < n; ++i) {
        const Linha &l = obra.linhas[i];
        const bool titulo = i == 0;
        if (linhaPagina == 1)
            y = std::round(0.8 * s + b);
        const long estilo = estiloDe(i);
        t.letraEstilo(90, estilo);
        doc.BackColor(titulo ? kCinzentoTitulos : print::White);
        const std::array<QString, 5> textos = textosDe(i);
        const std::array<double, 5> xs = xsDe(textos);
        for (int col = 0; col < 5; ++col) {
            // Each data cell sets its own background and returns to white straight after, so one
            // cell's colour does not carry over to the next.
            if (!titulo)
                doc.BackColor(CorCelula(l, col, hoje).value_or(print::White));
            t.celula(xs[std::size_t(col)], y, textos[std::size_t(col)], col, 90, estilo);
            if (!titulo)
                doc.BackColor(print::White);
        }
        doc.BackColor(print::White);
        doc.ForeColor(kPreto);
        doc.SetPen(0, titulo ? 40 : 0, kPreto);
        doc.MoveTo(impressaoobra::Esquerda, y + 1.5 * s + extra);
        doc.LineTo(t.direita(), y + 1.5 * s + extra);
        ++linhaPagina;
        // y takes up this row's extra height before extra is replaced by the next row's, which
        // keeps y + 1.5 * s on the rule just drawn.
        y += extra;
        extra = extraDe(i + 1);
        // A page ends before a row whose rule would reach the notes box, or near the foot of the
        // page in a run; never after the last row. The next page has the page header.
        const double proximaRegra = y + 2 * s + 1.5 * s + extra;
        // With s = 100, y = 9000 and a one-line next row, that row's rule would fall at 9350; the
        // preview compares this with the notes box, while a run breaks once y passes the page
        // height less 1200.
        const bool cheia = caixa ? proximaRegra > t.fundoCaixa() - t.folgaCaixa() : y + extra > doc.PageHeight() - 12 * s;
        if (cheia && i + 1 < n) {
            // The footer must come first: it closes the current page from the old b, which the
            // next page's header then replaces.
            t.rodape(b, std::round(y + 1.5 * s), caixa);
            t.novaPagina();
            linhaPagina = 1;
            b = std::round(t.cabecalho(pagina));
            continue;
        }
        y += 2 * s;
    }
    // y stands 2 * s below the last row's top, so this is that row's rule.
    t.rodape(b, std::round(y - 0.5 * s), caixa);
    t.posicao = y;
    t.imprimeNotas();
    if (!directo)
        t.termina(false);
    else if (ultima)
        t.termina(true);
}

ImpressaoJanela::ImpressaoJanela() = default;
// Members are destroyed in reverse order, so the execution goes before the surface in Doc that it
// was built on.
ImpressaoJanela::~ImpressaoJanela() = default;

print::PrintSurface *ImpressaoJanela::documento()
{
    // A surface already placed in Doc is kept; a new preview is made only when there is none. The
    // callers check the result for null.
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    return Doc.get();
}

void ImpressaoJanela::imprime(QWidget *dono, const ui::FlexGrid &grelha, const QString &director)
{
    print::PrintSurface *doc = documento();
    if (!doc)
        return;
    // A lone site needs no memory of a position, so its execution lives only for this call and
    // leaves a run's m_execucao alone.
    ExecucaoImpressaoPlanoObra execucao(*doc, dono);
    execucao.imprime({ObraActual, director, std::nullopt, std::nullopt, DaGrelha(grelha)}, false, true);
}

bool ImpressaoJanela::imprimeNaExecucao(QWidget *dono, const ui::FlexGrid &grelha, const QString &director,
                                        const relatoriosobra::PpcObra &ppc, bool primeira, bool ultima)
{
    if (primeira) {
        print::PrintSurface *doc = documento();
        if (!doc)
            return true;
        // Replaces the execution of a run that never reached its last site, so the new run does
        // not continue from the old position.
        m_execucao = std::make_unique<ExecucaoImpressaoPlanoObra>(*doc, dono);
    } else if (!m_execucao) {
        return false;
    }
    m_execucao->imprime({ObraActual, director, ppc.medio, ppc.semana, DaGrelha(grelha)}, true, ultima);
    // Released once the document is printed, so a later site without a new first one is refused.
    if (ultima)
        m_execucao.reset();
    return true;
}

} // namespace ImprimirCompras2
