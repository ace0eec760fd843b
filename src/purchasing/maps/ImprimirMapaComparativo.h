#pragma once

// The work list of one comparison map on a print surface: the chosen rows (chapters, articles and
// additional lines) with code, description, unit and purchase quantity and, in the priced list,
// the awarded proposal's unit price and amount with a grand total; a page header with the logo
// or firm line and the works data, the ruled table and a footer. Rows come from the map's model,
// the choice of rows from the selection window (or every row), the options from the caller.

#include "platform/print/PrintSurface.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class ModeloMapaComparativo;

namespace ImprimirMapaComparativo {

// One row of the map as the work list reads it: texts as shown and the numbers behind them.
struct LinhaMapa
{
    QString artigo;    // purchase code, level marks included
    QString descricao; // purchase description, line feeds included
    QString unidade;
    std::optional<double> quantidade;
    QString quantidadeTexto;
    std::optional<double> preco; // the awarded proposal's unit price; none when not priced
    QString precoTexto;
    std::optional<double> total; // its amount for the row
    QString totalTexto;
    bool capitulo = false;
    bool adicional = false;
};

// The rows of the map in the editor's order.
std::vector<LinhaMapa> LinhasDoModelo(const ModeloMapaComparativo &modelo);

enum class Disposicao { Normal, QuantidadeTotal, Saldo };
enum class PosicaoLogotipo { Esquerda, Centro, Direita };

struct Opcoes
{
    bool comPrecos = false;
    Disposicao disposicao = Disposicao::Normal;
    // The logo as the print dialog shows it: file, place and the preview's size in twips.
    bool logotipo = false;
    QString caminhoLogotipo;
    PosicaoLogotipo posicaoLogotipo = PosicaoLogotipo::Esquerda;
    double larguraLogotipo = 0;
    double alturaLogotipo = 0;
    // 0 firm line, 1 free line, 2 works, 3 location, 4 owner, 5 reference, 6 date: printed as given.
    std::array<QString, 7> cabecalho{};
    QString tituloJanela;
    QString nomeMapa;
    QString empresaAdjudicada; // empty: no proposal is awarded
    QWidget *dono = nullptr;
    double tamanhoLetra = 0; // points; 0 takes the print setting
};

// The rows to print, one flag per row; nothing when the user cancelled.
using Seleccao = std::function<std::optional<std::vector<bool>>(const std::vector<LinhaMapa> &, bool comPrecos)>;

// Draws the list and presents it. False when nothing was presented: no awarded proposal for a
// priced list (told), the selection cancelled, or a failure while drawing (told). Without a
// selection every row is printed. Measures taken are counted in medicoes when given.
bool ImprimeMapa(print::PrintSurface &superficie, const std::vector<LinhaMapa> &linhas, const Opcoes &opcoes,
                 const Seleccao &seleccao = {}, long *medicoes = nullptr);

// One printed line of the work list: its texts by column, bold for chapters and titles.
struct LinhaImpressao
{
    bool Negrito = false;
    QString Artigo, Descricao, Unidade, QuantTotal, PrecoUnitario, Quantidade, Total;
};

// The work list's lines, from 1 (entry 0 unused): the title lines, the chosen rows with their
// descriptions wrapped to larguraDescricao as medida measures them, the total line and one empty
// line. Nothing when the selection was cancelled.
std::optional<std::vector<LinhaImpressao>> LinhasImpressao(const std::vector<LinhaMapa> &linhas, bool comPrecos,
                                                           const QString &nomeMapa, const Seleccao &seleccao,
                                                           long larguraDescricao, const std::function<long(const QString &)> &medida);

// Registers the report key "MapaComparativo" with the print dialog.
void Regista();

} // namespace ImprimirMapaComparativo
