/*
 * Shows the documents of one supplier or client at a work and lets the user act on them by
 * double-click. CarregaFlexGrid reads them into m_lista, and grid row r shows entry r - 1 of it;
 * the handlers take their data from that list, not from the cells. A check goes to the control
 * database first and reaches m_lista and the grid only once it is stored. An advance, or a check
 * that met somebody else's change, leads to a full reload instead. On closing, m_confer is worked
 * out from the list for the opener to read.
 */
#include "costcontrol/sheet/frmControle3.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/sheet/ConferenciaJanelas.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;

namespace {

constexpr int kDocumentosNaoLidos = 6178;
constexpr int kCorAdiantamento = 255;

using CabecalhoDocumentos = ConferenciaJanelas::Cabecalho;

// Column, number of the heading text and share of the grid's width. The shares add up to 1.00, so
// widening one column means taking the same amount from another. ColId has share 0.0: it carries
// the line's id without taking space. ColFixa and ColLado have no entry, so Form_Load gives them
// no heading.
const CabecalhoDocumentos cabecalhosDocumentos[] = {
    {frmControle3::ColTipo, 8069, 0.04},           {frmControle3::ColNumero, 8058, 0.06},
    {frmControle3::ColData, 3020, 0.12},        {frmControle3::ColDescricao, 3021, 0.22},
    {frmControle3::ColValor, 544, 0.12},      {frmControle3::ColPdf, 8070, 0.06},
    {frmControle3::ColConferida, 8059, 0.12},  {frmControle3::ColUtilizador, 8060, 0.12},
    {frmControle3::ColObservacoes, 439, 0.14}, {frmControle3::ColId, 3006, 0.0},
};

} // namespace

frmControle3::frmControle3(QWidget *parent)
    : ListaConferencia(QStringLiteral("frmControle3"), NumColunas, parent)
{
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is empty until CarregaFlexGrid writes the total, so without a minimum width it
    // would start with next to no room.
    Label3->setMinimumWidth(150);
    Label4 = new QLabel(Linguagens2::Traduz(8061), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    // "Sair" both accepts and closes: the window only lists and stores each check as it is made.
    DefineBotoesDialogo(Ok, nullptr);
    DispoeGrelhaSobreBotoes({Label4, Label3}, Ok);
    // The same 12500 by 8500 twips are passed to RestauraTamanho in Form_Load; change both
    // together.
    tw::move(*this, 0, 0, 12500, 8500);
}

// Gathers the selection into one value. CarregaFlexGrid takes it once per load, so the documents
// and the total's text are worked out from the same work, code and mode.
ConferenciaFaturas::Pedido frmControle3::pedido() const
{
    ConferenciaFaturas::Pedido p;
    p.obra = ObraActual;
    p.codigo = NumeroDocumento;
    // Only "F" means supplier; any other text, an empty one included, asks for a client's
    // documents.
    p.fornecedor = TipoEntidadeDocumento == QLatin1String("F");
    p.modoControloCustos = ModoControloCustos;
    p.pastaControlo = PastaControlo;
    p.pastaEmpresa = PastaDadosEmpresa;
    return p;
}

// Runs the steps in a fixed order: font and stored size first, then headings, then column widths
// for that size, and the documents last, so that the rows arrive in a grid already laid out.
void frmControle3::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    ConferenciaJanelas::RestauraTamanho(*this, QStringLiteral("Controle3"), 12500, 8500);
    for (const CabecalhoDocumentos &c : cabecalhosDocumentos)
        MSFG->setTextMatrix(0, c.coluna, Linguagens2::Traduz(c.texto));
    MSFG->setColAlignment(ColValor, ui::FlexGrid::flexAlignRightCenter);
    for (int c : {int(ColLado), int(ColPdf), int(ColConferida), int(ColUtilizador)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    Ok->setCaption(Linguagens2::Traduz(204));
    // Stays true while the window is open; closeEvent gives it its real value.
    m_confer = true;
    Form_Resize();
    CarregaFlexGrid();
}

// Turns a grid row into its entry. Row 0 is the heading, so with three documents rows 1 to 3 give
// entries 0 to 2, while rows 0 and 4 give null. The pointer leads into m_lista and must not be
// kept across a CarregaFlexGrid, which replaces the list.
const ConferenciaFaturas::Documento *frmControle3::Documento(int linha) const
{
    if (linha < 1 || linha > int(m_lista.documentos.size()))
        return nullptr;
    return &m_lista.documentos[std::size_t(linha - 1)];
}

void frmControle3::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier redraw state is put back at the end rather than forced on, because a caller may
    // have switched it off itself.
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    ACarregarGrelha = true;
    const ConferenciaFaturas::Pedido p = pedido();
    QString falha;
    try {
        m_lista = ConferenciaFaturas::Documentos(p);
    } catch (const std::exception &erro) {
        qWarning() << "frmControle3: the documents of" << p.codigo << "at" << p.obra << "could not be read:" << erro.what();
        // A failed read leaves an empty list, so the grid drops to its heading row and cannot go
        // on showing the documents of an earlier load.
        m_lista = {};
        falha = FolhaCustos::DescreveFalha(erro, PastaControlo);
    }
    MSFG->setRows(1 + int(m_lista.documentos.size()));
    for (int r = 1; r < MSFG->Rows(); ++r)
        MostraLinha(r);
    Label3->setText(ConferenciaFaturas::TextoTotal(p, m_lista.total));
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = false;
    MSFG->setRedraw(redraw);
    QApplication::restoreOverrideCursor();
    // Shown only after redraw and cursor are restored; a message box opened earlier would sit
    // under the wait cursor, over a grid that is not repainting.
    if (!falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDocumentosNaoLidos).arg(windowTitle(), falha), MsgBoxCentrada::Aviso);
}

void frmControle3::MostraLinha(int linha)
{
    const ConferenciaFaturas::Documento *d = Documento(linha);
    if (!d)
        return;
    MSFG->setTextMatrix(linha, ColTipo, d->tipo);
    MSFG->setTextMatrix(linha, ColNumero, QString::number(d->numero));
    // A document without a valid date gets an empty cell.
    MSFG->setTextMatrix(linha, ColData, d->data.isValid() ? d->data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    MSFG->setTextMatrix(linha, ColDescricao, d->descricao);
    MSFG->setTextMatrix(linha, ColValor, FuncoesPublicas::FormataNumero(d->valor, 2));
    MSFG->setTextMatrix(linha, ColLado, d->fornecedor ? QStringLiteral("F") : QStringLiteral("C"));
    MSFG->setTextMatrix(linha, ColPdf, d->pdf ? QStringLiteral("pdf") : QString());
    MSFG->setTextMatrix(linha, ColConferida, d->conferida);
    MSFG->setTextMatrix(linha, ColUtilizador, d->responsavel);
    MSFG->setTextMatrix(linha, ColObservacoes, d->observacoes);
    MSFG->setTextMatrix(linha, ColId, d->idLinha);
    // The colour is written for ordinary rows too. Rows are reused when the list reloads, and one
    // that held an advance would otherwise stay red under another document.
    const int cor = d->adiantamento ? kCorAdiantamento : FolhaCustos::SemCor;
    MSFG->model().changeStyles(linha, 0, linha, NumColunas - 1, [cor](ui::FlexCellStyle &s) { s.foreColor = cor; });
}

void frmControle3::Form_Resize()
{
    ConferenciaJanelas::LargurasColunas(*MSFG, NumColunas, cabecalhosDocumentos);
    ListaConferencia::Form_Resize();
}

void frmControle3::closeEvent(QCloseEvent *evento)
{
    ListaConferencia::closeEvent(evento);
    // The base class may refuse the close, so it is asked first. A window that stays open, or that
    // never loaded, changes neither m_confer nor the stored size.
    if (!evento->isAccepted() || !m_carregada)
        return;
    // A client document never carries a check: a list with one is never all checked.
    m_confer = true;
    for (const ConferenciaFaturas::Documento &d : m_lista.documentos)
        if (d.conferida.isEmpty())
            m_confer = false;
    ConferenciaJanelas::GravaTamanho(*this, QStringLiteral("Controle3"));
}




// Chooses the action by row first and column second. A client row goes to Adiantamento even from
// the "pdf" column. On a supplier row that column opens the PDF only when the value is not zero:
// 150.00 opens it, 0.00 goes to the check like the other columns.
void frmControle3::MSFG_DblClick()
{
    const int r = MSFG->Row(), c = MSFG->Col();
    const ConferenciaFaturas::Documento *d = Documento(r);
    if (!d)
        return;
    // Saved here because Actualizar, reached through ConfereDocumento, switches redraw on. The
    // handlers can also replace m_lista, so d must not be used after they return.
    const bool redraw = MSFG->Redraw();
    if (!d->fornecedor)
        Adiantamento(r);
    else if (c == ColPdf && d->valor != 0)
        AbrePdf(r);
    else
        ConfereDocumento(r);
    MSFG->setRedraw(redraw);
}

// Needs a valid document row: the result of Documento is dereferenced untested, and MSFG_DblClick
// has already ruled out null.
void frmControle3::Adiantamento(int linha)
{
    const ConferenciaFaturas::Documento d = *Documento(linha);
    ChildWindow *dialogo = WindowRegistry::isRegistered(QStringLiteral("frmControle6"))
                               ? WindowRegistry::create(QStringLiteral("frmControle6"))
                               : nullptr;
    if (!dialogo) {
        QToolTip::showText(QCursor::pos(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MSFG);
        return;
    }
    // The dialog is known only as a ChildWindow, so its input travels as Qt properties by name.
    // The compiler does not check these names: setProperty with a misspelt one merely adds a
    // dynamic property that the dialog would not look at.
    dialogo->setProperty("tipofatura", d.tipo);
    dialogo->setProperty("fatura", d.numero);
    dialogo->setProperty("cliente", QString::number(NumeroDocumento));
    dialogo->setProperty("obra", ObraActual);
    // An advance is recorded with its document's amount: every line of it, and only of it.
    dialogo->setProperty("valor", ConferenciaFaturas::ValorDocumento(m_lista, d));
    dialogo->setProperty("data", d.data);
    // The dialog may be deleted while it runs, for instance if it deletes itself on closing.
    // QPointer then turns null and deleteLater is skipped, which avoids touching a dead object.
    const QPointer<ChildWindow> guarda(dialogo);
    ui::dialogHost().runModal(*dialogo);
    if (guarda)
        guarda->deleteLater();
    // Reloads whatever the dialog answered, since an advance changes both the row's colour and the
    // total.
    CarregaFlexGrid();
}

void frmControle3::AbrePdf(int linha)
{
    ConferenciaJanelas::AbrePdf(PastaControlo, Documento(linha)->numero);
    MSFG->setFocus(Qt::OtherFocusReason);
}

// Reads the stored check, asks the user, then writes, passing along the record as it was read so
// that a change made in between can be noticed. The row must be valid. The reference d points into
// m_lista and holds only until a reload.
void frmControle3::ConfereDocumento(int linha)
{
    ConferenciaFaturas::Documento &d = m_lista.documentos[std::size_t(linha - 1)];
    MSFG->setBackColorSel(ConferenciaJanelas::CorRealce);
    MSFG->select(linha, ColTipo, linha, ColConferida);
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        // The inner block closes the database before the question is asked, so it is not held open
        // while the user thinks; it is opened again for the write.
        std::optional<ConferenciaFaturas::Registo> actual;
        {
            const db::Database base = BaseControlo::Abre(PastaControlo);
            actual = ConferenciaFaturas::LeFatura(base, d.idFatura);
        }
        if (!actual)
            return;
        if (ConferenciaFaturas::ConferidaEmPapel(actual->observacoes)) {
            MsgBoxCentrada::MostraMensagem(ConferenciaJanelas::MensagemPapel(), MsgBoxCentrada::Ok);
            return;
        }
        const std::optional<ConferenciaJanelas::Resposta> resposta
            = ConferenciaJanelas::Pergunta(ConferenciaFaturas::Conferida(actual->conferida), actual->observacoes);
        // No answer means the dialog was cancelled, and nothing has been written by then.
        if (!resposta)
            return;
        db::Database base = BaseControlo::Abre(PastaControlo);
        const ConferenciaFaturas::Conferencia c = ConferenciaFaturas::ConfereFatura(
            base, d.idFatura, *actual, resposta->conferida, resposta->observacao, Relogio::Hoje(), shell::currentUserName());
        if (c.emPapel) {
            // Marked on paper by another user since it was read.
            MsgBoxCentrada::MostraMensagem(ConferenciaJanelas::MensagemPapel(), MsgBoxCentrada::Ok);
            return;
        }
        // Must come before c.registo is used below: the stored record is dereferenced without a
        // test, on the strength of this result. Actualizar replaces m_lista and leaves d dangling,
        // hence the immediate return.
        if (!MensagemGravacao::Avisa(c.resultado, {{QStringLiteral("observacoes"), MSFG->TextMatrix(0, ColObservacoes), {}}})) {
            // Changed or removed by another user since it was read: the list as stored.
            Actualizar();
            return;
        }
        const std::optional<ConferenciaFaturas::Registo> &guardado = c.registo;
        // Every line of the same document shows the same check.
        for (ConferenciaFaturas::Documento &outro : m_lista.documentos)
            if (outro.idFatura == d.idFatura) {
                outro.conferida = guardado->conferida;
                outro.responsavel = guardado->responsavel;
                outro.observacoes = guardado->observacoes;
            }
        // One document can fill several rows. If three lines share an idFatura, all three entries
        // were updated above and all three rows are redrawn here, not just the one clicked.
        // Documento cannot return null, as the grid has exactly one row per entry below the
        // heading.
        for (int r = 1; r < MSFG->Rows(); ++r)
            if (Documento(r)->idFatura == d.idFatura)
                MostraLinha(r);
    } catch (const std::exception &erro) {
        // The list is changed only after the write has succeeded, so a failure to open, read or
        // store leaves the rows as they were.
        BaseControlo::AvisaFalha(erro, caminho);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControle3::Actualizar()
{
    CarregaFlexGrid();
    // CarregaFlexGrid only restores the redraw state it found, so it is switched on here for a
    // caller that had it off.
    MSFG->setRedraw(true);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControle3::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColNumero, ColNumero);
}

