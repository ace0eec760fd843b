/*
 * Fills the picker grid with resources of one type, or of all five, and saves prices typed into
 * it. OpcaoFiltro steers the list: 0 to 4 name a type and 5 means all types; LeRegistos reads it,
 * so it must be set before Carrega. A search that finds nothing in one type reloads the list with
 * all of them, and the type asked for is put back once the search ends. Prices are held in escudos
 * and divided by DivisorMoeda for display.
 */
#include "budget/pickers/frmInserirRecursos.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/PassosTutorial.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


namespace {

constexpr int kTextoPrecoNegativoSeletor = 5250;

} // namespace

frmInserirRecursos::frmInserirRecursos(QWidget *parent)
    : frmInserirRecursos(QStringLiteral("frmInserirRecursos"), parent)
{
    DefineBotoesDialogo(Ok, Cancelar);
}

frmInserirRecursos::frmInserirRecursos(const QString &formName, QWidget *parent)
    : JanelaSeletor(formName, 4005, parent)
{
    MSFG->setCols(7);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColPreco;
    // One entry per column from column 0: 100 characters for the name, 5 for the unit, 20 for the
    // price.
    ComprimentoMaximo = {0, 0, 100, 5, 20};
    Inserir->setText(Linguagens2::Traduz(5089));
    Remover->setText(Linguagens2::Traduz(225));
    for (int i = 0; i < 5; ++i) {
        // Button i stands for resource type i, with its text at 3015 + i; AtualizaCabecalhoTipo
        // counts on the same order.
        Option1[std::size_t(i)] = new QRadioButton(Linguagens2::Traduz(3015 + i), m_topo);
        Option1[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[std::size_t(i)]->setFocusPolicy(Qt::NoFocus);
        // The clicked signal comes from the user and not from setChecked, so MostraTipo can set
        // the buttons without reloading the list.
        connect(Option1[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    for (int c : {ColGrupo, ColNome})
        MSFG->setColAlignment(c, 1);
    MSFG->setColAlignment(ColPreco, 6);
    const int cabecalhos[] = {3006, 3007, 3015, 3009, 3011, 3020};
    for (int c = 0; c < 6; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    MSFG->setTextMatrix(0, ColTipo, Linguagens2::Traduz(433));
    for (int c = 1; c < 7; ++c)
        MSFG->setFixedAlignment(c, 4);
}

void frmInserirRecursos::Form_Resize()
{
    namespace tw = ui::twips;
    const int esquerdas[] = {0, 1200, 2760, 4200, 6120};
    for (int i = 0; i < 5; ++i)
        tw::move(*Option1[std::size_t(i)], esquerdas[i], 60, i == 4 ? 1800 : 1500, 280);
    JanelaSeletor::Form_Resize();
}

// This list, PrecoSeleccionado and DataSeleccionada all follow the order of Marcas(), so the same
// index in each means the same resource. The type goes out as text.
QVariantList frmInserirRecursos::TipoSeleccionado() const
{
    QVariantList l;
    for (const Registo &m : Marcas())
        l << QString::number(m.tipo);
    return l;
}

QVariantList frmInserirRecursos::PrecoSeleccionado() const
{
    // The stored price, in escudos: the opener stores it as it is, never read back from a cell.
    QVariantList l;
    for (const Registo &m : Marcas())
        l << m.preco;
    return l;
}

QVariantList frmInserirRecursos::DataSeleccionada() const
{
    QVariantList l;
    for (const Registo &m : Marcas())
        l << m.data;
    return l;
}

QString &frmInserirRecursos::Memoria() const
{
    return PesquisaRecursos;
}

std::vector<JanelaSeletor::Registo> frmInserirRecursos::LeRegistos(db::Database &base, TabelasOrcamento::Conjunto conjunto)
{
    const QString tabela = base.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Recursos"), conjunto));
    const QString campos = QStringLiteral("SELECT ID, Grupo, Nome, Unidade, PrecoUnitario, Data, Tipo FROM %1 ").arg(tabela);
    // With all types listed, the type leads the order, so the resources of one type stay together.
    db::Recordset rs = OpcaoFiltro == 5
                           ? base.openRecordset(campos + QStringLiteral("ORDER BY Tipo, Grupo, Nome, ID"))
                           : base.openRecordset(campos + QStringLiteral("WHERE Tipo = ? ORDER BY Grupo, Nome, ID"), {OpcaoFiltro});
    std::vector<Registo> registos;
    registos.reserve(std::size_t(rs.recordCount()));
    // The record takes the date before the price, the reverse of the SELECT, hence column 5 is
    // read ahead of column 4.
    for (; !rs.eof(); rs.moveNext())
        registos.push_back({rs.value(0).toLong(), rs.value(1).toLong(), rs.value(2).toText(), rs.value(3).toText(),
                            rs.value(5).toText(), rs.value(4).toDouble(), int(rs.value(6).toLong())});
    return registos;
}

// Unit prices show one decimal more than other amounts: 3 when the currency has 2. PreencheColunas
// and the text put back after a refused edit both use it, so they agree.
int frmInserirRecursos::DecimaisPreco() const
{
    return DecimaisMoeda + 1;
}

void frmInserirRecursos::PreencheColunas(int r, const Registo &registo)
{
    MSFG->setTextMatrix(r, ColPreco, FuncoesPublicas::FormataNumero(registo.preco / DivisorMoeda, DecimaisPreco()));
    MSFG->setTextMatrix(r, ColData, registo.data);
    MSFG->setTextMatrix(r, ColTipo, QString::number(registo.tipo));
}

// A resource is in use when an activity's composition or an article holds it.
std::vector<std::pair<QString, QString>> frmInserirRecursos::LigacoesEmUso() const
{
    return LigacoesConjunto({{"ActvRecursos", "Recurso"}}, "ArtgRecursos", "Recurso");
}

JanelaSeletor::Utilizacao frmInserirRecursos::DadosUtilizacao() const
{
    return {QStringLiteral("ArtgRecursos"), QStringLiteral("Recurso"), QStringLiteral("ActvRecursos"),
            QStringLiteral("Actividade"), QStringLiteral("Recurso")};
}

// The name column is headed by the type listed: filter 2 gives text 3017. With all types listed,
// the heading stays as it was.
void frmInserirRecursos::AtualizaCabecalhoTipo()
{
    if (OpcaoFiltro >= 0 && OpcaoFiltro <= 4)
        MSFG->setTextMatrix(0, ColNome, Linguagens2::Traduz(3015 + OpcaoFiltro));
}

void frmInserirRecursos::MostraTipo()
{
    // No button is chosen while every type is listed.
    for (int i = 0; i < 5; ++i) {
        QRadioButton *b = Option1[std::size_t(i)];
        // Qt does not let the checked button of an exclusive group be unchecked by code, so
        // exclusiveness is lifted for the change. Otherwise the old button would stay chosen under
        // filter 5.
        b->setAutoExclusive(false);
        b->setChecked(i == OpcaoFiltro);
        b->setAutoExclusive(true);
    }
}

void frmInserirRecursos::TituloBase()
{
    MostraTipo();
    AtualizaCabecalhoTipo();
}

void frmInserirRecursos::Option1_Click(int indice)
{
    if (ACarregar || ACarregarLista)
        return;
    OpcaoFiltro = indice;
    PassosTutorial::CarregaMensagem(112);
    MostraTipo();
    AtualizaCabecalhoTipo();
    Carrega();
    // While inserirnovo is set, the selection is left alone instead of going to the first row.
    if (!inserirnovo && MSFG->Rows() > 1)
        MSFG->select(1, ColNome, 1, ColNome);
    // Key code 0 matches no command, so this only applies the text in the search box to the newly
    // loaded list.
    Text1_KeyUp(0, 0);
    Text1->setFocus(Qt::OtherFocusReason);
    instrucao = 0;
}

// Called when a search finds nothing. It answers false when all types are already listed;
// otherwise it loads them all and answers true, which makes Text1_KeyUp filter again.
bool frmInserirRecursos::AlargaPesquisa()
{
    if (OpcaoFiltro == 5)
        return false;
    m_opcaoLembrada = OpcaoFiltro;
    OpcaoFiltro = 5;
    MostraTipo();
    Carrega();
    return true;
}

void frmInserirRecursos::DepoisDaPesquisa()
{
    // The list may still show every type; the type asked for stays the one remembered.
    if (m_opcaoLembrada >= 0) {
        // Only the filter goes back, without a reload. After a search under type 2 has widened the
        // list, the rows of all types stay, but the next load reads type 2. The value -1 means
        // nothing is remembered.
        OpcaoFiltro = m_opcaoLembrada;
        m_opcaoLembrada = -1;
    }
    for (QRadioButton *b : Option1)
        b->setEnabled(true);
}

// Marking a row also clears inserirnovo, so the next change of type selects the first row again.
void frmInserirRecursos::AoMarcar(int r)
{
    grupoi = MSFG->TextMatrix(r, ColGrupo);
    inserirnovo = false;
}

// Saves a typed price, and returns true only when it was stored. Other columns are refused here.
bool frmInserirRecursos::GravaOutraColuna(int r, int coluna, const QString &texto)
{
    const Registo *g = RegistoLinha(r);
    if (!g || coluna != ColPreco)
        return false;
    // The old price as the cell showed it, put back when the typed text is refused.
    const QString guardado = FuncoesPublicas::FormataNumero(g->preco / DivisorMoeda, DecimaisPreco());
    if (!PodeEscrever()) {
        Carrega();
        return false;
    }
    // An expression the evaluator cannot read was already reported; a negative price is no price.
    const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(texto);
    if (valor && *valor < 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoPrecoNegativoSeletor), MsgBoxCentrada::Aviso);
    // An empty value means the text could not be read. Zero is accepted as a price.
    if (!valor || *valor < 0) {
        MSFG->setTextMatrix(r, coluna, guardado);
        return false;
    }
    // The typed amount is in the displayed currency: with a divisor of 200, 1.5 is stored as 300.
    const double escudos = *valor * DivisorMoeda;
    try {
        if (!ComposicaoGrelha::GravaCampo(Base(), TabelasOrcamento::Nome(TabelaRegistos(), ConjuntoLista()), g->id,
                                          QStringLiteral("PrecoUnitario"), g->preco, escudos, true, objectName(), *MSFG, r, coluna,
                                          texto)) {
            // When the field was not saved, the list is read again so that the grid shows what the
            // database holds.
            Carrega();
            return false;
        }
    } catch (const std::exception &e) {
        MostraFalha(e);
        Carrega();
        return false;
    }
    Registo &registo = m_registos[std::size_t(r - 1)];
    registo.preco = escudos;
    registo.data = ComposicaoGrelha::DataPreco();
    // Marks are copies of the records, so a marked resource must be updated too, or
    // PrecoSeleccionado and DataSeleccionada would hand over the old price and date.
    for (Registo &m : m_marcas)
        if (m.id == registo.id)
            m = registo;
    PreencheColunas(r, registo);
    return true;
}

void frmInserirRecursos::Inserir_Click()
{
    if (!AbreNovoRegisto(float(OpcaoFiltro)))
        return;
    const int tipo = int(TipoNovoRecurso);
    // When the new resource is of another type than the one listed, the filter moves to that type
    // first, so that the list can show the new row. From filter 5 it narrows to the new type.
    if (tipo != OpcaoFiltro && tipo >= 0 && tipo <= 4) {
        OpcaoFiltro = tipo;
        MostraTipo();
        AtualizaCabecalhoTipo();
    }
    MostraNovoRegisto(IdNovoRegisto);
}

// Copies the text as the cell shows it, so a price is taken with the decimals of DecimaisPreco and
// not in its stored precision.
void frmInserirRecursos::Copiar()
{
    m_textoCopiado = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
    m_linhaCopiada = MSFG->Row();
    m_colunaCopiada = MSFG->Col();
}

void frmInserirRecursos::colar()
{
    const int r = MSFG->Row(), c = MSFG->Col();
    // Needs a row below the heading, other than the one copied from, and the same column, between
    // name and price.
    if (r < 1 || r == m_linhaCopiada || c != m_colunaCopiada || c < ColNome || c > ColPreco)
        return;
    // The edit position is moved to the target cell before the text is saved there, as if it had
    // been typed in that cell.
    LinhaEdicao = LinhaSeleccao = r;
    ColunaEdicao = c;
    GravaCelula(r, c, m_textoCopiado);
}

void frmInserirRecursos::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("editar")) {
        int tecla = 113; // F2
        // Editing from the menu goes through the grid's key handler, so it follows the same path
        // as pressing F2.
        MSFG_KeyDown(tecla, 0);
    } else if (palavra == QLatin1String("copiar"))
        Copiar();
    else if (palavra == QLatin1String("colar"))
        colar();
    else
        JanelaSeletor::ExecutaMenu(palavra);
}
