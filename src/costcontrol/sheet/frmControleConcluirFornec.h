#pragma once

#include "common/ChildWindow.h"
#include "costcontrol/data/ConclusaoFornecimento.h"

#include <array>

class CommandB;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The conclusion of a supply: the supplier rated on five criteria, two delays marked, any
// rejection justified and the evaluation dated. One evaluation per work and supplier, made on its
// first order there; later orders, and users without the right to change it, see it locked.
class frmControleConcluirFornec final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(QString Fornecedor MEMBER Fornecedor)
    Q_PROPERTY(bool EFornecedor MEMBER EFornecedor)
    Q_PROPERTY(qlonglong NEncomenda MEMBER NEncomenda)
    Q_PROPERTY(qlonglong CodigoFornecedor MEMBER CodigoFornecedor)
    Q_PROPERTY(bool alterarConclusao MEMBER alterarConclusao)

public:
    explicit frmControleConcluirFornec(QWidget *parent = nullptr);

    QString obra;
    QString Fornecedor; // the name, shown only
    bool EFornecedor = true;
    qlonglong NEncomenda = 1;
    qlonglong CodigoFornecedor = 0;
    bool alterarConclusao = false;

    std::array<QComboBox *, 5> Combo1{};
    std::array<QLabel *, 5> LabelCriterio{};
    QLabel *Label1 = nullptr;  // supplier
    QLabel *Label7 = nullptr;  // "Avaliado por:"
    QLabel *Label8 = nullptr;  // notice
    QLabel *Label11 = nullptr; // rating
    QLineEdit *Text4 = nullptr; // date
    QCalendarWidget *Calendar1 = nullptr;
    QPlainTextEdit *Text1 = nullptr; // justification
    QCheckBox *Check1 = nullptr;     // delay in the purchase
    QCheckBox *Check2 = nullptr;     // delay in the execution
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void PreencheAvaliacao();
    bool CalculaAvaliacao();
    void Ok_Click();
    void Cancelar_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void Form_Load();
    ConclusaoFornecimento::Escolhas Escolhas() const;

    bool m_carregada = false;
    bool m_bloqueado = false;
    std::optional<ConclusaoFornecimento::Avaliacao> m_avaliacao;
};
