/*
 * Reads, writes, cancels and restores the ledger's documents, with the same SQL templates serving
 * both sides once DoLado fills in the table and field names. Grava and GravaConferido meet in
 * registoGrava, which in one transaction does its reads, takes the number, inserts header and
 * lines and sets the derived marks. Anula and Recupera meet in registoMarcaComAdiantamento, which
 * changes the flag and then refreshes those marks. Amounts come in positive and get their sign
 * from registoSinal just before they are written, so it must be applied once to each; the reading
 * functions return them as stored.
 */
#include "commercial/data/RegistoDocumentos.h"

#include "commercial/data/RegraPago.h"
#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/Adiantamentos.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <optional>

namespace RegistoDocumentos {

namespace {

// TipoDoCodigo searches this list and the client one together, so a code must be unique across
// both.
const std::vector<Tipo> kTiposFornecedor = {
    {"FF", "FF-Fatura de Fornecedor", 14009, "Fatura de Fornecedor ", 1, 60, false},
    {"VF", "VF-Fatura/Recibo", 14010, "Fatura/Recibo ", 80001, 0, false},
    {"CF", "CF-Nota de Crédito", 14011, "Crédito de Fornecedor ", 50001, 0, true},
};
const std::vector<Tipo> kTiposCliente = {
    {"FT", "FT-Fatura de Cliente", 14012, "Fatura de Cliente ", 120001, 60, false},
    {"NC", "NC-Crédito de Cliente", 14013, "Crédito de Cliente ", 180001, 0, true},
    {"VC", "VC-Fatura/Recibo", 14014, "Fatura/Recibo ", 240001, 0, false},
};

// "FT 12/A" and "ft12/a" both become "ft12/a".
QString registoSemEspacos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (!c.isSpace())
            r += c;
    return r.toLower();
}

// A CF of 100 is stored as -100. A code outside the two lists leaves the value as it came.
double registoSinal(const QString &tipo, double valor)
{
    const Tipo *t = TipoDoCodigo(tipo);
    return t && t->credito ? -valor : valor;
}

std::optional<double> registoValor(const db::RowReader &r, int i)
{
    return r.isNull(i) ? std::nullopt : std::optional<double>(r.toDouble(i));
}

// Changes the cancelled flag alone; the marks that depend on it are left to
// registoMarcaComAdiantamento. The outcomes that refuse return before the update, and setting a
// flag that already has that value still counts as Feita.
Anulacao registoMarcaAnulada(db::Database &base, bool cliente, qint64 id, bool anulada)
{
    const Lado &l = DoLado(cliente);
    db::Transaction t(base);
    // Read first so that an unknown ID is reported as Inexistente instead of passing as an update
    // that touched no row.
    const std::optional<Cabecalho> c = LeCabecalho(base, cliente, id);
    if (!c)
        return Anulacao::Inexistente;
    // Only supplier documents are paid through payments; a line holds the document of its own
    // supplier, type, number and date, and only while its payment stands.
    if (anulada && !cliente) {
        // One matching row is enough, hence LIMIT 1, and a null scalar means that no payment in
        // force settles the document. Bringing a document back skips this test.
        const db::Value liquidado = base.scalar(
            QStringLiteral("SELECT 1 FROM Faturas f INNER JOIN ListaPagamentos l ON %1 WHERE f.ID = ? AND %2 LIMIT 1")
                .arg(RegraPago::LinhaDePagamentoDoDocumento(QStringLiteral("l"), QStringLiteral("f")),
                     RegraPago::LinhaEmVigor(QStringLiteral("l"))),
            {id});
        if (!liquidado.isNull())
            return Anulacao::ComPagamentos;
    }
    base.execute(db::Replacement::batch("the user cancels or restores a document"), QStringLiteral("UPDATE %1 SET anulada = ? WHERE ID = ?").arg(l.cabecalhos), {anulada, id});
    t.commit();
    return Anulacao::Feita;
}

} // namespace

// Both sides are built once and live until the program ends, so callers may keep the reference.
const Lado &DoLado(bool cliente)
{
    static const Lado fornecedor{QStringLiteral("Faturas"), QStringLiteral("ListaFornecimentos"), QStringLiteral("fornecedor"),
                                 QStringLiteral("reffornecedor"), QStringLiteral("nomefornecedor"), QStringLiteral("Fornecedores")};
    static const Lado clientes{QStringLiteral("FaturasClientes"), QStringLiteral("ListaFornecimentosClientes"), QStringLiteral("cliente"),
                               QStringLiteral("refcliente"), QStringLiteral("nomecliente"), QStringLiteral("Clientes")};
    return cliente ? clientes : fornecedor;
}

// Party and number are compared with =, so a null there matches nothing, while IS NOT DISTINCT
// FROM lets a null type or date match another null. The year is the first four characters of the
// date as text: 2024-03-05 and 2024-11-20 both give 2024.
QString LinhaDoDocumento(bool cliente, const QString &l, const QString &f)
{
    return QStringLiteral("%1.nfornecimento = %2.nfatura AND %1.%3 = %2.%3 AND %1.tipodocumento IS NOT DISTINCT FROM %2.tipo "
                          "AND substr(CAST(%1.data AS TEXT), 1, 4) IS NOT DISTINCT FROM substr(CAST(%2.data AS TEXT), 1, 4)")
        .arg(l, f, DoLado(cliente).parte);
}

const std::vector<Tipo> &Tipos(bool cliente)
{
    return cliente ? kTiposCliente : kTiposFornecedor;
}

// The match is exact, so "ff" finds nothing. The pointer leads into the constant lists above and
// must not be freed.
const Tipo *TipoDoCodigo(const QString &codigo)
{
    for (const std::vector<Tipo> *lista : {&kTiposFornecedor, &kTiposCliente})
        for (const Tipo &t : *lista)
            if (codigo == QLatin1String(t.codigo))
                return &t;
    return nullptr;
}

namespace {

// The reads ProximoNumero and ExisteReferencia make, as a save says them ahead.
db::AheadRead registoLeituraNumero(bool cliente, const QString &tipo)
{
    // Kept in one place so that the read a save announces and the one ProximoNumero makes have the
    // same SQL and parameters.
    return {QStringLiteral("SELECT MAX(nfatura) FROM %1 WHERE tipo = ?").arg(DoLado(cliente).cabecalhos), {tipo}};
}

db::AheadRead registoLeituraReferencias(bool cliente, qint64 parte, const QString &tipo)
{
    const Lado &l = DoLado(cliente);
    return {QStringLiteral("SELECT %1 FROM %2 WHERE tipo = ? AND %3 = ?").arg(l.referencia, l.cabecalhos, l.parte), {tipo, parte}};
}

} // namespace

// For CF, whose base is 50001, a highest number of 50007 gives 50008; no document at all, or a
// highest of 12, gives 50001. An unknown code starts from 1.
qint64 ProximoNumero(db::Database &base, bool cliente, const QString &tipo)
{
    const Tipo *t = TipoDoCodigo(tipo);
    const qint64 primeiro = t ? t->base : 1;
    const db::AheadRead leitura = registoLeituraNumero(cliente, tipo);
    const db::Value maior = base.scalar(leitura.sql, leitura.params);
    return maior.isNull() ? primeiro : std::max(maior.toLong() + 1, primeiro);
}

bool ExisteReferencia(db::Database &base, bool cliente, qint64 parte, const QString &tipo, const QString &referencia)
{
    // Both references are folded here and not in SQL, so every reference of that party and type is
    // fetched until one matches. An empty reference searched for is never found, as empty stored
    // ones are skipped.
    const QString procurada = registoSemEspacos(referencia);
    const db::AheadRead leitura = registoLeituraReferencias(cliente, parte, tipo);
    db::RowReader r(base, leitura.sql, leitura.params);
    while (r.next()) {
        const QString guardada = registoSemEspacos(r.toText(0));
        if (!guardada.isEmpty() && guardada == procurada)
            return true;
    }
    return false;
}

std::optional<Cabecalho> LeCabecalho(db::Database &base, bool cliente, qint64 id)
{
    const Lado &l = DoLado(cliente);
    // The date is selected twice: column 6 as a day for the header, column 10 as stored text, the
    // form in which the settlements are looked up.
    db::RowReader r(base,
                    QStringLiteral("SELECT ID, tipo, nfatura, %1, %2, %3, data, datapagamento, anulada, pago, CAST(data AS TEXT), valortotal "
                                   "FROM %4 WHERE ID = ?")
                        .arg(l.referencia, l.parte, l.nome, l.cabecalhos),
                    {id});
    if (!r.next())
        return std::nullopt;
    Cabecalho c;
    c.id = r.toLong(0);
    c.tipo = r.toText(1);
    c.numero = r.isNull(2) ? 0 : r.toLong(2);
    c.referencia = r.toText(3);
    c.parte = r.isNull(4) ? 0 : r.toLong(4);
    c.nome = r.toText(5);
    c.data = r.toDay(6);
    c.dataPagamento = r.toDay(7);
    c.anulada = !r.isNull(8) && r.toBool(8);
    // Only supplier documents are paid through payments; an unset mark is the rule's answer.
    if (!cliente && r.isNull(9) && !r.isNull(1) && !r.isNull(2) && !r.isNull(4) && !r.isNull(10))
        c.pago = RegraPago::Pago(c.tipo, RegraPago::LeLiquidacoes(base, c.parte).de(c.parte, c.numero, c.tipo, r.toText(10)),
                                 r.toDouble(11), r.value(9));
    else
        c.pago = !r.isNull(9) && r.toBool(9);
    // A mark worked out from the payments is only returned; the row keeps its null, and the next
    // read works it out again.
    return c;
}

qint64 IdCabecalho(db::Database &base, bool cliente, qint64 numero, const QString &tipo, qint64 parte, const QDate &data)
{
    const Lado &l = DoLado(cliente);
    // The values follow the order of the placeholders, so the optional year, whose condition comes
    // last in the SQL, is appended last. It is padded to four digits to match the text it is
    // compared with: 987 becomes "0987".
    db::Params valores{numero, tipo, parte};
    if (data.isValid())
        valores.push_back(QString::number(data.year()).rightJustified(4, QLatin1Char('0')));
    // If several headers match, the lowest ID is taken. The year condition ends in its own space
    // because ORDER follows the placeholder directly.
    const db::Value id = base.scalar(QStringLiteral("SELECT ID FROM %1 WHERE nfatura = ? AND tipo = ? AND %2 = ? %3ORDER BY ID LIMIT 1")
                                         .arg(l.cabecalhos, l.parte,
                                              data.isValid() ? QStringLiteral("AND substr(CAST(data AS TEXT), 1, 4) = ? ") : QString()),
                                     valores);
    return id.isNull() ? 0 : id.toLong();
}

// Stricter than LinhaDoDocumento, which matches on the year: here a line must carry exactly the
// day asked for. The query leaves the date out, and the loop drops the lines of other days.
std::vector<LinhaGuardada> LeLinhas(db::Database &base, bool cliente, qint64 parte, qint64 numero, const QString &tipo,
                                    const QDate &data)
{
    const Lado &l = DoLado(cliente);
    std::vector<LinhaGuardada> linhas;
    db::RowReader r(base,
                    QStringLiteral("SELECT ID, data, %1, obra, descricao, tipodocumento, valorsemiva, valoriva, valortotal FROM %2 "
                                   "WHERE %1 = ? AND nfornecimento = ? AND tipodocumento = ? ORDER BY ID")
                        .arg(l.parte, l.linhas),
                    {parte, numero, tipo});
    while (r.next()) {
        // Lines of the same number dated on another day belong to another document.
        if (r.toDay(1) != data)
            continue;
        LinhaGuardada g;
        g.id = r.toLong(0);
        g.data = r.toDay(1);
        g.parte = r.isNull(2) ? 0 : r.toLong(2);
        g.obra = r.toText(3);
        g.descricao = r.toText(4);
        g.tipo = r.toText(5);
        // A null amount stays apart from a stored 0.
        g.valorSemIva = registoValor(r, 6);
        g.valorIva = registoValor(r, 7);
        g.valorTotal = registoValor(r, 8);
        linhas.push_back(std::move(g));
    }
    return linhas;
}

namespace {

// The save of a new document, after the editor's checks when confere says so.
Gravacao registoGrava(db::Database &base, const NovoDocumento &d, bool confere)
{
    const Lado &l = DoLado(d.cliente);
    // Cents to a signed amount: for a CF, 12345 becomes -123.45.
    const auto montante = [&](qint64 centimos) { return registoSinal(d.tipo, FuncoesPublicas::DeUnidades(centimos, 2)); };
    db::Transaction t(base);
    // Everything the save reads, in the order it reads it, is read inside its transaction and
    // together: the number is taken under the writers' turn, so two users never take one number.
    std::vector<db::AheadRead> leituras;
    // The references are announced only when they will be checked, and the settlements only for a
    // supplier document; the conditions here must stay in step with the reads below.
    if (confere)
        leituras.push_back(registoLeituraReferencias(d.cliente, d.parte, d.tipo));
    leituras.push_back(registoLeituraNumero(d.cliente, d.tipo));
    if (!d.cliente)
        leituras.push_back(RegraPago::LeituraLiquidacoes(d.parte));
    base.readAhead(leituras);
    // Both refusals return before the first insert, so there is nothing to undo. The reference is
    // checked first, which decides the message when both apply.
    if (confere && ExisteReferencia(base, d.cliente, d.parte, d.tipo, d.referencia))
        return {Recusa::ReferenciaUsada};
    if (confere && std::any_of(d.linhas.begin(), d.linhas.end(), [](const NovaLinha &n) { return n.obra.isEmpty(); }))
        return {Recusa::LinhaSemObra};
    const qint64 numero = ProximoNumero(base, d.cliente, d.tipo);
    // Filled only on the supplier side, the same side on which it is dereferenced below; that
    // condition must remain the same in both places.
    std::optional<RegraPago::Liquidacoes> liquidacoes;
    if (!d.cliente)
        liquidacoes = RegraPago::LeLiquidacoes(base, d.parte);
    // Nothing waits for the writes' answers: on a server they go together with the commit.
    base.executeDeferred(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (tipo, nfatura, %2, %3, %4, data, valorsemiva, iva, valortotal, datapagamento, "
                                "conferida, responsavel, anulada) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(l.cabecalhos, l.referencia, l.parte, l.nome),
                 {d.tipo, numero, d.referencia, d.parte, d.nome, d.data, montante(d.semIvaCentimos), montante(d.ivaCentimos),
                  montante(d.totalCentimos), d.dataPagamento, QStringLiteral("False"), QString(), false});
    for (const NovaLinha &n : d.linhas) {
        if (n.totalCentimos == 0)
            continue;
        // The net amount arrives as a double and is rounded to two decimals before it takes its
        // sign, so a credit note rounds like the same invoice; VAT and total are already whole
        // cents.
        base.executeDeferred(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (nfornecimento, data, %2, obra, descricao, tipodocumento, valorsemiva, valoriva, "
                                    "valortotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(l.linhas, l.parte),
                     {numero, d.data, d.parte, n.obra, n.descricao, d.tipo,
                      registoSinal(d.tipo, FuncoesPublicas::ArredondaMontante(n.valorSemIva, 2)), montante(n.ivaCentimos),
                      montante(n.totalCentimos)});
    }
    // A client document that is an advance is recorded with it; a supplier document takes its
    // paid mark from the rule (an invoice-receipt is paid, the others are still to pay), from the
    // payments read above and the total just written.
    if (d.cliente)
        Adiantamentos::Regista(base);
    else
        RegraPago::AplicaNovo(base, *liquidacoes,
                              {d.parte, d.tipo, numero, db::Value(d.data).toText(), montante(d.totalCentimos)});
    // Header, lines and derived marks share this commit, so none of them is stored without the
    // others.
    t.commit();
    return {Recusa::Nenhuma, numero};
}

} // namespace

// Without the checks no refusal can occur, so the number alone says everything.
qint64 Grava(db::Database &base, const NovoDocumento &d)
{
    return registoGrava(base, d, false).numero;
}

Gravacao GravaConferido(db::Database &base, const NovoDocumento &d)
{
    return registoGrava(base, d, true);
}

db::SaveResult MudaObra(db::Database &base, bool cliente, qint64 idLinha, const QString &lida, const QString &obra)
{
    // Only obra is handed over as read, with the value the window showed, so that is what the save
    // can compare before it writes.
    db::LoadedRecord registo =
        db::LoadedRecord::fromRead(DoLado(cliente).linhas, QStringLiteral("ID"), idLinha, {{QStringLiteral("obra"), lida}});
    registo.set(QStringLiteral("obra"), obra);
    return registo.save(base);
}

namespace {

// A document cancelled or brought back takes its derived marks with it: a client document its
// advance's, a supplier document its paid mark.
Anulacao registoMarcaComAdiantamento(db::Database &base, bool cliente, qint64 id, bool anulada)
{
    // Opened around registoMarcaAnulada, which has a transaction of its own, so that the flag and
    // the marks derived from it are committed together. When the flag was not changed, no mark is
    // touched.
    db::Transaction t(base);
    const Anulacao a = registoMarcaAnulada(base, cliente, id, anulada);
    if (a == Anulacao::Feita && cliente)
        Adiantamentos::Regista(base);
    else if (a == Anulacao::Feita)
        RegraPago::Aplica(base, std::nullopt, QStringLiteral("f.ID = ?"), {id});
    t.commit();
    return a;
}

} // namespace

Anulacao Anula(db::Database &base, bool cliente, qint64 id)
{
    return registoMarcaComAdiantamento(base, cliente, id, true);
}

// Goes the same way as Anula, so the marks are worked out again for the document back in force.
Anulacao Recupera(db::Database &base, bool cliente, qint64 id)
{
    return registoMarcaComAdiantamento(base, cliente, id, false);
}

} // namespace RegistoDocumentos
