/*
 * Puts the weekly plans of several sites in one grid, in three views chosen by radio buttons, and
 * writes marks and remarks back to the cost-control database. Two models hold the rows: m_planos
 * for the weekly view, m_oito for the two eight-week views. Actualizar loads the model of the
 * chosen view for the Monday in m_diasemana, and Desenha rebuilds the grid from it. Model row i is
 * drawn at grid row PrimeiraLinha + i, so clicks and edits pass through LinhaModelo before
 * reaching the model. A written change redraws its row, while a refused one goes to Recusada,
 * which warns and reloads.
 */
#include "planning/weeklyplan/windows/frmPlanosSemanalGlobal.h"

#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/PastaObra.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "planning/print/ImprimirPlanoSemanalGlobal.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using planosemanal::LinhaGlobal;
using planosemanal::PlanosGlobais;

namespace {

constexpr int kGlobalMsgBaseNaoAbre = 6573;
constexpr int kGlobalMsgSemPastaObras = 6574;
// This text is filled with the site's name; the next one takes the name and then the folder that
// was searched, so translations need matching placeholders.
constexpr int kGlobalMsgSemPastaObra = 6575;
constexpr int kGlobalMsgSemProjetos = 6576;
// Longest remark, in characters, that the edit box lets the user type.
constexpr int kGlobalMaxObservacao = 50;

constexpr int kGlobalVermelho = RGB(255, 0, 0);
constexpr int kGlobalVerde = RGB(0, 255, 0);
constexpr int kGlobalAmarelo = RGB(255, 255, 0);
constexpr int kGlobalCabecalho = RGB(200, 200, 200);
// Text colour of the whole grid when the week shown is not the current one.
constexpr int kGlobalCinzento = RGB(180, 180, 180);

// Background for a mark's code. A code with no colour of its own gives -1, the same value the row
// drawing uses to reset a cell, so an unmarked cell stays plain.
int corDoCodigo(int codigo)
{
    switch (codigo) {
    case planosemanal::Feito: return kGlobalVerde;
    case planosemanal::Parcial: return kGlobalAmarelo;
    case planosemanal::NaoFeito: return kGlobalVermelho;
    default: return -1;
    }
}

void globalAvisa(int numero)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(numero), MsgBoxCentrada::Informacao);
}

} // namespace

// Builds the window in a fixed order: database, missing fields, models, first load, final size.
// Null comes back just when the database cannot be opened, after a message. The window is returned
// loaded but not shown here, so showing it is left to the caller.
frmPlanosSemanalGlobal *frmPlanosSemanalGlobal::Abre()
{
    db::Database base;
    try {
        base = BaseControlo::Abre(PastaControlo);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanosSemanalGlobal: the cost-control database could not be opened:" << erro.what();
        // A server that turned the login away is said as such, never as a file that cannot be opened.
        if (const std::optional<QString> recusada = Linguagens2::TextoEntradaRecusada(erro))
            MsgBoxCentrada::MostraMensagem(*recusada, MsgBoxCentrada::Aviso);
        else
            globalAvisa(kGlobalMsgBaseNaoAbre);
        return nullptr;
    }
    // The marks' fields of an older file, each table's set whole and told once.
    try {
        // A failure here is logged and the window still opens, unlike a failure to open the
        // database above.
        AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanosGlobais);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanosSemanalGlobal: the marks' fields could not be added:" << erro.what();
    }
    // The connection is moved into the model, so base must not be used after this line.
    auto *janela = new frmPlanosSemanalGlobal(PlanosGlobais(std::move(base)));
    janela->Actualizar();
    // The week's label is written by the first load: the window takes the width it needs then.
    janela->resize(janela->size().expandedTo(janela->minimumSizeHint()));
    return janela;
}

frmPlanosSemanalGlobal::~frmPlanosSemanalGlobal() = default;

// m_oito is built from the database that m_planos holds, so m_planos has to be declared before
// m_oito in the class: members are initialised in declaration order, whatever the order written
// here.
frmPlanosSemanalGlobal::frmPlanosSemanalGlobal(PlanosGlobais planos)
    : ChildWindow(QStringLiteral("frmPlanosSemanalGlobal"))
    , m_planos(std::move(planos))
    , m_oito(m_planos.base())
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(Linguagens2::Traduz(9494));
    CriaControlos();
    resize(size().expandedTo(minimumSizeHint()).expandedTo(QSize(900, 500)));
}

// Creates the controls, lays them out and connects them. No plan is loaded here; the grid has its
// title rows alone until Abre calls Actualizar. Signals are connected last, and those chosen for
// the combos and radio buttons answer to the user, not to values set by code.
void frmPlanosSemanalGlobal::CriaControlos()
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumContentsLength(12);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    // The single-module start reads from afar: a font size of its own, taller titles.
    if (ModoPlanosSemanaisGlobal) {
        TamanhoFonteGeral = int(settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                                           QStringLiteral("TamanhoLetraControle"), 20));
        // Offers the even sizes 16, 18 and so on up to 30.
        for (int t = 16; t <= 30; t += 2)
            Combo2->addItem(QString::number(t));
        Combo2->setCurrentText(QString::number(TamanhoFonteGeral));
        AplicaTamanho(TamanhoFonteGeral);
    } else {
        Combo2->hide();
        FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    }
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setArrowType(Qt::UpArrow);
    Image4 = new QToolButton(this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setArrowType(Qt::DownArrow);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // With three positions and the box resting on the middle one, there is room for a step to
    // either side at any time.
    HScroll1->setRange(0, 2);
    HScroll1->setValue(1);
    HScroll1->setFixedWidth(ui::twips::toPixelsX(492));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Option1 = new QRadioButton(Linguagens2::Traduz(9495), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(9496), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(Linguagens2::Traduz(9497), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    // The window opens on each site's newest eight-week plan.
    Option3->setChecked(true);

    auto *topo = new QHBoxLayout;
    topo->addWidget(Combo1);
    topo->addWidget(Image1);
    topo->addWidget(Image4);
    topo->addStretch(1);
    // The views under the site commands, as the window's second line.
    auto *vistas = new QHBoxLayout;
    vistas->addWidget(Option1);
    vistas->addWidget(Option2);
    vistas->addWidget(Option3);
    vistas->addStretch(1);
    topo->addWidget(Combo2);
    topo->addWidget(HScroll1);
    topo->addWidget(Label1);

    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(NumColunas);
    // The grid starts with its title rows and no data rows; Combo2_Click recognises an empty grid
    // by this same count.
    MSFG->setRows(PrimeiraLinha);
    MSFG->setFixedRows(PrimeiraLinha);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    MSFG->setMergeCells(2); // equal neighbours of a row merge: the week mean reads once
    MSFG->setMergeRow(0, true);
    MSFG->setMergeRow(1, true);
    for (int c = 1; c <= ColPpc; ++c)
        MSFG->setColAlignment(c, 4);
    for (int c : {1, 23, int(ColTarefa), int(ColObjetivo)})
        MSFG->setColAlignment(c, 1);
    MSFG->setRowHeight(0, ModoPlanosSemanaisGlobal ? 600 : 400);
    MSFG->setRowHeight(1, ModoPlanosSemanaisGlobal ? 600 : 400);
    TitulosSemanal();

    // One edit box serves every remark. It is a child of the grid, so cell rectangles can be used
    // as its geometry, and it is found again by the name TXT in EditaCelulaActual and eventFilter;
    // a change of name has to be made in all three places.
    auto *caixa = new QLineEdit(MSFG);
    caixa->setObjectName(QStringLiteral("TXT"));
    LimiteTexto::Para(*caixa, kGlobalMaxObservacao);
    caixa->hide();

    const auto botao = [this](const char *nome, const QString &texto) {
        CommandB::Propriedades p;
        p.Caption = texto;
        p.FaceEstilo = true;
        auto *b = new CommandB(p, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Ok = botao("Ok", Linguagens2::Traduz(204));
    AbrirPasta = botao("AbrirPasta", Linguagens2::Traduz(371));
    CriarNC = botao("CriarNC", Linguagens2::Traduz(9498));
    EnviarEmail = botao("EnviarEmail", Linguagens2::Traduz(110));
    // The quality system's improvement actions are not part of the program yet.
    if (!WindowRegistry::isRegistered(QStringLiteral("frmAcoesMelhoria2"))) {
        CriarNC->setEnabled(false);
        CriarNC->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    // At this point topo holds Combo1, Image1 and Image4 at 0 to 2 and the stretch at 3. Inserting
    // at 3 and then at 4 puts both buttons after the arrows and before the stretch, so the order
    // of these two lines matters.
    topo->insertWidget(3, CriarNC);
    topo->insertWidget(4, AbrirPasta);
    auto *baixo = BarraBotoes::Linha({Ok}, {EnviarEmail});

    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(vistas);
    l->addWidget(MSFG, 1);
    l->addLayout(baixo);

    connect(Ok, &CommandB::Click, this, &QWidget::close);
    connect(AbrirPasta, &CommandB::Click, this, [this] { AbrirPasta_Click(); });
    connect(CriarNC, &CommandB::Click, this, [this] { CriarNC_Click(); });
    connect(EnviarEmail, &CommandB::Click, this, [this] { EnviarEmail_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    for (QRadioButton *opcao : {Option1, Option2, Option3})
        connect(opcao, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
    connect(Image4, &QToolButton::clicked, this, [this] { Image4_Click(); });
    // The bar only tells a direction; its box goes back to the middle after each step.
    connect(HScroll1, &QScrollBar::actionTriggered, this, [this](int accao) {
        const bool avancar = accao == QAbstractSlider::SliderSingleStepAdd || accao == QAbstractSlider::SliderPageStepAdd;
        const bool recuar = accao == QAbstractSlider::SliderSingleStepSub || accao == QAbstractSlider::SliderPageStepSub;
        // Dragging the box gives neither direction: the week stays and the box returns to the
        // middle.
        if (avancar || recuar)
            HScroll1_Change(avancar);
        HScroll1->setSliderPosition(1);
    });
    // The handler takes the grid's current cell and not the coordinates of the signal.
    connect(MSFG, &ui::FlexGrid::MouseDown, this, [this](int, int, double, double) { ClicaCelula(MSFG->Row(), MSFG->Col()); });
    connect(MSFG, &ui::FlexGrid::DblClick, this, [this] { AbreObraDaLinha(MSFG->Row()); });
    connect(MSFG, &ui::FlexGrid::KeyDown, this, [this](int &KeyCode, int) {
        // Keys edit remarks in the weekly view alone, and just in the remarks column below the
        // titles; elsewhere they are left to the grid.
        if (modo() != Modo::Semanal || MSFG->Row() < PrimeiraLinha || MSFG->Col() != ColObservacoes)
            return;
        if (KeyCode == ui::vbKeyF2) {
            EditaCelulaActual();
            KeyCode = 0;
        } else if (KeyCode == ui::vbKeyDelete) {
            // Delete skips the edit box and writes an empty remark at once.
            EditaObservacao(MSFG->Row(), QString());
            KeyCode = 0;
        }
    });
    connect(MSFG, &ui::FlexGrid::KeyPress, this, [this, caixa](int &KeyAscii) {
        // Codes up to 27 are control characters, among them Enter (13) and Esc (27), and must not
        // open the box.
        if (KeyAscii <= 27 || modo() != Modo::Semanal || MSFG->Row() < PrimeiraLinha || MSFG->Col() != ColObservacoes)
            return;
        EditaCelulaActual();
        // The typed character replaces the text that EditaCelulaActual has just put in the box, so
        // typing starts the remark afresh while F2 keeps the old text. On a site header the box
        // stays hidden, and the text set here is never saved.
        caixa->setText(QString(QChar(KeyAscii)));
        KeyAscii = 0;
    });
    // Enter, or leaving the box, keeps the remark; Esc closes it with nothing written.
    connect(caixa, &QLineEdit::editingFinished, this, [this, caixa] {
        // QLineEdit emits editingFinished on Enter and again when it loses the focus. Hiding the
        // box before moving the focus makes the second signal stop here, so a remark is written
        // once. Esc relies on the same test.
        if (!caixa->isVisible())
            return;
        // The row comes from the property set when the box was opened, because the grid's current
        // row may have moved on by the time the box is left.
        const int linha = caixa->property("linha").toInt();
        caixa->hide();
        MSFG->setFocus();
        EditaObservacao(linha, caixa->text());
    });
    caixa->installEventFilter(this);
}

// Esc in the remark box drops the edit. The box is hidden before the focus moves, so the
// editingFinished caused by the focus change finds it hidden and writes nothing. Returning true
// stops the key there, so it does not travel on to the window.
bool frmPlanosSemanalGlobal::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        if (auto *caixa = qobject_cast<QLineEdit *>(objecto); caixa && caixa->objectName() == QLatin1String("TXT")) {
            caixa->hide();
            MSFG->setFocus();
            return true;
        }
    }
    return ChildWindow::eventFilter(objecto, evento);
}

// Opens the edit box over the current cell with the cell's text. It does nothing outside the
// weekly view, on a row with no model line or on a site header. The column is not checked here:
// the key handlers have already made sure it is the remarks column.
void frmPlanosSemanalGlobal::EditaCelulaActual()
{
    auto *caixa = MSFG->findChild<QLineEdit *>(QStringLiteral("TXT"));
    const int linha = LinhaModelo(MSFG->Row());
    if (!caixa || modo() != Modo::Semanal || linha < 0 || linha >= int(m_planos.linhas().size())
        || m_planos.linhas()[std::size_t(linha)].cabecalho())
        return;
    // Keeps the grid row, not the model index; EditaObservacao does the conversion.
    caixa->setProperty("linha", MSFG->Row());
    caixa->setGeometry(MSFG->cellRect(MSFG->Row(), MSFG->Col()));
    caixa->setText(MSFG->TextMatrix(MSFG->Row(), MSFG->Col()));
    caixa->show();
    caixa->setFocus();
}

// The radio buttons are the sole record of the view. Anything other than Option2 or Option3 counts
// as the weekly view, so it is also the answer when no button is checked.
frmPlanosSemanalGlobal::Modo frmPlanosSemanalGlobal::modo() const
{
    if (Option2->isChecked())
        return Modo::OitoSemanas;
    if (Option3->isChecked())
        return Modo::OitoSemanasTotal;
    return Modo::Semanal;
}

void frmPlanosSemanalGlobal::Option_Click()
{
    Actualizar();
}

// Reloads the view's model from the database and redraws everything. The first call settles
// m_diasemana on the current Monday; later calls keep the week the user moved to. The model of the
// other kind of view is left as it was, which is why a change of view has to come through here
// before anything is drawn.
void frmPlanosSemanalGlobal::Actualizar()
{
    if (!m_diasemana.isValid())
        m_diasemana = planosemanal::segundaFeiraActual(Relogio::Hoje());
    // Both eight-week views share m_oito; the last argument tells it which of the two to load.
    if (modo() == Modo::Semanal)
        m_planos.carrega(m_diasemana, Relogio::Hoje());
    else
        m_oito.carrega(m_diasemana, Relogio::Hoje(), modo() == Modo::OitoSemanasTotal);
    Desenha();
}

// Common end of a refused write, from either model: tells the user, reloads the week and goes back
// to the cell. The message comes first because it needs the headings and the refusal as they stood
// before the reload.
void frmPlanosSemanalGlobal::Recusada(const db::SaveResult &r)
{
    // A day's (or week's) code by the heading of its column, the remark by its own.
    std::vector<MensagemGravacao::Campo> campos{{QStringLiteral("obsc"), MSFG->TextMatrix(1, ColObservacoes), {}}};
    // Pairs the field names a1c, a2c and so on with the headings from ColSegunda to ColPpc: k = 1
    // gives a1c with the heading of ColSegunda, k = 3 gives a3c with the heading two columns
    // further on.
    for (int k = 1; ColSegunda + k - 1 <= ColPpc; ++k)
        campos.push_back({QStringLiteral("a%1c").arg(k), MSFG->TextMatrix(1, ColSegunda + k - 1), {}});
    MensagemGravacao::Avisa(r, campos);
    // Another user changed or deleted the line since the week was read: it shows the week as
    // stored.
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    Actualizar();
    // The reloaded week may have fewer rows. If row 12 was current and the grid now has 10 rows,
    // the last one, row 9, is taken.
    MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
    MSFG->setCol(coluna);
}

// Moves one week back without limit, or forward as far as the week after the current one. If the
// current Monday is the 10th, a step from the 10th goes to the 17th, and a step from the 17th
// changes nothing because the 17th is past the 10th. The view is reloaded in either case, so a
// step at the limit still refreshes it.
void frmPlanosSemanalGlobal::HScroll1_Change(bool avancar)
{
    const QDate actual = planosemanal::segundaFeiraActual(Relogio::Hoje());
    if (!avancar)
        m_diasemana = m_diasemana.addDays(-7);
    else if (m_diasemana <= actual)
        m_diasemana = m_diasemana.addDays(7);
    Actualizar();
}

// Draws the loaded model without reading the database. The current week has a blue label and black
// text; any other week has a black label and grey text.
void frmPlanosSemanalGlobal::Desenha()
{
    const QDate actual = planosemanal::segundaFeiraActual(Relogio::Hoje());
    const bool corrente = m_diasemana == actual;
    Label1->setText(Linguagens2::Traduz(9499) + QLocale().toString(m_diasemana, QLocale::ShortFormat));
    QPalette paleta = Label1->palette();
    paleta.setColor(QPalette::WindowText, corrente ? QColor(0, 0, 255) : QColor(0, 0, 0));
    Label1->setPalette(paleta);

    // Drawing is held back while cells are rewritten one by one and must be switched on again at
    // the end.
    MSFG->setRedraw(false);
    MSFG->setForeColor(corrente ? RGB(0, 0, 0) : kGlobalCinzento);
    if (modo() == Modo::Semanal)
        DesenhaSemana();
    else
        DesenhaOito();
    Larguras();
    MSFG->setRedraw(true);

    // The site list is rebuilt from the model, so the chosen name is kept aside and looked up
    // again: a site that is still listed stays chosen, otherwise the first is taken, and -1 leaves
    // an empty list with none. Neither step emits activated, so the grid does not jump to a site.
    const QString escolhida = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(modo() == Modo::Semanal ? m_planos.obras() : m_oito.obras());
    const int i = Combo1->findText(escolhida);
    Combo1->setCurrentIndex(i >= 0 ? i : (Combo1->count() > 0 ? 0 : -1));
}

// Writes the second title row of the weekly view. The row is blanked first because the eight-week
// view puts dates in some of these columns and a smaller set of titles in the others.
void frmPlanosSemanalGlobal::TitulosSemanal()
{
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(1, c, QString());
    const std::pair<int, QString> titulos[] = {
        {0, Linguagens2::Traduz(3006)}, {1, Linguagens2::Traduz(3046)}, {ColId, Linguagens2::Traduz(9500)}, {ColOrdem,
                                                                                                             Linguagens2::Traduz(9501)}, {ColTarefa, Linguagens2::Traduz(445)},
        {ColObjetivo, Linguagens2::Traduz(448)}, {32, Linguagens2::Traduz(449)}, {33, Linguagens2::Traduz(450)}, {34, Linguagens2::Traduz(451)},
        {35, QStringLiteral(" ") + Linguagens2::Traduz(452) + QStringLiteral(" ")}, {36, Linguagens2::Traduz(453)}, {ColEquipa,
                                                                                                           Linguagens2::Traduz(454) + QStringLiteral(" \r\n") + Linguagens2::Traduz(455)},
        {ColRequisitos, Linguagens2::Traduz(9502)}, {ColPpc, Linguagens2::Traduz(9492)}, {ColJustificacao,
                                                                                          Linguagens2::Traduz(456)},
                                                                                          {ColObservacoes,
                                                                                           Linguagens2::Traduz(420)},
        {42, "cor1"}, {43, "cor2"}, {44, "cor3"}, {45, "cor4"}, {46, "cor5"}, {ColNovaObra, "novaobra"}};
    for (const auto &[coluna, titulo] : titulos)
        MSFG->setTextMatrix(1, coluna, titulo);
}

// The row count is set before any row is drawn, since DesenhaLinha writes by grid row. The figures
// come last and fill the rest of the top title row.
void frmPlanosSemanalGlobal::DesenhaSemana()
{
    TitulosSemanal();
    for (int c : {int(ColTarefa), int(ColObjetivo)})
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(9503));
    const auto &linhas = m_planos.linhas();
    MSFG->setRows(PrimeiraLinha + int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i)
        DesenhaLinha(i);
    DesenhaFiguras();
}

void frmPlanosSemanalGlobal::DesenhaOito()
{
    // Both title rows are blanked, otherwise the weekly day figures and mean would stay above the
    // weeks.
    for (int c = 0; c < NumColunas; ++c) {
        MSFG->setTextMatrix(0, c, QString());
        MSFG->setTextMatrix(1, c, QString());
    }
    for (int c : {int(ColTarefa), int(ColObjetivo)})
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(9504));
    const std::pair<int, QString> titulos[] = {{0, Linguagens2::Traduz(3006)},        {1, Linguagens2::Traduz(3046)},
                                                       {ColId, Linguagens2::Traduz(9500)},
                                                    {ColOrdem, Linguagens2::Traduz(9501)}, {ColTarefa, Linguagens2::Traduz(445)},
                                                    {ColObservacoes, Linguagens2::Traduz(420)}};
    for (const auto &[coluna, titulo] : titulos)
        MSFG->setTextMatrix(1, coluna, titulo);
    // The plans made in the week are dated over the weeks; the newest plans by their own header.
    if (modo() == Modo::OitoSemanas)
        for (int k = 0; k < 8; ++k)
            MSFG->setTextMatrix(1, ColSegunda + k, m_diasemana.addDays(7 * k).toString(QStringLiteral("dd/MM")));
    const auto &linhas = m_oito.linhas();
    MSFG->setRows(PrimeiraLinha + int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i)
        DesenhaLinhaOito(i);
}

// Draws one line of the eight-week model, a site header or a task. Cell colours and bold apply to
// the grid's current cell, so the method moves Row and Col as it goes; a caller that redraws a
// single row has to save and restore them, as ClicaCelula does.
void frmPlanosSemanalGlobal::DesenhaLinhaOito(int i)
{
    const planosemanal::LinhaOitoSemanas &l = m_oito.linhas()[std::size_t(i)];
    const bool total = m_oito.total();
    const int r = PrimeiraLinha + i;
    // Every cell is reset first, because after a reload the same grid row can change from a header
    // to a task, and old text or colour would remain.
    for (int c = 0; c < NumColunas; ++c) {
        MSFG->setTextMatrix(r, c, QString());
        MSFG->setRow(r);
        MSFG->setCol(c);
        MSFG->setCellBackColor(-1);
        MSFG->setCellFontBold(c >= ColSegunda && c < ColSegunda + 8);
    }
    if (l.cabecalho) {
        MSFG->setTextMatrix(r, ColTarefa, l.obra);
        MSFG->setTextMatrix(r, ColNovaObra, QStringLiteral("novaobra"));
        for (int c = ColTarefa; c < NumColunas; ++c) {
            MSFG->setCol(c);
            MSFG->setCellFontBold(true);
            MSFG->setCellBackColor(kGlobalCabecalho);
        }
        // Here each site's plan has its own first week, so the dates stand in the site's header
        // row and not in the titles.
        if (total)
            for (int k = 0; k < 8; ++k) {
                MSFG->setTextMatrix(r, ColSegunda + k, l.semanaPlano.addDays(7 * k).toString(QStringLiteral("dd/MM")));
                // The weeks of the plan that lie before the week shown.
                if (k < l.semanasAtras) {
                    MSFG->setCol(ColSegunda + k);
                    MSFG->setCellBackColor(kGlobalVerde);
                }
            }
        MSFG->setRowHeight(r, -1);
        return;
    }
    MSFG->setTextMatrix(r, ColId, QString::number(l.id));
    MSFG->setTextMatrix(r, ColOrdem, QString::number(l.ordem));
    MSFG->setTextMatrix(r, ColTarefa, l.descricao);
    MSFG->setCol(ColTarefa);
    // A task with no marks stands out with its description in bold.
    MSFG->setCellFontBold(l.semMarcas());
    for (int k = 0; k < 8; ++k) {
        MSFG->setTextMatrix(r, ColSegunda + k, l.marcas[std::size_t(k)]);
        // Codes colour the cells in the newest-plans view alone; the other eight-week view shows
        // the marks without colour.
        if (total) {
            MSFG->setCol(ColSegunda + k);
            MSFG->setCellBackColor(corDoCodigo(l.codigos[std::size_t(k)]));
        }
    }
    MSFG->setTextMatrix(r, ColObservacoes, l.observacoes);
    MSFG->setRowHeight(r, -1);
}

// Line count of the model behind the current view, used for range checks before indexing.
int frmPlanosSemanalGlobal::NumeroLinhas() const
{
    return modo() == Modo::Semanal ? int(m_planos.linhas().size()) : int(m_oito.linhas().size());
}

// The site's name if the model line is a header, otherwise an empty string, also for an index out
// of range. Callers use the empty result as the test for "not a header"; ObraDaLinha is the one
// that answers for task lines too.
QString frmPlanosSemanalGlobal::ObraDoCabecalho(int linha) const
{
    if (linha < 0 || linha >= NumeroLinhas())
        return QString();
    if (modo() == Modo::Semanal) {
        const LinhaGlobal &l = m_planos.linhas()[std::size_t(linha)];
        return l.cabecalho() ? l.obra : QString();
    }
    const planosemanal::LinhaOitoSemanas &l = m_oito.linhas()[std::size_t(linha)];
    return l.cabecalho ? l.obra : QString();
}

// Draws one line of the weekly model. Like DesenhaLinhaOito, it resets the whole row first and
// moves the grid's current cell. The index is not checked here, so callers must pass one that
// exists.
void frmPlanosSemanalGlobal::DesenhaLinha(int i)
{
    const LinhaGlobal &l = m_planos.linhas()[std::size_t(i)];
    const int r = PrimeiraLinha + i;
    for (int c = 0; c < NumColunas; ++c) {
        MSFG->setTextMatrix(r, c, QString());
        MSFG->setRow(r);
        MSFG->setCol(c);
        MSFG->setCellBackColor(-1);
        MSFG->setCellFontBold(false);
    }
    if (l.cabecalho()) {
        MSFG->setTextMatrix(r, ColTarefa, l.obra);
        MSFG->setTextMatrix(r, ColNovaObra, QStringLiteral("novaobra"));
        for (int c = ColTarefa; c < NumColunas; ++c) {
            MSFG->setCol(c);
            MSFG->setCellFontBold(true);
            MSFG->setCellBackColor(kGlobalCabecalho);
        }
        MSFG->setRowHeight(r, -1);
        return;
    }
    MSFG->setTextMatrix(r, ColId, QString::number(l.id));
    MSFG->setTextMatrix(r, ColOrdem, QString::number(l.ordem));
    MSFG->setTextMatrix(r, ColTarefa, l.descricao);
    MSFG->setTextMatrix(r, ColObjetivo, l.local);
    for (int d = 0; d < 5; ++d) {
        const int c = ColSegunda + d;
        // The X says the task is planned for the day, while the colour comes from the day's code;
        // the two are independent.
        MSFG->setTextMatrix(r, c, l.dias[std::size_t(d)] ? QStringLiteral("X") : QString());
        MSFG->setCol(c);
        MSFG->setCellBackColor(corDoCodigo(l.codigos[std::size_t(d)]));
        MSFG->setCellFontBold(true);
        // The code itself is also kept as text in columns 42 to 46, which Larguras leaves at zero
        // width.
        MSFG->setTextMatrix(r, 42 + d, QString::number(l.codigos[std::size_t(d)]));
    }
    MSFG->setTextMatrix(r, ColEquipa, l.equipa);
    // The line has two remarks: observacoes goes under the requirements column, and obsc, the one
    // edited in this window, under the remarks column. A line without an obsc shows a single
    // space.
    MSFG->setTextMatrix(r, ColRequisitos, l.observacoes);
    MSFG->setTextMatrix(r, ColObservacoes, l.obsc.value_or(QStringLiteral(" ")));
    MSFG->setRowHeight(r, -1);
}

// Writes the day figures and the mean in the top title row. A figure that does not exist leaves
// the cell blank, whereas a figure of 0 is shown as 0. Clicking a day can change these numbers, so
// ClicaCelula calls this after a mark.
void frmPlanosSemanalGlobal::DesenhaFiguras()
{
    const planosemanal::CalculoPpc::NumerosDia f = m_planos.figuras();
    for (int d = 0; d < 5; ++d)
        MSFG->setTextMatrix(0, ColSegunda + d, f.dias[std::size_t(d)] ? QString::number(*f.dias[std::size_t(d)]) : QString());
    const QString media = f.media ? Linguagens2::Traduz(9505).arg(*f.media) : QString();
    // The same text goes in every column from ColEquipa to the last, since the merged title row
    // joins equal neighbours into one cell.
    for (int c = ColEquipa; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, media);
}

// Sets the column widths for the view and the grid's present width, in twips. All columns go to
// zero first, so those not named below, such as the id, the order and the codes, stay hidden while
// still holding their text.
void frmPlanosSemanalGlobal::Larguras()
{
    const int largura = ui::twips::width(*MSFG);
    const bool semanal = modo() == Modo::Semanal;
    const planosemanal::LargurasGlobal l = planosemanal::largurasColunas(largura, semanal, ModoPlanosSemanaisGlobal);
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setColWidth(ColTarefa, l.tarefa);
    MSFG->setColWidth(ColObjetivo, l.objetivo);
    // The eight weeks take the day columns and the three after them.
    for (int c = ColSegunda; c <= ColSexta; ++c)
        MSFG->setColWidth(c, l.dia);
    MSFG->setColWidth(ColEquipa, l.equipa);
    MSFG->setColWidth(ColRequisitos, l.requisitos);
    MSFG->setColWidth(ColPpc, l.ppc);
    MSFG->setColWidth(ColObservacoes, l.observacoes);
}

void frmPlanosSemanalGlobal::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    // A resize can arrive before CriaControlos has made the grid.
    if (MSFG)
        Larguras();
}

// Turns a click into a mark. The model decides what the click does and writes it; the window acts
// on the result: nothing for Ignorado, a warning and reload for Perdido and Recusado, a redraw of
// the row once written.
void frmPlanosSemanalGlobal::ClicaCelula(int linhaGrelha, int coluna)
{
    const int linha = LinhaModelo(linhaGrelha);
    if (modo() != Modo::Semanal) {
        if (coluna < ColSegunda || coluna > ColPpc)
            return;
        // Weeks are counted from 1 and days, further down, from 0: two columns after ColSegunda is
        // week 3 here but day 2 in the weekly view.
        const PlanosGlobais::Resultado r = m_oito.marca(linha, coluna - ColSegunda + 1);
        if (r == PlanosGlobais::Resultado::Perdido || r == PlanosGlobais::Resultado::Recusado)
            Recusada(m_oito.recusa());
        if (r == PlanosGlobais::Resultado::Escrito) {
            // Drawing the row moves the current cell, so the clicked one is remembered and put
            // back.
            const int linhaAntes = MSFG->Row(), colunaAntes = MSFG->Col();
            DesenhaLinhaOito(linha);
            MSFG->setRow(linhaAntes);
            MSFG->setCol(colunaAntes);
        }
        return;
    }
    if (coluna < ColSegunda || coluna > ColSexta)
        return;
    // Today's date goes along with the mark; the eight-week call above has no such argument.
    const PlanosGlobais::Resultado r = m_planos.marca(linha, coluna - ColSegunda, Relogio::Hoje());
    if (r == PlanosGlobais::Resultado::Ignorado)
        return;
    if (r == PlanosGlobais::Resultado::Perdido || r == PlanosGlobais::Resultado::Recusado) {
        Recusada(m_planos.recusa());
        return;
    }
    MSFG->setRedraw(false);
    const int linhaAntes = MSFG->Row(), colunaAntes = MSFG->Col();
    DesenhaLinha(linha);
    DesenhaFiguras();
    MSFG->setRow(linhaAntes);
    MSFG->setCol(colunaAntes);
    MSFG->setRedraw(true);
}

// Writes the remark through the model and redraws the row from what the model then holds, not from
// the typed text. A refusal reloads the grid, so the row must not be drawn afterwards with the old
// index.
void frmPlanosSemanalGlobal::EditaObservacao(int linhaGrelha, const QString &texto)
{
    // The eight-week views take no typed remark.
    if (modo() != Modo::Semanal)
        return;
    const int linha = LinhaModelo(linhaGrelha);
    const PlanosGlobais::Resultado r = m_planos.escreveObservacao(linha, texto);
    if (r == PlanosGlobais::Resultado::Perdido || r == PlanosGlobais::Resultado::Recusado) {
        Recusada(m_planos.recusa());
        return;
    }
    // DesenhaLinha does not check its index, so the range is tested here.
    if (linha >= 0 && linha < int(m_planos.linhas().size()))
        DesenhaLinha(linha);
}

// Double-clicking a site header opens that site's weekly plan; on a task row nothing happens.
// ObraActual is set first, so it already names the site when the window opens.
void frmPlanosSemanalGlobal::AbreObraDaLinha(int linhaGrelha)
{
    const QString obra = ObraDoCabecalho(LinhaModelo(linhaGrelha));
    if (obra.isEmpty())
        return;
    ObraActual = obra;
    WindowRegistry::open(QStringLiteral("frmPlanoSemanal"));
}

// Brings the chosen site's header to the top of the grid. The first header with that name wins; if
// there is none, the last row is taken. It is also called directly by the two arrow buttons.
void frmPlanosSemanalGlobal::Combo1_Click()
{
    const QString obra = Combo1->currentText();
    const int n = NumeroLinhas();
    if (n == 0)
        return;
    int destino = PrimeiraLinha + n - 1;
    for (int i = 0; i < n; ++i)
        if (!obra.isEmpty() && ObraDoCabecalho(i) == obra) {
            destino = PrimeiraLinha + i;
            break;
        }
    MSFG->setRow(destino);
    MSFG->setTopRow(destino);
}

// Goes to the previous site and wraps round: of three sites, index 0 (or -1, none chosen) leads to
// 2. Setting the index in code does not emit activated, hence the explicit call to Combo1_Click.
void frmPlanosSemanalGlobal::Image1_Click()
{
    if (Combo1->count() == 0)
        return;
    Combo1->setCurrentIndex(Combo1->currentIndex() <= 0 ? Combo1->count() - 1 : Combo1->currentIndex() - 1);
    Combo1_Click();
}

// Goes to the next site and wraps round: of three sites, index 2 leads back to 0.
void frmPlanosSemanalGlobal::Image4_Click()
{
    if (Combo1->count() == 0)
        return;
    Combo1->setCurrentIndex(Combo1->currentIndex() >= Combo1->count() - 1 ? 0 : Combo1->currentIndex() + 1);
    Combo1_Click();
}

// The site a grid row belongs to, for headers and tasks alike; empty when the row has no model
// line, such as a title row.
QString frmPlanosSemanalGlobal::ObraDaLinha(int linhaGrelha) const
{
    const int linha = LinhaModelo(linhaGrelha);
    if (linha < 0 || linha >= NumeroLinhas())
        return QString();
    return modo() == Modo::Semanal ? m_planos.linhas()[std::size_t(linha)].obra : m_oito.linhas()[std::size_t(linha)].obra;
}

// Opens the 2.Projetos folder of the current row's site. The steps depend on one another: works
// folder, site folder, then projects folder. The first one missing ends the command with its own
// message.
void frmPlanosSemanalGlobal::AbrirPasta_Click()
{
    const QString obra = ObraDaLinha(MSFG->Row());
    if (obra.isEmpty())
        return;
    // The works folder of the settings, when set; never an empty one over the one in use.
    const QString guardada = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), QString());
    // This changes the program-wide folder, not just the one used by this command.
    if (!guardada.trimmed().isEmpty())
        PastaObras = guardada;
    if (PastaObras.trimmed().isEmpty()) {
        globalAvisa(kGlobalMsgSemPastaObras);
        return;
    }
    const PastaObra::LocalizacaoObra local = PastaObra::Procura(PastaObras, obra);
    if (local.PastaDaObra.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGlobalMsgSemPastaObra).arg(obra), MsgBoxCentrada::Informacao);
        return;
    }
    const QString projetos = PastaObra::Ficheiro(local.PastaPrimeiroNivel(), QStringLiteral("2.Projetos"));
    if (projetos.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGlobalMsgSemProjetos).arg(obra, local.PastaPrimeiroNivel()), MsgBoxCentrada::Informacao);
        return;
    }
    shell::openFolder(projetos);
}

// Opens a new improvement action filled in with the user, today's date and the site of the current
// row. The properties are set before runModal, which returns when the dialog has ended; the dialog
// is released after that. The site may be empty if the row has none.
void frmPlanosSemanalGlobal::CriarNC_Click()
{
    const QString obra = ObraDaLinha(MSFG->Row());
    ChildWindow *dialogo = WindowRegistry::create(QStringLiteral("frmAcoesMelhoria2"), WindowRegistry::Policy::New);
    if (!dialogo)
        return;
    dialogo->setProperty("NovoRegisto", true);
    dialogo->setProperty("processo", QStringLiteral("Obras"));
    dialogo->setProperty("Text5", FuncoesPublicas::UtilizadorActual());
    dialogo->setProperty("Text1", QLocale().toString(Relogio::Hoje(), QLocale::ShortFormat));
    dialogo->setProperty("Text3", obra);
    ui::dialogHost().runModal(*dialogo);
    dialogo->deleteLater();
}

// Copies the view into a plain structure for the printout. Titles are taken from the grid, so they
// match the view and language on screen; lines come from the models, so hidden columns and cell
// formatting play no part.
ImprimirPlanoSemanalGlobal::PlanoImpresso frmPlanosSemanalGlobal::PlanoParaImprimir() const
{
    using ImprimirPlanoSemanalGlobal::LinhaImpressa;
    ImprimirPlanoSemanalGlobal::PlanoImpresso p;
    // The printout's numbers for the views are 0, 2 and 3; the tests on p.modo below depend on
    // them.
    p.modo = modo() == Modo::Semanal ? 0 : modo() == Modo::OitoSemanas ? 2 : 3;
    p.semana = m_diasemana;
    LinhaImpressa &t = p.titulos;
    t.tarefa = MSFG->TextMatrix(1, ColTarefa);
    t.objetivo = MSFG->TextMatrix(1, ColObjetivo);
    for (int k = 0; k < 8; ++k)
        t.celulas[std::size_t(k)] = MSFG->TextMatrix(1, ColSegunda + k);
    t.equipa = MSFG->TextMatrix(1, ColEquipa).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.requisitos = MSFG->TextMatrix(1, ColRequisitos);
    t.observacoes = MSFG->TextMatrix(1, ColObservacoes);
    if (p.modo == 0) {
        p.ppcActual = m_planos.figuras().media;
        for (const LinhaGlobal &l : m_planos.linhas()) {
            LinhaImpressa li;
            li.cabecalho = l.cabecalho();
            li.tarefa = l.cabecalho() ? l.obra : l.descricao;
            if (!li.cabecalho) {
                li.objetivo = l.local;
                for (int d = 0; d < 5; ++d) {
                    li.celulas[std::size_t(d)] = l.dias[std::size_t(d)] ? QStringLiteral("X") : QString();
                    li.codigos[std::size_t(d)] = l.codigos[std::size_t(d)];
                }
                li.equipa = l.equipa;
                li.requisitos = l.observacoes;
                // A missing remark is printed as empty text, not as the single space used in the
                // grid.
                li.observacoes = l.obsc.value_or(QString());
            }
            p.linhas.push_back(li);
        }
        return p;
    }
    for (const planosemanal::LinhaOitoSemanas &l : m_oito.linhas()) {
        LinhaImpressa li;
        li.cabecalho = l.cabecalho;
        li.tarefa = l.cabecalho ? l.obra : l.descricao;
        for (int k = 0; k < 8; ++k) {
            // As in the grid, header lines carry dates and tasks carry codes in the newest-plans
            // view alone; the other eight-week view prints marks without codes.
            if (l.cabecalho) {
                if (p.modo == 3)
                    li.celulas[std::size_t(k)] = l.semanaPlano.addDays(7 * k).toString(QStringLiteral("dd/MM"));
            } else {
                li.celulas[std::size_t(k)] = l.marcas[std::size_t(k)];
                if (p.modo == 3)
                    li.codigos[std::size_t(k)] = l.codigos[std::size_t(k)];
            }
        }
        li.observacoes = l.cabecalho ? QString() : l.observacoes;
        p.linhas.push_back(li);
    }
    return p;
}

// Sends the current view to a preview target. Doc is created the first time it is needed and
// reused afterwards; if it cannot be created, the command ends quietly.
void frmPlanosSemanalGlobal::EnviarEmail_Click()
{
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (!Doc)
        return;
    // Qt stacks override cursors, so this call needs the matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImprimirPlanoSemanalGlobal::Imprime(this, *Doc, PlanoParaImprimir(), false);
    QApplication::restoreOverrideCursor();
}

// Scrolls three rows per wheel event, held between the first row under the titles and the last
// row. With two title rows and row 4 on top, a turn upwards stops at 2 and not at 1.
void frmPlanosSemanalGlobal::MouseWheel(int, int Rotation, int, int)
{
    if (Rotation > 0)
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
    else
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
}

void frmPlanosSemanalGlobal::Procurar()
{
    // The tasks and the site headers share the task column.
    FuncoesPublicas::ProcurarTexto(*MSFG, ColTarefa, 0);
}

void frmPlanosSemanalGlobal::AplicaTamanho(int tamanho)
{
    // The standard look resets the size to its own; the chosen one is applied over it and kept.
    QString fonte = FonteGeral;
    // The style call gets this copy, so the size it sets is thrown away and TamanhoFonteGeral
    // takes the chosen one.
    int padrao = tamanho;
    FuncoesPublicas::AplicaEstiloForm(this, fonte, padrao);
    FonteGeral = fonte;
    TamanhoFonteGeral = tamanho;
    FuncoesPublicas::AplicaLetraForm(this, FonteGeral, tamanho, tamanho);
}

// Applies and stores the size chosen in the list. Text that is not a number, a grid without data
// rows or the size already in use leaves everything as it is. The reload at the end redraws the
// rows and sets the column widths again.
void frmPlanosSemanalGlobal::Combo2_Click()
{
    bool lido = false;
    const int tamanho = Combo2->currentText().toInt(&lido);
    if (!lido || MSFG->Rows() == PrimeiraLinha || tamanho == TamanhoFonteGeral)
        return;
    AplicaTamanho(tamanho);
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("TamanhoLetraControle"),
                          QString::number(tamanho));
    Actualizar();
}

// Saves the window's outer size, frame included, on closing. It is stored in twips, so it has to
// be converted back to pixels when read.
void frmPlanosSemanalGlobal::closeEvent(QCloseEvent *event)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSW"),
                          QString::number(ui::twips::fromPixelsX(frameGeometry().width())));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSH"),
                          QString::number(ui::twips::fromPixelsY(frameGeometry().height())));
    ChildWindow::closeEvent(event);
}
