#pragma once

#include "planning/weeklyplan/CalculoPpc.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The weekly plans of every site for one week, as the planning manager reviews them: a block per
// site with its task lines, the day marks (done, not done) and a remark per line. No widgets: the
// window draws these rows and hands the clicks back here.
namespace planosemanal {

// The colour codes the day marks are kept as.
enum CodigoMarca : int { SemMarca = 0, Feito = 1, Parcial = 2, NaoFeito = 3 };

struct LinhaGlobal
{
    enum class Tipo { Obra, Tarefa };
    Tipo tipo = Tipo::Tarefa;
    QString obra;
    qint64 id = 0; // the row of PlanoSemanaB; 0 for a site header
    qint64 ordem = 0;
    QString descricao;
    QString local;
    std::array<bool, 5> dias{};     // a1 … a5, the planned days
    std::array<int, 5> codigos{};   // a1c … a5c
    std::array<db::Value, 5> codigosLidos; // a1c … a5c as stored: what a click is checked against
    QString equipa;
    QString observacoes;
    std::optional<QString> obsc;    // the remark; Null kept apart from a stored text

    bool cabecalho() const { return tipo == Tipo::Obra; }
};

// The widths of the review grid's columns for a grid of that width, in twips.
struct LargurasGlobal
{
    int tarefa = 0, objetivo = 0, dia = 0, equipa = 0, requisitos = 0, ppc = 0, observacoes = 0;
};
LargurasGlobal largurasColunas(int larguraGrelha, bool semanal, bool moduloUnico);

class PlanosGlobais
{
public:
    explicit PlanosGlobais(db::Database base);

    db::Database &base() { return m_base; }

    // The week of `segunda`: the sites' blocks in site then Ordem order, a line skipped when its
    // texts are all blank; in the current review week (`hoje` gives it) the active sites under
    // planning control without a row follow as bare headers. Two statements.
    void carrega(const QDate &segunda, const QDate &hoje);

    const std::vector<LinhaGlobal> &linhas() const { return m_linhas; }
    // The sites of the shown week, each once, in the order of their headers.
    const QStringList &obras() const { return m_obras; }
    QDate semana() const { return m_semana; }

    // The day a weekday's column opens for marking: three days before the day itself.
    static QDate libertacao(const QDate &segunda, int dia);

    // A click on day `dia` (0 Monday … 4 Friday) of line `linha`: no mark → done → not done → no
    // mark, a partly-done mark staying as it is. Nothing is written for a header, a day not yet
    // open, a row no longer stored (Perdido), or a field another user changed since the week was
    // read (Recusado, with recusa() saying which and what it holds); the line keeps its code then.
    enum class Resultado { Escrito, Ignorado, Perdido, Recusado };
    Resultado marca(int linha, int dia, const QDate &hoje);

    // The remark of a line typed by the user: written only when it differs from the shown one; a
    // blank shown for a Null remark is never stored.
    Resultado escreveObservacao(int linha, const QString &texto);

    // The day figures and week mean of the marks as stored.
    CalculoPpc::NumerosDia figuras() const;

    // Why the last write was refused.
    const db::SaveResult &recusa() const { return m_recusa; }

private:
    Resultado escreve(const LinhaGlobal &linha, const QString &campo, const db::Value &lido, const db::Value &valor);
    db::SaveResult m_recusa;

    db::Database m_base;
    QDate m_semana;
    std::vector<LinhaGlobal> m_linhas;
    QStringList m_obras;
};

// The eight-week look-ahead plans of every site for one week, in two views: the plans made in
// that week ("Plano 5S"), or each site's newest plan made in that week or the three before it
// with the status of each of its weeks ("Plano 5S total"). Only read; in the second view a
// week's status cycles and is written at once.
struct LinhaOitoSemanas
{
    bool cabecalho = false;
    QString obra;       // the site of the line's block
    qint64 id = 0;      // the row of PlanoSemanasA; 0 for a site header
    qint64 ordem = 0;
    QString descricao;
    QString observacoes;
    std::array<QString, 8> marcas; // each week's three thirds as "X  ", " X ", "   X" or four blanks
    std::array<int, 8> codigos{};  // a1c … a8c: 0 none, 1 done, 2 partly, 3 not done
    std::array<db::Value, 8> codigosLidos; // a1c … a8c as stored: what a click is checked against
    QDate semanaPlano;  // header: the Monday the block's plan was made
    int semanasAtras = 0; // header: how many weeks before the shown one that was

    // A task whose weeks hold no mark is shown as a heading.
    bool semMarcas() const;
};

class PlanosOitoSemanas
{
public:
    explicit PlanosOitoSemanas(db::Database base);

    // "Plano 5S" (total false): the plans of `segunda` by site then Ordem, a header per site; in
    // the current review week (`hoje` gives it) the planned sites without a weekly plan follow
    // as bare headers. "Plano 5S total": each site's newest plan of the four weeks ending with
    // `segunda` that has a task, its header dated by that plan.
    void carrega(const QDate &segunda, const QDate &hoje, bool total);

    const std::vector<LinhaOitoSemanas> &linhas() const { return m_linhas; }
    const QStringList &obras() const { return m_obras; }
    QDate semana() const { return m_semana; }
    bool total() const { return m_total; }

    // A click on week `semana` (1 to 8) of line `linha` in the total view: no status → done →
    // partly → not done → none, written at once. Ignored in the other view and on a header.
    PlanosGlobais::Resultado marca(int linha, int semana);
    // Why the last click was refused.
    const db::SaveResult &recusa() const { return m_recusa; }

private:
    // The rows of one week's plans as blocks: a header for each site, its tasks with text after it.
    std::vector<LinhaOitoSemanas> leSemana(const QDate &plano, int semanasAtras);

    db::Database m_base;
    QDate m_semana;
    bool m_total = false;
    std::vector<LinhaOitoSemanas> m_linhas;
    QStringList m_obras;
    db::SaveResult m_recusa;
};

} // namespace planosemanal
