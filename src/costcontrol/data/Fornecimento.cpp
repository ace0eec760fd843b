#include "costcontrol/data/Fornecimento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>

namespace Fornecimento {

namespace {

const QString fornecimentoSelect = QStringLiteral(
    "SELECT ID, obra, Fornecedor, NEncomenda, FORNECIMENTO, dataadj, adiar, valororcamento, valoradjudicacao, Observacoes, "
    "terminado, EFornecedor, fornecedordemo, consultas, seguranca, qualidade, autorizacaonome, autorizacaodata "
    "FROM Fornecimentos");

Registo fornecimentoRegisto(const db::Recordset &r)
{
    Registo g;
    g.id = r.value(0).toLong();
    g.chave = {r.value(1).toText(), r.value(2).toLong(), r.value(3).toLong(), r.value(4).toText()};
    g.dataadj = r.value(5);
    g.adiar = r.value(6);
    g.valororcamento = r.value(7);
    g.valoradjudicacao = r.value(8);
    g.observacoes = r.value(9).toText();
    g.terminado = !r.value(10).isNull() && r.value(10).toBool();
    g.eFornecedor = !r.value(11).isNull() && r.value(11).toBool();
    g.fornecedordemo = !r.value(12).isNull() && r.value(12).toBool();
    g.consultas = !r.value(13).isNull() && r.value(13).toBool();
    g.seguranca = int(r.value(14).toLong());
    g.qualidade = int(r.value(15).toLong());
    g.autorizacaonome = r.value(16).toText();
    g.autorizacaodata = r.value(17).toText();
    return g;
}

// Whether a stored planned award date reads as a date: only then does a postponement go with it.
bool fornecimentoTemData(const db::Value &dataadj)
{
    if (dataadj.isNull())
        return false;
    if (dataadj.type() == db::Value::Type::Text) {
        const QString t = dataadj.toText().trimmed();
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
    db::Recordset r = controlo.openRecordset(
        fornecimentoSelect + QStringLiteral(" WHERE obra = ? AND Fornecedor = ? AND NEncomenda = ? AND FORNECIMENTO = ? ORDER BY ID"),
        {chave.obra, chave.fornecedor, chave.nEncomenda, chave.fornecimento});
    if (r.eof())
        return std::nullopt;
    return fornecimentoRegisto(r);
}

qint64 Grava(db::Database &controlo, qint64 id, const Gravacao &g)
{
    db::Transaction t(controlo);
    std::optional<Registo> guardado;
    if (id != 0) {
        db::Recordset r = controlo.openRecordset(fornecimentoSelect + QStringLiteral(" WHERE ID = ?"), {id});
        if (!r.eof())
            guardado = fornecimentoRegisto(r);
    }
    if (!guardado) {
        // The creation values; the save's own follow in the same transaction.
        controlo.execute(QStringLiteral("INSERT INTO Fornecimentos (obra, Fornecedor, NEncomenda, FORNECIMENTO, EFornecedor, "
                                        "fornecedordemo, emailenviado, consultas, qualidade, seguranca, valororcamento, "
                                        "valoradjudicacao, terminado) VALUES (?, ?, ?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0)"),
                         {g.chave.obra, g.chave.fornecedor, g.chave.nEncomenda, g.fornecimento.value_or(g.chave.fornecimento)});
        id = controlo.lastInsertId();
        Registo novo;
        novo.id = id;
        guardado = novo;
    }
    QStringList nomes = {QStringLiteral("obra"), QStringLiteral("Fornecedor"), QStringLiteral("NEncomenda"),
                         QStringLiteral("Observacoes"), QStringLiteral("EFornecedor"), QStringLiteral("fornecedordemo"),
                         QStringLiteral("seguranca"), QStringLiteral("qualidade")};
    db::Params valores = {g.chave.obra, g.chave.fornecedor, g.chave.nEncomenda, g.observacoes, g.eFornecedor, g.fornecedordemo,
                          qint64(g.seguranca), qint64(g.qualidade)};
    const auto poe = [&](const char *nome, const db::Value &valor) {
        nomes << QString::fromLatin1(nome);
        valores.push_back(valor);
    };
    if (g.fornecimento)
        poe("FORNECIMENTO", *g.fornecimento);
    if (g.valororcamento)
        poe("valororcamento", *g.valororcamento);
    if (g.valoradjudicacao)
        poe("valoradjudicacao", *g.valoradjudicacao);
    if (g.terminado != guardado->terminado)
        poe("terminado", g.terminado);
    if (g.autorizacao) {
        poe("autorizacaonome", g.autorizacao->first);
        poe("autorizacaodata", g.autorizacao->second);
    }
    if (!guardado->adiar.isNull() && !fornecimentoTemData(guardado->dataadj))
        poe("adiar", db::Value());
    for (QString &n : nomes)
        n += QStringLiteral(" = ?");
    valores.push_back(id);
    controlo.execute(QStringLiteral("UPDATE Fornecimentos SET %1 WHERE ID = ?").arg(nomes.join(QStringLiteral(", "))), valores);
    t.commit();
    return id;
}

bool Elimina(db::Database &controlo, qint64 id)
{
    return controlo.execute(QStringLiteral("DELETE FROM Fornecimentos WHERE ID = ?"), {id}) > 0;
}

Encomendas EncomendasFornecedor(db::Database &controlo, const QString &obra, qint64 fornecedor)
{
    db::Recordset r = controlo.openRecordset(
        QStringLiteral("SELECT COUNT(*), MAX(NEncomenda) FROM Fornecimentos WHERE obra = ? AND Fornecedor = ?"), {obra, fornecedor});
    Encomendas e;
    e.quantas = r.value(0).toLong();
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
    if (valor.isNull() || valor.toDouble() == 0)
        return {};
    return FuncoesPublicas::FormataNumero(valor.toDouble(), 2);
}

} // namespace Fornecimento
