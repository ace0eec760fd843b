/*
 * Reads and writes a budget's lock flag through PropriedadesOrcamento, and makes an unlocked copy
 * beside a locked budget. The caller picks a free name with CaminhoCopiaDesbloqueada, then hands
 * it to CriaCopiaDesbloqueada, which clears the flag in the copy and not in the budget.
 */
#include "app/files/BloqueioOrcamento.h"

#include "storage/PropriedadesOrcamento.h"

#include <QFileInfo>

namespace BloqueioOrcamento {

bool LeBloqueioOrcamento(db::Database &orcamento)
{
    return PropriedadesOrcamento::Bloqueado(orcamento);
}

void GravaBloqueio(db::Database &orcamento, bool bloqueado)
{
    db::Transaction t(orcamento);
    // With 9 rows present, n runs 9, 10, 11 and three empty rows bring the table to 12.
    for (int n = PropriedadesOrcamento::NumeroLinhas(orcamento); n < PropriedadesOrcamento::LinhaBloqueio; ++n)
        PropriedadesOrcamento::Acrescentar(orcamento, QString());
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio,
                                  bloqueado ? QStringLiteral("True") : QStringLiteral("False"));
    t.commit();
}

QString CaminhoCopiaDesbloqueada(const QString &caminhoOrcamento)
{
    const QString base = caminhoOrcamento.left(std::max<qsizetype>(0, caminhoOrcamento.size() - 4))
                         + QStringLiteral(" - cópia desbloqueada");
    QString caminho = base + QStringLiteral(".bvx");
    // A journal left without its file also makes the name taken.
    for (int n = 2; QFileInfo::exists(caminho) || QFileInfo::exists(caminho + QStringLiteral("-journal")); ++n)
        caminho = base + QStringLiteral(" (%1).bvx").arg(n);
    return caminho;
}

void CriaCopiaDesbloqueada(db::Database &orcamento, const QString &copia)
{
    orcamento.backupTo(copia, [](db::Database &nova) { GravaBloqueio(nova, false); });
}

} // namespace BloqueioOrcamento
