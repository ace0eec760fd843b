/*
 * Saves a tender's changed fields and its backlog steps together. The backlog file is attached to
 * the register's connection, and the backlog steps run inside the callback of the record's own
 * save, which puts both files in one transaction. The months MesesSeguintes lists can feed the
 * rows that Carteira carries in seguintes.
 */
#include "tenders/data/GravacaoOrcamento.h"

#include "platform/db/Database.h"
#include "tenders/data/ObrasAdjudicadas.h"

namespace GravacaoOrcamento {

Resultado Grava(const QString &pastaControlo, const RegistoOrcamentos::Registo &lido, const Campos &campos, const Carteira &carteira)
{
    db::Database base = RegistoOrcamentos::Abre(pastaControlo);
    QString alias;
    if (!carteira.vazia()) {
        // Opened on its own first, so that a missing file is told as missing and never made. Its
        // other writers wait for this save, and it for them, from the save's beginning.
        ObrasAdjudicadas::Abre(pastaControlo).close();
        alias = base.attach(ObrasAdjudicadas::CaminhoFicheiro(pastaControlo), QStringLiteral("adj"));
    }
    std::vector<std::pair<QString, db::Value>> lidos;
    for (const auto &[campo, valor] : campos)
        lidos.emplace_back(RegistoOrcamentos::NomeCampo(campo), lido[campo]);
    db::LoadedRecord registo =
        db::LoadedRecord::fromRead(QStringLiteral("orcam"), RegistoOrcamentos::NomeCampo(RegistoOrcamentos::Campo::id), lido[RegistoOrcamentos::Campo::id], lidos);
    for (const auto &[campo, valor] : campos)
        registo.set(RegistoOrcamentos::NomeCampo(campo), valor);
    Resultado r;
    r.gravacao = registo.save(base, {}, [&](db::Database &, const db::Value &) {
        if (carteira.vazia())
            return;
        ObrasAdjudicadas adj(base, alias);
        // Asked before the removal: a month whose only row is about to be removed still counts as
        // having rows, and so takes no copy.
        r.mesVazio = carteira.mesCopia.isValid() && !adj.MesTemLinhas(carteira.mesCopia);
        if (carteira.mesRemocao.isValid())
            r.removida = adj.RemovePrimeira(carteira.mesRemocao, carteira.inicioRemocao);
        if (r.mesVazio)
            r.copiadas = adj.CopiaMesAnterior(carteira.mesCopia);
        // Comes after the copy, so that a work already brought over from the previous month is
        // found here and not added twice.
        if (carteira.adjudicacao && !adj.MesTemObra(carteira.adjudicacao->data, carteira.inicioPresenca)) {
            adj.Acrescenta(carteira.adjudicacao->data, carteira.adjudicacao->obra, carteira.adjudicacao->valor);
            r.acrescentada = true;
        }
        for (const Carteira::Acrescento &a : carteira.seguintes)
            adj.Acrescenta(a.data, a.obra, a.valor);
    });
    if (!alias.isEmpty())
        base.detach(alias);
    if (r.gravacao.outcome == db::SaveResult::Outcome::Gone)
        throw RegistoEmFalta();
    return r;
}

std::vector<QDate> MesesSeguintes(const QDate &adjudicacao, const QDate &hoje)
{
    std::vector<QDate> meses;
    if (!adjudicacao.isValid() || adjudicacao.year() != hoje.year())
        return meses;
    // An award of 20 March seen on 5 June gives 1 April, 1 May and 1 June. A month later than
    // today fails the first test and gives none.
    for (QDate m(adjudicacao.year(), adjudicacao.month(), 1); m.addMonths(1) <= hoje;) {
        m = m.addMonths(1);
        meses.push_back(m);
    }
    return meses;
}

} // namespace GravacaoOrcamento
