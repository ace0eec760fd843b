/*
 * Settles a supplier's documents with payments, and cancels or recovers those payments.
 * DocumentosEmAberto gives the working list, AplicaValor and AlternaMarca put amounts on it in
 * memory, and Grava writes the header, its lines and the documents' marks in one save. Since the
 * list may be stale by then, Grava checks each document again inside that save, and DefineAnulado
 * makes similar checks before a cancelled payment stands again. Amounts are whole cents in memory
 * and euros in the tables; credits are negative throughout.
 */
#include "commercial/data/EmissaoPagamentos.h"

#include "commercial/data/RegraPago.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"

#include <QStringList>

namespace EmissaoPagamentos {

namespace {

qint64 emCentimos(double valor)
{
    // An amount that cannot be rounded to cents becomes 0 here. AplicaValor calls the rounding
    // directly because it must tell that case from a real zero.
    return RegraPago::ArredondaParCentimos(valor).value_or(0);
}

constexpr int kEmiDocumentoPagoEntretanto = 7451;
constexpr int kEmiDocumentoDesaparecido = 7452;
constexpr int kEmiPagosAntesDeRecuperar = 7460;
constexpr int kEmiDocumentosForaDeVigor = 2100;
constexpr int kEmiDocumentoAnulado = 2101;
constexpr int kEmiDocumentoEliminado = 2102;
constexpr int kEmiNaoNumero = 6721;
constexpr int kEmiAcimaDoAberto = 2103;
constexpr int kEmiNaoPositivo = 2104;
constexpr int kEmiCreditoInteiro = 2105;

double emEuros(qint64 centimos)
{
    // The tables hold euros: 12345 is stored as 123.45.
    return double(centimos) / 100.0;
}

// Columns 4 to 6 of a document read from Faturas f: what its payment lines name it by.
const QString kEmiChave = QStringLiteral("f.fornecedor, f.nfatura, CAST(f.data AS TEXT)");

// The settled amount of a document read with kEmiChave from column 4, its type in column tipo.
double emiLiquidado(const RegraPago::Liquidacoes &liquidacoes, const db::RowReader &f, int tipo)
{
    // Payment lines name a document by supplier, type, number and date; with one of these null no
    // line can be looked up, so nothing counts as settled.
    if (f.isNull(tipo) || f.isNull(4) || f.isNull(5) || f.isNull(6))
        return 0;
    return liquidacoes.de(f.toLong(4), f.toLong(5), f.toText(tipo), f.toText(6));
}

// The documents a cancelled payment would settle past their amount if it stood again, because
// other payments paid them meanwhile: "FF 1, FF 3", empty when every one still has room for it.
// Read inside the recovery's transaction, from what the standing payments settle now.
QString emiPagosEntretanto(db::Database &base, qint64 fornecedor, qint64 idpagamento)
{
    const RegraPago::Liquidacoes liquidacoes = RegraPago::LeLiquidacoes(base, fornecedor);
    QStringList pagos;
    db::RowReader f(base,
                    QStringLiteral("SELECT f.valortotal, f.tipo, f.nfatura, SUM(m.valorpagamento), %1 FROM ListaPagamentos m "
                                   "INNER JOIN Pagamentos p ON %2 INNER JOIN Faturas f ON %3 "
                                   "WHERE p.ID = ? AND %4 "
                                   "GROUP BY f.ID, f.valortotal, f.tipo, f.nfatura, f.fornecedor, f.data ORDER BY f.data, f.ID")
                        .arg(kEmiChave, RegraPago::LinhaDoPagamento(QStringLiteral("m"), QStringLiteral("p")),
                             RegraPago::LinhaDePagamentoDoDocumento(QStringLiteral("m"), QStringLiteral("f")),
                             DocumentoEmVigorSql(QStringLiteral("f"))),
                    {idpagamento});
    while (f.next()) {
        const qint64 total = emCentimos(f.toDouble(0));
        // The cancelled payment is not among the standing ones, so its own lines are added on top.
        // With a total of 10000, 6000 settled by others and 5000 by this payment, the result is
        // 11000 and the document is listed. The SUM per document makes several lines on one
        // document count together.
        const qint64 depois = emCentimos(emiLiquidado(liquidacoes, f, 1)) + emCentimos(f.toDouble(3));
        // A credit is settled downwards, below 0.
        if (total >= 0 ? depois > total : depois < total)
            pagos << f.toText(1) + QLatin1Char(' ') + QString::number(f.toLong(2));
    }
    return pagos.join(QStringLiteral(", "));
}

// The documents of the payment's lines that no longer stand, each with what happened to it:
// "FF 20 cancelled, FF 21 deleted", empty when every one stands. A payment recovered onto them would
// settle a cancelled invoice, or nothing at all. Read inside the recovery's transaction.
QString emiForaDeVigor(db::Database &base, qint64 idpagamento)
{
    QStringList fora;
    const QString documento = RegraPago::LinhaDePagamentoDoDocumento(QStringLiteral("m"), QStringLiteral("f"));
    db::RowReader l(base,
                    QStringLiteral("SELECT m.tipodocumento, m.ndocumento, "
                                   "(SELECT COUNT(*) FROM Faturas f WHERE %2), (SELECT COUNT(*) FROM Faturas f WHERE %2 AND %3) "
                                   "FROM ListaPagamentos m INNER JOIN Pagamentos p ON %1 WHERE p.ID = ? ORDER BY m.ID")
                        .arg(RegraPago::LinhaDoPagamento(QStringLiteral("m"), QStringLiteral("p")), documento,
                             DocumentoEmVigorSql(QStringLiteral("f"))),
                    {idpagamento});
    while (l.next()) {
        // Column 3 counts the matching documents that stand, column 2 the matching ones in
        // whatever state. With none standing, a count in column 2 means cancelled and zero means
        // deleted.
        if (l.toLong(3) > 0)
            continue;
        const QString nome = l.toText(0) + QLatin1Char(' ') + (l.isNull(1) ? QString() : QString::number(l.toLong(1)));
        const QString dito = Linguagens2::Traduz(l.toLong(2) > 0 ? kEmiDocumentoAnulado : kEmiDocumentoEliminado).arg(nome);
        // Two lines of the payment on the same document would otherwise repeat the same words in
        // the message.
        if (!fora.contains(dito))
            fora << dito;
    }
    return fora.join(QStringLiteral(", "));
}

// A document as another payment window may have left it since this one read it: its total and
// what its standing payments settle now. The amount typed must still fit what is open, or the
// payment is refused with the reason; otherwise the document joins `pagos` with today's figures.
QString emiComoEstaAgora(db::Database &base, const RegraPago::Liquidacoes &liquidacoes, const Documento &d,
                         std::vector<Documento> &pagos)
{
    // f.ID fills column 3 so that kEmiChave starts at column 4, where emiLiquidado expects it;
    // adding or removing a column before it breaks that lookup.
    db::RowReader f(base, QStringLiteral("SELECT f.valortotal, f.tipo, f.anulada, f.ID, %1 FROM Faturas f WHERE f.ID = ?").arg(kEmiChave),
                    {d.id});
    const QString numero = QString::number(d.nfatura);
    if (!f.next() || (!f.isNull(2) && f.toBool(2)))
        return Linguagens2::Traduz(kEmiDocumentoDesaparecido).arg(d.tipo, numero);
    // Only the total and the settled amount are refreshed; the amount typed, the type, number and
    // date stay as the window read them.
    Documento agora = d;
    agora.total = emCentimos(f.toDouble(0));
    agora.liquidado = emCentimos(emiLiquidado(liquidacoes, f, 1));
    const qint64 o = agora.aberto();
    // The same limits as in AplicaValor, against today's figures. If 10000 was open, 8000 was
    // typed and another window has since paid 5000, then o is 5000 and the payment is refused. An
    // open amount of 0 fails both halves, so a document settled meanwhile is refused too.
    if (!((o > 0 && d.valor > 0 && d.valor <= o) || (o < 0 && d.valor == o)))
        return Linguagens2::Traduz(kEmiDocumentoPagoEntretanto)
            .arg(d.tipo, numero, FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(o, 2), 2));
    pagos.push_back(std::move(agora));
    return {};
}

} // namespace

std::vector<Documento> DocumentosEmAberto(db::Database &base, qint64 fornecedor)
{
    // One read covers the whole supplier, so each document in the loop is netted in memory without
    // a query of its own.
    const RegraPago::Liquidacoes liquidacoes = RegraPago::LeLiquidacoes(base, fornecedor);
    std::vector<Documento> documentos;
    db::RowReader f(base,
                    QStringLiteral("SELECT ID, tipo, nfatura, data, datapagamento, conferida, responsavel, reffornecedor, valortotal, "
                                   "CAST(data AS TEXT) AS datatexto FROM Faturas WHERE fornecedor = ? AND %1 ORDER BY data, ID")
                        .arg(DocumentoEmVigorSql()),
                    {fornecedor});
    while (f.next()) {
        Documento d;
        d.id = f.toLong(0);
        d.tipo = f.toText(1);
        d.nfatura = f.toLong(2);
        // datatexto is the date as the database writes it out, the form in which the settlements
        // are looked up; d.data would not serve here.
        const double liquidado = f.isNull(1) || f.isNull(2) || f.isNull(9) ? 0.0 : liquidacoes.de(fornecedor, d.nfatura, d.tipo, f.toText(9));
        const double total = f.toDouble(8);
        // Invoice-receipts and documents settled to the cent are done; their marks are the
        // saving's and the recalculation's, never the opening's.
        if (RegraPago::Pago(d.tipo, liquidado, total))
            continue;
        d.data = f.toDay(3);
        d.vencimento = f.toDay(4);
        d.conferida = f.toText(5);
        d.responsavel = f.toText(6);
        d.reffornecedor = f.toText(7);
        d.total = emCentimos(total);
        d.liquidado = emCentimos(liquidado);
        documentos.push_back(std::move(d));
    }
    return documentos;
}

QString AplicaValor(Documento &d, const QString &texto)
{
    const QString escrito = texto.trimmed();
    const std::optional<double> lido = FuncoesPublicas::LeNumero(escrito);
    // Two different failures stay apart: lido is empty when the text is no number, while a alone
    // is empty when the number does not fit in cents.
    const std::optional<qint64> a = lido ? RegraPago::ArredondaParCentimos(*lido) : std::nullopt;
    const qint64 o = d.aberto();
    // An invoice takes a part or the whole of what is open, a credit only the exact whole. With
    // 10000 open, 4000 is accepted and 10001 is not; with -2500 open, only -2500 is.
    const bool aceite = a && ((o > 0 && *a > 0 && *a <= o) || (o < 0 && *a == o));
    if (aceite) {
        d.valor = *a;
        // "v" marks a document settled in full, "*" one settled in part.
        d.marca = *a == o ? QStringLiteral("v") : QStringLiteral("*");
        return {};
    }
    // Refused input also wipes the amount accepted before, so Total never counts a figure that the
    // text no longer shows.
    d.valor = 0;
    d.marca.clear();
    // Clearing the text or typing zero is the way to unmark a document, so it returns no message.
    if (escrito.isEmpty() || (a && *a == 0))
        return {};
    if (!lido)
        return Linguagens2::Traduz(kEmiNaoNumero).arg(escrito);
    const QString aberto = FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(o, 2), 2);
    // A credit is settled whole; an amount too large for cents is more than any document holds.
    if (o < 0)
        return Linguagens2::Traduz(kEmiCreditoInteiro).arg(escrito, aberto);
    if (!a || *a > o)
        return Linguagens2::Traduz(kEmiAcimaDoAberto).arg(escrito, aberto);
    // Only a negative amount on a document that is not a credit gets here: zero, amounts above the
    // open one and accepted ones have all returned already.
    return Linguagens2::Traduz(kEmiNaoPositivo).arg(escrito, aberto);
}

void AlternaMarca(Documento &d)
{
    // A part payment is cleared as well, so going from "*" to the full amount takes two calls.
    if (!d.marca.isEmpty()) {
        d.valor = 0;
        d.marca.clear();
        return;
    }
    d.valor = d.aberto();
    d.marca = QStringLiteral("v");
}

qint64 Total(const std::vector<Documento> &documentos)
{
    qint64 t = 0;
    for (const Documento &d : documentos)
        t += d.valor;
    return t;
}

namespace {

// The text before a description's number, and the one between it and the reference, in language
// idioma.
std::pair<QString, QString> emiPartesDescricao(const QString &tipo, float idioma)
{
    // Types other than these three share the last entry. The numbers are part of how saved
    // descriptions are recognised later, so DescricaoNoIdioma must go through this same choice.
    const int entrada = tipo == QLatin1String("FF")   ? 16776
                        : tipo == QLatin1String("CF") ? 16777
                        : tipo == QLatin1String("FD") ? 16778
                                                      : 16779;
    return {Linguagens2::TraduzNoIdioma(entrada, idioma), Linguagens2::TraduzNoIdioma(16780, idioma)};
}

} // namespace

QString Descricao(const QString &tipo, qint64 numero, const QString &referencia)
{
    const auto [antes, referenciaDe] = emiPartesDescricao(tipo, IdiomaActual);
    return antes + QString::number(numero) + referenciaDe + referencia + QLatin1Char(')');
}

QString DescricaoNoIdioma(const QString &guardada, const QString &tipo, qint64 numero)
{
    // Grava stores the description in the language in use at that moment. Each language's opening
    // is tried against the stored text; on a match the reference is cut out and the sentence
    // rebuilt in the current language, and a text that fits none is returned as it is.
    for (int idioma = 1; idioma <= 4; ++idioma) {
        const auto [antes, referenciaDe] = emiPartesDescricao(tipo, float(idioma));
        const QString inicio = antes + QString::number(numero) + referenciaDe;
        // The size test ensures that the closing bracket lies after inicio, so the length given to
        // mid is never negative; an empty reference passes with length 0.
        if (guardada.startsWith(inicio) && guardada.endsWith(QLatin1Char(')')) && guardada.size() > inicio.size())
            return Descricao(tipo, numero, guardada.mid(inicio.size(), guardada.size() - inicio.size() - 1));
    }
    return guardada;
}

Gravacao Grava(db::Database &base, qint64 fornecedor, const QString &nomefornecedor, const QDate &dia,
               const std::vector<Documento> &documentos)
{
    Gravacao g;
    const qint64 total = Total(documentos);
    // With nothing marked, or amounts that cancel out, no payment is written and g carries no
    // number. Past this point at least one document has an amount, which the list of marks below
    // relies on.
    if (total == 0)
        return g;
    std::vector<Documento> pagos;
    db::LoadedRecord cabecalho = db::LoadedRecord::fresh(QStringLiteral("Pagamentos"));
    cabecalho.set(QStringLiteral("fornecedor"), fornecedor);
    cabecalho.set(QStringLiteral("nomefornecedor"), nomefornecedor);
    cabecalho.set(QStringLiteral("datapagamento"), dia);
    cabecalho.set(QStringLiteral("valorpagamento"), emEuros(total));
    cabecalho.set(QStringLiteral("anulada"), false);
    // Inside the save's transaction: the number, so two workstations never share one, and each
    // document as another payment window may have left it since this one read it.
    const auto confere = [&](db::Database &b, db::LoadedRecord &registo) -> QString {
        // The highest number is taken over all suppliers and includes cancelled payments, so a
        // cancelled payment's number is not given out again. An empty table starts at 1.
        const db::Value maior = b.scalar(QStringLiteral("SELECT MAX(npagamento) FROM Pagamentos"));
        g.numero = maior.isNull() ? 1 : maior.toLong() + 1;
        registo.set(QStringLiteral("npagamento"), *g.numero);
        // Emptied first, so that running this check again could not list a document twice.
        pagos.clear();
        const RegraPago::Liquidacoes liquidacoes = RegraPago::LeLiquidacoes(b, fornecedor);
        for (const Documento &d : documentos) {
            if (d.valor == 0)
                continue;
            // The first refusal ends the check and its text becomes the reason, so one document
            // that no longer fits stops the whole payment.
            const QString recusa = emiComoEstaAgora(b, liquidacoes, d, pagos);
            if (!recusa.isEmpty())
                return recusa;
        }
        return {};
    };
    // Depends on confere having run first: it uses the number and the refreshed documents left in
    // g.numero and pagos, not the caller's list.
    const auto linhasEMarcas = [&](db::Database &b, const db::Value &) {
        db::Params ids;
        {
            db::RowWriter linhas(b, db::NewRecord{}, QStringLiteral("ListaPagamentos"),
                                 {QStringLiteral("npagamento"), QStringLiteral("data"), QStringLiteral("fornecedor"),
                                  QStringLiteral("descricao"), QStringLiteral("tipodocumento"), QStringLiteral("ndocumento"),
                                  QStringLiteral("datadocumento"), QStringLiteral("valordocumento"), QStringLiteral("valorliquidado"),
                                  QStringLiteral("valorpagamento")});
            for (const Documento &d : pagos) {
                // valorliquidado is what was settled before this payment. A document of 10000 with
                // 3000 settled and 2000 paid now is stored as 100.00, 30.00 and 20.00.
                linhas.insert({*g.numero, dia, fornecedor, Descricao(d.tipo, d.nfatura, d.reffornecedor), d.tipo, d.nfatura,
                               d.data.isValid() ? db::Value(d.data) : db::Value(), emEuros(d.total), emEuros(d.liquidado),
                               emEuros(d.valor)});
                ids.push_back(d.id);
            }
        }
        // One mark for each id: three documents give "?,?,?". The first is written unconditionally
        // because ids cannot be empty here.
        QString marcas = QStringLiteral("?");
        marcas += QStringLiteral(",?").repeated(int(ids.size()) - 1);
        RegraPago::Aplica(b, fornecedor, QStringLiteral("f.ID IN (%1)").arg(marcas), ids);
    };
    g.resultado = cabecalho.save(base, confere, linhasEMarcas);
    // confere has already set a number by the time a save can fail, so it is withdrawn; otherwise
    // the caller would show the number of a payment that does not exist.
    if (!g.resultado.saved())
        g.numero.reset();
    else if (!g.resultado.key.isNull())
        g.id = g.resultado.key.toLong();
    return g;
}

db::SaveResult DefineAnulado(db::Database &base, qint64 idpagamento, bool anulada)
{
    db::SaveResult resultado;
    // The checks and the update share one transaction, and both refusals return before the first
    // write.
    db::Transaction t(base);
    qint64 fornecedor = 0;
    bool anuladaAgora = false;
    {
        db::RowReader p(base, QStringLiteral("SELECT fornecedor, anulada FROM Pagamentos WHERE ID = ?"), {idpagamento});
        if (!p.next()) {
            resultado.outcome = db::SaveResult::Outcome::Gone;
            return resultado;
        }
        fornecedor = p.isNull(0) ? 0 : p.toLong(0);
        // A payment whose flag is null counts as standing, so recovering it skips the checks.
        anuladaAgora = !p.isNull(1) && p.toBool(1);
    }
    // Standing again, the payment settles its documents again: other payments may have paid them
    // since it was cancelled. One that stands already (another window recovered it) settles nothing more.
    if (!anulada && anuladaAgora) {
        // This comes first because emiPagosEntretanto looks only at documents that stand and would
        // pass over cancelled or deleted ones in silence.
        const QString fora = emiForaDeVigor(base, idpagamento);
        if (!fora.isEmpty()) {
            resultado.outcome = db::SaveResult::Outcome::Refused;
            resultado.reason = Linguagens2::Traduz(kEmiDocumentosForaDeVigor).arg(fora);
            return resultado;
        }
        const QString pagos = emiPagosEntretanto(base, fornecedor, idpagamento);
        if (!pagos.isEmpty()) {
            resultado.outcome = db::SaveResult::Outcome::Refused;
            resultado.reason = Linguagens2::Traduz(kEmiPagosAntesDeRecuperar).arg(pagos);
            return resultado;
        }
    }
    base.execute(db::Replacement::batch("the payment its user cancelled or recovered"),
                 QStringLiteral("UPDATE Pagamentos SET anulada = ? WHERE ID = ?"), {anulada, idpagamento});
    // Runs after the flag is written, so it works from the payment's new state. The documents are
    // found through the payment's own lines by its ID, which serves cancelling and recovering
    // alike; documents no longer standing are left alone.
    RegraPago::Aplica(base, fornecedor,
             QStringLiteral("%3 AND EXISTS (SELECT 1 FROM ListaPagamentos m INNER JOIN Pagamentos p ON %1 "
                            "WHERE p.ID = ? AND %2)")
                 .arg(RegraPago::LinhaDoPagamento(QStringLiteral("m"), QStringLiteral("p")),
                      RegraPago::LinhaDePagamentoDoDocumento(QStringLiteral("m"), QStringLiteral("f")), DocumentoEmVigorSql(QStringLiteral("f"))),
             {idpagamento});
    t.commit();
    return resultado;
}

std::vector<Linha> LinhasPagamento(db::Database &base, qint64 idpagamento)
{
    std::vector<Linha> linhas;
    // Grava writes no payment ID on the lines, only number, date and supplier, so they are reached
    // by joining the header on RegraPago's condition.
    db::RowReader r(base,
                    QStringLiteral("SELECT l.ID, l.data, l.fornecedor, l.descricao, l.tipodocumento, l.ndocumento, l.datadocumento, "
                                   "l.valordocumento, l.valorliquidado, l.valorpagamento FROM ListaPagamentos l "
                                   "INNER JOIN Pagamentos p ON %1 WHERE p.ID = ? ORDER BY l.ID")
                        .arg(RegraPago::LinhaDoPagamento(QStringLiteral("l"), QStringLiteral("p"))),
                    {idpagamento});
    while (r.next())
        linhas.push_back({r.toLong(0), r.toDay(1), r.toLong(2), DescricaoNoIdioma(r.toText(3), r.toText(4), r.toLong(5)),
                          r.toText(4), r.toLong(5), r.toDay(6), emCentimos(r.toDouble(7)), emCentimos(r.toDouble(8)),
                          emCentimos(r.toDouble(9))});
    return linhas;
}

qint64 IdDocumento(db::Database &base, qint64 idlinha)
{
    // MIN returns one row even when no document matches, with Null in it, which becomes 0 below.
    // When several match, the lowest ID is taken.
    const db::Value id = base.scalar(QStringLiteral("SELECT MIN(f.ID) FROM ListaPagamentos l INNER JOIN Faturas f ON %1 WHERE l.ID = ?")
                                         .arg(RegraPago::LinhaDePagamentoDoDocumento(QStringLiteral("l"), QStringLiteral("f"))),
                                     {idlinha});
    return id.isNull() ? 0 : id.toLong();
}

} // namespace EmissaoPagamentos
