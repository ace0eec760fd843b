/*
 * Decides which supplier documents count as paid and stores the answer in the pago column of
 * Faturas. SQL fragments built on the caller's aliases pick the payment lines that stand, one
 * grouped read sums them into a Liquidacoes, and Pago sets each document's sum against its total
 * in whole cents. Aplica and Recalcula open a transaction, read the sums, collect the marks to
 * change and hand them to pagoEscreve before they commit. AplicaNovo handles a single document and
 * works from sums its caller has already read.
 */
#include "commercial/data/RegraPago.h"

#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace RegraPago {

// Works on the decimal digits, not on the binary value, so a tie is seen as a tie. 100.005 prints
// as 1.00005000000000e+02: mantissa 100005000000000, escala -10, quotient 10000 and a remainder of
// exactly half, so the even 10000 stays. 100.015 gives the odd 10001 with the same remainder and
// goes up to 10002.
std::optional<qint64> ArredondaParCentimos(double valor)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    if (valor == 0)
        return 0;
    // d.dddddddddddddde±x: 15 significant digits, as the amount is shown and typed.
    char texto[64];
    // The sign is left out here and put back at the end, so -100.015 rounds to -10002 just as its
    // positive does.
    const auto fim = std::to_chars(texto, texto + sizeof texto, std::fabs(valor), std::chars_format::scientific, 14).ptr;
    const std::string_view s(texto, fim - texto);
    const auto e = s.find('e');
    qint64 mantissa = 0;
    for (char c : s.substr(0, e))
        if (c != '.')
            mantissa = mantissa * 10 + (c - '0');
    int expoente = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over before the exponent is
    // read.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), expoente);
    // The value is mantissa × 10^(expoente − 14); in cents, × 10^(expoente − 12).
    const int escala = expoente - 12;
    qint64 centimos = 0;
    if (escala >= 0) {
        // The mantissa is below 10^15, so up to three more zeros keep it below 10^18 and within a
        // qint64.
        if (escala > 3) // beyond 10^18 cents
            return std::nullopt;
        centimos = mantissa;
        for (int i = 0; i < escala; ++i)
            centimos *= 10;
    } else if (escala >= -18) {
        // 10^18 is the largest power of ten a qint64 holds. Smaller scales skip this branch and
        // leave 0, which is also the rounded result: from -16 down, a mantissa below 10^15 is less
        // than half a cent.
        qint64 divisor = 1;
        for (int i = 0; i < -escala; ++i)
            divisor *= 10;
        centimos = mantissa / divisor;
        const qint64 resto = mantissa % divisor;
        const qint64 metade = divisor / 2;
        if (resto > metade || (resto == metade && (centimos % 2) != 0))
            ++centimos;
    }
    return valor < 0 ? -centimos : centimos;
}

namespace {

// What the payments settle, without a stored mark.
bool pagoPelasLiquidacoes(const QString &tipo, double liquidado, double valortotal)
{
    if (tipo == QLatin1String("VF"))
        return true;
    // The match is exact to the cent: a total of 100.00 settled by 100.01 is not paid. An amount
    // that has no value in cents leaves the document unpaid, even when both sides fail alike.
    const std::optional<qint64> a = ArredondaParCentimos(liquidado);
    const std::optional<qint64> b = ArredondaParCentimos(valortotal);
    return a && b && *a == *b;
}

// The year of a stored date (ISO text), or nothing for no date.
QString pagoAno(const QString &campo)
{
    // The date 2024-03-05 gives 2024. A null date stays null through the cast and substr, which
    // LinhaDoPagamento relies on.
    return QStringLiteral("substr(CAST(%1 AS TEXT), 1, 4)").arg(campo);
}

} // namespace

QString PagamentoEmVigor(const QString &p)
{
    return DocumentoEmVigorSql(p);
}

QString LinhaDoPagamento(const QString &l, const QString &p)
{
    // The years are compared with IS NOT DISTINCT FROM so that a line and a payment that both have
    // no date still match; a plain = would give null and drop the line.
    return QStringLiteral("%2.npagamento = %1.npagamento AND %2.fornecedor = %1.fornecedor AND %3 IS NOT DISTINCT FROM %4")
        .arg(l, p, pagoAno(p + QStringLiteral(".datapagamento")), pagoAno(l + QStringLiteral(".data")));
}

QString LinhaDePagamentoDoDocumento(const QString &l, const QString &f)
{
    // Plain equality here means that a null in any part of the key matches nothing, in agreement
    // with the null checks in LeLiquidacoes and LeDocumentosLiquidados.
    return QStringLiteral("%1.fornecedor = %2.fornecedor AND %1.ndocumento = %2.nfatura AND %1.tipodocumento = %2.tipo "
                          "AND CAST(%1.datadocumento AS TEXT) = CAST(%2.data AS TEXT)")
        .arg(l, f);
}

QString LinhaEmVigor(const QString &l)
{
    // One list of the standing lines, not a search of the payments for every line read.
    return QStringLiteral("%1.ID IN (SELECT pagol.ID FROM ListaPagamentos pagol INNER JOIN Pagamentos pagop ON %2 WHERE %3)")
        .arg(l, LinhaDoPagamento(QStringLiteral("pagol"), QStringLiteral("pagop")), PagamentoEmVigor(QStringLiteral("pagop")));
}

double Liquidacoes::de(qint64 fornecedor, qint64 numero, const QString &tipo, const QString &data) const
{
    // The hash finds supplier, number and date; the short list under that key then holds one sum
    // for each type, told apart with db::compareText.
    const auto grupo = m_somas.find({fornecedor, numero, data});
    if (grupo != m_somas.end())
        for (const Soma &s : grupo->second)
            if (db::compareText(s.tipo, tipo) == 0)
                return s.valor;
    return 0;
}

db::AheadRead LeituraLiquidacoes(std::optional<qint64> fornecedor)
{
    // The fragments bind nothing, so the supplier is the only parameter, and it is bound only when
    // the statement carries its placeholder.
    db::Params valores;
    if (fornecedor)
        valores.push_back(*fornecedor);
    return {QStringLiteral("SELECT l.fornecedor, l.ndocumento, l.tipodocumento, CAST(l.datadocumento AS TEXT), "
                           "SUM(l.valorpagamento) FROM ListaPagamentos l WHERE %1 %2"
                           "GROUP BY l.fornecedor, l.ndocumento, l.tipodocumento, l.datadocumento")
                .arg(LinhaEmVigor(QStringLiteral("l")), fornecedor ? QStringLiteral("AND l.fornecedor = ? ") : QString()),
            valores};
}

Liquidacoes LeLiquidacoes(db::Database &base, std::optional<qint64> fornecedor)
{
    // The sums meet their documents here, in a hash table: a join in the engine would compare
    // every key's type in the text order once more per document, which cost several times the sums.
    Liquidacoes liquidacoes;
    const db::AheadRead leitura = LeituraLiquidacoes(fornecedor);
    db::RowReader l(base, leitura.sql, leitura.params);
    while (l.next()) {
        // A key with no value names no document, as no value equals another.
        if (l.isNull(0) || l.isNull(1) || l.isNull(2) || l.isNull(3))
            continue;
        // SUM is null when no line of the group has an amount; such a group settles 0.
        liquidacoes.m_somas[{l.toLong(0), l.toLong(1), l.toText(3)}].push_back({l.toText(2), l.isNull(4) ? 0.0 : l.toDouble(4)});
    }
    return liquidacoes;
}

std::vector<DocumentoLiquidado> LeDocumentosLiquidados(db::Database &base)
{
    const Liquidacoes liquidacoes = LeLiquidacoes(base);
    std::vector<DocumentoLiquidado> documentos;
    db::RowReader f(base,
                    QStringLiteral("SELECT ID, tipo, valortotal, pago, fornecedor, nfatura, CAST(data AS TEXT) FROM Faturas "
                                   "WHERE %1 ORDER BY ID").arg(DocumentoEmVigorSql()));
    while (f.next()) {
        DocumentoLiquidado d{f.toLong(0), f.toText(1), f.toDouble(2), 0, !f.isNull(3) && f.toBool(3), f.isNull(3)};
        // A document with an incomplete key keeps liquidado at 0, so it counts as paid only by its
        // type or when its total also rounds to 0 cents.
        if (!f.isNull(1) && !f.isNull(4) && !f.isNull(5) && !f.isNull(6))
            d.liquidado = liquidacoes.de(f.toLong(4), f.toLong(5), d.tipo, f.toText(6));
        documentos.push_back(std::move(d));
    }
    return documentos;
}

bool Pago(const QString &tipo, double liquidado, double valortotal, const db::Value &marca)
{
    // A set mark wins over the sums. The writers below leave marca out, so they get a fresh answer
    // and not the old mark back.
    return marca.isNull() ? pagoPelasLiquidacoes(tipo, liquidado, valortotal) : marca.toBool();
}

QString TalvezPorPagar(const QString &f)
{
    // NOT of a null is null, which a WHERE rejects, so the unset mark needs its own test.
    return QStringLiteral("(%1.pago IS NULL OR NOT %1.pago)").arg(f);
}

namespace {

// The one statement that writes a paid mark: a few hundred documents a statement, as the engine
// compiles the table's checks once per statement, which would dominate a statement per document.
void pagoEscreve(db::Database &base, const std::vector<std::pair<qint64, bool>> &marcas)
{
    constexpr std::size_t kPorInstrucao = 500;
    // One statement sets one value, so the paid and unpaid documents go in separate passes. 1200
    // ids of one value take three statements, of 500, 500 and 200.
    for (const bool valor : {true, false}) {
        std::vector<qint64> ids;
        for (const auto &[id, pago] : marcas)
            if (pago == valor)
                ids.push_back(id);
        for (std::size_t i = 0; i < ids.size(); i += kPorInstrucao) {
            const std::size_t n = std::min(kPorInstrucao, ids.size() - i);
            // The mark binds to the first placeholder and the ids to those of the IN list, so it
            // has to come first.
            db::Params valores{valor};
            valores.insert(valores.end(), ids.begin() + i, ids.begin() + i + n);
            QString lista = QStringLiteral("?");
            lista += QStringLiteral(",?").repeated(int(n) - 1);
            base.execute(db::Replacement::upkeep("the paid marks follow what the standing payments settle"),
                         QStringLiteral("UPDATE Faturas SET pago = ? WHERE ID IN (%1)").arg(lista), valores);
        }
    }
}

} // namespace

// condicao names the table as f and its placeholders are bound from valores. When fornecedor is
// given, condicao must select only that supplier's documents: the sums of others are not loaded,
// so they would count as settled by 0 and could lose their mark.
int Aplica(db::Database &base, std::optional<qint64> fornecedor, const QString &condicao, const db::Params &valores)
{
    db::Transaction t(base);
    const Liquidacoes liquidacoes = LeLiquidacoes(base, fornecedor);
    std::vector<std::pair<qint64, bool>> marcas;
    {
        // The reader ends with this block, before pagoEscreve updates the table it was reading.
        db::RowReader f(base,
                        QStringLiteral("SELECT f.ID, f.tipo, f.valortotal, f.pago, f.fornecedor, f.nfatura, CAST(f.data AS TEXT) "
                                       "FROM Faturas f WHERE %1")
                            .arg(condicao),
                        valores);
        while (f.next()) {
            const bool chave = !f.isNull(1) && !f.isNull(4) && !f.isNull(5) && !f.isNull(6);
            const double liquidado = chave ? liquidacoes.de(f.toLong(4), f.toLong(5), f.toText(1), f.toText(6)) : 0.0;
            const bool pago = Pago(f.toText(1), liquidado, f.toDouble(2));
            // Only unset or differing marks are collected, so the count returned is of real
            // changes.
            if (f.isNull(3) || f.toBool(3) != pago)
                marcas.emplace_back(f.toLong(0), pago);
        }
    }
    pagoEscreve(base, marcas);
    t.commit();
    return int(marcas.size());
}

// liquidacoes must cover the supplier of d, or the document counts as settled by 0. The sum is
// looked up by the full date, while the row is updated by year: 2024-03-05 is cut to 2024, the
// same four characters pagoAno takes.
void AplicaNovo(db::Database &base, const Liquidacoes &liquidacoes, const DocumentoNovo &d)
{
    const bool pago = Pago(d.tipo, liquidacoes.de(d.fornecedor, d.numero, d.tipo, d.data), d.valortotal);
    base.executeDeferred(db::Replacement::upkeep("the paid marks follow what the standing payments settle"),
                         QStringLiteral("UPDATE Faturas SET pago = ? WHERE fornecedor = ? AND tipo = ? AND nfatura = ? AND %1 = ?")
                             .arg(pagoAno(QStringLiteral("data"))),
                         {pago, d.fornecedor, d.tipo, d.numero, d.data.left(4)});
}

int Recalcula(db::Database &base, const std::function<void(int, int)> &progresso)
{
    db::Transaction t(base);
    const std::vector<DocumentoLiquidado> documentos = LeDocumentosLiquidados(base);
    if (documentos.empty())
        return 0;
    const int total = int(documentos.size());
    std::vector<std::pair<qint64, bool>> marcas;
    int feito = 0;
    for (const DocumentoLiquidado &d : documentos) {
        // Reports at 0, 1024, 2048 and so on, not for each document.
        if (progresso && (feito % 1024 == 0))
            progresso(feito, total);
        ++feito;
        const bool pago = Pago(d.tipo, d.liquidado, d.valortotal);
        // A document stored as paid whose payments no longer cover it is passed over here; Aplica
        // is the one that clears marks.
        if (d.semMarca || (!d.pago && pago))
            marcas.emplace_back(d.id, pago);
    }
    pagoEscreve(base, marcas);
    t.commit();
    // Completion is reported after the commit, so a failed run does not show as finished.
    if (progresso) {
        progresso(total, total);
        progresso(0, 0);
    }
    return int(marcas.size());
}

} // namespace RegraPago
