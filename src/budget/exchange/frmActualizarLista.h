#pragma once

#include "budget/exchange/ActualizacaoLista.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The decision on one row of a price-list update that differs from its article: the article and
// the workbook row side by side, five choices and the silent-mode box. Closing it any other way
// than by Continuar stops the update, so a closed frame never repeats an earlier row's choice.
class frmActualizarLista final : public QDialog
{
    Q_OBJECT

public:
    explicit frmActualizarLista(QWidget *parent = nullptr);

    // Fills both sides, marks the article's differing fields and sets the box as the silent mode
    // was when the row was reached; the choice starts from Substituir (Inserir once the list is
    // exhausted).
    void Prepara(const ActualizacaoLista::Diferenca &diferenca, bool naoPerguntar, const QLocale &local);

    void Continuar_Click();
    void Terminar_Click();
    void reject() override;

    // What the dialog left: the choice and whether the silent mode goes on.
    int actualizarListaOpcao = ActualizacaoLista::Terminar;
    bool NaoPerguntar = false;

    QLabel *lv0 = nullptr, *lv1 = nullptr, *lv2 = nullptr, *lv3 = nullptr;
    QLabel *le0 = nullptr, *le1 = nullptr, *le2 = nullptr, *le3 = nullptr;
    QRadioButton *Substituir = nullptr, *Inserir = nullptr, *Eliminar = nullptr, *Manter = nullptr, *Ignorar = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Continuar = nullptr;
    QPushButton *Terminar = nullptr;
};
