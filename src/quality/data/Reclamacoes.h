#pragma once

// The clients' complaints of the firm's file "carvelo.rclm" (table Rclm, one row per complaint
// about a site) and the rules that turn them into counts and response times: which complaints are
// open at a date, the response days of one complaint, the per-site figures of the register and
// the age-weighted mean of the unresolved ones. The complaint windows, the works record, the
// monthly indicators and the e-mail of sites in complaint all read them from here.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Reclamacoes {

// One complaint as stored; a field an older file lacks reads as empty.
struct Reclamacao
{
    qint64 id = 0;
    QString obra;
    QString obraref;
    QDate data; // invalid: no date
    QString reclamante;
    QString descricao;
    QString observacoes;
    QString responsavel;
    QString dataconclusao; // the resolution (or suspension) date as text; blank: not resolved
    std::optional<QDate> datacomunicacao; // the day the client was told
    qint64 naoconformidade = 0;
    QString acaocorretiva;
    QString refacaocorretiva;
    bool acaomelhoria = false;
    QString refacaomelhoria;
    bool suspensa = false;
    QString analise;

    bool operator==(const Reclamacao &) const = default;
};

// The file of a control folder, to write where it can; the layer's "could not open" error when
// it is missing or not a database (it is never made here), or when it has no table Rclm.
db::Database Abre(const QString &pastaControlo);

// Adds the field groups an older table lacks (obraref, analise, acaomelhoria with
// refacaomelhoria, suspensa), in that order; answers the fixed message of each group added.
// Nothing on a file that cannot be written.
QStringList ActualizaCampos(db::Database &ficheiro);

// Turns a Datacomunicacao still kept as text into a date column, every value read as a day, in
// one transaction; when any value is not a day the file is left as it was. True when converted.
// Nothing on a file that cannot be written or whose column is a date already.
bool ConverteDataComunicacao(db::Database &ficheiro);

// The complaints dated up to the end of referencia's month (later days of that month included;
// undated ones never), ordered by obraref, then Id.
std::vector<Reclamacao> AteMes(db::Database &ficheiro, const QDate &referencia);

// A new site: its first complaint, dated hoje, open and unresolved; answers its Id.
qint64 InsereObra(db::Database &ficheiro, const QString &obraref, const QString &obra, const QDate &hoje);
// Gives every complaint of the site named obra the reference obraref, in one statement, while
// the site still holds the reference shown (mostrada): a Conflict names the reference another
// user gave it meanwhile, Gone says the site has no complaint left.
db::SaveResult MudaReferencia(db::Database &ficheiro, const QString &obra, const QString &mostrada, const QString &obraref);

// The complaints of one site by its reference: those whose client has not been told first, then
// by the day the client was told, then by Id.
std::vector<Reclamacao> DaObra(db::Database &ficheiro, const QString &obraref);
// One complaint; nothing when it is gone.
std::optional<Reclamacao> Le(db::Database &ficheiro, qint64 id);
// An empty complaint of the site dated hoje; answers its Id.
qint64 AdicionaReclamacao(db::Database &ficheiro, const QString &obraref, const QString &obra, const QDate &hoje);
// Deletes complaint id if it is still the site's; answers the rows removed.
int EliminaReclamacao(db::Database &ficheiro, qint64 id, const QString &obraref);
// Gives the site's complaints the claimant reclamante, in one transaction, each only while it
// still holds the claimant shown (id, claimant as the list showed it): one another user changed,
// or one deleted or moved to another site meanwhile, leaves them all as they were.
db::SaveResult DefineReclamante(db::Database &ficheiro, const std::vector<std::pair<qint64, QString>> &mostrados, const QString &obraref,
                                const QString &reclamante);
// Writes the fields that differ between antes (as read) and depois, only while each still holds
// what was read; Gone when the complaint is gone.
db::SaveResult Actualiza(db::Database &ficheiro, const Reclamacao &antes, const Reclamacao &depois);
// Concludes a suspended complaint and opens the one that resumes it, in one transaction: nova is
// stored, antiga's works note then names nova's Id and antiga is written, only while it still
// holds what antes read. Answers nova's Id; 0, storing nothing, when antiga was changed by
// another user or is gone, resultado then saying which. Throws the layer's error, storing nothing.
qint64 ConcluiSuspensao(db::Database &ficheiro, const Reclamacao &antes, Reclamacao antiga, const Reclamacao &nova,
                        db::SaveResult &resultado);

// The resolution date as the record writes it ("dd/mm/yyyy") and as it reads the forms older
// rows hold: dd/mm/yyyy, d-m-yyyy or ISO. Nothing for a blank or any other text.
QString EscreveDataConclusao(const QDate &d);
std::optional<QDate> LeDataConclusao(const QString &texto);

// Resolved: the resolution date is a day (for a suspended complaint, the day it was suspended).
bool Resolvida(const Reclamacao &r);
// Open at r: suspended, the client not told, or told after r. Resolving alone does not close it.
bool AbertaEm(const Reclamacao &r, const QDate &referencia);
// Calendar days from a to b, negative when b is earlier.
qint64 Dias(const QDate &a, const QDate &b);
// Up to the resolution when resolved, else up to referencia.
qint64 DiasResposta(const Reclamacao &r, const QDate &referencia);

// The age-weighted mean: each age d weighs by itself, the sum of d² over the sum of d. Whole
// numbers in 64 bits; only the final division is in floating point.
struct SomaIdades
{
    qint64 idades = 0;
    qint64 quadrados = 0;

    void Junta(qint64 d);
    // Nothing when the sum of the ages is below 1 (the callers show 0).
    std::optional<double> Media() const;
};

// The age-weighted mean at hoje of the complaints whose resolution date is not a day.
std::optional<double> MediaPonderada(const std::vector<Reclamacao> &reclamacoes, const QDate &hoje);

// The register's line under its grid: the mean with no decimals, or its text for 0 days.
QString TextoTempoMedio(const std::optional<double> &media);

// One site of the register: a run of consecutive complaints with the same obra.
struct LinhaObra
{
    qint64 id = 0; // of the run's first complaint
    QString obraref;
    QString obra;
    QDate ultimaData;
    int total = 0;
    int abertas = 0;
    bool naoConformidade = false; // an open complaint that is a non-conformity
    double tempoPonderado = 0;    // mean response days of all the site's complaints
    std::optional<double> tempoActual; // of the unresolved ones; nothing when there are none
};

// The sites of a selection in its order, their figures at referencia.
std::vector<LinhaObra> PorObra(const std::vector<Reclamacao> &reclamacoes, const QDate &referencia);

} // namespace Reclamacoes
