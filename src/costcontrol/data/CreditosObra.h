#pragma once

// A work's credits: its client documents, less its advances, plus its price corrections, each by
// its date. Every window, list, report and indicator that shows a work's credits reads them here,
// so that one work and one span of days give one figure wherever it is shown; the windows bin the
// entries into their own months and format them, and decide nothing about what counts.
//
// The rules, once:
// - A client document is an advance by its mark in table adiantamentos (the first row, by ID, of
//   its client, type, number and year; the type compared ignoring case): a document the user
//   answered "Não" for is invoicing. An older row that names no client or year marks the one
//   document it fits; fitting several, it marks none and the user is told.
//   A document with no row yet is an advance when one of its lines names one ("adiantam" in any
//   case), as its recording will mark it; the figures never wait for that recording.
// - An advance counts nowhere, whole: every line of its document.
// - A correction counts on its own date, and not at all when dated before the first month of the
//   work (the month of its first client or supplier line), nor when it names an advance (the
//   advance is already out of the credits).

#include "common/MensagensUtilizador.h"
#include "costcontrol/data/ResultadosMensais.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <utility>
#include <vector>

class Adiantamentos;

namespace db {
class Database;
}

namespace CreditosObra {

// What a reader may ask beyond the common rule.
struct Opcoes
{
    // The guarantees: the retention a guarantee holds is a share of everything the client was
    // invoiced, advance payments included, so their documents count there as invoicing (still
    // marked as advances).
    bool adiantamentosComoFaturacao = false;
    // The firm-wide sums: the entries keep no client names, descriptions or references (the
    // source's LinhasSemTextos), by the same rules.
    bool semTextos = false;
};

struct Credito
{
    enum class Origem { Documento, Correcao };
    Origem origem = Origem::Documento;
    qint64 id = 0;     // the document line (or outside posting), or the correction
    QString referencia; // the outside posting's id as that program shows it; empty otherwise
    qint64 fatura = 0; // the document's number; 0 on corrections
    QString tipo;
    QString cliente;
    QString nomeCliente;
    QString obra;
    QString chave; // the work's, as Chave gives it
    QString descricao;
    QDateTime data;   // the day and time as stored, in no zone: read through date() and time()
    double valor = 0; // without VAT, signed as it counts
    double iva = 0;
    bool adiantamento = false; // an advance, or a correction about one: shown apart
    bool conta = false;        // counts in the credits
};

// The key a work's code is matched by: ignoring case and blanks at either end (RegraCodigoObra's).
QString Chave(const QString &obra);
// The same rule in the SQL of the firm's own tables: the column campo (with its table's alias)
// holds the code bound as ParametroObra gives it, blanks at either end aside and letter case as
// the stored texts compare. Binds nothing.
QString ObraSql(const QString &campo);
QString ParametroObra(const QString &obra);

// Whether a client line's or a correction's description names an advance ("adiantam", any case).
bool NomeiaAdiantamento(const QString &descricao);

class Creditos
{
public:
    // The credits of work obra (every work when empty) from the client source fonte (the firm's
    // own tables or the outside program's postings). Throws the layer's error (or the outside
    // tables') when a source cannot be read.
    static Creditos Le(const db::Database &base, const ResultadosMensais::FonteClientes &fonte, const QString &obra = {},
                       const Opcoes &opcoes = {});
    // The credits of each of several works (at least one), in the order of obras, each as Le
    // gives it on its own, from one read of each table the credits take where the source allows.
    static std::vector<Creditos> LeVarias(const db::Database &base, const ResultadosMensais::FonteClientes &fonte, const QStringList &obras);

    // Every entry: the document lines by date, then the corrections by date.
    const std::vector<Credito> &Entradas() const { return m_entradas; }
    // The entries of one work (matched by Chave), in the same order.
    std::vector<const Credito *> DaObra(const QString &obra) const;
    // What counts of one work's entries (every work's when obra is empty) within the days.
    double Soma(const QString &obra, const ResultadosMensais::Janela &dias) const;
    // What counts of one work's entries (every work's when obra is empty), whatever their date.
    double Total(const QString &obra) const;
    // What counts of each work's entries, whatever their date, by the work's Chave.
    QHash<QString, double> Totais() const;
    // The same totals for every work straight from the source's sums per document (its Somas),
    // by the same rules, with no line kept: the lists of all works, over half a million postings.
    static QHash<QString, double> TotaisDasObras(const db::Database &base, const ResultadosMensais::FonteClientes &fonte,
                                                 const Opcoes &opcoes = {});
    // The same from sums the caller read of the source, and keeps for what else it shows of them.
    static QHash<QString, double> TotaisDasObras(const db::Database &base, const ResultadosMensais::SomasClientes &somas,
                                                 const Opcoes &opcoes = {});
    // The reads Le of every work (with no options) and TotaisDasObras make of the database whatever
    // they find, as they make them, for a load that says its reads ahead (Database::readAhead).
    static std::vector<db::AheadRead> LeiturasLe(const db::Database &base, const ResultadosMensais::FonteClientes &fonte);
    static std::vector<db::AheadRead> LeiturasTotaisDasObras(const db::Database &base, const ResultadosMensais::FonteClientes &fonte);
    // The same of LeVarias of those works; the supplier lines it reads only for works with
    // corrections are not among them.
    static std::vector<db::AheadRead> LeiturasLeVarias(const db::Database &base, const ResultadosMensais::FonteClientes &fonte,
                                                       const QStringList &obras);
    // What counts of every work's entries with its day, by the work's Chave, straight from the
    // source's numbered lines (its Numeradas), by the same rules, with no line kept: each work's
    // document lines, then its corrections by date, in an order that, taken stably by day, is
    // the order of Entradas. The management indicators' credits over a million postings.
    using ContasPorDia = std::unordered_map<QString, std::vector<std::pair<QDate, double>>>;
    static ContasPorDia ContasDasObras(const db::Database &base, const ResultadosMensais::FonteClientes &fonte,
                                       const Opcoes &opcoes = {});
    // Whether the figures take client cliente's document of type tipo, number fatura and the year
    // of dia as an advance (its mark, or else a line naming one); false when no line is of it.
    bool Adiantamento(const QString &cliente, const QString &tipo, qint64 fatura, const QDate &dia) const;
    // The first day of the first month its corrections count from: of the work's first client line,
    // or of an earlier supplier line when the work has corrections (only then are those read);
    // invalid when it has no line.
    QDate PrimeiroMes(const QString &obra) const;
    // What the user is told of the load's advance marks (a mark of an older row that fits several
    // documents, applied to none), each once a session.
    const MensagensUtilizador::Mensagens &Avisos() const { return m_avisos; }

private:
    // The credits from what was read of one work (or every work): the advance marks, the client
    // lines, the corrections by date and, when there are corrections, the first supplier day of
    // each work read.
    static Creditos Monta(Adiantamentos marcas, std::vector<ResultadosMensais::LinhaCliente> linhas, std::vector<Credito> correcoes,
                          QHash<QString, QDate> primeiros, const Opcoes &opcoes);

    std::vector<Credito> m_entradas;
    QHash<QString, QDate> m_primeiroMes;
    MensagensUtilizador::Mensagens m_avisos;
};

} // namespace CreditosObra
