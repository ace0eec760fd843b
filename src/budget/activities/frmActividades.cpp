/*
 * Shows a budget's activities in a grid with their quantity, unit price and amount, and lets the
 * user sort them, sum cells, open an activity's composition and see where it is used.
 * CarregaActividades reads the rows, has MotorPrecos price them and keeps the results in
 * m_actividades, with m_indice leading from ID to position. The grid holds text and, in RowData,
 * the activity's ID; the other methods go from a row to its data through actividade(), so sorting
 * moves rows without touching the data. A reload replaces all the data, so IDs, not pointers, must
 * be carried across one.
 */
#include "budget/activities/frmActividades.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/pricedb/CopiaParaBaseDados.h"
#include "budget/composition/ComposicaoGrelha.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/ListasGrelha.h"
#include "budget/composition/MostraUtilizacao.h"
#include "common/Cores.h"
#include "common/grid/ColunasValores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

namespace {

namespace Texto = ListaArtigosTexto;

// Background of every second group of activities.
constexpr int kCorFaixaActividades = RGB(245, 245, 250);
constexpr int kCorReorcamentacaoActividades = RGB(170, 245, 190);

} // namespace

// Builds the window and loads it at once. The list follows the current mode, as m_conjunto stays
// unset.
frmActividades::frmActividades(QWidget *parent)
    : frmActividades(QStringLiteral("frmActividades"), parent)
{
    Form_Load();
}

// Fixes the set of tables the list reads. With cargaAdiada the load waits for the first showEvent:
// a virtual call made while this constructor runs would not reach a derived class's override.
frmActividades::frmActividades(const QString &formName, TabelasOrcamento::Conjunto conjunto, bool cargaAdiada, QWidget *parent)
    : frmActividades(formName, parent)
{
    m_conjunto = conjunto;
    m_cargaAdiada = cargaAdiada;
    if (!cargaAdiada)
        Form_Load();
}

// The part the other constructors share: it builds the grid, buttons and selection sum, and reads
// nothing from the database.
frmActividades::frmActividades(const QString &formName, QWidget *parent)
    : JanelaGrelha(formName, parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    setWindowTitle(Linguagens2::Traduz(121));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColUnidade;
    ComprimentoMaximo = {0, 0, 250, 5};

    auto botao = [this](const char *nome, int texto) {
        auto *b = new QPushButton(Linguagens2::Traduz(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Remover = botao("Remover", 201);
    Inserir = botao("Inserir", 202);
    UserControl11 = botao("UserControl11", 203);
    Ok = botao("Ok", 204);
    // Wraps a command so that an exception ends in MostraFalha, because Qt does not support
    // exceptions leaving a slot. The sort and close buttons are connected without it: they work on
    // loaded data and write nothing.
    auto comando = [this](void (frmActividades::*f)()) {
        return [this, f] {
            try {
                (this->*f)();
            } catch (const std::exception &e) {
                MostraFalha(e);
            }
        };
    };
    connect(Remover, &QPushButton::clicked, this, comando(&frmActividades::Remover_Click));
    connect(Inserir, &QPushButton::clicked, this, comando(&frmActividades::Inserir_Click));
    connect(UserControl11, &QPushButton::clicked, this, [this] { UserControl11_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // The row is resolved when the tip is asked for, so the text is still the right one after a
    // sort or a reload.
    ListasGrelha::DicaColuna(*MSFG, ColNome, [this](int r) {
        const Actividade *a = actividade(r);
        return a ? EscritaOrcamento::TextoLongoActividade(a->nome, a->textoLongo) : QString();
    });

    // Marks follow the activity (RowData is its ID); the figures summed are the loaded doubles.
    m_soma = std::make_unique<SomaSeleccao>(
        *MSFG,
        std::vector<SomaSeleccao::ColunaSomavel>{{ColQuantidade, SomaSeleccao::Formato::Numero},
                                                 {ColTotal, SomaSeleccao::Formato::Moeda}},
        [this](int r, int coluna) -> std::optional<double> {
            const Actividade *a = actividade(r);
            if (!a || MSFG->TextMatrix(r, coluna).trimmed().isEmpty())
                return std::nullopt;
            if (coluna == ColQuantidade)
                return a->quantidade;
            return DivisorMoeda != 0 ? a->custo * a->quantidade / DivisorMoeda : 0;
        },
        [this](int r) { RepoeCores(r); }, ColSoma);
}

// Defined here, where SomaSeleccao is a complete type, as the unique_ptr needs it to destroy the
// object.
frmActividades::~frmActividades() = default;

void frmActividades::Form_Load()
{
    // A 0 stands for a column without a heading in the text table; ptotal and nlinha get fixed
    // names just below.
    const int cabecalhos[NumColunas] = {3006, 3007, 3046, 3009, 3010, 3011, 3012, 0, 0, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c] ? Linguagens2::Traduz(cabecalhos[c]) : QString());
    MSFG->setTextMatrix(0, ColPTotal, QStringLiteral("ptotal"));
    MSFG->setTextMatrix(0, ColNLinha, QStringLiteral("nlinha"));
    MSFG->setColAlignment(ColGrupo, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColNome, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColUnidade, ui::FlexGrid::flexAlignCenterCenter);
    for (int c : {ColQuantidade, ColPreco, ColTotal})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightTop);
    CarregaActividades();
}

// Goes through the ID in RowData, because after a sort row r is no longer element r - 1 of
// m_actividades. Gives null for the heading row, a row out of range or an unknown ID. The pointer
// holds until the next CarregaActividades, which clears the vector.
const frmActividades::Actividade *frmActividades::actividade(int r) const
{
    if (r < 1 || r >= MSFG->Rows())
        return nullptr;
    const auto it = m_indice.find(MSFG->RowData(r));
    return it == m_indice.end() ? nullptr : &m_actividades[it->second];
}

// The cast is sound because this method is not const, and so the activities it reaches are not
// const objects either.
frmActividades::Actividade *frmActividades::actividadeEditavel(int r)
{
    return const_cast<Actividade *>(actividade(r));
}

// 0 means that the row has no activity; Actualizar relies on this.
qint64 frmActividades::IdLinha(int r) const
{
    const Actividade *a = actividade(r);
    return a ? a->id : 0;
}

// Searches the grid itself, since the position changes with sorting. Returns 0, the heading row,
// when the activity is not listed, so the result can be tested as a condition.
int frmActividades::LinhaDe(qint64 id) const
{
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->RowData(r) == id)
            return r;
    return 0;
}

// The amount in display currency, not rounded: a cost of 300, a quantity of 2 and a divisor of 200
// give 3. A divisor of 0 counts as 1.
double frmActividades::TotalMostrado(const Actividade &a)
{
    return a.custo * a.quantidade / (DivisorMoeda != 0 ? DivisorMoeda : 1);
}

// Follows the grid from top to bottom, so the lines come out in the order on screen, sorted or
// not.
std::vector<frmActividades::LinhaMostrada> frmActividades::LinhasMostradas() const
{
    std::vector<LinhaMostrada> linhas;
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (const Actividade *a = actividade(r))
            linhas.push_back({NomeGrupo(a->grupo), a->nome, TotalMostrado(*a)});
    return linhas;
}

// An ID that is not among the loaded groups gives an empty name.
QString frmActividades::NomeGrupo(qint64 grupo) const
{
    for (const auto &[id, nome] : m_grupos)
        if (id == grupo)
            return nome;
    return {};
}

// Without a set fixed at construction the current mode is asked at each call, so a change of mode
// takes effect at the next load.
TabelasOrcamento::Conjunto frmActividades::ConjuntoLista() const
{
    return m_conjunto.value_or(TabelasOrcamento::ConjuntoActual());
}

QString frmActividades::Tabela(const char *nome) const
{
    return DbOrcamento.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), ConjuntoLista()));
}

int frmActividades::TextoSemGrupos() const
{
    return 5210;
}

void frmActividades::CoresGrelha()
{
    if (ModoReorcamentacao)
        MSFG->setBackColor(kCorReorcamentacaoActividades);
}

// Reads and prices everything again, then refills the grid. A failed read is reported and does not
// stop the method: the grid then shows the activities read up to that point, and the redraw, flags
// and cursor are still restored.
void frmActividades::CarregaActividades()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier values are kept and put back at the end, so that a load started inside another
    // one does not end the outer one's loading state.
    const bool grelha = ACarregarGrelha, lista = ACarregarLista;
    ACarregarGrelha = ACarregarLista = true;
    MSFG->setRedraw(false);
    TXT->hide();
    Combo1->hide();
    EsqueceRealce();
    std::vector<MotorPrecos::Ciclo> ciclos;
    m_actividades.clear();
    m_indice.clear();
    m_grupos.clear();
    try {
        {
            db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
            while (rs.next())
                m_grupos.emplace_back(rs.toLong(0), rs.toText(1));
        }
        // Completa reads the composition rows in one go, which suits a list that prices every
        // activity. A proposal's restriction is set before the quantities are asked for.
        MotorPrecos motor(DbOrcamento, ConjuntoLista(), MotorPrecos::Leitura::Completa);
        if (const std::optional<qint64> proposta = Proposta())
            motor.RestringeProposta(*proposta);
        const std::unordered_map<qint64, double> quantidades = motor.QuantidadesActividades();
        // Ties of group and name broken by ID, so that every load lists them alike. A locked
        // budget of an older layout has no long texts.
        const bool textosLongos = DbOrcamento.hasField(TabelasOrcamento::Nome(QStringLiteral("Actividades"), ConjuntoLista()),
                                                       QStringLiteral("TextoLongo"));
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID, Grupo, Nome, Unidade, %2 FROM %1 ORDER BY Grupo, Nome, ID")
                                          .arg(Tabela("Actividades"), textosLongos ? QStringLiteral("TextoLongo") : QStringLiteral("NULL")));
        while (rs.next()) {
            Actividade a;
            a.id = rs.toLong(0);
            a.grupo = rs.toLong(1);
            a.nome = rs.toText(2);
            a.unidade = rs.toText(3);
            a.textoLongo = rs.toText(4);
            a.custo = motor.CustoActividade(a.id);
            // An activity missing from the map keeps the quantity a new Actividade starts with.
            if (const auto q = quantidades.find(a.id); q != quantidades.end())
                a.quantidade = q->second;
            // Numbers the activities from 1 in load order. The number belongs to the activity and
            // moves with it when the rows are sorted.
            a.nlinha = int(m_actividades.size()) + 1;
            // Must come before the push_back: the size at this moment is the position the activity
            // is about to take.
            m_indice.emplace(a.id, m_actividades.size());
            m_actividades.push_back(std::move(a));
        }
        // Copied out because the engine ends with this block, while the warning is shown after the
        // grid is filled.
        ciclos = motor.Ciclos();
    } catch (const std::exception &e) {
        qWarning() << "frmActividades: the activities could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    // Every second group shaded, counting the changes of group in load order.
    bool faixa = false;
    for (Actividade &a : m_actividades) {
        if (a.grupo != GrupoAnterior)
            faixa = !faixa;
        a.faixa = faixa;
        GrupoAnterior = a.grupo;
    }
    Combo1->clear();
    for (const auto &[id, nome] : m_grupos)
        Combo1->addItem(nome, id);
    // Going down to the heading row first discards the old rows before the new ones are made.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_actividades.size()));
    // Element i goes to row i + 1, as row 0 is the heading. This match holds until the rows are
    // sorted.
    for (std::size_t i = 0; i < m_actividades.size(); ++i)
        PreencheLinha(int(i) + 1, m_actividades[i]);
    NRegistos = int(m_actividades.size());
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    CoresGrelha();
    AjustaAlturas();
    // The grid, the flags and the cursor are back to normal before the loop warning, so the user
    // reads it with the list already drawn.
    MSFG->setRedraw(true);
    ACarregarGrelha = grelha;
    ACarregarLista = lista;
    QApplication::restoreOverrideCursor();
    // Stored loops have no price: the user is told which, and the list still shows.
    if (!ciclos.empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(ciclos), MsgBoxCentrada::Aviso);
}

// Writes a whole row from an activity. Both the load and the sort use it, so whatever a row shows
// has to be set here.
void frmActividades::PreencheLinha(int r, const Actividade &a)
{
    ui::FlexGridModel &m = MSFG->model();
    // Set first: RepoeCores below finds the activity through RowData and would otherwise colour
    // the row after its former occupant.
    MSFG->setRowData(r, a.id);
    m.setText(r, ColId, QString::number(a.id));
    m.setText(r, ColGrupo, NomeGrupo(a.grupo));
    m.setText(r, ColNome, a.nome);
    m.setText(r, ColUnidade, a.unidade);
    m.setText(r, ColNLinha, QString::number(a.nlinha));
    m.setText(r, ColSoma, QString());
    MostraFiguras(r, a);
    // Comes before the mark, as it resets the colours of the row's cells and would wipe the mark
    // out.
    RepoeCores(r);
    // A row of the selection sum keeps its mark wherever a sort or a reload puts it.
    if (m_soma && m_soma->ColunaSoma() != 0 && m_soma->Marcada(r)) {
        const int coluna = m_soma->ColunaSoma();
        m.setText(r, ColSoma, QStringLiteral("S"));
        m.changeStyles(r, coluna, r, coluna, [](ui::FlexCellStyle &s) {
            s.backColor = SomaSeleccao::CorMarca;
            s.foreColor = 0;
        });
    }
}

// The amount comes from the full doubles, not from the figures on show. With a cost of 3000, a
// divisor of 1 and a quantity of 0.333 the quantity reads 0.33, yet the amount is 999 and not 990.
void frmActividades::MostraFiguras(int r, const Actividade &a)
{
    ui::FlexGridModel &m = MSFG->model();
    const double divisor = DivisorMoeda != 0 ? DivisorMoeda : 1;
    const double total = TotalMostrado(a);
    m.setText(r, ColQuantidade, FuncoesPublicas::FormataNumero(a.quantidade, 2));
    m.setText(r, ColPreco, Texto::Moeda(a.custo / divisor));
    m.setText(r, ColTotal, Texto::Moeda(total));
    m.setText(r, ColPTotal, Texto::Simples(total));
}

void frmActividades::RepoeCores(int r)
{
    const Actividade *a = actividade(r);
    if (!a)
        return;
    // An unshaded row is written too, with -1, so that the colour of an earlier mark or band does
    // not stay behind.
    const int fundo = a->faixa ? kCorFaixaActividades : -1;
    MSFG->model().changeStyles(r, ColGrupo, r, ColPTotal, [fundo](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = -1;
    });
}

// Shows the figures already in memory again; it prices nothing, so a new cost must be stored in
// the activity first.
void frmActividades::CalculaLinha(int r)
{
    if (const Actividade *a = actividade(r))
        MostraFiguras(r, *a);
}

void frmActividades::AjustaAlturas()
{
    if (MSFG->Rows() > 1)
        FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColNome, *Label, &m_alturas);
}

void frmActividades::AjustaAlturaLinha(int r)
{
    ListasGrelha::AjustaAlturaLinha(*MSFG, *Label, ColNome, r);
}

// Reloads and returns to the same activity, column and scroll position. These are noted beforehand
// because the load empties the grid.
void frmActividades::Actualizar()
{
    const qint64 id = IdLinha(MSFG->Row());
    const int linha = MSFG->Row(), topo = MSFG->TopRow(), coluna = MSFG->Col();
    CarregaActividades();
    const int ultima = MSFG->Rows() - 1;
    // Also guards the clamps below: std::clamp is undefined when its upper limit is under the
    // lower one, as it would be with an empty list.
    if (ultima >= 1) {
        // The same activity when it is still there, else the same place.
        const int achada = id ? LinhaDe(id) : 0;
        // If the selected row 12 was the last one and its activity is gone, 12 is brought back to
        // 11.
        const int l = achada ? achada : std::clamp(linha, 1, ultima);
        const int c = std::clamp(coluna, 1, MSFG->Cols() - 1);
        MSFG->setTopRow(std::clamp(topo, 1, ultima));
        MSFG->select(l, c, l, c);
    }
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Returns true, after telling the user, when the budget is locked, closed or read-only; the caller
// must then stop before writing.
bool frmActividades::RecusaBloqueado()
{
    if (!OrcamentoBloqueado && DbOrcamento.isOpen() && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    return true;
}

// Reports the error, then reloads, so that the grid shows what the database holds and not a change
// that failed. Activity pointers taken earlier are invalid afterwards.
void frmActividades::MostraFalha(const std::exception &erro)
{
    ComposicaoGrelha::MostraFalhaEscrita("frmActividades", erro);
    Actualizar();
}

void frmActividades::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColNome, ColNome);
}

void frmActividades::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, TipoImpressao());
}

void frmActividades::MouseWheel(int keys, int rotation, int x, int y)
{
    // With the list's last row on show there is nothing further down to bring into view.
    if (rotation <= 0 && MSFG->RowIsVisible(MSFG->Rows() - 1))
        return;
    JanelaGrelha::MouseWheel(keys, rotation, x, y);
}

void frmActividades::Ok_Click()
{
    close();
}

void frmActividades::UserControl11_Click()
{
    // The heading plus at most one activity leaves nothing to sort.
    if (MSFG->Rows() <= 2)
        return;
    // Largest amount first, equal amounts in the order they were. Each row keeps its activity.
    std::vector<const Actividade *> ordem;
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (const Actividade *a = actividade(r))
            ordem.push_back(a);
    // Compares the amounts in escudos: they are all divided by the same currency divisor, so it is
    // not needed here. m_actividades itself keeps its order, which leaves m_indice and these
    // pointers valid.
    std::stable_sort(ordem.begin(), ordem.end(), [](const Actividade *x, const Actividade *y) {
        return x->custo * x->quantidade > y->custo * y->quantidade;
    });
    // Heights are noted by activity before any row is rewritten. Read inside the loop below, they
    // could come from a row that already holds another activity.
    std::unordered_map<qint64, int> alturas;
    for (int r = 1; r < MSFG->Rows(); ++r)
        alturas[MSFG->RowData(r)] = MSFG->RowHeight(r);
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    TXT->hide();
    Combo1->hide();
    EsqueceRealce();
    for (std::size_t i = 0; i < ordem.size(); ++i) {
        const int r = int(i) + 1;
        PreencheLinha(r, *ordem[i]);
        MSFG->setRowHeight(r, alturas[ordem[i]->id]);
    }
    MSFG->setTopRow(1);
    MSFG->setRedraw(redraw);
    DesenhaMoldura();
}

QString frmActividades::ContextoMenu() const
{
    return QStringLiteral("Atividades");
}

bool frmActividades::MenuDisponivel(const QString &palavra) const
{
    // Copying to the price database needs that database open; no other command is held back here.
    return palavra != QLatin1String("copiarparabasededados") || DbBaseDados.isOpen();
}

void frmActividades::copiarparabasededados()
{
    if (const Actividade *a = actividade(MSFG->Row()))
        CopiaParaBaseDados::Copia({a->id, true, ConjuntoLista()});
}

// Runs the command named by the menu's word; a word not listed does nothing. The single try covers
// the commands that write to the budget as well.
void frmActividades::ExecutaMenu(const QString &palavra)
{
    try {
        if (palavra == QLatin1String("editar"))
            MSFG_DblClick();
        else if (palavra == QLatin1String("utilizacao"))
            utilizacao();
        else if (palavra == QLatin1String("inserir"))
            Inserir_Click();
        else if (palavra == QLatin1String("eliminar"))
            Remover_Click();
        else if (palavra == QLatin1String("copiarparabasededados"))
            copiarparabasededados();
        else if (palavra == QLatin1String("copiar"))
            Copiar();
        else if (palavra == QLatin1String("colar"))
            colar();
    } catch (const std::exception &e) {
        MostraFalha(e);
    }
}

void frmActividades::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    // With the heading row alone there is no activity for the click to act on.
    if (MSFG->Rows() <= 1)
        return;
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
}

void frmActividades::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    m_soma->OcultaSoma();
    m_soma->AlargaIntervalo(MSFG->Row(), MSFG->RowSel());
    // Ctrl+click marks a quantity or an amount, or takes a marked one out of the sum.
    if (Shift == ui::vbCtrlMask
        && (m_soma->DesmarcaCelula(MSFG->Row(), MSFG->Col()) || m_soma->MarcaCelula(MSFG->Row(), MSFG->Col())))
        return;
    // Reached by a plain click, and by a Ctrl+click on a cell that could be neither marked nor
    // unmarked: both end the current sum.
    if (m_soma->Activa())
        LimpaSeleccao();
}

void frmActividades::MSFG_SelChange()
{
    m_soma->SeleccaoMudou();
    DesenhaMoldura();
}

void frmActividades::LimpaSeleccao()
{
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    m_soma->Limpa();
    MSFG->setRedraw(redraw);
}

void frmActividades::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (actividade(r))
        AbreComposicao(r);
}

// Opens the composition editor on the row's activity and, once it closes, brings the price on show
// up to date.
void frmActividades::AbreComposicao(int r)
{
    namespace tw = ui::twips;
    const Actividade *a = actividade(r);
    if (!a || !WindowRegistry::isRegistered(QStringLiteral("frmActvRec")))
        return;
    // Copied because a reload below empties m_actividades and leaves the pointer dangling.
    const qint64 id = a->id;
    try {
        std::unique_ptr<ChildWindow> editor(WindowRegistry::create(QStringLiteral("frmActvRec")));
        if (!editor)
            return;
        // The unique_ptr owns the editor; if closing deleted it as well, it would be destroyed
        // twice.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        // The editor is created by name and known here just as a ChildWindow, so its input travels
        // as properties, which must be set before runModal.
        editor->setProperty("NumeroActividadeSeleccionada", id);
        editor->setProperty("grupoi", QString::number(a->grupo));
        editor->setProperty("ActividadeDeOrcamento", true);
        // A proposal's activities are the re-budgeting copies, whatever the mode.
        editor->setProperty("TMais", ConjuntoLista() == TabelasOrcamento::Conjunto::TrabalhosMais);
        editor->setProperty("NomeBase", CaminhoOrcamento);
        // Centres an area of 8130 by 3930 twips over this window: with a width of 12000 and a left
        // of 300, the left edge is 3870 / 2 + 300 = 2235.
        editor->setProperty("estaLeft", (tw::width(*this) - 8130) / 2 + tw::left(*this));
        editor->setProperty("estaTop", (tw::height(*this) - 3930) / 2 + tw::top(*this));
        editor->setWindowTitle(a->nome);
        ui::dialogHost().runModal(*editor);
    } catch (const std::exception &e) {
        // MostraFalha has already reloaded the list, so there is nothing more to refresh.
        MostraFalha(e);
        return;
    }
    if (ActualizacaoAutomatica) {
        Actualizar();
    } else {
        // Only this activity's price is asked again; the rest waits for the next reload.
        try {
            // A new engine is needed, since one computes an activity once and would give the old
            // cost again. Reading on request limits it to what this activity reaches.
            MotorPrecos motor(DbOrcamento, ConjuntoLista());
            const double custo = motor.CustoActividade(id);
            if (const auto it = m_indice.find(id); it != m_indice.end())
                m_actividades[it->second].custo = custo;
        } catch (const std::exception &e) {
            MostraFalha(e);
            return;
        }
    }
    // The row of that activity, wherever a sort or the reload put it.
    if (const int linha = LinhaDe(id)) {
        CalculaLinha(linha);
        MSFG->select(linha, MSFG->Col(), linha, MSFG->Col());
    }
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmActividades::utilizacao()
{
    const Actividade *a = actividade(MSFG->Row());
    if (!a)
        return;
    // A failure here is reported without a reload, unlike in MostraFalha, so the list and its
    // selection stay as they are.
    try {
        UtilizacaoComposicao::Mostra(DbOrcamento, ConjuntoLista(), true, true, a->id, MSFG->TextMatrix(MSFG->Row(), ColNome),
                                     Proposta());
    } catch (const std::exception &e) {
        qWarning() << "frmActividades: where-used could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
}

// Lays out the grid, then the columns, then whatever depends on their widths. Drawing is held back
// until the end.
void frmActividades::Form_Resize()
{
    namespace tw = ui::twips;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    for (QPushButton *b : {Remover, Inserir, UserControl11, Ok})
        tw::setTop(*b, altura - 880 + 300);
    const int W = tw::width(*MSFG) - 320;
    // Shares of the usable width, adding up to 1: a W of 10000 gives 2200, 3900, 600 and three
    // times 1100. Columns with 0 are kept out of sight.
    const double partes[NumColunas] = {0, 0.22, 0.39, 0.06, 0.11, 0.11, 0.11, 0, 0, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(partes[c] * W));
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColNome, {ColGrupo});
    // Taken after the columns are adjusted, so that the list box matches the final width of the
    // group column.
    tw::setWidth(*Combo1, MSFG->ColWidth(ColGrupo));
    // "Sair" closes the strip at the right, after the list's own commands.
    tw::setLeft(*Ok, tw::left(*MSFG) + tw::width(*MSFG) - tw::width(*Ok));
    FuncoesPublicas::PosicionaBotoes(this, false);
    CoresGrelha();
    // Names wrap, so the row heights depend on the column widths and have to come after them.
    AjustaAlturas();
    MSFG->setRedraw(redraw);
    DesenhaMoldura();
}

void frmActividades::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // Qt sends a show event each time the window appears again; what follows is meant for the
    // first one.
    if (m_apresentada)
        return;
    m_apresentada = true;
    ListasGrelha::PrimeiraApresentacao(*this, 121);
    // The deferred load runs here, when the object is fully built, and before Form_Resize, which
    // needs the rows to set their heights.
    if (m_cargaAdiada)
        Form_Load();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
    Form_Resize();
}
