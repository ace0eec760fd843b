#pragma once

#include "common/ChildWindow.h"
#include "printing/NotasImpressao.h"

class CommandB;
class QPlainTextEdit;

// Edits the budget's header or footer note of the printouts, beside the print dialog. The note
// is read when the window opens and written at Ok; Cancel and the title-bar button write
// nothing, also after the template was imported into the box.
class frmNotasEditar final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(bool Cabecalho READ Cabecalho WRITE setCabecalho)

public:
    explicit frmNotasEditar(QWidget *parent = nullptr);

    bool Cabecalho() const { return m_cabecalho; }
    // Which note: true the header's, false the footer's; reads it into the box.
    void setCabecalho(bool cabecalho);

    QPlainTextEdit *Text1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *Editar = nullptr;
    CommandB *Importar = nullptr;

    void Ok_Click();
    void Cancelar_Click();
    // "Editar Modelo": the price database's template of the same note, modal.
    void Editar_Click();
    // "Importar Modelo": the template's note into the box, stored at Ok.
    void Importar_Click();

private:
    bool m_cabecalho = true;
    NotasImpressao::NotaLida m_lida; // the note as read: what the save compares with
};
