/*
 * Reads, saves and deletes single supplies and answers the supplier lookups that go with them. A
 * supply is found by its key in Le, or directly by its ID in LePorId, and both hand out a Registo
 * that carries the loaded record it was filled from. Grava takes that record back, sets the new
 * values on it and lets its save compare them with what was loaded, so an edit has to start from a
 * Registo read here. The functions keep no state between calls: what they share is the database
 * and the matching of the work's code through CreditosObra.
 */
#include "costcontrol/data/Fornecimento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/CreditosObra.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>

namespace Fornecimento {

namespace {

// Holds every column that fornecimentoRegisto reads and that Grava sets on a loaded row; a column
// added to either belongs here too. The column emailenviado is absent because only the creation of
// a row sets it.
const QStringList fornecimentoCampos = {
    QStringLiteral("obra"), QStringLiteral("Fornecedor"), QStringLiteral("NEncomenda"), QStringLiteral("FORNECIMENTO"),
    QStringLiteral("dataadj"), QStringLiteral("adiar"), QStringLiteral("valororcamento"), QStringLiteral("valoradjudicacao"),
    QStringLiteral("Observacoes"), QStringLiteral("terminado"), QStringLiteral("EFornecedor"), QStringLiteral("fornecedordemo"),
    QStringLiteral("consultas"), QStringLiteral("seguranca"), QStringLiteral("qualidade"), QStringLiteral("autorizacaonome"),
    QStringLiteral("autorizacaodata")};

// A mark stored as Null counts as not set, so Null is tested before the conversion.
bool fornecimentoMarca(const db::Value &v)
{
    return !v.isNull() && v.toBool();
}

Registo fornecimentoRegisto(const db::LoadedRecord &r)
{
    const auto v = [&r](const char *campo) { return r.loaded(QString::fromLatin1(campo)); };
    Registo g;
    g.id = r.key().toLong();
    g.chave = {v("obra").toText(), v("Fornecedor").toLong(), v("NEncomenda").toLong(), v("FORNECIMENTO").toText()};
    g.dataadj = v("dataadj");
    g.adiar = v("adiar");
    g.valororcamento = v("valororcamento");
    g.valoradjudicacao = v("valoradjudicacao");
    g.observacoes = v("Observacoes").toText();
    g.terminado = fornecimentoMarca(v("terminado"));
    g.eFornecedor = fornecimentoMarca(v("EFornecedor"));
    g.fornecedordemo = fornecimentoMarca(v("fornecedordemo"));
    g.consultas = fornecimentoMarca(v("consultas"));
    g.seguranca = int(v("seguranca").toLong());
    g.qualidade = int(v("qualidade").toLong());
    g.autorizacaonome = v("autorizacaonome").toText();
    g.autorizacaodata = v("autorizacaodata").toText();
    // The whole record is kept beside the plain fields, because Grava starts from it and not from
    // them.
    g.carregado = r;
    return g;
}

// Whether a stored planned award date reads as a date: only then does a postponement go with it.
bool fornecimentoTemData(const db::Value &dataadj)
{
    if (dataadj.isNull())
        return false;
    if (dataadj.type() == db::Value::Type::Text) {
        const QString t = dataadj.toText().trimmed();
        // Only as many leading characters as the format has are compared, so a time after the date
        // does no harm: "2024-03-05 10:20:00" already passes as "yyyy-MM-dd" through its first
        // ten.
        for (const char *formato : {"dd/MM/yyyy", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "dd/MMM/yyyy"})
            if (QDate::fromString(t.left(QString::fromLatin1(formato).size()), QString::fromLatin1(formato)).isValid())
                return true;
        return false;
    }
    return dataadj.toDate().isValid();
}

} // namespace

std::optional<Registo> Le(db::Database &controlo, const Chave &chave)
{
    // Held over both reads, the search for the ID and the load by it in LePorId.
    const db::ReadTransaction leitura(controlo);
    // Should several rows share the key, the order by ID makes the lowest one the answer. The
    // condition from ObraSql and the value from ParametroObra belong together: use one with the
    // other.
    const db::Value id = controlo.scalar(
        QStringLiteral("SELECT ID FROM Fornecimentos WHERE %1 AND Fornecedor = ? AND NEncomenda = ? AND FORNECIMENTO = ? ORDER BY ID")
            .arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {CreditosObra::ParametroObra(chave.obra), chave.fornecedor, chave.nEncomenda, chave.fornecimento});
    if (id.isNull())
        return std::nullopt;
    return LePorId(controlo, id.toLong());
}

std::optional<Registo> LePorId(db::Database &controlo, qint64 id)
{
    const std::optional<db::LoadedRecord> r =
        db::LoadedRecord::load(controlo, QStringLiteral("Fornecimentos"), QStringLiteral("ID"), id, fornecimentoCampos);
    if (!r)
        return std::nullopt;
    return fornecimentoRegisto(*r);
}

Gravado Grava(db::Database &controlo, const Registo *carregado, const Gravacao &g)
{
    // Works on a copy, so the caller's Registo still holds the old row afterwards; the next save
    // needs the record returned in Gravado.
    db::LoadedRecord r = carregado ? carregado->carregado : db::LoadedRecord::fresh(QStringLiteral("Fornecimentos"));
    const auto poe = [&r](const char *campo, const db::Value &valor) { r.set(QString::fromLatin1(campo), valor); };
    if (!carregado) {
        // The creation values; the save's own follow.
        poe("FORNECIMENTO", g.fornecimento.value_or(g.chave.fornecimento));
        // These zeros stay wherever the save brings nothing: a new supply saved without amounts is
        // stored with 0 in both, not Null, and consultas and emailenviado are not set again below.
        for (const char *zero : {"fornecedordemo", "emailenviado", "consultas", "qualidade", "seguranca", "valororcamento",
                                 "valoradjudicacao", "terminado"})
            poe(zero, qint64(0));
        poe("EFornecedor", qint64(1));
    }
    poe("obra", g.chave.obra);
    poe("Fornecedor", g.chave.fornecedor);
    poe("NEncomenda", g.chave.nEncomenda);
    poe("Observacoes", g.observacoes);
    poe("EFornecedor", g.eFornecedor);
    poe("fornecedordemo", g.fornecedordemo);
    poe("seguranca", qint64(g.seguranca));
    poe("qualidade", qint64(g.qualidade));
    // On a loaded row an unset name leaves the stored one alone, even if the key carries another;
    // only a new row falls back to the key's name.
    if (g.fornecimento)
        poe("FORNECIMENTO", *g.fornecimento);
    if (g.valororcamento)
        poe("valororcamento", *g.valororcamento);
    if (g.valoradjudicacao)
        poe("valoradjudicacao", *g.valoradjudicacao);
    poe("terminado", g.terminado);
    if (g.autorizacao) {
        poe("autorizacaonome", g.autorizacao->first);
        poe("autorizacaodata", g.autorizacao->second);
    }
    // Run from within the save, so its queries see the table as it is then. It adjusts the record
    // through the reference and returns an empty text on every path.
    const auto confere = [&](db::Database &base, db::LoadedRecord &registo) -> QString {
        if (carregado) {
            // Cleared as stored now, not as loaded: a date set meanwhile keeps its postponement.
            db::Recordset agora = base.openRecordset(QStringLiteral("SELECT adiar, dataadj FROM Fornecimentos WHERE ID = ?"), {registo.key()});
            // A row no longer there gives no record here and nothing is cleared.
            if (!agora.eof() && !agora.value(0).isNull() && !fornecimentoTemData(agora.value(1)))
                registo.set(QStringLiteral("adiar"), db::Value());
        } else if (g.encomendaNova) {
            const db::Value ocupada = base.scalar(
                QStringLiteral("SELECT COUNT(*) FROM Fornecimentos WHERE %1 AND Fornecedor = ? AND NEncomenda = ?").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                {CreditosObra::ParametroObra(g.chave.obra), g.chave.fornecedor, g.chave.nEncomenda});
            // Takes the highest number plus one and does not fill gaps: with orders 1, 2, 3 and 5
            // stored and 3 asked for, the new supply gets 6.
            if (ocupada.toLong() > 0)
                registo.set(QStringLiteral("NEncomenda"),
                            base.scalar(QStringLiteral("SELECT MAX(NEncomenda) + 1 FROM Fornecimentos WHERE %1 AND Fornecedor = ?")
                                            .arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                                        {CreditosObra::ParametroObra(g.chave.obra), g.chave.fornecedor})
                                .toLong());
        }
        return {};
    };
    Gravado gravado;
    gravado.resultado = r.save(controlo, confere);
    gravado.id = r.key().toLong();
    // Read from the record and not from the request, since confere may have replaced the number.
    gravado.nEncomenda = r.value(QStringLiteral("NEncomenda")).toLong();
    gravado.registo = r;
    return gravado;
}

bool Elimina(db::Database &controlo, qint64 id)
{
    return controlo.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Fornecimentos WHERE ID = ?"), {id}) > 0;
}

Encomendas EncomendasFornecedor(db::Database &controlo, const QString &obra, qint64 fornecedor)
{
    db::Recordset r = controlo.openRecordset(
        QStringLiteral("SELECT COUNT(*), MAX(NEncomenda) FROM Fornecimentos WHERE %1 AND Fornecedor = ?").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {CreditosObra::ParametroObra(obra), fornecedor});
    Encomendas e;
    // A count without grouping gives one row even when nothing matches, so no end test is needed.
    // With orders 1 and 4 stored, quantas is 2 and proxima 5.
    e.quantas = r.value(0).toLong();
    // Without rows the maximum is Null, so proxima stays unset and the caller chooses the first
    // number.
    if (e.quantas > 0)
        e.proxima = r.value(1).toLong() + 1;
    return e;
}

std::vector<std::pair<qint64, QString>> Fornecedores(db::Database &controlo)
{
    std::vector<std::pair<qint64, QString>> lista;
    // The register's table is made by the commercial side: before it is, there is no supplier.
    if (!controlo.tableDef(QStringLiteral("Fornecedores")))
        return lista;
    // Suppliers of the same name follow each other by code, which keeps the list's order stable.
    db::Recordset r = controlo.openRecordset(QStringLiteral("SELECT fornecedor, nomefornecedor FROM FORNECEDORES ORDER BY nomefornecedor, fornecedor"));
    for (; !r.eof(); r.moveNext())
        lista.emplace_back(r.value(0).toLong(), r.value(1).toText().left(40));
    return lista;
}

std::optional<QString> Alvara(db::Database &controlo, qint64 fornecedor)
{
    // A register made before the permit was kept has no permit to show: none is registered.
    const std::optional<db::TableDef> def = controlo.tableDef(QStringLiteral("fornecedores"));
    if (!def)
        return std::nullopt;
    const bool temAlvara = def->field(QStringLiteral("alvara"));
    // Selecting NULL still yields a row for a registered supplier, so the result keeps apart a
    // supplier without a permit (empty text) and one not registered (none).
    db::Recordset r = controlo.openRecordset(
        temAlvara ? QStringLiteral("SELECT alvara FROM fornecedores WHERE fornecedor = ?")
                  : QStringLiteral("SELECT NULL FROM fornecedores WHERE fornecedor = ?"),
        {fornecedor});
    if (r.eof())
        return std::nullopt;
    return r.value(0).toText();
}

QString NomeFornecedor(db::Database &controlo, qint64 fornecedor)
{
    if (!controlo.tableDef(QStringLiteral("Fornecedores")))
        return {};
    db::Recordset r = controlo.openRecordset(QStringLiteral("SELECT nomefornecedor FROM fornecedores WHERE fornecedor = ?"), {fornecedor});
    return r.eof() ? QString() : r.value(0).toText();
}

QString MostraValor(const db::Value &valor)
{
    // The test is on the stored value, before rounding: only an exact 0 is shown as empty.
    if (valor.isNull() || valor.toDouble() == 0)
        return {};
    return FuncoesPublicas::FormataNumero(valor.toDouble(), 2);
}

} // namespace Fornecimento
