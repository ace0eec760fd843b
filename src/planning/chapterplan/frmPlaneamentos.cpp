/*
 * Lists the plan versions in a grid and creates, renames, deletes and opens them. CarregaFlexGrid
 * reads the versions into m_versoes and writes element i into grid row i + 1; the other methods
 * rely on that offset to get from a row to its version. Edits, insertions and deletions first pass
 * PodeGravar, then go to the planning functions on DbOrcamento. A refused or failed cell edit
 * loads the list again, so the grid falls back to what is stored. Coming back to the window also
 * reloads it, unless the edit box is open.
 */
#include "planning/chapterplan/frmPlaneamentos.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "planning/chapterplan/GanttDisposicao.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>

#include <cmath>

namespace tw = ui::twips;
using ui::FlexGrid;

namespace {

constexpr int kVersoesNaoUltima = 6485;
constexpr int kVersoesFalhaCopia = 6486;
constexpr int kVersoesLargura = 10500, kVersoesAltura = 6600;

} // namespace

frmPlaneamentos::frmPlaneamentos(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmPlaneamentos"), parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    PrimeiraColunaEditavel = ColRef;
    UltimaColunaEditavel = ColNome;
    // The entries follow the column numbers: 100 belongs to ColRef and 255 to ColNome.
    ComprimentoMaximo = {0, 100, 255};
    // Each row is written by its own ID; the same text may go to several selected rows.
    GravaApenasLinhaEdicao = false;

    // The buttons grow with their captions.
    Inserir = CommandB::Novo(Linguagens2::Traduz(9358), "Inserir", this, true);
    Remover = CommandB::Novo(Linguagens2::Traduz(315), "Remover", this, true);
    Ok = CommandB::Novo(Linguagens2::Traduz(414), "Ok", this, true);
    const QString nome = objectName();
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Remover, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Remover_Click", [&] { Remover_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this](int) { close(); });
    DispoeGrelhaSobreBotoes({Inserir, Remover}, Ok);
    // Takes the largest of the present size, 10500 x 6600 twips and what the layout needs, so the
    // window is not made smaller here.
    resize(size().expandedTo(QSize(tw::toPixelsX(kVersoesLargura), tw::toPixelsY(kVersoesAltura))).expandedTo(minimumSizeHint()));
    // Runs in the constructor, so the grid is filled before the window is shown. m_carregado,
    // raised at the end of the load, keeps event() from reloading earlier.
    Form_Load();
}

void frmPlaneamentos::Form_Load()
{
    setWindowTitle(Linguagens2::Traduz(9359));
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // Without m_comRegisto the list stays empty, ActivaComandos turns both commands off and
    // PodeGravar refuses. It becomes true when the register exists or is made just below; a failed
    // creation leaves it false.
    m_comRegisto = DbOrcamento.isOpen() && planning::temRegistoVersoes(DbOrcamento);
    if (DbOrcamento.isOpen() && !m_comRegisto) {
        if (planning::orcamentoBloqueado(DbOrcamento)) {
            // A locked budget gets no register: the list stays empty and says why once.
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        } else {
            try {
                planning::criaRegistoVersoes(DbOrcamento);
                m_comRegisto = true;
            } catch (const std::exception &erro) {
                FalhaEscrita(erro);
            }
        }
    }
    MSFG->setTextMatrix(0, ColId, Linguagens2::Traduz(3006));
    MSFG->setTextMatrix(0, ColRef, Linguagens2::Traduz(431));
    MSFG->setTextMatrix(0, ColNome, Linguagens2::Traduz(4137));
    MSFG->setTextMatrix(0, ColMarca, Linguagens2::Traduz(320));
    MSFG->setTextMatrix(0, ColAtivo, Linguagens2::Traduz(9360));
    MSFG->setColAlignment(ColRef, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColNome, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColMarca, FlexGrid::flexAlignCenterCenter);
    MSFG->model().changeStyles(0, 0, 0, NumColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    Form_Resize();
    CarregaFlexGrid();
    m_carregado = true;
}

bool frmPlaneamentos::event(QEvent *evento)
{
    // A reload rebuilds the rows, which would take the cell away from an edit under way, hence the
    // test on TXT.
    if (evento->type() == QEvent::WindowActivate && m_carregado && !TXT->isVisible()) {
        const int linha = MSFG->Row(), topo = MSFG->TopRow(), coluna = MSFG->Col();
        CarregaFlexGrid();
        const int ultima = MSFG->Rows() - 1;
        if (ultima >= 1) {
            // CarregaFlexGrid ends on row 1, so the old place is put back within the new list: row
            // 5 becomes row 3 when three versions are left. std::clamp needs ordered bounds, which
            // the test on ultima gives it.
            MSFG->setTopRow(std::clamp(topo, 1, ultima));
            MSFG->setRow(std::clamp(linha, 1, ultima));
            MSFG->setCol(coluna);
        }
    }
    return JanelaGrelha::event(evento);
}

void frmPlaneamentos::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The former values are put back at the end instead of false, so a load begun inside another
    // leaves the flags as it found them.
    const bool lista = ACarregarLista, grelha = ACarregarGrelha;
    ACarregarLista = ACarregarGrelha = true;
    MSFG->setRedraw(false);
    try {
        m_versoes = m_comRegisto ? planning::versoesPlano(DbOrcamento) : std::vector<planning::VersaoPlano>{};
    } catch (const std::exception &erro) {
        qWarning() << "frmPlaneamentos: the versions could not be read:" << erro.what();
        // A list that cannot be read shows as empty, with the cause in the log.
        m_versoes.clear();
    }
    // Going down to the header first drops the old rows, so that no text or colour of the former
    // list stays in the new ones.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_versoes.size()));
    for (std::size_t i = 0; i < m_versoes.size(); ++i) {
        const planning::VersaoPlano &v = m_versoes[i];
        const int r = int(i) + 1;
        MSFG->setRowHeight(r, std::max(MSFG->RowHeight(r), 380));
        MSFG->setTextMatrix(r, ColId, QString::number(v.id));
        MSFG->setTextMatrix(r, ColRef, v.ref);
        MSFG->setTextMatrix(r, ColNome, v.nome);
        // Form_Resize gives this column no width: the flag is held here as text, and the user sees
        // it through the mark in ColMarca.
        MSFG->setTextMatrix(r, ColAtivo, v.ativo ? QStringLiteral("True") : QStringLiteral("False"));
        MSFG->setTextMatrix(r, ColMarca, QString(QChar(v.ativo ? 0x2714 : 0x23F2)));
        const int cor = v.ativo ? planning::rgbPlano(84, 130, 53) : planning::rgbPlano(190, 150, 25);
        MSFG->model().changeStyles(r, ColMarca, r, ColMarca, [cor](ui::FlexCellStyle &s) {
            s.fontSize = 14;
            s.foreColor = cor;
        });
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarLista = lista;
    ACarregarGrelha = grelha;
    MSFG->setRedraw(true);
    if (!m_versoes.empty()) {
        MSFG->setRow(1);
        MSFG->setCol(ColNome);
    }
    QApplication::restoreOverrideCursor();
    ActivaComandos();
    DesenhaMoldura();
}

void frmPlaneamentos::ActivaComandos()
{
    // The lock plays no part here: in a locked budget with a register the buttons stay on and
    // PodeGravar refuses at the click.
    Inserir->setEnabled(m_comRegisto);
    Remover->setEnabled(m_comRegisto);
}

void frmPlaneamentos::Actualizar()
{
    CarregaFlexGrid();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmPlaneamentos::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColRef, ColRef, 0, false);
}

void frmPlaneamentos::Copiar()
{
    if (MSFG->Row() < 1)
        return;
    // The copy lives in the window's own fields with the row and column it came from, not on the
    // system clipboard; colar uses them to judge whether it may be pasted.
    m_textoCopiado = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
    m_linhaCopiada = MSFG->Row();
    m_colunaCopiada = MSFG->Col();
}

void frmPlaneamentos::colar()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    // Only a reference goes into another row's reference.
    if (linha < 1 || m_linhaCopiada < 1 || m_colunaCopiada != ColRef || linha == m_linhaCopiada || coluna != m_colunaCopiada)
        return;
    // GravaCelula is called without an edit box, so the edit fields are set by hand to the one
    // target cell.
    LinhaEdicao = linha;
    LinhaSeleccao = linha;
    ColunaEdicao = coluna;
    GravaCelula(linha, coluna, m_textoCopiado);
}

bool frmPlaneamentos::PodeGravar()
{
    // A missing register counts as a locked budget and gets the same refusal.
    return AvisosPlano::PodeGravar(!m_comRegisto || planning::orcamentoBloqueado(DbOrcamento));
}

void frmPlaneamentos::FalhaEscrita(const std::exception &erro)
{
    // isOpen comes first so that the lock is not asked of a closed database.
    AvisosPlano::AvisaFalha("frmPlaneamentos", erro, DbOrcamento.isOpen() && planning::orcamentoBloqueado(DbOrcamento));
}

bool frmPlaneamentos::GravaCelula(int linha, int coluna, const QString &texto)
{
    if ((coluna != ColRef && coluna != ColNome) || linha < 1 || linha > int(m_versoes.size()))
        return false;
    if (!PodeGravar()) {
        CarregaFlexGrid();
        return false;
    }
    // A reference into m_versoes, which CarregaFlexGrid replaces: each path below that reloads
    // must return without touching v again, as it does now.
    planning::VersaoPlano &v = m_versoes[std::size_t(linha - 1)];
    try {
        // The flag chooses the field, true for the reference and false for the name. The column
        // headers go along so that a message can name the field as the user sees it.
        if (!MensagemGravacao::Avisa(planning::gravaCampoVersao(DbOrcamento, v.registo, coluna == ColRef, texto),
                                     {{QStringLiteral("Ref"), MSFG->TextMatrix(0, ColRef), {}},
                                      {QStringLiteral("Nome"), MSFG->TextMatrix(0, ColNome), {}}})) {
            CarregaFlexGrid();
            return false;
        }
    } catch (const std::exception &erro) {
        FalhaEscrita(erro);
        CarregaFlexGrid();
        return false;
    }
    (coluna == ColRef ? v.ref : v.nome) = texto;
    // List and grid take the text together, after the save, with no reload to move the cursor.
    // AbrirPlaneamento takes the reference from m_versoes, so changing just the cell would hand on
    // the old one.
    MSFG->setTextMatrix(linha, coluna, texto);
    return true;
}

void frmPlaneamentos::MostraUltima()
{
    const int ultima = MSFG->Rows() - 1;
    if (ultima < 1)
        return;
    MSFG->setRow(ultima);
    MSFG->setTopRow(ultima);
    MSFG->setCol(ColNome);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmPlaneamentos::Inserir_Click()
{
    if (!PodeGravar())
        return;
    try {
        planning::criaVersao(DbOrcamento);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlaneamentos: the new version could not be made:" << erro.what();
        // The lock is looked at after the failure, to choose between the message for a locked
        // budget and the one for a failed copy.
        if (planning::orcamentoBloqueado(DbOrcamento))
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        else
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersoesFalhaCopia), MsgBoxCentrada::Informacao);
        return;
    }
    CarregaFlexGrid();
    MostraUltima();
}

void frmPlaneamentos::Remover_Click()
{
    const int linha = MSFG->Row();
    const int n = int(m_versoes.size());
    if (n == 0 || linha < 1)
        return;
    // Row n holds the last element of m_versoes, the one version that may go: with three versions
    // row 2 is refused and row 3 goes on.
    if (linha != n) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersoesNaoUltima), MsgBoxCentrada::Ok);
        return;
    }
    if (!PodeGravar())
        return;
    // The question names the version to go and the one in the row above, so it needs at least two.
    // A single version goes straight to eliminaUltimaVersao.
    if (n > 1) {
        const QString pergunta = Linguagens2::Traduz(9361).arg(MSFG->TextMatrix(linha, ColNome))
                                 + QStringLiteral("\r\n")
                                 + Linguagens2::Traduz(9362).arg(MSFG->TextMatrix(linha - 1, ColNome));
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            return;
    }
    try {
        // A deletion compares no field: it is gone, or refused with its reason.
        MensagemGravacao::Avisa(planning::eliminaUltimaVersao(DbOrcamento, m_versoes.back().id), {});
    } catch (const std::exception &erro) {
        FalhaEscrita(erro);
    }
    // Reached after a deletion, a refusal and a failure alike, so the list shows what is stored in
    // each case.
    CarregaFlexGrid();
    MostraUltima();
}

bool frmPlaneamentos::SobreMarca(double x, double y) const
{
    // Within 200 twips of the mark column's centre, above the last row's lower edge.
    const int ultima = MSFG->Rows() - 1;
    if (ultima < 1)
        return false;
    const double centro = MSFG->ColPos(ColMarca) + MSFG->ColWidth(ColMarca) / 2.0;
    // With the column at 8000 and 1500 wide the centre is 8750, and x from 8551 to 8949 counts.
    // LinhaEm keeps the header row out, as it gives 0 there.
    return std::abs(x - centro) < 200 && y < MSFG->RowPos(ultima) + MSFG->RowHeight(ultima) && LinhaEm(y) > 0;
}

int frmPlaneamentos::LinhaEm(double y) const
{
    // Each row owns its upper edge but not its lower one, so a y on the border between two rows
    // belongs to the lower row.
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (y >= MSFG->RowPos(r) && y < MSFG->RowPos(r) + MSFG->RowHeight(r))
            return r;
    return 0;
}

void frmPlaneamentos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    if (m_versoes.empty())
        return;
    if (SobreMarca(x, y))
        AbrirPlaneamento(LinhaEm(y));
}

void frmPlaneamentos::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    if (SobreMarca(x, y)) {
        MSFG->setCursor(Qt::PointingHandCursor);
        return;
    }
    MSFG->unsetCursor();
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
}

void frmPlaneamentos::AbrirPlaneamento(int linha)
{
    if (linha < 1 || linha > int(m_versoes.size()))
        return;
    // A copy, since an activation of this window replaces m_versoes and a reference would not
    // outlive that.
    const planning::VersaoPlano v = m_versoes[std::size_t(linha - 1)];
    ChildWindow *janela = WindowRegistry::create(QStringLiteral("frmPlanoCapitulos"));
    if (!janela) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // Both properties must be set before the show: the chapter plan loads when first shown, takes
    // its title from the reference and ignores a change of ID after the load.
    janela->setProperty("PlaneamentoID", int(v.id));
    janela->setProperty("PlaneamentoRef", v.ref);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WindowRegistry::show(janela);
    QApplication::restoreOverrideCursor();
}

void frmPlaneamentos::Form_Resize()
{
    if (MSFG->Cols() < NumColunas)
        return;
    const int W = int(std::nearbyint(tw::width(*MSFG) - 320.0));
    // Shares of the width by column number: with W at 10000 the reference gets 1500, the name 7000
    // and the mark 1500. A share of 0 hides the column, as for the ID and the active flag.
    const double larguras[NumColunas] = {0, 0.15, 0.7, 0, 0, 0, 0, 0.15, 0, 0, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::nearbyint(larguras[c] * W)));
    JanelaGrelha::Form_Resize();
}
