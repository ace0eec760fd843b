#pragma once

#include "common/ChildWindow.h"

#include <array>

class CommandB;
class QLabel;
class QLineEdit;
class QWidget;

// The entry to the configuration of cost control: the texts of purchase orders and subcontract
// contracts, and the users of cost control with their rights. A new dialog per use, modeless;
// only a user with the firm's right opens it.
class frmCCConfiguracoes final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmCCConfiguracoes(QWidget *parent = nullptr);

    // The firm's data boxes (name, address, postal code, taxpayer number, licence, site, e-mail)
    // stay hidden: nothing fills or stores them here, the firm's data having a window of their own.
    QWidget *DadosEmpresa = nullptr;
    std::array<QLineEdit *, 7> Text{};
    CommandB *CommandB1 = nullptr; // "Configurar Notas de Encomenda"
    CommandB *CommandB2 = nullptr; // "Configurar Utilizadores"
    CommandB *Ok = nullptr;        // "Aceitar"
    CommandB *Cancelar = nullptr;

    // A new order-text editor, modeless; the dialog stays open.
    void CommandB1_Click();
    // A new users window, modal; the dialog stays open behind it.
    void CommandB2_Click();
    void Ok_Click();
    void Cancelar_Click();

private:
    // The order-text editor's button works once that editor is part of the program.
    void ActivaNotasEncomenda();
};
