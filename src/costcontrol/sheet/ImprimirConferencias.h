#pragma once

// "FATURAS POR CONFERIR": the list of the awaiting-check window on a print surface, in load
// order, a bold "Obra: " heading wherever the work changes, a ruled column frame on every page
// and the page number in each footer; no totals.

#include "costcontrol/data/ConferenciaFaturas.h"
#include "platform/print/PrintSurface.h"

#include <QString>

#include <vector>

class QWidget;

namespace ImprimirConferencias {

struct Opcoes
{
    QString empresa;     // the print dialog's firm line, printed when there is no logo
    double tamanhoLetra = 0; // points; 0 takes the print setting
    bool logotipo = false;
    QString caminhoLogotipo;
    double larguraLogotipo = 0; // the dialog's preview of the logo, twips
    double alturaLogotipo = 0;
    QWidget *dono = nullptr;
};

// One line of the printout: blank, a work's heading or a document.
struct Linha
{
    bool negrito = false;
    QString primeira; // the supplier's name (at most 45 characters) or the work's heading
    QString numero;
    QString data;
    QString descricao;
    QString valor;
};

// The lines the list prints: two blank, the first work's heading, a blank, then its documents
// one blank apart; four blank lines, a heading and a blank before each further work; five blank
// at the end. None for an empty list.
std::vector<Linha> Linhas(const std::vector<ConferenciaFaturas::Pendente> &pendentes);

// Draws the list and presents it.
void Imprime(print::PrintSurface &superficie, const std::vector<ConferenciaFaturas::Pendente> &pendentes, const Opcoes &opcoes);

// Registers the report key "Conferencias" with the print dialog.
void Regista();

} // namespace ImprimirConferencias
