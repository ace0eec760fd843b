/*
 * Fills a grid with purchase orders and their negotiation gain, and opens the supply editor on the
 * one the user picks. The first showing runs Form_Load, which reads the folders, loads the grid
 * and then sizes its columns. LePastas, LeEncomendas and MostraTotais are virtual steps of that
 * load, so a derived list can change what is shown while the order of loading stays the same.
 * EditarFornecimento finds its order by row number, so m_encomendas and the grid rows have to be
 * filled together, as CarregaFlexGrid does.
 */
#include "costcontrol/sheet/frmControlefornecVGN.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPointer>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;

namespace {

// Text numbers of the headings, by column from ColId to ColEncomenda. There are eleven for twelve
// columns, so the last column gets no heading.
const int vgnCabecalhos[] = {3006, 7237, 3020, 7255, 591, 8105, 375,
                             376, 7271, 0, 0};
// Shares of the grid's width, one per column, where 0 hides the column. The visible ones add up to
// 0.99.
constexpr double vgnLarguras[] = {0, 0.19, 0.10, 0.18, 0.18, 0.10, 0.08, 0.08, 0.08, 0, 0, 0};
// Selection colours: the first while the editor is open on the row, the second once the list has
// been read again.
constexpr int vgnSelEditor = RGB(128, 128, 0);
constexpr int vgnSelDepois = RGB(128, 128, 128);

} // namespace

frmControlefornecVGN::frmControlefornecVGN(QWidget *parent)
    : frmControlefornecVGN(QStringLiteral("frmControlefornecVGN"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8664));
    DispoeGrelhaSobreBotoes({}, Ok);
    resize(QSize(tw::toPixelsX(12000), tw::toPixelsY(7000)).expandedTo(minimumSizeHint()));
}

// Builds what this window and a derived list share. The layout and the size are left to the
// constructor that delegates here, because a derived list may put more below the grid.
frmControlefornecVGN::frmControlefornecVGN(const QString &formName, QWidget *parent)
    : ListaObra(formName, NumColunas, parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    DefineBotoesDialogo(Ok, nullptr);
    MSFG->setColAlignment(ColData, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColFornecimento, ui::FlexGrid::flexAlignLeftCenter);
    for (int c = 0; c < int(std::size(vgnCabecalhos)); ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(vgnCabecalhos[c]));
    // The supplier's code, hidden, keeps its field's name.
    MSFG->setTextMatrix(0, ColCodigo, QStringLiteral("codigocf"));
    MSFG->setWordWrap(true);
}

void frmControlefornecVGN::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    if (m_carregada)
        return;
    // Set before Form_Load, because the Form_Resize it calls does nothing while this is false. It
    // also keeps later showings from loading again.
    m_carregada = true;
    Form_Load();
}

void frmControlefornecVGN::LePastas()
{
    PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
}

void frmControlefornecVGN::Form_Load()
{
    m_emCarregamento = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // Comes before the grid is loaded, since the database path is built from PastaControlo.
    LePastas();
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    // Form_Resize returns at once while this is true, so it is cleared first; the columns are then
    // sized with headings and rows in place.
    m_emCarregamento = false;
    Form_Resize();
    if (MSFG->Rows() > 1)
        MSFG->setCol(ColObra);
}

std::vector<GanhoNegociacao::Encomenda> frmControlefornecVGN::LeEncomendas(db::Database &base)
{
    // A window shown without its month still has year 0 and month 0, and lists nothing without
    // querying the database.
    if (mes < 1 || mes > 12 || !QDate(ano, mes, 1).isValid())
        return {};
    return GanhoNegociacao::DoMes(base, ano, mes);
}

void frmControlefornecVGN::CarregaFlexGrid()
{
    MSFG->unsetCursor();
    const CargaGrelha carga(*MSFG);
    EsqueceRealce();
    // Every load starts from the headers alone, so an order gone since the last one is gone here.
    MSFG->setRows(1);
    m_encomendas.clear();
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        m_encomendas = LeEncomendas(base);
    } catch (const std::exception &erro) {
        // A failed read leaves an empty list, so after the warning the grid shows its headings
        // alone.
        m_encomendas.clear();
        BaseControlo::AvisaFalha(erro, caminho);
    }
    const QLocale regional = FuncoesPublicas::regionalSettings();
    // Row 0 holds the headings: three orders make four rows, with m_encomendas[0] in row 1.
    MSFG->setRows(1 + int(m_encomendas.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const GanhoNegociacao::Encomenda &e = m_encomendas[std::size_t(r - 1)];
        MSFG->setTextMatrix(r, ColObra, e.obra);
        MSFG->setTextMatrix(r, ColData, e.data ? regional.toString(*e.data, QLocale::ShortFormat) : QString());
        MSFG->setTextMatrix(r, ColFornecimento, e.fornecimento);
        MSFG->setTextMatrix(r, ColFornecedor, e.nomeFornecedor);
        MSFG->setTextMatrix(r, ColResponsavel, e.responsavel);
        MSFG->setTextMatrix(r, ColAdjudicacao, FuncoesPublicas::FormataNumero(e.adjudicacao, 0));
        MSFG->setTextMatrix(r, ColOrcamento, e.orcamento ? FuncoesPublicas::FormataNumero(*e.orcamento, 0) : QString());
        // An order without a gain keeps a blank cell, which differs from a gain of 0.
        if (const std::optional<double> vgn = GanhoNegociacao::Vgn(e))
            MSFG->setTextMatrix(r, ColVgn, FuncoesPublicas::FormataNumero(*vgn, 0));
        MSFG->setTextMatrix(r, ColCodigo, e.fornecedor ? QString::number(*e.fornecedor) : QString());
        MSFG->setTextMatrix(r, ColEncomenda, e.encomenda ? QString::number(*e.encomenda) : QString());
        MSFG->setRowData(r, e.id);
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    MostraTotais();
}

void frmControlefornecVGN::Actualizar()
{
    CarregaFlexGrid();
    MSFG->setRedraw(true);
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmControlefornecVGN::MSFG_DblClick()
{
    EditarFornecimento();
}

void frmControlefornecVGN::MSFG_KeyPress(int &KeyAscii)
{
    // Typed characters have no effect here, since the base class's handling is not called.
    Q_UNUSED(KeyAscii);
}

void frmControlefornecVGN::EditarFornecimento()
{
    const int r = MSFG->Row();
    // Row 0 is the heading, and an empty list has no order to open.
    if (r < 1 || r > int(m_encomendas.size()))
        return;
    const QString editor = QStringLiteral("frmControleForn");
    if (!WindowRegistry::isRegistered(editor)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    const GanhoNegociacao::Encomenda e = m_encomendas[std::size_t(r - 1)];
    MSFG->setBackColorSel(vgnSelEditor);
    MSFG->select(r, 0, r, MSFG->Cols() - 1);
    {
        // The pointer turns null if the window is destroyed during its modal run, so the delete
        // below cannot free it a second time.
        QPointer<ChildWindow> janela(WindowRegistry::create(editor));
        if (janela) {
            janela->setProperty("obra", e.obra);
            janela->setProperty("FORNECIMENTO", e.fornecimento);
            janela->setProperty("Fornecedor", e.nomeFornecedor);
            janela->setProperty("NEncomenda", e.encomenda.value_or(0));
            // The list holds no invoicing: a registered supplier stands for a supply that may be
            // invoiced, so its deletion is not offered.
            janela->setProperty("FornecimentoFacturado", !e.nomeFornecedor.isEmpty());
            // The supplier's code travels in NumeroDocumento and not as a property, so it must be
            // set before runModal. An order without a supplier sends 0.
            NumeroDocumento = int(e.fornecedor.value_or(0));
            ui::dialogHost().runModal(*janela);
            delete janela.data();
        }
    }
    Actualizar();
    MSFG->setBackColorSel(vgnSelDepois);
    // The same row number again, within what the new list holds.
    const int linha = std::min(r, MSFG->Rows() - 1);
    // If row 5 of five orders was edited and one order is gone, Rows() is 5 and row 4 is selected.
    // An emptied list gives 0 and nothing is selected.
    if (linha >= 1)
        MSFG->select(linha, 0, linha, MSFG->Cols() - 1);
}

void frmControlefornecVGN::Form_Resize()
{
    if (m_emCarregamento || !m_carregada)
        return;
    // A grid 10320 twips wide leaves 10000, so ColObra asks for 1900 and ColData for 1000 unless
    // the heading needs more. The floor of 0 keeps a very narrow grid from producing negative
    // widths.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // No header word is cut: a narrow window scrolls.
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, vgnLarguras[c] == 0 ? 0
                                                 : std::max(int(std::lround(vgnLarguras[c] * w)), FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)));
    MSFG->setRowHeight(0, 800);
    ListaObra::Form_Resize();
}
