/*
 * Loads the purchases of a site's plan into a model and shows them in a grid, with the commands
 * both kinds of purchase window share. A load opens the plan through the shared PlanSession,
 * builds the model from it and from the site's folders, fills the grid and then lets the derived
 * window finish. Grid row r shows model row r - 1, and the other methods rely on that match, so
 * rows are hidden rather than removed. Derived windows supply the layout, the column titles and
 * the rule for editing tasks. The site, the folders and several dialog results travel in
 * program-wide globals, which must be set before the call that reads them.
 */
#include "planning/siteplans/frmPlanoComprasBase.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/FuncoesPublicasAtraso.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/RegraCodigoObra.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/DefinicoesPrograma.h"
#include "planning/print/ImprimirCompras2.h"
#include "planning/siteplans/data/LigacaoPlano.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

using planocompras::LinhaPlanoCompras;
using planocompras::TipoLinha;

namespace {

// A later site of a run with no run begun.
constexpr int kComprasSemExecucao = 6662;

// Text numbers for Linguagens2::Traduz. Where a use adds .arg, the text must have a place for each
// argument: two for the refused load and the refused link, which take the path and the reason.
constexpr int kComprasSemPlano = 6524;
constexpr int kComprasNaoPossivelContinuar = 633;
constexpr int kComprasFiltroProject = 6530;
constexpr int kComprasForaDaPastaObras = 6532;
constexpr int kComprasObraSemRegisto = 6533;
constexpr int kComprasTituloLigar = 6534;
constexpr int kComprasNaoAbre = 6176;
constexpr int kComprasNomeInvalido = 6584;
constexpr int kComprasCargaFalhou = 6585;
constexpr int kComprasSemPastaObra = 6586;
constexpr int kComprasUseBotoes = 6587;
constexpr int kComprasSemPastaObras = 6589;
constexpr int kComprasLigacaoRecusada = 6590;
constexpr int kComprasPastaExiste = 6591;
constexpr int kComprasPastaFalhou = 6592;

// Colours of the grid: the backgrounds of task and heading rows, the late and done states of the
// two purchase dates, and the selected row.
constexpr int kCorTarefa = RGB(170, 210, 210);
constexpr int kCorCabecalho = RGB(255, 255, 0);
constexpr int kCorAtraso = RGB(255, 80, 20);
constexpr int kCorFeito = RGB(0, 255, 0);
constexpr int kCorSeleccao = RGB(128, 128, 0);

// Background of the PAM cell for the states 0 to 3. Any other value gives -1, which no RGB colour
// can be, and CarregaLinhaCompra then leaves the cell's style alone.
int corPam(int pam)
{
    switch (pam) {
    case 0:
        return RGB(255, 80, 20);
    case 1:
        return RGB(255, 255, 0);
    case 2:
        return RGB(0, 255, 0);
    case 3:
        return RGB(255, 255, 255);
    default:
        return -1;
    }
}

QString simNao(bool v)
{
    return v ? Linguagens2::Traduz(9417) : Linguagens2::Traduz(9418);
}

// Written out by proc_Click, one entry to a line. The accented letters are decoded there as UTF-8,
// so this source must stay in that encoding.
const char *const ProcedimentoPlaneamento[] = {
    "PROCEDIMENTO PARA PLANEAMENTO SEMANAL",
    "",
    "MENSALMENTE:",
    "Atualizar o Planeamento no MSProject:",
    " - abrir o planeamento no MSProject usando o comando 'Abrir Project'.",
    " - certifique-se que todas as tarefas têm a '% Concluída=0' e que existe o Plano Base.",
    " - atualizar as datas e as durações das tarefas que faltam executar.",
    " - atualizar as compras e as preparações de cada tarefa.",
    " - gravar o planeamento.",
    "Criar o Plano de 8 semanas:",
    " - no brevantix, importar usando o comando 'Importar PTn do Project'.",
    " - (opcional) imprimir o plano e guardá-lo na pasta de planeamento com o nome 'aaa.mm.dd-Planeamento'.",
    "",
    "SEMANALMENTE:",
    " Registar o sucesso no plano da semana anterior",
    " - passar para a semana anterior usando a seta horizontal.",
    " - colorir cada tarefa a verde, amarelo ou vermelho.",
    " Criar o Plano de 8 semanas:",
    " - copiar o plano da semana anterior usando o comando 'Copiar do PTn anterior'.",
    " Atualizar o Plano de 8 semanas:",
    " - fazer os pequenos ajustes necessários.",
    " - quando for necessário replanear, seguir o procedimento mensal.",
    " - (opcional) imprimir o plano e guardá-lo na pasta de planeamento com o nome 'aaa.mm.dd-Planeamento'.",
    "",
};

} // namespace

// Makes the grid and the commands and connects them, but places nothing: the derived constructor
// lays them out. It also loads nothing, since a load calls virtual methods that the derived class
// overrides, and those are out of reach while this constructor runs.
frmPlanoComprasBase::frmPlanoComprasBase(const QString &formName, const QString &tituloPastas) : ChildWindow(formName)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(Linguagens2::Traduz(7216));
    m_modelo.tituloPastas = tituloPastas;

    MSFG2 = new ui::FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG2->setCols(Colunas);
    MSFG2->setRows(1);
    MSFG2->setFixedRows(1);
    MSFG2->setFixedCols(0);
    MSFG2->setBackColorSel(kCorSeleccao);
    MSFG2->setSelectionMode(1);
    // The tall title row holds the long titles on two lines.
    MSFG2->setWordWrap(true);
    // Only permits merging; each row that wants it asks with setMergeRow, as task and heading rows
    // do.
    MSFG2->setMergeCells(1);
    MSFG2->setColAlignment(14, 1);
    MSFG2->setColAlignment(15, 1);
    // Titles by column number. Columns 0, 2, 3 and 4 are left out here, and a derived class may
    // write over any of the others in EscreveTitulosColunas.
    const std::pair<int, QString> titulos[] = {
        {1, Linguagens2::Traduz(445)}, {5, Linguagens2::Traduz(9419)}, {6, Linguagens2::Traduz(9420)}, {7,
                                                                                                        Linguagens2::Traduz(9421)}, {8, Linguagens2::Traduz(5813)}, {9, Linguagens2::Traduz(5814)},
        {10, Linguagens2::Traduz(9422)}, {11, Linguagens2::Traduz(9423)}, {12, Linguagens2::Traduz(9424)},
        {13, Linguagens2::Traduz(9425)}, {14, Linguagens2::Traduz(9369)}, {15, Linguagens2::Traduz(420)}, {16,
                                                                                                           Linguagens2::Traduz(8487)}, {17, Linguagens2::Traduz(440)},
        {18, Linguagens2::Traduz(9413)}, {19, Linguagens2::Traduz(9369)}, {20, Linguagens2::Traduz(9426)}, {21,
                                                                                                            Linguagens2::Traduz(9427)},
        {22, Linguagens2::Traduz(9428)}};
    for (const auto &[c, t] : titulos)
        MSFG2->setTextMatrix(0, c, t);

    OK = CommandB::Novo(Linguagens2::Traduz(5543), "OK", this, true);
    ImprimirCompras = CommandB::Novo(Linguagens2::Traduz(110), "ImprimirCompras", this, true);
    ControleCustos = CommandB::Novo(Linguagens2::Traduz(7320), "ControleCustos", this, true);
    AbrirProject = CommandB::Novo(Linguagens2::Traduz(8071), "AbrirProject", this, true);
    Atualizar = CommandB::Novo(Linguagens2::Traduz(4052), "Atualizar", this, true);
    UserControl13 = CommandB::Novo(Linguagens2::Traduz(8074), "UserControl13", this, true);
    procedimento = CommandB::Novo(Linguagens2::Traduz(9431), "procedimento", this, true);
    ComandoAtraso = CommandB::Novo(Linguagens2::Traduz(9432), "ComandoAtraso", this, true);
    proc = CommandB::Novo(Linguagens2::Traduz(8079), "proc", this, true);
    const auto imagem = [this](const char *nome, QStyle::StandardPixmap figura, const QString &dica) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIcon(style()->standardIcon(figura));
        b->setAutoRaise(true);
        b->setToolTip(dica);
        return b;
    };
    Image1 = imagem("Image1", QStyle::SP_FileDialogContentsView, Linguagens2::Traduz(8075));
    Image3 = imagem("Image3", QStyle::SP_FileDialogDetailedView, Linguagens2::Traduz(7320));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->hide();

    // These run before connections a derived constructor makes to the same signals, because Qt
    // calls slots in the order they were connected.
    connect(OK, &CommandB::Click, this, &frmPlanoComprasBase::OK_Click);
    connect(ImprimirCompras, &CommandB::Click, this, &frmPlanoComprasBase::ImprimirCompras_Click);
    connect(ControleCustos, &CommandB::Click, this, &frmPlanoComprasBase::ControleCustos_Click);
    connect(Image3, &QToolButton::clicked, this, &frmPlanoComprasBase::ControleCustos_Click);
    connect(Image1, &QToolButton::clicked, this, &frmPlanoComprasBase::Image1_Click);
    connect(ComandoAtraso, &CommandB::Click, this, &frmPlanoComprasBase::ComandoAtraso_Click);
    connect(procedimento, &CommandB::Click, this, &frmPlanoComprasBase::procedimento_Click);
    connect(proc, &CommandB::Click, this, &frmPlanoComprasBase::proc_Click);
    connect(AbrirProject, &CommandB::Click, this, &frmPlanoComprasBase::AbrirProject_Click);
    connect(Atualizar, &CommandB::Click, this, &frmPlanoComprasBase::Atualizar_Click);
    connect(UserControl13, &CommandB::Click, this, &frmPlanoComprasBase::AssociarProject);
    connect(MSFG2, &ui::FlexGrid::DblClick, this, &frmPlanoComprasBase::MSFG2_DblClick);
    connect(MSFG2, &ui::FlexGrid::MouseDown, this, &frmPlanoComprasBase::MSFG2_MouseDown);

    // Commands whose windows or reports this program does not have yet stay visible, disabled.
    Disponivel(ControleCustos, "frmControle2");
    Disponivel(Image3, "frmControle2");
    Disponivel(Image1, "frmPlanoAtrasosGrafico");
    Disponivel(procedimento, "frmProcedimento");
    // The delay summary depends on a function rather than on a registered window, so Disponivel
    // cannot judge it.
    const bool resumo = FuncoesPublicas::ResumoAtrasoDisponivel();
    ComandoAtraso->setEnabled(resumo);
    ComandoAtraso->setToolTip(resumo ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

// Enables a command only if its window is registered at this moment, so registration has to come
// before the window is built. A null name counts as not available. The tooltip changes only in the
// refusing case, which keeps the hint an image button already has.
void frmPlanoComprasBase::Disponivel(QWidget *controlo, const char *forma)
{
    const bool ok = forma && WindowRegistry::isRegistered(QString::fromLatin1(forma));
    controlo->setEnabled(ok);
    if (!ok)
        controlo->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

void frmPlanoComprasBase::Mensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

// With emFalta the caller decides what happens about missing tables.
void frmPlanoComprasBase::PreparaTabelas(BaseControlo::TabelasEmFalta emFalta)
{
    // The consultations table and the imported mark of the look-ahead plans; a file that may only
    // be read is left as it is.
    AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::PlanoSemanal, emFalta);
}

// Turns a grid row into its model row. Row 0 is the title row, so with 3 model rows the grid rows
// 1 to 3 give entries 0 to 2, and 0, 4 or a negative row gives null. The pointer is good until the
// model is loaded again.
const LinhaPlanoCompras *frmPlanoComprasBase::LinhaModelo(int linha) const
{
    if (linha < 1 || std::size_t(linha) > m_modelo.linhas.size())
        return nullptr;
    return &m_modelo.linhas[std::size_t(linha - 1)];
}

// Gives the plan to work on, or null. With an empty link it is whatever plan the session has
// active; otherwise the linked file is made the active one first. With avisa false the same
// failures pass without a message. The plan belongs to the session, so callers must not delete it.
office::ProjectPlan *frmPlanoComprasBase::AbrePlano(bool avisa)
{
    office::PlanSession &sessao = office::PlanSession::instance();
    if (link.isEmpty()) {
        office::ProjectPlan *plano = sessao.active();
        if (!plano && avisa)
            Mensagem(Linguagens2::Traduz(kComprasSemPlano));
        return plano;
    }
    const office::PlanOpen aberto = sessao.activate(link);
    if (aberto != office::PlanOpen::Opened) {
        if (avisa)
            Mensagem(Linguagens2::Traduz(kComprasCargaFalhou)
                         .arg(QDir::toNativeSeparators(link), FuncoesPublicas::RazaoPlanoNaoAberto(aberto, sessao.lastProblem())));
        return nullptr;
    }
    return sessao.active();
}

// Full load, also used as the refresh. A plan that cannot be opened does not stop it: the model is
// loaded with a null plan and the grid is filled again, so the rows of the plan shown before do
// not stay. The answer tells whether a plan was there.
bool frmPlanoComprasBase::CarregaPlanoCompras()
{
    // Settings that are not there leave the folders the program already knows.
    const QString pastaObras = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras"));
    // Set before the model is loaded, because Carrega looks for the site's folders under it.
    if (!pastaObras.isEmpty())
        PastaObras = pastaObras;
    const office::ProjectPlan *plano = AbrePlano(true);
    m_modelo.Carrega(plano, PastaObras, ObraActual);
    PreencheGrelha();
    // Comes last, since the derived window may count the filled rows or show itself here.
    DepoisDeCarregar();
    return plano != nullptr;
}

// Lists the folders again in the model alone; the grid keeps its texts until rows are rewritten.
// The namespace is needed in the call, because the bare name would find this method itself.
void frmPlanoComprasBase::ProcuraPastaCompra()
{
    planocompras::ProcuraPastaCompra(m_modelo.pastas);
}

// Width in twips for a date column. A sample date with two-digit day and month is measured in the
// grid's own font, with two wide letters added as margin, and the result is at least 1050.
int frmPlanoComprasBase::LarguraData() const
{
    const QString maior = planocompras::TextoData(QDate(2000, 12, 28)) + QStringLiteral("WW");
    return std::max(1050, ui::twips::fromPixelsX(MSFG2->fontMetrics().horizontalAdvance(maior)));
}

// Widens a column so that the longest single word of its title fits. The title row wraps between
// words, so the whole title need not fit on one line: for a title of two words only the wider one
// counts, with one extra letter as margin. It reads the title from row 0, which must be written
// already.
int frmPlanoComprasBase::LarguraTitulo(int coluna, int largura) const
{
    int maior = 0;
    for (const QString &palavra : MSFG2->TextMatrix(0, coluna).split(QLatin1Char(' ')))
        maior = std::max(maior, MSFG2->fontMetrics().horizontalAdvance(palavra + QStringLiteral("W")));
    return std::max(largura, ui::twips::fromPixelsX(maior));
}

// Rebuilds the whole grid from the model. Each kind of row uses the columns in its own way, but
// column 1 has the name in all of them.
void frmPlanoComprasBase::PreencheGrelha()
{
    MSFG2->setRedraw(false);
    // Cut down to the title row before the new count is set, so that the rows of the last load are
    // dropped instead of reused with their old heights and colours.
    MSFG2->setRows(1);
    // Also brings the title row back where a window had set its height to 0 before the first load.
    MSFG2->setRowHeight(0, 700);
    EscreveTitulosColunas();
    MSFG2->setRows(1 + int(m_modelo.linhas.size()));
    ui::FlexGridModel &grelha = MSFG2->model();
    for (int r = 1; r < MSFG2->Rows(); ++r) {
        const LinhaPlanoCompras &l = m_modelo.linhas[std::size_t(r - 1)];
        switch (l.tipo) {
        case TipoLinha::Tarefa:
            EscreveLinhaTarefa(r, l);
            break;
        case TipoLinha::Compra:
            CarregaLinhaCompra(r, l);
            break;
        case TipoLinha::Cabecalho:
            // Across the shown columns, merged into one cell, so that the heading reads whole.
            MSFG2->setMergeRow(r, true);
            for (int c = 1; c <= 15; ++c)
                grelha.setText(r, c, l.nome);
            grelha.changeStyles(r, 0, r, Colunas - 1, [](ui::FlexCellStyle &s) { s.backColor = kCorCabecalho; });
            break;
        case TipoLinha::Pasta:
            // A folder without a purchase in the plan has no dates, so dashes stand in the award
            // column. Its path goes into column 22, as for purchases.
            grelha.setText(r, 0, l.refPasta);
            grelha.setText(r, 1, l.nome);
            grelha.setText(r, 9, QStringLiteral("----"));
            grelha.setText(r, 22, l.caminhoPasta);
            break;
        }
    }
    // Drawing was held back during the fill, so that the grid repaints once instead of for each
    // cell; an early return added above would leave it frozen.
    MSFG2->setRedraw(true);
}

// Height 0 keeps the row in place. Removing it would shift the rows below, and LinhaModelo would
// answer with the wrong entry for each of them. The title row and rows past the end are ignored.
void frmPlanoComprasBase::EscondeLinha(int nlinha)
{
    if (nlinha > 0 && nlinha < MSFG2->Rows())
        MSFG2->setRowHeight(nlinha, 0);
}

// Reads one purchase again from the plan and rewrites its row: grid row 5 refreshes model entry 4.
// The caller must pass a purchase row, since the row is written in the purchase layout, and the
// column to go back to, because it alone knows where the user was.
void frmPlanoComprasBase::ReescreveLinhaCompra(int nlinha, const office::ProjectPlan &plano, int coluna)
{
    if (!LinhaModelo(nlinha))
        return;
    MSFG2->setRedraw(false);
    m_modelo.ReescreveCompra(std::size_t(nlinha - 1), plano);
    CarregaLinhaCompra(nlinha, m_modelo.linhas[std::size_t(nlinha - 1)]);
    // The folders were listed again: every purchase row shows its folder as the disk has it.
    for (int r = 1; r < MSFG2->Rows(); ++r)
        if (const LinhaPlanoCompras *c = LinhaModelo(r); c && c->tipo == TipoLinha::Compra) {
            MSFG2->setTextMatrix(r, 0, c->refPasta);
            MSFG2->setTextMatrix(r, 22, c->caminhoPasta);
        }
    MSFG2->setBackColorSel(kCorSeleccao);
    MSFG2->setCol(coluna);
    MSFG2->setRedraw(true);
}

// Task rows are bold and coloured across all columns. Column 6 holds the task's own uid and column
// 14 its preparation, where a purchase row has the purchase's uid and the PAM number.
void frmPlanoComprasBase::EscreveLinhaTarefa(int linha, const LinhaPlanoCompras &l)
{
    ui::FlexGridModel &grelha = MSFG2->model();
    MSFG2->setMergeRow(linha, true);
    grelha.changeStyles(linha, 0, linha, Colunas - 1, [](ui::FlexCellStyle &s) {
        s.backColor = kCorTarefa;
        s.bold = 1;
    });
    grelha.setText(linha, 1, l.nome);
    grelha.setText(linha, 6, QString::number(l.uid));
    grelha.setText(linha, 7, QString());
    grelha.setText(linha, 14, l.preparacao);
    grelha.setText(linha, 15, l.observacao);
}

// Writes every cell of a purchase row. It serves both the first fill and the rewriting of one row
// after an edit, so a state that no longer holds has to be cleared as well as a new one set.
void frmPlanoComprasBase::CarregaLinhaCompra(int linha, const LinhaPlanoCompras &l)
{
    ui::FlexGridModel &grelha = MSFG2->model();
    // Taken once, so that both dates of the row are judged against the same day.
    const QDate hoje = Relogio::Hoje();
    grelha.setText(linha, 0, l.refPasta);
    grelha.setText(linha, 1, l.nome);
    grelha.setText(linha, 14, QString::number(l.pam));
    grelha.setText(linha, 8, planocompras::TextoData(l.dataConsulta));
    grelha.setText(linha, 9, planocompras::TextoData(l.dataAdjudicacao));
    grelha.setText(linha, 10, simNao(l.consultado));
    grelha.setText(linha, 11, simNao(l.adjudicado));
    // The model keeps the terms in minutes and the grid shows weeks without decimals: 2 *
    // MinutosSemana shows as 2. Dividing as double leaves any part of a week to the formatting
    // instead of cutting it off.
    grelha.setText(linha, 12, FuncoesPublicas::FormataNumero(double(l.minutosConsulta) / planocompras::MinutosSemana, 0));
    grelha.setText(linha, 13, FuncoesPublicas::FormataNumero(double(l.minutosAdjudicacao) / planocompras::MinutosSemana, 0));
    grelha.setText(linha, 15, l.observacao);
    grelha.setText(linha, 6, QString::number(l.uid));
    for (int c = 16; c <= 19; ++c)
        grelha.setText(linha, c, QStringLiteral("---"));
    // Columns 20 and 21 name the task the purchase belongs to; column 6 above is the purchase
    // itself.
    grelha.setText(linha, 20, QString::number(l.tarefaUid));
    grelha.setText(linha, 21, l.tarefaNome);
    grelha.setText(linha, 22, l.caminhoPasta);
    // The PAM cell is its colour alone.
    if (const int cor = corPam(l.pam); cor >= 0)
        grelha.changeStyles(linha, 7, linha, 7, [cor](ui::FlexCellStyle &s) {
            s.backColor = cor;
            s.foreColor = cor;
        });
    // Colours a date cell, and late wins over done: with both true the cell gets kCorAtraso. With
    // neither, -1 takes away the colour an earlier writing of the row may have left.
    const auto estado = [&](int coluna, bool atrasado, bool feito) {
        if (atrasado || feito)
            grelha.changeStyles(linha, coluna, linha, coluna,
                                [cor = atrasado ? kCorAtraso : kCorFeito](ui::FlexCellStyle &s) { s.backColor = cor; });
        else
            grelha.changeStyles(linha, coluna, linha, coluna, [](ui::FlexCellStyle &s) { s.backColor = -1; });
    };
    estado(8, l.consultaAtrasada(hoje), l.consultado);
    estado(9, l.compraAtrasada(hoje), l.adjudicado);
    // Comes last, so that nothing written above covers its marks.
    EscreveMarcasCompra(linha, l);
}

// Gives a purchase its numbered folder and records the path in the model and in the grid. A folder
// already there under the plain name is renamed to the numbered one, keeping its contents;
// otherwise a new one is made. A missing site folder, an invalid name or a failure on disk is
// reported, and nothing is recorded.
bool frmPlanoComprasBase::ObtemPastaCompra(const QString &nome, int linha)
{
    planocompras::ListaPastas &pastas = m_modelo.pastas;
    if (!pastas.PastaObraEncontrada) {
        Mensagem(Linguagens2::Traduz(kComprasSemPastaObra).arg(ObraActual));
        return false;
    }
    if (!PastasFornecimentos::NomeNovaPastaValido(nome)) {
        Mensagem(Linguagens2::Traduz(kComprasNomeInvalido).arg(nome));
        return false;
    }
    // The next number as the disk has it now: another user may have numbered a folder meanwhile.
    const qint64 numero = std::max(pastas.MaiorRefPasta, planocompras::MaiorNumeroPastas(pastas.PastaObra)) + 1;
    const QString fornecimentos = fs::pathInFolder(pastas.PastaObra, planocompras::PastaFornecimentos);
    const QString existente = fs::findInFolder(fornecimentos, nome);
    QString caminho;
    // The isDir test matters because findInFolder may have found a file of that name, which must
    // not be renamed into a purchase folder.
    const planocompras::ResultadoPasta feito =
        !existente.isEmpty() && QFileInfo(existente).isDir()
            ? planocompras::RenomeiaPastaCompra(pastas.PastaObra, existente, planocompras::NomeNovaPasta(numero, nome), &caminho)
            : planocompras::CriaPastaCompra(pastas.PastaObra, numero, nome, &caminho);
    switch (feito) {
    case planocompras::ResultadoPasta::Feito:
        break;
    case planocompras::ResultadoPasta::NomeInvalido:
        Mensagem(Linguagens2::Traduz(kComprasNomeInvalido).arg(nome));
        return false;
    case planocompras::ResultadoPasta::JaExiste:
        Mensagem(Linguagens2::Traduz(kComprasPastaExiste).arg(planocompras::NomeNovaPasta(numero, nome)));
        return false;
    case planocompras::ResultadoPasta::ForaDaPasta:
    case planocompras::ResultadoPasta::Falhou:
        Mensagem(Linguagens2::Traduz(kComprasPastaFalhou).arg(planocompras::NomeNovaPasta(numero, nome)));
        return false;
    }
    // Moved on only after success, so a failed attempt uses up no number.
    pastas.MaiorRefPasta = numero;
    // A row outside the model, such as 0, just means that no row is to be updated; the folder
    // itself has been made.
    if (linha >= 1 && std::size_t(linha) <= m_modelo.linhas.size()) {
        m_modelo.linhas[std::size_t(linha - 1)].caminhoPasta = caminho;
        MSFG2->setTextMatrix(linha, 22, caminho);
    }
    return true;
}

// AbrePlano comes first because openInPlanningProgram takes no path: it works on the plan the
// session has active. AbrePlano has already told the user why when it fails.
void frmPlanoComprasBase::AbrirProject_Click()
{
    if (!AbrePlano(true))
        return;
    if (!office::PlanSession::instance().openInPlanningProgram())
        Mensagem(Linguagens2::Traduz(kComprasNaoAbre).arg(QDir::toNativeSeparators(link)));
}

// Goes through the virtual method, so that a derived window can put its own condition on the
// refresh.
void frmPlanoComprasBase::Atualizar_Click()
{
    Actualizar();
}

void frmPlanoComprasBase::Actualizar()
{
    CarregaPlanoCompras();
}

// Links the site to a plan file the user picks. The stored link is read, the file picked, its
// place checked, the plan opened, and only then is the path stored. A cancelled pick or a failed
// step stores nothing; a file outside the works folder also closes the window, while the other
// failures leave it open for another try.
void frmPlanoComprasBase::AssociarProject()
{
    // The link as stored before the user picks: the pick is stored against it.
    std::optional<db::LoadedRecord> lida;
    // The database is local to this block, so it is closed again before the file dialog, which may
    // stay open for long.
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        lida = planocompras::LeLigacaoPlano(base, ObraActual);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCompras: the site's link could not be read:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    // No record means the site is not in the control database, so there is nothing to attach a
    // link to.
    if (!lida) {
        Mensagem(Linguagens2::Traduz(kComprasObraSemRegisto));
        return;
    }
    // The dialog starts in the folder of the NomeOrcamento setting, or in the current folder when
    // that setting is not there.
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(
        false, QFileInfo(DefinicoesPrograma::LeTexto(QStringLiteral("NomeOrcamento"), QDir::currentPath())).absolutePath(),
        Linguagens2::Traduz(kComprasFiltroProject), Linguagens2::Traduz(kComprasTituloLigar));
    if (escolhido.isEmpty())
        return;
    // The path is judged before the file is read: only a plan inside the works folder is linked.
    if (PastaObras.trimmed().isEmpty()) {
        Mensagem(Linguagens2::Traduz(kComprasSemPastaObras));
        return;
    }
    // The path is stored relative to PastaObras: a plan in the folder 123 of the works folder is
    // kept as that folder and the file name, and still fits when the works folder has another
    // place on another computer.
    const std::optional<QString> relativo = fs::relativeInside(PastaObras, escolhido);
    if (!relativo) {
        Mensagem(Linguagens2::Traduz(kComprasNaoPossivelContinuar) + QStringLiteral(" \n")
                 + Linguagens2::Traduz(kComprasForaDaPastaObras) + QLatin1Char(' ') + PastaObras);
        close();
        return;
    }
    // Opened before the link is stored, so that a file which is not a readable plan does not
    // become the site's plan.
    const office::PlanOpen aberto = office::PlanSession::instance().activate(escolhido);
    if (aberto != office::PlanOpen::Opened) {
        Mensagem(Linguagens2::Traduz(kComprasLigacaoRecusada)
                     .arg(QDir::toNativeSeparators(escolhido), FuncoesPublicas::RazaoPlanoNaoAberto(aberto, office::PlanSession::instance().lastProblem())));
        return;
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Avisa compares nothing itself; it tells the user of a store that did not go through and
        // answers false. The field linkproject is named to the user by the caption of the button
        // that started this.
        if (!MensagemGravacao::Avisa(planocompras::GravaLigacaoPlano(base, *lida, *relativo),
                                     {{QStringLiteral("linkproject"), UserControl13->Caption(), {}}}))
            return;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCompras: the plan file could not be linked:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    close();
}

// Looks up the site's name for the cost window. When there is no name, or the database cannot be
// read, NomeObra stays as it was; a failure goes to the log alone, because the name is just for
// display. The site code is bound as a parameter, so quotes in it cannot break the statement.
void frmPlanoComprasBase::ObtemNomeObra()
{
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const db::Value nome = base.scalar(QStringLiteral("SELECT NomeObra FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(ObraActual)});
        if (!nome.isNull())
            NomeObra = nome.toText();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCompras: the site's name could not be read:" << erro.what();
    }
}

// The general print command prints nothing here; it points the user to the window's own buttons.
void frmPlanoComprasBase::Imprimir()
{
    Mensagem(Linguagens2::Traduz(kComprasUseBotoes));
}

void frmPlanoComprasBase::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG2, 1, 0);
}

void frmPlanoComprasBase::MouseWheel(int, int Rotation, int, int)
{
    // A Rotation of 0 or less moves three rows down, a positive one three rows up.
    const int passo = Rotation <= 0 ? 3 : -3;
    // Kept between the first row under the titles and the last row: from row 8 of 10 rows, three
    // down gives 11 and stops at 9. The inner max serves a grid with just its title row, where
    // Rows() - 1 is 0 and the lower limit 1; std::clamp is undefined when its limits are reversed.
    MSFG2->setTopRow(std::clamp(MSFG2->TopRow() + passo, MSFG2->FixedRows(), std::max(MSFG2->Rows() - 1, MSFG2->FixedRows())));
}

// The procedure windows opened from this one are closed with it. The loop uses no member, so it
// does not depend on the state close() leaves this window in.
void frmPlanoComprasBase::OK_Click()
{
    close();
    for (ChildWindow *janela : WindowRegistry::loaded(QStringLiteral("frmProcedimento")))
        janela->close();
}

void frmPlanoComprasBase::ImprimirCompras_Click()
{
    // The flag is shared by the whole program and a direct run sets it to true, so it is put back
    // before printing from the button.
    Imprimirdireto = false;
    Impressao.imprime(this, *MSFG2, dirobra);
}

// Prints this site as one part of a run over several sites. The flags mark the first and the last
// site of the run, and a site that finds no run begun is reported instead of printed.
void frmPlanoComprasBase::ImprimirCompras_1(bool primeiraobra, bool ultimaobra)
{
    Imprimirdireto = true;
    const relatoriosobra::PpcObra ppc = relatoriosobra::LePpcObra(PastaControlo, ObraActual, Relogio::Hoje());
    if (!Impressao.imprimeNaExecucao(this, *MSFG2, dirobra, ppc, primeiraobra, ultimaobra))
        Mensagem(Linguagens2::Traduz(kComprasSemExecucao));
}

void frmPlanoComprasBase::ControleCustos_Click()
{
    ChildWindow *custos = WindowRegistry::create(QStringLiteral("frmControle2"));
    if (!custos)
        return;
    // The name is read and the properties are set before the window is shown, so that it opens on
    // this site.
    ObtemNomeObra();
    custos->setProperty("Maximiza", true);
    custos->setProperty("NomeObra", NomeObra);
    custos->setProperty("dirobra", dirobra);
    custos->setWindowTitle(Linguagens2::Traduz(9435) + ObraActual);
    WindowRegistry::show(custos);
}

void frmPlanoComprasBase::Image1_Click()
{
    // The pointer owns the window, which is destroyed once runModal returns.
    std::unique_ptr<ChildWindow> grafico(WindowRegistry::create(QStringLiteral("frmPlanoAtrasosGrafico")));
    if (!grafico)
        return;
    grafico->setProperty("Tipo", QStringLiteral("atrasoconsultascompras"));
    grafico->setProperty("obra", ObraActual);
    ui::dialogHost().runModal(*grafico);
}

void frmPlanoComprasBase::ComandoAtraso_Click()
{
    FuncoesPublicas::MostraResumoAtraso(ObraActual);
}

void frmPlanoComprasBase::procedimento_Click()
{
    // Set before the window is opened, because it is passed as a global and not as an argument.
    NomeProcedimento = QStringLiteral("planosemanal");
    WindowRegistry::open(QStringLiteral("frmProcedimento"));
}

void frmPlanoComprasBase::proc_Click()
{
    // The text goes to the user's own cache folder: the program's folder may not be writable and
    // a shared temporary folder is not the user's alone.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(pasta);
    const QString caminho = QDir(pasta).filePath(QStringLiteral("m.txt"));
    QString texto;
    // The lines end in CR LF, which plain Windows editors expect.
    for (const char *linha : ProcedimentoPlaneamento)
        texto += QString::fromUtf8(linha) + QStringLiteral("\r\n");
    // When the file cannot be written the method stops here, as opening it might show the text of
    // an earlier call.
    if (const fs::WriteResult r = fs::writeWhole(caminho, texto.toUtf8()); !r) {
        Mensagem(FalhaEscrita::ComRazao(Linguagens2::Traduz(kComprasNaoAbre).arg(QDir::toNativeSeparators(caminho)), r));
        return;
    }
    if (!shell::openDocument(caminho))
        Mensagem(Linguagens2::Traduz(kComprasNaoAbre).arg(QDir::toNativeSeparators(caminho)));
}

// Opens the task dialog for a task row and loads the plan again if the dialog changed it. On other
// rows, or where the window does not permit editing, it just selects the row.
void frmPlanoComprasBase::MSFG2_DblClick()
{
    const int r = MSFG2->Row();
    const LinhaPlanoCompras *l = LinhaModelo(r);
    if (!l)
        return;
    const int topo = MSFG2->TopRow();
    MSFG2->setBackColorSel(RGB(128, 128, 128));
    // AbrePlano stands last in the condition because it can show a message, which must not appear
    // for rows that open no dialog.
    if (l->tipo == TipoLinha::Tarefa && EdicaoTarefaPermitida() && AbrePlano(true)) {
        std::unique_ptr<ChildWindow> tarefa(WindowRegistry::create(QStringLiteral("frmPlanoSemanal2")));
        if (tarefa) {
            // A global the dialog sets when it changes the task. It is cleared first, since a
            // value left from an earlier dialog would cause a needless reload.
            PlanoSemanalAlterado = false;
            tarefa->setProperty("uniqueID", qlonglong(l->uid));
            tarefa->setProperty("capitulodecompras", true);
            ui::dialogHost().runModal(*tarefa);
            // The dialog is destroyed before the reload, so it cannot outlive the rows it was
            // opened for.
            tarefa.reset();
            if (PlanoSemanalAlterado)
                CarregaPlanoCompras();
        }
    }
    // A reload may have left fewer rows, so the row is limited to the last one: row 20 in a grid
    // of 15 rows becomes 14. From here on l must not be used, because the reload replaces the
    // model rows it points into.
    MSFG2->select(std::min(r, MSFG2->Rows() - 1), 0, std::min(r, MSFG2->Rows() - 1), MSFG2->Cols() - 1);
    MSFG2->setBackColorSel(kCorSeleccao);
    MSFG2->setTopRow(topo);
}

// A press with Shift alone opens the log kept in the control folder; the comparison is exact, so
// Ctrl with Shift does nothing. When the folder gives no path, the message falls back to the plain
// file name.
void frmPlanoComprasBase::MSFG2_MouseDown(int, int Shift, double, double)
{
    if (Shift != ui::vbShiftMask)
        return;
    const QString registo = planocompras::FicheiroRegisto(PastaControlo);
    if (registo.isEmpty() || !QFileInfo(registo).isFile() || !shell::openDocument(registo))
        Mensagem(Linguagens2::Traduz(kComprasNaoAbre).arg(QDir::toNativeSeparators(registo.isEmpty() ? QStringLiteral("log.txt") : registo)));
}

void frmPlanoComprasBase::closeEvent(QCloseEvent *evento)
{
    // The base class decides first, because it may refuse the close; the size is saved only for a
    // window that really closes.
    ChildWindow::closeEvent(evento);
    if (!evento->isAccepted())
        return;
    GuardaTamanhoPlano(*this);
}

// Saves the size in twips, so that it means the same on screens of different resolution: 1000
// pixels at 96 dpi are stored as 15000.
void frmPlanoComprasBase::GuardaTamanhoPlano(const QWidget &janela)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSW"),
                          QString::number(ui::twips::width(janela)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSH"),
                          QString::number(ui::twips::height(janela)));
}
