/*
 * Reads and writes the rows of the table Acoes in one file, which a Store opens when made and
 * keeps for its later calls. leAcao turns a row into an Acao and campos turns an Acao back into
 * named fields; both have to cover the same columns, or a value is lost between reading and
 * saving. The column origem may be absent, so m_origem, found at opening, tells both whether to
 * touch it, until GaranteOrigem adds it.
 */
#include "quality/data/ActionStore.h"

#include "platform/db/Recordset.h"


namespace ActionStore {

namespace {

using QualitySchema::Campos;

QString texto(const db::Recordset &rs, const QString &campo) { return rs.value(campo).toText(); }

// A null date is read as SemData, so callers tell a missing date with DataDefinida and not by
// testing for an invalid one.
QDate data(const db::Recordset &rs, const QString &campo)
{
    const db::Value v = rs.value(campo);
    return v.isNull() ? SemData() : v.toDate().date();
}

Acao leAcao(const db::Recordset &rs, bool origem)
{
    Acao a;
    a.id = rs.value(QStringLiteral("Id")).toLong();
    a.idData = data(rs, QStringLiteral("Id_Data"));
    a.idProcesso = texto(rs, QStringLiteral("id_processo"));
    a.idArea = texto(rs, QStringLiteral("Id_Area"));
    a.idDescricao = texto(rs, QStringLiteral("Id_Descricao"));
    a.idResponsavel = texto(rs, QStringLiteral("Id_Responsavel"));
    a.acDescricao = texto(rs, QStringLiteral("ac_descricao"));
    a.acPrazo = texto(rs, QStringLiteral("ac_prazo"));
    a.acData = data(rs, QStringLiteral("ac_data"));
    a.acResponsavel = texto(rs, QStringLiteral("ac_responsavel"));
    a.acEmail = texto(rs, QStringLiteral("ac_email"));
    a.amCausas = texto(rs, QStringLiteral("am_causas"));
    a.amMelhoria = texto(rs, QStringLiteral("am_melhoria"));
    a.amObjetivo = texto(rs, QStringLiteral("am_objetivo"));
    a.amTipo = texto(rs, QStringLiteral("am_tipo"));
    a.amPrazo = texto(rs, QStringLiteral("am_prazo"));
    a.amResponsavel = texto(rs, QStringLiteral("am_responsavel"));
    a.amData = data(rs, QStringLiteral("am_data"));
    a.amEmail = texto(rs, QStringLiteral("am_email"));
    a.veData = data(rs, QStringLiteral("ve_data"));
    a.veResponsavel = texto(rs, QStringLiteral("ve_responsavel"));
    a.veModo = texto(rs, QStringLiteral("ve_modo"));
    a.veEficaz = texto(rs, QStringLiteral("ve_eficaz"));
    a.veEmail = texto(rs, QStringLiteral("ve_email"));
    a.origem = origem ? texto(rs, QStringLiteral("origem")) : QString();
    return a;
}

// Every stored field but the key, in the order of the table.
Campos campos(const Acao &a, bool origem)
{
    // The key is left out, so an update cannot change it; Actualiza passes antes.id apart.
    Campos c = {{QStringLiteral("Id_Data"), a.idData},
                {QStringLiteral("id_processo"), a.idProcesso},
                {QStringLiteral("Id_Area"), a.idArea},
                {QStringLiteral("Id_Descricao"), a.idDescricao},
                {QStringLiteral("Id_Responsavel"), a.idResponsavel},
                {QStringLiteral("ac_descricao"), a.acDescricao},
                {QStringLiteral("ac_prazo"), a.acPrazo},
                {QStringLiteral("ac_data"), a.acData},
                {QStringLiteral("ac_responsavel"), a.acResponsavel},
                {QStringLiteral("ac_email"), a.acEmail},
                {QStringLiteral("am_causas"), a.amCausas},
                {QStringLiteral("am_melhoria"), a.amMelhoria},
                {QStringLiteral("am_objetivo"), a.amObjetivo},
                {QStringLiteral("am_tipo"), a.amTipo},
                {QStringLiteral("am_prazo"), a.amPrazo},
                {QStringLiteral("am_responsavel"), a.amResponsavel},
                {QStringLiteral("am_data"), a.amData},
                {QStringLiteral("am_email"), a.amEmail},
                {QStringLiteral("ve_data"), a.veData},
                {QStringLiteral("ve_responsavel"), a.veResponsavel},
                {QStringLiteral("ve_modo"), a.veModo},
                {QStringLiteral("ve_eficaz"), a.veEficaz},
                {QStringLiteral("ve_email"), a.veEmail}};
    if (origem)
        c.emplace_back(QStringLiteral("origem"), a.origem);
    return c;
}

const QString tabela = QStringLiteral("Acoes");

} // namespace

QDate SemData() { return QDate(1900, 1, 1); }

// The comparison is strict, because SemData itself means no date: 01/01/1900 gives false,
// 02/01/1900 gives true, and an invalid date gives false.
bool DataDefinida(const QDate &d) { return d.isValid() && d > SemData(); }

// m_origem is found by asking m_ficheiro, so the class has to declare m_ficheiro first: members
// are initialised in the order of their declaration, not of this list.
Store::Store(const QString &pastaControlo, QualitySchema::Ficheiro ficheiro)
    : m_ficheiro(QualitySchema::Abre(ficheiro, pastaControlo)),
      m_origem(m_ficheiro.hasField(QualitySchema::TabelaAcoes(), QStringLiteral("origem")))
{
}

bool Store::soLeitura() const { return m_ficheiro.isReadOnly(); }

bool Store::temOrigem() const { return m_origem; }

// Any plan other than the two tested here lists the whole table. The newest date comes first, and
// on equal dates the higher Id: of actions 7 and 9 of one day, 9 is listed before 7.
std::vector<Acao> Store::Lista(Plano plano)
{
    QString sql = QStringLiteral("SELECT * FROM Acoes");
    db::Params p;
    if (plano == Plano::CorretivasPreventivas) {
        sql += QStringLiteral(" WHERE am_tipo = ? OR am_tipo = ?");
        p = {QStringLiteral("AC"), QStringLiteral("AP")};
    } else if (plano == Plano::Melhoria) {
        sql += QStringLiteral(" WHERE am_tipo = ?");
        p = {QStringLiteral("AM")};
    }
    std::vector<Acao> lista;
    db::Recordset rs = m_ficheiro.openRecordset(sql + QStringLiteral(" ORDER BY Id_Data DESC, Id DESC"), p);
    for (; !rs.eof(); rs.moveNext())
        lista.push_back(leAcao(rs, m_origem));
    return lista;
}

std::optional<Acao> Store::Le(qint64 id)
{
    db::Recordset rs = m_ficheiro.openRecordset(QStringLiteral("SELECT * FROM Acoes WHERE Id = ?"), {id});
    if (rs.eof())
        return std::nullopt;
    return leAcao(rs, m_origem);
}

// While the column origem is missing, a value in a.origem is left out of the insert; GaranteOrigem
// has to run first for it to be stored.
qint64 Store::Insere(const Acao &a) { return QualitySchema::InsereLinha(m_ficheiro, tabela, campos(a, m_origem)); }

// The row is found by antes.id, and the id in depois is not looked at. Both lists are built with
// the same flag, so they match field by field.
bool Store::Actualiza(const Acao &antes, const Acao &depois)
{
    return QualitySchema::ActualizaLinha(m_ficheiro, tabela, antes.id, campos(antes, m_origem), campos(depois, m_origem));
}

int Store::Elimina(qint64 id) { return m_ficheiro.execute(QStringLiteral("DELETE FROM Acoes WHERE Id = ?"), {id}); }

qint64 Store::Conta() { return m_ficheiro.scalar(QStringLiteral("SELECT COUNT(*) FROM Acoes")).toLong(); }

// True only when this call added the column; false means that it was there already or that the
// file is read-only, and temOrigem tells which. m_origem changes after addField, so it stays false
// if that throws.
bool Store::GaranteOrigem()
{
    if (m_origem || m_ficheiro.isReadOnly())
        return false;
    m_ficheiro.addField(QualitySchema::TabelaAcoes(), db::FieldDef::text(QStringLiteral("origem")));
    m_origem = true;
    return true;
}

} // namespace ActionStore
