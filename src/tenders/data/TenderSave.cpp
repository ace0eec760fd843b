/*
 * Saves a tender's changed fields together with the awarded-works rows that follow from them,
 * inside one transaction. The works file is attached to the register's connection before the
 * transaction starts and detached after the commit. MesesSeguintes works out the months after an
 * award, up to today.
 */
#include "tenders/data/TenderSave.h"

#include "platform/db/Database.h"
#include "tenders/data/AwardedWorksStore.h"

namespace TenderSave {

Resultado Grava(const QString &pastaControlo, qint64 id, const Campos &campos, const Carteira &carteira)
{
    db::Database base = TenderStore::Abre(pastaControlo);
    const QString alias = QStringLiteral("adj");
    if (!carteira.vazia()) {
        const QString caminho = AwardedWorksStore::CaminhoFicheiro(pastaControlo);
        // Opened on its own first, so that a missing file is told as missing and never made.
        AwardedWorksStore::Abre(pastaControlo).close();
        base.attach(caminho, alias);
    }
    Resultado r;
    {
        db::Transaction t(base);
        // An UPDATE that matches no row is not an error, so the row is counted first, before
        // anything is written.
        if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM orcam WHERE id = ?"), {id}).toLong() == 0)
            throw RegistoEmFalta();
        if (!carteira.vazia()) {
            AwardedWorksStore adj(base, alias);
            // Judged before the removal below: a month emptied by that removal does not count as
            // empty and gets no copy.
            r.mesVazio = carteira.mesCopia.isValid() && !adj.MesTemLinhas(carteira.mesCopia);
            if (carteira.mesRemocao.isValid())
                r.removida = adj.RemovePrimeira(carteira.mesRemocao, carteira.inicioRemocao);
            if (r.mesVazio)
                r.copiadas = adj.CopiaMesAnterior(carteira.mesCopia);
            // Tested after the copy, so a work that the copied rows already brought into this
            // month is not added again.
            if (carteira.adjudicacao && !adj.MesTemObra(carteira.adjudicacao->data, carteira.inicioPresenca)) {
                adj.Acrescenta(carteira.adjudicacao->data, carteira.adjudicacao->obra, carteira.adjudicacao->valor);
                r.acrescentada = true;
            }
            for (const Carteira::Acrescento &a : carteira.seguintes)
                adj.Acrescenta(a.data, a.obra, a.valor);
        }
        // Without fields the SET list would be empty and the SQL invalid. Values go in the order
        // of their placeholders, with id last.
        if (!campos.empty()) {
            QStringList partes;
            db::Params valores;
            for (const auto &[campo, valor] : campos) {
                partes << db::Database::quoteIdentifier(TenderStore::NomeCampo(campo)) + QStringLiteral(" = ?");
                valores.push_back(valor);
            }
            valores.push_back(id);
            base.execute(QStringLiteral("UPDATE orcam SET %1 WHERE id = ?").arg(partes.join(QStringLiteral(", "))), valores);
        }
        t.commit();
    }
    if (!carteira.vazia())
        base.detach(alias);
    return r;
}

std::vector<QDate> MesesSeguintes(const QDate &adjudicacao, const QDate &hoje)
{
    std::vector<QDate> meses;
    if (!adjudicacao.isValid() || adjudicacao.year() != hoje.year())
        return meses;
    // An award on 2024-03-15 seen on 2024-05-01 gives 1 April and 1 May. The award's own month is
    // left out, and a month counts from its first day.
    for (QDate m(adjudicacao.year(), adjudicacao.month(), 1); m.addMonths(1) <= hoje;) {
        m = m.addMonths(1);
        meses.push_back(m);
    }
    return meses;
}

} // namespace TenderSave
