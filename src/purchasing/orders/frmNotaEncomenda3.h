#pragma once

#include "purchasing/orders/JanelaEncomenda.h"
#include "purchasing/orders/NotaEncomenda.h"

#include <optional>

class CommandB;
class QCheckBox;
class QLabel;
class QRadioButton;

// The kind of a comparison map's order, asked before the order can be written: a supply, a
// subcontract drawn up as an order note, or a subcontract contract. The opener sets MapaCompID and
// shows it modally; "Aceitar" stores the kind in the map's row, "Cancelar" and Esc write nothing
// and the opener reads the row again.
class frmNotaEncomenda3 final : public JanelaEncomenda
{
    Q_OBJECT
    Q_PROPERTY(qlonglong MapaCompID MEMBER MapaCompID)

public:
    explicit frmNotaEncomenda3(QWidget *parent = nullptr);

    qlonglong MapaCompID = 0;

    QLabel *Label1 = nullptr;
    QRadioButton *Option1 = nullptr; // "Fornecimento"
    QRadioButton *Option2 = nullptr; // "Subempreitada"
    QCheckBox *Check1 = nullptr;     // "Contrato de Subempreitada"
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Option1_Click();
    void Option2_Click();
    void Ok_Click();
    void Cancelar_Click() override;

protected:
    void Form_Load() override;

private:
    std::optional<NotaEncomenda::NotaMapa> m_lida; // the map's row as it opened; none once gone
};
