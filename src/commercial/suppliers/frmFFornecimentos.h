#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

#include <array>
#include <vector>

class QCheckBox;

// The supplier documents: all of them, the last entered first, or only those still to pay,
// oldest first. "Ver PDF" marks the documents that have a PDF file, and a double click on the
// mark opens it; Shift+K recalculates the paid marks.
class frmFFornecimentos final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colTipo = 1, colNumero = 2, colFornecedor = 4, colNome = 5, colAnulada = 16, colPdf = 17, colPago = 18 };

    explicit frmFFornecimentos(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "Ver PDF"
    QCheckBox *Check2 = nullptr; // "ver apenas faturas a pagamento"
    CommandB *NovaFatura = nullptr;
    CommandB *CommandB2 = nullptr; // "Efetuar Pagamento"
    CommandB *CommandB1 = nullptr; // "Conta Corrente"

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    // Narrows the rows last read, without reading the file again.
    void Filtra(const QString &filtro) override;
    void MSFG_DblClick() override;
    void NovaFatura_Click();
    void CommandB2_Click();
    void CommandB1_Click();
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    void Form_Resize() override;

private:
    // A document as its row shows it: its 19 cells, each part kept as the grid keeps its columns:
    // every document's text of that part one after the other in one buffer, document d's from
    // m_inicios[part][d] to where the next one's begins. A long list keeps a few allocations, not
    // one per cell, and a filter key reads each part in order.
    static constexpr int kPartes = 19;
    static constexpr int kParteNome = colNome - 1;
    struct Documento
    {
        qint64 id = 0;
        bool anulada = false;
    };
    QStringView Parte(std::size_t documento, int parte) const;
    void Mostra(const QString &filtro);
    // The payment or the account of the current row's supplier, modal.
    void AbreDoFornecedorDaLinha(const QString &forma, bool pagamento);

    std::vector<Documento> m_documentos;
    std::array<QString, kPartes> m_partes;
    std::array<std::vector<quint32>, kPartes> m_inicios; // one more than the documents: the end
    // The suppliers' names in capitals, as the filter compares them, kept the same way: written at
    // the first filter of a load, as a list opened and left unfiltered never asks for them.
    QString m_nomes;
    std::vector<qsizetype> m_iniciosNomes;
    bool m_falhou = false; // the last read stopped part way
};
