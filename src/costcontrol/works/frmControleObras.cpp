/*
 * Shows one work's record, lets the user edit it and stores what changed. The caller sets
 * CODIGOOBRA first; making the window visible then runs Carrega once, which reads the record into
 * m_ficha, and mostraFicha fills the controls and remembers what they held. The guarantees panel
 * is read later, at the first show event. On Ok, recolheFicha checks the controls against the
 * remembered contents and puts the changes into a copy of the record, which is then written. While
 * m_aCarregar is set the text change handlers stay quiet, and an empty m_ficha means that no
 * record could be read, which makes the window read-only.
 */
#include "costcontrol/works/frmControleObras.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Evaluator.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/BasesFirma.h"
#include "platform/db/Recordset.h"
#include "firm/Direitos.h"
#include "platform/fs/StoredPath.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Text numbers for Linguagens2::Traduz. The ones from kInteiro to kNaoLida are completed with
// arg(), so their translations must keep the placeholders.
constexpr int kCancelar = 220;
constexpr int kInteiro = 6148;
constexpr int kNumero = 6149;
constexpr int kTextoLongo = 6150;
constexpr int kNaoGravada = 6152;
constexpr int kNaoLida = 6153;

// The window's size at its design, in twips, and in cost-control mode.
constexpr int kLargura = 14010;
constexpr int kAltura = 10725;
constexpr int kLarguraModoCustos = 7590;
constexpr int kAlturaModoCustos = 6850;

constexpr int kEstadoExecucao = 8423;
constexpr int kEstadoConcluida = 8424;
// Entry 0 of the directors list, chosen when the record names no director.
const char *const kSemDirector = "---";

void obrasMensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

QLabel *obrasRotulo(QWidget *pai, int texto, const char *nome = nullptr)
{
    auto *l = new QLabel(Linguagens2::Traduz(texto), pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

QLineEdit *obrasCaixa(QWidget *pai, const char *nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// A check box whose long caption wraps over several lines: the caption is a label beside the box
// that ticks it when clicked.
class obrasRotuloMarca final : public QLabel
{
public:
    obrasRotuloMarca(const QString &texto, QCheckBox *marca, QWidget *pai) : QLabel(texto, pai), m_marca(marca)
    {
        setWordWrap(true);
        // The buddy link lets a mnemonic in the caption reach the box.
        setBuddy(marca);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        QLabel::mouseReleaseEvent(evento);
        // A disabled box is left alone. The tick goes through click(), which emits clicked as a
        // real click would, so handlers such as Check3_Click run; setChecked would not trigger
        // them.
        if (m_marca->isEnabled()) {
            m_marca->setFocus(Qt::MouseFocusReason);
            m_marca->click();
        }
    }

private:
    // Not owned: the box and this caption are both children of the same row widget and go with it.
    QCheckBox *m_marca;
};

// Returns the box and hands out through linha the row widget that holds it with its caption. The
// caller must put linha, not the box, into a layout. Later code reaches the row again with
// parentWidget(), to hide or disable box and caption together.
QCheckBox *obrasMarca(QWidget *pai, const char *nome, int texto, QWidget *&linha)
{
    linha = new QWidget(pai);
    auto *marca = new QCheckBox(linha);
    marca->setObjectName(QLatin1String(nome));
    // The caption sits in a separate label, so the box needs its name set here for assistive
    // tools.
    marca->setAccessibleName(Linguagens2::Traduz(texto));
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(marca, 0, Qt::AlignTop);
    h->addWidget(new obrasRotuloMarca(Linguagens2::Traduz(texto), marca, linha), 1);
    return marca;
}

// The width is in twips and is only a minimum, so a longer translated caption can still widen the
// button. At 96 dots per inch a pixel is 15 twips, and the default 1335 makes 89 pixels.
CommandB *obrasBotao(QWidget *pai, const char *nome, const QString &legenda, int largura = 1335)
{
    auto *b = new CommandB(pai);
    b->setObjectName(QLatin1String(nome));
    b->setCaption(legenda);
    b->setMinimumSize(ui::twips::toPixelsX(largura), ui::twips::toPixelsY(375));
    return b;
}

QCalendarWidget *obrasCalendario(QWidget *pai, const char *nome)
{
    auto *c = new QCalendarWidget(pai);
    c->setObjectName(QLatin1String(nome));
    c->setGridVisible(true);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Month and day names in the interface's language.
    static const QLocale locais[] = {QLocale(QLocale::Portuguese, QLocale::Portugal), QLocale(QLocale::English, QLocale::UnitedKingdom),
                                     QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::French, QLocale::France)};
    // Languages count from 1 and the array from 0, so language 3 takes entry 2, Spanish. The clamp
    // keeps a value outside the range within the array: 0 gives Portuguese and 7 gives French.
    c->setLocale(locais[std::clamp(int(IdiomaActual), 1, 4) - 1]);
    // Picking a day leaves the focus in the date box, which shows the calendar while it has it.
    c->setFocusPolicy(Qt::NoFocus);
    // The calendar's inner view and buttons can take the focus by themselves. If one did, the date
    // box would lose it and Data_LostFocus would hide the calendar before the click reached a day.
    for (QWidget *w : c->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
    // The calendar floats over other controls, which would show through without a filled
    // background.
    c->setAutoFillBackground(true);
    c->hide();
    return c;
}

} // namespace

// Builds and wires the controls but reads no data, because CODIGOOBRA is set by the caller only
// after construction.
frmControleObras::frmControleObras(QWidget *parent) : ChildWindow(QStringLiteral("frmControleObras"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(8425));
    // This comes first, since the filters and connections below use the controls it makes.
    montaJanela();
    resize(ui::twips::toPixelsX(kLargura), ui::twips::toPixelsY(kAltura));

    // These boxes are handled on key and focus events in eventFilter. The two terms, Text3 and
    // Text4, are absent because they react to each text change instead.
    for (QLineEdit *c : {Text6, Text7, Text8, Text9, Text11, Text12, Text2, Text13})
        c->installEventFilter(this);
    for (QLineEdit *c : {Text6, Text7, Text8, Text9})
        c->setAlignment(Qt::AlignRight);
    connect(Text3, &QLineEdit::textChanged, this, [this] { Prazo_Change(Text3); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { Prazo_Change(Text4); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](const QDate &d) { Calendario_Click(Calendar1, d); });
    connect(Calendar2, &QCalendarWidget::clicked, this, [this](const QDate &d) { Calendario_Click(Calendar2, d); });
    // The handlers outlive the constructor, so they capture this local by value; a reference would
    // dangle.
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Cancelar_Click", [&] { Cancelar_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this] { Eliminar_Click(); });
    // The boxes and options are wired to clicked, not toggled. Setting them from code, as
    // mostraFicha does, therefore does not run their handlers.
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check6_Click", [&] { Check6_Click(); }); });
    connect(Option1, &QRadioButton::clicked, this, [this, nome] { GuardaEvento(nome, "Option1_Click", [&] { Option1_Click(); }); });
    connect(Option2, &QRadioButton::clicked, this, [this, nome] { GuardaEvento(nome, "Option2_Click", [&] { Option2_Click(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(MSFG, &ui::FlexGrid::DblClick, this, [this, nome] { GuardaEvento(nome, "MSFG_DblClick", [&] { MSFG_DblClick(); }); });
    connect(reclamacoes, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "reclamacoes_Click", [&] { reclamacoes_Click(); }); });
    // Esc cancels whichever control has the focus.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Form_KeyDown(ui::vbKeyEscape); });
}

frmControleObras::~frmControleObras() = default;

// Creates the controls, places them and prepares the empty grid. The constructor depends on the
// pointers being set when this returns.
void frmControleObras::montaJanela()
{
    // The record, top to bottom, in two pairs of label and box per line.
    auto *esquerda = new QWidget(this);
    auto *g = new QGridLayout(esquerda);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    int r = 0;
    // Two labelled boxes on one line.
    const auto par = [&](int rotulo1, QWidget *caixa1, QWidget *rotulo2, QWidget *caixa2) {
        // All four widgets share row r, which moves on only as the last one is placed.
        g->addWidget(obrasRotulo(esquerda, rotulo1), r, 0);
        g->addWidget(caixa1, r, 1);
        g->addWidget(rotulo2, r, 2);
        g->addWidget(caixa2, r++, 3);
    };
    // Qt's default tab order follows creation, so the order in which the boxes are made is also
    // the order in which Tab visits them.
    Text11 = obrasCaixa(esquerda, "Text11");
    Label15 = obrasRotulo(esquerda, 8426, "Label15");
    Text12 = obrasCaixa(esquerda, "Text12");
    par(8427, Text11, Label15, Text12);
    g->addWidget(obrasRotulo(esquerda, 8428), r++, 0, 1, 4);
    Text1 = new QPlainTextEdit(esquerda);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Tab leaves the box instead of typing a tab character into the name.
    Text1->setTabChangesFocus(true);
    Text1->setFixedHeight(ui::twips::toPixelsY(735));
    g->addWidget(Text1, r++, 0, 1, 4);
    Text10 = obrasCaixa(esquerda, "Text10");
    g->addWidget(obrasRotulo(esquerda, 8358), r, 0);
    g->addWidget(Text10, r++, 1, 1, 3);
    Combo1 = new QComboBox(esquerda);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Typed text is not added to the list, so entry 0 remains the state in execution, which
    // recolheFicha relies on when it compares with itemText(0).
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    QWidget *linhaCheck1 = nullptr;
    Check1 = obrasMarca(esquerda, "Check1",
                        8468,
                        linhaCheck1);
    g->addWidget(obrasRotulo(esquerda, 8429), r, 0);
    g->addWidget(Combo1, r++, 1, 1, 3);
    g->addWidget(linhaCheck1, r++, 0, 1, 4);
    Text6 = obrasCaixa(esquerda, "Text6");
    Text7 = obrasCaixa(esquerda, "Text7");
    par(8430, Text6, obrasRotulo(esquerda, 8431), Text7);
    Text2 = obrasCaixa(esquerda, "Text2");
    Text3 = obrasCaixa(esquerda, "Text3");
    par(8432, Text2, obrasRotulo(esquerda, 8433), Text3);
    Text4 = obrasCaixa(esquerda, "Text4");
    Text5 = obrasCaixa(esquerda, "Text5");
    // The final date is worked out by mostraDataFinal from the start and the terms. It is display
    // only and is not saved.
    Text5->setEnabled(false);
    par(8434, Text4, obrasRotulo(esquerda, 8435), Text5);
    Combo2 = new QComboBox(esquerda);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(obrasRotulo(esquerda, 8436), r, 0);
    g->addWidget(Combo2, r++, 1, 1, 3);
    Text8 = obrasCaixa(esquerda, "Text8");
    Label11 = obrasRotulo(esquerda, 8437, "Label11");
    Text9 = obrasCaixa(esquerda, "Text9");
    par(8438, Text8, Label11, Text9);
    Label13 = obrasRotulo(esquerda, 8439, "Label13");
    g->addWidget(Label13, r++, 0, 1, 4);
    QWidget *linhaCheck2 = nullptr;
    Check2 = obrasMarca(esquerda, "Check2", 8440, linhaCheck2);
    g->addWidget(linhaCheck2, r++, 0, 1, 4);

    // The guarantee status of a finished work.
    Garantias = new QFrame(esquerda);
    Garantias->setObjectName(QStringLiteral("Garantias"));
    auto *vg = new QVBoxLayout(Garantias);
    vg->setContentsMargins(0, 0, 0, 0);
    vg->setSpacing(4);
    auto *traco = new QFrame(Garantias);
    traco->setFrameShape(QFrame::HLine);
    traco->setFrameShadow(QFrame::Sunken);
    vg->addWidget(traco);
    auto *titulo = obrasRotulo(Garantias, 8441);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    vg->addWidget(titulo);
    auto *hr = new QHBoxLayout;
    Text13 = obrasCaixa(Garantias, "Text13");
    hr->addWidget(obrasRotulo(Garantias, 8442));
    hr->addWidget(Text13);
    hr->addStretch(1);
    vg->addLayout(hr);
    // The next three calls overwrite this pointer, so each row has to be added to the layout
    // before the next check box is made.
    QWidget *linha = nullptr;
    Check4 = obrasMarca(Garantias, "Check4", 8443, linha);
    vg->addWidget(linha);
    Check5 = obrasMarca(Garantias, "Check5", 8444, linha);
    vg->addWidget(linha);
    Check3 = obrasMarca(Garantias, "Check3",
                        8445, linha);
    vg->addWidget(linha);
    g->addWidget(Garantias, r++, 0, 1, 4);
    // By now r is one past the last used row. That empty row takes the spare height and keeps the
    // fields together at the top.
    g->setRowStretch(r, 1);

    // The guarantees panel, the retention and the notes.
    Painel = new QFrame(this);
    Painel->setObjectName(QStringLiteral("Painel"));
    auto *vp = new QVBoxLayout(Painel);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->setSpacing(4);
    Label18 = obrasRotulo(Painel, 8446, "Label18");
    vp->addWidget(Label18);
    MSFG = new ui::FlexGrid(Painel);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setMinimumHeight(ui::twips::toPixelsY(1800));
    vp->addWidget(MSFG, 3);
    auto *hi = new QHBoxLayout;
    Inserir = obrasBotao(Painel, "Inserir", Linguagens2::Traduz(8447), 1600);
    hi->addWidget(Inserir);
    hi->addStretch(1);
    vp->addLayout(hi);
    Check6 = new QCheckBox(Linguagens2::Traduz(8448), Painel);
    Check6->setObjectName(QStringLiteral("Check6"));
    vp->addWidget(Check6);
    auto *gr = new QGridLayout;
    gr->setContentsMargins(ui::twips::toPixelsX(240), 0, 0, 0);
    Option1 = new QRadioButton(Linguagens2::Traduz(8449), Painel);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(8450), Painel);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto *opcoes = new QButtonGroup(this);
    opcoes->addButton(Option1);
    opcoes->addButton(Option2);
    Text15 = obrasCaixa(Painel, "Text15");
    Text16 = obrasCaixa(Painel, "Text16");
    for (QLineEdit *c : {Text15, Text16}) {
        c->setReadOnly(true);
        c->setAlignment(Qt::AlignRight);
        c->setMaximumWidth(ui::twips::toPixelsX(1800));
    }
    gr->addWidget(Option1, 0, 0);
    gr->addWidget(Text15, 0, 1);
    gr->addWidget(Option2, 1, 0);
    gr->addWidget(Text16, 1, 1);
    gr->setColumnStretch(2, 1);
    vp->addLayout(gr);
    LabelRetencao = new QLabel(Painel);
    LabelRetencao->setObjectName(QStringLiteral("LabelRetencao"));
    LabelRetencao->setWordWrap(true);
    LabelRetencao->setStyleSheet(QStringLiteral("color: #a02020;"));
    LabelRetencao->hide();
    vp->addWidget(LabelRetencao);
    Label20 = new QLabel(Painel);
    Label20->setObjectName(QStringLiteral("Label20"));
    QFont negritoTotal = Label20->font();
    negritoTotal.setBold(true);
    Label20->setFont(negritoTotal);
    vp->addWidget(Label20);
    vp->addWidget(obrasRotulo(Painel, 7235));
    Text14 = new QPlainTextEdit(Painel);
    Text14->setObjectName(QStringLiteral("Text14"));
    Text14->setTabChangesFocus(true);
    vp->addWidget(Text14, 2);

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(ui::twips::toPixelsX(240));
    // The stretch factors are the design widths of the two halves in twips: 7590 + 6420 = 14010,
    // the whole of kLargura. Extra width is shared in that proportion, and 7590 is also the
    // window's width in cost-control mode, where Painel is hidden.
    corpo->addWidget(esquerda, 7590);
    corpo->addWidget(Painel, 6420);

    reclamacoes = obrasBotao(this, "reclamacoes", Linguagens2::Traduz(8451), 1800);
    Eliminar = obrasBotao(this, "Eliminar", Linguagens2::Traduz(8452), 1600);
    // Stays hidden until mostraFicha finds a record that was created by hand.
    Eliminar->hide();
    Cancelar = obrasBotao(this, "Cancelar", Linguagens2::Traduz(kCancelar));
    Ok = obrasBotao(this, "Ok", Linguagens2::Traduz(8254));
    auto *barra = BarraBotoes::Linha({Cancelar, Ok}, {reclamacoes, Eliminar});

    auto *v = new QVBoxLayout(this);
    const int margem = ui::twips::toPixelsX(120);
    v->setContentsMargins(margem, margem, margem, margem);
    v->addLayout(corpo, 1);
    v->addLayout(barra);

    // The calendars belong to no layout; colocaCalendario places them over the other controls when
    // a date box takes the focus.
    Calendar1 = obrasCalendario(this, "Calendar1");
    Calendar2 = obrasCalendario(this, "Calendar2");

    Text15->hide();
    Text16->hide();

    MSFG->setCols(7);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    // One text number per column: this list, the loop bound and setCols(7) have to change
    // together.
    const int cabecalhos[] = {3006, 7236, 7231, 3020, 7237, 7238, 7239};
    for (int c = 0; c < 7; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    MSFG->setRowHeight(0, 500);
    MSFG->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(2, ui::FlexGrid::flexAlignLeftCenter);
    // Amounts line up on the right, as a grid shows numbers.
    MSFG->setColAlignment(5, ui::FlexGrid::flexAlignRightCenter);
    MSFG->setColAlignment(6, ui::FlexGrid::flexAlignRightCenter);
    larguraColunas();
}

// Loaded before the window takes its place, so that it opens in the size of its mode.
void frmControleObras::setVisible(bool visible)
{
    if (visible)
        Carrega();
    ChildWindow::setVisible(visible);
}

void frmControleObras::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    // The panel reads the guarantees, the complaints and perhaps the outside program's postings:
    // a window loaded only for its director never needs them.
    if (!m_painelCarregado) {
        // Set before the reads, so that another show event arriving meanwhile does not start them
        // again.
        m_painelCarregado = true;
        ContaReclamacoes();
        CarregaGarantias();
        // The record may be absent after a failed read, and a rate of zero needs no calculation.
        if (m_ficha && m_ficha->valor(FichaObra::RetencaoObraEmCurso).toDouble() > 0)
            CalculaRetencao();
    }
}

// Reads the record once, fills the controls and settles what may be edited. After a failure the
// window still opens, with empty values and read-only, and the user has been told why in the
// failures that are caught here.
void frmControleObras::Carrega()
{
    if (m_carregada)
        return;
    // Set before the work starts, so hiding and showing the window again keeps the user's edits
    // instead of reading over them.
    m_carregada = true;
    // Filling the boxes fires their change handlers, which would otherwise evaluate terms and
    // compute dates from a half-filled record.
    m_aCarregar = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo2, 40);

    // Assumes the worst: unless the file is opened and proves writable, the record stays
    // read-only.
    bool ficheiroSoLeitura = true;
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    if (caminho.isEmpty()) {
        obrasMensagem(Linguagens2::Traduz(6136));
    } else if (!BasesFirma::Existe(caminho)) {
        obrasMensagem(Linguagens2::TextoNaoAbre(caminho));
    } else {
        try {
            db::Database base = db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
            // The opened base is asked rather than the requested mode, as this answer decides
            // whether fields may be added and later whether the record may be edited.
            ficheiroSoLeitura = base.isReadOnly();
            // A file that may only be read is shown as it is, without the fields it lacks.
            const bool abre = ficheiroSoLeitura || AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::FichaObra).abre;
            // When the needed fields could not be provided, m_ficha stays empty and the window
            // ends up read-only.
            if (abre) {
                // The directors are listed after the record but before mostraFicha, which looks
                // for the stored director among the entries and would otherwise have its choice
                // cleared.
                m_ficha = FichaObra::Le(base, CODIGOOBRA, obracriadamanualmente, Relogio::Hoje());
                carregaDirectores(base);
            }
        } catch (const std::exception &e) {
            qWarning() << "frmControleObras: the work could not be read:" << e.what();
            // An empty m_ficha is what the rest of the window takes as "not read".
            m_ficha.reset();
            // A server that turned the login away is said as such.
            obrasMensagem(Linguagens2::TextoEntradaRecusada(e).value_or(Linguagens2::Traduz(kNaoLida).arg(CODIGOOBRA)));
        }
    }

    if (ModoControloCustos)
        aplicaModoControloCustos();
    mostraFicha();
    estadoRetencao();
    try {
        // The right is asked for only when there is a record in a writable file; the earlier
        // conditions already settle the matter otherwise.
        m_soLeitura = !m_ficha || ficheiroSoLeitura || !Direitos::TemAutorizacao(QStringLiteral("Obras-editardados"));
    } catch (const std::exception &e) {
        // Rights that cannot be read leave the record read-only, and are said.
        qWarning() << "frmControleObras: the user's rights could not be read:" << e.what();
        m_soLeitura = true;
        obrasMensagem(MensagemGravacao::TextoFalha(e));
    }
    // Comes after the controls are filled and m_soLeitura is known, because it reads both that
    // flag and the tick of Check6.
    aplicaDireitos();
    DiretorObra = m_ficha ? m_ficha->valor(FichaObra::DonoObra).toText() : QString();
    m_aCarregar = false;
}

void frmControleObras::carregaDirectores(db::Database &base)
{
    Combo2->clear();
    // This must stay entry 0, since mostraFicha searches for the stored director from entry 1 on.
    Combo2->addItem(QString::fromUtf8(kSemDirector));
    // Without the people the list offers "---" alone; the stored director is still shown.
    try {
        const QString tabela = QStringLiteral("Responsaveis");
        // The people are listed by their ID, not alphabetically.
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                  .arg(base.quotedField(tabela, QStringLiteral("nome")), base.quotedTable(tabela),
                                                       base.quotedField(tabela, QStringLiteral("ID"))));
        for (; !rs.eof(); rs.moveNext())
            Combo2->addItem(rs.value(0).toText());
    } catch (const std::exception &e) {
        qWarning() << "frmControleObras: the site directors could not be read:" << e.what();
    }
}

void frmControleObras::aplicaModoControloCustos()
{
    // Opened from the cost-control menus: the record's core only; the hidden fields keep their
    // values, as nothing unchanged is written.
    for (QWidget *w : std::initializer_list<QWidget *>{Check1->parentWidget(), Label11, Text9, Label13,
                                                       Check2->parentWidget(), Label15, Text12, Garantias, Painel,
                                                       reclamacoes, Eliminar})
        w->hide();
    // Half the window is now hidden, so it shrinks to fit. This happens in Carrega, before the
    // window is shown, and the user does not see it jump.
    resize(ui::twips::toPixelsX(kLarguraModoCustos), ui::twips::toPixelsY(kAlturaModoCustos));
}

void frmControleObras::carregaTexto(QWidget *caixa, const QString &texto)
{
    if (auto *l = qobject_cast<QLineEdit *>(caixa))
        l->setText(texto);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(caixa))
        p->setPlainText(texto);
    // What is remembered is what the box gives back, not the text it was given. A multi-line box
    // turns "a\r\nb" into "a\nb", and comparing with the original would make an untouched text
    // look changed.
    m_textoCarregado.insert(caixa, textoCaixa(caixa));
}

// Pairs each box with its field. Positions here match those in m_marcasCarregadas, so loading and
// saving must go through this same order. Check6 is not among them because its field holds a rate,
// not a yes or no.
std::array<std::pair<QCheckBox *, FichaObra::Campo>, 5> frmControleObras::marcasFicha() const
{
    using F = FichaObra;
    return {{{Check1, F::ControlePlaneamento},
             {Check2, F::NaoAjudasDeCusto},
             {Check3, F::NaoTemGarantiaAtiva},
             {Check4, F::AguardaVistoria},
             {Check5, F::AguardaReducao}}};
}

// Gives the text in one form for the three kinds of control that recolheFicha compares. A widget
// of another kind gives an empty string.
QString frmControleObras::textoCaixa(const QWidget *caixa) const
{
    if (auto *l = qobject_cast<const QLineEdit *>(caixa))
        return l->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(caixa))
        return p->toPlainText();
    if (auto *c = qobject_cast<const QComboBox *>(caixa))
        return c->currentText();
    return {};
}

// Fills the controls from m_ficha and renews the remembered contents. It also works without a
// record, when each field counts as null. The callers hold m_aCarregar during the call.
void frmControleObras::mostraFicha()
{
    using F = FichaObra;
    const auto valor = [this](F::Campo c) { return m_ficha ? m_ficha->valor(c) : db::Value(); };
    // A null number shows as an empty box, while a stored zero shows as 0, so the two stay
    // distinguishable.
    const auto numero = [&](F::Campo c) { return valor(c).isNull() ? QString() : QString::number(valor(c).toLong()); };
    const auto montante = [&](F::Campo c) {
        return valor(c).isNull() ? QString() : FuncoesPublicas::FormataNumero(valor(c).toDouble(), 2);
    };
    const auto data = [&](F::Campo c) {
        return valor(c).isNull() ? QString() : FichaObraTexto::MostraData(valor(c).toDate().date());
    };
    // A number kept as text shows in the user's form; a text that reads as no number, as stored.
    const auto numeroTexto = [&](F::Campo c, int casas) {
        // For the fields kept as text, a null shows as 0 and not as an empty box.
        if (valor(c).isNull())
            return QStringLiteral("0");
        const std::optional<double> v = FuncoesPublicas::LeNumeroTexto(valor(c).toText());
        return v ? FuncoesPublicas::FormataNumero(*v, casas) : valor(c).toText();
    };

    carregaTexto(Text1, valor(F::NomeObra).toText());
    carregaTexto(Text2, data(F::DataInicio));
    carregaTexto(Text3, numero(F::Prazo));
    carregaTexto(Text4, numero(F::PrazoProrrogacao));
    carregaTexto(Text6, montante(F::ValorAdjudicacao));
    carregaTexto(Text7, montante(F::ValorTrabalhosAMais));
    carregaTexto(Text8, numeroTexto(F::CustosIndiretos, 1));
    carregaTexto(Text9, numeroTexto(F::LimiteCustosMO, 2));
    // A null place loads as a single blank. The blank is also the remembered text, so an untouched
    // box does not write it to the record.
    carregaTexto(Text10, valor(F::Localidade).isNull() ? QStringLiteral(" ") : valor(F::Localidade).toText());
    carregaTexto(Text11, numero(F::Ref));
    carregaTexto(Text12, numero(F::NObra));
    // Cleared first because mostraDataFinal leaves the box as it is when it cannot work out a
    // date; the previous record's date would otherwise remain after a reload.
    Text5->clear();
    if (!Text2->text().isEmpty())
        mostraDataFinal();

    const QString link = valor(F::LinkProject).toText().trimmed();
    Label13->setText(Linguagens2::Traduz(8453) + (link.isEmpty() ? QStringLiteral("-----------------") : link));
    Combo1->clear();
    Combo1->addItem(Linguagens2::Traduz(kEstadoExecucao));
    Combo1->addItem(Linguagens2::Traduz(kEstadoConcluida));
    // A stored 1 selects entry 0, in execution. A null, a 0 or another number selects entry 1,
    // concluded.
    Combo1->setCurrentIndex(!valor(F::Estado).isNull() && valor(F::Estado).toLong() == 1 ? 0 : 1);
    m_textoCarregado.insert(Combo1, Combo1->currentText());
    const auto marcas = marcasFicha();
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        marcas[i].first->setChecked(valor(marcas[i].second).toBool());
        m_marcasCarregadas[i] = marcas[i].first->isChecked();
    }
    carregaTexto(Text13, data(F::RececaoProvisoria));
    // The mode is tested here too, because this runs after aplicaModoControloCustos has hidden the
    // button and would otherwise show it again.
    Eliminar->setVisible(valor(F::ObraCriadaManualmente).toBool() && !ModoControloCustos);
    carregaTexto(Text14, valor(F::GarantiasObs).toText());

    // The stored director is chosen, the last of equal names; one no longer among the people is
    // kept as an item of its own, so that saving leaves it as it was.
    const QString dono = valor(F::DonoObra).toText();
    int escolhido = 0;
    for (int i = 1; i < Combo2->count(); ++i)
        if (!dono.isEmpty() && Combo2->itemText(i) == dono)
            escolhido = i;
    // A record that literally stores "---" matches entry 0 and gets no second entry.
    if (!dono.isEmpty() && escolhido == 0 && dono != QString::fromUtf8(kSemDirector)) {
        Combo2->addItem(dono);
        escolhido = Combo2->count() - 1;
    }
    Combo2->setCurrentIndex(escolhido);
    m_textoCarregado.insert(Combo2, Combo2->currentText());
}

// A right that cannot be read counts as not granted: the error is logged, and the caller sees the
// same empty result as for a refusal.
std::optional<Direitos::Concedido> frmControleObras::direitoGarantias()
{
    try {
        return Direitos::Concede(GarantiasObra::Direito);
    } catch (const std::exception &e) {
        qWarning() << "frmControleObras: the guarantees right could not be read:" << e.what();
        return std::nullopt;
    }
}

// Opens or closes each control from three things: whether the record is read-only, whether the
// file has the field, and the guarantees right. It must run after Carrega has settled m_soLeitura.
void frmControleObras::aplicaDireitos()
{
    using F = FichaObra;
    const std::pair<QWidget *, F::Campo> campos[] = {
        {Text11, F::Ref},           {Text12, F::NObra},           {Text1, F::NomeObra},
        {Text10, F::Localidade},    {Combo1, F::Estado},           {Text6, F::ValorAdjudicacao},
        {Text7, F::ValorTrabalhosAMais}, {Text2, F::DataInicio},  {Text3, F::Prazo},
        {Text4, F::PrazoProrrogacao}, {Combo2, F::DonoObra},      {Text8, F::CustosIndiretos},
        {Text9, F::LimiteCustosMO}, {Text13, F::RececaoProvisoria}, {Check6, F::RetencaoObraEmCurso},
        {Text14, F::GarantiasObs}};
    // A field the file lacks cannot be stored: its box stays closed too.
    const auto aberta = [this](F::Campo campo) { return !m_soLeitura && m_ficha->temCampo(campo); };
    // The test can look into m_ficha without checking it, since Carrega sets m_soLeitura whenever
    // there is no record and the && stops there.
    for (const auto &[caixa, campo] : campos)
        caixa->setEnabled(aberta(campo));
    // A check box goes with its caption.
    for (const auto &[marca, campo] : marcasFicha())
        marca->parentWidget()->setEnabled(aberta(campo));
    // The two rates mean something only while the retention is ticked, and they follow its box
    // when that is closed.
    const bool opcoes = Check6->isEnabled() && Check6->isChecked();
    Option1->setEnabled(opcoes);
    Option2->setEnabled(opcoes);

    // The guarantee editor and the complaints belong to parts of the program that may not be
    // there yet, and both are the guarantees right's: without it their commands stay closed and
    // say why.
    const bool direito = direitoGarantias().has_value();
    const std::pair<CommandB *, const char *> janelas[] = {{Inserir, "frmGarantiasEditar"}, {reclamacoes, "frmControleR2"}};
    for (const auto &[botao, janela] : janelas) {
        const bool registada = WindowRegistry::isRegistered(QString::fromLatin1(janela));
        botao->setEnabled(registada && m_ficha && direito);
        // The missing window is named before the missing right. A button closed only because there
        // is no record gets no explanation here.
        botao->setToolTip(!registada ? Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel)
                          : !direito ? Linguagens2::Traduz(kObrasSemDireitoGarantias)
                                     : QString());
    }
    // The grid remains usable in a read-only record, so its rows can still be looked through.
    MSFG->setEnabled(true);
    Eliminar->setEnabled(true);
}

// The final date is the start plus the term plus the extension, in calendar days: 1 March with 30
// and 10 days gives 10 April. If one of the three cannot be read, Text5 is left unchanged.
void frmControleObras::mostraDataFinal()
{
    const QDate inicio = FichaObraTexto::Data(Text2->text());
    if (!inicio.isValid())
        return;
    // An empty term counts as none, as saving stores it.
    const auto dias = [](const QLineEdit *caixa) -> std::optional<double> {
        if (caixa->text().trimmed().isEmpty())
            return 0.0;
        const std::optional<double> v = FichaObraTexto::Numero(caixa->text());
        // The bound is the largest 32-bit integer. It keeps the conversion to qint64 below
        // defined, and the sum of two such terms far from overflow.
        if (!v || std::fabs(*v) > 2147483647.0)
            return std::nullopt;
        // Rounds to the nearest day, with halves going to the even number in the default rounding
        // mode: 2.5 counts as 2 and 3.5 as 4.
        return std::nearbyint(*v);
    };
    const std::optional<double> prazo = dias(Text3);
    const std::optional<double> prorrogacao = dias(Text4);
    if (!prazo || !prorrogacao)
        return;
    const QDate fim = inicio.addDays(qint64(*prazo) + qint64(*prorrogacao));
    if (fim.isValid())
        Text5->setText(FichaObraTexto::MostraData(fim));
}

// Runs on each change of a term. An empty box or a plain number goes straight to the final date;
// other text is tried as an expression first.
void frmControleObras::Prazo_Change(QLineEdit *caixa)
{
    if (m_aCarregar || m_aAvaliar)
        return;
    const QString texto = caixa->text();
    if (!texto.trimmed().isEmpty() && !FichaObraTexto::Numero(texto)) {
        // An expression becomes its value; one the evaluator cannot read stays as typed.
        Evaluator avaliador;
        const double v = avaliador.Evaluate(texto);
        // With an error or a result that is not finite, the final date is left alone too, as there
        // is no term to compute it from.
        if (avaliador.Error() != Evaluator::SemErro || !std::isfinite(v))
            return;
        // The setText below fires textChanged, which would enter this method again; the flag stops
        // that, and the final date is computed once, at the end.
        m_aAvaliar = true;
        caixa->setText(FuncoesPublicas::FormataQuantidade(v, 6));
        m_aAvaliar = false;
    }
    mostraDataFinal();
}

void frmControleObras::Text2_Change()
{
    if (!m_aCarregar)
        mostraDataFinal();
}

// Puts the regional decimal separator where the point was typed: with a comma as separator, typing
// 12.5 gives 12,5. Setting KeyAscii to 0 tells eventFilter that the key has been used up.
void frmControleObras::Montante_KeyPress(QLineEdit *caixa, int &KeyAscii)
{
    if (KeyAscii != '.')
        return;
    caixa->insert(FuncoesPublicas::regionalSettings().decimalPoint());
    KeyAscii = 0;
}

// Rewrites the amount with the decimals mostraFicha uses: one for Text8 and two for the others.
// Text that is no number becomes 0 in Text8 and Text9, but empties Text6 and Text7.
void frmControleObras::Montante_LostFocus(QLineEdit *caixa)
{
    const std::optional<double> v = FichaObraTexto::Numero(caixa->text());
    if (caixa == Text8)
        caixa->setText(v ? FuncoesPublicas::FormataNumero(*v, 1) : QStringLiteral("0"));
    else if (caixa == Text9)
        caixa->setText(v ? FuncoesPublicas::FormataNumero(*v, 2) : QStringLiteral("0"));
    else
        caixa->setText(v ? FuncoesPublicas::FormataNumero(*v, 2) : QString());
}

// Only text that is no number is cleared. A value such as 12.5 stays in the box and is refused
// later by recolheFicha, with a message.
void frmControleObras::Numero_LostFocus(QLineEdit *caixa)
{
    if (!FichaObraTexto::Numero(caixa->text()))
        caixa->clear();
}

// Places the calendar under its box, moved left if it would pass the right edge and put above the
// box if it would pass the bottom.
void frmControleObras::colocaCalendario(QCalendarWidget *calendario, QLineEdit *caixa)
{
    const QSize tamanho = calendario->sizeHint().expandedTo(
        QSize(ui::twips::toPixelsX(3375), ui::twips::toPixelsY(2175)));
    QPoint p = caixa->mapTo(this, QPoint(0, caixa->height()));
    // The inner max keeps the upper bound from going negative in a window narrower than the
    // calendar; std::clamp is undefined when its upper bound is below the lower one.
    p.setX(std::clamp(p.x(), 0, std::max(0, width() - tamanho.width())));
    // In a window 700 high, with the box from 575 to 600 and a calendar of 200, the bottom would
    // be at 800, so the calendar goes to 575 - 200 = 375.
    if (p.y() + tamanho.height() > height())
        p.setY(std::max(0, caixa->mapTo(this, QPoint(0, 0)).y() - tamanho.height()));
    calendario->setGeometry(QRect(p, tamanho));
}

void frmControleObras::Data_GotFocus(QLineEdit *caixa)
{
    QCalendarWidget *calendario = caixa == Text2 ? Calendar1 : Calendar2;
    const QDate d = FichaObraTexto::Data(caixa->text());
    // An empty or unreadable date opens on today. Selecting by code does not emit clicked, so
    // merely entering the box does not fill it in.
    calendario->setSelectedDate(d.isValid() ? d : Relogio::Hoje());
    colocaCalendario(calendario, caixa);
    calendario->show();
    // Brings the calendar in front of the controls it overlaps.
    calendario->raise();
}

// Text that is no date is cleared, and recolheFicha then keeps the stored date, so a start or
// reception date cannot be removed by emptying its box.
void frmControleObras::Data_LostFocus(QLineEdit *caixa)
{
    if (!FichaObraTexto::Data(caixa->text()).isValid())
        caixa->clear();
    (caixa == Text2 ? Calendar1 : Calendar2)->hide();
}

// For Text2 the new text also fires Text2_Change, which renews the final date. The focus stays in
// the box, so the calendar comes back only when the box is entered again.
void frmControleObras::Calendario_Click(QCalendarWidget *calendario, const QDate &data)
{
    (calendario == Calendar1 ? Text2 : Text13)->setText(FichaObraTexto::MostraData(data));
    calendario->hide();
}

// Serves the eight boxes that the constructor registered; they fall into amounts, dates and the
// two whole numbers Text11 and Text12.
bool frmControleObras::eventFilter(QObject *objecto, QEvent *evento)
{
    auto *caixa = qobject_cast<QLineEdit *>(objecto);
    if (!caixa)
        return ChildWindow::eventFilter(objecto, evento);
    const bool montante = caixa == Text6 || caixa == Text7 || caixa == Text8 || caixa == Text9;
    const bool data = caixa == Text2 || caixa == Text13;
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (montante) {
            const QString texto = static_cast<QKeyEvent *>(evento)->text();
            // Keys that produce no single character, such as the arrows, count as 0 and go on to
            // the box untouched.
            int KeyAscii = texto.size() == 1 ? texto.at(0).unicode() : 0;
            if (KeyAscii == '.') {
                Montante_KeyPress(caixa, KeyAscii);
                // Returning true swallows the key, so the box does not add the original point
                // after the separator already inserted.
                return KeyAscii == 0;
            }
        }
        break;
    case QEvent::FocusIn:
        if (data)
            Data_GotFocus(caixa);
        break;
    case QEvent::FocusOut:
        if (montante)
            Montante_LostFocus(caixa);
        else if (data)
            Data_LostFocus(caixa);
        else
            Numero_LostFocus(caixa);
        break;
    default:
        break;
    }
    // Focus events continue to the box after the handling above; if they were swallowed, its
    // cursor and selection would not follow the focus.
    return ChildWindow::eventFilter(objecto, evento);
}

// Gives 0 without retention and otherwise 5 or 10. No value means that retention is ticked but
// neither rate is chosen, which is different from 0.
std::optional<int> frmControleObras::taxaRetencao() const
{
    if (!Check6->isChecked())
        return 0;
    if (Option1->isChecked())
        return 5;
    if (Option2->isChecked())
        return 10;
    return std::nullopt;
}

// Moves the changed controls into ficha and stops with a message at the first value it refuses.
// Fields before that point are already set by then, which is why Ok_Click passes a copy.
bool frmControleObras::recolheFicha(FichaObra &ficha)
{
    using F = FichaObra;
    // Compares with the contents remembered at loading. Untouched boxes are skipped, so a stored
    // value that was rounded for display is not overwritten by its shown form.
    const auto mudou = [this](const QWidget *caixa) { return textoCaixa(caixa) != m_textoCarregado.value(caixa); };
    // The labels as the user reads them, without their marks.
    const auto nome = [](int rotulo) {
        // Takes the field's name out of its caption for use in a message: "Prazo:(*)" becomes
        // "Prazo:" and then "Prazo".
        QString t = Linguagens2::Traduz(rotulo);
        t.remove(QStringLiteral("(*)"));
        return t.trimmed().remove(QRegularExpression(QStringLiteral(":$")));
    };

    // The reference is compulsory: unlike the other fields it is checked and set even when the
    // user did not touch it.
    const std::optional<qint32> ref = FichaObraTexto::Inteiro(Text11->text());
    if (!ref) {
        obrasMensagem(Linguagens2::Traduz(8454));
        return false;
    }
    ficha.define(F::Ref, qint64(*ref));

    const std::tuple<QLineEdit *, F::Campo, int> prazos[] = {
        {Text3, F::Prazo, 8433}, {Text4, F::PrazoProrrogacao, 8434}};
    for (const auto &[caixa, campo, rotulo] : prazos) {
        if (!mudou(caixa))
            continue;
        // An emptied term is stored as 0 days; otherwise the text must be a whole number.
        const std::optional<qint32> dias = caixa->text().trimmed().isEmpty() ? 0 : FichaObraTexto::Inteiro(caixa->text());
        if (!dias) {
            obrasMensagem(Linguagens2::Traduz(kInteiro).arg(nome(rotulo)));
            return false;
        }
        ficha.define(campo, qint64(*dias));
    }
    // Text that is no number, an emptied box included, leaves the stored number as it was. A
    // number that is not whole, such as 12.5, is refused with a message.
    if (mudou(Text12) && FichaObraTexto::Numero(Text12->text())) {
        const std::optional<qint32> numero = FichaObraTexto::Inteiro(Text12->text());
        if (!numero) {
            obrasMensagem(Linguagens2::Traduz(kInteiro).arg(nome(8426)));
            return false;
        }
        ficha.define(F::NObra, qint64(*numero));
    }

    const std::tuple<QLineEdit *, F::Campo, int> montantes[] = {
        {Text6, F::ValorAdjudicacao, 8430},
        {Text7, F::ValorTrabalhosAMais, 8431},
        {Text8, F::CustosIndiretos, 8438},
        {Text9, F::LimiteCustosMO, 8437}};
    for (const auto &[caixa, campo, rotulo] : montantes) {
        if (!mudou(caixa))
            continue;
        // An emptied amount is stored as 0, not as null.
        const std::optional<double> v = caixa->text().trimmed().isEmpty() ? 0.0 : FichaObraTexto::Numero(caixa->text());
        if (!v) {
            obrasMensagem(Linguagens2::Traduz(kNumero).arg(nome(rotulo)));
            return false;
        }
        if (!FuncoesPublicas::MontanteAceite(*v)) {
            FuncoesPublicas::AvisaNumeroGrande(caixa->text());
            return false;
        }
        // Some amounts live in text fields. These are written as text in the form
        // EscreveNumeroTexto gives, and mostraFicha reads them back with LeNumeroTexto.
        if (F::TipoCampo(campo) == F::Tipo::NumeroTexto)
            ficha.define(campo, FuncoesPublicas::EscreveNumeroTexto(*v));
        else
            ficha.define(campo, *v);
    }

    // A date box that holds no date leaves the stored date as it was.
    for (const auto &[caixa, campo] : {std::pair{Text2, F::DataInicio}, std::pair{Text13, F::RececaoProvisoria}}) {
        const QDate d = FichaObraTexto::Data(caixa->text());
        if (mudou(caixa) && d.isValid())
            ficha.define(campo, db::Value(d));
    }

    const std::tuple<QWidget *, F::Campo, int> textos[] = {
        {Text1, F::NomeObra, 8428},
        {Text10, F::Localidade, 8358},
        {Combo2, F::DonoObra, 8436},
        {Text14, F::GarantiasObs, 7235}};
    for (const auto &[caixa, campo, rotulo] : textos) {
        if (!mudou(caixa))
            continue;
        const QString texto = textoCaixa(caixa);
        // A size of 0 or less means that no limit is known. A text over the limit is refused with
        // its length and the limit, never shortened silently.
        if (ficha.tamanho(campo) > 0 && texto.size() > ficha.tamanho(campo)) {
            obrasMensagem(Linguagens2::Traduz(kTextoLongo).arg(nome(rotulo)).arg(texto.size()).arg(ficha.tamanho(campo)));
            return false;
        }
        ficha.define(campo, texto);
    }

    // Entry 0 is stored as true and other text as false, including text typed into the box that
    // matches neither entry.
    if (mudou(Combo1))
        ficha.define(F::Estado, Combo1->currentText() == Combo1->itemText(0));
    const auto marcas = marcasFicha();
    for (std::size_t i = 0; i < marcas.size(); ++i)
        if (marcas[i].first->isChecked() != m_marcasCarregadas[i])
            ficha.define(marcas[i].second, marcas[i].first->isChecked());
    const std::optional<int> taxa = taxaRetencao();
    // Ticking the retention without choosing a rate gives no value and leaves the stored rate
    // unchanged.
    if (taxa && *taxa != m_taxaCarregada)
        ficha.define(F::RetencaoObraEmCurso, double(*taxa));
    return true;
}

// Gathers, writes and closes, in that order; a refused value or a failed write leaves the window
// open with the user's entries in place.
void frmControleObras::Ok_Click()
{
    // Without a record there is nothing to store, so Ok acts as Cancel.
    if (!m_ficha) {
        Cancelar_Click();
        return;
    }
    if (m_soLeitura) {
        // A read-only record closes as confirmed without a write being tried.
        m_fechoPorOk = true;
        cancelado = false;
        close();
        return;
    }
    // The box being typed in is left first, as the click on Ok leaves it.
    if (auto *caixa = qobject_cast<QLineEdit *>(focusWidget())) {
        // Must precede recolheFicha, which reads the boxes as they stand after this tidying.
        if (caixa == Text6 || caixa == Text7 || caixa == Text8 || caixa == Text9)
            Montante_LostFocus(caixa);
        else if (caixa == Text2 || caixa == Text13)
            Data_LostFocus(caixa);
        else if (caixa == Text12)
            Numero_LostFocus(caixa);
    }
    // The loaded record stays untouched until the write has succeeded, so after a refusal the user
    // can correct the value and press Ok again from the same starting point.
    FichaObra ficha = *m_ficha;
    if (!recolheFicha(ficha))
        return;
    db::SaveResult resultado;
    try {
        const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
        // The base is opened anew for the write; the one used for reading was closed when Carrega
        // finished with it.
        db::Database base = db::Database::open(caminho);
        resultado = ficha.grava(base);
    } catch (const std::exception &e) {
        qWarning() << "frmControleObras: the work could not be saved:" << e.what();
        obrasMensagem(Linguagens2::Traduz(kNaoGravada).arg(CODIGOOBRA));
        return;
    }
    if (!MensagemGravacao::Avisa(resultado, camposMostrados())) {
        // With outcome Gone there is nothing left to show, so the window closes as cancelled. For
        // the other refusals it stays open with the stored values read again.
        if (resultado.outcome == db::SaveResult::Outcome::Gone) {
            cancelado = true;
            close();
        } else {
            mostraGuardada();
        }
        return;
    }
    m_ficha = ficha;
    // Set before close(), because closeEvent runs inside that call and would otherwise mark the
    // window as cancelled.
    m_fechoPorOk = true;
    cancelado = false;
    close();
}

// Replaces the user's entries with the record as it now stands in the file. The remembered
// contents are renewed too, so the next Ok is compared with these values. If the read fails, the
// screen keeps what it had.
void frmControleObras::mostraGuardada()
{
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        // A failed read throws before the assignment, so the old m_ficha remains valid for another
        // attempt.
        m_ficha = FichaObra::Le(base, CODIGOOBRA, obracriadamanualmente, Relogio::Hoje());
    } catch (const std::exception &e) {
        qWarning() << "frmControleObras: the work could not be read again:" << e.what();
        return;
    }
    // Keeps the change handlers quiet while the boxes are refilled, as in Carrega.
    m_aCarregar = true;
    mostraFicha();
    estadoRetencao();
    m_aCarregar = false;
}

// Gives MensagemGravacao::Avisa the fields with the names a user knows them by, so that a refused
// save can be explained in those terms.
std::vector<MensagemGravacao::Campo> frmControleObras::camposMostrados() const
{
    using F = FichaObra;
    const auto montante = [](const db::Value &v) { return FuncoesPublicas::FormataNumero(v.toDouble(), 2); };
    const auto data = [](const db::Value &v) { return FichaObraTexto::MostraData(v.toDate().date()); };
    const std::pair<F::Campo, QString> rotulos[] = {
        {F::NomeObra, Linguagens2::Traduz(8455)},
        {F::Localidade, Linguagens2::Traduz(8351)},
        {F::DonoObra, Linguagens2::Traduz(8456)},
        {F::Estado, Linguagens2::Traduz(8457)},
        {F::Prazo, Linguagens2::Traduz(8458)},
        {F::PrazoProrrogacao, Linguagens2::Traduz(8459)},
        {F::CustosIndiretos, Linguagens2::Traduz(7293)},
        {F::LimiteCustosMO, Linguagens2::Traduz(8460)},
        {F::ControlePlaneamento, Linguagens2::Traduz(320)},
        {F::NaoAjudasDeCusto, Check2->text()},
        {F::Ref, Linguagens2::Traduz(8461)},
        {F::NObra, Linguagens2::Traduz(8462)},
        {F::AguardaVistoria, Check4->text()},
        {F::AguardaReducao, Check5->text()},
        {F::NaoTemGarantiaAtiva, Check3->text()},
        {F::RetencaoObraEmCurso, Linguagens2::Traduz(8463)},
    };
    // Fields from the table get an empty formatter. The amounts and dates below bring their own,
    // which show two decimals or the date form used in the boxes.
    std::vector<MensagemGravacao::Campo> campos;
    for (const auto &[campo, rotulo] : rotulos)
        campos.push_back({F::NomeCampo(campo), rotulo, {}});
    campos.push_back({F::NomeCampo(F::ValorAdjudicacao), Linguagens2::Traduz(8464), montante});
    campos.push_back({F::NomeCampo(F::ValorTrabalhosAMais), Linguagens2::Traduz(8465), montante});
    campos.push_back({F::NomeCampo(F::DataInicio), Linguagens2::Traduz(8015), data});
    campos.push_back({F::NomeCampo(F::RececaoProvisoria), Linguagens2::Traduz(8466), data});
    return campos;
}

void frmControleObras::Cancelar_Click()
{
    // closeEvent would set this as well, because m_fechoPorOk is still false on this path.
    cancelado = true;
    close();
}

void frmControleObras::Eliminar_Click()
{
    obrasMensagem(Linguagens2::Traduz(8467));
}

void frmControleObras::Form_KeyDown(int KeyCode)
{
    if (KeyCode == ui::vbKeyEscape)
        Cancelar_Click();
}

// Whatever closes the window passes through here, so cancelado is settled in one place for the
// code that opened it.
void frmControleObras::closeEvent(QCloseEvent *event)
{
    // Closed any way but Ok (Cancel, Esc, the title bar's button): nothing was stored.
    if (!m_fechoPorOk)
        cancelado = true;
    // A date box may still hold the focus, and its calendar would otherwise be open when the
    // window is shown again.
    Calendar1->hide();
    Calendar2->hide();
    ChildWindow::closeEvent(event);
}

void frmControleObras::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    // The grid's columns are fitted to the new size once the base class has handled the event. The
    // constructor calls montaJanela before it resizes, so the grid exists by then.
    larguraColunas();
}
