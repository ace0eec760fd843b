#pragma once

// What the site dashboard's commands work out before they act: the five weeks its short-term
// plan covers, the outline level its follow-up plan is shown to, and the site's quality document
// of a kind. No widget.

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace relatoriosobra {

// The five weeks from the planning Monday of hoje (this Monday on Mondays and Tuesdays, the next
// one from Wednesday on) to the fifth Saturday.
std::pair<QDate, QDate> PeriodoCincoSemanas(const QDate &hoje);

// One task of a plan as the follow-up plan reads it: its name and outline level; an empty name
// stands for a blank line of the plan.
struct TarefaNivel
{
    QString nome;
    int nivel = 0;
};
// The deepest outline level the follow-up plan shows: the level above the first of tasks 1 to 10
// whose name begins with "Montagem do" (letter case kept), 1 when none does before a blank line.
int NivelPlanoAcompanhamento(const std::vector<TarefaNivel> &tarefas);

// Where a site's quality document of a kind was looked for.
struct DocumentoQualidade
{
    enum class Estado { Encontrado, SemPastaObra, SemPastaQualidade, SemFicheiro };
    Estado estado = Estado::SemPastaObra;
    QString caminho;
};
// The first file, in name order, of the "4.Qualidade" folder of the site's folder (the folder
// under the works folder whose sub-folder holds the site's cost file) whose name holds tipo,
// letter case aside. Only the file's name is matched: a works folder whose path holds the word
// does not make every file match.
DocumentoQualidade ProcuraDocumentoQualidade(const QString &pastaObras, const QString &obra, const QString &tipo);

} // namespace relatoriosobra
