#include "reports/ResumoAutos.h"

#include "common/Globais.h"

namespace ResumoAutos {

Resumo Calcula(const std::vector<LinhaAuto> &linhas, int n)
{
    Resumo r;
    const double divisor = DivisorMoeda != 0 ? DivisorMoeda : 1;
    struct Aberto
    {
        std::size_t capitulo; // index in r.capitulos
        int nivel;
    };
    std::vector<Aberto> abertos; // the chapters whose span the walk is in, levels rising
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaAuto &l = linhas[i];
        const double p = l.preco.isNull() ? 0 : l.preco.toDouble() / divisor;
        const double v = l.quantidade.isNull() ? 0 : l.quantidadeValor() * p;
        const double valorAuto = l.autoValor(n) * p;
        double acumulado = 0;
        for (int k = 1; k <= n; ++k)
            acumulado += l.autoValor(k) * p;
        r.PrecoTotal += v;
        r.PrecoTotalAuto += valorAuto;
        r.PrecoTotalAutoAcumulado += acumulado;

        if (l.bold)
            while (!abertos.empty() && abertos.back().nivel >= l.capitulo)
                abertos.pop_back();
        for (const Aberto &a : abertos) {
            Capitulo &c = r.capitulos[a.capitulo];
            c.orcamento += v;
            c.valorAuto += valorAuto;
            c.acumulado += acumulado;
        }
        if (l.bold) {
            Capitulo c;
            c.linha = i;
            c.orcamento = v;
            abertos.push_back({r.capitulos.size(), l.capitulo});
            r.capitulos.push_back(c);
        }
    }
    return r;
}

} // namespace ResumoAutos
