#pragma once

// What the two composition editors (of an activity and of an article) share: the same nine
// columns, each line shown from the pricing engine's line, and a write of one field of one row
// with its undo step.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantMap>

#include <exception>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace ui {
class FlexGrid;
}

namespace ComposicaoGrelha {

// The columns, as a base of the editor windows so that they name them as their own.
struct Colunas
{
    enum Coluna {
        ColId = 0,       // the activity's or resource's ID
        ColTipo,         // "Ac" or the resource type's abbreviation
        ColGrupo,
        ColNome,
        ColUnidade,
        ColQuantidade,
        ColPreco,        // unit price, display currency
        ColTotal,        // amount
        ColPrecoSimples, // hidden: the unit price unrounded
        NumColunas
    };
};
using enum Colunas::Coluna;

// The grid's columns; its heading row, widths (larguraPreco for the price and amount columns)
// and alignments (alinhamentoNumeros for the three number columns).
void PreparaGrelha(ui::FlexGrid &grelha);
void Cabecalhos(ui::FlexGrid &grelha, int larguraPreco, int alinhamentoNumeros);

// Fills grid row r from a line: texts, the activity colours, the underline of a component used
// elsewhere, the link's ID as the row's data, the prices and the row's height. An activity in the
// group "n/a" shows grupoi, which takes each real group an activity (and, with
// grupoDosRecursos, a resource) shows.
void CarregaLinha(ui::FlexGrid &grelha, QLabel &medida, int r, const MotorPrecos::LinhaActividade &l,
                  const std::vector<std::pair<qint64, QString>> &grupos, QString &grupoi, bool grupoDosRecursos);
void MostraPrecoLinha(ui::FlexGrid &grelha, int r, const MotorPrecos::LinhaActividade &l);
// The row as high as its name needs, wrapped to the name column, with a margin.
void AjustaAlturaLinha(ui::FlexGrid &grelha, QLabel &medida, int r, const QString &nome);

// Tells the user why a write failed: a read-only (locked) budget, or any other failure.
void MostraFalhaEscrita(const char *janela, const std::exception &erro);

// The price date a resource is stamped with, day-month-year as the files hold it.
QString DataPreco();
// Whether a typed quantity of line l, or a typed price of its component (in escudos, shared by
// every line naming it), keeps each line's amount one that totals can add exactly.
bool MontantesAceites(const std::vector<MotorPrecos::LinhaActividade> &linhas, const MotorPrecos::LinhaActividade &l,
                      bool quantidade, double valor);
// Whether every article the change reaches (field campo of row id of tabela to valor), directly
// or through activities at any depth, keeps an amount the totals can add exactly; when not, the
// user is told with texto as the amount that was typed. A change that cannot be priced is let
// through: the write that follows meets the same failure and says why.
bool ArtigosAceitam(db::Database &base, TabelasOrcamento::Conjunto conjunto, const QString &tabela, qint64 id,
                    const QString &campo, const db::Value &valor, const QString &texto);
// The longest text a field takes; 0 when the schema sets no limit.
int TamanhoCampo(db::Database &base, const QString &tabela, const QString &campo);
// Writes one field of the row of that ID (and Data, the price's date, when comData) only while it
// still holds lido, the value the window read of it, recording the row as it was for undo. When
// another window changed it meanwhile, or the row is gone, nothing is written and the user is told,
// naming the field by the header of coluna in grelha and showing the value now stored: false, and
// the caller shows the stored lines again. Throws the layer's error; nothing is written then.
bool GravaCampo(db::Database &base, const QString &tabela, qint64 id, const QString &campo, const db::Value &lido,
                const db::Value &valor, bool comData, const QString &janela, const ui::FlexGrid &grelha, int linha, int coluna,
                const QString &texto);

// Opens the composition editor of one activity of the line l modally, 300 twips right of and
// below the opener unless the members place it, with the members given, and returns when it
// closed, leaving in precoTotal (when given) the unit price it closed with, in the display
// currency; false, with nothing opened, when that editor is not part of the program. A failure on
// the way throws.
bool AbreEditorActividade(const QWidget &opener, const MotorPrecos::LinhaActividade &l, const QVariantMap &membros,
                          double *precoTotal = nullptr);

} // namespace ComposicaoGrelha
