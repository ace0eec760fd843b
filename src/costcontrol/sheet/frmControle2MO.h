#pragma once

#include "costcontrol/sheet/ListaObra.h"
#include "costcontrol/data/FolhaCustos.h"

class CommandB;
class QLabel;

// The labour and equipment cost of one work month by month, with the total of the months below
// the grid: a new window per double-click on the cost sheet's labour row, each listing the
// months as they stood when it opened. It only reads.
class frmControle2MO final : public ListaObra
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)

public:
    enum Coluna { ColId = 0, ColMes = 1, ColCusto = 2, ColMarca = 3, NumColunas = 4 };

    explicit frmControle2MO(QWidget *parent = nullptr);

    // The work whose months are listed, set before the window shows.
    QString obra;

    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr; // the total
    QLabel *Label2 = nullptr;

    const FolhaCustos::CustosMensais &custos() const { return m_custos; }

    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyPress(int &KeyAscii) override;

private:
    void Form_Load();
    void CarregaFlexGrid();

    bool m_carregada = false;
    FolhaCustos::CustosMensais m_custos;
};
