#pragma once

// The printouts of the example that a user reaches only by typing or making something first, made
// as the user makes them: the comparison map's order note and subcontract, through the works'
// register of maps, the kind chosen in its chooser and the supplier typed in the order window;
// and the work-plan memorandum, from the plan the budget's chapter plan exports, linked in the
// article list's planning view and written by the memorandum window's command.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ChildWindow;

namespace print {
class PrintSurface;
}

namespace ImpressoesExemplo {

// What the walk lends: opening a registered window as its openers do (it is closed by the walk
// after the printouts), and the file a printout is printed to.
struct Caminhada
{
    std::function<ChildWindow *(const QString &forma, const QString &variante)> abre;
    std::function<QString(const QString &impressao)> ficheiro;
    // A folder of the walk's own, for the plan and the memorandum's documents.
    QString pasta;
    // The printer a printout sent straight to the printer goes to: the PDF file at the path, as
    // the preview would show it.
    std::function<std::unique_ptr<print::PrintSurface>(const QString &caminho)> impressora;
};

struct Documento
{
    QString impressao; // the printout's name in the walk
    QString caminho;   // the PDF or the word-processing document written
    // The questions and messages the printout's window put on its way: read with its text.
    QStringList perguntas;
    // A word-processing document's lines, as a reader reads them; empty for a PDF file, read by
    // the walk.
    QStringList linhas;
};

struct Impressoes
{
    std::vector<Documento> documentos;
    QStringList falhas;
    // What the walk typed where a user types it: the firm's data, not the printout's words.
    QStringList escritos;
};

// The order of each kind the chooser offers (a supply's order note, a subcontract's order note
// and the subcontract contract), of the example budget's awarded map, printed from the order
// window's preview; the order is deleted after each, as its window deletes it, for the next kind.
Impressoes notasEncomenda(const Caminhada &c);

// The order note of a site supply, as the supply editor of the example's work issues it: a new
// supply of the first supplier the editor offers, its order note accepted once the user typed its
// deadline, sent to the printer.
Impressoes notaEncomendaObra(const Caminhada &c);

// The memorandum's three documents over the example budget's own plan.
Impressoes memoria(const Caminhada &c);

} // namespace ImpressoesExemplo
