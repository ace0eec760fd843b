#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace office {
class ProjectPlan;
}

// The work-plan memorandum written from the budget's plan, in three documents: teams and their
// productivities, the execution task by task (with each task's pictures and notes), and the
// memorandum proper (technical team, labour, equipment, critical activities). It reads the plan
// and the pictures only.
namespace MemoriaPlanoTrabalhos2 {

// Where the run shows how far it has gone: the main progress bar (a maximum of 0 hides it) and
// the list's status label.
struct Progresso
{
    std::function<void(int valor, int maximo)> barra;
    std::function<void(const QString &texto)> legenda;
};

// 1 or 2, with equal chance: the wordings chosen for each passage.
using Escolha = std::function<int()>;
// A picture file of the plan's view of that name over the plan's dates; empty when there is none.
using ImagemVista = std::function<QString(const QString &vista, const QDateTime &de, const QDateTime &ate)>;

struct Resultado
{
    // False when nothing was written (no plan, a folder that cannot be written); the user was told.
    bool escrita = false;
    QStringList ficheiros;  // the documents written, in order
    QStringList omitidos;   // the steps that could not be done, each named once
};

// The plan's images folder: "Imagens" in the price database's folder, found whatever its case;
// made, with a message saying where, when missing. Empty when it could not be made.
QString PastaImagens(const QString &caminhoBaseDados);

// Writes the three documents into pastaSaida under free names (an existing file is never
// replaced). A step that fails is left out and named in the message shown at the end.
Resultado Escreve(const office::ProjectPlan *plano, const QString &pastaImagens, const QString &pastaSaida,
                  const Escolha &escolha, const ImagemVista &imagemVista, const Progresso &progresso);

// The pictures of a row of a task's passage: the first row takes two thirds of them (at least
// one), the second the rest.
int ImagensPrimeiraLinha(int total);
// The factor a second-row picture of that height in points is scaled by: to 70 points high,
// never below half its size.
double EscalaSegundaLinha(double altura);
// "1 dia útil", "2 dias úteis": the days written without decimals and their unit.
QString TextoDias(double dias);
// The week of the works a task starting at inicio falls in, the first week starting on the
// plan's start.
int SemanaInicio(const QDateTime &inicioPlano, const QDateTime &inicio);

} // namespace MemoriaPlanoTrabalhos2
