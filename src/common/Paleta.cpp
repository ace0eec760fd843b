#include "common/Paleta.h"

#include "common/Cores.h"

#include <algorithm>
#include <cmath>

namespace Paleta {

namespace {

// Light blue, light amber and light green: three hues apart, pale enough to read any text on.
constexpr int kTintas[] = {RGB(204, 228, 255), RGB(255, 236, 179), RGB(212, 240, 204)};

// Blue, orange, green, amber, violet, teal and grey: distinct around the circle, none white.
constexpr int kSeries[] = {RGB(91, 155, 213), RGB(237, 125, 49), RGB(112, 173, 71), RGB(255, 192, 0),
                           RGB(175, 130, 200), RGB(72, 190, 190), RGB(165, 165, 165)};

double paletaLuminancia(int cor)
{
    auto canal = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(redOf(cor)) + 0.7152 * canal(greenOf(cor)) + 0.0722 * canal(blueOf(cor));
}

} // namespace

int TintaClasse(int classe)
{
    return classe >= 0 && classe < 3 ? kTintas[classe] : RGB(255, 255, 255);
}

int CorSerie(int k)
{
    const int n = NumeroSeries();
    return kSeries[((k % n) + n) % n];
}

int NumeroSeries()
{
    return int(sizeof(kSeries) / sizeof(kSeries[0]));
}

double Contraste(int corA, int corB)
{
    const double a = paletaLuminancia(corA), b = paletaLuminancia(corB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace Paleta
