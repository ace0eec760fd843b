#pragma once

#include "purchasing/maps/ImprimirMapaComparativo.h"

#include <QString>

#include <array>
#include <vector>

class QObject;

// The work list of an order as a PDF file in the supply's purchase folder: the rows of the map
// chosen in the selection window, priced with the awarded proposal, written by the light PDF
// writer on A4 in Helvetica 9 points as "Encomenda-Lista de Preços.pdf" (or the first free
// "Encomenda-Lista de Preços (n).pdf"); an existing file is never replaced. The folder is then
// shown.
namespace ImprimirMapaComparativoPDF {

struct Documento
{
    std::vector<ImprimirMapaComparativo::LinhaMapa> linhas;
    QString nomeMapa;
    QString empresaAdjudicada;       // empty: nothing is awarded, nothing written
    std::array<QString, 7> cabecalho; // 2 works, 3 location, 4 owner, 5 reference, 6 date are printed
    ImprimirMapaComparativo::Disposicao disposicao = ImprimirMapaComparativo::Disposicao::Normal;
    QString fornecimento;            // names the purchase folder
    QString pastaObras, obra;        // the works folder and the work's code
    QString logotipo;                // a JPEG printed at the top left; empty: none
    QString rodape;                  // the footer text
    ImprimirMapaComparativo::Seleccao seleccao;
};

enum class Resultado { Escrito, SemPasta, SemAdjudicada, Cancelado, Falhou };

struct Saida
{
    Resultado resultado = Resultado::Falhou;
    QString ficheiro; // the file written
    QString pasta;    // the purchase folder
};

// Writes the document, telling the user why when it does not; opens nothing.
Saida Escreve(const Documento &documento);

// The order windows' entry: the map of the editor window (its "MapaComparativoID" and
// "EsteMapa"), the selection window, the works folder setting, then the purchase folder shown.
void ImprimeMapa(QObject *editor, const std::array<QString, 7> &cabecalho, const QString &fornecimento);

} // namespace ImprimirMapaComparativoPDF
