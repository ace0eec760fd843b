/*
 * Keeps the register of proposals in step with the budget database. m_lista is the list as last
 * read and the grid is its picture, entry i on row i + 1, with the ID in a zero-width column
 * linking the two. Commands take the current row's proposal, write through Propostas, then either
 * reload the list or touch up the rows concerned. A reload replaces the vector, so pointers got
 * from PropostaLinha die with it. Reloads also come with window activation, which a closing
 * message box or dialog can bring about.
 */
#include "extraworks/frmTrabalhosAMais.h"

#include "common/grid/AvisoGrelhaVazia.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr int kTrabalhosCopiaFalhou = 5900;
constexpr int kTrabalhosBloqueado = 506;
constexpr int kTrabalhosNaoAdjudicada = 635;
constexpr int kTrabalhosNenhum = 6931;
constexpr int kTrabalhosTituloPasta = 432;
constexpr int kTrabalhosCinzentoArquivado = RGB(180, 180, 180);
constexpr int kTrabalhosCorRelogio = RGB(190, 150, 25);
constexpr int kTrabalhosCorVisto = RGB(84, 130, 53);
// The window's size when it opens, in twips.
constexpr int kTrabalhosLargura = 10500;
constexpr int kTrabalhosAltura = 6600;
constexpr int kTrabalhosAlturaLinha = 380;

CommandB *trabalhosBotao(QWidget *janela, const char *nome, int texto, int esquerda, int largura)
{
    auto *b = new CommandB(janela);
    b->setObjectName(QString::fromLatin1(nome));
    b->setCaption(Linguagens2::Traduz(texto));
    b->setGeometry(ui::twips::toPixelsX(esquerda), 0, ui::twips::toPixelsX(largura), ui::twips::toPixelsY(300));
    return b;
}

// A mark drawn at the size of the symbol it stands for: the cross smaller than the other two.
QPixmap trabalhosDesenhaMarca(Propostas::Marca marca, int cor)
{
    // Points become pixels at 96 to the inch: the cross is 10 * 96 / 72 = 13.3, so 13 pixels, and
    // the other two are 14 * 96 / 72 = 18.7, so 19.
    const double pontos = marca == Propostas::Marca::Cruz ? 10.0 : 14.0;
    const int lado = int(std::lround(pontos * 96.0 / 72.0));
    const qreal razao = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds device pixels while the painter works in logical ones. At a ratio of 2 a
    // 19-pixel mark gets a 38 x 38 image, and setting the ratio on it keeps it 19 wide on screen.
    QPixmap imagem(QSize(lado, lado) * razao);
    imagem.setDevicePixelRatio(razao);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 20.0, lado / 20.0); // drawn on a 20 x 20 square
    p.setPen(QPen(toQColor(cor), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (marca) {
    case Propostas::Marca::Cruz:
        p.drawLine(QPointF(4, 4), QPointF(16, 16));
        p.drawLine(QPointF(16, 4), QPointF(4, 16));
        break;
    case Propostas::Marca::Relogio:
        p.drawEllipse(QPointF(10, 10), 8, 8);
        p.drawPolyline(QPolygonF({QPointF(10, 5), QPointF(10, 10), QPointF(13.5, 12.5)}));
        break;
    case Propostas::Marca::Visto:
        p.drawPolyline(QPolygonF({QPointF(3.5, 10.5), QPointF(8, 15), QPointF(16.5, 4.5)}));
        break;
    case Propostas::Marca::Nenhuma: break;
    }
    p.end();
    return imagem;
}

int trabalhosArredonda(double twips)
{
    // In the default rounding mode 1072.5 gives 1072 and 1073.5 gives 1074, where lround would
    // give 1073 and 1074.
    return int(std::nearbyint(twips)); // halves to even
}

} // namespace

frmTrabalhosAMais::frmTrabalhosAMais(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmTrabalhosAMais"), parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setProperty("TipoImpressao", QStringLiteral("Trabalhos a Mais"));
    setWindowTitle(Linguagens2::Traduz(329));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    PrimeiraColunaEditavel = ColRef;
    UltimaColunaEditavel = ColNome;
    // One limit per column, counted from ColId: 100 characters for the reference and 255 for the
    // name, the two columns that can be edited.
    ComprimentoMaximo = {0, 100, 255};
    // The commit writes every selected proposal itself, in one transaction.
    GravaApenasLinhaEdicao = true;

    // The tops of 0 given here, and the left of 0 given to Ok, are provisional: Form_Resize puts
    // the whole row of controls in place.
    Inserir = trabalhosBotao(this, "Inserir", 364, 120, 975);
    Remover = trabalhosBotao(this, "Remover", 315, 1080, 1095);
    CopiarMC = trabalhosBotao(this, "CopiarMC", 151, 2160, 975);
    Ok = trabalhosBotao(this, "Ok", 414, 0, 1095);
    Check1 = new QCheckBox(Linguagens2::Traduz(365), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(ui::twips::toPixelsX(3360), 0, ui::twips::toPixelsX(2655), ui::twips::toPixelsY(300));
    connect(Inserir, &CommandB::Click, this, [this](int) { Inserir_Click(); });
    connect(Remover, &CommandB::Click, this, [this](int) { Remover_Click(); });
    connect(CopiarMC, &CommandB::Click, this, [this](int) { CopiarMC_Click(); });
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Actualizar(); });

    resize(ui::twips::toPixelsX(kTrabalhosLargura), ui::twips::toPixelsY(kTrabalhosAltura));
    // Comes last because loading reads Check1 and sizes and enables the buttons, which must all
    // exist by then.
    Form_Load();
}

bool frmTrabalhosAMais::Bloqueado() const
{
    // The order matters for the last two tests: the database is asked whether it is read-only once
    // it is known to be open.
    return OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly();
}

void frmTrabalhosAMais::Form_Load()
{
    // The table is made on first use, before the list is read. If it can't be made, the window
    // still opens, with an empty list and with its commands disabled by ActivaComandos.
    if (DbOrcamento.isOpen() && !Propostas::TabelaExiste()) {
        if (Bloqueado()) {
            // A locked budget gets no new table: the register opens empty and says why once.
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTrabalhosBloqueado), MsgBoxCentrada::Ok);
        } else {
            try {
                Propostas::CriaTabela();
            } catch (const std::exception &e) {
                FalhaEscrita(e);
            }
        }
    }
    const std::vector<std::pair<int, int>> cabecalhos = {
        {ColId, 3006}, {ColNome, 4137}, {ColAdjudicado, 416}, {ColArquivado, 369},
        {ColPasta, 371}, {ColOrcamento, 118}, {ColAutos, 373}};
    for (const auto &[coluna, texto] : cabecalhos)
        MSFG->setTextMatrix(0, coluna, Linguagens2::Traduz(texto));
    MSFG->setTextMatrix(0, ColRef, QStringLiteral("Ref."));
    for (int c : {int(ColRef), int(ColNome), int(Col5)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    for (int c : {int(ColAdjudicado), int(ColPasta), int(ColOrcamento), int(ColAutos)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // Fill style 1 spreads the bold over the whole selected header row. It goes back to 0
    // afterwards so that later cell settings touch the current cell alone.
    MSFG->select(0, 0, 0, NumColunas - 1);
    MSFG->setFillStyle(1);
    MSFG->setCellFontBold(true);
    MSFG->setFillStyle(0);
    MSFG->select(0, 0, 0, 0);
    Form_Resize();
    CarregaLista();
    // Until this is set, event() ignores activations, so the list isn't reloaded while the window
    // is still being built.
    m_carregada = true;
}

void frmTrabalhosAMais::ActivaComandos()
{
    // Without the table there is nothing to add to, remove from, copy or filter. Ok is left out of
    // the list below so that the window can be closed in any state.
    const bool comTabela = DbOrcamento.isOpen() && Propostas::TabelaExiste();
    for (QWidget *w : {static_cast<QWidget *>(Inserir), static_cast<QWidget *>(Remover),
                       static_cast<QWidget *>(CopiarMC), static_cast<QWidget *>(Check1)})
        w->setEnabled(comTabela);
}

void frmTrabalhosAMais::CarregaLista()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier flag is kept and put back at the end instead of being cleared, so a load started
    // inside another one doesn't end the outer one's loading state.
    const bool grelha = ACarregarGrelha;
    ACarregarGrelha = true;
    Label->hide();
    try {
        m_lista = Propostas::Lista(Check1->isChecked());
    } catch (const std::exception &e) {
        qWarning() << "frmTrabalhosAMais: the proposals could not be read:" << e.what();
        // A failed read shows an empty register, not the previous rows, so no command can act on a
        // proposal whose present state is unknown.
        m_lista.clear();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    // One row more than there are proposals, for the header: three proposals make four rows,
    // filled from row 1 to row 3.
    MSFG->setRows(1 + int(m_lista.size()));
    for (std::size_t i = 0; i < m_lista.size(); ++i)
        PreencheLinha(int(i) + 1, m_lista[i]);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    MostraAvisoVazio();
    ACarregarGrelha = grelha;
    // Row commands act on proposals only: the current cell is never left on the header row.
    if (!m_lista.empty()) {
        // Filling the rows moves the current cell about, so it is set again here. Callers that
        // want another row, such as Actualizar, must move it after this method returns.
        MSFG->setRow(1);
        MSFG->setCol(ColNome);
    } else {
        MSFG->setRow(0);
        MSFG->setCol(0);
    }
    ActivaComandos();
    QApplication::restoreOverrideCursor();
}

void frmTrabalhosAMais::MostraAvisoVazio()
{
    // An empty list says so, and which command starts it; one whose proposals are all archived
    // and hidden is not empty.
    bool nenhuma = m_lista.empty();
    // The second read, with archived proposals included, is needed only when the first one hid
    // them. With the box ticked, an empty m_lista already proves that there are none.
    if (nenhuma && !Check1->isChecked()) {
        try {
            nenhuma = Propostas::Lista(true).empty();
        } catch (const std::exception &) {
            // When the full list can't be read, nothing is claimed: the notice stays away rather
            // than say there are no proposals.
            nenhuma = false;
        }
    }
    FuncoesPublicas::AvisoGrelhaVazia(*MSFG, nenhuma ? Linguagens2::Traduz(kTrabalhosNenhum).arg(Inserir->LblCAPTION()->text())
                                                     : QString());
}

void frmTrabalhosAMais::PreencheLinha(int linha, const Propostas::Proposta &p)
{
    MSFG->setTextMatrix(linha, ColId, QString::number(p.id));
    MSFG->setTextMatrix(linha, ColRef, p.ref);
    MSFG->setTextMatrix(linha, ColNome, p.nome);
    // These texts are data and stay untranslated: AbrirAutos compares the cell with "True" to
    // decide whether reports may be opened.
    MSFG->setTextMatrix(linha, ColAdjudicado, p.adjudicado ? QStringLiteral("True") : QStringLiteral("False"));
    MSFG->setTextMatrix(linha, ColArquivado, p.arquivado ? QStringLiteral("True") : QStringLiteral("False"));
    // The background goes on every column from the reference onwards, so an archived proposal is
    // grey right across. The selection, and the current cell with it, is left on this row; callers
    // place it again afterwards.
    MSFG->select(linha, ColRef, linha, NumColunas - 1);
    MSFG->setFillStyle(1);
    MSFG->setCellBackColor(p.arquivado ? kTrabalhosCinzentoArquivado : RGB(CorFundoR, CorFundoG, CorFundoB));
    MSFG->setFillStyle(0);
    PoeMarca(linha, ColPasta, p.marcaPasta);
    PoeMarca(linha, ColOrcamento, p.marcaArtigos);
    PoeMarca(linha, ColAutos, p.marcaAutos);
    // A minimum only: a row that is already taller keeps its height.
    if (MSFG->RowHeight(linha) < kTrabalhosAlturaLinha)
        MSFG->setRowHeight(linha, kTrabalhosAlturaLinha);
}

QPixmap frmTrabalhosAMais::ImagemMarca(Propostas::Marca marca) const
{
    if (marca == Propostas::Marca::Nenhuma)
        return {};
    // The cross takes the grid's text colour; the clock and the tick have colours of their own.
    const int cor = marca == Propostas::Marca::Cruz      ? MSFG->ForeColor()
                    : marca == Propostas::Marca::Relogio ? kTrabalhosCorRelogio
                                                         : kTrabalhosCorVisto;
    // One pixmap per mark and colour, so that the grid keeps each picture once however often
    // the list is loaded.
    const qint64 chave = qint64(marca) << 32 | quint32(cor);
    // The mark sits in the upper 32 bits of the key and the colour in the lower 32. The colour is
    // made unsigned first, as a negative int would be widened with ones and overwrite the mark. A
    // changed grid text colour gives the cross a new key, and so a newly drawn picture.
    auto it = m_marcas.find(chave);
    if (it == m_marcas.end())
        it = m_marcas.insert(chave, trabalhosDesenhaMarca(marca, cor));
    return *it;
}

void frmTrabalhosAMais::PoeMarca(int linha, int coluna, Propostas::Marca marca)
{
    // The picture setter works on the current cell, so the cell is selected first. For Nenhuma a
    // null pixmap is set, which also takes away the mark a reused row showed before.
    MSFG->select(linha, coluna, linha, coluna);
    MSFG->setTextMatrix(linha, coluna, QString());
    MSFG->setCellPicture(ImagemMarca(marca));
}

const Propostas::Proposta *frmTrabalhosAMais::PropostaLinha(int linha) const
{
    // Both ends are checked before the cell is read: row 0 is the header, and with three proposals
    // row 4 is already outside.
    if (linha < 1 || linha > int(m_lista.size()))
        return nullptr;
    // The proposal is found by the ID in the row, not by its position. The pointer returned leads
    // into m_lista and holds only until that vector is reloaded or grows.
    const qint64 id = MSFG->TextMatrix(linha, ColId).toLongLong();
    for (const Propostas::Proposta &p : m_lista)
        if (p.id == id)
            return &p;
    return nullptr;
}

const Propostas::Proposta *frmTrabalhosAMais::PropostaActual() const
{
    return PropostaLinha(MSFG->Row());
}

bool frmTrabalhosAMais::FalhaEscrita(const std::exception &e)
{
    qWarning() << "frmTrabalhosAMais: the write failed:" << e.what();
    // Exceptions of other types give a null pointer here and end in the general failure message. A
    // locked budget, or a database that refuses writes as read-only, gets the message about the
    // lock instead.
    const auto *erro = dynamic_cast<const db::DbError *>(&e);
    if (OrcamentoBloqueado || (erro && erro->code() == db::ErrorCode::ReadOnly))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTrabalhosBloqueado), MsgBoxCentrada::Ok);
    else
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    return false;
}

void frmTrabalhosAMais::MostraLinha(qint64 id)
{
    // An ID that isn't listed leaves the current cell and the scroll position as they were.
    for (std::size_t i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].id == id) {
            MSFG->setRow(int(i) + 1);
            MSFG->setCol(ColNome);
            MSFG->setTopRow(int(i) + 1);
            return;
        }
}

void frmTrabalhosAMais::Actualizar()
{
    // The ID is copied out because CarregaLista replaces m_lista and leaves the pointer dangling.
    const Propostas::Proposta *actual = PropostaActual();
    const qint64 id = actual ? actual->id : 0;
    const int coluna = MSFG->Col();
    const int topo = MSFG->TopRow();
    CarregaLista();
    if (id != 0) {
        MostraLinha(id);
        // The proposal may be gone, or newly archived and hidden; the first row then stays
        // current. If it is still there, the old column and scroll position come back, undoing the
        // scroll that MostraLinha made. A column before ColRef becomes ColNome.
        if (PropostaActual() && PropostaActual()->id == id) {
            MSFG->setCol(coluna >= ColRef ? coluna : int(ColNome));
            MSFG->setTopRow(topo);
        }
    }
    // The first load runs before the window is shown, and a hidden window's grid is not given the
    // focus.
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// While the cell editor is open the reload is skipped, since it would rebuild the rows under a
// text not yet committed. The base class still receives the event in either case.
bool frmTrabalhosAMais::event(QEvent *evento)
{
    // Each activation reads the list again: the article list may have awarded or archived one.
    if (evento->type() == QEvent::WindowActivate && m_carregada && !TXT->isVisible())
        Actualizar();
    return JanelaGrelha::event(evento);
}

bool frmTrabalhosAMais::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != ColRef && coluna != ColNome)
        return false;
    // Copies are taken, not pointers: they carry the values the user was looking at into the
    // write, and they outlive a reload of m_lista.
    std::vector<Propostas::Proposta> lidas;
    // The selection may have been drawn upwards. An edit on row 5 with the selection ending on row
    // 3 steps by -1 and collects rows 5, 4 and 3; rows without a proposal add nothing.
    const int passo = LinhaSeleccao >= linha ? 1 : -1;
    for (int r = linha;; r += passo) {
        if (const Propostas::Proposta *p = PropostaLinha(r))
            lidas.push_back(*p);
        if (r == LinhaSeleccao || r < 0 || r > MSFG->Rows())
            break;
    }
    if (lidas.empty())
        return false;
    try {
        const db::SaveResult r = Propostas::RenomeiaLidas(lidas, coluna == ColRef ? Propostas::Campo::Ref : Propostas::Campo::Nome, texto);
        if (!r.saved()) {
            // Each stored field name is paired with its column heading, so the message can use the
            // words seen on screen.
            MensagemGravacao::Avisa(r, {{QStringLiteral("Ref"), MSFG->TextMatrix(0, ColRef), {}},
                                        {QStringLiteral("Nome"), MSFG->TextMatrix(0, ColNome), {}}});
            // The list as stored now: another user's name, or the proposal no longer there.
            Actualizar();
            return false;
        }
    } catch (const std::exception &e) {
        FalhaEscrita(e);
        Actualizar();
        return false;
    }
    // After a successful write the entries and their cells are changed in place, without a reload,
    // so the current cell and the scroll position stay put. Both must change together, because
    // commands read some values from the grid and others from m_lista.
    for (std::size_t i = 0; i < m_lista.size(); ++i)
        for (const Propostas::Proposta &lida : lidas)
            if (m_lista[i].id == lida.id) {
                (coluna == ColRef ? m_lista[i].ref : m_lista[i].nome) = texto;
                MSFG->setTextMatrix(int(i) + 1, coluna, texto);
            }
    return true;
}

void frmTrabalhosAMais::Inserir_Click()
{
    qint64 id = 0;
    try {
        id = Propostas::Cria();
    } catch (const std::exception &e) {
        FalhaEscrita(e);
        return;
    }
    AcrescentaLinha(id);
}

void frmTrabalhosAMais::AcrescentaLinha(qint64 id)
{
    // A new proposal goes at the end until the list is next ordered.
    if (const std::optional<Propostas::Proposta> p = Propostas::Le(id)) {
        // The proposal is read back from the database so that the row shows what was really
        // stored, marks included. The list and the grid grow together, which keeps entry i on row
        // i + 1.
        m_lista.push_back(*p);
        MSFG->setRows(MSFG->Rows() + 1);
        PreencheLinha(MSFG->Rows() - 1, *p);
    }
    // If the proposal could not be found again, no row was added and this makes the existing last
    // row current.
    MSFG->setRow(MSFG->Rows() - 1);
    MSFG->setCol(ColNome);
    MSFG->setTopRow(MSFG->Rows() - 1);
    MostraAvisoVazio();
    ActivaComandos();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmTrabalhosAMais::Remover_Click()
{
    const Propostas::Proposta *p = PropostaActual();
    if (!p)
        return;
    // Copied before the question is asked: when the message box closes, the window may be
    // activated and reload m_lista, and p would then point at freed memory.
    const qint64 id = p->id;
    const QString pergunta = Linguagens2::Traduz(636) + QStringLiteral(" '") + p->ref + QStringLiteral(" - ") + p->nome
                             + QStringLiteral("'\r\n") + Linguagens2::Traduz(615);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        Propostas::Remove(id);
    } catch (const std::exception &e) {
        FalhaEscrita(e);
        return;
    }
    // Loading again leaves the first remaining proposal current, or the header row when none is
    // left, and brings back the empty-list notice if it applies.
    CarregaLista();
    DesenhaMoldura();
}

void frmTrabalhosAMais::CopiarMC_Click()
{
    const Propostas::Proposta *p = PropostaActual();
    if (!p)
        return;
    // The copy's name starts from the text in the grid: "Muros" becomes "Muros (cópia)". The copy
    // itself is made by Propostas, and the new row is then read back like that of a new proposal.
    const QString nome = MSFG->TextMatrix(MSFG->Row(), ColNome) + QStringLiteral(" (cópia)");
    qint64 copia = 0;
    try {
        copia = Propostas::Copia(p->id, nome);
    } catch (const std::exception &e) {
        qWarning() << "frmTrabalhosAMais: the copy failed:" << e.what();
        if (OrcamentoBloqueado)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTrabalhosBloqueado), MsgBoxCentrada::Ok);
        else
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTrabalhosCopiaFalhou), MsgBoxCentrada::Informacao);
        return;
    }
    AcrescentaLinha(copia);
}

void frmTrabalhosAMais::Ok_Click()
{
    close();
}

void frmTrabalhosAMais::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base class handles the press first, and the proposal is then taken from whichever row it
    // leaves current. The mark's column comes from the mouse position instead.
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    if (!PropostaActual())
        return;
    const int coluna = MSFG->MouseCol();
    // The right button on the folder column is the context menu's.
    if (Button == 2 && coluna == ColPasta)
        return;
    if (SobreMarca(x))
        AbreMarca(coluna);
}

bool frmTrabalhosAMais::SobreMarca(double x) const
{
    const int coluna = MSFG->MouseCol();
    // Only the three neighbouring columns from ColPasta to ColAutos count, so their order in the
    // enum matters. The header row and an empty list have nothing to press.
    if (m_lista.empty() || MSFG->MouseRow() < 1 || coluna < ColPasta || coluna > ColAutos)
        return false;
    // A press counts within 200 units of the column's centre: for a column starting at 7000 and
    // 1000 wide the centre is 7500, so 7350 opens the mark and 7250 doesn't.
    const double centro = MSFG->ColPos(coluna) + MSFG->ColWidth(coluna) / 2.0;
    return std::abs(x - centro) < 200;
}

void frmTrabalhosAMais::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    // Over a mark the base class isn't told of the move, so it can't replace the hand. Everywhere
    // else the cursor is reset first and the base behaves as usual.
    if (SobreMarca(x)) {
        MSFG->setCursor(Qt::PointingHandCursor);
        return;
    }
    MSFG->unsetCursor();
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
}

void frmTrabalhosAMais::AbreMarca(int coluna)
{
    const Propostas::Proposta *p = PropostaActual();
    if (!p)
        return;
    // The calls below can show dialogs, whose closing may reload the list, so the ID and the row
    // are kept instead of the pointer. The entry is looked up again by ID afterwards.
    const qint64 id = p->id;
    const int linha = MSFG->Row();
    if (coluna == ColPasta)
        AbrirPastaTrabalho(false);
    else if (coluna == ColOrcamento)
        AbrirOrcamento();
    else if (coluna == ColAutos)
        AbrirAutos();
    // A chosen folder shows at once.
    if (const std::optional<Propostas::Proposta> lida = Propostas::Le(id))
        for (Propostas::Proposta &r : m_lista)
            if (r.id == id) {
                r = *lida;
                PreencheLinha(linha, r);
            }
    // Filling the row leaves the last mark column selected; this returns to the one that was
    // pressed.
    MSFG->select(linha, coluna, linha, coluna);
}

void frmTrabalhosAMais::AbrirPastaTrabalho(bool redefinir)
{
    const Propostas::Proposta *p = PropostaActual();
    if (!p)
        return;
    const qint64 id = p->id;
    const db::Value pasta = Propostas::Pasta(id);
    const QString titulo = Linguagens2::Traduz(kTrabalhosTituloPasta);
    // There are three ways through. A stored folder that opens ends the call; one that can't be
    // opened is reported and leads on to the picker; with no folder stored, or with redefinir set,
    // the picker comes at once.
    if (!pasta.isNull() && !redefinir) {
        // Only an existing folder is opened: a file or a program named here is never started.
        const QString local = fs::localPath(pasta.toText());
        const QFileInfo info(local);
        if (!local.isEmpty() && info.isDir() && shell::openFolder(local))
            return;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(381) + QStringLiteral("\r\n") + pasta.toText()
                                           + QStringLiteral("\r\n\r\n") + Linguagens2::Traduz(382),
                                       MsgBoxCentrada::Ok);
    }
    // Cancelling returns before anything is written, so a folder stored earlier is kept even when
    // it was being redefined.
    const std::optional<QString> escolhida = ui::dialogHost().pickFolder(titulo, QString());
    if (!escolhida || escolhida->isEmpty())
        return;
    // The choice is saved before the folder is opened, and a refused write ends here without
    // opening it.
    try {
        Propostas::GuardaPasta(id, *escolhida);
    } catch (const std::exception &e) {
        FalhaEscrita(e);
        return;
    }
    shell::openFolder(*escolhida);
}

void frmTrabalhosAMais::RedefinirPasta()
{
    AbrirPastaTrabalho(true);
}

void frmTrabalhosAMais::AbrirOrcamento()
{
    const Propostas::Proposta *p = PropostaActual();
    if (!p)
        return;
    const QString nome = QStringLiteral("frmArtigosTM");
    // Registration is checked before creation, so a missing window ends in the "not available"
    // message below.
    ChildWindow *janela = WindowRegistry::isRegistered(nome) ? WindowRegistry::create(nome) : nullptr;
    if (!janela) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    const int linha = MSFG->Row();
    // The window learns its proposal through these properties, which must be set before it is
    // shown. The reference and name come from the grid, so they match what the user sees.
    janela->setProperty("TMId", p->id);
    janela->setProperty("TMref", MSFG->TextMatrix(linha, ColRef));
    janela->setProperty("TMNome", MSFG->TextMatrix(linha, ColNome));
    WindowRegistry::show(janela);
}

void frmTrabalhosAMais::AbrirAutos()
{
    const Propostas::Proposta *p = PropostaActual();
    if (!p)
        return;
    const int linha = MSFG->Row();
    if (MSFG->TextMatrix(linha, ColAdjudicado) != QLatin1String("True")) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTrabalhosNaoAdjudicada), MsgBoxCentrada::Informacao);
        return;
    }
    // The proposal's report lines come from its article list: both must be in this version.
    const QString nome = QStringLiteral("frmAutos2");
    const bool disponivel = WindowRegistry::isRegistered(nome) && WindowRegistry::isRegistered(QStringLiteral("frmArtigosTM"));
    ChildWindow *janela = disponivel ? WindowRegistry::create(nome) : nullptr;
    if (!janela) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // This shared state is set only once every refusal above is past, and before the window is
    // shown, so a refused opening leaves it untouched.
    CaminhoAutos.clear();
    UltimoAuto = 0;
    ModoObras = true;
    // The same proposal is handed over in two forms: proposal 12 goes as 1012 in estareferencia
    // and as plain 12 in TMId. Whoever changes one must keep the other in step.
    janela->setProperty("estareferencia", p->id + 1000);
    janela->setProperty("EstaReferenciaNome", MSFG->TextMatrix(linha, ColNome));
    janela->setProperty("TMref", MSFG->TextMatrix(linha, ColRef));
    janela->setProperty("empresaadjudicadanome", QString());
    janela->setProperty("TMId", p->id);
    WindowRegistry::show(janela);
}

void frmTrabalhosAMais::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, property("TipoImpressao").toString());
}

void frmTrabalhosAMais::Procurar()
{
    if (!m_lista.empty())
        FuncoesPublicas::ProcurarTexto(*MSFG, ColRef, ColId);
}

void frmTrabalhosAMais::Copiar()
{
    if (!PropostaActual())
        return;
    // The text is kept inside this window, not on the system clipboard, together with its row and
    // column, against which colar checks its target.
    m_textoCopiado = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
    m_linhaCopiada = MSFG->Row();
    m_colunaCopiada = MSFG->Col();
}

void frmTrabalhosAMais::colar()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (!PropostaActual() || m_linhaCopiada < 1 || m_colunaCopiada == ColNome || linha == m_linhaCopiada
        || coluna != m_colunaCopiada)
        return;
    LinhaEdicao = linha;
    // The edit and selection rows are made equal so that GravaCelula's loop covers this one row. A
    // selection left over from earlier would spread the pasted text over several proposals.
    LinhaSeleccao = linha;
    ColunaEdicao = coluna;
    GravaCelula(linha, coluna, m_textoCopiado);
}

QString frmTrabalhosAMais::ContextoMenu() const
{
    // The word returned is the one ExecutaMenu answers to, compared there without regard to case.
    // Renaming it means changing both.
    return PropostaActual() ? QStringLiteral("RepoePasta") : QString();
}

void frmTrabalhosAMais::ExecutaMenu(const QString &palavra)
{
    if (palavra.compare(QLatin1String("repoepasta"), Qt::CaseInsensitive) == 0)
        RedefinirPasta();
}

void frmTrabalhosAMais::Form_Resize()
{
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 2, true);
    // The shares below add up to 1, so they divide the grid's width less 320 twips. With 10000
    // left, the reference gets 1500, the name 5500 and each mark column 1000; the columns with a
    // share of 0, the ID among them, are hidden.
    const int W = trabalhosArredonda(tw::width(*MSFG) - 320.0);
    const double larguras[NumColunas] = {0, 0.15, 0.55, 0, 0, 0, 0.1, 0.1, 0.1, 0, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, trabalhosArredonda(larguras[c] * W));
    for (QWidget *w : {static_cast<QWidget *>(Inserir), static_cast<QWidget *>(Remover),
                       static_cast<QWidget *>(CopiarMC), static_cast<QWidget *>(Check1), static_cast<QWidget *>(Ok)})
        tw::setTop(*w, altura - 880);
    // Lines up the button's right edge with the grid's, so it must follow PosicionaGrelha, which
    // settles the grid's width.
    tw::setLeft(*Ok, tw::left(*MSFG) + tw::width(*MSFG) - tw::width(*Ok));
    FuncoesPublicas::PosicionaBotoes(this, false);
    JanelaGrelha::Form_Resize();
}
