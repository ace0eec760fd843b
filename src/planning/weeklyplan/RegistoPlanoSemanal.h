#pragma once

#include "planning/weeklyplan/ImportacaoAntevisao.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace planosemanal {

// A row of the look-ahead plan (PlanoSemanasA) as stored.
struct LinhaAntevisao
{
    qint64 id = 0;
    qint64 ordem = 0;
    QString descricao;
    std::array<bool, 24> marcas{}; // a11, a12, a13, a21 … a83: week k, third t at 3 (k − 1) + t − 1
    QString observacoes;
    bool importado = false;
    std::optional<qint64> resultado;
    std::array<std::optional<qint64>, 8> cores; // a1c … a8c, the status code of each week

    bool marca(int semana, int terco) const { return marcas[std::size_t(3 * (semana - 1) + terco - 1)]; }
};

// A row of the week's own plan (PlanoSemanaB) as stored.
struct LinhaPlanoSemana
{
    qint64 id = 0;
    qint64 ordem = 0;
    QString descricao;
    QString local;           // the task's goal for the week
    std::array<bool, 5> dias{}; // a1 … a5, Monday to Friday
    QString equipa;
    QString observacoes;
    std::optional<QString> ppc;    // "100%", "0%", " " or Null
    std::optional<QString> ppcobs; // the reason for non-completion
};

// One week's rows of both tables, each in Ordem order.
struct LinhasSemana
{
    std::vector<LinhaAntevisao> antevisao;
    std::vector<LinhaPlanoSemana> plano;
};

// How a look-ahead rewrite treats what lies beside it. The budget's board keeps both halves of a
// grid row stored together and clears the week statuses with the texts; the site board leaves the
// week's own plan and the statuses alone, its plan rows made by their first write.
struct ReescritaAntevisao
{
    bool criaLinhasPlano = true;
    bool limpaEstado = true;
};

// A write refused because another board changed the row meanwhile: it stored a value in the
// field (the field and what it holds now), or it deleted the row the board showed (no field).
class LinhaOcupada : public std::runtime_error
{
public:
    LinhaOcupada(QString campo, db::Value guardado);
    static LinhaOcupada eliminada() { return LinhaOcupada({}, {}); }
    bool eliminadaEntretanto() const { return m_campo.isEmpty(); }
    const QString &campo() const { return m_campo; }
    const db::Value &guardado() const { return m_guardado; }

private:
    QString m_campo;
    db::Value m_guardado;
};

// The weekly plans' two tables in one database: the open budget's, which keeps one work's plans,
// or the cost-control database's, where every row names its site. Reading a week writes nothing;
// a row is written by its ID, and a row the board shows without a stored one is created by its
// first write.
class RegistoPlanoSemanal
{
public:
    enum class Tabela { Antevisao, Plano };
    // What the store may do to the database's tables: a budget gets the tables it lacks; the
    // cost-control database's own upkeep keeps them, so the store leaves them as they are.
    enum class PoliticaEsquema { TabelasDoOrcamento, Existentes };
    using Campos = std::vector<std::pair<QString, db::Value>>;

    // site: the site whose rows are read and created (the cost-control database); none for a
    // budget, whose rows carry no site.
    RegistoPlanoSemanal(db::Database base, std::optional<QString> obra, PoliticaEsquema politica);

    db::Database &base() { return m_base; }
    PoliticaEsquema politica() const { return m_politica; }

    // Both tables are there.
    bool temTabelas() const;
    // Adds the tables the budget lacks, in one transaction: whole or not at all. Nothing for a
    // database whose tables are kept elsewhere.
    void criaTabelasEmFalta();

    // The week's rows, ordered by Ordem and then ID; only read.
    LinhasSemana carregaSemana(const QDate &segunda) const;

    // Writes fields of one row: by its ID when it has one, else as a new row of the week with that
    // Ordem, blank texts and unmarked days (a text field given an empty text stores a single
    // blank, as the tables keep no empty texts). Answers the row's ID.
    qint64 escreveLinha(Tabela tabela, std::optional<qint64> id, const QDate &segunda, qint64 ordem, const Campos &campos);

    // Writes fields of the row behind grid position `posicao` (0 for the first data row): by its
    // ID when it has one; otherwise, in one transaction, the blank rows missing before it are
    // created first, so that the row keeps its place. Created rows continue after the week's
    // highest Ordem (from 2 in an empty week). Answers the row's ID. Without an ID, a row that now
    // stands at that position takes the fields it holds blank, and throws LinhaOcupada, writing
    // nothing, when one of them holds a value.
    // With `mostrados` (the row's fields as the board showed them), a row written by its ID takes
    // only the fields that still hold what was shown (or already the new value), and throws
    // LinhaOcupada, writing nothing, for one another board changed meanwhile.
    qint64 escreveEm(Tabela tabela, const QDate &segunda, std::optional<qint64> id, int posicao, const Campos &campos,
                   const Campos *mostrados = nullptr);

    // A blank row above the row `id` of the week, the Ordem of the week's rows renumbered densely
    // from 2; false, and nothing written, when the week has no such row.
    bool insereAntes(Tabela tabela, const QDate &segunda, qint64 id);
    // Deletes the row `id` and renumbers the week's rows densely.
    void apagaLinha(Tabela tabela, const QDate &segunda, qint64 id);
    // Swaps the row `id` with its neighbour above (step −1) or below (step +1), renumbering the
    // week first when two rows share an Ordem; false, and nothing written, when nothing moves.
    bool moveLinha(Tabela tabela, const QDate &segunda, qint64 id, int passo);

    // Closes up the runs of three or more empty rows of the week's own plan (no task, goal, team
    // or notes) that stand before its last filled row, each to a single empty row; shorter runs
    // stay. The week's rows are then numbered densely from 2. One transaction; false, and
    // nothing written, when no run was long enough.
    bool compactaPlano(const QDate &segunda);

    // Copy of the previous week's look-ahead plan into the week, shifted one week to the left.
    enum class ResultadoCopiaSemana { NaoVazia, SemLinhasAnteriores, SemProgresso, Copiada, CopiadaSemTarefas };
    ResultadoCopiaSemana copiaSemanaAnterior(const QDate &segunda);

    // Empties the week's look-ahead plan behind `linhasGrelha` grid rows: blank texts, no marks, no
    // result and (unless told otherwise) no week status, Ordem the grid row; the rows missing
    // are created. One transaction.
    void limpaAntevisao(const QDate &segunda, int linhasGrelha, ReescritaAntevisao opcoes = {});
    // Writes the lines taken from a plan as the week's look-ahead plan behind `linhasGrelha` grid rows (the
    // lines first, blank rows after them): Ordem the grid row, texts and marks; the result, the
    // week statuses and the import mark keep their values. The rows missing in either table are
    // created. One transaction.
    void escreveAntevisaoImportada(const QDate &segunda, const std::vector<LinhaAntevisaoImportada> &importadas, int linhasGrelha,
                                ReescritaAntevisao opcoes = {});

    static QString nomeTabela(Tabela tabela);
    // A field of a row as the board read it; Null for a field the row does not carry.
    static db::Value valorMostrado(const LinhaAntevisao &linha, const QString &campo);
    static db::Value valorMostrado(const LinhaPlanoSemana &linha, const QString &campo);
    // No look-ahead row of the week holds a text or a mark: what a copy or an import may fill.
    static bool antevisaoVazia(const LinhasSemana &semanaLida);

private:
    // The week's rows of one table as (ID, Ordem), in the board's order.
    std::vector<std::pair<qint64, qint64>> ordemDaSemana(Tabela tabela, const QDate &segunda);
    // Gives the rows `ids` the Ordem 2, 3, … in that order, writing only the ones that change.
    void renumera(Tabela tabela, const std::vector<qint64> &ids, const std::vector<std::pair<qint64, qint64>> &anteriores);
    // The look-ahead rows behind `linhasGrelha` grid rows, written with `nomes` and the values each row's
    // `valores` gives (Ordem first), and the plan rows missing beside them created blank.
    void escreveAntecipacao(const QDate &segunda, int linhasGrelha, const QStringList &nomes,
                            const std::function<db::Params(int)> &valores, bool linhasPlano);
    Campos valoresPorOmissao(Tabela tabela, const QDate &segunda, qint64 ordem) const;
    static db::Value valorGuardado(const db::Value &value);
    QString condicaoSemana() const;
    db::Params parametrosSemana(const QDate &segunda) const;

    // Rows of one table written with the same fields, each statement made once for all of them.
    class Lote;

    db::Database m_base;
    // A table's or a field's quoted name as the file spells it, looked up once: a row written
    // field by field, or a hundred rows in one operation, would otherwise read the table's layout
    // again for each.
    QString tabelaCitada(Tabela tabela);
    QString campoCitado(const QString &tabela, const QString &campo);
    bool temCampo(const QString &tabela, const QString &campo) const;
    std::array<QString, 2> m_tabelasCitadas;
    QHash<QString, QString> m_camposCitados;
    mutable QHash<QString, bool> m_camposExistentes;
    std::optional<QString> m_obra;
    PoliticaEsquema m_politica;
};

} // namespace planosemanal
