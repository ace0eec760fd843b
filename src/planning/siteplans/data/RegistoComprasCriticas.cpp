/*
 * Reads and writes the register of critical purchases, and renames the matching comparison map in
 * a work's own budget file. Register access by name goes through idRegisto, which turns a work and
 * a purchase into a row ID, so the functions agree on which row is meant. An editor takes
 * LeLinhaCritica before its user starts, keeps that record, and hands it to GravaRegistoCritico
 * with the purchase as shown and as edited. RenomeiaMapaComparativo works on a different database
 * and answers database failures with an outcome instead of an exception.
 */
#include "planning/siteplans/data/RegistoComprasCriticas.h"

#include "common/MesTexto.h"
#include "common/RegraCodigoObra.h"
#include "firm/PastaObra.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "storage/PropriedadesOrcamento.h"

#include <QDebug>
#include <QFileInfo>

namespace planocompras {

QString TextoDataCritica(const QDate &data)
{
    if (!data.isValid())
        return {};
    return data.toString(QStringLiteral("dd/")) + FuncoesPublicas::TextoMes(data, QLocale::Portuguese);
}

std::optional<QDate> LeDataCritica(const QString &texto)
{
    return FuncoesPublicas::LeDataDia(texto.trimmed());
}

// LeRegistoCritico parses the column with this same pattern, so the two must change together or
// stored days stop being read.
QString TextoDataConclusao(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

namespace {

const QString kTabelaCriticas = QStringLiteral("Registocomprascriticas");

// MIN(ID) answers one row even when nothing matches, with a null in it, so null is the sign of a
// missing purchase. If a purchase has several rows, the lowest ID stands for it throughout. The
// condition and the parameter for the work code both come from RegraCodigoObra and belong
// together.
std::optional<qint64> idRegisto(db::Database &base, const QString &obra, const QString &compra)
{
    // The file's collation compares texts ignoring case, as names are compared everywhere else.
    const db::Value id = base.scalar(
        QStringLiteral("SELECT MIN(ID) FROM Registocomprascriticas WHERE %1 AND compracritica = ?").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
        {RegraCodigoObra::Parametro(obra), compra});
    if (id.isNull())
        return std::nullopt;
    return id.toLong();
}

} // namespace

std::optional<db::LoadedRecord> LeLinhaCritica(db::Database &base, const QString &obra, const QString &compra)
{
    const std::optional<qint64> id = idRegisto(base, obra, compra);
    if (!id)
        return std::nullopt;
    // The list names the columns that GravaRegistoCritico may set, so that the values the editor
    // started from are there for its save to compare. A column added to that save belongs here
    // too.
    return db::LoadedRecord::load(base, kTabelaCriticas, QStringLiteral("ID"), *id,
                                  {QStringLiteral("obra"), QStringLiteral("compracritica"), QStringLiteral("estadocritico"),
                                   QStringLiteral("processo"), QStringLiteral("datacompracritica"), QStringLiteral("obscompracritica"),
                                   QStringLiteral("consultas"), QStringLiteral("data_conclusao")});
}

db::SaveResult GravaRegistoCritico(db::Database &base, const RegistoCritico &mostrado, const RegistoCritico &r,
                                   const std::optional<db::LoadedRecord> &lida)
{
    // Opened before the first check, so that the existence test, the delete of an old name's row
    // and the save stand or fall together. The one commit is at the end, after a successful save.
    db::Transaction t(base);
    // The row the editor read must still be there: a row deleted meanwhile is not made again.
    if (lida && base.scalar(QStringLiteral("SELECT COUNT(*) FROM Registocomprascriticas WHERE ID = ?"), {lida->key()}).toLong() == 0) {
        db::SaveResult gone;
        gone.outcome = db::SaveResult::Outcome::Gone;
        return gone;
    }
    // The row that already carries the new name, if there is one; a rename below may fill it with
    // the old name's row instead.
    std::optional<qint64> id = idRegisto(base, r.obra, r.compra);
    // A change of case alone is not a rename, since idRegisto finds the same row either way; the
    // stored spelling then stays as it was.
    const bool renomeada = !r.nomeAntigo.isEmpty() && r.nomeAntigo.compare(r.compra, Qt::CaseInsensitive) != 0;
    if (renomeada) {
        // The row of the old name moves to the new one; when the new name has a row already, that
        // one is kept and the old one dropped, so a work never lists one purchase twice.
        if (const std::optional<qint64> antigo = idRegisto(base, r.obra, r.nomeAntigo)) {
            if (id)
                base.execute(db::Replacement::batch("a renamed purchase gives way to the row its new name has"), QStringLiteral("DELETE FROM Registocomprascriticas WHERE ID = ?"), {db::Value(*antigo)});
            else
                id = antigo;
        }
    }
    // Three origins: no row gives a fresh record to insert; the row the editor read gives a copy
    // of lida, with the values seen then; a different row, such as the one a rename merges into,
    // gives a record that has its ID but no values read.
    db::LoadedRecord linha = !id ? db::LoadedRecord::fresh(kTabelaCriticas)
                             : lida && lida->key().toLong() == *id
                                 ? *lida
                                 : db::LoadedRecord::fromRead(kTabelaCriticas, QStringLiteral("ID"), *id, {});
    const bool nova = linha.isNew();
    // What the user changed from what the editor showed, and the whole row when it is new.
    if (nova || renomeada) {
        linha.set(QStringLiteral("obra"), r.obra);
        linha.set(QStringLiteral("compracritica"), r.compra);
    }
    if (nova || r.estadocritico != mostrado.estadocritico)
        linha.set(QStringLiteral("estadocritico"), r.estadocritico);
    if (nova || r.processo != mostrado.processo)
        linha.set(QStringLiteral("processo"), r.processo);
    // Clearing the award day in the editor leaves the stored one in place, because an empty or
    // invalid day is not written.
    if (r.dataConclusao && r.dataConclusao->isValid() && (nova || r.dataConclusao != mostrado.dataConclusao))
        linha.set(QStringLiteral("data_conclusao"), TextoDataConclusao(*r.dataConclusao));
    if (r.estadocritico) {
        // A purchase that has just become critical writes its three critical fields even where
        // they equal what was shown: the row may still hold values from an earlier time as
        // critical.
        const bool tornada = nova || !mostrado.estadocritico;
        if (tornada || r.datacompracritica != mostrado.datacompracritica)
            linha.set(QStringLiteral("datacompracritica"), r.datacompracritica);
        if (tornada || r.obscompracritica != mostrado.obscompracritica)
            linha.set(QStringLiteral("obscompracritica"), r.obscompracritica);
        if (tornada || r.consultas != mostrado.consultas)
            linha.set(QStringLiteral("consultas"), r.consultas);
    }
    const db::SaveResult gravado = linha.save(base);
    if (gravado.saved())
        t.commit();
    return gravado;
}

std::optional<RegistoCritico> LeRegistoCritico(db::Database &base, const QString &obra, const QString &compra)
{
    const std::optional<qint64> id = idRegisto(base, obra, compra);
    if (!id)
        return std::nullopt;
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT obra, compracritica, estadocritico, processo, datacompracritica, obscompracritica, consultas, "
                       "data_conclusao FROM Registocomprascriticas WHERE ID = ?"),
        {db::Value(*id)});
    // The row can be deleted between the ID lookup and this read, so a found ID does not prove a
    // row.
    if (rs.eof())
        return std::nullopt;
    RegistoCritico r;
    r.obra = rs.value(0).toText();
    r.compra = rs.value(1).toText();
    // A null mark reads as false, here and for the two other marks.
    r.estadocritico = !rs.value(2).isNull() && rs.value(2).toBool();
    r.processo = !rs.value(3).isNull() && rs.value(3).toBool();
    r.datacompracritica = rs.value(4).toText();
    r.obscompracritica = rs.value(5).toText();
    r.consultas = !rs.value(6).isNull() && rs.value(6).toBool();
    if (!rs.value(7).isNull()) {
        // A stored text that is not a day in this form leaves dataConclusao empty, the same as no
        // award.
        const QDate dia = QDate::fromString(rs.value(7).toText(), QStringLiteral("dd/MM/yyyy"));
        if (dia.isValid())
            r.dataConclusao = dia;
    }
    return r;
}

ResultadoMapa RenomeiaMapaComparativo(const QString &pastaObras, const QString &obra, const QString &nomeAntigo,
                                      const QString &nomeNovo)
{
    ResultadoMapa r;
    if (pastaObras.trimmed().isEmpty()) {
        r.resultado = RenomeioMapa::SemPastaObras;
        return r;
    }
    const PastaObra::LocalizacaoObra local = PastaObra::Procura(pastaObras, obra);
    if (local.PastaDaObra.isEmpty()) {
        r.resultado = RenomeioMapa::SemPastaObra;
        return r;
    }
    // Set as soon as it is known, so the caller has the folder even when a later step ends the
    // rename.
    r.pastaObra = local.PastaDaObra;
    const QString orcamento = PastaObra::Ficheiro(local.PastaDaObra, PastaObra::NomeOrcamento);
    if (orcamento.isEmpty() || !QFileInfo(orcamento).isFile()) {
        r.resultado = RenomeioMapa::SemOrcamento;
        return r;
    }
    try {
        db::Database base = db::Database::open(orcamento);
        RegistoMapasComparativos::LinhaRegisto mapa;
        {
            // The block ends the recordset before Renomeia writes to the same table. Among maps of
            // equal name the lowest ID is taken.
            db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, MapaComparativo FROM MapasComparativos "
                                                                 "WHERE MapaComparativo = ? ORDER BY ID LIMIT 1"),
                                                  {nomeAntigo.trimmed()});
            if (rs.eof()) {
                r.resultado = RenomeioMapa::SemMapa;
                return r;
            }
            mapa.id = rs.value(0).toLong();
            mapa.nome = rs.value(1).toText();
        }
        // Asked after the map is found, so a locked budget without this map answers SemMapa, not
        // Bloqueado.
        if (PropriedadesOrcamento::Bloqueado(base)) {
            r.resultado = RenomeioMapa::Bloqueado;
            return r;
        }
        // Renamed against the name just read: another user's rename since is not undone.
        const db::SaveResult gravado = RegistoMapasComparativos::Renomeia(base, {mapa}, nomeNovo.trimmed());
        // A map deleted between the read and the rename counts as no map, the same answer as when
        // none was found.
        r.resultado = gravado.saved() ? RenomeioMapa::Renomeado
                      : gravado.outcome == db::SaveResult::Outcome::Gone ? RenomeioMapa::SemMapa
                                                                         : RenomeioMapa::Falhou;
    } catch (const std::exception &e) {
        qWarning() << "The comparison map could not be renamed:" << e.what();
        r.resultado = RenomeioMapa::Falhou;
    }
    return r;
}

} // namespace planocompras
