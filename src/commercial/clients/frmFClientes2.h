#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

// The firm's own clients, newest first, found by typing part of a name (the rows read at opening
// are narrowed in memory), sorted by a header click. A client is opened or added in the client
// record window; its return reads the list again and selects the same row position.
class frmFClientes2 final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colCliente = 1, colNome = 2, colAtivo = 8, colCredito = 15, colDebito = 17, colSaldo = 19 };

    explicit frmFClientes2(QWidget *parent = nullptr);

    CommandB *NovoCliente = nullptr;

    // Opens on the ledger made ready (the clients copied on first use); false when it must not open.
    bool Form_Load();
    void Carrega(const QString &filtro) override;
    void Filtra(const QString &filtro) override;
    // The selected block; the formatted amount columns are left out.
    Q_INVOKABLE void Copiar();
    void NovoCliente_Click();
    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

private:
    struct Cliente
    {
        qint64 id = 0;
        QString nome; // in capitals, as the filter compares it
        QStringList celulas;
    };
    void Mostra(const QString &filtro);
    // The client record window over that client number (0: a new client), modal.
    void AbreRegisto(qint64 cliente, const QString &titulo);

    std::vector<Cliente> m_clientes;
};
