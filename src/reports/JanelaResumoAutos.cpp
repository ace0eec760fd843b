/*
 * Lists an editor's chapter lines with their budget, report, accumulated and balance amounts, and
 * places the overall totals beneath the grid. CarregaResumo gets the lines from the subclass's
 * LeLinhas, has ResumoAutos::Calcula total them and keeps both results, since painting, the
 * marked-cell sum and the window's properties read them later. Grid row r stands for entry r - 1
 * of m_resumo.capitulos, and each entry refers by index to m_linhas, so the two must be replaced
 * together. Form_Load on the first show and Actualizar afterwards both load first and then call
 * Form_Resize, because the layout is measured from the loaded texts.
 */
#include "reports/JanelaResumoAutos.h"

#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/ColunasValores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Linguagens2.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "reports/MoedaAutos.h"
#include "reports/TabelaAutos.h"
#include "reports/JanelaAutos.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>


JanelaResumoAutos::JanelaResumoAutos(const QString &formName, QWidget *parent) : JanelaGrelha(formName, parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    CommandB::Propriedades botao;
    botao.Caption = QStringLiteral("Sair");
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    // The array holds the addresses of the members, so the loop both fills them and names them
    // Label1 to Label8.
    QLabel **labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
    for (int i = 0; i < 8; ++i) {
        *labels[i] = new QLabel(this);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    // The four value columns add as money, from the figures the rows show.
    const auto moeda = SomaSeleccao::Formato::Moeda;
    // The first function hands over amounts from m_resumo instead of parsing cell texts; the
    // heading row and other columns yield no value. The second repaints a row, and PintaLinha in
    // turn asks m_soma whether that row is marked. Both look up the data when called, so they stay
    // valid after a reload.
    m_soma = std::make_unique<SomaSeleccao>(
        *MSFG,
        std::vector<SomaSeleccao::ColunaSomavel>{{ColTotal, moeda}, {ColValorAuto, moeda}, {ColAcumulado, moeda}, {ColSaldo, moeda}},
        [this](int linha, int coluna) -> std::optional<double> {
            const ResumoAutos::Capitulo *c = capitulo(linha);
            if (!c)
                return std::nullopt;
            switch (coluna) {
            case ColTotal: return c->orcamento;
            case ColValorAuto: return c->valorAuto;
            case ColAcumulado: return c->acumulado;
            case ColSaldo: return c->saldo();
            default: return std::nullopt;
            }
        },
        [this](int linha) {
            PintaLinha(linha);
            MSFG->viewport()->update();
        },
        ColMarca);
}

// Defined here because the header only forward-declares SomaSeleccao, and unique_ptr needs the
// complete type to delete it.
JanelaResumoAutos::~JanelaResumoAutos() = default;

// Row 1 maps to entry 0; the heading row and rows past the last chapter give nullptr, which
// callers must test. The pointer is good only until CarregaResumo replaces m_resumo.
const ResumoAutos::Capitulo *JanelaResumoAutos::capitulo(int r) const
{
    if (r < 1 || r > int(m_resumo.capitulos.size()))
        return nullptr;
    return &m_resumo.capitulos[std::size_t(r - 1)];
}

// Repaints in layers, and the order matters. Both colours are first reset across the whole row, so
// a mark that moved to another column leaves nothing behind; then comes the level's text colour,
// and last the mark's background on the summed column.
void JanelaResumoAutos::PintaLinha(int r)
{
    const ResumoAutos::Capitulo *c = capitulo(r);
    if (!c)
        return;
    ui::FlexGridModel &m = MSFG->model();
    const int cor = CorNivelCapitulo(m_linhas[c->linha].capitulo);
    m.changeStyles(r, 0, r, NumColunas - 1, [](ui::FlexCellStyle &s) {
        s.backColor = -1;
        s.foreColor = -1;
    });
    // A negative colour means the level has none of its own. Otherwise it covers the article,
    // description and total columns, and the report figures keep the reset colour.
    if (cor >= 0)
        m.changeStyles(r, ColArt, r, ColTotal, [cor](ui::FlexCellStyle &s) { s.foreColor = cor; });
    const bool marcada = m_soma->Marcada(r);
    // ColMarca repeats the mark as text, in a column that AjustaColunas gives no width.
    m.setText(r, ColMarca, marcada ? QStringLiteral("S") : QString());
    if (marcada) {
        const int coluna = m_soma->ColunaSoma();
        m.changeStyles(r, coluna, r, coluna, [](ui::FlexCellStyle &s) { s.backColor = SomaSeleccao::CorMarca; });
    }
}

void JanelaResumoAutos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // Later showings keep the figures already loaded; Actualizar is what reads them again.
    if (!m_carregada)
        Form_Load();
}

void JanelaResumoAutos::Form_Load()
{
    m_carregada = true;
    // Named as the command that opens it, apart from the budget's own summary.
    setWindowTitle(Linguagens2::Traduz(4117));
    Posiciona();
    MSFG->setColAlignment(ColArt, ui::FlexGrid::flexAlignLeftTop);
    MSFG->setColAlignment(ColDescricao, ui::FlexGrid::flexAlignLeftTop);
    MSFG->setColAlignment(ColTotal, ui::FlexGrid::flexAlignRightBottom);
    for (int c = 1; c < NumColunas; ++c)
        MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setRowHeight(0, 600);
    // ColValorAuto is left out because its heading carries the report number, which CarregaResumo
    // writes at each load.
    const std::pair<int, QString> cabecalhos[] = {
        {ColId, Linguagens2::Traduz(3006)},   {ColOrdem, QStringLiteral("Ordem")},
        {ColArt, Linguagens2::Traduz(3029)},  {ColDescricao, Linguagens2::Traduz(3021)},
        {ColTotal, Linguagens2::Traduz(233)}, {ColOrdemArtigo, QStringLiteral("Numero da linha do Artigo (rst!ordem)")},
        {ColAcumulado, Linguagens2::Traduz(4129)}, {ColSaldo, Linguagens2::Traduz(4114)},
        {ColBold, QStringLiteral("Bold")},    {ColCapitulo, QStringLiteral("Capitulo")}};
    for (const auto &[c, t] : cabecalhos)
        MSFG->setTextMatrix(0, c, t);
    Label8->setText(Linguagens2::Traduz(215));
    Label7->setText(Linguagens2::Traduz(4129));
    Label6->setText(Linguagens2::Traduz(4114));
    Ok->setCaption(Linguagens2::Traduz(204));
    // Loading comes before the layout: Form_Resize measures the label texts and the wrapped
    // descriptions.
    CarregaResumo();
    Form_Resize();
}

void JanelaResumoAutos::CarregaResumo()
{
    m_linhas = LeLinhas();
    // Without an editor the report number falls back to AutoActual. Either way it is at least 1,
    // so 0 becomes report 1.
    m_auto = std::max(editor ? editor->autoMostrado() : AutoActual, 1);
    m_resumo = ResumoAutos::Calcula(m_linhas, m_auto);

    // A reload rebuilds the rows without marks.
    m_soma->Limpa();
    // Drawing stays off until the rows and totals are complete, so a half-filled grid is not
    // painted.
    MSFG->setRedraw(false);
    // Cutting back to the heading first makes the rows below new ones, instead of reusing those of
    // the previous load.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_resumo.capitulos.size()));
    const int decimais = std::clamp(DecimaisMoeda, 0, 6);
    int r = 1;
    for (const ResumoAutos::Capitulo &c : m_resumo.capitulos) {
        const LinhaAuto &l = m_linhas[c.linha];
        // The level shows as spaces: level 2 puts 12 before the article and description and 11
        // after each figure, which moves the right-aligned amounts to the left. A negative level
        // counts as 0, giving no indent and one trailing space.
        const QString recuo(6 * std::max(l.capitulo, 0), QLatin1Char(' '));
        const QString fim(5 * std::max(l.capitulo, 0) + 1, QLatin1Char(' '));
        auto figura = [&](double v) -> QString { return FuncoesPublicas::FormataNumero(v, decimais) + fim; };
        MSFG->setRowData(r, l.id);
        MSFG->setTextMatrix(r, ColId, QString::number(l.id));
        MSFG->setTextMatrix(r, ColOrdem, QString::number(l.ordem));
        MSFG->setTextMatrix(r, ColArt, recuo + l.art);
        MSFG->setTextMatrix(r, ColDescricao, recuo + l.descricao);
        MSFG->setTextMatrix(r, ColTotal, figura(c.orcamento));
        // Keeps the budget figure to 15 significant digits, without the rounding and trailing
        // spaces of ColTotal.
        MSFG->setTextMatrix(r, ColTotalNumero, FuncoesPublicas::regionalSettingsNumeros().toString(c.orcamento, 'g', 15));
        MSFG->setTextMatrix(r, ColOrdemArtigo, QString::number(l.ordem));
        MSFG->setTextMatrix(r, ColValorAuto, figura(c.valorAuto));
        MSFG->setTextMatrix(r, ColAcumulado, figura(c.acumulado));
        MSFG->setTextMatrix(r, ColSaldo, figura(c.saldo()));
        MSFG->setTextMatrix(r, ColBold, l.bold ? QStringLiteral("True") : QStringLiteral("False"));
        MSFG->setTextMatrix(r, ColCapitulo, QString::number(l.capitulo));
        // PintaLinha reads m_resumo, m_linhas and the marks. The first two are already new and the
        // marks already cleared, so only the level colour is applied here.
        PintaLinha(r);
        ++r;
    }
    MSFG->setTextMatrix(0, ColValorAuto, Linguagens2::Traduz(4128) + QString::number(m_auto));
    Label3->setText(MoedaAutos::Formata(m_resumo.PrecoTotal));
    Label4->setText(MoedaAutos::Formata(m_resumo.PrecoTotalAutoAcumulado));
    Label5->setText(MoedaAutos::Formata(m_resumo.PrecoTotal - m_resumo.PrecoTotalAutoAcumulado));
    Label1->setText(MoedaAutos::Formata(m_resumo.PrecoTotalAuto));
    Label2->setText(LegendaTotalAutos(m_auto));
    MSFG->setRedraw(true);
}

// Shares out the grid's width, then lets the figures and the description adjust it. Row heights
// come last because wrapping depends on the final description width.
void JanelaResumoAutos::AjustaColunas()
{
    const double largura = std::max(ui::twips::width(*MSFG) - 320, 0);
    // The shares add up to 0.99. With 10000 twips to divide, the article gets 900, the description
    // 4200 and each of the four value columns 1200.
    const std::pair<int, double> partes[] = {{ColArt, 0.09},       {ColDescricao, 0.42}, {ColTotal, 0.12},
                                             {ColValorAuto, 0.12}, {ColAcumulado, 0.12}, {ColSaldo, 0.12}};
    // Columns without a share stay at zero width: they are hidden, but their texts can still be
    // read, as IrParaArtigo does with ColOrdemArtigo.
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, 0);
    for (const auto &[c, parte] : partes)
        MSFG->setColWidth(c, int(largura * parte));
    // Every figure whole, the description taking what is left.
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColDescricao, {ColArt});
    // Each chapter row as tall as its description wraps in the column.
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
}

void JanelaResumoAutos::Form_Resize()
{
    // Only the layout changes here: the figures stay as loaded. The grid fills the window above
    // the strip of totals; the totals stand from the right, each caption over its value.
    namespace tw = ui::twips;
    // The previous state is restored at the end, so a caller that had drawing switched off does
    // not get it switched on here.
    const bool redesenha = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this), altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    // Replaces the height just set by PosicionaGrelha to leave room for the totals. At a height of
    // 6000 twips the grid gets 4800, the button and captions start at 4820 and the values at 5070.
    // A very low window still gives the grid 600.
    tw::setHeight(*MSFG, std::max(altura - 1200, 600));
    tw::move(*Ok, tw::left(*MSFG), std::max(altura - 1180, 0), tw::width(*Ok), tw::height(*Ok));
    // The pairs run from right to left on screen: report, balance, accumulated and budget.
    std::pair<QLabel *, QLabel *> totais[] = {{Label1, Label2}, {Label5, Label6}, {Label4, Label7}, {Label3, Label8}};
    int direita = largura - 700;
    for (auto [valor, legenda] : totais) {
        valor->adjustSize();
        legenda->adjustSize();
        // The wider of caption and value sets the width of both, so their right edges line up.
        // adjustSize must come first, or the widths would be those of earlier texts.
        const int w = std::max(tw::width(*valor), tw::width(*legenda));
        // With largura at 10000 the first right edge is 9300; a pair 1500 wide starts at 7800, and
        // the next one ends at 7600. The maximum keeps a pair from starting less than 100 twips to
        // the right of the button.
        const int esquerda = std::max(direita - w, tw::left(*Ok) + tw::width(*Ok) + 100);
        tw::move(*legenda, esquerda, altura - 1180, w, tw::height(*legenda));
        tw::move(*valor, esquerda, altura - 930, w, tw::height(*valor));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        legenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        direita = esquerda - 200;
    }
    // Runs after the grid has its new size, since the column shares are taken from its width.
    AjustaColunas();
    MSFG->setRedraw(redesenha);
    JanelaGrelha::Form_Resize();
}

void JanelaResumoAutos::Actualizar()
{
    CarregaResumo();
    // The totals' widths follow the figures just read.
    Form_Resize();
    MSFG->setCol(ColArt);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    TXT->hide();
}

void JanelaResumoAutos::Copiar()
{
    CopiaSeleccao();
}

void JanelaResumoAutos::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColArt, ColArt);
}

void JanelaResumoAutos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Ctrl+2: the unit-price list, in front with its grid focused.
    if (KeyCode == ui::vbKey2 && Shift == ui::vbCtrlMask) {
        if (ChildWindow *artigos = WindowRegistry::open(QStringLiteral("frmArtigos"))) {
            artigos->raise();
            if (QWidget *grelha = artigos->findChild<QWidget *>(QStringLiteral("MSFG")))
                grelha->setFocus(Qt::OtherFocusReason);
        }
        // The key ends here even when the list is not open, so the base class does not handle
        // Ctrl+2. Ctrl with a further modifier does not match the test and goes to the base class.
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void JanelaResumoAutos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    // With only the heading row there is no amount to mark.
    if (MSFG->Rows() <= 1)
        return;
    // Ctrl has to be the only modifier; Ctrl+Shift counts as a press without it.
    m_soma->Pressao(Shift == ui::vbCtrlMask);
}

void JanelaResumoAutos::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    if (MSFG->Rows() <= 1)
        return;
    m_soma->SeleccaoMudou();
}

void JanelaResumoAutos::Imprimir()
{
    const QString nome = QStringLiteral("frmImprimir");
    // The name is checked before creating, and without a dialog the request ends quietly.
    ChildWindow *dialogo = WindowRegistry::isRegistered(nome) ? WindowRegistry::create(nome) : nullptr;
    if (!dialogo)
        return;
    // The properties are set before PedeImpressao is called, so the dialog can already read them
    // while handling the request.
    dialogo->setProperty("numeroauto", m_auto);
    // The editor behind the summary, or none: the dialog keeps no editor of an earlier request.
    dialogo->setProperty("frm", QVariant::fromValue<QObject *>(editor.data()));
    ChamaOperacao(dialogo, "PedeImpressao", Q_ARG(QObject *, this), Q_ARG(QString, TipoImpressao()));
}

QString JanelaResumoAutos::ContextoMenu() const
{
    return MSFG->Rows() > 1 ? QStringLiteral("Resumo") : QString();
}

void JanelaResumoAutos::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("irparaartigo"))
        IrParaArtigo(MSFG->Row());
}

void JanelaResumoAutos::IrParaArtigo(int r)
{
    if (r < 1 || r >= MSFG->Rows())
        return;
    // Only the budget's own lines stand in the unit-price list.
    if (!LinhasDoOrcamento()) {
        JanelaPrincipal::MostraSoma(Linguagens2::Traduz(5716), true);
        return;
    }
    // The line is identified by its Ordem, as the text stored in the hidden column, and not by its
    // ID or its row.
    const QString ordem = MSFG->TextMatrix(r, ColOrdemArtigo);
    // The unit-price list finds its own line; any open list that has the article shows it.
    for (ChildWindow *janela : WindowRegistry::loaded()) {
        bool mostrado = false;
        // A window counts only if it has the operation, the call succeeds and it reports the
        // article as shown; otherwise the next one is asked, and the first success ends the
        // search. The direct connection runs the call at once, which is needed to have mostrado
        // filled in for the test.
        if (TemOperacao(janela, "MostraArtigo")
            && QMetaObject::invokeMethod(janela, "MostraArtigo", Qt::DirectConnection, Q_RETURN_ARG(bool, mostrado), Q_ARG(QString, ordem))
            && mostrado)
            return;
    }
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(5716), true);
}

void JanelaResumoAutos::Ok_Click()
{
    close();
}
