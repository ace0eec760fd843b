/*
 * Reads and writes the cost control of one budget database, with its two revenue lines, its
 * purchases and the invoices of each. A Dono says which table pair a call works on: ReceitasEMO
 * with FaturasReceitasEMO, or MapasComparativos with Faturas. Amounts are added as whole units of
 * the shown decimals and turned back into doubles at the end. Changes to stored rows start from an
 * earlier read: GravaFatura takes a Fatura from Faturas, GravaCabecalho takes what LeCabecalho
 * answered. The role of a revenue line is its place by ID, which Carrega reads and NovaFatura has
 * to keep.
 */
#include "costcontrol/data/ControloCustosCompras.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "platform/db/RowReader.h"

#include <QHash>

namespace ControloCustosCompras {

namespace {

// Text numbers for Linguagens2::Traduz, which gives the descricao of the revenue rows NovaFatura
// makes. No read here goes by that text.
constexpr int kComprasCliente = 585;
constexpr int kComprasMaoObra = 442;

// Indexed by CampoFatura, so the order must follow the enum: CampoFatura::Valor is 3 and picks
// "valor". The names go into the SQL text itself, hence fixed literals.
const char *const comprasCamposFatura[] = {"data", "referencia", "descricao", "valor", "observacoes"};

QString comprasTabelaFaturas(const Dono &dono)
{
    return dono.receita ? QStringLiteral("FaturasReceitasEMO") : QStringLiteral("Faturas");
}

QString comprasTabelaDono(const Dono &dono)
{
    return dono.receita ? QStringLiteral("ReceitasEMO") : QStringLiteral("MapasComparativos");
}

} // namespace

QString TabelaFaturas(const Dono &dono)
{
    return comprasTabelaFaturas(dono);
}

QString NomeCampo(CampoFatura campo)
{
    return QString::fromLatin1(comprasCamposFatura[int(campo)]);
}

namespace {

// The invoiced amount of each purchase: its invoices as the invoices window shows them, each
// rounded at the shown decimals and added in whole units, so that an amount stored with more
// decimals than it shows adds up as shown.
QHash<qint64, double> comprasSomas(const db::Database &base, const QString &tabela, int decimais)
{
    QHash<qint64, qint64> unidades;
    // An invoice with no MapaComparativoID belongs to no line and is left out here, though Mensais
    // still counts it.
    db::RowReader r(base, QStringLiteral("SELECT MapaComparativoID, valor FROM %1 WHERE MapaComparativoID IS NOT NULL").arg(tabela));
    // With 2 decimals, two invoices of 10.004 add 1000 units each and give 20.00, where the raw
    // sum 20.008 would show 20.01. An amount that has no value in units counts as 0.
    while (r.next())
        unidades[r.toLong(0)] += FuncoesPublicas::EmUnidades(r.toDouble(1), decimais).value_or(0);
    QHash<qint64, double> somas;
    for (auto it = unidades.cbegin(); it != unidades.cend(); ++it)
        somas.insert(it.key(), FuncoesPublicas::DeUnidades(it.value(), decimais));
    return somas;
}

// An amount as its cell shows it, in whole units of the shown decimals.
qint64 comprasUnidades(double valor, int decimais)
{
    return FuncoesPublicas::EmUnidades(valor, decimais).value_or(0);
}

// The revenue lines' IDs in order: the first the client's, the second labour's.
std::vector<qint64> comprasReceitas(const db::Database &base)
{
    std::vector<qint64> ids;
    // Position is all that tells the two roles apart, so the ORDER BY must stay the same as in
    // Carrega.
    db::RowReader r(base, QStringLiteral("SELECT ID FROM ReceitasEMO ORDER BY ID LIMIT 2"));
    while (r.next())
        ids.push_back(r.toLong(0));
    return ids;
}

} // namespace

Controlo Carrega(const db::Database &orcamento, int decimais)
{
    Controlo c;
    // Two separate maps, because a revenue line and a purchase may have the same ID number. An
    // owner with no invoices is absent from its map and reads as 0.
    const QHash<qint64, double> receitas = comprasSomas(orcamento, QStringLiteral("FaturasReceitasEMO"), decimais);
    const QHash<qint64, double> faturas = comprasSomas(orcamento, QStringLiteral("Faturas"), decimais);
    {
        db::RowReader r(orcamento, QStringLiteral("SELECT ID, valoradjudicacao, valororcamentado FROM ReceitasEMO ORDER BY ID LIMIT 2"));
        // The loop runs over the roles, not the rows, so both lines are added even when the table
        // is empty; a missing row leaves its line with no id and amounts of 0. The totals below
        // rely on the client line being at index 0.
        for (Papel papel : {Papel::Cliente, Papel::MaoObra}) {
            Linha l;
            l.receita = true;
            l.papel = papel;
            if (r.next()) {
                l.id = r.toLong(0);
                l.adjudicacao = r.toDouble(1);
                l.orcamentado = r.toDouble(2);
                (papel == Papel::Cliente ? l.creditos : l.debitos) = receitas.value(*l.id);
            }
            c.linhas.push_back(std::move(l));
        }
    }
    {
        // A Null Arquivado or Concluido counts as 0, so such a purchase is listed, and among the
        // open ones. Id comes last to give purchases of equal group and name a fixed order.
        db::RowReader r(orcamento,
                        QStringLiteral("SELECT Id, MapaComparativo, nomeempresa, valoradjudicacao, valororcamentado FROM MapasComparativos "
                                       "WHERE COALESCE(Arquivado, 0) = 0 ORDER BY COALESCE(Concluido, 0), Grupo, MapaComparativo, Id"));
        while (r.next()) {
            Linha l;
            l.id = r.toLong(0);
            l.compra = r.toText(1);
            l.empresa = r.toText(2);
            l.adjudicacao = r.toDouble(3);
            l.orcamentado = r.toDouble(4);
            // The sums of archived purchases stay unused in faturas, so the totals leave them out,
            // while Mensais counts their invoices.
            l.debitos = faturas.value(*l.id);
            c.linhas.push_back(std::move(l));
        }
    }
    qint64 creditos = 0, debitos = 0, adjudicacoes = 0, orcamentado = 0;
    for (std::size_t i = 0; i < c.linhas.size(); ++i) {
        const Linha &l = c.linhas[i];
        creditos += comprasUnidades(l.creditos, decimais);
        debitos += comprasUnidades(l.debitos, decimais);
        if (i == 0)
            continue; // the client's awarded and budgeted values are revenue, not costs
        // The test for 0 is made on the units, not on the stored double: at 2 decimals an awarded
        // 0.004 is 0 units, so that line's budgeted value stays out of the total, just as its cell
        // shows 0.
        const qint64 adjudicacao = comprasUnidades(l.adjudicacao, decimais);
        adjudicacoes += adjudicacao;
        if (adjudicacao != 0)
            orcamentado += comprasUnidades(l.orcamentado, decimais);
    }
    c.totalCreditos = FuncoesPublicas::DeUnidades(creditos, decimais);
    c.totalDebitos = FuncoesPublicas::DeUnidades(debitos, decimais);
    c.totalAdjudicacoes = FuncoesPublicas::DeUnidades(adjudicacoes, decimais);
    c.totalOrcamentado = FuncoesPublicas::DeUnidades(orcamentado, decimais);
    return c;
}

std::vector<Fatura> Faturas(const db::Database &orcamento, const Dono &dono)
{
    std::vector<Fatura> lista;
    // A revenue line not made yet has no invoices to look for.
    if (!dono.id)
        return lista;
    db::RowReader r(orcamento,
                    QStringLiteral("SELECT ID, data, referencia, descricao, valor, observacoes FROM %1 WHERE MapaComparativoID = ? "
                                   "ORDER BY ID")
                        .arg(comprasTabelaFaturas(dono)),
                    {*dono.id});
    // The date is kept as the raw stored value, Null included, because GravaFatura later compares
    // it with the row.
    while (r.next())
        lista.push_back({r.toLong(0), r.value(1), r.toText(2), r.toText(3), r.toDouble(4), r.toText(5)});
    return lista;
}

// The record holds just the one field being written, so another user's change to a different field
// of the same invoice does not count as a conflict.
db::SaveResult GravaFatura(db::Database &orcamento, const Dono &dono, const Fatura &lida, CampoFatura campo, const db::Value &valor)
{
    const QString campoSql = QString::fromLatin1(comprasCamposFatura[std::size_t(campo)]);
    // Same order as comprasCamposFatura, since one index picks both the name and the value read.
    const db::Value lidos[] = {lida.data, lida.referencia, lida.descricao, lida.valor, lida.observacoes};
    db::LoadedRecord registo =
        db::LoadedRecord::fromRead(comprasTabelaFaturas(dono), QStringLiteral("ID"), lida.id, {{campoSql, lidos[std::size_t(campo)]}});
    // This has to come before hasChanges is asked, so that the credit mark is written only along
    // with a real change of the field.
    registo.set(campoSql, valor);
    // The credit mark of the client line is the program's, written with the field, never compared.
    if (registo.hasChanges() && dono.receita && dono.papel == Papel::Cliente)
        registo.set(QStringLiteral("cliente"), true);
    return registo.save(orcamento);
}

// A purchase must come with its id: only a revenue line can be given one here, and the insert
// reads dono.id without asking. The id is set in the caller's Dono, so its next calls reach the
// same row.
qint64 NovaFatura(db::Database &orcamento, Dono &dono, CampoFatura campo, const db::Value &valor)
{
    db::Transaction t(orcamento);
    if (dono.receita && !dono.id) {
        // Read again inside the transaction, as another user may have made the rows since dono was
        // filled.
        std::vector<qint64> ids = comprasReceitas(orcamento);
        if (ids.empty()) {
            // Both rows are made, the client's first, even when the invoice is for labour. A
            // labour row made alone would have the lowest ID and be read as the client's.
            for (int texto : {kComprasCliente, kComprasMaoObra}) {
                orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ReceitasEMO (descricao, valoradjudicacao, valororcamentado) VALUES (?, 0, 0)"),
                                  {Linguagens2::Traduz(texto)});
                ids.push_back(orcamento.lastInsertId());
            }
        } else if (ids.size() == 1) {
            // A single row is the client's by position, so the one to add is labour's.
            orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ReceitasEMO (descricao, valoradjudicacao, valororcamentado) VALUES (?, 0, 0)"),
                              {Linguagens2::Traduz(kComprasMaoObra)});
            ids.push_back(orcamento.lastInsertId());
        }
        dono.id = ids[dono.papel == Papel::Cliente ? 0 : 1];
    }
    // The new invoice is stored whole, with the one field its user typed: blanks and 0 elsewhere.
    QStringList campos{QStringLiteral("MapaComparativoID"), QStringLiteral("referencia"), QStringLiteral("descricao"),
                       QStringLiteral("valor"), QStringLiteral("observacoes")};
    // Values stand in the order of campos. A typed "valor" is found at index 3 and replaces the 0
    // there; "data" is not in the list, so it is appended as a sixth column, and otherwise the
    // insert does not name it.
    db::Params valores{*dono.id, QString(), QString(), 0, QString()};
    const QString campoSql = QString::fromLatin1(comprasCamposFatura[std::size_t(campo)]);
    if (const qsizetype i = campos.indexOf(campoSql); i >= 0)
        valores[std::size_t(i)] = valor;
    else {
        campos << campoSql;
        valores.push_back(valor);
    }
    // Mensais takes this mark, not the table, as the sign of a credit.
    if (dono.receita && dono.papel == Papel::Cliente) {
        campos << QStringLiteral("cliente");
        valores.push_back(true);
    }
    orcamento.execute(db::NewRecord{},
                      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(comprasTabelaFaturas(dono), campos.join(QStringLiteral(", ")),
                               QStringList(campos.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      valores);
    // Asked straight after the invoice's insert, because the revenue rows above also set the last
    // ID.
    const qint64 id = orcamento.lastInsertId();
    t.commit();
    return id;
}

std::optional<Cabecalho> LeCabecalho(const db::Database &orcamento, const Dono &dono)
{
    if (!dono.id)
        return std::nullopt;
    // The NULL stands in for the company on a revenue line, so the column positions read below are
    // the same for both tables.
    db::RowReader r(orcamento,
                    QStringLiteral("SELECT valoradjudicacao, valororcamentado, %1 FROM %2 WHERE ID = ?")
                        .arg(dono.receita ? QStringLiteral("NULL") : QStringLiteral("nomeempresa"), comprasTabelaDono(dono)),
                    {*dono.id});
    if (!r.next())
        return std::nullopt;
    Cabecalho c{r.toDouble(0), r.toDouble(1), r.toText(2), {}};
    QStringList campos = {QStringLiteral("valoradjudicacao"), QStringLiteral("valororcamentado")};
    if (!dono.receita)
        campos << QStringLiteral("nomeempresa");
    db::Database base = orcamento;
    // A second read of the same row, in the form GravaCabecalho needs in order to compare before
    // saving.
    if (std::optional<db::LoadedRecord> l = db::LoadedRecord::load(base, comprasTabelaDono(dono), QStringLiteral("ID"), *dono.id, campos))
        c.carregado = *l;
    return c;
}

db::SaveResult GravaCabecalho(db::Database &orcamento, const Dono &dono, const std::optional<Cabecalho> &lido,
                              std::optional<double> adjudicacao, std::optional<double> orcamentado, std::optional<QString> empresa)
{
    db::SaveResult r;
    // A company given for a revenue line is ignored, so on its own it counts as nothing to write.
    if (!dono.id || (!adjudicacao && !orcamentado && !(empresa && !dono.receita)))
        return r;
    if (!lido) {
        r.outcome = db::SaveResult::Outcome::Gone;
        return r;
    }
    // Changes go into a copy and lido stays as read. Presence decides what is set, so a given 0 is
    // written too.
    db::LoadedRecord registo = lido->carregado;
    if (adjudicacao)
        registo.set(QStringLiteral("valoradjudicacao"), *adjudicacao);
    if (orcamentado)
        registo.set(QStringLiteral("valororcamentado"), *orcamentado);
    if (empresa && !dono.receita)
        registo.set(QStringLiteral("nomeempresa"), *empresa);
    return registo.save(orcamento);
}

std::vector<Grupo> Grupos(const db::Database &orcamento)
{
    std::vector<Grupo> grupos;
    db::RowReader r(orcamento, QStringLiteral("SELECT Id, nome FROM Grupos ORDER BY Id"));
    while (r.next())
        grupos.push_back({r.toLong(0), r.toText(1)});
    return grupos;
}

db::SaveResult NovaCompra(db::Database &orcamento, const QString &nome, const QString &empresa, std::optional<qint64> grupo)
{
    db::SaveResult r;
    const auto texto = [](const QString &t) { return t.isEmpty() ? db::Value() : db::Value(t); };
    db::Transaction t(orcamento);
    // No relation holds a purchase to its group, so the file would take one whose group is gone.
    if (grupo && orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Grupos WHERE Id = ?"), {*grupo}).toLong() == 0) {
        // Leaves before anything is inserted or committed.
        r.outcome = db::SaveResult::Outcome::Gone;
        return r;
    }
    // With both marks false, Carrega lists the new purchase at once among the open ones.
    orcamento.execute(db::NewRecord{},
                      QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, nomeempresa, Concluido, Arquivado, Grupo) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {texto(nome), texto(empresa), false, false, grupo ? db::Value(*grupo) : db::Value()});
    r.key = orcamento.lastInsertId();
    t.commit();
    return r;
}

std::vector<Mes> Mensais(const db::Database &orcamento, int decimais)
{
    // Every invoice counts, two alike included, in whole units of the shown decimals.
    struct Unidades
    {
        std::optional<QDate> mes;
        qint64 creditos = 0, debitos = 0, saldo = 0;
    };
    std::vector<Unidades> unidades;
    // UNION ALL keeps equal rows that UNION would merge. The date order puts a month's invoices
    // next to each other, which the grouping below needs, as it looks only at the last month
    // added.
    db::RowReader r(orcamento, QStringLiteral("SELECT data, valor, cliente FROM FaturasReceitasEMO UNION ALL "
                                              "SELECT data, valor, cliente FROM Faturas ORDER BY 1"));
    while (r.next()) {
        std::optional<QDate> mes;
        if (!r.isNull(0)) {
            const QDate dia = r.toDay(0);
            mes = QDate(dia.year(), dia.month(), 1);
        }
        // Two empty months compare equal, so the undated invoices share one row. A new month
        // starts from the previous balance: after 100 of credits and 30 of debits the next begins
        // at 70, and a debit of 50 takes it to 20.
        if (unidades.empty() || unidades.back().mes != mes)
            unidades.push_back({mes, 0, 0, unidades.empty() ? 0 : unidades.back().saldo});
        Unidades &m = unidades.back();
        const qint64 valor = comprasUnidades(r.toDouble(1), decimais);
        (r.toBool(2) ? m.creditos : m.debitos) += valor;
        m.saldo += r.toBool(2) ? valor : -valor;
    }
    std::vector<Mes> meses;
    for (const Unidades &u : unidades)
        meses.push_back({u.mes, FuncoesPublicas::DeUnidades(u.creditos, decimais), FuncoesPublicas::DeUnidades(u.debitos, decimais),
                         FuncoesPublicas::DeUnidades(u.saldo, decimais)});
    if (meses.empty())
        meses.push_back({});
    return meses;
}

} // namespace ControloCustosCompras
