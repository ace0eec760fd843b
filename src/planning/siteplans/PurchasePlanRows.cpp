/*
 * Builds the rows of a site's purchase list from its project plan and its purchase folders on
 * disk, and writes edits of a purchase back to the plan. Carrega makes the whole list: tasks, the
 * purchases under them, then the folders no purchase claimed. ReescreveCompra later refreshes one
 * purchase in place, and Indicadores counts what is late from the rows already loaded. The folder
 * set in pastas is shared by these steps, and has to be filled before purchases are matched
 * against it.
 */
#include "planning/siteplans/PurchasePlanRows.h"

#include "common/MesTexto.h"
#include "firm/RegistoCompras.h"
#include "platform/fs/StoredPath.h"

#include <QFile>
#include <QSet>

#include <cmath>

namespace planocompras {

using office::PlanField;
using office::ResourceField;

const QString DataNaoDefinida = QStringLiteral("ND");

namespace {

// A missing or invalid date is never late, and neither is a deadline that falls today: with today
// on the 10th, the 9th is late and the 10th is not.
bool antesDe(const std::optional<QDate> &data, const QDate &hoje)
{
    return data && data->isValid() && *data < hoje;
}

// Rounds to the nearest whole week, halves going up for positive leads: one and a half times
// MinutosSemana gives 2, one and a quarter gives 1.
qint64 semanas(qint64 minutos)
{
    return std::llround(double(minutos) / double(MinutosSemana));
}

} // namespace

bool LinhaPlanoCompras::consultaAtrasada(const QDate &hoje) const
{
    return tipo == TipoLinha::Compra && !consultado && antesDe(dataConsulta, hoje);
}

bool LinhaPlanoCompras::compraAtrasada(const QDate &hoje) const
{
    return tipo == TipoLinha::Compra && !adjudicado && antesDe(dataAdjudicacao, hoje);
}

qint64 LinhaPlanoCompras::semanasConsulta() const
{
    return semanas(minutosConsulta);
}

qint64 LinhaPlanoCompras::semanasAdjudicacao() const
{
    return semanas(minutosAdjudicacao);
}

// Adds the award lead in calendar days, after rounding it to whole weeks: an award deadline of 1
// March with a lead of 2 weeks gives 15 March. Without a valid award deadline there is no
// execution date.
std::optional<QDate> LinhaPlanoCompras::dataExecucao() const
{
    if (!dataAdjudicacao || !dataAdjudicacao->isValid())
        return std::nullopt;
    return dataAdjudicacao->addDays(7 * semanasAdjudicacao());
}

// Fills only what the plan's resource itself holds. The task and the folder are left for the
// caller to set, as both Carrega and ReescreveCompra do.
LinhaPlanoCompras ModeloPlanoCompras::LeCompra(const office::ProjectPlan &plano, qint64 uid)
{
    LinhaPlanoCompras l;
    l.tipo = TipoLinha::Compra;
    l.uid = uid;
    l.nome = plano.resourceNameOf(uid);
    l.pam = int(std::lround(plano.resourceNumber(uid, ResourceField::Pam)));
    l.dataConsulta = plano.resourceDate(uid, ResourceField::ConsultationDeadline);
    l.dataAdjudicacao = plano.resourceDate(uid, ResourceField::AwardDeadline);
    l.consultado = plano.resourceFlag(uid, ResourceField::Consulted);
    l.adjudicado = plano.resourceFlag(uid, ResourceField::Awarded);
    l.minutosConsulta = plano.resourceMinutes(uid, ResourceField::ConsultationLead);
    l.minutosAdjudicacao = plano.resourceMinutes(uid, ResourceField::AwardLead);
    l.observacao = plano.resourceText(uid, ResourceField::Observation);
    return l;
}

void ModeloPlanoCompras::AssociaPasta(LinhaPlanoCompras &linha)
{
    if (!pastas.PastaObraEncontrada)
        return;
    // Marking the matched folder is what keeps Carrega from listing it again among the unclaimed
    // ones at the end.
    if (PastaCompra *p = PastaDaCompra(pastas, linha.nome)) {
        p->PastaAssociada = true;
        linha.caminhoPasta = p->CaminhoPasta;
        linha.refPasta = p->RefPasta;
    } else {
        linha.refPasta.clear();
    }
}

void ModeloPlanoCompras::Carrega(const office::ProjectPlan *plano, const QString &pastaObras, const QString &codigo)
{
    linhas.clear();
    m_preparacoesAtrasadas.clear();
    // A null plan is accepted: the list then holds folder rows only, and Indicadores uses this
    // flag to tell that case from a plan with nothing late.
    planoLido = plano != nullptr;

    const QString pastaObra = ProcuraPastaObra(pastaObras, codigo);
    pastas.PastaObraEncontrada = !pastaObra.isEmpty();
    if (pastas.PastaObraEncontrada)
        pastas.PastaObra = pastaObra;
    // Has to run before the task loop, because AssociaPasta looks each purchase up in the folders
    // gathered here.
    ProcuraPastaCompra(pastas);

    if (plano) {
        // A resource assigned to several tasks gets one row, under the first task that uses it: if
        // tasks 3 and 8 both use resource 12, only task 3 shows it.
        QSet<qint64> listadas;
        for (const office::PlanTask &t : plano->tasks()) {
            const QString preparacao = t.text(PlanField::Preparation);
            // Tasks of every outline level are considered, and no date is compared: a preparation
            // counts as pending when it has text and is not marked done.
            if (!preparacao.trimmed().isEmpty() && !t.flag(PlanField::PreparationDone))
                m_preparacoesAtrasadas << preparacao;
            // Only top-level tasks get a row of their own. Purchases of deeper tasks are still
            // listed, after the latest top-level row, and keep their real task in tarefaUid and
            // tarefaNome.
            if (t.outlineLevel() == 1) {
                LinhaPlanoCompras l;
                l.tipo = TipoLinha::Tarefa;
                l.uid = t.uid();
                l.nome = t.name();
                l.preparacao = preparacao;
                l.observacao = t.text(PlanField::Observations);
                linhas.push_back(std::move(l));
            }
            for (const office::PlanAssignment &a : t.assignments()) {
                if (a.kindMark.compare(QLatin1String("c"), Qt::CaseInsensitive) != 0 || listadas.contains(a.resourceUid))
                    continue;
                listadas.insert(a.resourceUid);
                LinhaPlanoCompras l = LeCompra(*plano, a.resourceUid);
                l.tarefaUid = t.uid();
                l.tarefaNome = t.name();
                AssociaPasta(l);
                linhas.push_back(std::move(l));
            }
        }
    }

    // The heading is added at the first unclaimed folder, so a list with none left over has no
    // empty section.
    bool comTitulo = false;
    for (const PastaCompra &p : pastas.PastasCompras) {
        if (p.PastaAssociada || p.CaminhoPasta.contains(QLatin1String("novofornecimento"), Qt::CaseInsensitive))
            continue;
        if (!comTitulo) {
            LinhaPlanoCompras titulo;
            titulo.tipo = TipoLinha::Cabecalho;
            titulo.nome = tituloPastas;
            linhas.push_back(std::move(titulo));
            comTitulo = true;
        }
        LinhaPlanoCompras l;
        l.tipo = TipoLinha::Pasta;
        l.nome = p.NomePasta;
        l.refPasta = p.RefPasta;
        l.caminhoPasta = p.CaminhoPasta;
        linhas.push_back(std::move(l));
    }
}

// Refreshes the row where it stands and does nothing for an index out of range or a row that is
// not a purchase. No row is added or removed, so indexes held elsewhere remain valid.
void ModeloPlanoCompras::ReescreveCompra(std::size_t indice, const office::ProjectPlan &plano)
{
    if (indice >= linhas.size() || linhas[indice].tipo != TipoLinha::Compra)
        return;
    LinhaPlanoCompras &antiga = linhas[indice];
    LinhaPlanoCompras nova = LeCompra(plano, antiga.uid);
    // The resource does not say under which task its row was listed, so this is carried over from
    // the old row.
    nova.tarefaUid = antiga.tarefaUid;
    nova.tarefaNome = antiga.tarefaNome;
    nova.caminhoPasta = antiga.caminhoPasta;
    antiga = std::move(nova);
    // The folders as the disk holds them now, each purchase matched again so that the marks of
    // the rebuilt list stay true.
    ProcuraPastaCompra(pastas);
    for (LinhaPlanoCompras &l : linhas)
        if (l.tipo == TipoLinha::Compra)
            AssociaPasta(l);
}

IndicadoresAtraso ModeloPlanoCompras::Indicadores(const QDate &hoje) const
{
    IndicadoresAtraso ind;
    if (!planoLido)
        return ind;
    // The counts become zero only once a plan was read; without one, the result keeps the defaults
    // of IndicadoresAtraso.
    ind.consultasAtrasadas = 0;
    ind.comprasAtrasadas = 0;
    for (const LinhaPlanoCompras &l : linhas) {
        if (l.consultaAtrasada(hoje))
            ++ind.consultasAtrasadas;
        if (l.compraAtrasada(hoje)) {
            ++ind.comprasAtrasadas;
            // Each entry ends with its separator, the last one included: "Portas (urgente);
            // Tintas; ".
            ind.listaComprasAtrasadas += l.nome;
            if (!l.observacao.isEmpty())
                ind.listaComprasAtrasadas += QStringLiteral(" (") + l.observacao + QLatin1Char(')');
            ind.listaComprasAtrasadas += QStringLiteral("; ");
        }
    }
    for (const QString &p : m_preparacoesAtrasadas)
        ind.preparacoesAtrasadas += p + QStringLiteral("; ");
    return ind;
}

// Writes only the fields that differ and returns whether anything was written, so an edit that
// changes nothing leaves the plan untouched. It does not add to the purchase log.
bool GravaEdicao(office::ProjectPlan &plano, qint64 uid, const EdicaoCompra &edicao, const QDate &hoje)
{
    bool mudou = false;
    const auto passo = [&](ResourceField marca, ResourceField dia, bool feito) {
        // An unchanged mark returns early, so saving a step that was already done does not move
        // its date to today.
        const bool antes = plano.resourceFlag(uid, marca);
        if (antes == feito)
            return;
        plano.setResourceFlag(uid, marca, feito);
        // The day a step was done is the day it was first marked so; undoing keeps it.
        if (feito)
            plano.setResourceDate(uid, dia, hoje);
        mudou = true;
    };
    passo(ResourceField::Consulted, ResourceField::ConsultationDoneOn, edicao.consultado);
    passo(ResourceField::Awarded, ResourceField::AwardDoneOn, edicao.adjudicado);
    // A value outside 0 to 3 is ignored without an error, and the plan keeps the one it had.
    if (edicao.pam >= 0 && edicao.pam <= 3 && std::lround(plano.resourceNumber(uid, ResourceField::Pam)) != edicao.pam) {
        plano.setResourceNumber(uid, ResourceField::Pam, double(edicao.pam));
        mudou = true;
    }
    if (plano.resourceNameOf(uid) != edicao.nome) {
        plano.setResourceName(uid, edicao.nome);
        mudou = true;
    }
    const auto prazo = [&](ResourceField campo, qint64 semanasNovas) {
        // Compared in rounded weeks, not minutes, so that saving an untouched form does not
        // flatten a fractional lead. A lead of 2.3 weeks reads as 2: saving 2 leaves the minutes
        // alone, saving 3 replaces them with exactly three weeks.
        if (semanas(plano.resourceMinutes(uid, campo)) == semanasNovas)
            return;
        plano.setResourceMinutes(uid, campo, semanasNovas * MinutosSemana);
        mudou = true;
    };
    prazo(ResourceField::ConsultationLead, edicao.semanasConsulta);
    prazo(ResourceField::AwardLead, edicao.semanasAdjudicacao);
    if (plano.resourceText(uid, ResourceField::Observation) != edicao.observacao) {
        plano.setResourceText(uid, ResourceField::Observation, edicao.observacao);
        mudou = true;
    }
    return mudou;
}

QString TextoData(const std::optional<QDate> &data)
{
    if (!data || !data->isValid())
        return DataNaoDefinida;
    return data->toString(QStringLiteral("dd/")) + FuncoesPublicas::TextoMes(*data);
}

// This and the next two functions hand over to RegistoCompras, which decides the line's format,
// the file and how it is appended.
QString LinhaRegisto(const QDateTime &quando, const QString &obra, const QString &compra, const QString &alteracao,
                     const QString &utilizador)
{
    return RegistoCompras::Linha(quando, obra, compra, alteracao, utilizador);
}

QString FicheiroRegisto(const QString &pastaControlo)
{
    return RegistoCompras::Ficheiro(pastaControlo);
}

bool RegistaAlteracao(const QString &pastaControlo, const QString &linha)
{
    return RegistoCompras::Acrescenta(pastaControlo, linha);
}

} // namespace planocompras
