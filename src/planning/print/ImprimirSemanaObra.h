#pragma once

// A site's weekly plan on paper without a window: the week read from the cost-control database,
// its snapshot made, the last row fixed by the printout's own rule, then drawn by the weekly-plan
// printouts. The site board's print commands and the works register's runs of sites both print
// through here.

#include "planning/print/FotografiaPlanoSemanal.h"
#include "platform/db/Database.h"
#include "platform/print/PrintSurface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QWidget;

namespace planosemanal {

enum class ImpressaoSemanaObra {
    PlanoSemanal,    // the week's plan: rows to the last task of the week's plan
    PlanoDetalhado,  // the look-ahead beside the week's plan: the later of both plans' last tasks
    Antecipacao,     // the look-ahead alone: rows to its last task
    SemanaAnterior,  // the analysis of a past week: rows to the last task of the week's plan
};

// What one site's printout needs besides its kind.
struct PedidoSemanaObra
{
    QString obra;
    QDate segunda;
    int semanas = 5;
    QString director;
    bool primeiraObra = true; // begins the document
    bool ultimaObra = true;   // ends it: the preview (or the printer) then shows it
    bool directo = false;     // straight to the printer
    int linhasGrelha = QuadroSemanal::LinhasIniciais;
};

// The last grid row a printout of that kind takes of the snapshot.
int UltimaLinhaDaImpressao(const FotografiaPlanoSemanal &plano, ImpressaoSemanaObra tipo);

// The site's week as its board shows it, read in one pass and never written.
FotografiaPlanoSemanal FotografaSemanaObra(db::Database &base, const PedidoSemanaObra &pedido);

// Whether the week before `segunda` holds a task planned on a day whose result is neither "100%"
// nor "0%": its PPC was not worked out, and the week's plan may not be printed yet.
bool FaltaPPCSemanaAnterior(db::Database &base, const QString &obra, const QDate &segunda);

// Prints the site's week of that kind on documento, UltimaLinhaImprimir set by the kind's rule.
// A week that cannot be read throws before anything is drawn.
void ImprimeSemanaObra(QWidget *janela, print::PrintSurface &documento, db::Database &base, const PedidoSemanaObra &pedido,
                   ImpressaoSemanaObra tipo);

// A site of a run whose week could not be read: nothing of the run was drawn.
class FalhaObraImpressao : public std::runtime_error
{
public:
    FalhaObraImpressao(QString obra, const std::string &razao) : std::runtime_error(razao), m_obra(std::move(obra)) {}
    const QString &obra() const { return m_obra; }

private:
    QString m_obra;
};

// The look-ahead of every site of `obras` whose week holds a look-ahead task, one document begun
// by the first of them and shown once at the end. Every week is read before anything is drawn: a
// site that cannot be read throws FalhaObraImpressao and no document is begun. Answers the sites
// printed, none when no site had a look-ahead task.
QStringList ImprimeAntecipacaoObras(QWidget *janela, print::PrintSurface &documento, db::Database &base,
                                    const QStringList &obras, const QDate &segunda, int semanas);

} // namespace planosemanal
