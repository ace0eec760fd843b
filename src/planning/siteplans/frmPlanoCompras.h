#pragma once

// The first purchase plan window: one shared instance, loaded hidden by the site dashboard's
// purchase editor, which loads it (CarregaPlanoCompras) and hands it every change of a purchase
// (GravaAlteracoesCompras). Its second tab lays it out beside that editor; a purchase row selected
// there fills the editor.

#include "planning/siteplans/frmPlanoComprasBase.h"

class QCheckBox;
class QTabBar;
class QTextEdit;

class frmPlanoCompras final : public frmPlanoComprasBase
{
    Q_OBJECT

public:
    frmPlanoCompras();
    // Made and loaded hidden, as its callers expect.
    static frmPlanoCompras *Abre();

    QTabBar *TabStrip1 = nullptr; // "Plano Geral", "Plano de Compras"
    QLabel *Label2 = nullptr;     // site code
    QLabel *Label3 = nullptr;     // site director
    QCheckBox *suspensa = nullptr;
    QCheckBox *Imprimir4sem = nullptr;
    QTextEdit *RTB1 = nullptr;

    void Form_Load();
    Q_INVOKABLE void Actualizar() override;
    // Writes CompraNomeRecurso and the other purchase-edit globals into the purchase of grid row
    // nlinha, only what differs from the plan, and shows the row again.
    Q_INVOKABLE void GravaAlteracoesCompras(int nlinha);
    // Hides grid row nlinha, whose purchase folder the editor deleted.
    Q_INVOKABLE void OcultaLinha(int nlinha);
    void TabStrip1_Click();
    void EditarCompra();
    void suspensa_Click();
    void MSFG2_MouseDownNotas(int Button, int Shift, double x, double y);

protected:
    void EscreveTitulosColunas() override;
    bool EdicaoTarefaPermitida() const override;
    void DepoisDeCarregar() override;

private:
    // After a hand-over that was not stored: the plan read again, the purchase of uid shown in the
    // editor as stored, or the editor emptied when the purchase is gone.
    void MostraCompraGuardada(qint64 uid);
    bool m_aCarregar = false;
};
