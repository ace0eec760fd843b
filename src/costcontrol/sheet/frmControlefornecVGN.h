#pragma once

#include "costcontrol/data/GanhoNegociacao.h"
#include "costcontrol/sheet/ListaObra.h"

#include <vector>

class CommandB;
class QLabel;

namespace db {
class Database;
}

// The purchase orders of all works placed in one month, with the awarded and budgeted values of
// each order's supply and its negotiation gain (VGN). The indicators open it modally on a month,
// as numbers; the month's label is only the caption the opener appends. A double-click on an
// order opens the supply editor on its supply, and the list is read again when it closes. The
// window only reads.
class frmControlefornecVGN : public ListaObra
{
    Q_OBJECT
    Q_PROPERTY(int ano MEMBER ano)
    Q_PROPERTY(int mes MEMBER mes)

public:
    enum Coluna {
        ColId = 0, ColObra = 1, ColData = 2, ColFornecimento = 3, ColFornecedor = 4, ColResponsavel = 5,
        ColAdjudicacao = 6, ColOrcamento = 7, ColVgn = 8, ColCodigo = 9, ColEncomenda = 10, NumColunas = 12
    };

    explicit frmControlefornecVGN(QWidget *parent = nullptr);

    int ano = 0;
    int mes = 0;

    CommandB *Ok = nullptr;

    // The orders listed, grid row r being Encomendas()[r - 1].
    const std::vector<GanhoNegociacao::Encomenda> &Encomendas() const { return m_encomendas; }

    Q_INVOKABLE void Actualizar();
    void CarregaFlexGrid();
    // Opens the supply editor on the order of the current row, then reads the list again.
    void EditarFornecimento();

protected:
    frmControlefornecVGN(const QString &formName, QWidget *parent);

    // The orders this list shows.
    virtual std::vector<GanhoNegociacao::Encomenda> LeEncomendas(db::Database &base);
    // After each load, for a list that shows totals of its own.
    virtual void MostraTotais() {}
    // The folders read from the settings as the window loads.
    virtual void LePastas();
    virtual void Form_Load();

    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_DblClick() override;
    void MSFG_KeyPress(int &KeyAscii) override;

    bool m_carregada = false;
    bool m_emCarregamento = false;

private:
    std::vector<GanhoNegociacao::Encomenda> m_encomendas;
};
