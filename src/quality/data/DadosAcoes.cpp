/*
 * Reads, lists, writes and counts the actions of the table Acoes, and tells whether the count of
 * non-conformities differs from the one remembered in the settings. Reading goes through leAcoes,
 * which finds the column positions once and then builds an Acao from each row; writing goes
 * through campos, which gives the same columns back as named values. An Acoes object keeps its
 * file open, and its m_origem decides whether the column origem takes part in reading, saving and
 * comparing.
 */
#include "quality/data/DadosAcoes.h"

#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"

#include <QDebug>

#include <array>

namespace DadosAcoes {

namespace {

using EsquemaQualidade::Campos;

// The columns of a query of Acoes, found once for all its rows.
struct Colunas
{
    // Fills indices in step with nomes: the position of nomes[i] in the query is kept in
    // indices[i].
    explicit Colunas(const db::RowReader &rs)
    {
        for (size_t i = 0; i < nomes.size(); ++i)
            indices[i] = rs.column(QString::fromLatin1(nomes[i]));
    }
    // The names are compared with their case, so c["Id"] finds the key while c["id"] gives -1. A
    // column newly read by leAcao has to be added to nomes first.
    int operator[](const char *nome) const
    {
        for (size_t i = 0; i < nomes.size(); ++i)
            if (qstrcmp(nomes[i], nome) == 0)
                return indices[i];
        return -1;
    }

    static constexpr std::array<const char *, 25> nomes = {
        "Id", "Id_Data", "id_processo", "Id_Area", "Id_Descricao", "Id_Responsavel", "ac_descricao", "ac_prazo", "ac_data",
        "ac_responsavel", "ac_email", "am_causas", "am_melhoria", "am_objetivo", "am_tipo", "am_prazo", "am_responsavel",
        "am_data", "am_email", "ve_data", "ve_responsavel", "ve_modo", "ve_eficaz", "ve_email", "origem"};
    std::array<int, 25> indices{};
};

// Dates are read from their stored text, without a date and time made for each row.
QDate data(const db::RowReader &rs, int coluna) { return rs.isNull(coluna) ? SemData() : rs.toDay(coluna); }

// origem is read only when the caller knows that the column exists; otherwise it stays empty.
Acao leAcao(const db::RowReader &rs, const Colunas &c, bool origem)
{
    Acao a;
    a.id = rs.toLong(c["Id"]);
    a.idData = data(rs, c["Id_Data"]);
    a.idProcesso = rs.toText(c["id_processo"]);
    a.idArea = rs.toText(c["Id_Area"]);
    a.idDescricao = rs.toText(c["Id_Descricao"]);
    a.idResponsavel = rs.toText(c["Id_Responsavel"]);
    a.acDescricao = rs.toText(c["ac_descricao"]);
    a.acPrazo = rs.toText(c["ac_prazo"]);
    a.acData = data(rs, c["ac_data"]);
    a.acResponsavel = rs.toText(c["ac_responsavel"]);
    a.acEmail = rs.toText(c["ac_email"]);
    a.amCausas = rs.toText(c["am_causas"]);
    a.amMelhoria = rs.toText(c["am_melhoria"]);
    a.amObjetivo = rs.toText(c["am_objetivo"]);
    a.amTipo = rs.toText(c["am_tipo"]);
    a.amPrazo = rs.toText(c["am_prazo"]);
    a.amResponsavel = rs.toText(c["am_responsavel"]);
    a.amData = data(rs, c["am_data"]);
    a.amEmail = rs.toText(c["am_email"]);
    a.veData = data(rs, c["ve_data"]);
    a.veResponsavel = rs.toText(c["ve_responsavel"]);
    a.veModo = rs.toText(c["ve_modo"]);
    a.veEficaz = rs.toText(c["ve_eficaz"]);
    a.veEmail = rs.toText(c["ve_email"]);
    a.origem = origem ? rs.toText(c["origem"]) : QString();
    return a;
}

// The columns are looked up before the first row is read, and that one lookup serves the whole
// result. A query without rows gives an empty list.
std::vector<Acao> leAcoes(db::Database &ficheiro, const QString &sql, const db::Params &p, bool origem)
{
    db::RowReader rs(ficheiro, sql, p);
    const Colunas colunas(rs);
    std::vector<Acao> lista;
    while (rs.next())
        lista.push_back(leAcao(rs, colunas, origem));
    return lista;
}

// Every stored field but the key, in the order of the table.
Campos campos(const Acao &a, bool origem)
{
    // Actualiza and CamposDiferentes put two of these lists side by side, so the order must not
    // depend on the values in a. The key is missing here because it identifies the row and is not
    // edited.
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

// Stands for a date that is missing in the table; data() gives it for null, and DataDefinida
// refuses it.
QDate SemData() { return QDate(1900, 1, 1); }

bool DataDefinida(const QDate &d) { return d.isValid() && d > SemData(); }

// m_ficheiro must stay declared before m_origem in the class, since the second is initialised by a
// question to the first.
Acoes::Acoes(const QString &pastaControlo, EsquemaQualidade::Ficheiro ficheiro)
    : m_ficheiro(EsquemaQualidade::Abre(ficheiro, pastaControlo)),
      m_origem(m_ficheiro.hasField(EsquemaQualidade::TabelaAcoes(), QStringLiteral("origem")))
{
}

bool Acoes::soLeitura() const { return m_ficheiro.isReadOnly(); }

bool Acoes::temOrigem() const { return m_origem; }

// The placeholders are filled in order, so each condition added to sql needs its value at the same
// place in p. A plan that matches neither branch adds no condition and lists all actions.
std::vector<Acao> Acoes::Lista(Plano plano)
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
    return leAcoes(m_ficheiro, sql + QStringLiteral(" ORDER BY Id_Data DESC, Id DESC"), p, m_origem);
}

std::optional<Acao> Acoes::Le(qint64 id)
{
    std::vector<Acao> lista = leAcoes(m_ficheiro, QStringLiteral("SELECT * FROM Acoes WHERE Id = ?"), {id}, m_origem);
    if (lista.empty())
        return std::nullopt;
    return lista.front();
}

qint64 Acoes::Insere(const Acao &a) { return EsquemaQualidade::InsereLinha(m_ficheiro, tabela, campos(a, m_origem)); }

// antes has to be the action as it was read, since its id picks the row and its fields are handed
// over as the earlier state.
db::SaveResult Acoes::Actualiza(const Acao &antes, const Acao &depois)
{
    return EsquemaQualidade::ActualizaLinha(m_ficheiro, tabela, antes.id, campos(antes, m_origem), campos(depois, m_origem));
}

// Gives the column names in which the two actions differ, in the order of campos. Two actions that
// differ only in acPrazo give "ac_prazo"; a different id is not reported, and origem counts only
// when the file has that column.
QStringList Acoes::CamposDiferentes(const Acao &a, const Acao &b) const
{
    const Campos ca = campos(a, m_origem), cb = campos(b, m_origem);
    QStringList diferentes;
    for (std::size_t i = 0; i < ca.size() && i < cb.size(); ++i)
        if (!db::sameStoredValue(ca[i].second, cb[i].second))
            diferentes << ca[i].first;
    return diferentes;
}

int Acoes::Elimina(qint64 id) { return m_ficheiro.execute(db::ConfirmedDelete{QStringLiteral("Id")}, QStringLiteral("DELETE FROM Acoes WHERE Id = ?"), {id}); }

namespace {
const QString kContaAcoes = QStringLiteral("SELECT COUNT(*) FROM Acoes");
} // namespace

qint64 Acoes::Conta() { return m_ficheiro.scalar(kContaAcoes).toLong(); }

// Counts without making an Acoes, so the column origem is not looked up. The opened file is a
// temporary that lives until the end of the statement, long enough for the value to be converted.
qint64 Acoes::Conta(const QString &pastaControlo, EsquemaQualidade::Ficheiro ficheiro)
{
    return EsquemaQualidade::Abre(ficheiro, pastaControlo).scalar(kContaAcoes).toLong();
}

// Has to run before Insere or Actualiza if origem is to be stored in a file that lacks the column.
// A read-only file is left as it is and gives false.
bool Acoes::GaranteOrigem()
{
    if (m_origem || m_ficheiro.isReadOnly())
        return false;
    m_ficheiro.addField(EsquemaQualidade::TabelaAcoes(), db::FieldDef::text(QStringLiteral("origem")));
    m_origem = true;
    return true;
}

// Only the counts are compared: with "12" remembered, 12 rows give false and 13 or 11 give true.
// The remembered number is read here but not updated. A failed count is logged and taken as no
// change.
bool NaoConformidadesMudaram(const QString &pastaControlo)
{
    qint64 registos = 0;
    try {
        registos = Acoes::Conta(pastaControlo, EsquemaQualidade::Ficheiro::AcoesMelhoria);
    } catch (const std::exception &e) {
        qWarning() << "The non-conformities could not be counted:" << e.what();
        return false;
    }
    // Without a remembered number the default "0" is used, so an empty table then counts as
    // unchanged and a first row as a change.
    const QString visto = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                               QStringLiteral("ultimonumeroacoesmelhoria"), QStringLiteral("0"));
    bool lido = false;
    const qint64 anterior = visto.trimmed().toLongLong(&lido);
    // A remembered text that is not a number counts as changed, whatever the table holds.
    return !lido || anterior != registos;
}

} // namespace DadosAcoes
