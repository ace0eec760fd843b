#pragma once

#include "budget/engine/MargensOrcamento.h"
#include "common/ChildWindow.h"

#include <array>

class CommandB;
class QLabel;
class QLineEdit;

// Margins by cost class: the whole budget's cost of each resource type and of the direct prices,
// the margin and sale value six multipliers give, and the overall multiplier that results.
// Typing a multiplier only simulates; "Aplicar" gives every article the cost-weighted mean of the
// multipliers over its own composition and keeps the six in the budget, over the ones another
// user applied meanwhile (one this user changed too is refused). Closing otherwise writes
// nothing. A variant weighs the lines of one extra-works proposal instead (Proposta).
class frmMargens : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmMargens(QWidget *parent = nullptr);

    std::array<QLineEdit *, MargensTipo::NumClasses> Text1{};
    std::array<QLabel *, 7> Label1{}; // costs, then the total
    std::array<QLabel *, 8> Label6{}; // margin values, the total, then the overall multiplier
    std::array<QLabel *, 7> Label7{}; // sale values, then the total
    CommandB *Aplicar = nullptr;
    CommandB *Cancelar = nullptr;
    QLabel *Picture8 = nullptr;

    const MargensTipo::Multiplicadores &multiplicadores() const { return m_m; }
    const MargensTipo::Custos &custos() const { return m_custos; }

    // Commits box i: its expression becomes multiplier i (0 or a refused expression puts the
    // multiplier back in the box).
    void Text1_LostFocus(int i);
    void Aplicar_Click();
    void Cancelar_Click();

protected:
    frmMargens(const QString &formName, QWidget *parent);

    // The extra-works proposal whose lines are weighed and given margins; 0 for the budget's
    // articles.
    virtual qint64 Proposta() const { return 0; }

    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void Form_Load();
    bool LeGuardados();
    void MostraTotais();
    void MostraMultiplicador(int i);

    bool m_carregada = false;
    bool m_aFechar = false; // the boxes commit nothing more
    MargensTipo::Multiplicadores m_m{};
    MargensTipo::Multiplicadores m_lidos{}; // as read, which applying compares with
    MargensTipo::Custos m_custos;
};
