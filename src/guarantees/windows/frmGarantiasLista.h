#pragma once

#include "guarantees/windows/JanelaGarantias.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The guarantees by date and, after them, one line per work in progress holding a retention on
// its invoicing. The entity box shows one entity's lines (or the retention lines) when chosen;
// "Ver todas as garantias" adds the inactive ones. A double-click on a guarantee opens its editor.
class frmGarantiasLista final : public JanelaGarantias
{
    Q_OBJECT

public:
    enum Coluna { colId = 0, colNumero = 1, colEntidade = 2, colData = 3, colObra = 4, colInicial = 5, colAtual = 6 };

    explicit frmGarantiasLista(QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label2 = nullptr;

    bool Form_Load();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void CarregaEntidades();
    // Shows the lines of the chosen entity (all of them for an item beginning "todas").
    void FiltraEntidade();
    void MSFG_DblClick() override;

protected:
    void Carrega() override;
};
