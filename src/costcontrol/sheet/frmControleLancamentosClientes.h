#pragma once

#include "common/grid/JanelaGrelha.h"
#include "costcontrol/data/CorrecoesClientes.h"

#include <vector>

class CommandB;

// The client correction entries of every work, in the table's order: added and changed in their
// dialog, removed after a question. Rows carry their entry's ID, by which every command acts.
class frmControleLancamentosClientes final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColCliente, ColObra, ColDescricao, ColValor, ColData, NumColunas };

    explicit frmControleLancamentosClientes(QWidget *parent = nullptr);

    CommandB *Inserir = nullptr;
    CommandB *Remover = nullptr; // "Eliminar"
    CommandB *Ok = nullptr;      // "Sair"

    void Form_Load();
    // (Re)loads the list; a file or table that cannot be read is named and leaves the header alone.
    void CarregaFlexGrid();
    Q_INVOKABLE void Actualizar();
    // A new entry in its dialog; the list is loaded again however the dialog ends.
    void Inserir_Click();
    // Removes, after asking, the entry of the current row; nothing on the header row.
    void Remover_Click();
    void Ok_Click();
    // The entry of row linha in its dialog; nothing for the header row.
    void EditaLinha(int linha);

protected:
    // A double-click on a data row changes its entry; on the header it does nothing.
    void MSFG_DblClick() override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void AbreDialogo(bool editar, qint64 id);
    qint64 IdLinha(int linha) const;
    void AjustaColunas();

    std::vector<CorrecoesClientes::Lancamento> m_lista;
};
