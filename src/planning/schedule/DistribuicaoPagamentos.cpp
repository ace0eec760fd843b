#include "planning/schedule/DistribuicaoPagamentos.h"

#include "common/FuncoesPublicasDatas.h"
#include "common/FuncoesPublicasNumeros.h"

#include <algorithm>
#include <cmath>

namespace planning {

namespace {

using FuncoesPublicas::ContaDiasUteis;
using FuncoesPublicas::SomaDiasUteis;

// Whole days of a fraction of the duration, halves to the even one as the plan rounds.
qint64 inteiro(double x)
{
    return qint64(std::nearbyint(x));
}

int mesesEntre(const QDate &de, const QDate &ate)
{
    return (ate.year() - de.year()) * 12 + (ate.month() - de.month());
}

// The share of each third of the task, as a fraction of the value, for the profiles that weigh
// them; the others spread the value evenly.
const double *pesos(const QString &perfil)
{
    static const double p1[3] = {0.05, 0.10, 0.85};
    static const double p2[3] = {0.10, 0.20, 0.70};
    static const double p3[3] = {0.20, 0.30, 0.50};
    if (perfil == QLatin1String("1"))
        return p1;
    if (perfil == QLatin1String("2"))
        return p2;
    if (perfil == QLatin1String("3"))
        return p3;
    return nullptr;
}

int diasDoMes(int ano, int mes)
{
    static constexpr int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

// Adds the spread of one piece of the task, month by month, at W/D per working day. The months
// are walked as day numbers: a long plan has many of them for every task.
void espalha(std::vector<double> &montantes, const QDate &primeiroMes, const QDate &inicio, const QDate &fim,
             int diasUteis, double peso, double duracao)
{
    const int meses = int(montantes.size());
    int coluna = mesesEntre(primeiroMes, inicio);
    int ano = inicio.year(), mes = inicio.month();
    const qint64 ultimoDia = fim.toJulianDay();
    qint64 primeiroDoMes = inicio.toJulianDay() - inicio.day() + 1;
    qint64 fimMes = primeiroDoMes - 1;
    qint64 diaCorrente = inicio.toJulianDay();
    int contados = 0;
    while (fimMes < ultimoDia) {
        fimMes = primeiroDoMes + diasDoMes(ano, mes) - 1;
        int dias = 0;
        if (fimMes > ultimoDia)
            dias = diasUteis - contados;
        else {
            dias = ContaDiasUteis(QDate::fromJulianDay(diaCorrente), QDate::fromJulianDay(fimMes));
            contados += dias;
        }
        const double montante = diasUteis > 0 && duracao > 0 ? dias * peso / duracao : dias * peso;
        montantes[std::size_t(std::clamp(coluna, 0, meses - 1))] += montante;
        diaCorrente = fimMes + 1;
        primeiroDoMes = fimMes + 1;
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
        ++coluna;
    }
}

} // namespace

int indiceMes(const QDate &primeiroMes, int meses, const QDate &data)
{
    return std::clamp(mesesEntre(primeiroMes, data), 0, std::max(meses - 1, 0));
}

std::vector<double> distribuiLinha(const LinhaDistribuicao &linha, const QDate &primeiroMes, int meses,
                                   const QDate &inicioReal, const QDate &fimReal)
{
    std::vector<double> montantes(std::size_t(std::max(meses, 0)), 0.0);
    if (!linha.temValor || linha.subTarefa || meses <= 0 || !primeiroMes.isValid() || linha.valor == 0)
        return montantes;
    const double v = linha.valor;
    const bool todaObra = linha.perfil == QLatin1String("4");
    if (todaObra ? !(inicioReal.isValid() && fimReal.isValid()) : !(linha.inicio.isValid() && linha.fim.isValid()))
        return montantes;
    const double *p = pesos(linha.perfil);
    try {
        const QDate s = linha.inicio;
        const qint64 d = linha.duracao;
        for (int k = 1; k <= 3; ++k) {
            QDate inicio, fim;
            double dias = double(d);
            int b = 0;
            if (todaObra) {
                inicio = inicioReal;
                fim = fimReal;
                b = ContaDiasUteis(inicioReal, fimReal);
                dias = b;
            } else {
                if (k == 1) {
                    inicio = s;
                    fim = SomaDiasUteis(inteiro(d / 3.0), s);
                } else if (k == 2) {
                    inicio = SomaDiasUteis(inteiro(d / 3.0 + 1), s);
                    fim = SomaDiasUteis(inteiro(d / 3.0), inicio);
                } else {
                    inicio = SomaDiasUteis(inteiro(2.0 * d / 3.0 + 1), s);
                    fim = linha.fim;
                }
                b = ContaDiasUteis(inicio, fim);
            }
            const double peso = p ? v * 3 * p[k - 1] : v;
            espalha(montantes, primeiroMes, inicio, fim, b, peso, dias);
            if (todaObra)
                break;
        }
    } catch (const FuncoesPublicas::DataForaDoIntervalo &) {
        // A duration beyond the calendar has no months to fall in.
        std::fill(montantes.begin(), montantes.end(), 0.0);
        return montantes;
    }

    // The working-day shares of the thirds never add up exactly: the difference goes evenly over
    // the months from the first to the last with an amount, so the row adds up to its value.
    double soma = 0;
    int primeiro = -1, ultimo = -1;
    for (int c = 0; c < meses; ++c) {
        const double m = montantes[std::size_t(c)];
        if (m == 0)
            continue;
        soma += m;
        if (primeiro < 0)
            primeiro = c;
        ultimo = c;
    }
    if (soma != v && primeiro >= 0) {
        const double parte = (v - soma) / (ultimo - primeiro + 1);
        for (int c = primeiro; c <= ultimo; ++c)
            montantes[std::size_t(c)] += parte;
    }
    return montantes;
}

TotaisDistribuicao calculaTotais(const std::vector<std::vector<double>> &linhas, int meses, double precoTotal)
{
    TotaisDistribuicao t;
    t.somas.assign(std::size_t(std::max(meses, 0)), 0.0);
    for (const std::vector<double> &l : linhas)
        for (std::size_t c = 0; c < l.size() && c < t.somas.size(); ++c)
            if (l[c] != 0)
                t.somas[c] += FuncoesPublicas::ArredondaMontante(l[c], 2);
    t.corrigidos = t.somas;
    double soma = 0;
    int primeiro = -1, ultimo = -1;
    for (int c = 0; c < int(t.corrigidos.size()); ++c) {
        if (t.corrigidos[std::size_t(c)] == 0)
            continue;
        soma += t.corrigidos[std::size_t(c)];
        if (primeiro < 0)
            primeiro = c;
        ultimo = c;
    }
    if (soma != precoTotal && primeiro >= 0) {
        const double parte = (precoTotal - soma) / (ultimo - primeiro + 1);
        for (int c = primeiro; c <= ultimo; ++c)
            t.corrigidos[std::size_t(c)] += parte;
    }
    return t;
}

TabelaPagamentos tabelaPagamentos(const std::vector<double> &totais, const std::vector<QString> &cabecalhos)
{
    TabelaPagamentos t;
    const std::size_t n = std::min(totais.size(), cabecalhos.size());
    double acumulado = 0;
    for (std::size_t i = 0; i < n; ++i) {
        LinhaPagamentos l;
        l.data = cabecalhos[i];
        l.valor = totais[i];
        acumulado += l.valor;
        l.acumulado = acumulado;
        t.linhas.push_back(l);
    }
    t.total = acumulado;
    if (t.total != 0)
        for (LinhaPagamentos &l : t.linhas) {
            l.percentagem = l.valor / t.total * 100;
            l.percentagemAcumulada = l.acumulado / t.total * 100;
        }
    if (!t.linhas.empty() && t.linhas.front().valor == 0)
        t.linhas.front().oculta = true;
    // The months after the last payment say nothing: they go (the first month always stays).
    while (t.linhas.size() > 1 && FuncoesPublicas::ArredondaMontante(t.linhas.back().valor, 2) == 0)
        t.linhas.pop_back();
    for (const LinhaPagamentos &l : t.linhas) {
        if (l.oculta)
            continue;
        t.maior = std::max(t.maior, l.valor);
        t.menor = std::min(t.menor, l.valor);
    }
    return t;
}

} // namespace planning
