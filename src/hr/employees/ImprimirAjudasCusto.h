#pragma once

#include "hr/data/AjudasMes.h"
#include "hr/data/FolhaDiaria.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace print {
class PrintSurface;
}

// An employee's travel-allowance sheet of one month ("AJUDAS DE CUSTO"): the header with the
// logo, the name and the month, a ruled table of the days away (site and locality, date,
// departure, arrival, percentage, amount), the total and the employee's signature line. It is
// sent straight to the printer, one document a sheet.
namespace ImprimirAjudasCusto {

using Linha = std::array<QString, 6>;

struct Folha
{
    QString nome;
    QDate mes;
    std::vector<Linha> linhas;
    qint64 totalCentimos = 0;
};

// The sheet of a month's allowance: one line a register day away, its site and locality and the
// date; hours and percentages are not recorded, so those cells stay empty and the total is the
// month's value.
Folha DoMes(const QString &nome, const QDate &mes, const AjudasMes::DiasAjudas &dias, qint64 valor);

// The sheet of the daily allowance sheet: the days with a site, a departure and an arrival,
// their amounts as the sheet shows them; the total adds the amounts printed.
Folha DaFolhaDiaria(const QString &nome, const QDate &mes, const std::vector<FolhaDiaria::Dia> &dias, qint64 diaria);

// The window title of the print job: the month as "yyyy-MM".
QString Titulo(const QDate &mes);

void Imprimir(QWidget *owner, print::PrintSurface &superficie, const Folha &folha);

} // namespace ImprimirAjudasCusto
