#pragma once

// The general plan of a site as its month grid shows it: one row per task with its dates, its
// purchases and preparation, and one column per month from the plan's start to its finish, each
// month cell marking the task's quarters. The late purchases and preparations are recounted on
// the way. No widget.

#include "platform/office/ProjectPlan.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace planogeral {

// "dez/2026": the month's Portuguese abbreviation and the year.
QString TituloMes(const QDate &mes);

// The first day of every month from the month of inicio to the month of fim.
std::vector<QDate> Meses(const QDate &inicio, const QDate &fim);

// The text of a month cell of a task from s to f: four quarter segments (7.5, 15 and 22.5 days
// into the month), each marca or four blanks, the fourth never marked.
QString CelulaMes(const QDate &mes, const QDate &s, const QDate &f, const QString &marca);

struct LinhaPlanoGeral
{
    qint64 uid = 0;
    int nivel = 1;
    QString nome; // indented as the grid shows it
    bool filhos = false;
    int numeroFilhos = 0;
    bool resumo = false;
    QDate inicio, fim;
    qint64 duracao = 0;
    int percentagem = 0;
    QString compras; // each name followed by "; "
    bool compraAtrasada = false;
    QString preparacao;
    bool preparacaoFeita = false;
    QString observacoes;
    bool oculta = false;
    // The month cells, by index into the plan's months; months outside the grid are left out.
    std::vector<std::pair<int, QString>> meses;
};

struct PlanoGeral
{
    QDateTime inicioProjecto;
    std::vector<QDate> meses;
    std::vector<LinhaPlanoGeral> linhas;
    double numConsultasAtrasadas = 0;
    double atrasoConsultasCompras = 0;
    QStringList comprasAtrasadas;      // each label once
    QStringList preparacoesAtrasadas;
    QStringList antesDoInicio;         // tasks that start before the project
};

// The plan's rows as on hoje; ocultarConcluidas hides tasks done beyond 98 % but the top-level
// summaries.
PlanoGeral CarregaPlanoGeral(const office::ProjectPlan &plano, const QDate &hoje, bool ocultarConcluidas);

// The month index that today falls in (the first month later than a month ago) and today's offset
// in it, in thirtieths of the column's width: {-1, 0} when the plan ends before.
std::pair<int, double> MesActual(const std::vector<QDate> &meses, const QDate &hoje);

} // namespace planogeral
