#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "tenders/data/GravacaoOrcamento.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class CommandB;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// One tender record, edited modally: the reference, work and client, the procedure's deadlines
// and award criteria, the proposal, the competition result, the technical analysis and the
// preliminary analysis. "Ok" checks the reference and, for an award, its date and value, then
// writes the fields the user changed and keeps the awarded-works backlog, all or nothing; a failed
// check or write keeps the window open with what was typed. Esc and "Cancelar" write nothing.
// The opener sets CODIGOOBRA (the record's id), NomeObra (the caption), numerolinha and
// NovoNomeObra (the work name of a folder just made) before showing it.
class frmControleOrcam2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 CODIGOOBRA MEMBER CODIGOOBRA)
    Q_PROPERTY(QString NomeObra MEMBER NomeObra)
    Q_PROPERTY(int numerolinha MEMBER numerolinha)
    Q_PROPERTY(QString NovoNomeObra MEMBER NovoNomeObra)

public:
    explicit frmControleOrcam2(QWidget *parent = nullptr);

    qint64 CODIGOOBRA = 0;
    QString NomeObra;
    int numerolinha = 0;
    QString NovoNomeObra;

    // The boxes of the fields ref to analise_adjudicatario, by the field's place in the table.
    std::map<int, QLineEdit *> Text1;
    // The boxes of horaentrega (5) to custoprocesso (11).
    std::map<int, QLineEdit *> Text4;
    QLineEdit *Text2 = nullptr; // dataproposta
    QLineEdit *Text3 = nullptr; // resultado_dataadjudicacao
    QLineEdit *Text5 = nullptr; // dataenviodr
    QLineEdit *Text6 = nullptr; // dataesclarecimentos
    QLineEdit *Text7 = nullptr; // dataerrosomissoes
    QLineEdit *Text8 = nullptr; // dataentregainicial
    QLineEdit *Text9 = nullptr; // prazoentrega
    QLineEdit *Text10 = nullptr; // the analyst
    QComboBox *Combo1 = nullptr; // tipoconcurso
    QComboBox *Combo2 = nullptr; // resultado_adjudicada
    QComboBox *Combo3 = nullptr; // resultado_excluida
    QComboBox *Combo4 = nullptr; // propostaentregue
    QRadioButton *Option1 = nullptr; // "Aceitar"
    QRadioButton *Option2 = nullptr; // "Rejeitar"
    QRadioButton *Option3 = nullptr; // "Por analisar"
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *UserControl11 = nullptr; // "Estado"
    CommandB *UserControl12 = nullptr; // "Definir Link Plataforma"
    CommandB *UserControl13 = nullptr; // "Resp."

    // Whether the record was found and shown; false: the window closes at once.
    bool carregado() const { return m_registo.has_value(); }
    // The save's outcome: true while a check or the write failed.
    bool gravacaoFalhou() const { return m_falhou; }

    void Ok_Click();
    void Cancelar_Click();
    void UserControl11_Click();
    void UserControl12_Click();
    void UserControl13_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void GravaProposta();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void montaJanela();
    void Form_Load();
    void Text9_Change();
    // A typed value the box cannot take: the user is told, the text before the edit comes back
    // and the box keeps the focus.
    void recusaTexto(QLineEdit *caixa);
    bool caixaNumero(const QLineEdit *caixa) const;
    bool caixaData(const QLineEdit *caixa) const;
    bool alterada(const QLineEdit *caixa) const;
    // Each text box takes the length of its field in the file; a longer text is refused by name.
    void limitaCaixas(const db::Database &base);
    QString rotuloDe(const QLineEdit *caixa) const;
    bool textosCabem() const;
    bool montantesCabem() const;
    QCalendarWidget *calendarioDe(const QLineEdit *caixa) const;
    void mostraCalendario(QLineEdit *caixa);
    GravacaoOrcamento::Campos camposAlterados() const;
    // The fields a save writes, as the window names them to its user.
    std::vector<MensagemGravacao::Campo> camposMostrados() const;
    // A stored value as its box shows it.
    QString textoNaCaixa(const QLineEdit &caixa, const db::Value &v) const;
    // The backlog steps of this save, the following months asked first; nothing when there are none
    // or the save must not touch the backlog.
    GravacaoOrcamento::Carteira planoCarteira(bool adjudicadaAntes, bool adjudicadaAgora);
    void avisaCarteira(const GravacaoOrcamento::Carteira &plano, const GravacaoOrcamento::Resultado &r);
    QString textoEstado() const;

    std::optional<RegistoOrcamentos::Registo> m_registo;
    std::map<const QLineEdit *, QString> m_textoCarregado;
    std::map<const QLineEdit *, QString> m_textoAntes;
    std::map<const QLineEdit *, QCalendarWidget *> m_calendarios;
    std::map<const QLineEdit *, RegistoOrcamentos::Campo> m_campoCaixa;
    // The caption beside each box, and the length of the field each text box is saved to.
    std::map<const QWidget *, QString> m_rotulos;
    std::map<const QLineEdit *, int> m_limites;
    int m_indices[4] = {-1, -1, -1, -1};
    int m_analiseCarregada = 0;
    bool m_carregada = false;
    bool m_aCarregar = false;
    bool m_falhou = false;
    bool m_recusando = false;
};
