// The spelling check of the unit-price list's descriptions.

#include "budget/list/frmArtigos.h"

#include "common/Globais.h"
#include "common/VerificacaoOrtografica.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>

namespace {

// The description column, stored through the list's own commit, one undo step a row.
class OrtografiaArtigos final : public AlvoOrtografia
{
public:
    explicit OrtografiaArtigos(frmArtigos &lista) : m_lista(lista) {}

    int primeiraLinha() const override { return m_lista.MSFG->FixedRows(); }
    int numeroLinhas() const override { return m_lista.MSFG->Rows(); }
    QString texto(int linha) const override { return m_lista.MSFG->TextMatrix(linha, frmArtigos::ColDescricao); }
    bool grava(int linha, const QString &texto) override
    {
        // The edit box may still hold a shorter column's limit; a description passes whole.
        m_lista.TXT->setMaxLength(32767);
        m_lista.TXT->setText(texto);
        return m_lista.registar(linha, frmArtigos::ColDescricao);
    }
    void mostra(int linha) override
    {
        m_lista.MSFG->setTopRow(linha);
        m_lista.MSFG->setRow(linha);
        m_lista.MSFG->setCol(frmArtigos::ColDescricao);
    }
    bool bloqueado() const override { return OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly(); }

private:
    frmArtigos &m_lista;
};

} // namespace

void frmArtigos::VerificacaoOrtografica()
{
    OrtografiaArtigos alvo(*this);
    ::VerificacaoOrtografica::Verifica(alvo);
}
