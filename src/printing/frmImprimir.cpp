/*
 * The print set-up dialog shared by the reports, steered by the key in m_chave. PedeImpressao
 * stores the key and the asking window, Form_Load resets and fills the controls for that key, and
 * then the dialog is shown or the report is printed at once. Ok_Click moves the choices into
 * settings and global variables before it calls Imprimir, because the reports read them there.
 * PDF_Click takes the same path with a hidden box checked, which closes the dialog afterwards. The
 * controls' object names matter, since options are also looked up by name.
 */
#include "printing/frmImprimir.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/print/FileTarget.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"
#include "printing/ControlosImpressao.h"
#include "printing/PapeisImpressao.h"
#include "printing/TextosImpressao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const QString imprimirAplicacao = QStringLiteral("VidAdud");
const QString imprimirSeccao = QStringLiteral("Settings");
// One line height of top margin, in millimetres, as the margin box shows it.
constexpr double imprimirMmPorLinha = 3.7;

QString imprimirDefinicao(const char *chave, const char *omissao)
{
    return settings::GetSetting(imprimirAplicacao, imprimirSeccao, QString::fromLatin1(chave), QString::fromLatin1(omissao));
}

void imprimirGuarda(const char *chave, const QString &valor)
{
    settings::SaveSetting(imprimirAplicacao, imprimirSeccao, QString::fromLatin1(chave), valor);
}

// LeOpcoesIva compares the stored text with "1", so both sides have to keep this form.
QString imprimirValorCaixa(const QCheckBox *caixa)
{
    return caixa->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The handlers are connected before the initial values are set, so a change of the rate or the
// margin already passes through its own handler.
frmImprimir::frmImprimir(QWidget *parent) : ChildWindow(QStringLiteral("frmImprimir"), parent)
{
    setTag(QString::fromLatin1(ChildWindow::TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(110));
    criaControlos();
    ligaControlos();
    PoeValoresIniciais();
}

frmImprimir::~frmImprimir() = default;

// Builds the controls for every key at once. What a given key does not use is hidden later, so the
// code can reach any control without checking that it exists.
void frmImprimir::criaControlos()
{
    using Linguagens2::Traduz;

    Frame1 = ControlosImpressao::Cria<QGroupBox>(Traduz(400), "Frame1", this);
    auto *cabecalho = new QGridLayout(Frame1);
    // A positive number is a text to translate, 0 leaves the label empty, and -1 takes text 6937
    // instead.
    const int legendas[7] = {4039, 0, 3025, 3026, 3027, -1, 4084};
    // Field 14 has no label and goes to grid row 7. Index 7 is skipped here because that field
    // belongs to the footer frame and is made further down.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 14}) {
        TXTC[i] = new QLineEdit(Frame1);
        TXTC[i]->setObjectName(QStringLiteral("TXTC%1").arg(i));
        const int linha = i == 14 ? 7 : i;
        if (i < 7) {
            const QString legenda = legendas[i] > 0 ? Traduz(legendas[i]) : legendas[i] < 0 ? Linguagens2::Traduz(6937) : QString();
            LabelCabecalho[i] = new QLabel(legenda.trimmed(), Frame1);
            cabecalho->addWidget(LabelCabecalho[i], linha, 0);
        }
        cabecalho->addWidget(TXTC[i], linha, 1);
    }

    Margens = ControlosImpressao::Cria<QGroupBox>(Traduz(401), "Margens", this);
    Label3 = new QLabel(Traduz(402), Margens);
    VScroll1 = new QScrollBar(Qt::Vertical, Margens);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The unit is one line of top margin, so the range reaches 40 x 3.7 = 148 mm.
    VScroll1->setRange(0, 40);
    // Up raises the margin, as the arrows of a number box do.
    VScroll1->setInvertedAppearance(true);
    Text1 = new QLineEdit(Margens);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The user changes the margin with the scroll bar; this box just shows the result in
    // millimetres.
    Text1->setReadOnly(true);
    Label4 = new QLabel(Traduz(403), Margens);
    Label1 = new QLabel(Margens);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Margens);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command1 = ControlosImpressao::Botao(Traduz(404), "Command1", Margens);
    auto *pagina = new QGridLayout(Margens);
    pagina->addWidget(Label3, 0, 0);
    pagina->addWidget(Text1, 0, 1);
    pagina->addWidget(VScroll1, 0, 2);
    pagina->addWidget(Label4, 1, 0);
    pagina->addWidget(Label1, 1, 1);
    pagina->addWidget(Label2, 1, 2);
    pagina->addWidget(Command1, 2, 1);

    Frame2 = ControlosImpressao::Cria<QGroupBox>(Traduz(405), "Frame2", this);
    logotipo = ControlosImpressao::Botao(Traduz(406), "logotipo", Frame2);
    Check1 = ControlosImpressao::Cria<QCheckBox>(Traduz(407), "Check1", Frame2);
    GrupoOption12 = new QButtonGroup(this);
    const int posicoes[3] = {647, 648, 649};
    auto *posicao = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option12[i] = new QRadioButton(Traduz(posicoes[i]), Frame2);
        Option12[i]->setObjectName(QStringLiteral("Option12_%1").arg(i));
        // The button's id in the group is its index in Option12.
        GrupoOption12->addButton(Option12[i], i);
        posicao->addWidget(Option12[i]);
    }
    Image1 = new QLabel(Frame2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // The preview has a fixed size and the picture is scaled to fill it, so a large logo cannot
    // stretch the dialog.
    Image1->setFixedSize(ui::twips::toPixelsX(LarguraLogotipoTwips), ui::twips::toPixelsY(AlturaLogotipoTwips));
    Label5 = new QLabel(Traduz(408), Frame2);
    Slider1 = new QSlider(Qt::Horizontal, Frame2);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(1, 100);
    auto *logo = new QGridLayout(Frame2);
    logo->addWidget(logotipo, 0, 0, 1, 2);
    logo->addWidget(Check1, 1, 0, 1, 2);
    logo->addLayout(posicao, 2, 0, 1, 2);
    logo->addWidget(Image1, 3, 0, 1, 2);
    logo->addWidget(Label5, 4, 0);
    logo->addWidget(Slider1, 4, 1);

    Frame3 = ControlosImpressao::Cria<QGroupBox>(Traduz(4085), "Frame3", this);
    Label7 = new QLabel(Traduz(4085), Frame3);
    TXTC[7] = new QLineEdit(Frame3);
    TXTC[7]->setObjectName(QStringLiteral("TXTC7"));
    auto *rodape = new QHBoxLayout(Frame3);
    rodape->addWidget(Label7);
    rodape->addWidget(TXTC[7], 1);

    // Radio buttons with the same parent exclude one another, so each option frame holds an
    // independent choice.
    Frame7 = ControlosImpressao::Cria<QGroupBox>(Traduz(646), "Frame7", this);
    Option6 = ControlosImpressao::Cria<QRadioButton>(Traduz(410), "Option6", Frame7);
    Option7 = ControlosImpressao::Cria<QRadioButton>(Traduz(411), "Option7", Frame7);
    Option8 = ControlosImpressao::Cria<QRadioButton>(Traduz(412), "Option8", Frame7);
    Option9 = ControlosImpressao::Cria<QRadioButton>(Traduz(413), "Option9", Frame7);
    Check5 = ControlosImpressao::Cria<QCheckBox>(Traduz(5096), "Check5", Frame7);
    Text2 = new QLineEdit(Frame7);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label6 = new QLabel(QStringLiteral("%"), Frame7);
    Check9 = ControlosImpressao::Cria<QCheckBox>(Traduz(TextosImpressao::NotasCabecalho), "Check9", Frame7);
    Command2 = ControlosImpressao::Botao(Traduz(148), "Command2", Frame7);
    Check10 = ControlosImpressao::Cria<QCheckBox>(Traduz(TextosImpressao::NotasRodape), "Check10", Frame7);
    Command3 = ControlosImpressao::Botao(Traduz(148), "Command3", Frame7);
    auto *artigos = new QGridLayout(Frame7);
    artigos->addWidget(Option6, 0, 0);
    artigos->addWidget(Option7, 1, 0);
    artigos->addWidget(Option8, 2, 0);
    artigos->addWidget(Option9, 3, 0);
    auto *iva = new QHBoxLayout;
    iva->addWidget(Check5);
    iva->addWidget(Text2);
    iva->addWidget(Label6);
    artigos->addLayout(iva, 4, 0);
    artigos->addWidget(Check9, 5, 0);
    artigos->addWidget(Command2, 5, 1);
    artigos->addWidget(Check10, 6, 0);
    artigos->addWidget(Command3, 6, 1);

    Frame4 = ControlosImpressao::Cria<QGroupBox>(Traduz(646), "Frame4", this);
    Option4 = ControlosImpressao::Cria<QRadioButton>(Traduz(4112), "Option4", Frame4);
    Option5 = ControlosImpressao::Cria<QRadioButton>(Traduz(4113), "Option5", Frame4);
    auto *actividades = new QVBoxLayout(Frame4);
    actividades->addWidget(Option4);
    actividades->addWidget(Option5);

    Frame5 = ControlosImpressao::Cria<QGroupBox>(Traduz(646), "Frame5", this);
    Check3 = ControlosImpressao::Cria<QCheckBox>(Traduz(5097), "Check3", Frame5);
    Check2 = ControlosImpressao::Cria<QCheckBox>(Traduz(409), "Check2", Frame5);
    Option1 = ControlosImpressao::Cria<QRadioButton>(Traduz(4132), "Option1", Frame5);
    Option2 = ControlosImpressao::Cria<QRadioButton>(Traduz(4133), "Option2", Frame5);
    Option3 = ControlosImpressao::Cria<QRadioButton>(Traduz(4130), "Option3", Frame5);
    auto *autos = new QVBoxLayout(Frame5);
    for (QWidget *w : std::initializer_list<QWidget *>{Check3, Check2, Option1, Option2, Option3})
        autos->addWidget(w);

    // The comparison map's and the chapter plan's options keep the captions they always had.
    Frame6 = ControlosImpressao::Cria<QGroupBox>(Traduz(646), "Frame6", this);
    Option10 = ControlosImpressao::Cria<QRadioButton>(Linguagens2::Traduz(9612), "Option10", Frame6);
    Option11 = ControlosImpressao::Cria<QRadioButton>(Linguagens2::Traduz(9613), "Option11", Frame6);
    auto *mapa = new QVBoxLayout(Frame6);
    mapa->addWidget(Option10);
    mapa->addWidget(Option11);

    Frame9 = ControlosImpressao::Cria<QGroupBox>(Traduz(646), "Frame9", this);
    Check6 = ControlosImpressao::Cria<QCheckBox>(Linguagens2::Traduz(9614), "Check6", Frame9);
    Check7 = ControlosImpressao::Cria<QCheckBox>(Linguagens2::Traduz(9615), "Check7", Frame9);
    Check8 = ControlosImpressao::Cria<QCheckBox>(Linguagens2::Traduz(9616), "Check8", Frame9);
    const QString recursos[3] = {Linguagens2::Traduz(9617), Linguagens2::Traduz(9618), Linguagens2::Traduz(9619)};
    auto *plano = new QVBoxLayout(Frame9);
    for (QWidget *w : std::initializer_list<QWidget *>{Check6, Check7, Check8})
        plano->addWidget(w);
    for (int i = 0; i < 3; ++i) {
        Option15[i] = new QRadioButton(recursos[i], Frame9);
        Option15[i]->setObjectName(QStringLiteral("Option15_%1").arg(i));
        plano->addWidget(Option15[i]);
    }

    Frame8 = ControlosImpressao::Cria<QGroupBox>(QString(), "Frame8", this);
    Option13 = ControlosImpressao::Cria<QRadioButton>(Traduz(644), "Option13", Frame8);
    Option14 = ControlosImpressao::Cria<QRadioButton>(Traduz(645), "Option14", Frame8);
    Combo1 = new QComboBox(Frame8);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Check4 = ControlosImpressao::Cria<QCheckBox>(Traduz(5095), "Check4", Frame8);
    // Never shown: it is a flag between PDF_Click, which checks it, and Ok_Click, which closes the
    // dialog when it is checked.
    Check4->hide();
    Ok = ControlosImpressao::Botao(Traduz(110), "Ok", Frame8);
    PDF = ControlosImpressao::Botao(Traduz(5095), "PDF", Frame8);
    Cancelar = ControlosImpressao::Botao(Traduz(414), "Cancelar", Frame8);
    auto *orientacao = new QVBoxLayout;
    orientacao->addWidget(Option13);
    orientacao->addWidget(Option14);
    auto *botoes = new QHBoxLayout(Frame8);
    botoes->addLayout(orientacao);
    botoes->addWidget(Combo1);
    botoes->addStretch();
    botoes->addWidget(Ok);
    botoes->addWidget(PDF);
    botoes->addWidget(Cancelar);

    auto *direita = new QVBoxLayout;
    direita->addWidget(Margens);
    direita->addWidget(Frame2);
    auto *cima = new QHBoxLayout;
    cima->addWidget(Frame1, 1);
    cima->addLayout(direita);
    // An option frame, when the key has one, goes under the page set-up, and the buttons last.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cima);
    layout->addWidget(Frame3);
    for (QGroupBox *moldura : {Frame7, Frame4, Frame5, Frame6, Frame9})
        layout->addWidget(moldura);
    layout->addWidget(Frame8);
    // Keeps the window at the size its contents ask for, so it shrinks or grows as option frames
    // are hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Boxes and radio buttons are connected through clicked, which a change made in code does not
// emit. Code that sets one of them has to call the handler itself where the effect is wanted. The
// rate and the margin use change signals, which also fire for changes made in code.
void frmImprimir::ligaControlos()
{
    auto liga = [this](CommandB *botao, void (frmImprimir::*handler)()) {
        connect(botao, &CommandB::Click, this, [this, handler] { (this->*handler)(); });
    };
    liga(Ok, &frmImprimir::Ok_Click);
    liga(PDF, &frmImprimir::PDF_Click);
    liga(Cancelar, &frmImprimir::Cancelar_Click);
    liga(Command1, &frmImprimir::Command1_Click);
    liga(Command2, &frmImprimir::Command2_Click);
    liga(Command3, &frmImprimir::Command3_Click);
    liga(logotipo, &frmImprimir::logotipo_Click);
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(Check9, &QCheckBox::clicked, this, [this] { Check9_Click(); });
    connect(Check10, &QCheckBox::clicked, this, [this] { Check10_Click(); });
    // These options can change the report variant, so they share a handler that also checks again
    // whether a PDF can be made.
    for (QRadioButton *opcao : {Option6, Option7, Option8, Option9, Option4, Option5})
        connect(opcao, &QRadioButton::clicked, this, [this] { OpcaoArtigos_Click(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
}

// Brings the controls back to one known state on each request, so that choices and hidden parts
// left by an earlier key do not carry over. DispoePorChave then shows what the new key needs.
void frmImprimir::PoeValoresIniciais()
{
    // One button from each group of this list, so checking one does not clear another.
    for (QRadioButton *opcao : {Option3, Option4, Option6, Option10, Option13, Option15[0]})
        opcao->setChecked(true);
    for (QCheckBox *caixa : {Check2, Check3, Check4, Check5, Check6, Check9, Check10})
        caixa->setChecked(false);
    Check7->setChecked(true);
    Check8->setChecked(true);
    Check2->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Frame4, Frame5, Frame6, Frame7, Frame9, Check5, Text2, Label6,
                                                       Option15[0], Option15[1], Option15[2]})
        w->hide();
    // Undoes individual hiding done for an earlier key, such as the PDF button in ListaPapeis.
    // Inside a hidden frame this shows nothing yet; it just lets the control appear together with
    // its frame.
    for (QWidget *w : std::initializer_list<QWidget *>{Option6, Option7, Option8, Option9, Check2, Check3, Check6,
                                                       Check7, Check8, PDF})
        w->show();
    Text2->setText(QStringLiteral("23"));
}

// Entry point for the windows that print. The key has to be stored before Form_Load, which chooses
// paper, options and PDF support by it.
void frmImprimir::PedeImpressao(QObject *origem, const QString &chave)
{
    m_origem = origem;
    m_comOrigem = origem != nullptr;
    m_chave = chave;
    Form_Load();
    // A direct printout skips the dialog but not Form_Load, so it starts from the same values the
    // dialog would have shown.
    if (ImpressaoDirecta) {
        Imprimir();
        return;
    }
    MostraSobrePrincipal(*this);
}

void frmImprimir::MostraSobrePrincipal(ChildWindow &janela)
{
    // A dialog of its own size floats over the main window, centred on it. In the work area it
    // would be maximised with the window behind it, its fields in a corner of a grey page.
    if (QMdiArea *area = WindowRegistry::mdiArea(); area && janela.parentWidget() != area->window())
        janela.setParent(area->window(), Qt::Tool);
    else if (!janela.parentWidget())
        janela.setWindowFlags(Qt::Tool);
    // The size has to be final before the position is worked out, because centring takes off half
    // of it.
    janela.adjustSize();
    // The main window's measures are in twips, and a width of 0 leaves the position alone. With
    // left edge 1500 and width 12000 the centre is at 7500 twips, or 500 pixels at 15 twips each;
    // a dialog 400 pixels wide then starts at 300.
    if (LarguraPrincipal > 0)
        janela.move(ui::twips::toPixelsX(EsquerdaPrincipal + LarguraPrincipal / 2) - janela.width() / 2,
                    ui::twips::toPixelsY(TopoPrincipal + AlturaPrincipal / 2) - janela.height() / 2);
    WindowRegistry::show(&janela);
}

// The order matters: the defaults come first because later steps overwrite them, the balance box
// is set before ListaPapeis reads it for the orientation, and the PDF button comes last because it
// depends on the options chosen.
void frmImprimir::Form_Load()
{
    FactorEscala = 1.0f;
    // The properties windows skip their own loading while a printout reads them; a window
    // that is not open is not made for it.
    for (const char *janela : {"frmPropriedades", "frmPropriedadesAutos"})
        if (ChildWindow *aberta = WindowRegistry::find(QString::fromLatin1(janela)))
            aberta->setProperty("Imprimir", true);

    PoeValoresIniciais();
    LimitaLetra();
    LeCabecalho();
    if (m_chave == QLatin1String("Autos") || m_chave == QLatin1String("Autos2")) {
        // Checking the box in code does not emit clicked, so the handler is called to disable
        // Check2 and turn the page.
        Check3->setChecked(true);
        Check3_Click();
    }
    ListaPapeis();
    if (MargemTopoImpressao != 0)
        VScroll1->setValue(MargemTopoImpressao);
    // Called directly because the scroll bar sends no signal when its value stays the same, and
    // the millimetre box would then not be filled.
    VScroll1_Change();
    MostraLetra();
    CarregaLogotipo();
    TXTC[7]->setText(TextoRodape);
    DispoePorChave();
    ActualizaBotaoPdf();
}

// Chooses paper and orientation for the key. The list is filled just once, in index order, so a
// paper's index is also its position in the box.
void frmImprimir::ListaPapeis()
{
    if (Combo1->count() == 0)
        for (int i = 0; i < PapeisImpressao::NumeroPapeis; ++i)
            Combo1->addItem(QString::fromLatin1(PapeisImpressao::DoIndice(i).nome));
    // A4 is the default paper, upright unless the balance box is checked; the keys below change
    // what they need.
    int papel = PapeisImpressao::IndiceA4;
    bool horizontal = Check3->isChecked();
    if (m_chave == QLatin1String("PlanoCapitulos")) {
        papel = PapeisImpressao::IndiceA3;
        horizontal = true;
    } else if (m_chave == QLatin1String("PlanoSemanal1")) {
        PDF->hide();
        horizontal = true;
    } else if (m_chave == QLatin1String("PlanoSemanal2") || m_chave == QLatin1String("PlanoSemanal3")) {
        PDF->hide();
    }
    // Comes after the keys on purpose: for the financial schedule it overrides the A3 landscape
    // that "PlanoCapitulos" has just set.
    if (cronogramafinanceiro) {
        papel = PapeisImpressao::IndiceA4;
        horizontal = false;
    }
    Combo1->setCurrentIndex(papel);
    (horizontal ? Option14 : Option13)->setChecked(true);
}

// Shows the option frame that belongs to the key. A key without a branch here gets none, as
// PoeValoresIniciais has already hidden them all.
void frmImprimir::DispoePorChave()
{
    const QString &k = m_chave;
    if (k == QLatin1String("Resumo") || k == QLatin1String("Artigos") || k == QLatin1String("ArtigosTM")) {
        // The summary has no choice of list, so its four options are hidden while the VAT and
        // notes boxes stay.
        const bool resumo = k == QLatin1String("Resumo");
        for (QRadioButton *opcao : {Option6, Option7, Option8, Option9})
            opcao->setVisible(!resumo);
        Frame7->show();
        Check5->show();
        LeOpcoesIva();
    } else if (k == QLatin1String("Actividades") || k == QLatin1String("ActividadesBD")) {
        Frame4->show();
    } else if (k == QLatin1String("Autos") || k == QLatin1String("Autos2")) {
        Frame5->show();
    } else if (k == QLatin1String("Quantidades")) {
        // The quantity map shares this frame with the measurement reports. The two boxes it does
        // not offer stay unchecked, as PoeValoresIniciais left them, and the three options remain.
        Frame5->show();
        Check2->hide();
        Check3->hide();
    } else if (k == QLatin1String("MapaComparativo")) {
        Frame6->show();
    } else if (k == QLatin1String("PlanoCapitulos")
               && !(planodepagamentos || cronogramafinanceiro || planoMOSemanal || planoEQSemanal)) {
        Frame9->show();
        // One frame serves two layouts: the three boxes normally, or the three resource options
        // when planoMOEQ is set.
        for (QCheckBox *caixa : {Check6, Check7, Check8})
            caixa->setVisible(!planoMOEQ);
        for (QRadioButton *opcao : Option15)
            opcao->setVisible(planoMOEQ);
    }
    // Has to follow the branches above, because the rate's visibility depends on whether the VAT
    // box was shown and checked.
    ActualizaIva();
    adjustSize();
}

// Has to name the same keys as the first branch of DispoePorChave. A key listed just here would
// save the defaults over the user's stored options, because they would never have been loaded.
bool frmImprimir::ChaveComIva() const
{
    return m_chave == QLatin1String("Resumo") || m_chave == QLatin1String("Artigos")
        || m_chave == QLatin1String("ArtigosTM");
}

// Setting the rate runs Text2_Change, so a stored value outside the accepted range ends up empty.
// The boxes emit no clicked, and the caller runs ActualizaIva afterwards.
void frmImprimir::LeOpcoesIva()
{
    Check5->setChecked(imprimirDefinicao("mostraiva", "0") == QLatin1String("1"));
    Text2->setText(imprimirDefinicao("valoriva", "23"));
    Check9->setChecked(imprimirDefinicao("notacabecalho", "0") == QLatin1String("1"));
    Check10->setChecked(imprimirDefinicao("notarodape", "0") == QLatin1String("1"));
}

void frmImprimir::GravaOpcoesIva()
{
    imprimirGuarda("mostraiva", imprimirValorCaixa(Check5));
    imprimirGuarda("valoriva", Text2->text());
    imprimirGuarda("notacabecalho", imprimirValorCaixa(Check9));
    imprimirGuarda("notarodape", imprimirValorCaixa(Check10));
}

void frmImprimir::ActualizaIva()
{
    // Tests isHidden and not isVisible: while Form_Load runs the dialog itself may not be on
    // screen, and isVisible would then be false for every control.
    const bool iva = Check5->isChecked() && !Check5->isHidden();
    Text2->setVisible(iva);
    Label6->setVisible(iva);
    Command2->setVisible(Check9->isChecked());
    Command3->setVisible(Check10->isChecked());
}

void frmImprimir::OpcaoArtigos_Click()
{
    // VAT goes with Option6 alone. The test keeps other keys out: the handler also serves Option4
    // and Option5, whose frame appears without this one, and the summary hides Option6. Visibility
    // is asked relative to the dialog, so it also holds before the dialog is shown.
    if (Frame7->isVisibleTo(this) && !Option6->isHidden())
        Check5->setVisible(Option6->isChecked());
    ActualizaIva();
    ActualizaBotaoPdf();
}

// The balance layout excludes Check2 and is printed in landscape; clearing the box goes back to
// portrait, whatever orientation was chosen before.
void frmImprimir::Check3_Click()
{
    const bool saldo = Check3->isChecked();
    Check2->setEnabled(!saldo);
    (saldo ? Option14 : Option13)->setChecked(true);
}

void frmImprimir::Check5_Click()
{
    ActualizaIva();
}

void frmImprimir::Check9_Click()
{
    ActualizaIva();
}

void frmImprimir::Check10_Click()
{
    ActualizaIva();
}

// Clears the box as soon as its text is not a number from 0 to 99, read with the default locale:
// "23" stays, "100" and "2x" are wiped. Clearing runs this handler again, and the test for empty
// text ends it there. An empty rate is accepted.
void frmImprimir::Text2_Change()
{
    const QString texto = Text2->text();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const double taxa = QLocale().toDouble(texto.trimmed(), &numero);
    if (!numero || taxa < 0.0 || taxa > 99.0)
        Text2->clear();
}

void frmImprimir::VScroll1_Change()
{
    // Shown without decimals: 10 lines give 37 mm. The reports receive the number of lines, not
    // this text.
    Text1->setText(FuncoesPublicas::FormataNumero(VScroll1->value() * imprimirMmPorLinha, 0));
}

// Opens the notes editor for the header notes; Command3_Click opens the same window for the
// footer. The property is set before the window is shown, and nothing happens if the window cannot
// be created.
void frmImprimir::Command2_Click()
{
    ChildWindow *notas = WindowRegistry::create(QStringLiteral("frmNotasEditar"));
    if (!notas)
        return;
    notas->setProperty("Cabecalho", true);
    MostraSobrePrincipal(*notas);
}

void frmImprimir::Command3_Click()
{
    ChildWindow *notas = WindowRegistry::create(QStringLiteral("frmNotasEditar"));
    if (!notas)
        return;
    notas->setProperty("Cabecalho", false);
    MostraSobrePrincipal(*notas);
}

// A PDF needs a registered PDF target and, if the chosen variant lists operations, a file target
// that offers each of them. Otherwise the button is disabled and its text says why.
void frmImprimir::ActualizaBotaoPdf()
{
    bool disponivel = print::hasTarget(print::TargetPdf);
    if (disponivel) {
        const RegistoRelatorios::Variante *variante = VarianteEscolhida();
        if (variante && !variante->operacoes.isEmpty()) {
            // Made just to be asked what it offers and released at the end of the block. The
            // pointer taken from it on the next line must not outlive it.
            const std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
            print::FileTarget *ficheiro = print::fileTarget(alvo.get());
            for (const QString &operacao : variante->operacoes)
                disponivel = disponivel && ficheiro && ficheiro->offers(operacao);
        }
    }
    PDF->setEnabled(disponivel);
    PDF->settexto(disponivel ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

// Gives null for a key that is not registered; the PDF button then depends on the target alone. An
// option name with no radio button in this dialog counts as not chosen.
const RegistoRelatorios::Variante *frmImprimir::VarianteEscolhida() const
{
    const RegistoRelatorios::Entrada *entrada = RegistoRelatorios::Procura(m_chave);
    if (!entrada)
        return nullptr;
    return RegistoRelatorios::EscolheVariante(*entrada, [this](const QString &opcao) {
        const auto *escolha = findChild<QRadioButton *>(opcao);
        return escolha && escolha->isChecked();
    });
}

// Everything the reports read has to be stored before Imprimir is called. The margin, for example,
// goes to MargemTopoImpressao, from which the reports place their heads.
void frmImprimir::Ok_Click()
{
    GravaCabecalho();
    // For other keys the VAT controls hold just the defaults, and saving those would replace the
    // user's stored values.
    if (ChaveComIva())
        GravaOpcoesIva();
    // A field that merely repeats its own label carries no content and is printed as empty.
    if (TXTC[6]->text() == Linguagens2::Traduz(4084))
        TXTC[6]->clear();
    MargemTopoImpressao = VScroll1->value();
    EscalaImpressao = Slider1->value();
    TextoRodape = TXTC[7]->text();
    Imprimir();
    if (Check4->isChecked())
        close();
}

// The enabled state is tested because this can also be called without a click. Checking the hidden
// box makes Ok_Click close the dialog after printing, and it is cleared again for the next
// request.
void frmImprimir::PDF_Click()
{
    if (!PDF->isEnabled())
        return;
    Check4->setChecked(true);
    FactorEscala = 1.0f;
    Ok_Click();
    Check4->setChecked(false);
}

// Of the values that Ok_Click stores, cancelling keeps just the top margin; the scale, the footer
// and the header stay as they were.
void frmImprimir::Cancelar_Click()
{
    MargemTopoImpressao = VScroll1->value();
    close();
}

// Escape goes through the cancel handler, so the margin is kept as it is with the button.
void frmImprimir::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancelar_Click();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void frmImprimir::closeEvent(QCloseEvent *event)
{
    // Read before the base class handles the event, which may change it. A dialog that was never
    // shown, as in a direct printout, must not bring another window forward when it closes.
    const bool mostrado = isVisible();
    // The reports hold the surface only while they print; the file writer goes with it.
    m_superficie.reset();
    TMref.clear();
    ChildWindow::closeEvent(event);
    // The window that asked for the printout is in front again, not whatever the work area
    // would bring up next.
    auto *origem = qobject_cast<ChildWindow *>(m_origem.data());
    // The asking window may have been closed meanwhile or may not be a child window; the pointer
    // is then null and nothing is raised. A refused close also leaves the order of the windows
    // alone.
    if (mostrado && event->isAccepted() && origem && origem->isVisible())
        WindowRegistry::show(origem);
}
