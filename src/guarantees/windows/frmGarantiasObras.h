#pragma once

#include "guarantees/data/DadosGarantias.h"
#include "guarantees/windows/JanelaGarantias.h"

#include <QHash>

class QCheckBox;
class QLabel;

// The entry to the guarantees: the firm's works with their guarantee state (provisional
// acceptance, inspection, reduction, cash retention), the sums of their guarantees and the totals
// of all listed works. Its opening brings the guarantee tables and fields of an older database up
// to date. The invoicing totals behind the retentions are read once per window for all works
// that hold one, again on Actualizar.
class frmGarantiasObras final : public JanelaGarantias
{
    Q_OBJECT

public:
    enum Coluna { colRef = 1, colNObra = 2, colObra = 3, colRececao = 4, colInicial = 5, colAberto = 6, colDinheiro = 7, colObs = 8 };

    explicit frmGarantiasObras(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr;
    CommandB *Inserir = nullptr;
    QLabel *Label2 = nullptr;

    // The right, the upkeep of the database, then the list; false when the window must not open.
    bool Form_Load();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void Check1_Click();
    void Inserir_Click();
    void MSFG_DblClick() override;

    // The invoicing totals the window holds, by work code.
    const QHash<QString, double> &faturacoes() const { return m_faturacao; }

protected:
    void Carrega() override;

private:
    void abreFicha(const QString &codigo, bool nova);
    QHash<QString, double> m_faturacao;
};
