/*
 * Shows one grid row for each chapter of the budget, with its total, and the overall total in a
 * label below. The first show event runs Form_Load, which reads the figures into m_resumo, fills
 * the grid from it and then lays out the window; Actualizar repeats the reading and the layout
 * later. Grid row r stands for chapter r - 1 of m_resumo, so the two have to be replaced together.
 * While m_aCarregar or ACarregarGrelha is set, selection changes are kept from the sum of marked
 * rows, and m_aCarregar also holds back the layout.
 */
#include "budget/analysis/frmResumo.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/list/frmArtigos.h"
#include "common/grid/ColunasValores.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <exception>

frmResumo::frmResumo(QWidget *parent)
    : frmResumo(QStringLiteral("frmResumo"), parent)
{
}

frmResumo::frmResumo(const QString &formName, QWidget *parent)
    : JanelaGrelha(formName, parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(204);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // The sum takes its amounts from m_resumo and not from the cells, whose text is formatted and
    // indented. A row without a chapter, such as the header, gives nullopt. Both lambdas capture
    // this, so the helper must not outlive the window.
    m_soma = std::make_unique<SomaSeleccao>(
        *MSFG, std::vector<SomaSeleccao::ColunaSomavel>{{ColTotal, SomaSeleccao::Formato::Moeda}},
        [this](int linha, int) -> std::optional<double> {
            const int capitulo = CapituloDaLinha(linha);
            if (capitulo < 0)
                return std::nullopt;
            return m_resumo.Capitulos()[std::size_t(capitulo)].total;
        },
        [this](int linha) { RepoeCores(linha); }, ColMarca);
}

// Defined here, where SomaSeleccao.h is included, so that m_soma is destroyed with its complete
// type.
frmResumo::~frmResumo() = default;

void frmResumo::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // A window gets a show event each time it reappears; the flag keeps the load to the first one.
    if (!m_carregada)
        Form_Load();
}

void frmResumo::Form_Load()
{
    // Set before the work starts, so that a show event arriving during the load cannot begin a
    // second one.
    m_carregada = true;
    // The move below can raise a resize while the grid is still unfilled. Form_Resize returns at
    // once under this flag, and the layout is done once at the end, after the flag is cleared.
    m_aCarregar = true;
    setWindowTitle(Linguagens2::Traduz(4011));
    // The size follows the main window but stays at least 6000 by 4000 twips: a main width of 5000
    // still gives 6000.
    ui::twips::move(*this, 0, 0, std::max(LarguraPrincipal, 6000), std::max(AlturaPrincipal, 4000));
    for (int c : {ColArt, ColDescricao, ColTotal})
        MSFG->setColAlignment(c, AlinhamentoColunas());
    const std::pair<int, QString> cabecalhos[] = {
        {ColId, Linguagens2::Traduz(3006)},      {ColOrdem, QStringLiteral("Ordem")},
        {ColArt, Linguagens2::Traduz(3029)},     {ColDescricao, Linguagens2::Traduz(3021)},
        {ColTotal, Linguagens2::Traduz(3012)},   {ColOrdemArtigo, QStringLiteral("Numero da linha do Artigo (rst!ordem)")}};
    for (const auto &[c, t] : cabecalhos)
        MSFG->setTextMatrix(0, c, t);
    Label2->setText(Linguagens2::Traduz(215));
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaResumo();
    m_aCarregar = false;
    Form_Resize();
}

void frmResumo::CarregaResumo()
{
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    JanelaPrincipal::MostraProgresso(1, 1000);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ACarregarGrelha = true;
    bool falhou = false;
    try {
        m_resumo = LeResumo();
        LeExtra();
    } catch (const std::exception &erro) {
        qWarning() << "frmResumo: the summary could not be read:" << erro.what();
        // The failure may come from LeExtra after LeResumo has succeeded, so the summary is
        // dropped as a whole and the grid is left with its header alone.
        m_resumo = ResumoCapitulos();
        falhou = true;
    }
    // A reload puts new rows under the marks: they go with the old ones.
    if (m_soma->Activa())
        m_soma->Limpa();
    PreencheGrelha();
    ACarregarGrelha = false;
    QApplication::restoreOverrideCursor();
    JanelaPrincipal::MostraProgresso(0, 0);
    MSFG->setRedraw(redraw);
    // The message waits until the cursor, the progress display and the redraw state are restored.
    // Returning here also leaves m_ciclosAvisados untouched, so a failed read does not cause the
    // same cycles to be announced again.
    if (falhou) {
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    // The same cycles in two successful reads running are announced once. If a read in between
    // finds none, the empty list is remembered and their return is announced again.
    if (!m_resumo.Ciclos().empty() && m_resumo.Ciclos() != m_ciclosAvisados)
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(m_resumo.Ciclos()), MsgBoxCentrada::Aviso);
    m_ciclosAvisados = m_resumo.Ciclos();
}

ResumoCapitulos frmResumo::LeResumo()
{
    return ResumoCapitulos::Le(DbOrcamento, ResumoCapitulos::Preco::Venda);
}

void frmResumo::PreencheGrelha()
{
    EsqueceRealce();
    // Shrinking to the header first puts the chapters in new rows and not in those of the last
    // read. Three chapters then make four rows.
    MSFG->setRows(1);
    const auto &capitulos = m_resumo.Capitulos();
    MSFG->setRows(1 + int(capitulos.size()));
    int r = 1;
    for (const ResumoCapitulos::Capitulo &c : capitulos)
        PreencheCapitulo(r++, c);
    MostraTotal();
}

void frmResumo::MostraTotal()
{
    // The decimals are held between 0 and 6, so a setting of 8 shows 6.
    Label1->setText(FuncoesPublicas::FormataNumero(m_resumo.PrecoTotal(), std::clamp(DecimaisMoeda, 0, 6)) + SimboloMoeda);
    Label1->adjustSize();
}

void frmResumo::PreencheCapitulo(int r, const ResumoCapitulos::Capitulo &c)
{
    const ResumoCapitulos::Linha &l = m_resumo.Linhas()[c.linha];
    const ResumoCapitulos::Textos textos = m_resumo.TextosCapitulo(c);
    MSFG->setRowData(r, l.id);
    MSFG->setTextMatrix(r, ColId, QString::number(l.id));
    MSFG->setTextMatrix(r, ColOrdem, QString::number(l.ordem));
    MSFG->setTextMatrix(r, ColArt, textos.art);
    MSFG->setTextMatrix(r, ColDescricao, textos.descricao);
    // The leading spaces indent the figure by level in its left-aligned column, and the
    // printout keeps them.
    MSFG->setTextMatrix(r, ColTotal, textos.total);
    // The total again, with up to 15 significant digits and without the currency's rounding, in a
    // column that Form_Resize gives no width.
    MSFG->setTextMatrix(r, ColTotalNumero, FuncoesPublicas::regionalSettingsNumeros().toString(c.total, 'g', 15));
    MSFG->setTextMatrix(r, ColOrdemArtigo, QString::number(l.ordem));
    MSFG->setTextMatrix(r, ColCapitulo, QString::number(l.capitulo));
    // Must come after ColCapitulo is written, because the colour is worked out from that cell.
    RepoeCores(r);
}

// Turns a grid row into an index in Capitulos(), or -1 when it has none. With three chapters, rows
// 1 to 3 give 0 to 2, while 0 and 4 give -1.
int frmResumo::CapituloDaLinha(int linha) const
{
    if (linha < 1 || linha > int(m_resumo.Capitulos().size()))
        return -1;
    return linha - 1;
}

int frmResumo::AlinhamentoColunas() const
{
    return ui::FlexGrid::flexAlignLeftCenter;
}

// Restores the chapter-level colours from the article to the total column. The sum helper also
// calls it for its rows, so the row number is checked first.
void frmResumo::RepoeCores(int linha)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return;
    const int cor = CorNivelCapitulo(MSFG->TextMatrix(linha, ColCapitulo).toInt());
    MSFG->model().changeStyles(linha, ColArt, linha, ColTotal, [cor](ui::FlexCellStyle &s) {
        s.foreColor = cor;
        s.backColor = -1;
    });
}

void frmResumo::Form_Resize()
{
    if (m_aCarregar)
        return;
    namespace tw = ui::twips;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    // The button and labels hang from the bottom and right edges: an inner area of 6000 by 4000
    // twips puts the button at 3420 from the top, and Label1 at 3520 from the top and 4100 from
    // the left.
    tw::setTop(*Ok, altura - 880 + 300);
    tw::setTop(*Label1, altura - 780 + 300);
    tw::setTop(*Label2, altura - 780 + 300);
    tw::setLeft(*Label1, largura - 1900);
    tw::setLeft(*Label2, largura - 3500);
    // The article and the amount as wide as their widest text, the amounts' steps by level
    // included, so that the deepest level's figures end at the column's right edge at any size;
    // the description takes the rest.
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, c == ColArt || c == ColDescricao || c == ColTotal ? 300 : 0);
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColDescricao, {ColArt, ColTotal});
    FuncoesPublicas::PosicionaBotoes(this, false);
    MSFG->setRedraw(redraw);
    DesenhaMoldura();
}

void frmResumo::Actualizar()
{
    CarregaResumo();
    // The figures read again may be longer, or stepped deeper: the columns take them.
    Form_Resize();
    MSFG->setCol(ColArt);
    TXT->hide();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmResumo::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Ctrl+2 leads on to the unit-price list; the summary edits nothing.
    if (KeyCode != ui::vbKey2 || Shift != ui::vbCtrlMask)
        return;
    // When no such window is registered the key does nothing.
    if (!WindowRegistry::isRegistered(QStringLiteral("frmArtigos")))
        return;
    if (ChildWindow *artigos = WindowRegistry::open(QStringLiteral("frmArtigos"))) {
        artigos->raise();
        if (auto *lista = qobject_cast<JanelaGrelha *>(artigos))
            lista->MSFG->setFocus(Qt::OtherFocusReason);
    }
}

void frmResumo::MSFG_KeyPress(int &)
{
}

void frmResumo::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    m_soma->OcultaSoma();
    m_soma->AlargaIntervalo(MSFG->Row(), MSFG->RowSel());
    // Ctrl alone on the total column marks the row, or takes it out of the sum when marked.
    if (Shift == ui::vbCtrlMask) {
        const int r = MSFG->Row(), c = MSFG->Col();
        // Unmarking is tried first, and its success skips the marking, which would otherwise put
        // the row straight back. When neither accepts the cell, the click goes on to clear the
        // marks as a plain one does. Ctrl together with Shift does not reach this test.
        if (m_soma->DesmarcaCelula(r, c) || m_soma->MarcaCelula(r, c))
            return;
    }
    if (m_soma->Activa())
        m_soma->Limpa();
}

void frmResumo::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    // Only selections made by the user count; those the code causes while filling or moving
    // through the grid are ignored.
    if (!m_aCarregar && !ACarregarGrelha && MSFG->SelChangeByUser())
        m_soma->SeleccaoMudou();
}

QString frmResumo::ContextoMenu() const
{
    return MSFG->Rows() > 1 ? QStringLiteral("Resumo") : QString();
}

void frmResumo::ExecutaMenu(const QString &palavra)
{
    if (palavra != QLatin1String("irparaartigo"))
        return;
    // IrParaArtigo works on LinhaAlvo and not on the current row, so it has to be set first.
    LinhaAlvo = MSFG->Row();
    IrParaArtigo();
}

// Does nothing for the header or a row past the end. The list is looked up with find, where
// MSFG_KeyDown uses open, and nothing happens when find yields no frmArtigos.
void frmResumo::IrParaArtigo()
{
    if (LinhaAlvo < 1 || LinhaAlvo >= MSFG->Rows())
        return;
    const QString ordem = MSFG->TextMatrix(LinhaAlvo, ColOrdemArtigo);
    if (auto *artigos = qobject_cast<frmArtigos *>(WindowRegistry::find(QStringLiteral("frmArtigos"))))
        artigos->MostraArtigo(ordem);
}

void frmResumo::Copiar()
{
    CopiaSeleccao();
}

void frmResumo::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColArt, ColArt);
}

void frmResumo::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, TipoImpressao());
}

void frmResumo::Ok_Click()
{
    close();
}
