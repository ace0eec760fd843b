#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

// The firm's client invoices, newest first, cancelled ones in red, narrowed by client name as
// typed (in memory), sorted by a header click. A double click opens the invoice in the document
// editor and its row is read again by its ID when the editor closes; "Nova Fatura" adds one.
class frmFFaturasClientes final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colTipo = 1, colNumero = 2, colCliente = 4, colNome = 5, colData = 6, colAnulada = 16, colPdf = 17, colPago = 18 };

    explicit frmFFaturasClientes(QWidget *parent = nullptr);

    CommandB *NovaFatura = nullptr;

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    void Filtra(const QString &filtro) override;
    // Row n read again from its record by ID: gone, the row is removed; a read error reloads.
    void ActualizaLinha(int n);
    void MSFG_DblClick() override;
    void NovaFatura_Click();
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

private:
    struct Documento
    {
        qint64 id = 0;
        QString nome; // in capitals, as the filter compares it
        bool anulada = false;
        QStringList celulas;
    };
    void Mostra(const QString &filtro);
    void EscreveLinha(int linha, const Documento &d, bool corNegra);

    std::vector<Documento> m_documentos;
    bool m_falhou = false;
};
