/*
 * Shows the cost sheet of one work in a grid, with a strip of commands below it. The first show
 * either gives way to a loaded sheet of the same work or runs Form_Load, which reads the figures
 * and then lays the window out. Calcula fills m_folha and the grid is a picture of it: sorting
 * changes m_folha and redraws, while sums and double-clicks look the row up there again. The sheet
 * that becomes active writes its work to the global ObraActual. The flags m_aCarregar, m_carregada
 * and m_cedida keep loading, layout and closing from running out of turn.
 */
#include "costcontrol/sheet/frmControle2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAtraso.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/grid/ColunasValores.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QDebug>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;
using namespace FolhaCustos;

namespace {

// The height of one line of the strip below the grid, in twips.
constexpr int AlturaFaixa = 450;

// One column of the sheet, for both its heading and its width. When numero is set the heading
// comes from the text table and texto is not shown. A largura of 0 hides the column but its cells
// are still filled.
struct CabecalhoFolha
{
    int coluna;
    const char *texto;
    double largura; // share of the grid's width less 320 twips
    int numero = 0;  // its entry in the text table; 0 for the hidden working columns
};

// The shares add up to more than the grid: the sheet always scrolls sideways a little.
const CabecalhoFolha cabecalhosFolha[NumColunas] = {
    {ColFixa, "", 0},
    {ColFornecimento, "Fornecimento", 0.25, 7255},
    {ColNome, "Cliente/Fornecedor", 0.285, 7256},
    {ColCreditos, "Créditos", 0.10, 434},
    {ColDebitos, "Débitos", 0.10, 7275},
    {ColNumero, "", 0},
    {ColLado, "", 0},
    {ColAdjudicacao, "Adjud.", 0.10, 7257},
    {ColOrcamento, "Orçam.", 0.10, 7258},
    {ColEncomenda, "NEncomenda", 0},
    {ColChave, "Ordenar", 0},
    {ColDataPlaneada, "Data planeada Adj.", 0, 7261},
    {ColAdiar, "Adiar", 0, 7262},
    {ColDataPrevista, "Data prevista Adj.", 0, 7263},
    {ColDataEncomenda, "Data Encomenda", 0, 7264},
    {ColAtrasoCompra, "Atraso Compra", 0, 7265},
    {ColQualidade, "Qualidade", 0.03, 7259},
    {ColSeguranca, "Segurança", 0.03, 7274},
    {ColGanho, "Valor Ganho Negociação", 0.08, 7260},
};

// The windows of other areas the sheet's commands open, by the control that opens each.
struct ComandoJanela
{
    // A pointer to member lets one constant table serve several open sheets; this->*botao gives
    // the button of the sheet at hand.
    CommandB *frmControle2::*botao;
    const char *forma;
};

const ComandoJanela comandosJanelas[] = {
    {&frmControle2::NovoFornecimento, "frmControleForn"},
    {&frmControle2::ListaFornec, "frmControleListaFornec"},
    {&frmControle2::UserControl11, "frmControleCompras"},
    {&frmControle2::Acoes, "frmControleComprasAcoes"},
    {&frmControle2::procedimento, "frmProcedimento"},
    {&frmControle2::VGNu, "frmControlefornecVGNObra"},
    {&frmControle2::Planosemanal, "frmPlanoSemanal"},
    {&frmControle2::ValoresMensais, "frmControleMensal"},
    {&frmControle2::Conf, "frmControle5"},
};

// A disabled command says why in its tooltip, and the tooltip is cleared again when the command
// becomes available.
void folhaDisponivel(QWidget &controlo, bool disponivel)
{
    controlo.setEnabled(disponivel);
    controlo.setToolTip(disponivel ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

} // namespace

// The work and the mode are taken from the globals as they stand at construction. The controls are
// made here without a final place, which Form_Resize gives them after the load.
frmControle2::frmControle2(QWidget *parent)
    : ListaObra(QStringLiteral("frmControle2"), NumColunas, parent)
    , m_obra(ObraActual)
    // Without the outside program a sheet reads the firm's own tables, whichever menu led to it.
    , m_modo(ModoControloCustos || PastaDadosEmpresa.trimmed().isEmpty())
{
    setWindowTitle(Linguagens2::Traduz(327));

    const auto botao = [this](const char *nome, const QString &legenda, int largura) {
        CommandB::Propriedades p;
        p.Caption = legenda;
        auto *b = new CommandB(p, this);
        b->setObjectName(QString::fromLatin1(nome));
        tw::move(*b, 0, 0, largura, 300);
        // Form_Resize reads this property back as the button's least width.
        b->setProperty("larguraDesenho", largura);
        return b;
    };
    Ok = botao("Ok", Linguagens2::Traduz(204), 975);
    NovoFornecimento = botao("NovoFornecimento", Linguagens2::Traduz(7267), 1455);
    ListaFornec = botao("ListaFornec", Linguagens2::Traduz(7268), 2175);
    UserControl11 = botao("UserControl11", Linguagens2::Traduz(7216), 2175);
    Acoes = botao("Acoes", Linguagens2::Traduz(7269), 1215);
    Planosemanal = botao("Planosemanal", Linguagens2::Traduz(320), 1575);
    ValoresMensais = botao("ValoresMensais", Linguagens2::Traduz(438), 1455);
    Conf = botao("Conf", Linguagens2::Traduz(7270), 2175);
    ComandoAtraso = botao("ComandoAtraso", QString(), 1815);
    VGNu = botao("VGNu", Linguagens2::Traduz(7271), 1455);
    procedimento = botao("procedimento", QStringLiteral("?"), 300);
    procedimento->settexto(Linguagens2::Traduz(7272));
    ApenasConferencia = new QCheckBox(Linguagens2::Traduz(7273), this);
    ApenasConferencia->setObjectName(QStringLiteral("ApenasConferencia"));
    LabelVGN = new QLabel(this);
    LabelVGN->setObjectName(QStringLiteral("LabelVGN"));

    const std::pair<CommandB *, void (frmControle2::*)()> cliques[] = {
        {Ok, &frmControle2::Ok_Click},
        {NovoFornecimento, &frmControle2::NovoFornecimento_Click},
        {ListaFornec, &frmControle2::ListaFornec_Click},
        {UserControl11, &frmControle2::UserControl11_Click},
        {Acoes, &frmControle2::Acoes_Click},
        {procedimento, &frmControle2::procedimento_Click},
        {VGNu, &frmControle2::VGNu_Click},
        {Planosemanal, &frmControle2::Planosemanal_Click},
        {ValoresMensais, &frmControle2::ValoresMensais_Click},
        {Conf, &frmControle2::Conf_Click},
        {ComandoAtraso, &frmControle2::ComandoAtraso_Click},
    };
    // The method pointer is copied into the lambda, because the table is gone when the constructor
    // returns.
    for (const auto &[b, clique] : cliques)
        connect(b, &CommandB::Click, this, [this, clique = clique] { (this->*clique)(); });
    connect(ApenasConferencia, &QCheckBox::clicked, this, [this] { ApenasConferencia_Click(); });
    // A window type registered after this sheet was built makes its command available at once.
    connect(WindowRegistry::notifier(), &WindowRegistryNotifier::windowRegistered, this, [this] { ActivaComandos(); });
    ActivaComandos();
}

frmControle2::~frmControle2() = default;

void frmControle2::setObra(const QString &obra)
{
    // A loaded sheet stays on its work.
    if (!m_carregada)
        m_obra = obra;
}

// Gives null for a grid row that has no line in m_folha, which callers must test. The pointer goes
// stale when CarregaFlexGrid replaces m_folha, so it must not be kept across a reload.
const Linha *frmControle2::LinhaGrelha(int linha) const
{
    const int i = LinhaFolha(linha);
    return i >= 0 && i < int(m_folha.linhas.size()) ? &m_folha.linhas[std::size_t(i)] : nullptr;
}

void frmControle2::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    // Show events come again whenever the window is shown anew, and one may arrive while Form_Load
    // has a message open; the two flags cover both cases.
    if (m_carregada || m_aCarregar)
        return;
    if (CedeAOutra())
        return;
    Form_Load();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // In the main window's work area the frame, not this window, becomes the active one.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates agora) {
            if (agora & Qt::WindowActive)
                TornaActiva();
        });
        sub->showMaximized();
    }
    // Activation may have come before the load was finished, when TornaActiva does nothing, so it
    // is called once more here.
    TornaActiva();
}

// Looks for another loaded sheet of the same work and gives way to it; sheets of other works may
// stay open side by side. True tells showEvent to load nothing.
bool frmControle2::CedeAOutra()
{
    for (ChildWindow *janela : WindowRegistry::loaded(objectName())) {
        auto *outra = qobject_cast<frmControle2 *>(janela);
        if (!outra || outra == this || !outra->m_carregada || outra->m_obra != m_obra)
            continue;
        m_carregada = true; // nothing of this one runs any more
        m_cedida = true;
        hide();
        // The window is still inside its own show event, so the closing is queued until that has
        // ended. Either window may be gone by then, hence the guarded pointers. This one closes
        // first, so that the other is shown last.
        QPointer<frmControle2> esta(this);
        QPointer<frmControle2> aberta(outra);
        QMetaObject::invokeMethod(
            this,
            [esta, aberta] {
                if (esta)
                    esta->Ok_Click();
                if (aberta)
                    WindowRegistry::show(aberta);
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

void frmControle2::Form_Load()
{
    // While this is set Form_Resize returns at once, so the move below does not lay out a sheet
    // that is not filled yet.
    m_aCarregar = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    tw::move(*this, 0, 0, std::max(LarguraPrincipal, 9000), std::max(AlturaPrincipal, 6000));
    // Stays false when the rights cannot be read, which keeps the gain and its button hidden.
    bool verRelatorio = false;
    try {
        verRelatorio = FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                                       QStringLiteral("Obras-verrelatorio"), QStringLiteral("0"))
                       == QLatin1String("1");
    } catch (const std::exception &erro) {
        // Rights that cannot be read are said; the sheet then tells what it could not read either.
        qWarning() << "frmControle2: the user's rights could not be read:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Aviso);
    }
    // The negotiation gain and the purchasing procedure belong to the works management, not to
    // the cost-control menus.
    m_comVGN = verRelatorio && !m_modo;
    LabelVGN->setVisible(m_comVGN);
    VGNu->setVisible(m_comVGN);
    // Form_Resize repeats this condition when it picks the strip's controls; the two must agree.
    procedimento->setVisible(MostraProcedimentos && !m_modo);
    ComandoAtraso->setCaption(Linguagens2::Traduz(6167));
    for (int c : {ColFornecimento, ColNome})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    for (int c : {ColCreditos, ColDebitos, ColAdjudicacao, ColOrcamento})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
    for (const CabecalhoFolha &c : cabecalhosFolha)
        MSFG->setTextMatrix(0, c.coluna, c.numero ? Linguagens2::Traduz(c.numero) : QString::fromUtf8(c.texto));
    // This replaces a heading the loop has just written, so it has to come after it.
    if (!m_modo)
        MSFG->setTextMatrix(0, ColNome, Linguagens2::Traduz(7266));
    Ok->setCaption(Linguagens2::Traduz(204));
    ActivaComandos();
    // The figures are read before the layout, because Form_Resize measures the cells' contents for
    // the column widths. It runs once the loading flag is down, or it would return without doing
    // anything.
    CarregaFlexGrid();
    m_carregada = true;
    m_aCarregar = false;
    Form_Resize();
}

// Can be called at any time and as often as needed, since it sets every state anew: from the
// constructor, from the load and when a window type is registered.
void frmControle2::ActivaComandos()
{
    for (const ComandoJanela &c : comandosJanelas)
        folhaDisponivel(*(this->*c.botao), WindowRegistry::isRegistered(QString::fromLatin1(c.forma)));
    folhaDisponivel(*ComandoAtraso, FuncoesPublicas::ResumoAtrasoDisponivel());
}

void frmControle2::TornaActiva()
{
    // A sheet that gave way also has m_carregada set, so m_cedida needs its own test to keep it
    // from changing the current work.
    if (!m_carregada || m_cedida)
        return;
    ObraActual = m_obra;
}

bool frmControle2::event(QEvent *evento)
{
    // Covers a sheet that is a window of its own; inside the main window the connection made in
    // showEvent does this.
    if (evento->type() == QEvent::WindowActivate)
        TornaActiva();
    return ListaObra::event(evento);
}

// Collects the request from the window and the globals at the moment of the call, so a reload
// follows the check box and the folders as they are then.
Pedido frmControle2::pedido() const
{
    Pedido p;
    p.obra = m_obra;
    p.modoControloCustos = m_modo;
    p.apenasPorConferir = ApenasConferencia->isChecked();
    p.pastaControlo = PastaControlo;
    p.pastaEmpresa = PastaDadosEmpresa;
    p.tentaAcesso = FuncoesPublicas::VerificaAcessoPasta;
    return p;
}

// Reads the sheet and fills the grid from it. A failure is caught here and told to the user, so
// callers go on with an empty sheet.
void frmControle2::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    Label->hide();
    ACarregarGrelha = true;
    // The text is kept until the cursor and the drawing are restored, so that the message does not
    // appear under the hourglass.
    QString falha;
    try {
        m_folha = Calcula(pedido());
    } catch (const std::exception &erro) {
        qWarning() << "frmControle2: the cost sheet of" << m_obra << "could not be read:" << erro.what();
        // The old lines are dropped, or figures from an earlier read would stay on screen as if
        // they were current.
        m_folha = Folha();
        falha = DescreveFalha(erro, PastaControlo);
    }
    EsqueceRealce();
    MostraFolha();
    LabelVGN->setText(LegendaVGN(m_folha));
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = false;
    MSFG->setRedraw(redraw);
    QApplication::restoreOverrideCursor();
    if (!falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6160).arg(m_obra, falha), MsgBoxCentrada::Aviso);
    else if (m_folha.semEmpresa)
        MsgBoxCentrada::MostraMensagem(MensagemSemEmpresa(PastaDadosEmpresa), MsgBoxCentrada::Ok);
}

void frmControle2::MostraFolha()
{
    // One row more than the lines, for the heading. An empty sheet has the heading alone and then
    // nothing is selected.
    MSFG->setRows(1 + int(m_folha.linhas.size()));
    for (int r = 1; r < MSFG->Rows(); ++r)
        MostraLinha(r);
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColFornecimento, 1, ColFornecimento);
}

// Writes the texts and colours of one grid row from its line; a row without a line is left as it
// is.
void frmControle2::MostraLinha(int linha)
{
    const Linha *l = LinhaGrelha(linha);
    if (!l)
        return;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(linha, c, Texto(*l, c));
    auto &modelo = MSFG->model();
    for (int c = 0; c < NumColunas; ++c) {
        // The colours are held per column in the line, so the style is changed cell by cell.
        const int fundo = l->fundo[std::size_t(c)], texto = l->texto[std::size_t(c)];
        modelo.changeStyles(linha, c, linha, c, [fundo, texto](ui::FlexCellStyle &s) {
            s.backColor = fundo;
            s.foreColor = texto;
        });
    }
}

void frmControle2::Actualizar()
{
    CarregaFlexGrid();
    // CarregaFlexGrid puts back the drawing state it found, which may have been off; a refresh
    // must end with the grid drawn.
    MSFG->setRedraw(true);
}

void frmControle2::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColNome, ColNome);
}

// Sorts m_folha and not the grid, since rows are matched to lines by position and sorting the grid
// alone would make a double-click act on the wrong line. A column outside the sheet is ignored.
void frmControle2::OrdenaColuna(int coluna)
{
    if (coluna < 0 || coluna >= NumColunas)
        return;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    Ordena(m_folha, coluna);
    EsqueceRealce();
    MostraFolha();
    // MostraFolha has just selected the first line; the selection moves to the heading of the
    // sorted column.
    MSFG->select(0, coluna, 0, coluna);
    MSFG->setRedraw(redraw);
}

// Lays the window out from the bottom up: the strip's controls are spread over lines first, the
// grid gets the height that is left, and the column widths follow from the grid's new width.
void frmControle2::Form_Resize()
{
    if (m_aCarregar)
        return;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);

    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    const int esquerda = 30;
    const int direita = largura - 30;

    // The strip's controls run left to right and wrap onto another line where the window is too
    // narrow for them, "Sair" at the right end of the last line.
    const bool comFaixa = BarraFerramentasVisivel;
    std::vector<QWidget *> controlos = {ListaFornec, UserControl11, Acoes,        NovoFornecimento, ValoresMensais, Conf,
                                        Planosemanal, ComandoAtraso, procedimento, ApenasConferencia, LabelVGN,    VGNu};
    // Controls not meant for this sheet are taken out, so they leave no gap and the setVisible
    // call further down does not show them again.
    std::erase_if(controlos, [this](QWidget *w) {
        if (w == LabelVGN || w == VGNu)
            return !m_comVGN;
        return w == procedimento && !(MostraProcedimentos && !m_modo);
    });
    const auto larguraControlo = [](QWidget *w) {
        int l = tw::fromPixelsX(w->sizeHint().width()) + 240;
        if (auto *b = qobject_cast<CommandB *>(w)) {
            // The whole caption, in whatever language, and never narrower than designed.
            const int legenda = QFontMetrics(b->font()).horizontalAdvance(b->Caption()) + 24;
            // With 15 twips to the pixel, a caption of 80 pixels needs (80 + 24) * 15 = 1560 twips
            // and so widens a button designed for 1455.
            l = std::max({l, tw::fromPixelsX(legenda), b->property("larguraDesenho").toInt()});
        }
        if (qobject_cast<QLabel *>(w))
            l = std::max(l, 1935);
        return l;
    };
    struct Lugar
    {
        QWidget *w;
        int linha, esquerda, largura;
    };
    std::vector<Lugar> lugares;
    // Room for this button is kept on every line, because which line will be the last is not known
    // while the controls are being placed.
    const int larguraOk = larguraControlo(Ok);
    int linha = 0, x = esquerda;
    for (QWidget *w : controlos) {
        const int l = larguraControlo(w);
        // With a width of 9000 and a closing button of 975 the limit is 8970 - 975 - 100 = 7895,
        // so a control of 1455 at 6500 would end at 7955 and wraps. The first test keeps a control
        // wider than the whole line from leaving an empty one before it.
        if (x > esquerda && x + l > direita - larguraOk - 100) {
            ++linha;
            x = esquerda;
        }
        lugares.push_back({w, linha, x, l});
        x += l + 60;
    }
    const int linhas = linha + 1;
    // Two lines take 2 * 450 + 100 = 1000 twips; with the toolbar hidden the grid gets the whole
    // height.
    const int faixa = comFaixa ? linhas * AlturaFaixa + 100 : 0;
    tw::setTop(*MSFG, 0);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 0, true);
    // The grid keeps at least 600 twips, so in a very low window the strip runs past the bottom
    // edge instead of squeezing the grid away.
    tw::setHeight(*MSFG, std::max(altura - faixa, 600));
    const int topoFaixa = tw::top(*MSFG) + tw::height(*MSFG) + 50;
    for (const Lugar &l : lugares) {
        // Buttons fill 360 of the line's 450 twips; a check box or label keeps its natural height
        // and is centred within those 360.
        const int altControlo = qobject_cast<CommandB *>(l.w) ? AlturaFaixa - 90 : tw::fromPixelsY(l.w->sizeHint().height());
        tw::move(*l.w, l.esquerda, topoFaixa + l.linha * AlturaFaixa + (AlturaFaixa - 90 - altControlo) / 2, l.largura, altControlo);
        l.w->setVisible(comFaixa);
    }
    tw::move(*Ok, direita - larguraOk, topoFaixa + (linhas - 1) * AlturaFaixa, larguraOk, AlturaFaixa - 90);
    Ok->setVisible(comFaixa);
    FuncoesPublicas::PosicionaBotoes(this, true);

    const int W = int(tw::width(*MSFG) - 320);
    // A figure or mark column is never narrower than its heading and its figures; the two name
    // columns take their share and cut a long name, as a list does.
    for (const CabecalhoFolha &c : cabecalhosFolha) {
        // With a grid of 10320 twips W is 10000, so a share of 0.10 gives 1000, or more where the
        // contents need it. A width of 0 is not widened, which keeps the working columns hidden.
        int largura = int(c.largura * W);
        if (largura > 0 && c.coluna != ColFornecimento && c.coluna != ColNome)
            largura = std::max(largura, FuncoesPublicas::LarguraNecessariaColuna(*MSFG, c.coluna));
        MSFG->setColWidth(c.coluna, largura);
    }
    MSFG->setRowHeight(0, 500);
    tw::setWidth(*Label, MSFG->ColWidth(ColNome));
    MSFG->setRedraw(redraw);
    ListaObra::Form_Resize();
}

void frmControle2::closeEvent(QCloseEvent *evento)
{
    // The base runs first because it may refuse the close; a refused close must neither save the
    // size nor close the dashboards. A sheet that gave way to another skips both as well.
    ListaObra::closeEvent(evento);
    if (!evento->isAccepted() || !m_carregada || m_cedida)
        return;
    // Other windows of the works read this size for their own.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Controle2H"),
                          QString::number(tw::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Controle2W"),
                          QString::number(tw::width(*this)));
    // Only the dashboards opened from this sheet: another sheet's stay with it.
    for (const QPointer<ChildWindow> &painel : std::as_const(m_paineis)) {
        // The pointer is null for a dashboard that has already been destroyed.
        if (!painel)
            continue;
        // Inside the main window the frame is what has to close, not just the window it holds.
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(painel->parentWidget()))
            moldura->close();
        else
            painel->close();
    }
}

void frmControle2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // The key is used up here, so nothing is left in KeyCode for the caller while the sheet
        // closes.
        KeyCode = 0;
        Ok_Click();
        return;
    }
    ListaObra::MSFG_KeyDown(KeyCode, Shift);
}

void frmControle2::MSFG_KeyPress(int &KeyAscii)
{
    // Typing is swallowed by not calling the base handler.
    Q_UNUSED(KeyAscii);
}

// A selection of several rows in one column shows the sum of the numbers it holds.
void frmControle2::MSFG_SelChange()
{
    ListaObra::MSFG_SelChange();
    const int c = MSFG->Col();
    if (MSFG->Row() == MSFG->RowSel() || c != MSFG->ColSel()) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    double soma = 0;
    // The ends are put in order because a selection can run upwards. The numbers come from the
    // lines through Valor and not from the shown text; a row without a line, or a cell without a
    // number, adds nothing.
    for (int r = std::min(MSFG->Row(), MSFG->RowSel()); r <= std::max(MSFG->Row(), MSFG->RowSel()); ++r)
        if (const Linha *l = LinhaGrelha(r))
            soma += Valor(*l, c).value_or(0);
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(soma, 2), true);
}

// The line's kind decides first: labour opens its own window by months whatever the column, and a
// line with an empty lado does nothing. After that the column chooses between editing, the folder
// and the invoicing.
void frmControle2::MSFG_DblClick()
{
    const int r = MSFG->Row(), c = MSFG->Col();
    const Linha *l = LinhaGrelha(r);
    if (!l)
        return;
    if (l->tipo == Tipo::MaoObra) {
        // Nothing happens when the window cannot be made. The work is set before the show, so the
        // window has it when it appears.
        if (ChildWindow *meses = CriaJanela(QStringLiteral("frmControle2MO"))) {
            meses->setProperty("obra", m_obra);
            WindowRegistry::show(meses);
        }
        return;
    }
    if (l->lado().isEmpty())
        return;
    // This compares positions, so the order of the columns matters: one placed from ColAdjudicacao
    // onwards opens the editor, and one before it does not.
    if (c >= ColAdjudicacao) {
        EditarFornecimento(r, c);
        // The selection is brought back to the single column that was clicked.
        MSFG->setCol(c);
        MSFG->setColSel(c);
    } else if (c == ColFornecimento) {
        AbrePasta(r, c);
    } else {
        Faturacao(r, c);
        MSFG->setFocus();
    }
}

void frmControle2::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    ListaObra::MSFG_MouseDown(Button, Shift, x, y);
    // The base has handled the press by now; with Ctrl held, whichever button was pressed, the
    // editor follows.
    if (Shift & ui::vbCtrlMask)
        AbreEditorFornecimento(false);
}

void frmControle2::MSFG_MouseUp(int Button, int, double, double)
{
    // With the heading alone there is nothing to sort and no line for the menu.
    if (MSFG->Rows() <= 1)
        return;
    // The button is not tested here, so a right click on the heading sorts first and then opens
    // the menu as well.
    if (MSFG->MouseRow() == 0)
        OrdenaColuna(MSFG->MouseCol());
    if (Button == ui::vbRightButton)
        MostraMenuFolha();
    DesenhaMoldura();
}
