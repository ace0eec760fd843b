/*
 * Lists one type of the budget's resources and lets the user edit them, keeping the database
 * table, m_recursos and the grid rows in step. Actualizar saves the position, clears the sum marks
 * and has CarregaRecursos rebuild m_recursos from the database; PreencheLinha then draws each row
 * from its entry. For edits, PreparaValor vets the typed text, GravaCampo writes it, and
 * MostraValor carries it into m_recursos, the row and the total. The type shown comes from the
 * global OpcaoFiltro, and ConjuntoLista() picks the table set.
 */
#include "budget/resources/frmRecursos.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/pricedb/CopiaParaBaseDados.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/ListasGrelha.h"
#include "budget/engine/RecursosOrcamento.h"
#include "budget/composition/MostraUtilizacao.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kTextoPrecoNegativoRecursos = 5314;
constexpr int kTextoSemGruposOrcamento = 5330;
constexpr int kCorFaixaRecursos = RGB(242, 238, 252);

// The type shown: one another window left outside 0 to 4 shows materials and becomes it.
int recTipoMostrado()
{
    if (OpcaoFiltro < 0 || OpcaoFiltro > 4)
        OpcaoFiltro = 0;
    return OpcaoFiltro;
}

QString recTextoQuantidade(double q, int decimais)
{
    // Zero shows as a bare 0, without the decimals other quantities get.
    return q == 0 ? QStringLiteral("0") : FuncoesPublicas::FormataNumero(q, decimais);
}

} // namespace

frmRecursos::frmRecursos(QWidget *parent)
    : frmRecursos(QStringLiteral("frmRecursos"), TabelasOrcamento::Conjunto::Base, parent)
{
    // The delegated constructor takes a definite set, so Base only fills the parameter. Once
    // emptied, m_conjunto makes ConjuntoLista() ask for the current mode at every call, and the
    // list follows a change of mode at its next load.
    m_conjunto.reset(); // the current mode's
}

// Builds the controls and settings but reads no rows: a derived class's overrides, such as
// Proposta(), are not reached while this constructor runs, so loading waits for Form_Load.
frmRecursos::frmRecursos(const QString &formName, TabelasOrcamento::Conjunto conjunto, QWidget *parent)
    : ListaBaseDados(formName, 122, true, parent)
    , m_conjunto(conjunto)
{
    setTag(QString::fromLatin1(TagOrcamento));
    MSFG->setCols(NumColunas);
    PrimeiraColunaEditavel = ColNome;
    // The editable run is name to unit. The price is given apart because the quantity, which is
    // never typed, lies between them.
    UltimaColunaEditavel = ColUnidade;
    ColunaExtra1 = ColPreco;
    // The positions line up with Coluna: 100 for the name, 5 for the unit and 20 for the price.
    ComprimentoMaximo = {0, 0, 100, 5, 0, 20};
    Remover->setText(Linguagens2::Traduz(225));
    Inserir->setText(Linguagens2::Traduz(206));
    UserControl11 = new QPushButton(Linguagens2::Traduz(203), this);
    UserControl11->setObjectName(QStringLiteral("UserControl11"));
    connect(UserControl11, &QPushButton::clicked, this, [this] { UserControl11_Click(); });
    Label2 = new QLabel(Linguagens2::Traduz(228), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < int(Option1.size()); ++i) {
        // The button's index is also the resource type stored in the table, and 3015 + index is
        // its caption, so the order of the buttons cannot change alone.
        auto *opcao = new QRadioButton(Linguagens2::Traduz(3015 + i), this);
        opcao->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        opcao->setStyleSheet(QStringLiteral("background-color: white;"));
        connect(opcao, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1[std::size_t(i)] = opcao;
    }
    // Quantities add as numbers, costs as money from the cents each row shows.
    m_soma = std::make_unique<SomaSeleccao>(
        *MSFG,
        std::vector<SomaSeleccao::ColunaSomavel>{{ColQuantidade, SomaSeleccao::Formato::Numero},
                                                 {ColCusto, SomaSeleccao::Formato::Moeda}},
        [this](int linha, int coluna) -> std::optional<double> {
            // The header and rows without a loaded resource give no value. Costs come from the
            // stored cents, not from the cell's formatted text.
            const Recurso *r = recurso(linha);
            if (!r)
                return std::nullopt;
            return coluna == ColQuantidade ? r->quantidade : MotorPrecos::DeCentimos(r->centimos);
        },
        [this](int linha) {
            if (const Recurso *r = recurso(linha))
                PreencheLinha(linha, *r);
            MSFG->viewport()->update();
        },
        ColMarca);
}

// Defined here because the header only forward-declares SomaSeleccao, and the unique_ptr needs the
// complete type to destroy it.
frmRecursos::~frmRecursos() = default;

db::Database &frmRecursos::BaseLista() const
{
    return DbOrcamento;
}

bool frmRecursos::PodeEscrever()
{
    return !ListasGrelha::RecusaOrcamentoBloqueado();
}

int frmRecursos::TextoSemGrupos() const
{
    return kTextoSemGruposOrcamento;
}

void frmRecursos::MostraFalha(const std::exception &erro)
{
    ListasGrelha::AvisaFalhaOrcamento(objectName(), erro);
    // Reloading puts back what the database holds, so a value whose write failed does not stay on
    // the screen.
    Actualizar();
}

void frmRecursos::CoresGrelha()
{
    if (ModoReorcamentacao)
        MSFG->setBackColor(RGB(170, 245, 190));
}

TabelasOrcamento::Conjunto frmRecursos::ConjuntoLista() const
{
    return m_conjunto.value_or(TabelasOrcamento::ConjuntoActual());
}

QString frmRecursos::tabelaRecursos() const
{
    return TabelasOrcamento::Nome(QStringLiteral("Recursos"), ConjuntoLista());
}

int frmRecursos::TextoPrecoNegativo() const
{
    return kTextoPrecoNegativoRecursos;
}

void frmRecursos::Form_Load()
{
    DefineCabecalhos({3006, 3007, 3030, 3009, 3010, 3011, 3012, 3020, 0, 0, 0}, {-1, 1, 1, 4, 6, 6, 6, 6, -1, -1, -1});
    MSFG->setTextMatrix(0, ColPtotal, QStringLiteral("ptotal"));
    MSFG->setTextMatrix(0, ColNLinha, QStringLiteral("nlinha"));
    // setChecked does not emit clicked, so Option1_Click does not run here and the rows are loaded
    // once, by the call below.
    Option1[std::size_t(recTipoMostrado())]->setChecked(true);
    // Must follow DefineCabecalhos, whose general caption for the name column is replaced by the
    // type's name.
    MostraTituloTipo();
    CarregaRecursos();
}

void frmRecursos::DefineLargurasColunas(int W)
{
    // Shares of W in Coluna order, adding up to 1; the zeros hide the ID and the three working
    // columns. With W = 10000 the name column gets 3700.
    const double partes[NumColunas] = {0, 0.18, 0.37, 0.05, 0.10, 0.10, 0.10, 0.10, 0, 0, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(partes[c] * W));
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    int esquerda = 30;
    for (QRadioButton *o : Option1) {
        // The buttons start at 30, 1780, 3530, 5280 and 7030, each 1700 wide with a gap of 50, in
        // a row above the labels and the sort button.
        tw::move(*o, esquerda, altura - 880 - 100, 1700, 300);
        esquerda += 1750;
    }
    tw::setTop(*UserControl11, altura - 880 + 300);
    tw::setTop(*Label1, altura - 880 + 300);
    tw::setTop(*Label2, altura - 880 + 300);
    tw::setLeft(*Label1, largura - tw::width(*Label1) - 300);
    tw::setLeft(*Label2, largura - 3000 - tw::width(*Label1));
    tw::setLeft(*Combo2, largura - 5500 - tw::width(*Label1));
}

void frmRecursos::MostraTituloTipo()
{
    MSFG->setTextMatrix(0, ColNome, Linguagens2::Traduz(3015 + recTipoMostrado()));
}

void frmRecursos::Option1_Click(int Index)
{
    // This can also be invoked by name with any index, so it is limited first: 7 becomes 4. The
    // button is then checked if the call did not come from a click on it.
    OpcaoFiltro = std::clamp(Index, 0, 4);
    if (!Option1[std::size_t(OpcaoFiltro)]->isChecked())
        Option1[std::size_t(OpcaoFiltro)]->setChecked(true);
    MostraTituloTipo();
    Actualizar();
    if (TemLinhas()) {
        MSFG->setTopRow(1);
        MSFG->select(1, ColNome, 1, ColNome);
    }
    DesenhaMoldura();
}

// Finds the resource by the row's ID, not by its position, so grid and vector need not share an
// order. Null for the header, a row out of range or an unknown ID. The pointer lasts only until
// m_recursos is refilled, reordered or grown.
frmRecursos::Recurso *frmRecursos::recurso(int linha)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return nullptr;
    const qint64 id = IdLinha(linha);
    for (Recurso &r : m_recursos)
        if (r.id == id)
            return &r;
    return nullptr;
}

void frmRecursos::PreencheLinha(int linha, const Recurso &r)
{
    ui::FlexGridModel &m = MSFG->model();
    const double custo = MotorPrecos::DeCentimos(r.centimos);
    m.setText(linha, ColId, QString::number(r.id));
    MSFG->setRowData(linha, r.id);
    m.setText(linha, ColGrupo, r.grupo);
    m.setText(linha, ColNome, r.nome);
    m.setText(linha, ColUnidade, r.unidade);
    m.setText(linha, ColQuantidade, recTextoQuantidade(r.quantidade, DecimaisQuantidade()));
    // The stored price is divided by DivisorMoeda only for display; a divisor of 0 shows 0 instead
    // of dividing by it.
    m.setText(linha, ColPreco, ListaArtigosTexto::Moeda(DivisorMoeda != 0 ? r.preco / DivisorMoeda : 0));
    m.setText(linha, ColCusto, r.quantidade == 0 ? QStringLiteral("0") : ListaArtigosTexto::Moeda(custo));
    m.setText(linha, ColData, r.data);
    m.setText(linha, ColPtotal, QString::number(custo, 'g', 15));
    m.setText(linha, ColNLinha, QString::number(linha));
    m.setText(linha, ColMarca, m_soma->Marcada(linha) ? QStringLiteral("S") : QString());
    // The colour is written for unshaded rows too, as -1, so that a shade left by the row's
    // previous resource goes away after a sort.
    const int faixa = r.faixa ? kCorFaixaRecursos : -1;
    m.changeStyles(linha, ColGrupo, linha, ColData, [faixa](ui::FlexCellStyle &s) { s.backColor = faixa; });
    // Comes after the shading, which covers the same cells and would otherwise paint over the
    // mark.
    if (m_soma->Marcada(linha)) {
        const int c = m_soma->ColunaSoma();
        m.changeStyles(linha, c, linha, c, [](ui::FlexCellStyle &s) { s.backColor = SomaSeleccao::CorMarca; });
    }
}

void frmRecursos::CarregaRecursos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier values are put back at the end instead of false, so a load started inside
    // another does not end the outer one's protection. While ACarregarGrelha is set,
    // MSFG_SelChange leaves the sum alone.
    const bool grelha = ACarregarGrelha, lista = ACarregarLista;
    ACarregarGrelha = ACarregarLista = true;
    MSFG->setRedraw(false);
    MSFG->setRows(1);
    TXT->hide();
    Combo1->hide();
    m_recursos.clear();
    EsqueceLidos();
    std::vector<MotorPrecos::Ciclo> ciclos;
    try {
        CarregaGrupos();
        const TabelasOrcamento::Conjunto conjunto = ConjuntoLista();
        const auto quantidades = RecursosOrcamento::QuantidadesUtilizadas(DbOrcamento, conjunto, &ciclos, Proposta());
        bool faixa = false;
        QString grupoAnterior;
        // Needed besides the name comparison: a first group with an empty name would equal the
        // empty grupoAnterior and start unshaded.
        bool primeira = true;
        for (RecursosOrcamento::LinhaRecurso &l : RecursosOrcamento::Linhas(DbOrcamento, conjunto, recTipoMostrado(), quantidades)) {
            // Every second group shaded, the first one of every load included.
            if (primeira || l.grupo != grupoAnterior)
                faixa = !faixa;
            primeira = false;
            grupoAnterior = l.grupo;
            // Keeps the values as read, by ID. This and the group comparison must come before the
            // moves below, which leave the strings of l unspecified.
            GuardaLido(l.id, {{QStringLiteral("Grupo"), l.grupoId},
                              {QStringLiteral("Nome"), l.nome},
                              {QStringLiteral("Unidade"), l.unidade},
                              {QStringLiteral("PrecoUnitario"), l.precoUnitario}});
            Recurso r;
            r.id = l.id;
            r.grupo = std::move(l.grupo);
            r.nome = std::move(l.nome);
            r.unidade = std::move(l.unidade);
            r.data = std::move(l.data);
            r.quantidade = l.quantidade;
            r.preco = l.precoUnitario;
            r.faixa = faixa;
            // Quantity times stored price, in the display currency, then turned into whole cents:
            // 2.5 units at 1000 with a divisor of 200 cost 12.5.
            r.centimos = MotorPrecos::EmCentimos(DivisorMoeda != 0 ? r.quantidade * r.preco / DivisorMoeda : 0);
            m_recursos.push_back(std::move(r));
        }
    } catch (const std::exception &e) {
        // A failed read does not leave the function: the grid is rebuilt from what m_recursos
        // holds, and the redraw, flags and cursor are restored below.
        qWarning() << "frmRecursos: the resources could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    MSFG->setRows(1 + int(m_recursos.size()));
    for (std::size_t i = 0; i < m_recursos.size(); ++i)
        PreencheLinha(int(i) + 1, m_recursos[i]);
    NRegistos = int(m_recursos.size());
    CalculaTotal();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    AjustaAlturas();
    MSFG->setRedraw(true);
    ACarregarGrelha = grelha;
    ACarregarLista = lista;
    QApplication::restoreOverrideCursor();
    // The cycle warning waits until the grid is complete and the normal cursor is back, as the
    // message box stops here until it is answered.
    if (!ciclos.empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(ciclos), MsgBoxCentrada::Aviso);
}

void frmRecursos::Actualizar()
{
    // The position is taken before the rows are emptied, and the marks are cleared because they go
    // by row number, which may belong to another resource after the load.
    const Posicao p = GuardaPosicao();
    m_soma->Limpa();
    CarregaRecursos();
    RestauraPosicao(p);
}

double frmRecursos::ptotal() const
{
    // Adding cents keeps the total equal to the sum of the costs on screen: with two decimals, two
    // costs of 1.004 show as 1.00 each and total 2.00, not 2.01.
    qint64 total = 0;
    for (const Recurso &r : m_recursos)
        total += r.centimos;
    return MotorPrecos::DeCentimos(total);
}

void frmRecursos::CalculaTotal()
{
    Label1->setText(ListaArtigosTexto::Moeda(ptotal()) + SimboloMoeda);
}

void frmRecursos::UserControl11_Click()
{
    // With the header counted, two rows or fewer mean at most one resource and nothing to sort.
    if (MSFG->Rows() <= 2)
        return;
    // Largest cost first, equal costs in load order; each row keeps its resource and its marks.
    std::vector<const Recurso *> ordem;
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (const Recurso *x = recurso(r))
            ordem.push_back(x);
    std::stable_sort(ordem.begin(), ordem.end(), [](const Recurso *x, const Recurso *y) { return x->centimos > y->centimos; });
    // The pointers in ordem lead into m_recursos, so the sorted copies must be complete before the
    // vector is replaced.
    std::vector<Recurso> copia;
    for (const Recurso *x : ordem)
        copia.push_back(*x);
    m_soma->Limpa();
    m_recursos = std::move(copia);
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    TXT->hide();
    Combo1->hide();
    for (std::size_t i = 0; i < m_recursos.size(); ++i)
        PreencheLinha(int(i) + 1, m_recursos[i]);
    AjustaAlturas();
    MSFG->setTopRow(1);
    MSFG->select(1, ColPtotal, 1, ColPtotal);
    MSFG->setRedraw(redraw);
    DesenhaMoldura();
}

bool frmRecursos::PreparaValor(int coluna, const QString &texto, ValorEscrito &valor)
{
    // The quantity, cost and date follow from the rest: nothing is typed into them.
    if (coluna == ColQuantidade || coluna >= ColCusto)
        return false;
    return PreparaValorRecurso(coluna, texto, valor, TextoPrecoNegativo());
}

void frmRecursos::GravaCampo(int linha, int coluna, const ValorEscrito &valor)
{
    GravaCampoRecurso(tabelaRecursos(), linha, coluna, valor, true);
    if (coluna == ColGrupo)
        if (Recurso *r = recurso(linha))
            r->grupo = NomeGrupo(ValorGrupo(valor.valor).toLong());
}

void frmRecursos::MostraValor(int linha, int coluna, const ValorEscrito &valor)
{
    // The resource is changed first and the row drawn from it, so cell, cost and total agree.
    // After a change of group the row keeps its place and shade until the next load.
    Recurso *r = recurso(linha);
    if (!r) {
        ListaBaseDados::MostraValor(linha, coluna, valor);
        return;
    }
    switch (coluna) {
    case ColGrupo:
        r->grupo = valor.mostrado;
        break;
    case ColNome:
        r->nome = valor.mostrado;
        break;
    case ColUnidade:
        r->unidade = valor.mostrado;
        break;
    case ColPreco:
        r->preco = valor.valor.toDouble();
        r->data = DataPrecoBaseDados();
        // The quantity stays as loaded; only the cost follows the price. With 4 units and a
        // divisor of 200, going from 500 to 600 takes it from 10 to 12.
        r->centimos = MotorPrecos::EmCentimos(DivisorMoeda != 0 ? r->quantidade * r->preco / DivisorMoeda : 0);
        break;
    default:
        break;
    }
    PreencheLinha(linha, *r);
    if (coluna == ColNome)
        AjustaAlturaLinha(linha);
    CalculaTotal();
}

void frmRecursos::Inserir_Click()
{
    if (!PodeEscrever())
        return;
    const QString tabela = tabelaRecursos();
    // A group of 0 means there is none to insert into, and nothing is written.
    const qint64 grupo = GrupoParaNovaLinha(tabela);
    if (grupo == 0)
        return;
    const QString data = DataPrecoBaseDados();
    // The row takes the type on show, so it still belongs to this list after a reload.
    DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ' ', ' ', 0, ?)")
                            .arg(DbOrcamento.quotedTable(tabela)),
                        {grupo, qint64(recTipoMostrado()), data});
    Recurso r;
    r.id = DbOrcamento.lastInsertId();
    r.grupo = NomeGrupo(grupo);
    r.nome = r.unidade = QStringLiteral(" ");
    r.data = data;
    m_recursos.push_back(r);
    // Read before the row is added: the old row count is the number of the new last row.
    const int linha = MSFG->Rows();
    MostraNovaLinha(std::vector<QString>(NumColunas));
    PreencheLinha(linha, r);
    NRegistos = int(m_recursos.size());
    DesenhaMoldura();
}

bool frmRecursos::RecusaRemocao()
{
    if (!ModoReorcamentacao)
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(537), MsgBoxCentrada::Ok);
    return true;
}

// The row argument is unused: the removal acts on the grid's current row, which Remover_Click
// passes. UNION ALL keeps every use, so two articles and one activity count as 3; a plain UNION
// would merge the equal IDs into 1.
bool frmRecursos::RemoveRecurso(int)
{
    // The compositions that hold it are asked about first, and lose their lines with it.
    RemoveLinhaActual(QStringLiteral("Recursos"),
                      QStringLiteral("SELECT COUNT(*) FROM (SELECT Recurso FROM ActvRecursos UNION ALL "
                                     "SELECT Recurso FROM ArtgRecursos) T WHERE T.Recurso = ?"),
                      1040);
    // Loading and inserting leave NRegistos equal to the number of data rows, so a difference
    // after the call is taken as a removed row.
    return MSFG->Rows() - 1 != NRegistos;
}

void frmRecursos::Remover_Click()
{
    if (RecusaRemocao())
        return;
    if (!TemLinhas() || IdLinha(MSFG->Row()) == 0)
        return;
    const int linha = MSFG->Row();
    if (!RemoveRecurso(linha))
        return;
    // m_recursos still holds the removed resource until this reload, which also renews the total
    // and the shading.
    Actualizar();
    if (TemLinhas()) {
        // Stays at the same position, or on the new last row: removing row 5 of 5 selects row 4.
        // TemLinhas() ensures the upper limit is at least 1, as clamp requires.
        const int l = std::clamp(linha, 1, MSFG->Rows() - 1);
        MSFG->select(l, ColNome, l, ColNome);
    }
    DesenhaMoldura();
}

void frmRecursos::utilizacao()
{
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (id == 0)
        return;
    try {
        UtilizacaoComposicao::Mostra(DbOrcamento, ConjuntoLista(), true, false, id, MSFG->TextMatrix(linha, ColNome), Proposta());
    } catch (const std::exception &e) {
        qWarning() << objectName() << ": where-used could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
}

void frmRecursos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Ctrl+2: the direct-price list.
    if (KeyCode == ui::vbKey2 && Shift == ui::vbCtrlMask) {
        if (ChildWindow *precos = WindowRegistry::open(QStringLiteral("frmPrecosDirectos"))) {
            precos->raise();
            if (QWidget *grelha = precos->findChild<QWidget *>(QStringLiteral("MSFG")))
                grelha->setFocus(Qt::OtherFocusReason);
        }
        // The key is used up here and does not reach the base list's own handling.
        return;
    }
    ListaBaseDados::MSFG_KeyDown(KeyCode, Shift);
}

void frmRecursos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base handles the press first. Only Ctrl alone counts for the sum; Ctrl with Shift is
    // passed on as an ordinary press.
    ListaBaseDados::MSFG_MouseDown(Button, Shift, x, y);
    if (!TemLinhas())
        return;
    m_soma->Pressao(Shift == ui::vbCtrlMask);
}

void frmRecursos::MSFG_SelChange()
{
    ListaBaseDados::MSFG_SelChange();
    if (ACarregarGrelha || !TemLinhas())
        return;
    m_soma->SeleccaoMudou();
}

QString frmRecursos::ContextoMenu() const
{
    return QStringLiteral("Recursos");
}

void frmRecursos::copiarparabasededados()
{
    CopiaParaBaseDados::Copia({IdLinha(MSFG->Row()), false, ConjuntoLista()});
}

void frmRecursos::ExecutaMenu(const QString &palavra)
{
    // Only the copy to the price database is handled here; every other menu word goes to the base
    // list.
    if (palavra == QLatin1String("copiarparabasededados"))
        copiarparabasededados();
    else
        ListaBaseDados::ExecutaMenu(palavra);
}

void frmRecursos::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, TipoImpressao());
}
