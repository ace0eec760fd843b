#pragma once

#include "common/ChildWindow.h"
#include "platform/print/PrintSurface.h"
#include "printing/RegistoRelatorios.h"

#include <QPointer>

#include <array>
#include <memory>

class CommandB;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSlider;

// The one print dialog: the header of the printout (from the budget's properties), the page
// set-up, the logo, the print font, the footer and the options of the report at hand. An editor
// asks for it with its report key (PedeImpressao); "Imprimir" sends the report to the preview,
// "Criar PDF" to a PDF file, and direct printing (ImpressaoDirecta) prints at once with the
// stored choices without showing it. The reports read its option controls while they print.
class frmImprimir final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao)
    Q_PROPERTY(QString titulo MEMBER titulo)
    Q_PROPERTY(QObject *frm_MapaComp READ janelaMapaComp WRITE setJanelaMapaComp)
    Q_PROPERTY(QObject *frm READ janelaAutos WRITE setJanelaAutos)
    Q_PROPERTY(int numeroauto MEMBER numeroauto)
    Q_PROPERTY(bool planodepagamentos MEMBER planodepagamentos)
    Q_PROPERTY(bool planoMOEQ MEMBER planoMOEQ)
    Q_PROPERTY(bool planoMOSemanal MEMBER planoMOSemanal)
    Q_PROPERTY(bool planoEQSemanal MEMBER planoEQSemanal)
    Q_PROPERTY(bool cronogramafinanceiro MEMBER cronogramafinanceiro)
    Q_PROPERTY(int TMId MEMBER TMId)
    Q_PROPERTY(QString TMref MEMBER TMref)

public:
    // The logo preview's box before a logo is shown: the printed logo's size at scale 10.
    static constexpr int LarguraLogotipoTwips = 1800;
    static constexpr int AlturaLogotipoTwips = 900;

    explicit frmImprimir(QWidget *parent = nullptr);
    ~frmImprimir() override;

    QString TipoImpressao() const { return m_chave; }

    // What the editors set before asking; kept from one request to the next.
    QString titulo;
    QPointer<QObject> frm_MapaComp;
    QPointer<QObject> frm;
    int numeroauto = 0;
    bool planodepagamentos = false;
    bool planoMOEQ = false;
    bool planoMOSemanal = false;
    bool planoEQSemanal = false;
    bool cronogramafinanceiro = false;
    int TMId = 0;
    QString TMref; // emptied when the dialog closes

    QObject *janelaMapaComp() const { return frm_MapaComp; }
    void setJanelaMapaComp(QObject *janela) { frm_MapaComp = janela; }
    QObject *janelaAutos() const { return frm; }
    void setJanelaAutos(QObject *janela) { frm = janela; }

    // An editor's print command: lays the dialog out for the key, with the budget's header and
    // the key's stored choices, then shows it, or prints at once in direct-print mode.
    Q_INVOKABLE void PedeImpressao(QObject *origem, const QString &chave);
    // Sends the key's report to the chosen target. Not an operation other windows call: the
    // main window's print commands, with the dialog in front, must not print behind its back.
    void Imprimir();

    // Header (Frame1), header fields TXTC(0) to (6) and (14); TXTC(7) is the footer (Frame3).
    QGroupBox *Frame1 = nullptr;
    std::array<QLineEdit *, 15> TXTC{};
    std::array<QLabel *, 7> LabelCabecalho{};
    // Page set-up
    QGroupBox *Margens = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    CommandB *Command1 = nullptr;
    // Logo
    QGroupBox *Frame2 = nullptr;
    CommandB *logotipo = nullptr;
    QCheckBox *Check1 = nullptr;
    std::array<QRadioButton *, 3> Option12{};
    QButtonGroup *GrupoOption12 = nullptr;
    QLabel *Image1 = nullptr;
    QSlider *Slider1 = nullptr;
    QLabel *Label5 = nullptr;
    // Footer
    QGroupBox *Frame3 = nullptr;
    QLabel *Label7 = nullptr;
    // Articles and summary
    QGroupBox *Frame7 = nullptr;
    QRadioButton *Option6 = nullptr;
    QRadioButton *Option7 = nullptr;
    QRadioButton *Option8 = nullptr;
    QRadioButton *Option9 = nullptr;
    QCheckBox *Check5 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label6 = nullptr;
    QCheckBox *Check9 = nullptr;
    CommandB *Command2 = nullptr;
    QCheckBox *Check10 = nullptr;
    CommandB *Command3 = nullptr;
    // Activities
    QGroupBox *Frame4 = nullptr;
    QRadioButton *Option4 = nullptr;
    QRadioButton *Option5 = nullptr;
    // Measurement reports and quantity map
    QGroupBox *Frame5 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check2 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    // Comparison map
    QGroupBox *Frame6 = nullptr;
    QRadioButton *Option10 = nullptr;
    QRadioButton *Option11 = nullptr;
    // Chapter plan
    QGroupBox *Frame9 = nullptr;
    QCheckBox *Check6 = nullptr;
    QCheckBox *Check7 = nullptr;
    QCheckBox *Check8 = nullptr;
    std::array<QRadioButton *, 3> Option15{};
    // Orientation, paper and buttons
    QGroupBox *Frame8 = nullptr;
    QRadioButton *Option13 = nullptr;
    QRadioButton *Option14 = nullptr;
    QComboBox *Combo1 = nullptr;
    QCheckBox *Check4 = nullptr; // never shown: the printout goes to a PDF file
    CommandB *Ok = nullptr;
    CommandB *PDF = nullptr;
    CommandB *Cancelar = nullptr;

    void Ok_Click();
    void PDF_Click();
    void Cancelar_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void logotipo_Click();
    void Check1_Click();
    void Check3_Click();
    void Check5_Click();
    void Check9_Click();
    void Check10_Click();
    void OpcaoArtigos_Click();
    void Text2_Change();
    void VScroll1_Change();

    // Header fields from the budget's properties; the logo preview; the header and logo
    // position stored.
    void LeCabecalho();
    void MostraLogotipo();
    void GravaCabecalho();

    // The surface of the last printout, kept until the next one or until the dialog closes.
    print::PrintSurface *SuperficieActual() const { return m_superficie.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Shows the dialog, or a notes editor it opens, over the main window rather than in its work
    // area.
    static void MostraSobrePrincipal(ChildWindow &janela);
    void criaControlos();
    void ligaControlos();
    void Form_Load();
    void PoeValoresIniciais();
    void LimitaLetra();
    void MostraLetra();
    void CarregaLogotipo();
    void ListaPapeis();
    void DispoePorChave();
    void LeOpcoesIva();
    void GravaOpcoesIva();
    void ActualizaIva();
    void ActualizaBotaoPdf();
    bool ChaveComIva() const;
    const RegistoRelatorios::Variante *VarianteEscolhida() const;
    std::array<QString, 15> TextosCabecalho() const;
    // The surface for the chosen target, set up; null when the user gave up or it could not be
    // begun (the user has been told).
    std::unique_ptr<print::PrintSurface> PreparaSuperficie(const RegistoRelatorios::Variante &variante);
    void Despacha(const RegistoRelatorios::Variante &variante);

    QString m_chave;
    QPointer<QObject> m_origem;
    bool m_comOrigem = false;
    // The properties as read at the last request, to write only what the user changed.
    std::array<QString, 4> m_propriedadesLidas;
    std::unique_ptr<print::PrintSurface> m_superficie;
};
