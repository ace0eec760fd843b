#include "reports/ResumoAutos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"

namespace ResumoAutos {

Resumo Calcula(const std::vector<LinhaAuto> &linhas, int n)
{
    // Every figure is a sum of line amounts as the editor shows them, added in whole units of the
    // last decimal: the summary's totals are the editor's, and each chapter adds up exactly.
    struct Unidades
    {
        qint64 orcamento = 0, valorAuto = 0, acumulado = 0;
        void soma(const Unidades &u)
        {
            orcamento += u.orcamento;
            valorAuto += u.valorAuto;
            acumulado += u.acumulado;
        }
    };
    struct Aberto
    {
        std::size_t capitulo; // index in r.capitulos
        int nivel;
    };
    Resumo r;
    Unidades total;
    std::vector<Unidades> capitulos;
    std::vector<Aberto> abertos; // the chapters whose span the walk is in, levels rising
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaAuto &l = linhas[i];
        Unidades u;
        u.orcamento = l.unidades(l.quantidadeValor());
        u.valorAuto = l.unidadesAuto(n);
        u.acumulado = l.unidadesAte(n);
        total.soma(u);

        if (l.bold)
            while (!abertos.empty() && abertos.back().nivel >= l.capitulo)
                abertos.pop_back();
        for (const Aberto &a : abertos)
            capitulos[a.capitulo].soma(u);
        if (l.bold) {
            Capitulo c;
            c.linha = i;
            abertos.push_back({r.capitulos.size(), l.capitulo});
            r.capitulos.push_back(c);
            capitulos.push_back(u);
        }
    }
    const auto moeda = [](qint64 unidades) { return FuncoesPublicas::DeUnidades(unidades, DecimaisMoeda); };
    r.PrecoTotal = moeda(total.orcamento);
    r.PrecoTotalAuto = moeda(total.valorAuto);
    r.PrecoTotalAutoAcumulado = moeda(total.acumulado);
    for (std::size_t i = 0; i < r.capitulos.size(); ++i) {
        r.capitulos[i].orcamento = moeda(capitulos[i].orcamento);
        r.capitulos[i].valorAuto = moeda(capitulos[i].valorAuto);
        r.capitulos[i].acumulado = moeda(capitulos[i].acumulado);
        r.capitulos[i].saldoUnidades = capitulos[i].orcamento - capitulos[i].acumulado;
    }
    return r;
}

} // namespace ResumoAutos

double ResumoAutos::Capitulo::saldo() const
{
    return FuncoesPublicas::DeUnidades(saldoUnidades, DecimaisMoeda);
}
