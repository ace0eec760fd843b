#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

#include <memory>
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
    bool TextosColuna(int c, std::vector<QString> &textos) override;
    void MostraPorOrdem(const std::vector<std::size_t> &ordem) override;

private:
    // The documents last read, each kept as its cells' values, and the rows shown, by their places
    // in it: a cell's text is written when the grid reads it (most of a long list's rows are never
    // on show), the whole list's fields read a block at a time as the grid asks for them, and a
    // filter key narrows the rows without reading the file again.
    struct Lista;
    void Mostra(const QString &filtro);
    // The documents at those places shown, in that order.
    void MostraVistos(std::shared_ptr<std::vector<quint32>> vistos);
    // The payment or the account of the current row's supplier, modal.
    void AbreDoFornecedorDaLinha(const QString &forma, bool pagamento);

    std::shared_ptr<Lista> m_lista;
    std::shared_ptr<std::vector<quint32>> m_vistos; // the places of the rows shown, in their order
    // On files, the suppliers' names in capitals, as the filter compares them, kept as the grid
    // keeps its columns: written at the first filter of a load, as a list opened and left
    // unfiltered never asks for them.
    QString m_nomes;
    std::vector<qsizetype> m_iniciosNomes;
    bool m_falhou = false; // the last read stopped part way
};
