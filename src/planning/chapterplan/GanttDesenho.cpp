/*
 * Turns the axis, the project dates and the stored links into plain geometry and texts for the
 * chart, and decides whether a new link would close a loop. The time scale is built from the axis
 * alone plus the dates. The links need a model whose layout is already made: task ends are first
 * mapped to rows, then each link adds to its successor's text and, if both bars show, is routed as
 * a connector. Hit tests later search those connectors.
 */
#include "planning/chapterplan/GanttDesenho.h"

#include "common/Linguagens2.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"

#include <algorithm>
#include <cmath>

namespace planning {

namespace {

// Halves go away from zero here, while the axis rounds them to even.
int arredonda(double x)
{
    return int(std::lround(x));
}

// Whether p is on segment s: less than 50 across it, strictly between its ends along it.
bool sobreSegmento(const QPoint &p, const QLine &s)
{
    const auto entre = [](int v, int a, int b) { return std::min(a, b) < v && v < std::max(a, b); };
    if (s.y1() == s.y2())
        return s.y1() - 50 < p.y() && p.y() < s.y1() + 50 && entre(p.x(), s.x1(), s.x2());
    return s.x1() - 50 < p.x() && p.x() < s.x1() + 50 && entre(p.y(), s.y1(), s.y2());
}

} // namespace

EscalaGantt EscalaGantt::constroi(const EixoMeses &eixo, const QDate &fimVisivel, const QDate &inicioProjecto,
                                  const QDate &fimReal)
{
    EscalaGantt e;
    if (eixo.meses() == 0)
        return e;
    QDate dia = eixo.primeiro();
    // Moves to the first Monday on or after the axis start; if the axis begins on a Wednesday the
    // 1st, the first week line is the 6th.
    while (dia.dayOfWeek() != Qt::Monday && dia <= fimVisivel)
        dia = dia.addDays(1);
    for (; dia <= fimVisivel; dia = dia.addDays(7))
        e.semanas.push_back({eixo.posicao(dia), QStringLiteral("%1").arg(dia.day(), 2, 10, QLatin1Char('0'))});
    // Boundaries are summed from the column widths, giving one more than there are months: widths
    // 1400 and 1265 put lines at 30, 1430 and 2695.
    int x = kEsquerdaGrelha;
    e.limitesMes.push_back(x);
    for (int i = 0; i < eixo.meses(); ++i) {
        e.meses.push_back({x, eixo.cabecalho(i)});
        x += eixo.largura(i);
        e.limitesMes.push_back(x);
    }
    e.datas = DatasGantt::constroi(eixo, inicioProjecto, fimReal);
    return e;
}

DatasGantt DatasGantt::constroi(const EixoMeses &eixo, const QDate &inicioProjecto, const QDate &fimReal)
{
    DatasGantt d;
    if (inicioProjecto.isValid()) {
        d.temInicio = true;
        d.xInicio = eixo.posicao(inicioProjecto);
        d.legendaInicio = QLatin1Char('(') + ModeloPlanoCapitulos::textoData(inicioProjecto) + QLatin1Char(')');
    }
    if (fimReal.isValid()) {
        d.temFim = true;
        // The line stands at the end of the last day, which is the start of the next one; the
        // caption keeps the last day itself.
        d.xFim = eixo.posicao(fimReal.addDays(1));
        d.legendaFim = QLatin1Char('(') + ModeloPlanoCapitulos::textoData(fimReal) + QLatin1Char(')');
    }
    // Calendar days between the two dates, 1 to 11 March being 10, and 0 when either is missing.
    const qint64 dias = inicioProjecto.isValid() && fimReal.isValid() ? inicioProjecto.daysTo(fimReal) : 0;
    d.duracaoReal = Linguagens2::Traduz(562) + QLatin1Char(' ') + QString::number(dias) + QLatin1Char(' ') + Linguagens2::Traduz(563)
                    + QStringLiteral(" (seguidos)");
    return d;
}

// Indexes the layout without checking, so both rows must exist in it; constroi tests that before
// calling.
Conector LigacoesGantt::encaminha(const GanttDisposicao &g, int de, int para)
{
    Conector c;
    c.de = de;
    c.para = para;
    const RectTwips &P = g.linhas[std::size_t(de)].barra;
    const RectTwips &S = g.linhas[std::size_t(para)].barra;
    c.cor = g.linhas[std::size_t(de)].cor;
    const int fimP = P.left + P.width;
    const int x0 = fimP, y0 = arredonda(P.top + P.height / 2.0);
    const int x1 = x0 + 150;
    const bool desce = de < para;
    const int meia = arredonda(g.alturas[std::size_t(de)] / 2.0);
    const int y1 = desce ? y0 + meia : y0 - meia;
    auto &s = c.segmentos;
    auto &v = c.visivel;
    // The run back and the run into the side start hidden and are switched on only by the routes
    // that use them.
    v = {true, true, false, true, false, true, true, true};
    s[0] = QLine(x0, y0, x1, y0);
    s[1] = QLine(x1, y0, x1, y1);
    int x2 = x1;
    bool lado = false;
    // The successor starts more than 100 before the predecessor's end, so the line goes back past
    // its left side. With an end at 1000 and a start at 800, it runs from 1150 back to 575, then
    // forward to the arrowhead's base at 680 and its tip at 800.
    if (fimP - 100 > S.left) {
        x2 = S.left - 225;
        s[2] = QLine(x1, y1, x2, y1);
        v[2] = true;
        lado = true;
    } else {
        // A gap over 250 leaves room to enter from the side. For an end at 1000, a start at 1300
        // does so, while one at 1200 is met from above or below.
        lado = S.left > fimP + 250;
    }
    if (lado) {
        const int y3 = arredonda(S.top + S.height / 2.0);
        s[3] = QLine(x2, y1, x2, y3);
        const int x4 = S.left - 120;
        s[4] = QLine(x2, y3, x4, y3);
        v[4] = true;
        const QPoint ponta(x4 + 120, y3);
        s[5] = QLine(ponta, QPoint(x4, y3 - 70));
        s[6] = QLine(ponta, QPoint(x4, y3 + 70));
        s[7] = QLine(x4, y3 + 70, x4, y3 - 70);
    } else {
        const int d = desce ? 1 : -1;
        // The arrowhead's base lies 120 outside the bar, above it for a link going down and below
        // it for one going up, so the tip touches the edge.
        const int y3 = desce ? S.top - 120 : S.top + S.height + 120;
        s[3] = QLine(x2, y1, x2, y3);
        const QPoint ponta(x2, y3 + 120 * d);
        s[5] = QLine(ponta, QPoint(x2 - 70, y3));
        s[6] = QLine(ponta, QPoint(x2 + 70, y3));
        s[7] = QLine(x2 + 70, y3, x2 - 70, y3);
    }
    QRect caixa;
    for (std::size_t k = 0; k < 8; ++k)
        if (v[k])
            caixa |= QRect(s[k].p1(), s[k].p2()).normalized().adjusted(-1, -1, 1, 1);
    c.caixa = caixa;
    return c;
}

LigacoesGantt LigacoesGantt::constroi(const ModeloPlanoCapitulos &modelo, const std::vector<LigacaoPlanoCapitulos> &ligacoes)
{
    LigacoesGantt r;
    const int n = modelo.linhas();
    r.m_precedencias.assign(std::size_t(n), QString());
    for (int i = 0; i < n; ++i) {
        const LinhaPlano &l = modelo.linha(i);
        // When two rows name the same task end, the last one counts.
        if (l.tipo == TipoLinhaPlano::Capitulo || l.tipo == TipoLinhaPlano::SubTarefa)
            r.m_linhas[IdNo{l.id, l.tipo == TipoLinhaPlano::SubTarefa}] = i;
    }
    const GanttDisposicao &g = modelo.desenho();
    for (const LigacaoPlanoCapitulos &lk : ligacoes) {
        const int de = r.linhaDe(lk.de), para = r.linhaDe(lk.para);
        // Left before the text is touched, so a link with an end outside the grid leaves no trace;
        // one whose bar is merely hidden is dropped further down and keeps its text.
        if (de < 0 || para < 0)
            continue;
        QString &texto = r.m_precedencias[std::size_t(para)];
        if (!texto.isEmpty())
            texto += QStringLiteral("; ");
        texto += modelo.texto(de, ColLinha) + QLatin1Char('[') + lk.tipo
                 + (lk.valor != QLatin1String("0d") ? QLatin1Char('-') + lk.valor : QString()) + QLatin1Char(']');
        if (std::size_t(std::max(de, para)) >= g.linhas.size() || !g.linhas[std::size_t(de)].barraVisivel
            || !g.linhas[std::size_t(para)].barraVisivel)
            continue;
        Conector c = encaminha(g, de, para);
        c.id = lk.id;
        r.m_conectores.push_back(c);
    }
    return r;
}

QString LigacoesGantt::precedencias(int i) const
{
    return i >= 0 && std::size_t(i) < m_precedencias.size() ? m_precedencias[std::size_t(i)] : QString();
}

int LigacoesGantt::linhaDe(const IdNo &no) const
{
    const auto f = m_linhas.find(no);
    return f == m_linhas.end() ? -1 : f->second;
}

int LigacoesGantt::conectorEm(const QPoint &p) const
{
    for (int k = 0; k < int(m_conectores.size()); ++k) {
        const Conector &c = m_conectores[std::size_t(k)];
        // The box is a cheap first test, grown by the same 50 that a hit may lie off a segment, so
        // it rejects no real hit.
        if (c.caixa.adjusted(-50, -50, 50, 50).contains(p) && c.contem(p))
            return k;
    }
    return -1;
}

bool Conector::contem(const QPoint &p) const
{
    // Only the first five segments, which are horizontal or vertical as the segment test requires;
    // the arrowhead does not count.
    for (std::size_t i = 0; i < 5; ++i)
        if (visivel[i] && sobreSegmento(p, segmentos[i]))
            return true;
    return false;
}

// Follows the stored links forward from s: if p can be reached, a link from p to s would close a
// loop. With s to a and a to p stored, the answer is 568.
int recusaLigacao(const std::vector<LigacaoPlanoCapitulos> &ligacoes, const IdNo &p, const IdNo &s)
{
    std::unordered_map<IdNo, std::vector<IdNo>, HashTarefa> saidas;
    for (const LigacaoPlanoCapitulos &l : ligacoes)
        saidas[l.de].push_back(l.para);
    const auto seguintes = saidas.find(s);
    if (seguintes == saidas.end())
        return 0;
    // Direct links are checked first, so 567 wins when a longer chain also exists.
    for (const IdNo &q : seguintes->second)
        if (q == p)
            return 567;
    // Every task end is looked at once: the search ends on stored cycles and stays linear on
    // lattices.
    std::unordered_map<IdNo, bool, HashTarefa> visto;
    std::vector<IdNo> porVer(seguintes->second.begin(), seguintes->second.end());
    for (const IdNo &q : porVer)
        visto[q] = true;
    while (!porVer.empty()) {
        const IdNo v = porVer.back();
        porVer.pop_back();
        const auto f = saidas.find(v);
        if (f == saidas.end())
            continue;
        for (const IdNo &w : f->second) {
            if (w == p)
                return 568;
            if (!visto[w]) {
                visto[w] = true;
                porVer.push_back(w);
            }
        }
    }
    return 0;
}

} // namespace planning
