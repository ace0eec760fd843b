/*
 * Reads and changes the rows of obrasadj, in a file opened by itself or attached to another
 * connection under an alias. The static functions find, make and open the file; an object then
 * works on a connection it only refers to, which must outlive it. Months are matched as date
 * ranges in SQL, while the start of a work's text is matched in code and the rows found are then
 * handled by Id. Nothing here opens a transaction, so a caller that needs several steps kept
 * together must provide it, as the tender's save does.
 */
#include "tenders/data/ObrasAdjudicadas.h"

#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BasesFirma.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

#include <QFileInfo>

namespace {

using EsquemaControloCustos::Base;

QDate adjPrimeiroDia(const QDate &dia)
{
    return QDate(dia.year(), dia.month(), 1);
}

// A month as a range of stored dates: from its first day to the first of the next.
db::Params adjMes(const QDate &mes)
{
    // Any day of the month will do: 17 February 2024 gives 1 February and 1 March. The queries
    // leave out the second date, so the month's length never matters.
    const QDate inicio = adjPrimeiroDia(mes);
    return {db::Value(inicio), db::Value(inicio.addMonths(1))};
}

// The rows chosen by onde whose obraadj starts with the text, compared character for character,
// by Id: compared here, since each engine's text comparison ignores case and no collation that
// does not is named alike by both.
std::vector<qint64> adjComecadas(db::Database &base, const QString &tabela, const QString &onde, const db::Params &valores,
                                 const QString &inicio)
{
    // The text of onde goes into the statement as it stands and needs one ? for each of valores. A
    // null obraadj never matches, while an empty inicio fits any non-empty one.
    std::vector<qint64> ids;
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT Id, obraadj FROM %1 WHERE %2 ORDER BY Id").arg(tabela, onde), valores);
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value(1).isNull() && rs.value(1).toText().startsWith(inicio, Qt::CaseSensitive))
            ids.push_back(rs.value(0).toLong());
    return ids;
}

} // namespace

QString ObrasAdjudicadas::CaminhoFicheiro(const QString &pastaControlo)
{
    if (pastaControlo.trimmed().isEmpty())
        return {};
    return BasesFirma::Base(pastaControlo, EsquemaControloCustos::NomeFicheiro(Base::ObrasAdjudicadas));
}

void ObrasAdjudicadas::CriaFicheiro(const QString &caminho)
{
    db::Database::createFile(caminho, [](db::Database &base) {
        base.createTable(EsquemaControloCustos::TabelaActual(Base::ObrasAdjudicadas, QStringLiteral("obrasadj")));
    });
}

db::Database ObrasAdjudicadas::Abre(const QString &pastaControlo)
{
    const QString caminho = CaminhoFicheiro(pastaControlo);
    if (!BasesFirma::Existe(caminho))
        throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("There is no awarded-works file."), caminho);
    return db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
}

ObrasAdjudicadas::ObrasAdjudicadas(db::Database &base, const QString &alias) : m_base(base), m_alias(alias)
{
    // The alias becomes part of the SQL text, as a table name cannot be passed as a parameter, so
    // it must be a valid name before tabela() uses it.
    if (!m_alias.isEmpty() && !db::Database::isValidName(m_alias))
        throw db::DbError(db::ErrorCode::Other, QStringLiteral("Invalid alias"), m_alias);
}

QString ObrasAdjudicadas::tabela() const
{
    return m_alias.isEmpty() ? QStringLiteral("obrasadj") : m_alias + QStringLiteral(".obrasadj");
}

std::vector<ObrasAdjudicadas::Linha> ObrasAdjudicadas::LinhasMes(const QDate &mes) const
{
    return linhas(QStringLiteral(" WHERE data >= ? AND data < ?"), adjMes(mes));
}

std::vector<ObrasAdjudicadas::Linha> ObrasAdjudicadas::Todas() const
{
    return linhas(QString(), {});
}

std::vector<ObrasAdjudicadas::Linha> ObrasAdjudicadas::linhas(const QString &onde, const db::Params &valores) const
{
    // onde follows the table name directly, so it must be empty or begin with a space.
    db::Recordset rs =
        m_base.openRecordset(QStringLiteral("SELECT Id, data, obraadj, valoradj FROM %1%2 ORDER BY Id").arg(tabela(), onde), valores);
    std::vector<Linha> linhas;
    for (; !rs.eof(); rs.moveNext()) {
        Linha l;
        l.id = rs.value(0).toLong();
        l.data = rs.value(1).toDate().date();
        // A null text is read as empty, but a null value stays absent, which keeps it apart from a
        // stored 0.
        l.obra = rs.value(2).isNull() ? QString() : rs.value(2).toText();
        if (!rs.value(3).isNull())
            l.valor = rs.value(3).toDouble();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

double ObrasAdjudicadas::SomaMes(const QDate &mes) const
{
    // SUM over no rows, or over nulls alone, gives null; COALESCE turns that into 0.
    return m_base.scalar(QStringLiteral("SELECT COALESCE(SUM(valoradj), 0) FROM %1 WHERE data >= ? AND data < ?").arg(tabela()), adjMes(mes))
        .toDouble();
}

std::map<QDate, double> ObrasAdjudicadas::SomasPorMes() const
{
    // Summed in code under the month's first day: 100 on 3 May and a null on 28 May give 100 for 1
    // May. A month whose values are all null still gets an entry, of 0.
    db::Recordset rs = m_base.openRecordset(QStringLiteral("SELECT data, valoradj FROM %1 WHERE data IS NOT NULL").arg(tabela()));
    std::map<QDate, double> somas;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate d = rs.value(0).toDate().date();
        if (d.isValid())
            somas[QDate(d.year(), d.month(), 1)] += rs.value(1).isNull() ? 0.0 : rs.value(1).toDouble();
    }
    return somas;
}

bool ObrasAdjudicadas::MesTemLinhas(const QDate &mes) const
{
    return m_base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE data >= ? AND data < ?").arg(tabela()), adjMes(mes))
               .toLong()
           > 0;
}

bool ObrasAdjudicadas::MesTemObra(const QDate &mes, const QString &inicio) const
{
    return !adjComecadas(m_base, tabela(), QStringLiteral("data >= ? AND data < ?"), adjMes(mes), inicio).empty();
}

int ObrasAdjudicadas::CopiaMesAnterior(const QDate &mes)
{
    const QDate inicio = adjPrimeiroDia(mes);
    // The values follow the order of the question marks: the new date first, then the range copied
    // from. For June 2024 they are 1 June, 1 May and 1 June. Rows already in the month are not
    // looked at, so a second call adds the copy again; Grava asks MesTemLinhas first.
    db::Params p{db::Value(inicio)};
    const db::Params anterior = adjMes(inicio.addMonths(-1));
    p.insert(p.end(), anterior.begin(), anterior.end());
    return m_base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (data, obraadj, valoradj) SELECT ?, obraadj, valoradj FROM %1 "
                                         "WHERE data >= ? AND data < ? ORDER BY Id")
                              .arg(tabela()),
                          p);
}

qint64 ObrasAdjudicadas::Acrescenta(const QDate &data, const QString &obra, std::optional<double> valor)
{
    // The date is stored with the day given, and a work without a value is stored as null, not 0.
    m_base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (data, obraadj, valoradj) VALUES (?, ?, ?)").arg(tabela()),
                   {db::Value(data), obra, valor ? db::Value(*valor) : db::Value()});
    // To be read before any other insert on this connection, which would replace it.
    return m_base.lastInsertId();
}

bool ObrasAdjudicadas::RemovePrimeira(const QDate &mes, const QString &inicio)
{
    const std::vector<qint64> ids = adjComecadas(m_base, tabela(), QStringLiteral("data >= ? AND data < ?"), adjMes(mes), inicio);
    if (ids.empty())
        return false;
    // Deletes by the Id found, since repeating the text test in SQL would bring back a comparison
    // that ignores case.
    m_base.execute(db::Replacement::batch("a tender's save takes its work out of the month's portfolio"), QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(tabela()),
                   {ids.front()});
    return true;
}

int ObrasAdjudicadas::RemovePorReferencia(const QString &referencia, const QDate &desde)
{
    const QString ref = referencia.left(5);
    // The range has no end: a desde of 17 May takes in the rows from 1 May on, those of later
    // years included.
    const std::vector<qint64> ids = adjComecadas(m_base, tabela(), QStringLiteral("data >= ?"), {db::Value(adjPrimeiroDia(desde))}, ref);
    if (ids.empty())
        return 0;
    // One question mark for each Id, so three rows give IN (?,?,?). The return above keeps the
    // list from being empty.
    QStringList marcas;
    db::Params valores;
    for (const qint64 id : ids) {
        marcas << QStringLiteral("?");
        valores.push_back(id);
    }
    return m_base.execute(db::Replacement::batch("a work leaves the portfolio from a month on"),
                          QStringLiteral("DELETE FROM %1 WHERE Id IN (%2)").arg(tabela(), marcas.join(u',')), valores);
}

db::SaveResult ObrasAdjudicadas::ActualizaCampo(const Linha &lida, Campo campo, const db::Value &valor)
{
    // Must keep the order of the enum Campo, whose value picks the entry both here and in lidos.
    static const char *const nomes[] = {"data", "obraadj", "valoradj"};
    const QString nome = QString::fromLatin1(nomes[int(campo)]);
    const db::Value lidos[] = {lida.data.isValid() ? db::Value(lida.data) : db::Value(), lida.obra,
                               lida.valor ? db::Value(*lida.valor) : db::Value()};
    // Carries just the field being written, so a change made meanwhile to another field of the row
    // is no conflict.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(tabela(), QStringLiteral("Id"), lida.id, {{nome, lidos[int(campo)]}});
    registo.set(nome, valor);
    return registo.save(m_base);
}

void ObrasAdjudicadas::Remove(qint64 id, const db::WriteDoor &porta)
{
    // Does not tell whether a row was there: an Id already gone deletes nothing.
    m_base.execute(porta, QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(tabela()), {id});
}
