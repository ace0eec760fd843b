/*
 * Turns the rows of one left join between document headers and their lines into entries ready to
 * show. DoAno walks the rows once: a header with no joined line gives one empty entry, a joined
 * line gives its net entry and, when it has VAT, a second one. The side is chosen once per line,
 * from the sign of the net amount, and lancMontante applies it to both entries.
 */
#include "commercial/data/Lancamentos.h"

#include "commercial/data/RegistoDocumentos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/RowReader.h"

#include <QDate>
#include <QLocale>

namespace Lancamentos {

namespace {

QString lancData(const db::RowReader &r, int i)
{
    const QDate d = r.toDay(i);
    return d.isValid() ? FuncoesPublicas::regionalSettings().toString(d, QLocale::ShortFormat) : QString();
}

// The amount on its side: a credit with two decimals; a debit as its two-decimal value with the
// sign changed, written plain (no grouping, no trailing zeros), as the journal always showed it.
void lancMontante(Lancamento &l, double valor, bool debito)
{
    // An amount that cannot be given in cents leaves both columns empty, yet the entry is still
    // listed.
    const std::optional<qint64> centimos = FuncoesPublicas::EmUnidades(valor, 2);
    if (!centimos)
        return;
    if (!debito) {
        l.credito = FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(*centimos, 2), 2);
        return;
    }
    // A net amount of -12.50 becomes -1250 cents, then 1250, and shows as 12.5 with the regional
    // decimal sign.
    l.debito = QString::number(FuncoesPublicas::DeUnidades(-*centimos, 2), 'g', 15)
                   .replace(QLatin1Char('.'), FuncoesPublicas::regionalSettings().decimalPoint());
}

} // namespace

std::vector<Lancamento> DoAno(db::Database &base, int ano)
{
    // The test for a document in force sits in the ON clause, not in WHERE: a cancelled document
    // then joins no line but keeps its own row.
    db::RowReader r(base,
                    QStringLiteral("SELECT f.ID, f.data, f.datapagamento, f.nomefornecedor, f.reffornecedor, l.ID, l.valorsemiva, "
                                   "l.valoriva, l.obra FROM Faturas f LEFT JOIN ListaFornecimentos l "
                                   "ON %1 AND %2 "
                                   "WHERE f.data >= ? AND f.data < ? ORDER BY f.ID, l.ID")
                        .arg(RegistoDocumentos::LinhaDoDocumento(false, QStringLiteral("l"), QStringLiteral("f")),
                             DocumentoEmVigorSql(QStringLiteral("f"))),
                    {QDate(ano, 1, 1), QDate(ano + 1, 1, 1)});
    std::vector<Lancamento> lista;
    while (r.next()) {
        Lancamento l;
        l.documento = r.toLong(0);
        l.data = lancData(r, 1);
        l.vencimento = lancData(r, 2);
        if (r.isNull(5)) {
            l.vazio = true;
            lista.push_back(std::move(l));
            continue;
        }
        const QString nome = r.toText(3), referencia = r.toText(4);
        const double semIva = r.isNull(6) ? 0 : r.toDouble(6);
        const bool debito = semIva < 0;
        l.centroCusto = r.toText(8);
        // Copied before l gets its text and amount, and before l is moved into the list, so both
        // entries share document, dates and cost centre.
        Lancamento iva = l;
        l.descritivo = nome + QStringLiteral(" | ") + referencia;
        lancMontante(l, semIva, debito);
        lista.push_back(std::move(l));
        if (!r.isNull(7) && r.toDouble(7) != 0) {
            iva.descritivo = nome + QStringLiteral("  ") + referencia;
            iva.codigoIva = Linguagens2::Traduz(9713);
            lancMontante(iva, r.toDouble(7), debito);
            lista.push_back(std::move(iva));
        }
    }
    return lista;
}

} // namespace Lancamentos
