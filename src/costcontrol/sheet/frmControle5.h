#pragma once

#include "costcontrol/sheet/ConferenciaJanelas.h"
#include "costcontrol/data/ConferenciaFaturas.h"

#include <vector>

class CommandB;
class QLabel;

// "Facturas em Conferência": every supplier posting of the outside program, over all works,
// whose check row is still empty, by work, supplier and date, with the signed total. A
// double-click on the "pdf" column of an entry opens its scanned PDF; anywhere else it checks
// the posting, storing the answer in its check row and telling the user the description the
// outside document should carry. The list can be sorted by supplier or by amount; the printout
// takes it in load order.
class frmControle5 final : public ListaConferencia
{
    Q_OBJECT

public:
    enum Coluna {
        ColFixa = 0,
        ColObra = 1,
        ColFornecedor = 2,
        ColTipo = 3,
        ColNumero = 4,
        ColData = 5,
        ColDescricao = 6,
        ColValor = 7,
        ColVazia = 8,
        ColPdf = 9,
        ColConferencia = 10,
        ColUtilizador = 11,
        ColObservacoes = 12,
        ColId = 13,
        NumColunas = 14
    };

    explicit frmControle5(QWidget *parent = nullptr);

    // The postings in load order, whatever the screen's sort.
    const ConferenciaFaturas::Pendentes &lista() const { return m_lista; }
    // The posting a grid row shows; null for the header.
    const ConferenciaFaturas::Pendente *Pendente(int linha) const;

    CommandB *Ok = nullptr;
    CommandB *ord1 = nullptr;
    CommandB *ord2 = nullptr;
    CommandB *ImprimirConf = nullptr;
    QLabel *Label3 = nullptr; // the total
    QLabel *Label4 = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Imprimir();

    void ord1_Click();
    void ord2_Click();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_DblClick() override;

private:
    void Form_Load() override;
    void CarregaFlexGrid();
    void MostraLista();
    void MostraLinha(int linha);
    void Confere(int linha);

    ConferenciaFaturas::Pendentes m_lista;
    std::vector<std::size_t> m_ordem; // grid row - 1 -> posting
};
