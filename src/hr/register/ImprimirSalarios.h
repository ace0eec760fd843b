#pragma once

#include "hr/data/RegistoMes.h"

#include <QString>

#include <vector>

class QWidget;

namespace print {
class PrintSurface;
}

// The salary map of a register month ("MAPA DE SALARIOS"): the non-workers, then the workers
// below them in the same document, one line per employee with base pay, absences, vacation,
// pay earned, twelfths, overtime and the amount to receive, a "Layoff: " line under those with
// lay-off days, and the grand total of the amounts as printed. Column rules and page numbers
// are drawn on the pages of the workers' part; the preview ends it.
namespace ImprimirSalarios {

struct Dados
{
    std::vector<RegistoMes::SalarioFuncionario> naoOperarios;
    std::vector<RegistoMes::SalarioFuncionario> operarios;
    QString mes;            // the month as the register shows it
    double tamanhoLetra = 10;
};

void Imprimir(QWidget *owner, print::PrintSurface &superficie, const Dados &dados);

// The text of one line's "Horas" column and its line's amount as printed.
QString TextoHoras(const RegistoMes::SalarioFuncionario &s);

} // namespace ImprimirSalarios
