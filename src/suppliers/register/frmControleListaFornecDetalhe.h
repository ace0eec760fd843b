#pragma once

#include "common/grid/JanelaGrelha.h"
#include "suppliers/data/FichaFornecedor.h"

#include <QString>

#include <array>
#include <optional>

class CommandB;
class QCheckBox;
class QComboBox;
class QLineEdit;

// One registered supplier: the works it was evaluated on with the five criteria and the average
// of each evaluation, the works it supplied, and its specialties, added and removed at once; its
// four e-mail contacts, telephone, notes and the excluded and closed marks, written by "Sair"
// (only the fields the user changed). Esc and the title bar write nothing. A modal window: the
// opener sets Fornecedor (the supplier code) and the caption (its name). A click on a mark sets
// FornecedorAlterado, for the register to list its suppliers again.
class frmControleListaFornecDetalhe final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qint64 Fornecedor MEMBER Fornecedor)

public:
    explicit frmControleListaFornecDetalhe(QWidget *parent = nullptr);

    qint64 Fornecedor = 0;

    ui::FlexGrid *MSFG2 = nullptr; // specialties
    ui::FlexGrid *MSFG3 = nullptr; // works
    QComboBox *Combo1 = nullptr;   // the catalogue; each entry carries its ID
    CommandB *Adicionar = nullptr;
    CommandB *CommandB1 = nullptr;
    CommandB *Ok = nullptr;
    QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text5 = nullptr, *Text4 = nullptr, *Text7 = nullptr, *Text6 = nullptr,
              *Text9 = nullptr, *Text8 = nullptr, *Text2 = nullptr, *Text10 = nullptr;
    QCheckBox *Check1 = nullptr; // excluded
    QCheckBox *Check2 = nullptr; // closed

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();

    void CarregaFlexGrid();
    void CarregaEspecialidades();
    // Writes the contacts and marks the user changed; false, with the user told why and nothing
    // written, when a box holds an address that cannot be stored or the write failed.
    bool registar();
    void Ok_Click();
    void Adicionar_Click();
    void CommandB1_Click();
    void Check1_MouseUp();
    void Check2_MouseUp();

    // Whether the supplier has a row in the register (contacts, marks and specialties editable).
    bool temFicha() const { return m_ficha.has_value(); }

    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;

private:
    void Form_Load();
    void montaJanela();
    void carregaAvaliacoes();
    void carregaObras(db::Database &base);
    void carregaEspecialidadesFornecedor(db::Database &base);
    void mostraFicha();
    void ajustaNotas();
    void marca(QCheckBox *caixa, const QString &perguntaMarcada, const QString &perguntaLimpa);
    bool mudaEspecialidade(bool acrescenta, qint64 id);
    // The box of each field, in the order of FichaFornecedor::Campo (the marks excluded).
    std::array<QLineEdit *, FichaFornecedor::Excluida> caixas() const;
    QString rotuloCaixa(int campo) const;

    std::optional<FichaFornecedor::Ficha> m_ficha;
    // What the boxes and marks showed when the window loaded.
    std::array<QString, FichaFornecedor::Excluida> m_textos;
    bool m_excluida = false;
    bool m_encerrada = false;
    bool m_carregada = false;
    bool m_aCarregar = false;
};
