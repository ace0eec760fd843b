#pragma once

#include <QWidget>

class QComboBox;

// A combo box with a drawn button laid over its own: two lines forming a downward chevron.
class BrevantixCombo final : public QWidget
{
    Q_OBJECT

public:
    explicit BrevantixCombo(QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QWidget *Picture1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void colocaBotao();
};
