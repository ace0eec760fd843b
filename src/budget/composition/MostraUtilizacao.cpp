/*
 * Collects all the texts before showing the first, so an empty list shows nothing, and Cancel
 * drops the texts that have not been shown yet.
 */
#include "budget/composition/MostraUtilizacao.h"

#include "common/MsgBoxCentrada.h"

namespace UtilizacaoComposicao {

void Mostra(db::Database &base, TabelasOrcamento::Conjunto conjunto, bool comArtigos, bool actividade, qint64 id,
            const QString &nome, std::optional<qint64> proposta)
{
    const Utilizacoes u = Lista(base, conjunto, comArtigos, actividade, id, nome, proposta);
    for (const QString &texto : u.textos)
        if (MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::OkCancelar, u.titulo) == MsgBoxCentrada::RespostaCancelar)
            return;
}

} // namespace UtilizacaoComposicao
