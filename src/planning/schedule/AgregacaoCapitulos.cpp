/*
 * Replaces the dates of each summary row with the span of the non-summary rows beneath it, working
 * in place on the computed result and reading the plan only for nesting and the summary flag.
 */
#include "planning/schedule/AgregacaoCapitulos.h"

#include "common/FuncoesPublicasDatas.h"

namespace planning {

void AgregacaoCapitulos::aplica(const EstruturaPlano &plano, ResultadoCalendario &resultado, const QDate &inicioEixo, const QDate &fimEixo)
{
    const int n = plano.size();
    for (int r = 0; r < n; ++r) {
        const LinhaEstrutura &capitulo = plano[r];
        if (!capitulo.resumo)
            continue;
        // The span starts inverted on the time axis, so that any row under the chapter replaces
        // both ends.
        QDate inicio = fimEixo;
        QDate fim = inicioEixo;
        // Rows under a chapter follow it directly at deeper levels, so the first row at its own
        // level or above ends the scan: with levels 1, 2, 3, 1, row 0 covers rows 1 and 2.
        for (int i = r + 1; i < n && plano[i].nivel > capitulo.nivel; ++i) {
            if (plano[i].resumo)
                continue;
            const DatasNo &d = resultado.nos[std::size_t(i)];
            if (d.inicio.isValid() && (!inicio.isValid() || d.inicio < inicio))
                inicio = d.inicio;
            if (d.fim.isValid() && (!fim.isValid() || d.fim > fim))
                fim = d.fim;
        }
        // Without an axis and with no dated row beneath, both ends stay null and the chapter keeps
        // what it had.
        if (!inicio.isValid() || !fim.isValid())
            continue;
        DatasNo &d = resultado.nos[std::size_t(r)];
        d.inicio = inicio;
        d.duracao = FuncoesPublicas::ContaDiasUteis(inicio, fim);
        try {
            d.fim = FuncoesPublicas::SomaDiasUteis(d.duracao, inicio);
        } catch (const FuncoesPublicas::DataForaDoIntervalo &) {
            d.fim = QDate();
        }
    }
}

} // namespace planning
