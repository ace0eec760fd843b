/*
 * Lists the documents that make up one month's result, with their total, and opens the scanned
 * invoice behind a supplier row. The opener sets the properties, then shows the window; the first
 * show loads once, and Actualizar repeats the build with the properties as they stand. The build
 * turns the month and the optional windows of days into a request, has ResultadosMensais answer it
 * and keeps the answer in m_documentos. Each row carries its one-based place in that answer, which
 * the double-click uses to find its document. A failed build leaves the heading row and an empty
 * total.
 */
#include "costcontrol/monthly/frmControleListaFCL.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/monthly/frmControleMensal.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/XbaseError.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;

namespace {

constexpr int kListaMesInvalido = 6201;
constexpr int kListaSemPdf = 6202;

// Headings of columns 0 to 8; the ten columns after them get no heading here and Form_Resize gives
// them no width.
const int listaCabecalhos[] = {3006, 8339, 3020, 7237, 7256, 3021, 8340, 8341, 8342};
// Shares of the usable width for columns 0 to 7, which add up to 1. The key column has 0 and stays
// hidden.
constexpr double listaLarguras[] = {0, 0.10, 0.10, 0.18, 0.20, 0.18, 0.12, 0.12};

const QString listaApp = QStringLiteral("VidAdud");
const QString listaSeccao = QStringLiteral("Settings");

} // namespace

frmControleListaFCL::frmControleListaFCL(QWidget *parent)
    : ListaObra(QStringLiteral("frmControleListaFCL"), NumColunas, parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    // A window of its own, above the work area rather than in it.
    setWindowFlag(Qt::Tool);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    DispoeGrelhaSobreBotoes({Label2}, Ok);
    DefineBotoesDialogo(Ok, nullptr);
    for (int c = 0; c < int(std::size(listaCabecalhos)); ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(listaCabecalhos[c]));
    for (int c : {int(ColFatura), int(ColData), int(ColEntidade), int(ColDescricao)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColValor, ui::FlexGrid::flexAlignRightCenter);
    MSFG->setColAlignment(ColIva, ui::FlexGrid::flexAlignRightCenter);
    // Sizes are kept in twips. With a main window 15000 wide, a stored width of 20000 opens at
    // 13500; a main width of 0 sets no limit. The smallest size the contents need wins over both.
    int largura = int(settings::GetSettingNumber(listaApp, listaSeccao, QStringLiteral("ControleObrasFCLW"), 5000));
    int altura = int(settings::GetSettingNumber(listaApp, listaSeccao, QStringLiteral("ControleObrasFCLH"), 3000));
    // A size kept from a larger screen never opens past the main window.
    if (LarguraPrincipal > 0)
        largura = std::min(largura, int(LarguraPrincipal * 0.9));
    if (AlturaPrincipal > 0)
        altura = std::min(altura, int(AlturaPrincipal * 0.9));
    resize(QSize(tw::toPixelsX(largura), tw::toPixelsY(altura)).expandedTo(minimumSizeHint()));
}

void frmControleListaFCL::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    if (m_carregada)
        return;
    m_carregada = true;
    Form_Load();
}

void frmControleListaFCL::Form_Load()
{
    // While the flag is set Form_Resize returns at once, so the columns are laid out by the call
    // at the end, on the filled grid.
    m_emCarregamento = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Ok->setCaption(Linguagens2::Traduz(204));
    // Any CLF other than C takes the second text, the empty one that frmControleMensal passes
    // included.
    setWindowTitle(data + (CLF == QLatin1String("C") ? Linguagens2::Traduz(8343)
                                                     : Linguagens2::Traduz(8344)));
    CarregaFlexGrid();
    if (MSFG->Rows() > 1)
        MSFG->select(1, 1, 1, 1);
    m_emCarregamento = false;
    Form_Resize();
}

void frmControleListaFCL::CarregaFlexGrid()
{
    MSFG->unsetCursor();
    const CargaGrelha carga(*MSFG);
    Label->hide();
    EsqueceRealce();
    // Every build starts from the header alone.
    MSFG->setRows(1);
    m_documentos = {};
    Label2->setText(QString());
    // The month arrives as text. When it cannot be read, the list stays empty under its headings
    // and the user is told which text failed.
    const std::optional<QDate> mes = FuncoesPublicas::LeTextoMes(data);
    if (!mes) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kListaMesInvalido).arg(data), MsgBoxCentrada::Aviso);
        return;
    }
    ResultadosMensais::PedidoMes pedido;
    pedido.obra = estaobra;
    // A window passed in counts only with both ends valid; with one end missing the other is
    // dropped too and the window is worked out from the month.
    pedido.clientes = clientesDe.isValid() && clientesAte.isValid() ? ResultadosMensais::Janela{clientesDe, clientesAte}
                                                                    : ResultadosMensais::JanelaDiferimento(*mes, DiferimentoClientes);
    pedido.fornecedores = fornecedoresDe.isValid() && fornecedoresAte.isValid()
                              ? ResultadosMensais::Janela{fornecedoresDe, fornecedoresAte}
                              : ResultadosMensais::JanelaDiferimento(*mes, DiferimentoFornecedores);
    // Over every site the outside postings' list takes one window for all its sections, the
    // clients' or the suppliers' as CLF asks.
    if (!proprias && estaobra.isEmpty()) {
        const ResultadosMensais::Janela janela =
            CLF == QLatin1String("C") ? pedido.clientes : pedido.fornecedores;
        pedido.clientes = pedido.fornecedores = janela;
    }
    pedido.indiretos = indiretos;
    pedido.maoObra = maodeobra;
    // The own source needs no company folder, so the path stays empty and its check is left out.
    const QString pastaEmpresa = proprias ? QString() : LancamentosLedgora::PastaEmpresa();
    if (!proprias)
        if (const std::optional<QString> problema = LancamentosLedgora::ProblemaPasta(pastaEmpresa)) {
            MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
            return;
        }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // The handler for the outside program's files stands first because C++ takes the first
        // that matches; it names the company folder, the general one the cost-control file.
        m_documentos = ResultadosMensais::Documentos(base, pedido, *ResultadosMensais::Fonte(proprias));
    } catch (const xbase::Error &erro) {
        m_documentos = {};
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, pastaEmpresa), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &erro) {
        m_documentos = {};
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    const QLocale regional = FuncoesPublicas::regionalSettings();
    MSFG->setRows(1 + int(m_documentos.documentos.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const ResultadosMensais::Documento &d = m_documentos.documentos[std::size_t(r - 1)];
        MSFG->setTextMatrix(r, ColFatura, d.numero);
        MSFG->setTextMatrix(r, ColData, d.data.isValid() ? regional.toString(d.data.date(), QLocale::ShortFormat) : QString());
        MSFG->setTextMatrix(r, ColObra, d.obra);
        MSFG->setTextMatrix(r, ColEntidade, d.entidade);
        MSFG->setTextMatrix(r, ColDescricao, d.descricao);
        MSFG->setTextMatrix(r, ColValor, FuncoesPublicas::FormataNumero(d.valor, 2));
        MSFG->setTextMatrix(r, ColIva, d.iva ? FuncoesPublicas::FormataNumero(*d.iva, 2) : QString());
        // Row 3 holds 3 and AbrePdf takes 1 off to reach documentos[2], so the link survives a
        // change in the order of the rows.
        MSFG->setRowData(r, r);
        if (d.adiantamento)
            for (int c = 0; c < MSFG->Cols(); ++c) {
                // The colour goes to the current cell, so the loop has to move it; Form_Load
                // selects the first row again afterwards.
                MSFG->setRow(r);
                MSFG->setCol(c);
                MSFG->setCellForeColor(RGB(255, 0, 0));
            }
    }
    // The outside postings' list shows its total as a plain number.
    // The total is already the sum of the amounts shown, to the cent.
    Label2->setText(Linguagens2::Traduz(8345)
                    + (proprias ? FuncoesPublicas::FormataMoedaSistema(m_documentos.total, 2)
                                : FuncoesPublicas::FormataNumero(m_documentos.total, 2)));
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControleListaFCL::Form_Resize()
{
    if (m_emCarregamento)
        return;
    // 320 twips are held back before sharing. With 10000 left, the 0.20 of ColEntidade gives 2000
    // twips.
    const int w = tw::width(*MSFG) - 320;
    for (int c = 0; c < int(std::size(listaLarguras)); ++c)
        MSFG->setColWidth(c, int(std::lround(listaLarguras[c] * w)));
    for (int c = ColPdf + 1; c < NumColunas; ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setRowHeight(0, 500);
    ListaObra::Form_Resize();
}

void frmControleListaFCL::Actualizar()
{
    CarregaFlexGrid();
    // Focus is taken only by a window on screen; the frame is redrawn because the rows were
    // rebuilt.
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmControleListaFCL::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColData, ColData);
}

void frmControleListaFCL::Copiar()
{
    CopiaSeleccao();
}

void frmControleListaFCL::Ok_Click()
{
    ListaObra::Ok_Click();
}

void frmControleListaFCL::closeEvent(QCloseEvent *evento)
{
    // Every way of closing keeps the size.
    if (!m_tamanhoGuardado) {
        // Set before the writes, so a second close event of the same window does not store the
        // size again. Both values are in twips, as the constructor reads them.
        m_tamanhoGuardado = true;
        settings::SaveSetting(listaApp, listaSeccao, QStringLiteral("ControleObrasFCLH"), QString::number(tw::height(*this)));
        settings::SaveSetting(listaApp, listaSeccao, QStringLiteral("ControleObrasFCLW"), QString::number(tw::width(*this)));
    }
    ListaObra::closeEvent(evento);
}

void frmControleListaFCL::MSFG_KeyPress(int &KeyAscii)
{
    // Keys typed in the grid do nothing here: the base handler is not called.
    Q_UNUSED(KeyAscii);
}

void frmControleListaFCL::MSFG_SelChange()
{
    ListaObra::MSFG_SelChange();
    frmControleMensal::MostraSomaSeleccao(*MSFG);
}

void frmControleListaFCL::MSFG_DblClick()
{
    AbrePdf(MSFG->Row());
}

void frmControleListaFCL::AbrePdf(int linha)
{
    // The heading row, a row outside the grid and a row whose data is 0 all end as -1 and are
    // turned away below. The signed 64-bit type keeps that -1 negative in the comparison with the
    // list's size.
    const qint64 indice = linha >= 1 && linha < MSFG->Rows() ? MSFG->RowData(linha) - 1 : -1;
    if (indice < 0 || indice >= qint64(m_documentos.documentos.size()))
        return;
    const ResultadosMensais::Documento &d = m_documentos.documentos[std::size_t(indice)];
    // For a document of another type no PDF is looked for; the user is told so and nothing opens.
    if (d.tipo != ResultadosMensais::Documento::Tipo::Fornecedor) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kListaSemPdf), MsgBoxCentrada::Informacao);
        return;
    }
    const QString pdf = ResultadosMensais::PdfFatura(PastaControlo, d.numero);
    // With no PDF of the invoice the folder of the scanned invoices opens, for the user to look.
    if (pdf.isEmpty())
        shell::openFolder(QDir(PastaControlo).filePath(QStringLiteral("FF")));
    else
        shell::openDocument(pdf);
}
