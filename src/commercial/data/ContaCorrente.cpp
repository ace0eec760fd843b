/*
 * Builds one supplier's account in three passes: standing documents are read first, then standing
 * payments into the same list, a stable sort by date merges them, and a last walk adds up the
 * balance. The order matters, since the sort keeps insertion order within a day and a balance is
 * right only once the list has its final order. DesdeUltimoZero works on those finished balances
 * alone, without the database.
 */
#include "commercial/data/ContaCorrente.h"

#include "commercial/data/RegraPago.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/RowReader.h"

#include <algorithm>

namespace ContaCorrente {

namespace {

qint64 ccCentimos(double valor)
{
    // An amount that cannot be rounded to cents counts as 0, so it moves neither the balance nor
    // the totals.
    return RegraPago::ArredondaParCentimos(valor).value_or(0);
}

} // namespace

Conta Le(db::Database &base, qint64 fornecedor)
{
    Conta c;
    {
        // What the payments settle, read once a document whose mark is unset asks for it.
        std::optional<RegraPago::Liquidacoes> liquidacoes;
        db::RowReader f(base,
                        QStringLiteral("SELECT ID, tipo, reffornecedor, nfatura, data, valortotal, pago, datapagamento, CAST(data AS TEXT) FROM Faturas "
                                       "WHERE %1 AND fornecedor = ? ORDER BY ID").arg(DocumentoEmVigorSql()),
                        {fornecedor});
        while (f.next()) {
            Movimento m;
            m.id = f.toLong(0);
            m.tipo = f.toText(1);
            m.reffornecedor = f.toText(2);
            m.numero = f.toLong(3);
            m.referencia = m.reffornecedor + QStringLiteral(" (n/ref. ") + QString::number(m.numero) + QLatin1Char(')');
            m.data = f.toDay(4);
            const qint64 v = ccCentimos(f.toDouble(5));
            // A positive amount is owed; nil or negative (a credit note) is a credit. An
            // invoice-receipt is paid as it is issued: the same amount is its credit too.
            if (v > 0) {
                m.debito = v;
                c.totaldebito += v;
            } else {
                m.credito = -v;
                c.totalcredito += -v;
            }
            if (m.tipo == QLatin1String("VF")) {
                m.credito = v;
                c.totalcredito += v;
            }
            if (f.isNull(6) && !liquidacoes)
                liquidacoes = RegraPago::LeLiquidacoes(base, fornecedor);
            // The first test also guards the dereference, because liquidacoes was filled just
            // above when the mark is null. A document lacking type, number or date cannot be
            // matched to payment lines and counts as unsettled.
            const double liquidado = f.isNull(6) && !f.isNull(1) && !f.isNull(3) && !f.isNull(8)
                                         ? liquidacoes->de(fornecedor, m.numero, m.tipo, f.toText(8))
                                         : 0.0;
            m.pago = RegraPago::Pago(m.tipo, liquidado, f.toDouble(5), f.value(6));
            m.vencimento = f.toDay(7);
            c.movimentos.push_back(std::move(m));
        }
    }
    {
        db::RowReader p(base,
                        QStringLiteral("SELECT p.ID, p.npagamento, p.datapagamento, p.valorpagamento FROM Pagamentos p "
                                       "WHERE %1 AND p.fornecedor = ? ORDER BY p.ID")
                            .arg(RegraPago::PagamentoEmVigor(QStringLiteral("p"))),
                        {fornecedor});
        while (p.next()) {
            Movimento m;
            m.id = p.toLong(0);
            m.pagamento = true;
            m.tipo = QStringLiteral("PG");
            m.numero = p.toLong(1);
            m.referencia = QString::number(m.numero);
            m.data = p.toDay(2);
            m.credito = ccCentimos(p.toDouble(3));
            c.totalcredito += *m.credito;
            c.movimentos.push_back(std::move(m));
        }
    }
    // By date alone; the stable sort keeps documents before payments, each by ID.
    std::stable_sort(c.movimentos.begin(), c.movimentos.end(), [](const Movimento &a, const Movimento &b) {
        // A movement without a valid date counts as day 0 and so comes ahead of the dated ones.
        const qint64 da = a.data.isValid() ? a.data.toJulianDay() : 0, db = b.data.isValid() ? b.data.toJulianDay() : 0;
        return da < db;
    });
    qint64 saldo = 0;
    for (Movimento &m : c.movimentos) {
        // A debit of 10000 followed by a credit of 4000 leaves 10000, then 6000; above zero is
        // owed to the supplier.
        saldo += m.debito.value_or(0) - m.credito.value_or(0);
        m.saldo = saldo;
    }
    return c;
}

std::size_t DesdeUltimoZero(const std::vector<Movimento> &movimentos)
{
    // i stays one past the movement tested, so the unsigned index never drops below zero. Balances
    // 500, 0, 300 return 2, the position of the 300.
    for (std::size_t i = movimentos.size(); i > 0; --i)
        if (movimentos[i - 1].saldo == 0)
            return i;
    return 0;
}

} // namespace ContaCorrente
