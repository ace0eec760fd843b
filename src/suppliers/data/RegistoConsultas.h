#pragma once

// The registers of price consultations kept in the budget file: the budget-phase register
// (ControleConsultas, its lines in the order of ordem, grouped in blocks that open with a line
// carrying the specialty) and the register of one comparison map (ControleConsultasObra, the
// rows of the map in stored order). Readers and writers throw the layer's error; a caller that
// makes several writes of one operation holds them in one transaction of its own.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace RegistoConsultas {

// The columns of both registers' grids.
enum Coluna { colId = 0, colEspecialidade = 1, colFornecedor = 2, colPedido = 3, colRecebido = 4, colObs = 5, colOrdem = 6, colUtilizador = 7,
              NumeroColunas = 8 };

// Which register: the budget's, or the one of a comparison map.
struct Fonte
{
    std::optional<qint64> mapa;
    QString tabela() const;
};

struct Linha
{
    qint64 id = 0;
    QString especialidade; // the label (the map's ID in a map's register, never shown)
    QString fornecedor;
    QString pedido;
    QString recebido;
    QString observacoes;
    qint64 ordem = 0;
    QString utilizador; // empty while none was stamped

    // The text of a grid column.
    QString texto(int coluna) const;
    void defineTexto(int coluna, const QString &texto);
};

std::vector<Linha> Carrega(db::Database &base, const Fonte &fonte);

// n blank lines placed just before the line antes (the budget's register: that line and every
// later one move down n places, the new lines taking the order numbers they gave up); at the end
// when antes is null or in a map's register.
void InsereLinhas(db::Database &base, const Fonte &fonte, const Linha *antes, int n);
// n blank lines at the end, numbered after the highest order number.
void AcrescentaLinhas(db::Database &base, const Fonte &fonte, int n);

// Stores the columns of depois that differ from antes, while each still reads as antes shows it
// (else resultado is the Conflict, or Gone for a line deleted meanwhile, and nothing is written);
// the line is stamped with the user when its user column is blank and something was written or
// the user cell was emptied. The line as stored; antes when nothing was.
Linha Grava(db::Database &base, const Fonte &fonte, const Linha &antes, const Linha &depois, const QString &utilizador,
            db::SaveResult &resultado);
// The field behind a grid column, as the table spells it.
QString NomeCampo(int coluna);

// Where a request's lines go in the budget's register, from the labels (column 1) and suppliers
// (column 2) of its lines, the specialty asked and the number of lines: the specialty's block
// when one carries it (before its closing line when another block follows it, else after its
// last supplier), else a new block a blank line below the last supplier (line 1 when none).
struct Colocacao
{
    int inserirAntes = 0; // 1-based line before which blank lines are inserted; 0 for none
    int quantas = 0;      // how many
    int primeira = 1;     // 1-based line of the first supplier, counted after the insertion
    bool rotulo = false;  // the first line takes the specialty as the new block's label
};
Colocacao Coloca(const QStringList &especialidades, const QStringList &fornecedores, const QString &especialidade, int n);

// A block of cells as copied: lines split at line breaks (a last line break ends the block and
// adds no line), cells at tabs. Empty text: no line.
std::vector<QStringList> LeBloco(const QString &texto);
// Its width: the cells of its widest line.
int LarguraBloco(const std::vector<QStringList> &bloco);

} // namespace RegistoConsultas
