// The map editor's ways of filling a map: the article and resource pickers, find and spelling
// over the purchase descriptions, copy and paste (a remembered cell down a column, a column of
// spreadsheet prices into a proposal), the grid's pop-up menu, the article's composition seen
// from the map, and the header's tooltip and double click.

#include "purchasing/maps/frmMapaCompEmpresas.h"

#include "budget/engine/MotorPrecos.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/VerificacaoOrtografica.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/AssociacaoMapa.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

using namespace ColunasMapa;

namespace {

// These are numbers of texts, not texts. The messages below pass them to Linguagens2::Traduz at
// the moment of showing. The text of kAssociacaoValoresPorColar takes an argument, the count of
// values that found no row.
constexpr int kAssociacaoMapasAssociados = 5850;
constexpr int kAssociacaoNaoAssociar = 5851;
constexpr int kAssociacaoColar = 5852;
constexpr int kAssociacaoCompararCom = 5853;
constexpr int kAssociacaoArtigoDesaparecido = 5854;
constexpr int kAssociacaoValoresPorColar = 5855;
constexpr int kAssociacaoBloqueado = 506;
constexpr int kAssociacaoNadaAColar = 518;
constexpr int kAssociacaoAjudaColar1 = 519;
constexpr int kAssociacaoAjudaColar2 = 520;

// Names the windows are found by in WindowRegistry. The same constant serves the test for the
// command and the creation of the window, so it must equal the name the window registers under.
const char *const kAssociacaoSeletor = "frmMapaCompAssociar";
const char *const kAssociacaoSeletorRecursos = "frmMapaCompAssociarRec";
const char *const kAssociacaoComposicao = "frmArtgActvRec";

bool associacaoRegistada(const char *nome)
{
    return WindowRegistry::isRegistered(QString::fromLatin1(nome));
}

void associacaoNaoDisponivel()
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
}

// A registered window made for one modal question; closed and deleted when it goes.
struct AssociacaoJanelaModal
{
    // The window is held by a QPointer, which turns null if the window is deleted while its
    // question runs. So callers test janela after creating it, and again before reading an answer
    // from it.
    explicit AssociacaoJanelaModal(const char *nome) : janela(WindowRegistry::create(QString::fromLatin1(nome))) {}
    // deleteLater leaves the deletion to the event loop, so events still queued for the window do
    // not meet a destroyed object.
    ~AssociacaoJanelaModal()
    {
        if (janela) {
            janela->close();
            janela->deleteLater();
        }
    }
    QPointer<ChildWindow> janela;
};

// Each proposal takes three columns, so from the first proposal's price column the offsets 0, 3, 6
// are prices and 1, 2, 4, 5 are not. The lower bound comes first because a column to the left
// could also give a remainder of 0.
bool associacaoColunaPreco(int coluna)
{
    return coluna >= colPrecoProposta(0) && (coluna - colPrecoProposta(0)) % 3 == 0;
}

// The columns a copy takes: the budget columns shown or not, the purchase columns and the
// proposals' prices and totals; never the keys, the direct price or the observations.
bool associacaoColunaCopiada(int c)
{
    // Within a proposal's three columns the first is the observation: offsets 0 and 3 are left
    // out, 1, 2, 4 and 5 are copied.
    if (c >= ColunasFixas)
        return (c - ColunasFixas) % 3 != 0;
    return (c >= colArtOrcamento && c <= colPrecoArtigoOrcamento && c != colPrecoDirectoOrcamento)
           || (c >= colArtCompra && c <= colQuantidadeCompra);
}

} // namespace

// To be called once per window: connections to lambdas are not recognised as duplicates, so a
// second call would make each click run its command twice. Passing this as context ends the
// connections with the window.
void frmMapaCompEmpresas::LigaComandosAssociacao()
{
    connect(Associar, &QPushButton::clicked, this, [this] { Associar_Click(); });
    connect(AssociarRecursos, &QPushButton::clicked, this, [this] { AssociarRecursos_Click(); });
    connect(ColarPD, &QPushButton::clicked, this, [this] { ColarPD_Click(); });
    connect(mnuProcurar, &QAction::triggered, this, [this] { Procurar(); });
    connect(mnuCopy, &QAction::triggered, this, [this] { Copiar(); });
    connect(mnuPaste, &QAction::triggered, this, [this] { colar(); });
    connect(MSFG2, &ui::FlexGrid::MouseMove, this, &frmMapaCompEmpresas::MSFG2_MouseMove);
    connect(MSFG2, &ui::FlexGrid::DblClick, this, [this] { MSFG2_DblClick(); });
}

void frmMapaCompEmpresas::ActivaComandosAssociacao()
{
    // Generic because it serves both buttons and menu actions. A command that is off says why in
    // its tooltip, and one that is on loses any earlier tooltip.
    const auto activa = [](auto *controlo, bool disponivel) {
        controlo->setEnabled(disponivel);
        controlo->setToolTip(disponivel ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    };
    // The pickers depend on their windows being registered at this moment. The click handlers test
    // it again, so a click is also answered when this state is out of date.
    activa(Associar, associacaoRegistada(kAssociacaoSeletor));
    activa(AssociarRecursos, associacaoRegistada(kAssociacaoSeletorRecursos));
    activa(ColarPD, true);
    for (QAction *a : {mnuProcurar, mnuCopy, mnuPaste})
        activa(a, true);
}

// ---- Seletores -------------------------------------------------------------------------------

void frmMapaCompEmpresas::Associar_Click()
{
    if (!m_carregada || !m_tabelas)
        return;
    // Tested before the picker is looked for, so a map with others associated gets its own
    // explanation even where the picker is not available. A failed query is reported and opens
    // nothing.
    try {
        // A map that others are associated with keeps its articles.
        if (AssociacaoMapa::TemMapasAssociados(DbOrcamento, MapaComparativoID)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAssociacaoMapasAssociados) + QLatin1Char('\n')
                                           + Linguagens2::Traduz(kAssociacaoNaoAssociar));
            return;
        }
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    if (!associacaoRegistada(kAssociacaoSeletor)) {
        associacaoNaoDisponivel();
        return;
    }
    {
        // The inner block closes the picker before the map is read again below.
        AssociacaoJanelaModal picker(kAssociacaoSeletor);
        if (!picker.janela)
            return;
        // The picker learns which map it works on from these properties, so they are set before it
        // runs.
        picker.janela->setProperty("MapaComparativoID", MapaComparativoID);
        picker.janela->setProperty("EsteMapa", EsteMapa);
        ui::dialogHost().runModal(*picker.janela);
    }
    // The picker's answer is not looked at here, so the map is read again however it was closed.
    Actualizar();
}

void frmMapaCompEmpresas::AssociarRecursos_Click()
{
    if (!m_carregada || !m_tabelas)
        return;
    if (!associacaoRegistada(kAssociacaoSeletorRecursos)) {
        associacaoNaoDisponivel();
        return;
    }
    // The place is decided from the row current before the picker opens.
    const int r = MSFG->Row();
    // The place used when the body is empty or the current row is the first body row or above it:
    // group 0, from ArtigoID 1.
    qint64 ordem = 0, artigoID = 1;
    std::optional<qint64> mapaUnido;
    // Strictly greater, because the branch for articles reads row r - 1, which must still be a
    // body row.
    if (!CorpoVazio() && r > PrimeiraLinhaCorpo) {
        if (!MSFG->TextMatrix(r, colLinhaAdicionalID).isEmpty()) {
            ordem = MSFG->TextMatrix(r, colOrdem).trimmed().toLongLong();
            // The resources go right after the current additional line: with ArtigoID 3 there,
            // they start at 4.
            artigoID = MSFG->TextMatrix(r, colArtigoID).trimmed().toLongLong() + 1;
        } else {
            // Above an article: at the end of the group of the row above.
            ordem = MSFG->TextMatrix(r - 1, colOrdem).trimmed().toLongLong();
            artigoID = MSFG->TextMatrix(r - 1, colArtigoID).trimmed().toLongLong();
            // An empty cell leaves mapaUnido without a value, which is not the same as a map with
            // ID 0.
            const QString unido = MSFG->TextMatrix(r - 1, colMapaUnidoID).trimmed();
            if (!unido.isEmpty())
                mapaUnido = unido.toLongLong();
        }
    }
    std::vector<AssociacaoMapa::RecursoEscolhido> recursos;
    {
        // The choice is copied out while the window still exists, since it goes at the end of this
        // block. If it was deleted during the question, the list stays empty and nothing is
        // written.
        AssociacaoJanelaModal picker(kAssociacaoSeletorRecursos);
        if (!picker.janela)
            return;
        ui::dialogHost().runModal(*picker.janela);
        if (picker.janela)
            recursos = AssociacaoMapa::DeVariantes(picker.janela->property("RecursosEscolhidos").toList());
    }
    if (recursos.empty())
        return;
    // Asked after the choice and directly before the write, so someone who picks nothing is not
    // bothered with it.
    if (RecusaBloqueado())
        return;
    try {
        AssociacaoMapa::AssociaRecursos(DbOrcamento, MapaComparativoID, ordem, artigoID, mapaUnido, recursos);
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    Actualizar();
}

// ---- Find and spelling ---------------------------------------------------------------------

void frmMapaCompEmpresas::Procurar()
{
    if (!m_carregada || CorpoVazio())
        return;
    FuncoesPublicas::ProcurarTexto(*MSFG, colDescricaoCompra, 0);
}

void frmMapaCompEmpresas::VerificacaoOrtografica()
{
    if (!m_carregada || !m_tabelas || CorpoVazio())
        return;
    // The purchase description of every row and an additional line's own description.
    std::vector<OrtografiaGrelha::Celula> celulas;
    // The model's rows and the grid's body rows run in step: model row i stands at grid row
    // PrimeiraLinhaCorpo + i.
    const auto &linhas = m_modelo.linhas();
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int r = PrimeiraLinhaCorpo + int(i);
        // An additional line gives two cells, its own description first. An article gives only its
        // purchase description, so one article and one line make three cells.
        if (linhas[i].tipo == ModeloMapaComparativo::TipoLinha::LinhaAdicional)
            celulas.push_back({r, colDescricaoOrcamento, linhas[i].descricao});
        celulas.push_back({r, colDescricaoCompra, linhas[i].descricaoCompra});
    }
    // Corrections are stored through GravaCelula, the same way the pasted prices are, and its
    // result goes back to the checker. The last function lets the checker ask for the lock at any
    // time instead of once at the start.
    OrtografiaGrelha alvo(
        *MSFG, std::move(celulas), [this](int linha, int coluna, const QString &texto) { return GravaCelula(linha, coluna, texto); },
        [] { return OrcamentoBloqueado; });
    ::VerificacaoOrtografica::Verifica(alvo);
}

// ---- Clipboard -----------------------------------------------------------------------------

QString frmMapaCompEmpresas::TextoCopia(int r1, int r2, int c1, int c2) const
{
    QStringList linhas;
    for (int r = r1; r <= r2; ++r) {
        QString linha;
        for (int c = c1; c <= c2; ++c) {
            // A column left out adds no tab either, so the copied columns close up with no gap
            // between them.
            if (!associacaoColunaCopiada(c))
                continue;
            linha += MSFG->TextMatrix(r, c);
            if (c != c2)
                linha += QLatin1Char('\t');
        }
        linhas.push_back(linha);
    }
    // An empty line between rows, as the spreadsheet the lists go to reads them.
    return linhas.join(QStringLiteral("\r\n\r\n"));
}

void frmMapaCompEmpresas::Copiar()
{
    if (!m_carregada || CorpoVazio())
        return;
    // A selection can be dragged upwards or to the left: Row 9 with RowSel 5 must still copy rows
    // 5 to 9.
    const int r1 = std::min(MSFG->Row(), MSFG->RowSel()), r2 = std::max(MSFG->Row(), MSFG->RowSel());
    const int c1 = std::min(MSFG->Col(), MSFG->ColSel()), c2 = std::max(MSFG->Col(), MSFG->ColSel());
    const QString texto = TextoCopia(r1, r2, c1, c2);
    // With nothing to copy, the clipboard keeps what it had.
    if (!texto.isEmpty())
        QGuiApplication::clipboard()->setText(texto);
    // Only the current cell is remembered, not the selected range. This pair is what colar uses;
    // it does not read the clipboard.
    ColunaCopiada = MSFG->Col();
    TextoCopiado = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
}

void frmMapaCompEmpresas::colar()
{
    if (!m_carregada || CorpoVazio())
        return;
    const int r = MSFG->Row(), c = MSFG->Col();
    // Only into the column copied from, when it is shown and takes typing.
    if (ColunaCopiada < colArtCompra || c != ColunaCopiada || MSFG->ColWidth(c) == 0)
        return;
    // A price column is accepted for whatever row; another column needs a field that takes typing
    // in this particular row.
    if (!associacaoColunaPreco(c) && !CampoDaColuna(r, c))
        return;
    TXT->setText(TextoCopiado);
    registar(r, c);
}

void frmMapaCompEmpresas::ColarPD_Click()
{
    if (!m_carregada || CorpoVazio())
        return;
    int r = MSFG->Row();
    const int c = MSFG->Col();
    if (!associacaoColunaPreco(c) || r < PrimeiraLinhaCorpo)
        return;
    if (RecusaBloqueado())
        return;
    QString texto = QGuiApplication::clipboard()->text();
    // A list needs at least one line break. A lone "12" gets the help text, while "12" followed by
    // a break passes and gives one value.
    if (!texto.contains(QLatin1Char('\n'))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAssociacaoNadaAColar) + QLatin1Char('\n')
                                       + Linguagens2::Traduz(kAssociacaoAjudaColar1) + QLatin1Char('\n')
                                       + Linguagens2::Traduz(kAssociacaoAjudaColar2));
        return;
    }
    // Spreadsheets may end lines with CR and LF; without the CR, splitting at LF is enough.
    texto.remove(QLatin1Char('\r'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A spreadsheet ends what it copies with a line break: no row stands after it.
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();
    // Each clipboard line keeps its row: an empty line, a text or a zero leaves its row as it is.
    std::vector<std::optional<double>> valores;
    for (const QString &linha : linhas) {
        // The lines "10", "", "0", "7" become 10, nothing, nothing, 7: four entries, so the 7
        // still lands on the fourth row that has a quantity.
        const std::optional<double> v = FuncoesPublicas::LeNumero(linha.trimmed());
        valores.push_back(v && *v != 0 ? v : std::nullopt);
    }
    const int ultima = MSFG->Rows() - 1;
    // Makes the row current and scrolls once it is more than five below the top: with top row 10,
    // row 15 stays put and row 16 moves the top to 12.
    const auto mostra = [this](int linha) {
        MSFG->setRow(linha);
        if (linha > MSFG->TopRow() + 5)
            MSFG->setTopRow(linha - 4);
    };
    const auto pinta = [this, c](int linha, int cor) {
        MSFG->model().changeStyles(linha, c, linha, c, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    };
    // Declared outside the loop because the count of values left over starts from where it
    // stopped.
    std::size_t i = 0;
    for (; i < valores.size(); ++i) {
        // Lines go to the rows with a map quantity, in order, never past the last row.
        while (r < ultima && MSFG->TextMatrix(r, colQuantidadeComp).trimmed().isEmpty())
            ++r;
        // The search above stops at the last row even when that row has no quantity, so both ends
        // are tested here.
        if (r > ultima || MSFG->TextMatrix(r, colQuantidadeComp).trimmed().isEmpty())
            break;
        // An entry without a value asks nothing but still uses up its row. With quantities in rows
        // 5 and 7 only, an empty first line passes row 5 and the second goes to row 7.
        if (valores[i]) {
            mostra(r);
            pinta(r, RGB(128, 128, 0));
            const QString valor = NumeroComoTexto(*valores[i]);
            const int resposta = MsgBoxCentrada::MostraMensagem(
                Linguagens2::Traduz(kAssociacaoColar) + QLatin1Char(' ') + valor + QStringLiteral(" ?"), MsgBoxCentrada::OkCancelar);
            // Cancel ends the whole paste, not just this value. Prices accepted before it are
            // already stored and stay.
            if (resposta != MsgBoxCentrada::RespostaOk) {
                pinta(r, RGB(255, 255, 192));
                return;
            }
            if (!GravaCelula(r, c, valor))
                return;
            pinta(r, RGB(255, 255, 192));
        }
        ++r;
    }
    // Counts only entries that hold a number: if "8" and an empty line found no row, one is
    // reported. When every entry was handled the range is empty and no message appears.
    const auto porColar = std::count_if(valores.begin() + std::ptrdiff_t(i), valores.end(), [](const auto &v) { return v.has_value(); });
    if (porColar > 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAssociacaoValoresPorColar).arg(qlonglong(porColar)), MsgBoxCentrada::Aviso);
}

QString frmMapaCompEmpresas::ContextoMenu() const
{
    return CorpoVazio() ? QString() : QStringLiteral("MapaComparativo");
}

void frmMapaCompEmpresas::ExecutaMenu(const QString &palavra)
{
    // The words must match those of the menu exactly, including case; an unknown word does
    // nothing.
    if (palavra == QLatin1String("novaLA"))
        NovaLA_Click();
    else if (palavra == QLatin1String("inserirLA"))
        InserirLA_Click();
    else if (palavra == QLatin1String("eliminarLA"))
        EliminarLA_Click();
    else if (palavra == QLatin1String("copiar"))
        Copiar();
    else if (palavra == QLatin1String("colar"))
        colar();
}

// ---- Composition view and the header -------------------------------------------------------

void frmMapaCompEmpresas::AbreComposicao(int linha)
{
    // The column is kept because the whole row gets selected further down. Each early return calls
    // volta, so the user comes back to the same column with the focus on the grid.
    const int coluna = MSFG->Col();
    const auto volta = [this, coluna] {
        if (MSFG->isVisible())
            MSFG->setFocus(Qt::OtherFocusReason);
        MSFG->setCol(coluna);
    };
    // For a row above the body this conversion gives a meaningless large index, so the test below
    // checks the row itself before using it. An additional line simply returns to its cell.
    const std::size_t i = std::size_t(linha - PrimeiraLinhaCorpo);
    if (linha < PrimeiraLinhaCorpo || i >= m_modelo.linhas().size()
        || m_modelo.linhas()[i].tipo != ModeloMapaComparativo::TipoLinha::Artigo) {
        volta();
        return;
    }
    if (!associacaoRegistada(kAssociacaoComposicao)) {
        associacaoNaoDisponivel();
        volta();
        return;
    }
    const qint64 artigo = m_modelo.linhas()[i].artigoID;
    std::optional<qint64> posicao;
    // Stays null unless the box was shown; the end of the method relies on that to decide whether
    // to show it again.
    QString caixa; // the description the collapsed rows' box shows, when it is shown
    try {
        // The article by its ID and its place in the list as it stands now.
        db::RowReader rs(DbOrcamento,
                         QStringLiteral("SELECT A.Art, A.Descricao, A.Unidade, A.Quantidade, A.Margem, A.PrecoDirecto, P.Nome, "
                                        "(SELECT COUNT(*) FROM Artigos B WHERE B.Ordem < A.Ordem OR (B.Ordem IS NULL AND A.Ordem IS NOT NULL) "
                                        "OR ((B.Ordem = A.Ordem OR (B.Ordem IS NULL AND A.Ordem IS NULL)) AND B.ID <= A.ID)) "
                                        "FROM Artigos A LEFT JOIN PrecosDirectos P ON P.ID = A.TipoPrecoDirecto WHERE A.ID = ?"),
                         {db::Value(artigo)});
        // The map can still list an article that has since been deleted.
        if (!rs.next()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAssociacaoArtigoDesaparecido), MsgBoxCentrada::Aviso);
            volta();
            return;
        }
        AssociacaoJanelaModal composicao(kAssociacaoComposicao);
        if (!composicao.janela) {
            volta();
            return;
        }
        ChildWindow &j = *composicao.janela;
        // The article's place counted from 1, by Ordem and then ID, with empty Ordem first. For
        // articles 9 (no Ordem), 4 and 6 (both Ordem 1), article 6 counts all three and gets 3.
        posicao = rs.toLong(7);
        j.setProperty("numerolinhaA", int(*posicao));
        j.setProperty("DeMapaComparativo", true);
        j.setProperty("estenumeroartigo", artigo);
        j.setProperty("Margem", rs.toDouble(4));
        // No direct price gives 0 and an empty type. A price other than zero is divided by
        // DivisorMoeda and comes with its type's name. A stored zero sets neither property.
        if (rs.isNull(5)) {
            j.setProperty("PrecoDirecto", 0.0);
            j.setProperty("tipoprecodirecto", QString());
        } else if (rs.toDouble(5) != 0) {
            j.setProperty("PrecoDirecto", rs.toDouble(5) / DivisorMoeda);
            j.setProperty("tipoprecodirecto", rs.toText(6));
        }
        if (!rs.isNull(3))
            j.setProperty("quantidadeartigo", rs.toDouble(3));
        j.setProperty("quantidadeUN", rs.toText(2));
        j.setProperty("Art", rs.toText(0));
        j.setProperty("descricao", rs.toText(1));
        j.setWindowTitle(QString(rs.toText(0) + QLatin1Char('-') + rs.toText(1)).left(80));
        MSFG->setBackColorSel(RGB(128, 128, 0));
        {
            // The whole row shows as the one looked behind, hidden columns included.
            const QSignalBlocker silencio(MSFG);
            MSFG->select(linha, 0, linha, MSFG->Cols() - 1);
        }
        // Loads the window's grid, so it comes after the properties that tell the window which
        // article it shows.
        ChamaOperacao(&j, "CarregaFlexGrid");
        if (m_encolhidos) {
            caixa = rs.toText(1);
            MostraCaixaDescricao(caixa, MSFG->ColPos(colArtOrcamento));
        }
        ui::dialogHost().runModal(j);
    } catch (const std::exception &erro) {
        // Does not return, so the selection colour, the cell and the focus are restored below
        // after a failure too.
        Falhou(erro);
    }
    MSFG->setBackColorSel(RGB(128, 128, 128));
    MSFG->select(linha, coluna, linha, coluna);
    volta();
    // The return to the cell takes the box away with the selection; it stays until the user moves.
    if (!caixa.isNull())
        MostraCaixaDescricao(caixa, MSFG->ColPos(colArtOrcamento));
}

void frmMapaCompEmpresas::MSFG2_MouseMove(int, int, double x, double y)
{
    const int mr = MSFG2->rowAt(ui::twips::toPixelsY(y));
    const int mc = MSFG2->colAt(ui::twips::toPixelsX(x));
    if (mr <= LinhaGruposCabecalho || mc < ColunasFixas)
        return;
    if (MSFG2->TextMatrix(mr, mc).trimmed().isEmpty()) {
        MSFG2->setToolTip(QString());
        return;
    }
    // The purchase total of just the rows this proposal priced: what its total compares with.
    const std::size_t k = std::size_t(PropostaDaColuna(mc));
    // Summed as whole cents so that adding many amounts gathers no floating-point error. With
    // purchase totals of 100.00, 50.00 and 30.25, where the proposal left the second unpriced, the
    // tooltip shows 130.25.
    qint64 centimos = 0;
    for (const ModeloMapaComparativo::Linha &l : m_modelo.linhas())
        if (k < l.propostas.size() && l.propostas[k].total && l.totalCompra)
            centimos += MotorPrecos::EmCentimos(*l.totalCompra);
    MSFG2->setToolTip(Linguagens2::Traduz(kAssociacaoCompararCom) + QStringLiteral(": ")
                      + FuncoesPublicas::FormataNumero(MotorPrecos::DeCentimos(centimos), DecimaisMoeda) + SimboloMoeda);
}

void frmMapaCompEmpresas::MSFG2_DblClick()
{
    Empresas_Click();
}
