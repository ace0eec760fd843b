#pragma once

#include "common/ChildWindow.h"
#include "suppliers/data/FornecedoresPot.h"

#include <array>
#include <optional>

class CommandB;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class FlexGrid;
}

// One referenced supplier: its name, locality, taxpayer number, notes, telephone and four e-mail
// contacts, written by "Sair" (only what changed, after the checks), and its specialties, added
// and removed at once. A modal window: the opener sets Fornecedor (the supplier's ID; 0 for a
// new supplier, whose row is made by the first write) and may set the caption. Esc and the
// title bar write nothing, and closing never deletes a supplier.
class frmControleListaFornecDetalhePot final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 Fornecedor MEMBER Fornecedor)

public:
    explicit frmControleListaFornecDetalhePot(QWidget *parent = nullptr);

    qint64 Fornecedor = 0;

    QLineEdit *Text4 = nullptr;  // name
    QLineEdit *Text5 = nullptr;  // locality
    QLineEdit *Text6 = nullptr;  // taxpayer number
    QPlainTextEdit *Text7 = nullptr; // notes
    QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text8 = nullptr, *Text11 = nullptr, *Text10 = nullptr, *Text9 = nullptr,
              *Text13 = nullptr, *Text12 = nullptr;
    QLineEdit *Text2 = nullptr; // telephone
    ui::FlexGrid *MSFG2 = nullptr;
    QComboBox *Combo1 = nullptr; // the catalogue; each entry carries its ID
    CommandB *Adicionar = nullptr;
    CommandB *CommandB1 = nullptr;
    CommandB *Procurar = nullptr;
    CommandB *Ok = nullptr;
    QLabel *Label15 = nullptr;

    Q_INVOKABLE void Actualizar();
    void Ok_Click();
    void Adicionar_Click();
    void CommandB1_Click();
    void Procurar_Click();
    // The checks, then the fields the user changed; false, with the user told why and nothing
    // written, when a check refuses.
    bool GravaFornecedor();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void montaJanela();
    void CarregaEspecialidadesFornecedor();
    void CarregaComboEspecialidades();
    void mostraFicha();
    // The box of each field, in the order of FornecedoresPot::Campo.
    QString textoCampo(int campo) const;
    void defineCampo(int campo, const QString &texto);
    QString nomeCaixa(int campo) const;
    void avisaFalha(const std::exception &erro);

    std::optional<FornecedoresPot::Ficha> m_ficha;
    std::array<QString, FornecedoresPot::NumeroCampos> m_textos; // what the boxes showed when loaded
    bool m_carregada = false;
};
