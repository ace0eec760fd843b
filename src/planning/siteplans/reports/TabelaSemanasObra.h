#pragma once

// A site's history week by week, from the week of its first purchase order to the current week:
// purchases and consultations planned and done (from the purchases its plan calls for), orders
// issued, the delay register's percentage and the weekly plans' PPC with its means; and its cost
// history month by month. What the site charts draw and the site report and e-mails print,
// computed without a window. No widget.

#include "planning/siteplans/data/ComprasObra.h"
#include "planning/weeklyplan/CalculoPpc.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace db {
class Database;
struct AheadRead;
}

namespace relatoriosobra {

// What the week table is worked out from, read once per work.
struct DadosSemanas
{
    std::vector<QDate> encomendas;                            // the dates of the work's orders
    std::vector<planocompras::CompraPlano> compras;           // the purchases of its plan
    std::map<QDate, double> atrasos;                          // week's Monday -> its first delay row
    std::map<QDate, std::vector<planosemanal::CalculoPpc::LinhaPpc>> plano; // week's Monday -> its weekly plan
};

struct Semana
{
    QDate segunda;
    int comprasPrevistas = 0;
    int encomendas = 0; // cumulative: the orders dated on or before the Monday
    int comprasEfetuadas = 0;
    int consultasPrevistas = 0;
    int consultasEfetuadas = 0;
    std::optional<double> percentagemCompras;
    std::optional<double> percentagemConsultas;
    std::optional<double> atraso;
    // Completed weeks only: -1 for a week whose plan carries no mark.
    std::optional<double> ppc;
    std::optional<double> ppcMedio;
    std::optional<double> ppcMedio6Semanas;
};

// The figures the reports and e-mails read, each with its value when nothing was computed for it.
struct Indicadores
{
    double percentagemCompras = 0;
    double percentagemComprasActual = 0;
    double percentagemConsultas = 0;
    double percentagemConsultasActual = 0;
    double atrasoMedio = -1;
    double atrasoUltimo = 0;
    double ppcSemana = -1;
    double ppcMedio = 0;
    double ppcMedio6Semanas = 0;
};

struct TabelaSemanas
{
    std::vector<Semana> semanas; // the last one is the current week
    Indicadores indicadores;
    // The largest weekly percentage of purchases or consultations, 0 with none.
    double maiorPercentagem = 0;
};

// The first week a work's orders open: the first Monday on or after the day before the first
// order, so that an order of a Monday or a Tuesday belongs to that Monday's week.
QDate PrimeiraSegunda(const QDate &primeiraEncomenda);

// The table on hoje. In production mode only the weeks, the orders and the PPC are worked out.
TabelaSemanas CalculaSemanas(const DadosSemanas &dados, const QDate &hoje, bool producao = false);

// Reads the work's orders, delay rows and weekly plans (one query a table); tables an older file
// lacks read as empty. Throws the database layer's error when the file cannot be read.
DadosSemanas LeDadosSemanas(db::Database &base, const QString &obra, const std::vector<planocompras::CompraPlano> &compras);
// What the production mode works out of each of several works (at least one), by the key
// RegraCodigoObra::Chave gives their codes: their orders and weekly plans in one query a table,
// neither purchases nor delay rows, which that mode does not read. A work without rows has no entry.
std::map<QString, DadosSemanas> LeDadosProducao(db::Database &base, const QStringList &obras);
// Its reads as it makes them, for a run that says its reads ahead (Database::readAhead).
std::vector<db::AheadRead> LeiturasDadosProducao(db::Database &base, const QStringList &obras);

// A site's mean PPC and the PPC of its last completed week, as its report prints them (-1: the
// week's plan carries no mark); nothing when the site's file could not be read.
struct PpcObra
{
    std::optional<double> medio;
    std::optional<double> semana;
};
// From the weekly plans in the cost-control database of pastaControlo, on hoje; a file that
// cannot be read leaves both unknown, with the cause in the log.
PpcObra LePpcObra(const QString &pastaControlo, const QString &obra, const QDate &hoje);

// One month of the costs chart: its label, and its figures when the month is before today.
struct MesCustos
{
    QString rotulo;
    std::optional<double> debitos;
    std::optional<double> creditos; // negative: credits plot below the axis
    std::optional<double> maoObra;
    std::optional<double> limiteMaoObra;
};

// The cumulative debits, credits and labour cost of each month, in escudos; a month whose
// cumulative debits or credits read 0 carries that series' last figure that was not 0.
struct MesResultado
{
    QDate primeiroDia;
    double creditos = 0;
    double debitos = 0;
    double maoObra = 0;
};
std::vector<MesCustos> CustosDosMeses(const std::vector<MesResultado> &meses, double limiteMaoObra, const QDate &hoje);

} // namespace relatoriosobra
