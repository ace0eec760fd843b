#pragma once

#include "guarantees/data/DadosGarantias.h"
#include "guarantees/windows/JanelaGarantias.h"

class QLineEdit;

// The guarantor entities, each with the current value of the guarantees under its name, below one
// line that sums the retentions of all works in progress. Entities are added, renamed and noted
// here; none is ever deleted.
class frmGarantiasEntidades final : public JanelaGarantias
{
    Q_OBJECT

public:
    enum Coluna { colId = 0, colEntidade = 1, colSoma = 2, colObs = 3 };

    explicit frmGarantiasEntidades(QWidget *parent = nullptr);

    CommandB *Inserir = nullptr;
    CommandB *Remover = nullptr;

    bool Form_Load();
    void Inserir_Click();
    void Remover_Click();
    void MSFG_DblClick() override;

protected:
    void Carrega() override;
};

// One entity's name and notes. "Sair" stores them as typed; "Cancelar" and Esc store nothing.
class frmGarantiasEntidadesEditar final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmGarantiasEntidadesEditar(QWidget *parent = nullptr);

    qint64 Id = 0;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *CommandB1 = nullptr;

    // False when the entity is not there (the user has been told).
    bool Form_Load();
    void Ok_Click();
    void CommandB1_Click();
    bool gravado() const { return m_gravado; }

private:
    DadosGarantias::Entidade m_lida; // the entity as read
    bool m_gravado = false;
};
