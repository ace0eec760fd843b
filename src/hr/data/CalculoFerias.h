#pragma once

// An employee's vacation account for one year, worked out from the labour register's day rows:
// the vacation taken in the year, the days earned on 1 January by the work of the year before
// (less long sick leave and unjustified absences), the suspended first-year credit and the days
// at work. The record editor shows one year; the yearly summary adds the years from the
// admission on.

#include "hr/data/LinhaMostrada.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace CalculoFerias {

// One month of the two the year is worked out from: the codes counted and the days at work.
struct Mes
{
    QDate primeiro;
    QDate ultimo;
    int ferias = 0;           // "FER"
    int feriadosTrabalhados = 0; // "Cfe"
    int baixa = 0;            // "Bxa"
    int faltasInjustificadas = 0; // "Fin"
    double diasServico = 0;   // working days of 21 a month, counted on calendar days
};

struct Ano
{
    int ano = 0;
    // January to December of the year before, then of the year itself.
    std::array<Mes, 24> meses;
    int totalDoAno = 0;              // "FER" days of the year less its "Cfe" days
    double credito = 0;              // earned by the work of the year before
    int faltas = 0;                  // unjustified absences of the year before
    int baixaProlongada = 0;         // long sick leave days still running at the year's end
    int creditoAnoInicial = 0;       // 0 or 12, granted in the admission year
    double feriasVencidas = 0;       // earned on 1 January
    double creditoSuspenso = 0;      // suspended first-year credit
    int diasQueTrabalhou = 0;        // days at work in the year
};

// The year of one employee admitted on admissao, at work up to fim (his exit, or today for an
// active employee). acumular grants the suspended first-year credit. Throws the database
// layer's error when the file cannot be read.
Ano Calcula(const db::Database &base, qint64 funcionario, int ano, const QDate &admissao, const QDate &fim, bool acumular);

// A month's days at work as shown and added: whole days, halves away from zero.
int DiasMostrados(double dias);

struct LinhaResumo
{
    int ano = 0;
    int gozadas = 0;       // the year's taken days; for 2016 the days typed before 2017 when given
    double vencidas = 0;
    double suspensas = 0;  // negative where a suspended credit is reversed
    int diasServico = 0;
};
struct Resumo
{
    std::vector<LinhaResumo> linhas;
    int totalGozadas = 0;
    double totalDireito = 0;
};

// Every year from the admission year to the one after hoje's. A year without a day at work
// reverses the suspended credit of the year before it. antes2017: the vacation days taken up to
// February 2017, typed by hand, shown as 2016's count and added to the days taken.
Resumo CalculaAnos(const db::Database &base, qint64 funcionario, const QDate &admissao, const QDate &fim, bool acumular,
                   const QDate &hoje, std::optional<double> antes2017);

// The employee's pre-2017 figure (his direitoaferias row of 2016), nothing without one.
std::optional<double> DiasAntes2017(const db::Database &base, qint64 funcionario);
// The same as its row, for a window that saves it: its ID and value, Null with no row.
LinhaMostrada::Lida LeDiasAntes2017(const db::Database &base, qint64 funcionario);
// Writes it, adding the row when there is none, and only while it still holds what the window
// read (lida; when not given, whatever it holds); the field holds whole days.
db::SaveResult GravaDiasAntes2017(db::Database &base, qint64 funcionario, double dias, const LinhaMostrada::Lida &lida = {});

} // namespace CalculoFerias
