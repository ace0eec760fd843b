#pragma once

// The labour and equipment costs of every site for one month, as the labour-cost windows show
// and write them: the sites' month rows of ObrasMensal with the unit prices a row would take from
// the month before, the sites' totals over every month, one value written to several sites in
// one transaction, and the import of the month's hours from the labour register. Looking writes
// nothing: a missing month row, or one without an hourly price, shows the carried prices as a
// proposal, which its first write or import stores.

#include "costcontrol/data/LancamentoMaoObra.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace CustosMaoObraMes {

// The figures of a month row a user types.
enum class Campo {
    Horas, PrecoHora, Deslocacoes, PrecoDeslocacao, Alojamentos, PrecoAlojamento, Equipamento, ClassQualidade,
    ClassSeguranca, ClassAmbiente, PrazoIncumprido
};
constexpr int NumCampos = 11;
// The field of ObrasMensal that holds a figure.
QString NomeCampo(Campo campo);

// What sets the two windows apart: which sites a month lists, and the prices a row takes when the
// month before priced its hours at 0 (none: the row keeps its own).
struct Regras
{
    enum class Obras {
        EmExecucao, // sites in execution ("Estado" 1), never one whose code is "obra"
        NoPrazo     // sites whose start is not after the day shown and whose term, extension and 90
                    // days more do not end before it
    };
    Obras obras = Obras::EmExecucao;
    std::optional<LancamentoMaoObra::Precos> seZero;
};
// The monthly labour-cost window: sites in execution, 8,5 / 150 / 250 after a month at 0.
Regras RegrasCustos();
// The register window: sites within their term, prices carried only from a priced month.
Regras RegrasRegisto();

// The prices a month row would take: the month before's when the row has no hourly price (Null or
// 0); nothing when it has one or the month before gives none.
std::optional<LancamentoMaoObra::Precos> Proposta(const LancamentoMaoObra::Precos &daLinha,
                                                  const std::optional<LancamentoMaoObra::Precos> &anterior, const Regras &regras);

struct Linha
{
    QString obra;
    std::optional<qint64> id;              // the month row, first by ID; none until it is written
    std::array<db::Value, NumCampos> campos; // by Campo; Null where the row has none
    db::Value custoMaoObra;                // custosmo as stored
    bool proposta = false;                 // the three unit prices shown are carried, not stored
    double maoObraTotal = 0;               // custosmo over every month of the site
    double equipamentoTotal = 0;           // custoseq over every month of the site

    const db::Value &valor(Campo c) const { return campos[std::size_t(c)]; }
};

struct Mes
{
    std::vector<Linha> linhas; // in site code order
    double maoObra = 0;        // the month's stored labour cost of the sites listed, as shown
    double equipamento = 0;    // the same for equipment
};

// The month of dataMes (a day of it; the term test of NoPrazo compares that day): the sites the
// rules list, or every site with todas. A fixed number of statements, whatever the number of
// sites. A file without the labour-cost fields reads them as Null.
Mes Carrega(db::Database &controlo, const QDate &dataMes, const Regras &regras, bool todas);
// The reads Carrega makes, for a caller that says them ahead (Database::readAheadAtCommit, after
// a save); Carrega told so (ditas) says them ahead no more itself.
std::vector<db::AheadRead> LeiturasCarrega(db::Database &controlo, const QDate &dataMes);
Mes Carrega(db::Database &controlo, const QDate &dataMes, const Regras &regras, bool todas, bool ditas);

// Writes one typed value into the month row of each site as the window read it (lidas), in one
// transaction, while each row's field still holds what was read: a missing row is added with
// every figure 0, a row without an hourly price first takes its proposal, then the figure is
// written and the labour cost recomputed from what is stored. A field another user changed, or
// a row deleted meanwhile, writes nothing and is answered. Throws the database layer's error
// with nothing changed.
// What the save reads (each row again, with the figures its labour cost and its proposal come
// from) is read together, and what it writes written with its commit; depois are the reads the
// caller makes right after it (the month shown again), sent with the commit.
db::SaveResult Grava(db::Database &controlo, const QDate &dataMes, const std::vector<Linha> &lidas, Campo campo,
                     const db::Value &valor, const Regras &regras, const std::vector<db::AheadRead> &depois = {});

// Imports the hours of the month of dataMes from the labour register's days (read by
// LancamentoMaoObra::LeRegistos) into every site's month row, in one transaction
// (LancamentoMaoObra::Lanca, unit prices as Grava gives them). Answers the register's sites that
// the works table lacks, posted all the same. Throws the database layer's error with nothing
// changed.
QStringList Importa(const std::vector<LancamentoMaoObra::RegistoDia> &dias, db::Database &controlo, const QDate &dataMes,
                    const Regras &regras);

} // namespace CustosMaoObraMes
