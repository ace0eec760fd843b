#include "reports/LinhasAutos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"
#include "reports/TabelaAutos.h"

#include <cmath>

double LinhaAuto::autoValor(int n) const
{
    if (n < 1 || n > int(autos.size()))
        return 0;
    return autos[std::size_t(n - 1)].toDouble();
}

double LinhaAuto::saldo() const
{
    double s = quantidadeValor();
    for (const db::Value &a : autos)
        s -= a.toDouble();
    return s;
}

double LinhaAuto::saldoAte(int n) const
{
    double t = quantidadeValor();
    for (int k = 1; k <= n && k <= int(autos.size()); ++k)
        t -= autos[std::size_t(k - 1)].toDouble();
    return t;
}

int LinhaAuto::ultimoAutoPreenchido() const
{
    for (int k = int(autos.size()); k >= 1; --k)
        if (autos[std::size_t(k - 1)].toDouble() != 0)
            return k;
    return 0;
}

double LinhaAuto::precoMostrado() const
{
    const double p = preco.toDouble();
    if (p == 0 || DivisorMoeda == 0)
        return 0;
    return FuncoesPublicas::ArredondaCasas(p / DivisorMoeda, DecimaisMoeda);
}

namespace LinhasAutos {

namespace {

void linhasAutosLe(db::RowReader &rs, LinhaAuto &l, int k, const int campos[])
{
    l.id = rs.toLong(campos[0]);
    l.ordem = rs.toLong(campos[1]);
    l.art = rs.toText(campos[2]);
    l.descricao = rs.toText(campos[3]);
    l.unidade = rs.toText(campos[4]);
    l.quantidade = rs.value(campos[5]);
    l.preco = rs.value(campos[6]);
    l.capitulo = int(rs.toLong(campos[7]));
    l.bold = rs.toBool(campos[8]);
    l.obs = rs.toText(campos[9]);
    l.autos.resize(std::size_t(k));
    for (int n = 1; n <= k; ++n)
        l.autos[std::size_t(n - 1)] = rs.value(campos[9 + n]);
}

std::vector<LinhaAuto> linhasAutosConsulta(const db::Database &base, const QString &tabela, const QString &onde,
                                           const db::Params &valores)
{
    std::vector<LinhaAuto> linhas;
    if (!TabelaAutos::TabelaValida(base, tabela))
        throw std::invalid_argument("not a measurement-report table");
    const int k = TabelaAutos::NumeroAutos(base, tabela);
    QStringList nomes = {QStringLiteral("ID"), QStringLiteral("Ordem"), QStringLiteral("Art"), QStringLiteral("Descricao"),
                         QStringLiteral("Unidade"), QStringLiteral("Quantidade"), QStringLiteral("PrecoUnitario"),
                         QStringLiteral("Capitulo"), QStringLiteral("Bold"), QStringLiteral("Obs")};
    for (int n = 1; n <= k; ++n)
        nomes << TabelaAutos::CampoAuto(n);
    QStringList citados;
    for (const QString &n : nomes)
        citados << base.quotedField(tabela, n);
    db::RowReader rs(base, QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY Ordem, ID")
                               .arg(citados.join(QStringLiteral(", ")), base.quotedTable(tabela), onde),
                     valores);
    std::vector<int> campos;
    for (int i = 0; i < nomes.size(); ++i)
        campos.push_back(i);
    while (rs.next()) {
        LinhaAuto l;
        linhasAutosLe(rs, l, k, campos.data());
        linhas.push_back(std::move(l));
    }
    return linhas;
}

qint64 linhasAutosUnidades(double valor)
{
    const double escala = std::pow(10.0, DecimaisMoeda);
    return qint64(std::llround(valor * escala));
}

} // namespace

std::vector<LinhaAuto> Le(const db::Database &base, const QString &tabela)
{
    return linhasAutosConsulta(base, tabela, QString(), {});
}

bool LeLinha(const db::Database &base, const QString &tabela, LinhaAuto &linha)
{
    std::vector<LinhaAuto> uma = linhasAutosConsulta(base, tabela, QStringLiteral("WHERE ID = ?"), {linha.id});
    if (uma.empty())
        return false;
    linha = std::move(uma.front());
    return true;
}

double ArredondaPar(double valor, int decimais)
{
    const double escala = std::pow(10.0, decimais);
    const double escalado = valor * escala;
    if (!std::isfinite(escalado) || std::fabs(escalado) > 4.0e18)
        return valor;
    return std::nearbyint(escalado) / escala;
}

Totais CalculaTotais(const std::vector<LinhaAuto> &linhas, int n)
{
    qint64 total = 0, autoN = 0, saldo = 0, saldoEste = 0;
    for (const LinhaAuto &l : linhas) {
        const double p = l.precoMostrado();
        if (p == 0)
            continue;
        total += linhasAutosUnidades(p * l.quantidadeValor());
        autoN += linhasAutosUnidades(p * l.autoValor(n));
        saldo += linhasAutosUnidades(p * ArredondaPar(l.saldo(), 5));
        saldoEste += linhasAutosUnidades(p * l.saldoAte(n));
    }
    const double escala = std::pow(10.0, DecimaisMoeda);
    return {double(total) / escala, double(autoN) / escala, double(saldo) / escala, double(saldoEste) / escala};
}

} // namespace LinhasAutos
