/*
 * Lists the postings that await a check, with their total, and records the check of the row
 * double-clicked. CarregaFlexGrid reads them into m_lista, while m_ordem says which entry each
 * grid row shows. The sort buttons rearrange m_ordem alone and redraw, so a row number must go
 * through m_ordem to reach its entry. Confere stores the check in the control database and then
 * updates that one entry and row. The outside program's document is only read; the user is shown
 * the description to apply to it.
 */
#include "costcontrol/sheet/frmControle5.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/sheet/ConferenciaJanelas.h"
#include "firm/TabelasExternas.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/XbaseError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

namespace tw = ui::twips;

namespace {

// Numbers of translated texts. Their placeholders must fit the arg calls below: one value for
// 6179, two for 6180, three for 6181 and 7500.
constexpr int kPendentesNaoLidos = 6179;
constexpr int kSemDocumentoExterno = 6180;
constexpr int kDescricaoAAplicar = 6181;
constexpr int kNaoConferido = 7500;

using CabecalhoPendentes = ConferenciaJanelas::Cabecalho;

// Column, heading text, share of the width and alignment. The columns with share 0.0 take no space
// but are still filled, and their headings count too: Confere reads the one of ColObservacoes to
// name the field in its save message.
const CabecalhoPendentes cabecalhosPendentes[] = {
    {frmControle5::ColObra, 7237, 0.18, ui::FlexGrid::flexAlignLeftCenter},
    {frmControle5::ColFornecedor, 591, 0.25, ui::FlexGrid::flexAlignLeftCenter},
    {frmControle5::ColTipo, 8069, 0.0, ui::FlexGrid::flexAlignLeftCenter},
    {frmControle5::ColNumero, 8058, 0.08, ui::FlexGrid::flexAlignRightCenter},
    {frmControle5::ColData, 3020, 0.12, ui::FlexGrid::flexAlignRightCenter},
    {frmControle5::ColDescricao, 3021, 0.19, ui::FlexGrid::flexAlignLeftCenter},
    {frmControle5::ColValor, 544, 0.12, ui::FlexGrid::flexAlignRightCenter},
    {frmControle5::ColPdf, 8070, 0.05, ui::FlexGrid::flexAlignRightCenter},
    {frmControle5::ColConferencia, 8059, 0.0, ui::FlexGrid::flexAlignGeneral},
    {frmControle5::ColUtilizador, 8060, 0.0, ui::FlexGrid::flexAlignGeneral},
    {frmControle5::ColObservacoes, 439, 0.0, ui::FlexGrid::flexAlignGeneral},
    {frmControle5::ColId, 3006, 0.0, ui::FlexGrid::flexAlignGeneral},
};

} // namespace

frmControle5::frmControle5(QWidget *parent)
    : ListaConferencia(QStringLiteral("frmControle5"), NumColunas, parent)
{
    setWindowTitle(Linguagens2::Traduz(7270));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    ord1 = CommandB::Novo(Linguagens2::Traduz(8065), "ord1", this);
    ord2 = CommandB::Novo(Linguagens2::Traduz(8066), "ord2", this);
    ImprimirConf = CommandB::Novo(Linguagens2::Traduz(110), "ImprimirConf", this);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setMinimumWidth(150);
    Label4 = new QLabel(Linguagens2::Traduz(8061), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(ord1, &CommandB::Click, this, [this] { ord1_Click(); });
    connect(ord2, &CommandB::Click, this, [this] { ord2_Click(); });
    connect(ImprimirConf, &CommandB::Click, this, [this] { Imprimir(); });
    // Every button of the strip holds its caption, in any language.
    for (CommandB *b : {ord1, ord2, ImprimirConf, Ok})
        b->setMinimumWidth(std::max(tw::toPixelsX(b == Ok ? 975 : 2000), b->fontMetrics().horizontalAdvance(b->Caption()) + 24));
    DispoeGrelhaSobreBotoes({ord1, ord2, ImprimirConf, Label4, Label3}, Ok);
    // Form_Load passes the same 8200 by 6000 twips to RestauraTamanho; change both together.
    tw::move(*this, 0, 0, 8200, 6000);
}

void frmControle5::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    ConferenciaJanelas::RestauraTamanho(*this, QStringLiteral("Controle5"), 8200, 6000);
    for (const CabecalhoPendentes &c : cabecalhosPendentes) {
        MSFG->setTextMatrix(0, c.coluna, Linguagens2::Traduz(c.texto));
        MSFG->setColAlignment(c.coluna, c.alinhamento);
    }
    Ok->setCaption(Linguagens2::Traduz(204));
    // Measured again because the font and the caption were set after the constructor sized the
    // button. The larger value wins, so the button never shrinks: at 96 dpi its 975 twips are 65
    // pixels, and a caption 60 pixels wide raises that to 84.
    Ok->setMinimumWidth(std::max(Ok->minimumWidth(), Ok->fontMetrics().horizontalAdvance(Ok->Caption()) + 24));
    // A wider button can raise the window's minimum width above the restored size, so the window
    // grows to fit before the columns are shared out.
    resize(size().expandedTo(minimumSizeHint()));
    Form_Resize();
    CarregaFlexGrid();
    MSFG->setCol(ColTipo);
}

// Goes from row to entry in two steps. With m_ordem holding 2, 0, 1 after a sort, row 1 shows
// entry 2 and row 2 shows entry 0. The heading row and rows past the end give null. The pointer is
// good only until the next load.
const ConferenciaFaturas::Pendente *frmControle5::Pendente(int linha) const
{
    if (linha < 1 || linha > int(m_ordem.size()))
        return nullptr;
    return &m_lista.linhas[m_ordem[std::size_t(linha - 1)]];
}

// Replaces the list and everything derived from it: order, rows and total. An error while reading
// is kept as text and reported at the end.
void frmControle5::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ACarregarGrelha = true;
    QString falha;
    try {
        const db::Database base = BaseControlo::Abre(PastaControlo);
        m_lista = ConferenciaFaturas::PorConferir(base, PastaDadosEmpresa, PastaControlo);
    } catch (const std::exception &erro) {
        qWarning() << "frmControle5: the postings awaiting check could not be read:" << erro.what();
        // After a failed read the grid and the total are emptied, so figures of an earlier load do
        // not pass for current ones.
        m_lista = {};
        falha = FolhaCustos::DescreveFalha(erro, PastaControlo);
    }
    // The order is rebuilt as 0, 1, 2 and so on, which drops any sorting. It has to happen before
    // MostraLista: indexes left from a longer list would point past the end of the new one.
    m_ordem.resize(m_lista.linhas.size());
    std::iota(m_ordem.begin(), m_ordem.end(), std::size_t(0));
    MostraLista();
    Label3->setText(FuncoesPublicas::FormataNumero(m_lista.total, 2));
    ACarregarGrelha = false;
    QApplication::restoreOverrideCursor();
    // Waits until the wait cursor is gone, so that the user can answer the message normally.
    if (!falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPendentesNaoLidos).arg(falha), MsgBoxCentrada::Aviso);
}

// Rewrites the rows in the order of m_ordem without reading the database, which is all that a sort
// needs.
void frmControle5::MostraLista()
{
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    MSFG->setRows(1 + int(m_ordem.size()));
    for (int r = 1; r < MSFG->Rows(); ++r)
        MostraLinha(r);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    MSFG->setRedraw(redraw);
}

void frmControle5::MostraLinha(int linha)
{
    const ConferenciaFaturas::Pendente *p = Pendente(linha);
    if (!p)
        return;
    MSFG->setTextMatrix(linha, ColObra, p->obra);
    MSFG->setTextMatrix(linha, ColFornecedor, p->nomeFornecedor);
    MSFG->setTextMatrix(linha, ColTipo, p->tipo);
    MSFG->setTextMatrix(linha, ColNumero, QString::number(p->numero));
    // An invalid date is shown as an empty cell.
    MSFG->setTextMatrix(linha, ColData, p->data.isValid() ? p->data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    MSFG->setTextMatrix(linha, ColDescricao, p->descricao);
    MSFG->setTextMatrix(linha, ColValor, FuncoesPublicas::FormataNumero(p->valor, 2));
    MSFG->setTextMatrix(linha, ColPdf, p->pdf ? QStringLiteral("pdf") : QString());
    MSFG->setTextMatrix(linha, ColConferencia, p->conferencia);
    MSFG->setTextMatrix(linha, ColUtilizador, p->utilizador);
    MSFG->setTextMatrix(linha, ColObservacoes, p->observacoes);
    MSFG->setTextMatrix(linha, ColId, p->id);
}

void frmControle5::Form_Resize()
{
    ConferenciaJanelas::LargurasColunas(*MSFG, NumColunas, cabecalhosPendentes);
    ListaConferencia::Form_Resize();
}

void frmControle5::closeEvent(QCloseEvent *evento)
{
    ListaConferencia::closeEvent(evento);
    // The size is stored only for a window that loaded and is really closing, as the base class
    // may refuse the event.
    if (evento->isAccepted() && m_carregada)
        ConferenciaJanelas::GravaTamanho(*this, QStringLiteral("Controle5"));
}




// The "pdf" column opens the document only for a negative value: -120.00 opens it, while 0.00 or
// 120.00 goes on to the check, as a double-click in the other columns does.
void frmControle5::MSFG_DblClick()
{
    const int r = MSFG->Row(), c = MSFG->Col();
    const ConferenciaFaturas::Pendente *p = Pendente(r);
    if (!p)
        return;
    if (c == ColPdf && p->valor < 0)
        ConferenciaJanelas::AbrePdf(PastaControlo, p->numero);
    else
        Confere(r);
}

// Works in stages: the outside document, the stored check, the question, the write, the display.
// Each stage can end the method before anything is written. The row must be valid, which
// MSFG_DblClick ensures; p refers into m_lista and holds only until a reload.
void frmControle5::Confere(int linha)
{
    ConferenciaFaturas::Pendente &p = m_lista.linhas[m_ordem[std::size_t(linha - 1)]];
    MSFG->setBackColorSel(ConferenciaJanelas::CorRealce);
    MSFG->select(linha, ColObra, linha, ColVazia);
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        // The outside document must exist; its description is only read, never written.
        const std::optional<QString> descricao = ConferenciaFaturas::DescricaoExterna(PastaDadosEmpresa, p.tipo, p.numero);
        // Tested before the question, so no check is asked for or stored when the outside program
        // has no such document.
        if (!descricao) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemDocumentoExterno).arg(p.tipo, QString::number(p.numero)), MsgBoxCentrada::Aviso);
            return;
        }
        // The block closes the database again before the dialog opens, so it is not kept open for
        // as long as the user takes to answer.
        std::optional<ConferenciaFaturas::Registo> actual;
        {
            const db::Database base = BaseControlo::Abre(PastaControlo);
            actual = ConferenciaFaturas::LeConferencia(base, p.id, p.tipo, p.numero);
        }
        if (!actual) {
            MensagemGravacao::AvisaEliminado();
            return;
        }
        if (ConferenciaFaturas::ConferidaEmPapel(actual->observacoes)) {
            MsgBoxCentrada::MostraMensagem(ConferenciaJanelas::MensagemPapel(), MsgBoxCentrada::Ok);
            return;
        }
        // A stored check counts as made only when its text is longer than one character: an empty
        // text or a single character opens the dialog on "Por Conferir".
        const std::optional<ConferenciaJanelas::Resposta> resposta
            = ConferenciaJanelas::Pergunta(actual->conferida.size() > 1, actual->observacoes);
        if (!resposta)
            return;
        // Opened afresh for the write. The record read before the question goes along as *actual,
        // which lets a change made in the meantime be noticed.
        db::Database base = BaseControlo::Abre(PastaControlo);
        const ConferenciaFaturas::Conferencia c = ConferenciaFaturas::Confere(
            base, p.id, p.tipo, p.numero, *actual, resposta->conferida, resposta->observacao, Relogio::Hoje(), shell::currentUserName());
        if (c.emPapel) {
            // Marked on paper by another user since it was read.
            MsgBoxCentrada::MostraMensagem(ConferenciaJanelas::MensagemPapel(), MsgBoxCentrada::Ok);
            return;
        }
        // Guards the use of *c.registo below. After Actualizar the list is a new one and p no
        // longer refers to anything, so the method has to return at once.
        if (!MensagemGravacao::Avisa(c.resultado, {{QStringLiteral("observacoes"), MSFG->TextMatrix(0, ColObservacoes), {}}})) {
            // Changed or removed by another user since it was read: the list as stored.
            Actualizar();
            return;
        }
        const ConferenciaFaturas::Registo &guardado = *c.registo;
        // Taken from the record as stored, not from the answer. The row stays in the list, and the
        // total stays as it is, until the next load.
        p.conferencia = guardado.conferida;
        p.utilizador = guardado.responsavel;
        p.observacoes = guardado.observacoes;
        MostraLinha(linha);
        // Built from the description read at the start and the state chosen. The result is only
        // shown in the message, for the user to apply in the outside program.
        const QString marcada
            = ConferenciaFaturas::DescricaoMarcada(*descricao, ConferenciaFaturas::Estado(resposta->estado));
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDescricaoAAplicar).arg(p.tipo, QString::number(p.numero), marcada), MsgBoxCentrada::Informacao);
    } catch (const xbase::Error &erro) {
        // The outside program's table is named as the load names it.
        qWarning() << "frmControle5: the outside document" << p.tipo << p.numero << "could not be read:" << erro.what();
        // Handlers are tried in order, and this one comes before the general one, so that an
        // unreadable outside table is reported with its document and not with the control file's
        // path.
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(kNaoConferido).arg(p.tipo, QString::number(p.numero), TabelasExternas::DescreveErro(erro)), MsgBoxCentrada::Aviso);
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, caminho);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
}

// The sort is stable, so equal names keep the order they had. Sorting by value first and by
// supplier afterwards therefore lists each supplier's postings by rising value. The comparison
// follows the user's locale, which matters for accented names.
void frmControle5::ord1_Click()
{
    std::stable_sort(m_ordem.begin(), m_ordem.end(), [this](std::size_t a, std::size_t b) {
        return m_lista.linhas[a].nomeFornecedor.localeAwareCompare(m_lista.linhas[b].nomeFornecedor) < 0;
    });
    MostraLista();
}

// Rising order by signed value: -500.00 comes before -20.00, and that before 30.00. Postings of
// equal value keep their previous order.
void frmControle5::ord2_Click()
{
    std::stable_sort(m_ordem.begin(), m_ordem.end(),
                     [this](std::size_t a, std::size_t b) { return m_lista.linhas[a].valor < m_lista.linhas[b].valor; });
    MostraLista();
}

// Reads everything again, which also undoes a sort. Redraw is switched on explicitly, since
// MostraLista only restores the state it found.
void frmControle5::Actualizar()
{
    CarregaFlexGrid();
    MSFG->setRedraw(true);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControle5::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColFornecedor, ColFornecedor);
}

void frmControle5::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, QStringLiteral("Conferencias"));
}

