/*
 * These functions turn a week's plan lines, daily colour codes or status codes into percentages,
 * without keeping any state between calls. They differ mainly in which lines enter the count and
 * in whether an unassessed line is skipped or voids the whole figure. Each division is guarded by
 * a count, so an empty input never divides by zero.
 */
#include "planning/weeklyplan/CalculoPpc.h"

#include "common/FuncoesPublicasNumeros.h"

#include <algorithm>
#include <cmath>

namespace planosemanal::CalculoPpc {

namespace {

bool ppcPlaneada(const LinhaPpc &l)
{
    return std::any_of(l.dias.begin(), l.dias.end(), [](bool d) { return d; });
}

// A Null result matches no text, so in ppcSemanaQuadro a planned task with Null voids the week.
bool ppcIgual(const std::optional<QString> &resultado, QLatin1StringView texto)
{
    return resultado && resultado->compare(texto, Qt::CaseInsensitive) == 0;
}

// Halves away from zero, the figure read as it would be written (a quotient of whole numbers
// such as 49.99999999999999 is the 50 it stands for).
int ppcArredonda(double valor)
{
    return int(FuncoesPublicas::ArredondaMontante(valor, 0));
}

} // namespace

std::optional<int> ppcSemanaQuadro(const std::vector<LinhaPpc> &linhas)
{
    int soma = 0;
    int contadas = 0;
    for (const LinhaPpc &l : linhas) {
        if (!ppcPlaneada(l))
            continue;
        if (ppcIgual(l.resultado, QLatin1StringView("100%")))
            soma += 100;
        else if (!ppcIgual(l.resultado, QLatin1StringView("0%")))
            return std::nullopt;
        ++contadas;
    }
    if (contadas == 0)
        return std::nullopt;
    // With three planned tasks, two at "100%" and one at "0%", this is 200 / 3 = 66.67, given as
    // 67.
    return ppcArredonda(double(soma) / contadas);
}

std::optional<double> ppcSemanaObra(const std::vector<LinhaPpc> &linhas)
{
    double soma = 0;
    int contadas = 0;
    for (const LinhaPpc &l : linhas) {
        if (!l.resultado)
            continue;
        if (*l.resultado == QLatin1String("100%"))
            soma += 100;
        // Any text but " " enters the count, an empty one too, and only an exact "100%" adds to
        // the sum: "100%", "50%" and " " give 100 / 2 = 50.
        if (*l.resultado != QLatin1String(" "))
            ++contadas;
    }
    if (contadas == 0)
        return std::nullopt;
    return soma / contadas;
}

std::optional<double> ppcSemanaHistorico(const std::vector<LinhaPpc> &linhas)
{
    // Only planned tasks can hold the week back here; an unplanned one without a result is simply
    // left out by ppcSemanaObra.
    const auto semResultado = [](const LinhaPpc &l) { return !l.resultado || *l.resultado == QLatin1String(" "); };
    for (const LinhaPpc &l : linhas)
        if (ppcPlaneada(l) && semResultado(l))
            return std::nullopt;
    return ppcSemanaObra(linhas);
}

NumerosDia ppcDiario(const std::vector<std::array<int, 5>> &codigos)
{
    NumerosDia figuras;
    double somaDias = 0;
    int diasMedidos = 0;
    for (std::size_t dia = 0; dia < 5; ++dia) {
        int marcadas = 0;
        int feitas = 0;
        for (const auto &linha : codigos) {
            if (linha[dia] == 1 || linha[dia] == 3)
                ++marcadas;
            if (linha[dia] == 1)
                ++feitas;
        }
        if (marcadas == 0)
            continue;
        const double figura = double(feitas) / marcadas;
        figuras.dias[dia] = ppcArredonda(figura * 100);
        // The mean adds the unrounded day fractions, each day weighing the same: 1 of 2 and 3 of 3
        // give 50 and 100, so a mean of 75, not the 80 of 4 in 5.
        somaDias += figura;
        ++diasMedidos;
    }
    if (diasMedidos > 0)
        figuras.media = ppcArredonda(somaDias * 100 / diasMedidos);
    return figuras;
}

int resultadoAntevisao(const std::vector<std::optional<qint64>> &codigos)
{
    double soma = 0;
    int contadas = 0;
    for (const auto &c : codigos) {
        if (!c || *c < 1 || *c > 3)
            continue;
        // Codes 2, 3, 3, 3 sum to 0.5 over 4, which is 12.5 and rounds to the even 12.
        soma += *c == 1 ? 1.0 : *c == 2 ? 0.5 : 0.0;
        ++contadas;
    }
    if (contadas == 0)
        return 0;
    // Sums of halves over a count: a half is exact, so the even rounding sees it as it is.
    return int(std::nearbyint(soma * 100 / contadas));
}

std::vector<std::optional<double>> mediaCorrida(const std::vector<std::optional<double>> &serie)
{
    std::vector<std::optional<double>> medias;
    medias.reserve(serie.size());
    double soma = 0;
    int contados = 0;
    for (const auto &valor : serie) {
        if (valor) {
            soma += *valor;
            ++contados;
        }
        // One point is added per input value, so callers can match the two by index: 100, gap, 50
        // gives 100, 100, 75.
        medias.push_back(contados > 0 ? std::optional<double>(soma / contados) : std::nullopt);
    }
    return medias;
}

} // namespace planosemanal::CalculoPpc
