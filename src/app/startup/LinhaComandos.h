#pragma once

#include "firm/PastaObra.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the program was asked to open on its command line, read from its arguments: a module
// keyword, one of the program's own files (by its extension, case ignored, and only when the file
// exists) or one of the words of the quality tools. The start-up acts on the answer.
namespace LinhaComandos {

enum class Modo {
    Normal,            // nothing recognised: the plain start
    Indice,            // an index file: the menus are hidden and nothing opens
    Modulo,            // a module keyword, with the firm's configuration present
    CustosObra,        // a work's cost file, with the firm's configuration present
    Autos,             // a measurement file
    Bc3,               // a FIEBDC-3 file, imported as a new budget once the program is up
    MapaComparativo,   // a comparison-map marker file
    ListaPastas,       // the folder-listing word
    PlanoAccoes,       // the action-plan word
    ListaFornecedores, // the supplier-list word
    Invalido,          // a pattern matched but nothing sound can be derived from the argument
};

// A module that a keyword starts in a process of its own.
struct ModuloSGQ
{
    QString palavra;
    int legenda = 0;  // text-table entry of the main window's caption
    QString janela;   // the form shown
};
const QList<ModuloSGQ> &Modulos();
// The module of a keyword, exact and case-sensitive; null for any other text.
const ModuloSGQ *Modulo(const QString &palavra);

struct Pedido
{
    Modo modo = Modo::Normal;
    QString argumento;     // the argument as given
    QString ficheiro;      // the file's full path (file modes)
    QString codigo;        // the work code (cost file, supplier list) or the process (action plan)
    QString nomeMapa;      // the map a marker names
    QString pastaMapa;     // the marker's folder
    QString orcamentoMapa; // the budget two folders above the marker's folder; empty when missing
};

// Reads the arguments (the program's own path excluded). configuracaoExiste: the firm's
// configuration file is in the control folder, which module keywords and cost files need.
Pedido Classifica(const QStringList &argumentos, bool configuracaoExiste);

// A work code that can name a file (the works folders' own check).
using PastaObra::CodigoObraValido;

// The map a marker names, from its folder's own name ("12-Serralharia.Fase 2" gives "Fase 2")
// and the marker's file name ("Mapa Comparativo Obra.mcp" adds " obra").
QString NomeMapa(const QString &nomePasta, const QString &nomeMarcador);

} // namespace LinhaComandos
