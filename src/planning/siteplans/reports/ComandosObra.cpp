/*
 * Works out inputs for a site's reports without keeping state between calls: a date range from a
 * day, an outline level from a plan's first tasks, and a quality document found in the site's
 * folders.
 */
#include "planning/siteplans/reports/ComandosObra.h"

#include "firm/PastaObra.h"
#include "planning/weeklyplan/RegrasSemana.h"

#include <QDir>

#include <algorithm>

namespace relatoriosobra {

std::pair<QDate, QDate> PeriodoCincoSemanas(const QDate &hoje)
{
    const QDate segunda = planosemanal::segundaFeiraPlaneamento(hoje);
    // From a Monday, 33 days (4 x 7 + 5) reach the Saturday of the fifth week.
    return {segunda, segunda.addDays(33)};
}

// Gives the level above the first matching task among the first ten, never below 1: a match at
// level 3 gives 2, and no match gives 1. An empty name ends the search.
int NivelPlanoAcompanhamento(const std::vector<TarefaNivel> &tarefas)
{
    int nivel = 2;
    const std::size_t n = std::min<std::size_t>(10, tarefas.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (tarefas[i].nome.isEmpty())
            break;
        if (tarefas[i].nome.left(11) == QLatin1String("Montagem do")) {
            nivel = tarefas[i].nivel;
            break;
        }
    }
    return std::max(1, nivel - 1);
}

DocumentoQualidade ProcuraDocumentoQualidade(const QString &pastaObras, const QString &obra, const QString &tipo)
{
    DocumentoQualidade d;
    const PastaObra::LocalizacaoObra onde = PastaObra::Procura(pastaObras, obra);
    if (onde.PastaDaObra.isEmpty())
        return d;
    const QString qualidade = PastaObra::Ficheiro(onde.PastaPrimeiroNivel(), QStringLiteral("4.Qualidade"));
    if (qualidade.isEmpty() || !QFileInfo(qualidade).isDir()) {
        d.estado = DocumentoQualidade::Estado::SemPastaQualidade;
        return d;
    }
    d.estado = DocumentoQualidade::Estado::SemFicheiro;
    const QFileInfoList ficheiros = QDir(qualidade).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QString palavra = tipo.toLower();
    // Every file name contains an empty word, so without this the first file would count as found.
    if (palavra.isEmpty())
        return d;
    for (const QFileInfo &f : ficheiros)
        if (f.fileName().toLower().contains(palavra)) {
            d.estado = DocumentoQualidade::Estado::Encontrado;
            d.caminho = f.absoluteFilePath();
            break;
        }
    return d;
}

} // namespace relatoriosobra
