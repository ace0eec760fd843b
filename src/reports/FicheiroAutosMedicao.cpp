/*
 * Judges a measurement file without changing it, opens it in the mode that judgement allows, and
 * keeps the link between a reference and its file in the budget database. Verifica comes first and
 * its result is handed to Abre, which relies on gravavel and temObs instead of testing the file
 * again. The two functions on FicheirosAutos work on the budget's own connection and do not open
 * the measurement file.
 */
#include "reports/FicheiroAutosMedicao.h"

#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/fs/StoredPath.h"
#include "reports/TabelaAutos.h"

#include <QFileInfo>

namespace FicheiroAutosMedicao {

namespace {

bool ficheiroAutosTemCampos(const db::Database &base)
{
    if (!base.hasTable(QStringLiteral("Propriedades")) || !base.hasTable(QStringLiteral("Artigos")))
        return false;
    const QString artigos = QStringLiteral("Artigos");
    // Each report number needs both its quantity field and its selection field; a single one
    // missing rejects the file.
    for (int n = 1; n <= TabelaAutos::MaximoAutos; ++n)
        if (!base.hasField(artigos, TabelaAutos::CampoAuto(n)) || !base.hasField(artigos, TabelaAutos::CampoSelecao(n)))
            return false;
    return true;
}

} // namespace

Verificacao Verifica(const QString &caminho)
{
    Verificacao v;
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.isFile())
        return v;
    // From here the file exists, so the pessimistic answer stands unless the field check passes;
    // an exception on opening leaves it in place.
    v.estado = Estado::NaoEFicheiro;
    try {
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        if (ficheiroAutosTemCampos(base)) {
            v.estado = Estado::Valido;
            v.temObs = base.hasField(QStringLiteral("Artigos"), QStringLiteral("Obs"));
        }
        base.close();
    } catch (const std::exception &) {
        // Not a database the layer can read: not a measurement file either.
    }
    v.gravavel = fs::isWritableFile(caminho);
    return v;
}

db::Database Abre(const QString &caminho, const Verificacao &verificacao)
{
    if (!verificacao.gravavel)
        return db::Database::open(caminho, db::Database::Mode::ReadOnly);
    // Obs is added only on this writable path, so a caller holding a read-only file must still
    // consult temObs before reading that field.
    db::Database base = db::Database::open(caminho);
    if (!verificacao.temObs)
        AdicionarCampoObs(base);
    return base;
}

void AdicionarCampoObs(db::Database &ficheiro)
{
    db::FieldDef obs = db::FieldDef::memo(QStringLiteral("Obs"));
    obs.allowZeroLength = true;
    ficheiro.addField(QStringLiteral("Artigos"), obs);
}

std::optional<QString> FicheiroRegistado(db::Database &orcamento, qint64 referencia)
{
    if (!orcamento.hasTable(QStringLiteral("FicheirosAutos")))
        return std::nullopt;
    db::Recordset rs = orcamento.openRecordset(
        QStringLiteral("SELECT ficheiro FROM FicheirosAutos WHERE referencia = ? ORDER BY ID"), {referencia});
    if (rs.eof())
        return std::nullopt;
    // A row with a null path gives an empty string, not nullopt: callers can tell "registered
    // without a file" from "never registered". With several rows for a reference, the lowest ID
    // wins.
    const db::Value guardado = rs.value(0);
    return guardado.isNull() ? QString() : fs::localPath(guardado.toText());
}

void RegistaFicheiro(db::Database &orcamento, qint64 referencia, const QString &ficheiro)
{
    db::Transaction t(orcamento);
    const int mudadas = orcamento.execute(db::Replacement::upkeep("the measurement file registered for a report"), QStringLiteral("UPDATE FicheirosAutos SET ficheiro = ? WHERE referencia = ?"),
                                          {ficheiro, referencia});
    // No row changed means the reference is new. The update and this insert share one transaction,
    // so a failure between them leaves the table as it was.
    if (mudadas == 0)
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO FicheirosAutos (referencia, ficheiro) VALUES (?, ?)"),
                          {referencia, ficheiro});
    t.commit();
}

} // namespace FicheiroAutosMedicao
