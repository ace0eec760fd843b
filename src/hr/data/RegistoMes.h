#pragma once

// One month of the labour register as its window shows it, computed without any widget: the day
// columns from the 23rd of the month before to the first Saturday on or after the 25th, the pay
// period from the 26th to the 25th, and for every employee of the view his day cells with their
// colours, the period's counters, the amount to receive and the year's vacation balance, with
// the month's totals. A load reads the personnel database with a fixed number of statements,
// whatever the number of employees.

#include "common/Cores.h"
#include "hr/data/LinhaMostrada.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace RegistoMes {

// The grid's columns before the first day.
constexpr int PrimeiraColunaDia = 20;

// The first day the register counts: months whose first day lies before it offer no sites and
// no hours.
QDate InicioRegisto();

enum class Vista { Operarios, NaoOperarios, PorObra };

// The days a month shows and the pay period they count.
struct Periodo
{
    QDate primeiroDia; // the 23rd of the month before
    QDate ultimoDia;   // the first Saturday on or after the 25th
    QDate inicio;      // the 26th of the month before
    QDate fim;         // the 25th
};
Periodo PeriodoDoMes(const QDate &mes);

struct ColunaDia
{
    QDate data;
    bool feriado = false;
    bool noPeriodo = false;
    bool fimDeSemana = false;
    // A working day of the pay period: counts for the days worked and the day's pay.
    bool util() const { return noPeriodo && !fimDeSemana && !feriado; }
};
std::vector<ColunaDia> ColunasDias(const QDate &mes, const QSet<QDate> &feriados);
// Row 0 of a day column: "23/4  D", or "1/5", a line break and "FER" for a holiday.
QString CabecalhoDia(const ColunaDia &coluna);
// The pay period's caption under the headers: "(26/12 a 25/1)".
QString LegendaPeriodo(const QDate &mes);

// The colours of the grid, as packed 0x00BBGGRR values.
namespace Cores {
constexpr int ForaPeriodo = RGB(252, 252, 190);
constexpr int FimDeSemana = RGB(220, 220, 220);
constexpr int Feriado = RGB(240, 240, 220);
constexpr int Contadores = RGB(210, 235, 245); // columns 2 to 8
constexpr int Ferias = RGB(210, 235, 222);     // columns 12 to 14
constexpr int Direito = RGB(180, 235, 222);    // column 15
constexpr int Duodecimos = RGB(200, 160, 50);
constexpr int Branco = RGB(255, 255, 255);
constexpr int Vermelho = RGB(255, 0, 0);
} // namespace Cores

// A day cell of an employee.
// A day's row as the register read it: its first row's ID and values, Null for a day without one.
LinhaMostrada::Lida DiaLido(const std::optional<qint64> &linha, const db::Value &horas, const db::Value &obra);

struct Celula
{
    bool registo = false;       // a record of that day was read
    QString texto;              // "PNR", a line break and the hours; or the code alone
    bool negrito = false;       // a code, an empty day, any text that is no number
    std::optional<int> fundo;   // its back colour (the code's, then the column's)
    std::optional<int> letra;   // its text colour
    // The row a write of the day edits (its first), as read: what the day's save compares with.
    LinhaMostrada::Lida lida;
};

// What one employee's records of the pay period count.
struct Contadores
{
    double horasPeriodo = 0;
    int diasTrabalhados = 0;
    int faltasJustificadas = 0;
    int faltasInjustificadas = 0;
    int diasFerias = 0;
    int saldoFerias = 0; // vacation days less holiday compensations
    int diasBaixa = 0;
    int diasLayoff = 0;
};

// One line of the salary map.
struct SalarioFuncionario
{
    QString Nome;
    double ValorLiquido = 0;
    double ValorHora = 0;
    int FaltasJustificadas = 0;
    int FaltasInjustificadas = 0;
    int DiasFerias = 0;
    int DiasBaixa = 0;
    int DiasLayoff = 0;
    double HorasSuplementares = 0;
    double Vencimento = 0;
    double ValorDuodecimos = 0;
    double ValorHorasSuplementares = 0;
    double ValorAReceber = 0;
};

// The vacation of the month's year, as of today.
struct SaldoFerias
{
    std::optional<qint64> direito; // the days the employee is entitled to, when recorded
    std::optional<qint64> linhaDireito; // the year's row they were read from
    std::optional<int> gozadas;    // taken to today less compensations; shown when any was counted
    int marcadas = 0;              // booked after today
    int total = 0;
};

struct Funcionario
{
    qint64 id = 0;
    QString nome;
    std::optional<QDate> dataadmissao;
    std::vector<Celula> dias; // one per day column
    Contadores contadores;
    // A worker with a working day of the period left unrecorded since his admission.
    bool diaPorRegistar = false;
    std::optional<SalarioFuncionario> salario; // employees with a net salary
    bool pintaDuodecimos = false;              // the amount's cell in the twelfths colour
    SaldoFerias ferias;
};

struct Mes
{
    QDate mes; // its first day
    Vista vista = Vista::Operarios;
    Periodo periodo;
    std::vector<ColunaDia> colunas;
    int diasUteisPeriodo = 0;
    std::vector<Funcionario> funcionarios; // the view's employees shown that month, by id
    double totalHorasMes = 0;
    // The amounts to receive as shown (two decimals), added in cents so the total adds up with
    // the column.
    qint64 totalSalariosCentimos = 0;
    // The salary map's lines, in the order of the rows.
    std::vector<SalarioFuncionario> salarios() const;
};

// The days of a month with their holidays, without the employees: what the window shows when
// the employees cannot be read, and in the view by site.
Mes Dias(const QDate &mes, Vista vista, const QSet<QDate> &feriados = {});

// A stored day: a Date field read back, with the zero date (1899-12-30) of "no date" (an active
// employee's exit) as none.
std::optional<QDate> DiaGuardado(const db::Value &v);

// The days of an employee's records outside his employment (before admissao, after saida), each
// once, in date order: the days the month's register would no longer show with those dates.
std::vector<QDate> DiasForaDoEmprego(db::Database &base, qint64 funcionario, const std::optional<QDate> &admissao,
                                     const std::optional<QDate> &saida);

// The holidays marked in the database (Feriados rows with feriado true, day-month-year texts).
QSet<QDate> Feriados(db::Database &base);

// The month shown for a view, its vacation balance as of hoje. Throws the database layer's error
// when the file cannot be read.
Mes Carrega(db::Database &base, const QDate &mes, Vista vista, const QDate &hoje);

// The counters of one record of the period (horas as stored): the codes are matched on their
// first characters, case included; numbers count as hours, on a working day as a day worked.
void Conta(Contadores &contadores, const QString &horas, bool diaUtil);

// The salary line of an employee of a view, from his counters and the month's days. A worker is
// paid for his days with hours, his vacation and two thirds of each lay-off day, in twelfths when
// he is paid so, and his overtime at his hourly rate; a non-worker for the working days he was
// employed less absences, sick days and a third of each lay-off day, never below 0, without
// twelfths or overtime. A period without working days pays nothing.
struct DadosSalario
{
    QString nome;
    double vliquido = 0;
    std::optional<double> vhora;
    bool duodecimos = false;
    // The working days of the period on which he was employed (non-workers' pay).
    int diasUteisEmpregado = 0;
};
SalarioFuncionario CalculaSalario(const DadosSalario &dados, const Contadores &contadores, int diasUteisPeriodo, Vista vista);

} // namespace RegistoMes
