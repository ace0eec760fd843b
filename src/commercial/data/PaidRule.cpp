/*
 * Decides which supplier documents are paid by comparing the settled sum with the total in whole
 * cents, and stores the mark. Recalculate first loads the documents through SettledDocuments,
 * judges them in memory with Paid, and only then writes, in one transaction. It sets marks and
 * never clears one: a document already marked is passed over even when its sums no longer agree.
 */
#include "commercial/data/PaidRule.h"

#include "platform/db/Recordset.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace PaidRule {

// Rounds from the 15-digit decimal text instead of the binary value, so a typed half cent is seen
// as a half. 2.675 gives mantissa 267500000000000 and scale -12, hence 267 cents with a remainder
// of exactly half; 267 is odd, so it becomes 268. 2.665 stops at 266, already even.
std::optional<qint64> RoundHalfEven2(double valor)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    if (valor == 0)
        return 0;
    // d.dddddddddddddde±x: 15 significant digits, as the amount is shown and typed.
    char texto[64];
    const auto fim = std::to_chars(texto, texto + sizeof texto, std::fabs(valor), std::chars_format::scientific, 14).ptr;
    const std::string_view s(texto, fim - texto);
    const auto e = s.find('e');
    qint64 mantissa = 0;
    for (char c : s.substr(0, e))
        if (c != '.')
            mantissa = mantissa * 10 + (c - '0');
    int expoente = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), expoente);
    // The value is mantissa × 10^(expoente − 14); in cents, × 10^(expoente − 12).
    const int escala = expoente - 12;
    qint64 centimos = 0;
    if (escala >= 0) {
        // The mantissa is below 10^15, so three more powers of ten still fit a qint64; a fourth
        // could overflow it.
        if (escala > 3) // beyond 10^18 cents
            return std::nullopt;
        centimos = mantissa;
        for (int i = 0; i < escala; ++i)
            centimos *= 10;
    } else if (escala >= -18) {
        // Grows to 10^18 at most, the largest power of ten a qint64 holds. A smaller scale skips
        // this branch and leaves zero cents.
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

bool Paid(const QString &tipo, double liquidado, double valortotal)
{
    if (tipo == QLatin1String("VF"))
        return true;
    // Comparing cents absorbs binary noise: 0.1 + 0.2 settled against 0.3 is 30 on both sides. An
    // amount that cannot be rounded makes the document unpaid.
    const std::optional<qint64> a = RoundHalfEven2(liquidado);
    const std::optional<qint64> b = RoundHalfEven2(valortotal);
    return a && b && *a == *b;
}

// Gives each document that is not cancelled once, also when no payment line matches it, because a
// VF counts as paid without one.
std::vector<Document> SettledDocuments(db::Database &base)
{
    // The lines of a document whose payment exists and is not cancelled, each line once however
    // many payment rows share its number.
    const QString sql = QStringLiteral(
        "SELECT f.ID, f.tipo, f.valortotal, f.pago, s.soma FROM Faturas f "
        "LEFT JOIN (SELECT l.fornecedor AS fornecedor, l.ndocumento AS ndocumento, l.tipodocumento AS tipodocumento, "
        "l.datadocumento AS datadocumento, SUM(l.valorpagamento) AS soma FROM ListaPagamentos l "
        "WHERE EXISTS (SELECT 1 FROM Pagamentos p WHERE p.npagamento = l.npagamento AND p.anulada = ?) "
        "GROUP BY l.fornecedor, l.ndocumento, l.tipodocumento, l.datadocumento) s "
        "ON s.fornecedor = f.fornecedor AND s.ndocumento = f.nfatura AND s.tipodocumento = f.tipo "
        "AND s.datadocumento = f.data "
        "WHERE f.anulada = ? ORDER BY f.ID");
    std::vector<Document> documentos;
    db::Recordset rs = base.openRecordset(sql, {false, false});
    // A null pago is read as unpaid, so Recalculate judges that document too.
    for (; !rs.eof(); rs.moveNext())
        documentos.push_back({rs.value(0).toLong(), rs.value(1).toText(), rs.value(2).toDouble(), rs.value(4).toDouble(),
                              !rs.value(3).isNull() && rs.value(3).toBool()});
    return documentos;
}

int Recalculate(db::Database &base, const std::function<void(int, int)> &progresso)
{
    const std::vector<Document> documentos = SettledDocuments(base);
    if (documentos.empty())
        return 0;
    const int total = int(documentos.size());
    std::vector<qint64> marcar;
    int feito = 0;
    for (const Document &d : documentos) {
        if (progresso && (feito % 1024 == 0))
            progresso(feito, total);
        ++feito;
        if (!d.pago && Paid(d.tipo, d.liquidado, d.valortotal))
            marcar.push_back(d.id);
    }
    // With nothing to mark no transaction is opened; otherwise the commit comes after the last
    // update, so the marks are stored together.
    if (!marcar.empty()) {
        db::Transaction t(base);
        const QString sql = QStringLiteral("UPDATE Faturas SET pago = ? WHERE ID = ?");
        for (qint64 id : marcar)
            base.execute(sql, {true, id});
        t.commit();
    }
    if (progresso) {
        progresso(total, total);
        progresso(0, 0);
    }
    return int(marcar.size());
}

} // namespace PaidRule
