#pragma once

#include "printing/NotasImpressao.h"

#include <QDialog>

class CommandB;
class QPlainTextEdit;

// Edits the price database's template of the header or footer note, which new budgets copy.
// Written at Ok in the price database's administrator mode only.
class frmNotasEditarModelo final : public QDialog
{
    Q_OBJECT

public:
    explicit frmNotasEditarModelo(bool cabecalho, QWidget *parent = nullptr);

    bool Cabecalho() const { return m_cabecalho; }

    QPlainTextEdit *Text1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Ok_Click();
    void Cancelar_Click();

private:
    bool m_cabecalho;
    NotasImpressao::NotaLida m_lida; // the template as read: what the save compares with
};
