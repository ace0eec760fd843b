#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "costcontrol/data/Fornecimento.h"

#include <QString>

class CommandB;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// One supply or subcontract of a work: its supplier, type, amounts, notes, documentation states,
// authorisation and concluded mark. The opener sets the key (obra, NumeroDocumento, NEncomenda,
// FORNECIMENTO) and reads back the supplier, the name and whether it was deleted. The row is read
// once when the window opens; a save writes only what its user changed, while the stored row still
// holds what was read, else says who changed what and shows the stored supply; a supply deleted
// meanwhile is said to be gone and never written again. A key with no row opens as a new record
// of that key. From here the supply's folder is chosen or made, the supply is
// handed to its order note or contract, and its supplier evaluated when it ends.
class frmControleForn final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(QString NomeObra MEMBER NomeObra)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(QString FORNECIMENTO MEMBER FORNECIMENTO)
    Q_PROPERTY(QString Fornecedor MEMBER Fornecedor)
    Q_PROPERTY(qlonglong NEncomenda MEMBER NEncomenda)
    Q_PROPERTY(bool NovoFornecimento MEMBER NovoFornecimento)
    Q_PROPERTY(bool FornecimentoFacturado MEMBER FornecimentoFacturado)
    Q_PROPERTY(bool VemDeMapaComparativo MEMBER VemDeMapaComparativo)
    Q_PROPERTY(bool FornecimentoFoiEliminado MEMBER FornecimentoFoiEliminado)
    Q_PROPERTY(QString ValorOrcamentado MEMBER ValorOrcamentado)
    Q_PROPERTY(QString ValorAdjudicado MEMBER ValorAdjudicado)
    Q_PROPERTY(bool NotaEmitida MEMBER NotaEmitida)
    Q_PROPERTY(QString PastaFornecimento MEMBER PastaFornecimento)

public:
    explicit frmControleForn(QWidget *parent = nullptr);

    QString obra;
    QString NomeObra;
    QString dirobra;
    QString FORNECIMENTO;
    QString Fornecedor;
    qlonglong NEncomenda = 1;
    bool NovoFornecimento = false;
    bool FornecimentoFacturado = false;
    bool VemDeMapaComparativo = false;
    bool FornecimentoFoiEliminado = false;
    // Amounts an opener brings as shown texts (a comparison map's budget and award).
    QString ValorOrcamentado;
    QString ValorAdjudicado;
    // Whether the order note was accepted before the window closed.
    bool NotaEmitida = false;
    // The supply folder chosen with "Selecionar Pasta de Fornecimento"; empty until then.
    QString PastaFornecimento;
    // Whether the evaluation of the supplier may be entered or changed.
    bool PodeAlterarConclusao = true;

    QLabel *Label1 = nullptr;  // "Obra: "
    QLabel *Label2 = nullptr;  // "Fornecedor: "
    QComboBox *Combo1 = nullptr; // the suppliers, their codes as item data
    CommandB *NovoFornecedor = nullptr;
    QLabel *Label11 = nullptr; // "#" and the order number
    QLabel *Label8 = nullptr;  // "Fornecimento:"
    QLineEdit *Text7 = nullptr;
    QRadioButton *Option1 = nullptr; // "Fornecimento"
    QRadioButton *Option2 = nullptr; // "Subempreitada | Equipamentos"
    QRadioButton *Option3 = nullptr; // no type chosen yet; never shown
    QCheckBox *Check10 = nullptr;    // "Contrato de Subempreitada"
    QLineEdit *Text2 = nullptr;      // budgeted
    QLineEdit *Text1 = nullptr;      // awarded
    QPlainTextEdit *Text3 = nullptr; // notes
    QCheckBox *Check2 = nullptr;     // "Autorizado"
    QLabel *Label7 = nullptr;
    QCheckBox *Check3 = nullptr; // labour supplier
    QCheckBox *Check5 = nullptr; // safety: documents presented
    QCheckBox *Check6 = nullptr; // safety: subcontract concluded
    QCheckBox *Check7 = nullptr; // safety: not applicable
    QCheckBox *Check8 = nullptr; // quality: documents presented
    QCheckBox *Check9 = nullptr; // quality: not applicable
    QCheckBox *Check1 = nullptr; // "Fornecimento Concluído"
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *NotaEncomenda = nullptr;
    CommandB *UserControl12 = nullptr; // conclusion
    CommandB *UserControl13 = nullptr; // choose the supply folder; its caption is the supply name
    CommandB *UserControl14 = nullptr; // clear the supply name
    CommandB *UserControl15 = nullptr; // create a supply folder

    // The supplier list, and a choice in it (an index of Combo1).
    void CarregaFornecedores();
    void EscolheFornecedor(int indice);
    // The first supplier whose name starts with what was typed so far; -1 for none. Backspace
    // forgets what was typed.
    int ProcuraTeclado(const QString &tecla);
    void VerificaAlvara();
    // Writes the supply; false when nothing could be written (the user has been told).
    bool GravaFornecimento();
    void VerificaConclusao();
    void ProcuraPastaFornecimento();
    void CriaFicheiroCustos();

    void Ok_Click();
    void Cancelar_Click();
    void Eliminar_Click();
    void NotaEncomenda_Click();
    void NovoFornecedor_Click();
    void Check2_Click();
    void UserControl12_Click();
    void UserControl13_Click();
    void UserControl14_Click();
    void UserControl15_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void Form_Load();
    void CarregaFornecimento();
    void MostraRegisto(const Fornecimento::Registo &registo);
    // After a save another user's change refused: the supply as it is stored now.
    void MostraGuardado();
    // The fields a save writes, as the window names them to its user.
    std::vector<MensagemGravacao::Campo> CamposMostrados() const;
    void AplicaTipo();
    void AplicaAutorizacao();
    void ActivaEntradas(bool activas);
    // Leaving an amount box: its number shown with two decimals, or the previous text put back.
    void SaiValor(QLineEdit *caixa);
    static bool PodeAutorizar();
    QString NomeFornecedor() const;
    QString LePastaObras() const;

    bool m_carregada = false;
    bool m_existe = false; // the row of the key was found or has been written
    bool m_encomendaNova = false; // a new order of the chosen supplier: its number is taken at the save
    qint64 m_id = 0;
    Fornecimento::Registo m_registo;
    QString m_legendaInicial;
    QString m_nomeFornecedor;
    QString m_prefixo;
    // The last text each amount box held as a number, and the text it showed when loaded: an
    // amount is written only when its box no longer shows that.
    QString m_valorAnterior[2];
    QString m_valorCarregado[2];
};
