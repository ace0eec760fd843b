#include "planning/schedule/Calendarizador.h"

#include "common/FuncoesPublicasDatas.h"

#include <algorithm>
#include <limits>

namespace planning {

namespace {

using FuncoesPublicas::SomaDiasUteisDia;

constexpr qint64 kSemData = std::numeric_limits<qint64>::min();

// The day a linked sub-task starts from before its links raise it: the files' zero date.
const qint64 kDiaZero = QDate(1899, 12, 30).toJulianDay();

// The working-day sum as the sweeps take it, twice a link and twice a row. The calendar repeats
// every week, so a sum moves whole weeks for every five days and then a step that depends only
// on the weekday and on what is left: the steps are read once from the calendar's own sum, and a
// sum gives the day SomaDiasUteisDia gives without walking the days.
class CalendarizadorSomaSemanal
{
public:
    CalendarizadorSomaSemanal()
    {
        // What is left after the whole weeks: 0 to 4 of a count above 0 (as in 5 to 9), 0 to -4
        // of any other (as in -5 to -9); each sum starts from day w, a day of weekday w.
        for (qint64 w = 0; w < 7; ++w)
            for (qint64 resto = 0; resto <= 4; ++resto) {
                m_passo[1][resto + 4][w] = SomaDiasUteisDia(5 + resto, w) - (w + 7);
                m_passo[0][4 - resto][w] = SomaDiasUteisDia(-resto - 5, w) - (w - 7);
            }
    }

    qint64 soma(qint64 n, qint64 dia) const
    {
        const qint64 semanas = n / 5; // toward zero, as the calendar counts them
        const qint64 resto = n - 5 * semanas;
        qint64 semana = dia % 7;
        if (semana < 0)
            semana += 7;
        return dia + 7 * semanas + m_passo[n > 0 ? 1 : 0][resto + 4][semana];
    }

private:
    qint64 m_passo[2][9][7] = {};
};

struct Intervalo
{
    qint64 minimo = FuncoesPublicas::DataMinima().toJulianDay();
    qint64 maximo = FuncoesPublicas::DataMaxima().toJulianDay();
    const CalendarizadorSomaSemanal &semanal = somaSemanal();

    static const CalendarizadorSomaSemanal &somaSemanal()
    {
        static const CalendarizadorSomaSemanal s;
        return s;
    }

    // The sum, or kSemData when it leaves the range of dates.
    qint64 soma(qint64 n, qint64 dia) const
    {
        if (dia == kSemData || n >= FuncoesPublicas::kLimiteDiasUteis || n <= -FuncoesPublicas::kLimiteDiasUteis)
            return kSemData;
        const qint64 r = semanal.soma(n, dia);
        return r < minimo || r > maximo ? kSemData : r;
    }
};

QDate calendarizadorData(qint64 dia)
{
    return dia == kSemData ? QDate() : QDate::fromJulianDay(dia);
}

} // namespace

bool ResultadoCalendario::critico(int linha) const
{
    const DatasNo &n = nos[std::size_t(linha)];
    return n.inicio.isValid() && n.inicioMaisTarde.isValid() && n.inicioMaisTarde <= n.inicio;
}

ResultadoCalendario Calendarizador::calcula(const EstruturaPlano &plano, const GrafoPlanoCapitulos &grafo, const QDate &inicioProjecto,
                              const QDate &inicioReal)
{
    const Intervalo intervalo;
    const int n = plano.size();
    const qint64 projecto = inicioProjecto.toJulianDay();
    const auto tamanho = static_cast<std::size_t>(n);
    std::vector<qint64> inicio(tamanho), duracao(tamanho), maisTarde(tamanho, kSemData);
    std::vector<char> fora(tamanho, false);

    // What the rows start from: defaults first, so that the links leaving a new chapter already
    // see its start; a summary chapter lasts nothing until the roll-up gives it its span; a row
    // that links enter starts from the project start (a chapter) or from the zero date (a
    // sub-task, which its links may place before the project).
    for (int v = 0; v < n; ++v) {
        const LinhaEstrutura &l = plano[v];
        const bool semInicio = !l.inicio.isValid() || (!l.no.subTarefa && l.inicio.toJulianDay() == kDiaZero);
        inicio[std::size_t(v)] = semInicio ? projecto : l.inicio.toJulianDay();
        duracao[std::size_t(v)] = (semInicio && !l.no.subTarefa) ? kDuracaoPorOmissao : l.duracao.value_or(kDuracaoPorOmissao);
        if (l.resumo)
            duracao[std::size_t(v)] = 0;
        if (grafo.temEntradas(v))
            inicio[std::size_t(v)] = l.no.subTarefa ? kDiaZero : projecto;
    }

    const auto avanco = [&](const ArcoGrafo &a, qint64 dp) -> qint64 {
        const qint64 d = a.desfasamento.dias(dp);
        switch (a.tipo) {
        case TipoLigacao::CI: return dp + d;
        case TipoLigacao::II: return d;
        case TipoLigacao::IC: return d - duracao[std::size_t(a.para)];
        case TipoLigacao::CC: return dp - duracao[std::size_t(a.para)] + d;
        }
        return 0;
    };

    // Forward: every row's start is final before its links are followed. Each link's advance is
    // worked out here once, for the backward sweep as well; the links are read in their runs.
    const std::vector<ArcoGrafo> &arcos = grafo.arcos();
    std::vector<qint64> avancos(arcos.size());
    for (const int v : grafo.ordem()) {
        const qint64 dia = inicio[std::size_t(v)];
        const qint64 dp = duracao[std::size_t(v)];
        auto p = std::size_t(grafo.inicioArcos(v));
        for (const ArcoGrafo &a : grafo.saidas(v)) {
            const qint64 x = intervalo.soma(avancos[p++] = avanco(a, dp), dia);
            if (x == kSemData)
                fora[std::size_t(a.para)] = true;
            else if (x > inicio[std::size_t(a.para)])
                inicio[std::size_t(a.para)] = x;
        }
    }

    ResultadoCalendario r;
    r.nos.resize(std::size_t(n));
    qint64 fimProjecto = inicioReal.toJulianDay();
    for (int v = 0; v < n; ++v) {
        const qint64 fim = intervalo.soma(duracao[std::size_t(v)], inicio[std::size_t(v)]);
        if (fim == kSemData)
            fora[std::size_t(v)] = true;
        else
            fimProjecto = std::max(fimProjecto, fim);
        DatasNo &d = r.nos[std::size_t(v)];
        d.inicio = calendarizadorData(inicio[std::size_t(v)]);
        d.duracao = duracao[std::size_t(v)];
        d.fim = calendarizadorData(fim);
    }
    r.fimProjecto = QDate::fromJulianDay(fimProjecto);

    // Backward: every successor's latest start is final before a row's links are followed back.
    for (int v = 0; v < n; ++v) {
        maisTarde[std::size_t(v)] = intervalo.soma(-duracao[std::size_t(v)], fimProjecto);
        if (maisTarde[std::size_t(v)] == kSemData)
            fora[std::size_t(v)] = true;
    }
    const std::vector<int> &ordem = grafo.ordem();
    for (auto it = ordem.rbegin(); it != ordem.rend(); ++it) {
        const int v = *it;
        qint64 ultimo = maisTarde[std::size_t(v)];
        if (ultimo != kSemData) {
            auto p = std::size_t(grafo.inicioArcos(v));
            for (const ArcoGrafo &a : grafo.saidas(v)) {
                const qint64 depois = maisTarde[std::size_t(a.para)];
                const qint64 avancoLigacao = avancos[p++];
                if (depois == kSemData)
                    continue;
                const qint64 y = intervalo.soma(-avancoLigacao, depois);
                if (y == kSemData)
                    fora[std::size_t(v)] = true;
                else if (y < ultimo)
                    ultimo = y;
            }
            maisTarde[std::size_t(v)] = ultimo;
        }
        r.nos[std::size_t(v)].inicioMaisTarde = calendarizadorData(ultimo);
    }
    for (int v = 0; v < n; ++v)
        if (fora[std::size_t(v)])
            r.foraDoIntervalo.push_back(v);
    return r;
}

} // namespace planning
