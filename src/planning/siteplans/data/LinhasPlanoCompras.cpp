/*
 * Turns an open plan and the site's folders on disk into one flat vector of rows, and carries an
 * editor's changes back into the plan. Carrega builds the rows in plan order and marks each folder
 * a purchase claims, so that the unclaimed ones can follow at the end. After a save through
 * GravaEdicao, ReescreveCompra reads a single row again and keeps its place in the vector.
 * Indicadores derives its counts from the rows on each call, while the pending preparations come
 * from a list that Carrega alone fills. Lead times are stored in minutes and compared in whole
 * weeks.
 */
#include "planning/siteplans/data/LinhasPlanoCompras.h"

#include "common/MesTexto.h"
#include "firm/PastaObra.h"
#include "firm/RegistoCompras.h"
#include "platform/fs/StoredPath.h"

#include <QFile>
#include <QSet>

#include <cmath>

namespace planocompras {

using office::PlanField;
using office::ResourceField;

// The extern declaration in the header gives this constant external linkage; a namespace-level
// const without one would be private to this source file.
const QString DataNaoDefinida = QStringLiteral("ND");

namespace {

// Strictly before: a deadline that falls on hoje is not late yet, and an unset or invalid date
// never is.
bool antesDe(const std::optional<QDate> &data, const QDate &hoje)
{
    return data && data->isValid() && *data < hoje;
}

// Rounds to the nearest week, halves away from zero: 5000 minutes give 1 (1.49 weeks), 5040 give 2
// (exactly 1.5). Rows and GravaEdicao must round alike, or an untouched lead time would look
// changed.
qint64 semanas(qint64 minutos)
{
    return std::llround(double(minutos) / double(MinutosSemana));
}

} // namespace

// Rows of the other types answer false, so callers can ask any row without checking its type
// first.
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

// Adds the rounded weeks, not the raw minutes: an award on 1 March with 6720 minutes is 2 weeks,
// hence 15 March.
std::optional<QDate> LinhaPlanoCompras::dataExecucao() const
{
    if (!dataAdjudicacao || !dataAdjudicacao->isValid())
        return std::nullopt;
    return dataAdjudicacao->addDays(7 * semanasAdjudicacao());
}

// Leaves the task and folder fields at their defaults, because the resource alone does not tell
// them; Carrega and ReescreveCompra fill them afterwards.
LinhaPlanoCompras ModeloPlanoCompras::LeCompra(const office::ProjectPlan &plano, qint64 uid)
{
    LinhaPlanoCompras l;
    l.tipo = TipoLinha::Compra;
    l.uid = uid;
    l.nome = plano.resourceNameOf(uid);
    // The plan holds the PAM state as a floating-point number, so it is rounded rather than cut:
    // 1.9999 reads as 2, not 1.
    l.pam = int(std::lround(plano.resourceNumber(uid, ResourceField::Pam)));
    l.dataConsulta = plano.resourceDate(uid, ResourceField::ConsultationDeadline);
    l.dataAdjudicacao = plano.resourceDate(uid, ResourceField::AwardDeadline);
    l.consultado = plano.resourceFlag(uid, ResourceField::Consulted);
    l.adjudicado = plano.resourceFlag(uid, ResourceField::Awarded);
    l.minutosConsulta = plano.resourceMinutes(uid, ResourceField::ConsultationLead);
    l.minutosAdjudicacao = plano.resourceMinutes(uid, ResourceField::AwardLead);
    l.observacao = plano.resourceText(uid, ResourceField::Observation);
    l.critico = plano.resourceFlag(uid, ResourceField::Critical);
    l.processo = plano.resourceFlag(uid, ResourceField::Process);
    l.dataCritica = plano.resourceDate(uid, ResourceField::CriticalDate);
    return l;
}

// Works in both directions: the row receives the folder's path and reference, and the folder is
// marked as claimed, which keeps it out of the folder rows at the end of Carrega.
void ModeloPlanoCompras::AssociaPasta(LinhaPlanoCompras &linha)
{
    if (!pastas.PastaObraEncontrada)
        return;
    if (PastaCompra *p = PastaDaCompra(pastas, linha.nome)) {
        p->PastaAssociada = true;
        linha.caminhoPasta = p->CaminhoPasta;
        linha.refPasta = p->RefPasta;
    } else {
        // Only the reference is cleared. The path stays as it was: empty on a row fresh from
        // LeCompra, the former path on one rewritten by ReescreveCompra.
        linha.refPasta.clear();
    }
}

// The order matters: the folders must be listed before the purchases are matched to them, and all
// purchases matched before the leftover folders are added. A null plano skips the middle part
// only.
void ModeloPlanoCompras::Carrega(const office::ProjectPlan *plano, const QString &pastaObras, const QString &codigo)
{
    linhas.clear();
    m_preparacoesAtrasadas.clear();
    planoLido = plano != nullptr;

    const QString pastaObra = PastaObra::Procura(pastaObras, codigo).PastaDaObra;
    pastas.PastaObraEncontrada = !pastaObra.isEmpty();
    if (pastas.PastaObraEncontrada)
        pastas.PastaObra = pastaObra;
    ProcuraPastaCompra(pastas);

    if (plano) {
        // Resources already given a row. One assigned to several tasks is listed under the first
        // of them in plan order, so it is also counted once in the late figures.
        QSet<qint64> listadas;
        for (const office::PlanTask &t : plano->tasks()) {
            // Pending preparations are collected from tasks of every outline level, although only
            // those of level 1 get a row. No date is compared here: a text that is not blank and
            // not marked done is enough.
            const QString preparacao = t.text(PlanField::Preparation);
            if (!preparacao.trimmed().isEmpty() && !t.flag(PlanField::PreparationDone))
                m_preparacoesAtrasadas << preparacao;
            if (t.outlineLevel() == 1) {
                LinhaPlanoCompras l;
                l.tipo = TipoLinha::Tarefa;
                l.uid = t.uid();
                l.nome = t.name();
                l.preparacao = preparacao;
                l.observacao = t.text(PlanField::Observations);
                linhas.push_back(std::move(l));
            }
            // Assignments of sub-tasks are read too. Their purchases land below the latest level 1
            // heading, while tarefaUid and tarefaNome name the sub-task that really carries them.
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

    // The heading is added just before the first folder that passes the filter, so a site with
    // every folder claimed gets no empty section.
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

// An index out of range or on a row that is no purchase changes nothing, so a stale grid index
// does no harm here. The pending preparations are not read again; that takes a full Carrega.
void ModeloPlanoCompras::ReescreveCompra(std::size_t indice, const office::ProjectPlan &plano)
{
    if (indice >= linhas.size() || linhas[indice].tipo != TipoLinha::Compra)
        return;
    LinhaPlanoCompras &antiga = linhas[indice];
    LinhaPlanoCompras nova = LeCompra(plano, antiga.uid);
    // The plan read does not supply these three, so they are carried over before the old row is
    // overwritten.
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

// Without a plan both counts stay at -1, which keeps "not computed" apart from a true zero. A
// purchase late in both steps counts in both figures, but only late awards are listed by name.
IndicadoresAtraso ModeloPlanoCompras::Indicadores(const QDate &hoje) const
{
    IndicadoresAtraso ind;
    if (!planoLido)
        return ind;
    ind.consultasAtrasadas = 0;
    ind.comprasAtrasadas = 0;
    for (const LinhaPlanoCompras &l : linhas) {
        if (l.consultaAtrasada(hoje))
            ++ind.consultasAtrasadas;
        if (l.compraAtrasada(hoje)) {
            ++ind.comprasAtrasadas;
            // Each entry ends with its separator, the last one too: "Portas (urgente); Tintas; ".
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

// The result serves as the `lida` of GravaEdicao, so the lead times must be the rounded weeks the
// editor displays.
EdicaoCompra EdicaoDaLinha(const LinhaPlanoCompras &linha)
{
    return {linha.nome,         linha.consultado,          linha.adjudicado, linha.pam, linha.semanasConsulta(),
            linha.semanasAdjudicacao(), linha.observacao};
}

// Runs in three stages: read the plan's present values, decide on every item, then write.
// resultado is touched only on a conflict, and mudou tells whether at least one item was written.
GravacaoEdicao GravaEdicao(office::ProjectPlan &plano, qint64 uid, const EdicaoCompra &lida, const EdicaoCompra &edicao,
                           const QDate &hoje)
{
    using office::ResourceField;
    // Read in the units of the editor, so that all three sides compare alike. A stored 3500
    // minutes reads as 1 week and keeps its 3500 unless the user picks another number of weeks.
    const EdicaoCompra agora{plano.resourceNameOf(uid),
                             plano.resourceFlag(uid, ResourceField::Consulted),
                             plano.resourceFlag(uid, ResourceField::Awarded),
                             std::lround(plano.resourceNumber(uid, ResourceField::Pam)),
                             semanas(plano.resourceMinutes(uid, ResourceField::ConsultationLead)),
                             semanas(plano.resourceMinutes(uid, ResourceField::AwardLead)),
                             plano.resourceText(uid, ResourceField::Observation)};
    GravacaoEdicao g;
    // Each item the user changed: written when the plan still holds what was shown, left when
    // it holds the new value already, and a conflict otherwise. Nothing is written before all
    // are checked.
    enum class Passo { Nada, Escreve, Conflito };
    // With PAM shown as 1 and edited to 2: a stored 1 is written over, a stored 2 needs nothing, a
    // stored 3 is a conflict.
    const auto decide = [](const auto &mostrado, const auto &novo, const auto &guardado) {
        if (novo == mostrado || novo == guardado)
            return Passo::Nada;
        return guardado == mostrado ? Passo::Escreve : Passo::Conflito;
    };
    // A PAM outside the range counts as untouched: it is neither written nor reported, and the
    // other items are still saved.
    const bool pamValido = edicao.pam >= 0 && edicao.pam <= 3;
    // The positions in this array are the numbers passed to escreve and passo below, so a new or
    // moved entry means renumbering those calls.
    const struct
    {
        const char *campo;
        Passo passo;
        db::Value guardado;
    } itens[] = {
        {"consultado", decide(lida.consultado, edicao.consultado, agora.consultado), agora.consultado},
        {"adjudicado", decide(lida.adjudicado, edicao.adjudicado, agora.adjudicado), agora.adjudicado},
        {"pam", pamValido ? decide(lida.pam, edicao.pam, agora.pam) : Passo::Nada, qint64(agora.pam)},
        {"nome", decide(lida.nome, edicao.nome, agora.nome), agora.nome},
        {"semanasConsulta", decide(lida.semanasConsulta, edicao.semanasConsulta, agora.semanasConsulta), agora.semanasConsulta},
        {"semanasAdjudicacao", decide(lida.semanasAdjudicacao, edicao.semanasAdjudicacao, agora.semanasAdjudicacao),
         agora.semanasAdjudicacao},
        {"observacao", decide(lida.observacao, edicao.observacao, agora.observacao), agora.observacao},
    };
    // The first conflict in array order is the one reported, even when several items clash.
    for (const auto &i : itens)
        if (i.passo == Passo::Conflito) {
            g.resultado.outcome = db::SaveResult::Outcome::Conflict;
            g.resultado.field = QString::fromLatin1(i.campo);
            g.resultado.stored = i.guardado;
            return g;
        }
    // Answers whether item i is to be written and records the change in mudou, so every write has
    // to be asked for through it.
    const auto escreve = [&](int i) {
        if (itens[i].passo != Passo::Escreve)
            return false;
        g.mudou = true;
        return true;
    };
    // Reaching the flag write means the stored flag differs from feito, so a step already marked
    // done never has its day moved to hoje.
    const auto passo = [&](int i, ResourceField marca, ResourceField dia, bool feito) {
        if (!escreve(i))
            return;
        plano.setResourceFlag(uid, marca, feito);
        // The day a step was done is the day it was first marked so; undoing keeps it.
        if (feito)
            plano.setResourceDate(uid, dia, hoje);
    };
    passo(0, ResourceField::Consulted, ResourceField::ConsultationDoneOn, edicao.consultado);
    passo(1, ResourceField::Awarded, ResourceField::AwardDoneOn, edicao.adjudicado);
    if (escreve(2))
        plano.setResourceNumber(uid, ResourceField::Pam, double(edicao.pam));
    if (escreve(3))
        plano.setResourceName(uid, edicao.nome);
    if (escreve(4))
        plano.setResourceMinutes(uid, ResourceField::ConsultationLead, edicao.semanasConsulta * MinutosSemana);
    if (escreve(5))
        plano.setResourceMinutes(uid, ResourceField::AwardLead, edicao.semanasAdjudicacao * MinutosSemana);
    if (escreve(6))
        plano.setResourceText(uid, ResourceField::Observation, edicao.observacao);
    return g;
}

// Unset and invalid dates both give "ND". Only the day is formatted here; the rest of the text
// comes from TextoMes.
QString TextoData(const std::optional<QDate> &data)
{
    if (!data || !data->isValid())
        return DataNaoDefinida;
    return data->toString(QStringLiteral("dd/")) + FuncoesPublicas::TextoMes(*data);
}

// This and the next two functions only forward to RegistoCompras, which keeps the log's layout and
// location in one place.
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
