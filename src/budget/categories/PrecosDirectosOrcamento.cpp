/*
 * Reads and changes a budget's direct-price categories in the database, with no user interface of
 * its own. Categorias sums quantity times direct price by category, and TotalEmCentimos turns such
 * a sum into whole cents of the display currency. A discount takes three steps: NomeComDesconto
 * builds the new name, FactorDesconto gives the multiplier, and AplicaDesconto writes both in one
 * transaction. The table set passed in picks the tables, and only the extra-works set narrows the
 * articles to one proposal.
 */
#include "budget/categories/PrecosDirectosOrcamento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QLocale>
#include <QStringList>

namespace PrecosDirectosOrcamento {

namespace {

constexpr int kTextoPalavraDesconto = 492;

// The shortest text that reads back as the same number, with the regional decimal mark: 5 gives
// 5%, and 2.5 gives 2.5% or 2,5%.
QString textoPercentagem(double d)
{
    return FuncoesPublicas::regionalSettingsNumeros().toString(d, 'g', QLocale::FloatingPointShortest) + QLatin1Char('%');
}

} // namespace

std::vector<Categoria> Categorias(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 proposta)
{
    const QString categorias = base.quotedTable(TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), conjunto));
    const QString artigos = base.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto));
    // The TMID filter and its parameter are added together or not at all, because the placeholders
    // in the text must match the parameter list.
    const bool daProposta = conjunto == TabelasOrcamento::Conjunto::TrabalhosMais;
    std::vector<Categoria> out;
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT T1.ID, T1.Nome, (SELECT Sum(Quantidade * PrecoDirecto) FROM %1 T2 "
                       "WHERE T2.TipoPrecoDirecto = T1.ID%3) AS precototal FROM %2 T1 ORDER BY T1.ID")
            .arg(artigos, categorias, daProposta ? QStringLiteral(" AND T2.TMID = ?") : QString()),
        daProposta ? db::Params{proposta} : db::Params{});
    for (; !rs.eof(); rs.moveNext()) {
        // In SQL a Sum over no rows is NULL, so a category without articles arrives as null and
        // counts as 0.
        const db::Value total = rs.value(2);
        out.push_back({rs.value(0).toLong(), rs.value(1).toText(), total.isNull() ? 0.0 : total.toDouble()});
    }
    return out;
}

bool CategoriaUsada(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 categoria)
{
    QStringList tabelas{TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto)};
    if (conjunto == TabelasOrcamento::Conjunto::TrabalhosMais)
        tabelas << TabelasOrcamento::Nome(QStringLiteral("Artigos"), TabelasOrcamento::Conjunto::Reorcamentacao);
    for (const QString &tabela : tabelas) {
        // A table the budget does not have is skipped, since counting in it would fail instead of
        // answering no.
        if (!base.hasTable(tabela))
            continue;
        const QString sql = QStringLiteral("SELECT Count(*) FROM %1 WHERE TipoPrecoDirecto = ?").arg(base.quotedTable(tabela));
        if (base.scalar(sql, {categoria}).toLong() > 0)
            return true;
    }
    return false;
}

qint64 TotalEmCentimos(double escudos)
{
    // A divisor of zero or less is replaced by 1, which leaves the amount in escudos. With a
    // divisor of 200 and two decimals, 1000 escudos become 5.00, returned as 500.
    return MotorPrecos::EmCentimos(escudos / (DivisorMoeda > 0 ? DivisorMoeda : 1.0));
}

double FactorDesconto(double d)
{
    // 10 gives 0.9 and -10 gives 100 / 90 = 1.111..., so applying both returns a price to its
    // start, apart from rounding. 0 gives 1. A d of -100 would divide by zero, so callers must
    // keep above it.
    return d > 0 ? (100.0 - d) / 100.0 : 100.0 / (100.0 + d);
}

QString NomeComDesconto(const QString &nome, double d)
{
    // With the word "desconto" and d = 5, "Steel" becomes "Steel - desconto 5%". A further 3 then
    // appends " +3%" and a further -3 appends " -3%", the minus coming from the number itself.
    const QString palavra = Linguagens2::Traduz(kTextoPalavraDesconto);
    // Only a word after the first character counts: a name that starts with it was never discounted.
    if (!palavra.isEmpty() && nome.indexOf(palavra, 1, Qt::CaseSensitive) > 0)
        return nome + (d > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) + textoPercentagem(d);
    return nome + QStringLiteral(" - ") + palavra + QLatin1Char(' ') + textoPercentagem(d);
}

void AplicaDesconto(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 categoria,
                    const QString &novoNome, double factor, qint64 proposta)
{
    const QString categorias = base.quotedTable(TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), conjunto));
    const QString artigos = base.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto));
    db::Transaction t(base);
    // The rename must hit exactly one row. Otherwise the throw leaves before the commit, and no
    // price changes for a category that has disappeared.
    if (base.execute(db::Replacement::batch("a discount applied to a direct-price category"), QStringLiteral("UPDATE %1 SET Nome = ? WHERE ID = ?").arg(categorias), {novoNome, categoria}) != 1)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The category is gone."));
    if (conjunto == TabelasOrcamento::Conjunto::TrabalhosMais)
        base.execute(db::Replacement::batch("a discount applied to a direct-price category"), QStringLiteral("UPDATE %1 SET PrecoDirecto = PrecoDirecto * ? WHERE TipoPrecoDirecto = ? AND TMID = ?").arg(artigos),
                     {factor, categoria, proposta});
    else
        base.execute(db::Replacement::batch("a discount applied to a direct-price category"), QStringLiteral("UPDATE %1 SET PrecoDirecto = PrecoDirecto * ? WHERE TipoPrecoDirecto = ?").arg(artigos),
                     {factor, categoria});
    t.commit();
}

} // namespace PrecosDirectosOrcamento
