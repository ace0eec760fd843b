#include "extraworks/Propostas.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"

#include <QHash>
#include <QStringList>

namespace Propostas {

namespace {

const QString kPropostasTabela = QStringLiteral("TrabalhosAMais");
const QString kPropostasNovo = QStringLiteral("novo TM");

void propostasRecusaBloqueado()
{
    if (OrcamentoBloqueado)
        throw db::DbError(db::ErrorCode::ReadOnly, QStringLiteral("The budget is locked."));
}

// Copies rows into the same table, field by field by name (older files keep their fields in
// another order), with the link field set to a new value. The statement is built once per table,
// so a long proposal costs one insert per row and nothing more.
class PropostasCopiaTabela
{
public:
    PropostasCopiaTabela(const QString &tabela, const QString &ligacao)
    {
        const auto def = DbOrcamento.tableDef(tabela);
        if (!def)
            throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(tabela), tabela);
        QStringList campos;
        QStringList valores;
        const QString campoLigacao = DbOrcamento.findField(tabela, ligacao);
        for (const db::FieldDef &f : def->fields) {
            if (f.type == db::FieldType::Counter)
                continue;
            campos << DbOrcamento.quotedField(tabela, f.name);
            valores << (f.name.compare(campoLigacao, Qt::CaseInsensitive) == 0 ? QStringLiteral("?")
                                                                                 : DbOrcamento.quotedField(tabela, f.name));
        }
        m_tabela = DbOrcamento.quotedTable(tabela);
        m_ligacao = DbOrcamento.quotedField(tabela, ligacao);
        m_insere = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ID = ?")
                       .arg(m_tabela, campos.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    }

    // The rows whose link field holds one of the keys a query selects, as (ID, link), in link
    // then ID order: the order the copies are made in.
    std::vector<std::pair<qint64, qint64>> Linhas(const QString &chaves, const db::Params &valores) const
    {
        std::vector<std::pair<qint64, qint64>> linhas;
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, %2 FROM %1 WHERE %2 IN (%3) ORDER BY %2, ID")
                                                         .arg(m_tabela, m_ligacao, chaves),
                                                     valores);
        for (; !rs.eof(); rs.moveNext())
            linhas.emplace_back(rs.value(0).toLong(), rs.value(1).toLong());
        return linhas;
    }

    qint64 Copia(qint64 linha, qint64 destino) const
    {
        DbOrcamento.execute(db::NewRecord{}, m_insere, {destino, linha});
        return DbOrcamento.lastInsertId();
    }

private:
    QString m_tabela;
    QString m_ligacao;
    QString m_insere;
};

Marca propostasMarcaAutos(const QString &tabela)
{
    if (tabela.isEmpty() || !DbOrcamento.hasField(tabela, QStringLiteral("auto1")))
        return tabela.isEmpty() ? Marca::Cruz : Marca::Relogio;
    const db::Value total = DbOrcamento.scalar(QStringLiteral("SELECT SUM(%1) FROM %2")
                                                   .arg(DbOrcamento.quotedField(tabela, QStringLiteral("auto1")),
                                                        DbOrcamento.quotedTable(tabela)));
    return total.isNull() || total.toDouble() == 0 ? Marca::Relogio : Marca::Visto;
}

std::vector<Proposta> propostasLe(const QString &filtro, const db::Params &valores)
{
    std::vector<Proposta> lista;
    // "Has lines" is one pass over the article lines for the whole register, not one per proposal.
    db::Recordset rs = DbOrcamento.openRecordset(
        QStringLiteral("SELECT ID, Ref, Nome, Pasta, Adjudicado, Arquivado, "
                       "(TrabalhosAMais.ID IN (SELECT TMID FROM TMArtigos)) "
                       "FROM TrabalhosAMais %1 ORDER BY COALESCE(Arquivado, 0), Ref, ID")
            .arg(filtro),
        valores);
    for (; !rs.eof(); rs.moveNext()) {
        Proposta p;
        p.id = rs.value(0).toLong();
        p.ref = rs.value(1).toText();
        p.nome = rs.value(2).toText();
        p.pasta = rs.value(3);
        p.adjudicado = rs.value(4).toBool();
        p.arquivado = rs.value(5).toBool();
        p.marcaPasta = p.pasta.isNull() ? Marca::Cruz : Marca::Visto;
        p.marcaArtigos = !rs.value(6).toBool() ? Marca::Cruz : p.adjudicado ? Marca::Visto : Marca::Relogio;
        lista.push_back(p);
    }
    // The file's table names are read once: looking each proposal's report table up by itself
    // rescans the schema for every proposal that has none, which is most of them.
    QHash<QString, QString> tabelas;
    for (const QString &t : DbOrcamento.tableNames())
        tabelas.insert(t.toLower(), t);
    for (Proposta &p : lista)
        p.marcaAutos = propostasMarcaAutos(tabelas.value(QStringLiteral("autos%1").arg(p.id + 1000)));
    return lista;
}

} // namespace

bool TabelaExiste()
{
    return DbOrcamento.hasTable(kPropostasTabela);
}

void CriaTabela()
{
    BasesDeDados::CriarTabelaTrabalhosAMais();
}

QString TabelaAutos(qint64 id)
{
    // Built from the integer key alone and looked up in the file's own schema.
    return DbOrcamento.findTable(QStringLiteral("Autos%1").arg(id + 1000));
}

std::vector<Proposta> Lista(bool arquivados)
{
    if (!TabelaExiste())
        return {};
    // Archived (true) after the others: the stored true sorts above false, so ascending here.
    return propostasLe(arquivados ? QString() : QStringLiteral("WHERE COALESCE(Arquivado, 0) = 0"), {});
}

std::optional<Proposta> Le(qint64 id)
{
    const auto lidas = propostasLe(QStringLiteral("WHERE ID = ?"), {id});
    if (lidas.empty())
        return std::nullopt;
    return lidas.front();
}

QString NomeNovo()
{
    qint64 n = 1;
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Nome FROM TrabalhosAMais"));
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(0).toText().startsWith(kPropostasNovo, Qt::CaseSensitive))
            ++n;
    return n == 1 ? kPropostasNovo : QStringLiteral("%1 (%2)").arg(kPropostasNovo).arg(n);
}

qint64 Cria()
{
    propostasRecusaBloqueado();
    db::Transaction t(DbOrcamento);
    DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO TrabalhosAMais (Ref, Nome, Adjudicado, Arquivado) VALUES ('', ?, 0, 0)"),
                        {NomeNovo()});
    const qint64 id = DbOrcamento.lastInsertId();
    EscritaOrcamento::LinhasEmBrancoProposta(DbOrcamento, id);
    t.commit();
    return id;
}

void Renomeia(const std::vector<qint64> &ids, Campo campo, const QString &texto)
{
    std::vector<Proposta> lidas;
    for (qint64 id : ids)
        if (const std::optional<Proposta> p = Le(id))
            lidas.push_back(*p);
    RenomeiaLidas(lidas, campo, texto);
}

db::SaveResult RenomeiaLidas(const std::vector<Proposta> &lidas, Campo campo, const QString &texto)
{
    propostasRecusaBloqueado();
    db::Transaction t(DbOrcamento);
    db::SaveResult resultado;
    for (const Proposta &p : lidas) {
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("TrabalhosAMais"), QStringLiteral("ID"), db::Value(p.id),
                                                              {{QStringLiteral("Ref"), db::Value(p.ref)}, {QStringLiteral("Nome"), db::Value(p.nome)}});
        registo.set(campo == Campo::Ref ? QStringLiteral("Ref") : QStringLiteral("Nome"), db::Value(texto));
        resultado = registo.save(DbOrcamento);
        if (!resultado.saved())
            return resultado;
    }
    t.commit();
    return resultado;
}

qint64 Copia(qint64 id, const QString &nome)
{
    propostasRecusaBloqueado();
    db::Transaction t(DbOrcamento);
    DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO TrabalhosAMais (Ref, Nome, Adjudicado, Arquivado) VALUES ('', ?, 0, 0)"),
                        {nome});
    const qint64 copia = DbOrcamento.lastInsertId();
    const PropostasCopiaTabela artigos(QStringLiteral("TMArtigos"), QStringLiteral("TMID"));
    QHash<qint64, qint64> novos; // source article -> its copy
    for (const auto &[linha, proposta] : artigos.Linhas(QStringLiteral("?"), {id}))
        novos.insert(linha, artigos.Copia(linha, copia));
    // Each composition table is read in one pass for the whole proposal, not once per article.
    const QString artigosOrigem = QStringLiteral("SELECT ID FROM TMArtigos WHERE TMID = ?");
    for (const QString &tabela : {QStringLiteral("TMArtgActividades"), QStringLiteral("TMArtgRecursos")}) {
        const PropostasCopiaTabela composicao(tabela, QStringLiteral("Artigo"));
        for (const auto &[linha, artigo] : composicao.Linhas(artigosOrigem, {id}))
            composicao.Copia(linha, novos.value(artigo));
    }
    t.commit();
    return copia;
}

void Remove(qint64 id)
{
    propostasRecusaBloqueado();
    DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM TrabalhosAMais WHERE ID = ?"), {id});
}

db::Value Pasta(qint64 id)
{
    return DbOrcamento.scalar(QStringLiteral("SELECT Pasta FROM TrabalhosAMais WHERE ID = ?"), {id});
}

void GuardaPasta(qint64 id, const QString &caminho)
{
    propostasRecusaBloqueado();
    DbOrcamento.execute(db::Replacement::batch("a proposal's folder chosen by its user"), QStringLiteral("UPDATE TrabalhosAMais SET Pasta = ? WHERE ID = ?"), {caminho, id});
}

} // namespace Propostas
