#pragma once

#include "purchasing/orders/JanelaEncomenda.h"
#include "storage/ModelosEncomenda.h"

#include <functional>

class CommandB;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

// The editor of the price database's clause templates, opened modally by the order window in
// administrator mode. Both kinds' texts are kept here while it is open: switching kind keeps
// what was typed, "Ok" writes both kinds in one transaction, "Sair" and Esc write nothing.
// The cost-control database's editor is its twin on that file.
class frmNotaEncomendaEditar2 : public JanelaEncomenda
{
    Q_OBJECT

public:
    explicit frmNotaEncomendaEditar2(QWidget *parent = nullptr);

    QRadioButton *Option1 = nullptr; // "Fornecimento": the _1 texts
    QRadioButton *Option2 = nullptr; // "Subempreitada": the _2 texts
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QPlainTextEdit *Text1 = nullptr; // "Início:"
    QPlainTextEdit *Text3 = nullptr; // the award value
    QPlainTextEdit *Text5 = nullptr; // dates and deadlines
    QPlainTextEdit *Text6 = nullptr; // invoicing and payment
    QPlainTextEdit *Text7 = nullptr; // remarks
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    // Shows the texts of the kind chosen.
    void MostraModelo();
    // Keeps the boxes as the texts of one kind (true: supply), in memory.
    void GuardaModelo(bool fornecimento);
    void Option1_Click();
    void Option2_Click();
    void Ok_Click();
    void Cancelar_Click() override;

protected:
    frmNotaEncomendaEditar2(const QString &nome, QWidget *parent);
    void Form_Load() override;
    // Writes the templates kept in memory; false, with the reason told, when nothing was written.
    virtual bool GravaModelos();
    // After the texts of a kind are shown.
    virtual void ModeloMostrado() {}
    // After a save: true when it was done, and then le gives what this window compares its next
    // save with. Otherwise the user is told, naming the text by its box and kind; the window then
    // shows the templates as le reads them now, or closes when their row is gone.
    bool Gravou(const db::SaveResult &resultado, const std::function<ModelosEncomenda::Lidos()> &le);

    ModelosEncomenda::Lidos m_lidos; // as read or last saved: what a save compares with
    ModelosEncomenda::Modelos m_modelos;
    bool m_mostraFornecimento = true;
    QGridLayout *m_caixas = nullptr; // a row a box: Text1, Text3, Text5, Text6, Text7
};
