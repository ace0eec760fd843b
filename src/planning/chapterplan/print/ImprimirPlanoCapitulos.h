#pragma once

// The chapter plan on paper, in the view its window shows: the work plan with its bars, links
// and legend, the payment plan, the resource assignment, or the weekly labour or equipment plan.
// One landscape table, page after page, each page under the works header and with the chart
// drawn over it. Everything printed comes from the window's rows and axis, never from its cells.

#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "platform/db/Database.h"
#include "platform/print/PrintSurface.h"

#include <QDate>
#include <QString>

#include <array>

class QWidget;

namespace ImprimirPlanoCapitulos {

// The text-table entries of the work plan's legend that name a chapter and a milestone: every
// page closes with the legend, where a reader of the paper finds those words.
constexpr int TextoLegendaCapitulo = 7455;
constexpr int TextoLegendaMarco = 9562;

// What the print dialog asks for.
struct Opcoes
{
    QWidget *dono = nullptr;
    bool planodepagamentos = false, planoMOEQ = false, planoMOSemanal = false, planoEQSemanal = false;
    // The resource assignment's choice: 0 labour and equipment, 1 labour, 2 equipment, -1 none.
    int recursos = -1;
    bool precedencias = false; // "Imprimir Precedências"
    bool criticas = false;     // "Mostar Tarefas Críticas"
    bool ligacoes = false;     // "Imprimir Linhas de Ligação"
    // Firm, firm line, works, location, ..., deadline (elements 2, 3 and 14 are printed).
    std::array<QString, 15> cabecalho;
    // The logo: printed when shown, in a box fitted to the picture's size (twips).
    bool logotipo = false;
    QString caminhoLogotipo;
    double larguraLogotipo = 0, alturaLogotipo = 0;
};

// What the printout reads of the plan window that asked for it.
struct Plano
{
    const planning::ModeloPlanoCapitulos &modelo;
    const planning::EixoMeses &eixo;
    QDate inicioReal, fimReal, inicioProjecto;
    int planeamentoId = 0;
    // The budget, for the links; a closed one prints no links.
    db::Database orcamento;
};

// Draws the printout and presents it. A failure is thrown to the caller.
void Imprime(print::PrintSurface &documento, const Plano &plano, const Opcoes &opcoes);

// Registers the report key "PlanoCapitulos" with the print dialog.
void Regista();

} // namespace ImprimirPlanoCapitulos
