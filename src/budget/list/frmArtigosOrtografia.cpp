// The spelling check of the unit-price list's descriptions.

#include "budget/list/frmArtigos.h"

#include "common/controls/LimiteTexto.h"
#include "common/Globais.h"
#include "common/VerificacaoOrtografica.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>

void frmArtigos::VerificacaoOrtografica()
{
    // The description column, stored through the list's own commit, one undo step a row.
    OrtografiaGrelha alvo(
        *MSFG, ColDescricao, {},
        [this](int linha, int coluna, const QString &texto) {
            // The edit box may still hold a shorter column's limit; a description passes whole.
            LimiteTexto::Para(*TXT, 0);
            TXT->setText(texto);
            return registar(linha, coluna);
        },
        [] { return OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly(); });
    ::VerificacaoOrtografica::Verifica(alvo);
}
