/*
 * Ranks what the budget spends in a single call: Le takes the quantities used from
 * RecursosOrcamento, joins them to the resource rows and appends the direct-price categories in
 * use. It then sorts, classes and counts, in that order, because Classifica adds costs down the
 * sorted list and Conta reads the classes it leaves. Costs stay in unrounded escudos until
 * CustoMostrado and TotalMostrado turn them into display amounts with the global currency
 * settings.
 */
#include "budget/engine/CurvaABC.h"

#include "budget/engine/RecursosOrcamento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <cmath>

CurvaABC CurvaABC::Le(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto)
{
    CurvaABC curva;
    const auto quantidades = RecursosOrcamento::QuantidadesUtilizadas(orcamento, conjunto, &curva.m_ciclos);
    {
        db::RowReader rs(orcamento, QStringLiteral("SELECT R.ID, R.Grupo, G.Nome, R.Tipo, R.Nome, R.Unidade, R.PrecoUnitario, R.Data "
                                                   "FROM %1 R LEFT JOIN %2 G ON G.ID = R.Grupo ORDER BY R.ID")
                                        .arg(orcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Recursos"), conjunto)),
                                             orcamento.quotedTable(QStringLiteral("Grupos"))));
        while (rs.next()) {
            const qint64 id = rs.toLong(0);
            // A resource absent from the map is one the budget does not use; it takes quantity 0
            // and the product test below drops it.
            const auto q = quantidades.find(id);
            const double quantidade = q == quantidades.end() ? 0.0 : q->second;
            const double preco = rs.toDouble(6);
            // Only what the budget really spends: no price or no use, no row.
            if (quantidade * preco == 0)
                continue;
            Linha l;
            l.id = id;
            l.grupo = rs.toLong(1);
            l.nomeGrupo = rs.toText(2);
            // A resource whose Tipo is Null gets -1 too, so precoDirecto, not tipo, tells the two
            // kinds of row apart.
            l.tipo = rs.isNull(3) ? -1 : int(rs.toLong(3));
            l.nome = rs.toText(4);
            l.unidade = rs.toText(5);
            l.precoUnitario = preco;
            l.data = rs.toText(7);
            l.quantidade = quantidade;
            l.custo = quantidade * preco;
            curva.m_linhas.push_back(std::move(l));
        }
    }
    for (const RecursosOrcamento::TotalPrecoDirecto &p : RecursosOrcamento::TotaisPrecosDirectos(orcamento, conjunto)) {
        if (!p.usada)
            continue;
        Linha l;
        l.id = p.id;
        l.precoDirecto = true;
        l.nome = p.nome;
        l.custo = p.total;
        curva.m_linhas.push_back(std::move(l));
    }
    const QString artigos = orcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto));
    // Picks up a Null category as well as an ID that PrecosDirectos lacks; Null needs its own test
    // because NOT IN against a filled list gives Null for it, not true. The sum stays out of
    // m_total, so it does not weigh in the shares.
    curva.m_semCategoria =
        orcamento
            .scalar(QStringLiteral("SELECT SUM(Quantidade * PrecoDirecto) FROM %1 WHERE PrecoDirecto <> 0 AND (TipoPrecoDirecto IS NULL "
                                   "OR TipoPrecoDirecto NOT IN (SELECT ID FROM %2))")
                        .arg(artigos, orcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), conjunto))))
            .toDouble();
    for (const Linha &l : curva.m_linhas)
        curva.m_total += l.custo;
    Ordena(curva.m_linhas);
    Classifica(curva.m_linhas, curva.m_total);
    curva.Conta();
    return curva;
}

double CurvaABC::CustoMostrado(const Linha &linha)
{
    // A currency divisor of 0 shows 0 instead of dividing by it.
    return DivisorMoeda != 0 ? FuncoesPublicas::ArredondaMontante(linha.custo / DivisorMoeda, DecimaisMoeda) : 0;
}

double CurvaABC::TotalMostrado() const
{
    // Adding integers avoids binary fractions: with two decimals, 0.10 and 0.20 become 10 + 20 =
    // 30 units, then 0.30. A cost that yields no unit count adds nothing.
    qint64 unidades = 0;
    for (const Linha &l : m_linhas)
        unidades += FuncoesPublicas::EmUnidades(CustoMostrado(l), DecimaisMoeda).value_or(0);
    return FuncoesPublicas::DeUnidades(unidades, DecimaisMoeda);
}

void CurvaABC::Ordena(std::vector<Linha> &linhas)
{
    std::sort(linhas.begin(), linhas.end(), [](const Linha &x, const Linha &y) {
        if (x.custo != y.custo)
            return x.custo > y.custo;
        if (const int c = x.nome.compare(y.nome, Qt::CaseInsensitive); c != 0)
            return c < 0;
        if (x.id != y.id)
            return x.id < y.id;
        // Resources and categories come from different tables and may share an ID; the resource
        // then goes first.
        return !x.precoDirecto && y.precoDirecto;
    });
}

void CurvaABC::Classifica(std::vector<Linha> &linhas, double total)
{
    // Cleared before the zero test, so rows classed earlier do not keep an old class when the
    // total is 0.
    for (Linha &l : linhas)
        l.classe = Classe::Nenhuma;
    if (total == 0)
        return;
    // The shares are compared with a margin far below a cent, so that costs adding up to exactly
    // 80 % or 95 % stay in their class whatever the last bit of the sum.
    const double folga = std::abs(total) * 1e-12;
    Classe classe = Classe::A;
    double soma = 0;
    for (Linha &l : linhas) {
        soma += l.custo;
        // With costs 50, 30, 15 and 5 the running sums are 50, 80, 95 and 100, which gives A, A, B
        // and C.
        if (classe == Classe::A && soma - 0.8 * total > folga)
            classe = Classe::B;
        // Not an else: one large row can pass both limits at once. With costs 97 and 3 the first
        // row goes from A through B to C.
        if (classe == Classe::B && soma - 0.95 * total > folga)
            classe = Classe::C;
        l.classe = classe;
    }
}

void CurvaABC::Conta()
{
    m_nRegistos = m_nRegistosTotais = 0;
    for (const Linha &l : m_linhas) {
        if (l.classe == Classe::Nenhuma)
            continue;
        ++m_nRegistosTotais;
        if (l.classe == Classe::A)
            ++m_nRegistos;
    }
}
