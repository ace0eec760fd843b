#pragma once

// The monthly objectives of a site: the month's objective lines (item, activity, result, notes in
// their order) and its sheet (the counts of purchases, material approvals and extra works done
// and missing, four notes, the objectives' average as shown). Both live in the cost-control
// database, keyed by the site's code and the month's first day written "dd-mm-yyyy". Reading a
// month writes nothing: a month never opened shows eight blank lines held in memory, and the
// first edit stores them with the sheet. Every write addresses its line by ID.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace objectivos {

// The month's key in both tables: its first day as "dd-mm-yyyy".
QString TextoMes(const QDate &mes);

// The eight lines a month starts with, placed in grid rows 2 to 9 with those order numbers.
constexpr int LinhasIniciais = 8;
constexpr int PrimeiraLinhaGrelha = 2;

struct Linha
{
    qint64 id = 0;
    QString item;
    QString tarefa;
    QString resultado;
    QString obs;
    std::optional<qint64> ordem;
};

// The four counts of a pair of rows and the sheet's notes, as typed (texts).
enum class Contagem { Compras1, Compras2, Bam1, Bam2, Tm1, Tm2 };
constexpr int NumeroContagens = 6;
enum class Nota { Compras, Bam, Tm, Obs };
constexpr int NumeroNotas = 4;

struct Folha
{
    std::optional<qint64> id; // none while the month has no sheet stored
    QString resultado;
    std::array<QString, NumeroContagens> contagens;
    std::array<QString, NumeroNotas> notas;
};

// The field of a line that a grid column shows: 1 item, 2 activity, 3 result, 4 notes.
QString CampoColuna(int coluna);
// The field of a count and of a note in the sheet.
QString CampoContagem(Contagem c);
QString CampoNota(Nota n);

// ---- What the window shows, worked out from the stored texts ---------------------------------

// An activity as the grid shows it: a heading (its last character ":") bold and without leading
// blanks, any other indented by two blanks.
struct Titulo
{
    QString texto;
    bool negrito = false;
};
Titulo FormataTitulo(const QString &tarefa);

// The objectives' average of the results "0%" to "100%" (matched ignoring case), the others not
// counted: "75%" for "50%" and "100%"; empty when none counts.
QString MediaResultados(const QStringList &resultados);

// The summary of a month: each pair's percentage (empty while its first count is not a number),
// and the classification of the objectives' average and the three pairs, "--" when nothing
// counts.
struct Resumo
{
    std::array<QString, 3> percentagens; // purchases, BAM's, TM's
    QString classificacao;
};
Resumo CalculaResumo(const std::array<QString, NumeroContagens> &contagens, const QString &media);

// ---- The stored month ------------------------------------------------------------------------

class MesObjectivos
{
public:
    MesObjectivos(db::Database &base, QString obra, const QDate &mes);

    // Reads the month's lines (by order, then ID) and its sheet (the lowest ID when an older file
    // holds more than one). Writes nothing.
    void carrega();

    const QString &obra() const { return m_obra; }
    const QDate &mes() const { return m_mes; }
    const std::vector<Linha> &linhas() const { return m_linhas; }
    const Folha &folha() const { return m_folha; }
    // The month has lines or a sheet stored.
    bool guardado() const { return !m_linhas.empty() || m_folha.id.has_value(); }
    // The line of that ID, or null.
    const Linha *linha(qint64 id) const;

    // Each operation runs in one transaction, which first stores the month when it has nothing
    // stored yet (eight blank lines with order 2 to 9 and the sheet, after checking inside the
    // transaction that no other user stored them meanwhile), then reloads. They throw the layer's
    // error, leaving the file as it was.
    //
    // The month stored now, the first time it is written.
    void garante();
    // The writes of a field a user typed check it against the month as last read: a line another
    // user deleted answers Gone, a field another user changed meanwhile Conflict, and nothing is
    // written then (nor reloaded: the window shows the month again).
    //
    // One field of a line (coluna 1 to 4) by its ID; the line is created when id is 0, with
    // ordem (the order the window gives a row that had no line). Saved answers the line's ID.
    db::SaveResult gravaCampo(qint64 id, int coluna, const QString &texto, qint64 ordem = 0);
    // A new line with order ordem before the line `antes` (0: no line moves): that line and every
    // line after it in the month's order take one more.
    void insere(qint64 antes, qint64 ordem);
    void elimina(qint64 id);
    // Two lines exchange their places: a takes order ordemA and b ordemB, each checked against
    // the order it was read with.
    db::SaveResult troca(qint64 a, qint64 ordemA, qint64 b, qint64 ordemB);
    // The sheet's counts and the average it shows, all at once.
    db::SaveResult gravaContagens(const std::array<QString, NumeroContagens> &contagens, const QString &resultado);
    // The sheet's average alone, stored after each saved line, whatever the sheet held.
    db::SaveResult gravaResultado(const QString &resultado);
    // The four notes, only those that differ from the ones read; nothing at all when none does.
    db::SaveResult gravaNotas(const std::array<QString, NumeroNotas> &notas);

private:
    void guardaSeVazio();
    db::SaveResult gravaFolha(const std::vector<std::pair<QString, QString>> &campos, bool resultadoLido);

    db::Database &m_base;
    QString m_obra;
    QDate m_mes;
    std::vector<Linha> m_linhas;
    Folha m_folha;
};

// The sites under planning control that are active, by code, with their directors.
struct ObraPlaneada
{
    QString obra;
    QString director;
};
std::vector<ObraPlaneada> ObrasPlaneadas(const db::Database &base);

// A site's place in the list when stepping forward (passo > 0) or back from obra, the codes
// compared ignoring case: the next or previous site, wrapping at both ends; from a site not in
// the list, the first (forward) or the last (back). -1 for an empty list.
int ObraSeguinte(const std::vector<ObraPlaneada> &obras, const QString &obra, int passo);

// The unique index of one sheet per site and month, added to a writable file that lacks it and
// holds no month twice; a file that does keeps working on the lowest ID.
void GaranteIndiceFolhas(db::Database &base);

} // namespace objectivos
