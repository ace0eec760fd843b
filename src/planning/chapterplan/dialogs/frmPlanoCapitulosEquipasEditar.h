#pragma once

// The composition of one team of the price database's planning catalogue, a modal dialog: its
// resources with their quantities, resources added from the planning-resource picker, quantities
// typed in place over the selected rows, a resource taken off. Every change is stored at once,
// by the team's and the resource's IDs, and needs the administrator mode of the price database;
// without it the commands are off and say why.

#include "common/grid/JanelaGrelha.h"
#include "planning/schedule/RegistoEquipas.h"

class CommandB;
class QLabel;

class frmPlanoCapitulosEquipasEditar final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qlonglong estaequipaID MEMBER estaequipaID)
    Q_PROPERTY(QString nomeequipa MEMBER nomeequipa)

public:
    explicit frmPlanoCapitulosEquipasEditar(QWidget *parent = nullptr);

    qlonglong estaequipaID = 0;
    QString nomeequipa;

    QLabel *Label1 = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Sair = nullptr;

    void Form_Load();
    Q_INVOKABLE void Actualizar();
    void Inserir_Click();
    void Eliminar_Click();
    using JanelaGrelha::MSFG_KeyDown;
    using JanelaGrelha::TXT_LostFocus;

protected:
    // The typed quantity into every selected row, checked once, in one transaction.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;

private:
    void CarregaEquipa();
    void ActivaComandos();

    std::vector<planning::MembroEquipaBase> m_membros;
    bool m_carregado = false;
};
