#pragma once

#include "common/grid/JanelaGrelha.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <vector>

class CommandB;

// The tenders of a period, modal: those whose proposal date ("apresentadas") or award date
// ("adjudicadas", awarded ones only) falls from data for NumeroMeses months, in proposal-date
// order, coloured by their stage. A double-click opens a tender's record; the list is then read
// again and the same tender selected. The opener sets data (a month label or a short date),
// NumeroMeses, TipoLista and the caption.
class frmControleOrcamMensal2 final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString data MEMBER data)
    Q_PROPERTY(int NumeroMeses MEMBER NumeroMeses)
    Q_PROPERTY(QString TipoLista MEMBER TipoLista)

public:
    enum Coluna { colId = 0, colRef = 1, colEstado = 2, colObra = 3, colOrdenacao = 22, NumeroColunas = 23 };

    explicit frmControleOrcamMensal2(QWidget *parent = nullptr);

    QString data;
    int NumeroMeses = 0;
    QString TipoLista;
    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void editarDados(int numerolinha);
    Q_INVOKABLE void AbrePasta(const QString &referencia);

    void CarregaFlexGrid();
    // The first day of the period: data read as a month label or as a short date.
    QDate InicioPeriodo() const;

    void MSFG_DblClick() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;

private:
    void Form_Load();

    bool m_carregada = false;
    bool m_aCarregar = false;
};
