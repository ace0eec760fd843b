#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "costcontrol/data/FichaObra.h"
#include "costcontrol/data/GarantiasObra.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class CommandB;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace ui {
class FlexGrid;
}

// One work's record in the cost-control database: reference and number, designation, locality,
// state, contract values, start date and terms with the end date, site director, indirect-cost
// percentage, labour limit, the planning and allowance flags and the guarantee status; beside it
// the work's guarantees with their open total, the retention on invoicing while the work runs and
// the complaints. A modal dialog: Ok stores what the user changed, Cancel and Esc store nothing.
//
// The caller sets CODIGOOBRA (and obracriadamanualmente, valorfaturacao when they apply) and the
// caption, then either shows it through the dialog host and reads cancelado (and valorfaturacao),
// or only calls Carrega() and reads DiretorObra. Opening a code that has no record writes
// nothing; the record is made by Ok.
//
// The guarantee editor, once registered as "frmGarantiasEditar", is opened with Id (the
// guarantee's Id, 0 for a new one) and obra (the work's code); the complaints of one work, once
// "frmControleR2" is registered, with obraref and obra. Until then their buttons stay disabled.
class frmControleObras final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString CODIGOOBRA MEMBER CODIGOOBRA)
    Q_PROPERTY(bool obracriadamanualmente MEMBER obracriadamanualmente)
    Q_PROPERTY(double valorfaturacao MEMBER valorfaturacao)
    Q_PROPERTY(bool cancelado MEMBER cancelado)
    Q_PROPERTY(QString DiretorObra MEMBER DiretorObra)

public:
    explicit frmControleObras(QWidget *parent = nullptr);
    ~frmControleObras() override;

    QString CODIGOOBRA;
    bool obracriadamanualmente = false;
    double valorfaturacao = 0;
    bool cancelado = false;
    QString DiretorObra;

    // The record (left part).
    QLabel *Label11 = nullptr; // labour limit
    QLabel *Label13 = nullptr; // planning
    QLabel *Label15 = nullptr; // work number
    QLineEdit *Text11 = nullptr; // ref
    QLineEdit *Text12 = nullptr; // nobra
    QPlainTextEdit *Text1 = nullptr; // designation
    QLineEdit *Text10 = nullptr; // locality
    QComboBox *Combo1 = nullptr; // state
    QCheckBox *Check1 = nullptr; // planning and cost control
    QLineEdit *Text6 = nullptr;  // award value
    QLineEdit *Text7 = nullptr;  // extra works value
    QLineEdit *Text2 = nullptr;  // start date
    QLineEdit *Text3 = nullptr;  // initial term
    QLineEdit *Text4 = nullptr;  // extensions
    QLineEdit *Text5 = nullptr;  // end date, computed
    QComboBox *Combo2 = nullptr; // site director
    QLineEdit *Text8 = nullptr;  // indirect costs %
    QLineEdit *Text9 = nullptr;  // labour limit
    QCheckBox *Check2 = nullptr; // no travel allowances
    QFrame *Garantias = nullptr; // the guarantee status of a finished work
    QLineEdit *Text13 = nullptr; // provisional reception
    QCheckBox *Check4 = nullptr; // awaits inspection
    QCheckBox *Check5 = nullptr; // awaits reduction
    QCheckBox *Check3 = nullptr; // finished
    QCalendarWidget *Calendar1 = nullptr;
    QCalendarWidget *Calendar2 = nullptr;
    CommandB *reclamacoes = nullptr;
    CommandB *Eliminar = nullptr;

    // The panel (right part).
    QFrame *Painel = nullptr;
    QLabel *Label18 = nullptr;
    ui::FlexGrid *MSFG = nullptr;
    CommandB *Inserir = nullptr;
    QCheckBox *Check6 = nullptr; // work running: a retention applies
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLineEdit *Text15 = nullptr; // retention at 5 %
    QLineEdit *Text16 = nullptr; // retention at 10 %
    QLabel *LabelRetencao = nullptr; // why no retention could be computed
    QLabel *Label20 = nullptr;   // open total
    QPlainTextEdit *Text14 = nullptr; // notes
    CommandB *Cancelar = nullptr;
    CommandB *Ok = nullptr;

    // The load without showing: the record, its upkeep, the rights and DiretorObra. Runs once;
    // showing the window runs it too, then fills the panel.
    Q_INVOKABLE void Carrega();

    Q_INVOKABLE void Ok_Click();
    Q_INVOKABLE void Cancelar_Click();
    void Eliminar_Click();
    void Form_KeyDown(int KeyCode);

    // A term box changed: an expression is replaced by its value, then the end date follows.
    void Prazo_Change(QLineEdit *caixa);
    // The start date changed: the end date follows.
    void Text2_Change();
    // Money and percentage boxes: "." types the decimal separator; leaving formats the number.
    void Montante_KeyPress(QLineEdit *caixa, int &KeyAscii);
    void Montante_LostFocus(QLineEdit *caixa);
    // Reference and work number: leaving clears what is no number.
    void Numero_LostFocus(QLineEdit *caixa);
    // Date boxes and their calendars.
    void Data_GotFocus(QLineEdit *caixa);
    void Data_LostFocus(QLineEdit *caixa);
    void Calendario_Click(QCalendarWidget *calendario, const QDate &data);

    // The panel.
    void CarregaGarantias();
    void CalculaRetencao();
    void ContaReclamacoes();
    void Check3_Click();
    void Check6_Click();
    void Option1_Click();
    void Option2_Click();
    void Inserir_Click();
    void MSFG_DblClick();
    void reclamacoes_Click();

    // What the window holds of the record: the stored record, or a new work's in memory.
    const std::optional<FichaObra> &ficha() const { return m_ficha; }
    // True when nothing may be changed (no right, a file that may only be read, no record read).
    bool soLeitura() const { return m_soLeitura; }
    // The open total of the guarantees listed, in cents.
    qint64 totalGarantiasCentimos() const { return m_totalGarantias; }

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    // "Não tem acesso às garantias.": the guarantees tab and its commands without their right.
    static constexpr int kObrasSemDireitoGarantias = 6790;

    void montaJanela();
    void mostraFicha();
    // After a save another user's change refused: the work as it is stored now.
    void mostraGuardada();
    std::vector<MensagemGravacao::Campo> camposMostrados() const;
    void aplicaModoControloCustos();
    void aplicaDireitos();
    // The guarantees right, when the user holds it; nothing as well when the rights cannot be read
    // (said as the record loads).
    static std::optional<Direitos::Concedido> direitoGarantias();
    void carregaDirectores(db::Database &base);
    void estadoRetencao();
    void mostraDataFinal();
    // The open total, plus the retention while the work runs with a rate chosen.
    void mostraTotal();
    void colocaCalendario(QCalendarWidget *calendario, QLineEdit *caixa);
    void larguraColunas();
    // The retention rate the boxes choose: 5, 10, 0 when the work is not running, nothing when
    // running with no rate chosen.
    std::optional<int> taxaRetencao() const;
    // The record as the boxes hold it; false, with the user told, when a box holds what its field
    // cannot take.
    bool recolheFicha(FichaObra &ficha);
    // Opens the guarantee editor on a guarantee (0: a new one), then lists them again.
    void abreGarantia(qint64 id, int linha);
    QString textoCaixa(const QWidget *caixa) const;
    // The record's check boxes and their fields.
    std::array<std::pair<QCheckBox *, FichaObra::Campo>, 5> marcasFicha() const;
    void carregaTexto(QWidget *caixa, const QString &texto);

    std::optional<FichaObra> m_ficha;
    std::vector<GarantiasObra::Garantia> m_garantias;
    QHash<const QWidget *, QString> m_textoCarregado;
    qint64 m_totalGarantias = 0;
    // The retention as shown, in whole units; empty when it could not be computed.
    std::optional<qint64> m_retencao;
    bool m_carregada = false;
    bool m_painelCarregado = false;
    bool m_aCarregar = false;
    bool m_soLeitura = true;
    bool m_fechoPorOk = false;
    bool m_aAvaliar = false;
    std::array<bool, 5> m_marcasCarregadas{};
    int m_taxaCarregada = -1;
};
