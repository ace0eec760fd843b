#pragma once

#include "common/ChildWindow.h"
#include "tenders/data/PastasOrcamentos.h"

#include <QString>

#include <array>

class CommandB;
class QCalendarWidget;
class QLineEdit;
class QRadioButton;

// A tender's state, set in a modal dialog: the state is the prefix of the name of the tender's
// budget folder, so OK renames the folder when the state or its date changed. The two dated
// states need a date "yyyy.mm.dd" in their box. Esc and "Cancelar" rename nothing. The opener
// sets NomeObra (the caption), referencia and Estado (the state as the register shows it).
class frmControleOrcam3 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString NomeObra MEMBER NomeObra)
    Q_PROPERTY(QString referencia MEMBER referencia)
    Q_PROPERTY(QString Estado MEMBER Estado)

public:
    explicit frmControleOrcam3(QWidget *parent = nullptr);

    QString NomeObra;
    QString referencia;
    QString Estado;

    // Option1 to Option8, by the dialog's own numbering (index 0 unused).
    std::array<QRadioButton *, 9> Option{};
    QLineEdit *Text1 = nullptr; // the delivery date
    QLineEdit *Text2 = nullptr; // the errors-and-omissions date
    QCalendarWidget *Calendar1 = nullptr;
    QCalendarWidget *Calendar2 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    // The state selected: 1 to 8.
    int EstadoSeleccionado() const;
    void Ok_Click();
    void Cancelar_Click();
    // Renames the tender's folder for the selected state; false when the user was told why not.
    bool RenomeiaPasta();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void Form_Load();
    void mostraCaixas();

    int m_estadoInicial = 0;
    QString m_dataEntregaInicial;
    QString m_dataErrosInicial;
    bool m_carregada = false;
};
