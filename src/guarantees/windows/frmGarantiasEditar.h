#pragma once

#include "common/ChildWindow.h"
#include "guarantees/data/DadosGarantias.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class CommandB;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;

// One guarantee: number, entity, date, initial and current values and the active mark, with the
// work it belongs to. Opened with the guarantee's Id, or with Id 0 and the work's code for a new
// one, which exists only once saved. "Sair" stores the guarantee and the year's change in one
// transaction; "Cancelar" and Esc store nothing.
class frmGarantiasEditar final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QString obra MEMBER obra)

public:
    explicit frmGarantiasEditar(QWidget *parent = nullptr);

    qint64 Id = 0;
    QString obra;

    QLineEdit *Text1 = nullptr; // number
    QComboBox *Combo1 = nullptr; // entity
    QLineEdit *Text3 = nullptr; // date
    QCalendarWidget *Calendar1 = nullptr;
    QLineEdit *Text4 = nullptr; // work
    QLineEdit *Text5 = nullptr; // initial value
    QLineEdit *Text6 = nullptr; // current value
    QCheckBox *Check1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *AbrirObra = nullptr;

    // False when the guarantee is no longer there (the user has been told).
    bool Form_Load();
    void Ok_Click();
    void Cancelar_Click();
    void AbrirObra_Click();
    void Check1_Click();
    void Text3_GotFocus();
    void Text3_LostFocus();
    void Calendar1_Click(const QDate &dia);
    void Text5_LostFocus();
    void Text6_LostFocus();
    // The "." key in an amount types the system's decimal sign.
    bool TeclaPonto(QLineEdit *caixa);

    bool gravado() const { return m_gravado; }

    // A date as the user types it ("d/m/yyyy", "d-m-yyyy" or "yyyy-mm-dd"); nothing otherwise.
    static std::optional<QDate> LeData(const QString &texto);

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // Shows a guarantee in the boxes, and keeps it and the boxes' texts as what was read.
    void Preenche(const DadosGarantias::Garantia &g);

    DadosGarantias::Garantia m_lida;
    std::array<QString, 5> m_textosLidos; // number, entity, date, initial and current values
    bool m_carregado = false;
    bool m_gravado = false;
};
