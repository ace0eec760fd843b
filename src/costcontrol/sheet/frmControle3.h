#pragma once

#include "costcontrol/sheet/ConferenciaJanelas.h"
#include "costcontrol/data/ConferenciaFaturas.h"

class CommandB;
class QLabel;

// The documents of one supplier or client at the current work, with their total: a supplier's
// from the firm's own tables with their checks, a client's from the own tables or from the
// outside program's postings as the data mode says, advances in red and out of the total. A
// double-click checks a supplier document, opens its scanned PDF (from the "pdf" column), or, on
// a client row, asks whether it is an advance. Opened modally by the cost sheet with
// NumeroDocumento and TipoEntidadeDocumento set; Confer tells it afterwards whether every
// listed document is checked.
class frmControle3 final : public ListaConferencia
{
    Q_OBJECT
    Q_PROPERTY(bool Confer READ Confer)

public:
    enum Coluna {
        ColFixa = 0,
        ColTipo = 1,
        ColNumero = 2,
        ColData = 3,
        ColDescricao = 4,
        ColValor = 5,
        ColLado = 6,
        ColPdf = 7,
        ColConferida = 8,
        ColUtilizador = 9,
        ColObservacoes = 10,
        ColId = 11,
        NumColunas = 12
    };

    explicit frmControle3(QWidget *parent = nullptr);

    bool Confer() const { return m_confer; }
    const ConferenciaFaturas::Lista &lista() const { return m_lista; }

    CommandB *Ok = nullptr;
    QLabel *Label3 = nullptr; // the total
    QLabel *Label4 = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_DblClick() override;

private:
    void Form_Load() override;
    void CarregaFlexGrid();
    void MostraLinha(int linha);
    void Adiantamento(int linha);
    void AbrePdf(int linha);
    void ConfereDocumento(int linha);
    ConferenciaFaturas::Pedido pedido() const;
    const ConferenciaFaturas::Documento *Documento(int linha) const;

    bool m_confer = true;
    ConferenciaFaturas::Lista m_lista;
};
