/*
 * Edits the composition of one activity, NumeroActividadeSeleccionada, in the budget or in the
 * price database: its sub-activities and resources, their quantities and prices. A load fills
 * m_linhas from the pricing engine, and grid row r shows element r - 1, so the handlers look the
 * line up before acting on it. Every write first asks PodeEscrever and goes to the tables that
 * Base and ConjuntoTabelas choose. New components come from picker windows and pass InsereLigacao,
 * which refuses repeated links and loops. Loading waits for the first showing, so members set
 * after construction still count.
 */
#include "budget/activities/frmActvRec.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/composition/ComposicaoGrelha.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/composition/MostraUtilizacao.h"
#include "common/grid/ColunasValores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <memory>

namespace {

namespace Texto = ListaArtigosTexto;

// The names under which the pickers are looked up in WindowRegistry, both to enable their buttons
// and to open them.
const char *const kSeletorActividades = "frmInserirActividades";
const char *const kSeletorRecursos = "frmInserirRecursos";

} // namespace

// The budget's tag is provisional: Form_Load sets it again once it is known which database the
// activity belongs to. Ok is given for both dialog buttons, and there is nothing to cancel, as
// each edit is stored when it is made.
frmActvRec::frmActvRec(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmActvRec"), parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    ConstroiControlos();
    DefineBotoesDialogo(Ok, Ok);
}

frmActvRec::~frmActvRec() = default;

void frmActvRec::ConstroiControlos()
{
    ComposicaoGrelha::PreparaGrelha(*MSFG);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColPreco;
    // The longest text for each column, by column number. The four that are not zero belong to the
    // editable columns, name to price; the unit's 5 agrees with the cut made in GravaCelula.
    ComprimentoMaximo = {0, 0, 0, 100, 5, 50, 50, 0, 0};

    auto botao = [this](const char *nome, int texto) {
        auto *b = new QPushButton(Linguagens2::Traduz(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Ok = botao("Ok", 204);
    Inserir = botao("Inserir", 206);
    InserirActv = botao("InserirActv", 202);
    Remover = botao("Remover", 315);
    UserControl11 = botao("UserControl11", 206);
    UserControl13 = botao("UserControl13", 202);
    UserControl11->setText(QStringLiteral("+"));
    UserControl13->setText(QStringLiteral("+"));
    Inserir->setToolTip(Linguagens2::Traduz(5150));
    InserirActv->setToolTip(Linguagens2::Traduz(5151));
    Remover->setToolTip(Linguagens2::Traduz(5152));
    UserControl11->setToolTip(Linguagens2::Traduz(5153) + QLatin1Char('\n') + Linguagens2::Traduz(5154));
    UserControl13->setToolTip(Linguagens2::Traduz(5155) + QLatin1Char('\n') + Linguagens2::Traduz(5156));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(Linguagens2::Traduz(207), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    CriaImagemAjuda();

    // Every button runs its handler through this wrapper: an exception must not travel out of a
    // slot into Qt's event loop, so it is caught and logged with the handler's name.
    auto liga = [this](QPushButton *b, void (frmActvRec::*handler)(), const char *nome) {
        connect(b, &QPushButton::clicked, this, [this, handler, nome] {
            try {
                (this->*handler)();
            } catch (const std::exception &e) {
                qWarning() << "frmActvRec:" << nome << e.what();
            }
        });
    };
    liga(Ok, &frmActvRec::Ok_Click, "Ok_Click");
    liga(Inserir, &frmActvRec::Inserir_Click, "Inserir_Click");
    liga(InserirActv, &frmActvRec::InserirActv_Click, "InserirActv_Click");
    liga(Remover, &frmActvRec::Remover_Click, "Remover_Click");
    liga(UserControl11, &frmActvRec::UserControl11_Click, "UserControl11_Click");
    liga(UserControl13, &frmActvRec::UserControl13_Click, "UserControl13_Click");
    ActualizaBotoesInsercao();
}

// Runs when the controls are built and again at the first load, as a picker may have registered in
// between.
void frmActvRec::ActualizaBotoesInsercao()
{
    // A picker that has not registered leaves its buttons present and disabled.
    for (auto [botoes, picker] : {std::pair{std::pair{InserirActv, UserControl13}, kSeletorActividades},
                                  std::pair{std::pair{Inserir, UserControl11}, kSeletorRecursos}}) {
        const bool registado = WindowRegistry::isRegistered(QString::fromLatin1(picker));
        for (QPushButton *b : {botoes.first, botoes.second}) {
            b->setEnabled(registado);
            if (!registado)
                b->setToolTip(Linguagens2::Traduz(5099));
        }
    }
}

// Loads on the first showing alone; a window hidden and shown again keeps its lines.
void frmActvRec::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

void frmActvRec::Form_Load()
{
    namespace tw = ui::twips;
    // Set before any work, so that a show event arriving during the load cannot start a second
    // one.
    m_carregada = true;
    setTag(QString::fromLatin1(ActividadeDeOrcamento ? TagOrcamento : TagBaseDados));
    // The size, in twips, is the one Ok_Click saved last. Form_Resize then applies its minimum, so
    // the default width of 8200 ends up as 9000.
    const double altura = settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ActvRecH"), 6000);
    const double largura = settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ActvRecW"), 8200);
    // The move can cause a resize, and Form_Resize clears ACarregar when it finds it set; the
    // saved value puts the flag back as it was.
    const bool aCarregar = ACarregar;
    tw::move(*this, estaLeft, estaTop, largura, altura);
    ACarregar = aCarregar;
    // Opened from there, the window offers no button that adds or removes lines; Ok stays.
    if (DeMapaComparativo)
        for (QPushButton *b : {Remover, Inserir, InserirActv, UserControl11, UserControl13})
            b->hide();
    ActualizaBotoesInsercao();
    CarregaFlexGrid();
    Form_Resize();
    DesenhaMoldura();
}

// The one place that chooses the database. Reads, writes and the pricing engine all take it from
// here, so they cannot end up on different ones.
db::Database &frmActvRec::Base() const
{
    return ActividadeDeOrcamento ? DbOrcamento : DbBaseDados;
}

// For a budget activity either flag is enough, and both lead to the same set; they differ only in
// the colours Form_Resize gives the grid.
TabelasOrcamento::Conjunto frmActvRec::ConjuntoTabelas() const
{
    // The price database has no re-budgeting copies.
    return ActividadeDeOrcamento && (ModoReorcamentacao || TMais) ? TabelasOrcamento::Conjunto::Reorcamentacao
                                                                   : TabelasOrcamento::Conjunto::Base;
}

// The name comes back already quoted for SQL. Calls that need the plain table name, such as
// TamanhoCampo, take it from TabelasOrcamento::Nome instead.
QString frmActvRec::Tabela(const char *nome) const
{
    return Base().quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), ConjuntoTabelas()));
}

// Row 1 is element 0; the header and rows past the last give null. The pointer is into m_linhas,
// so it must not be used after CarregaFlexGrid has run.
const MotorPrecos::LinhaActividade *frmActvRec::linha(int r) const
{
    if (r < 1 || r > int(m_linhas.size()))
        return nullptr;
    return &m_linhas[std::size_t(r - 1)];
}

// Reads groups, lines, total and loops, then rebuilds the whole grid. Most writes end here, and
// refused ones too, so that the cells go back to what is stored.
void frmActvRec::CarregaFlexGrid()
{
    // The earlier value is restored at the end and not simply cleared, so a load started inside
    // another leaves the outer one marked as running.
    const bool carregava = ACarregarGrelha;
    ACarregarGrelha = true;
    MSFG->setRedraw(false);
    ComposicaoGrelha::Cabecalhos(*MSFG, 1180, 6);

    std::vector<MotorPrecos::Ciclo> ciclos;
    // Emptied before reading, so that a failed read does not leave the previous lines on show.
    m_linhas.clear();
    m_grupos.clear();
    m_precoTotal = 0;
    try {
        db::Recordset rs = Base().openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            m_grupos.emplace_back(rs.value(0).toLong(), rs.value(1).toText());
        MotorPrecos motor(Base(), ConjuntoTabelas());
        m_linhas = motor.LinhasActividade(NumeroActividadeSeleccionada);
        // The engine's cost is divided by DivisorMoeda for display: with a divisor of 200, a cost
        // of 500 shows as 2.5. A divisor of zero gives 0 instead of a division by zero.
        m_precoTotal = DivisorMoeda != 0 ? motor.CustoActividade(NumeroActividadeSeleccionada) / DivisorMoeda : 0;
        ciclos = motor.Ciclos();
    } catch (const std::exception &e) {
        qWarning() << "frmActvRec: the composition could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    MSFG->setRows(1 + int(m_linhas.size()));
    // Ends as the last row that holds a sub-activity, or 0 when there is none: two sub-activities
    // followed by three resources give 2.
    UltimaLinhaActividade = 0;
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].actividade)
            UltimaLinhaActividade = int(i) + 1;
        CarregaLinha(int(i) + 1, m_linhas[i]);
    }
    MostraPrecoTotal();
    // With lines present the cursor starts on the first quantity; an empty composition has only
    // the header, and nothing is selected.
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColQuantidade, 1, ColQuantidade);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // The columns follow what was loaded: every figure, unit and group whole.
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColNome, {ColTipo, ColGrupo, ColUnidade}, 2500);
    MSFG->setRedraw(true);
    ACarregarGrelha = carregava;
    // A stored loop is told once per window; the editor still opens, to let the user mend it.
    if (!ciclos.empty() && !m_ciclosAvisados) {
        // Marked before the message is shown, so a reload while it is open does not show it again.
        m_ciclosAvisados = true;
        AvisaCiclos(ciclos);
    }
}

void frmActvRec::AvisaCiclos(const std::vector<MotorPrecos::Ciclo> &ciclos)
{
    MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(ciclos), MsgBoxCentrada::Aviso);
}

void frmActvRec::CarregaLinha(int r, const MotorPrecos::LinhaActividade &l)
{
    ComposicaoGrelha::CarregaLinha(*MSFG, *Label, r, l, m_grupos, grupoi, false);
}

void frmActvRec::MostraPrecoLinha(int r, const MotorPrecos::LinhaActividade &l)
{
    ComposicaoGrelha::MostraPrecoLinha(*MSFG, r, l);
}

// m_precoTotal is already in the display currency, so it is only formatted here; dividing again
// would be wrong.
void frmActvRec::MostraPrecoTotal()
{
    Label1->setText(Texto::Moeda(m_precoTotal) + SimboloMoeda);
}

void frmActvRec::RecarregaGrelha()
{
    CarregaFlexGrid();
    MSFG->setFocus(Qt::OtherFocusReason);
}

// Brings the prices up to date without rebuilding the rows, so order and selection stay. A new
// engine prices the sub-activities and the total from what is stored now; resource lines keep the
// price in m_linhas, which GravaCelula has already updated. If the reading fails, the last known
// total is shown.
void frmActvRec::CalculaPrecoTotal()
{
    try {
        MotorPrecos motor(Base(), ConjuntoTabelas());
        for (std::size_t i = 0; i < m_linhas.size(); ++i) {
            MotorPrecos::LinhaActividade &l = m_linhas[i];
            if (l.actividade)
                l.preco = motor.CustoActividade(l.componente);
            MostraPrecoLinha(int(i) + 1, l);
        }
        m_precoTotal = DivisorMoeda != 0 ? motor.CustoActividade(NumeroActividadeSeleccionada) / DivisorMoeda : 0;
    } catch (const std::exception &e) {
        qWarning() << "frmActvRec: the prices could not be read:" << e.what();
    }
    MostraPrecoTotal();
}

// Lays the window out in twips and gives the grid its colours. Below the smallest size it only
// enlarges the window and leaves the layout to the resize that follows.
void frmActvRec::Form_Resize()
{
    namespace tw = ui::twips;
    // The flag makes one resize pass without a layout and is used up by it.
    if (ACarregar) {
        ACarregar = false;
        return;
    }
    const int altura = std::max(tw::height(*this), 3900);
    const int largura = std::max(tw::width(*this), 9000);
    if (altura != tw::height(*this) || largura != tw::width(*this)) {
        tw::move(*this, tw::left(*this), tw::top(*this), largura, altura);
        return; // the resize this causes lays the window out
    }
    // The column of buttons as wide as its widest caption needs, the grid giving up the rest.
    int larguraBotoes = 1000;
    // Captions are translated, so their width is not known beforehand; 1000 is the least.
    for (QPushButton *b : {Remover, InserirActv, Inserir, Ok})
        larguraBotoes = std::max(larguraBotoes, tw::fromPixelsX(b->sizeHint().width()));
    // At the smallest width, 9000, with buttons of 1000, the grid gets 7300. The 700 kept back
    // holds the margins and the narrow "+" buttons.
    const int larguraGrelha = largura - 700 - larguraBotoes;
    tw::move(*MSFG, 30, 30, larguraGrelha, altura - 1200);
    // A first width for the name, 7300 - 4270 - 600 = 2430 in the same example and never under
    // 300; AjustaColunasValores then fits the columns to their content.
    MSFG->setColWidth(ColNome, std::max(larguraGrelha - 4270 - 600, 300));
    MSFG->setColWidth(ColPrecoSimples, 0);
    // Every figure, unit and group whole; the name takes what is left.
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColNome, {ColTipo, ColGrupo, ColUnidade}, 2500);
    // The total ends where the grid's width ends: 2500 wide from 4800, it reaches 7300, under the
    // figures.
    tw::move(*Label1, larguraGrelha - 2500, altura - 880, 2500, 300);
    tw::move(*Label2, largura - 4000 - 1500, altura - 880, 1500, 300);
    // Buttons are 360 high and 420 apart, so their tops fall at 30, 450, 870 and 1290.
    int topo = 30;
    const int esquerdaBotoes = largura - 550 - larguraBotoes;
    for (QPushButton *b : {Remover, InserirActv, Inserir, Ok}) {
        tw::move(*b, esquerdaBotoes, topo, larguraBotoes, 360);
        topo += 420;
    }
    // Each "+" stands beside its own button and takes its top from it, so these moves must follow
    // the loop above.
    tw::move(*UserControl13, esquerdaBotoes + larguraBotoes + 10, tw::top(*InserirActv), 360, 360);
    tw::move(*UserControl11, esquerdaBotoes + larguraBotoes + 10, tw::top(*Inserir), 360, 360);
    tw::move(*Picture8, largura - 500, altura - 880, 300, 300);
    // Later choices override earlier ones: the price database's colour, then the budget's own,
    // then re-budgeting, then TMais, which wins when both modes are on.
    int fundo = CorFundoBaseDados, grelha = MSFG->GridColor();
    if (ActividadeDeOrcamento)
        fundo = MSFG->BackColor();
    if (ActividadeDeOrcamento && ModoReorcamentacao) {
        fundo = CorFundoReorcamento;
        grelha = CorGrelhaReorcamento;
    }
    if (ActividadeDeOrcamento && TMais) {
        fundo = CorFundoTrabalhosMais;
        grelha = CorGrelhaTrabalhosMais;
    }
    MSFG->setBackColor(fundo);
    MSFG->setGridColor(grelha);
    DesenhaMoldura();
}

// The gate before every write. It tells the user the reason itself in the budget's case, so
// callers just return on false.
bool frmActvRec::PodeEscrever()
{
    if (!ActividadeDeOrcamento)
        return VerificaAdministrador(); // the price database is written only in administrator mode
    // A locked budget, one that is not open and one opened read-only all get the same message.
    if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return false;
    }
    return true;
}

void frmActvRec::MostraFalhaEscrita(const std::exception &erro)
{
    ComposicaoGrelha::MostraFalhaEscrita("frmActvRec", erro);
}

// Stores one edited cell of row r. The text is checked and turned into table, record, field and
// value; the number limits are tested, the field is written, and only then do m_linhas, the cell
// and the prices change. False means that nothing was stored.
bool frmActvRec::GravaCelula(int r, int coluna, const QString &texto)
{
    const MotorPrecos::LinhaActividade *actual = linha(r);
    if (!actual)
        return false;
    // The work is done on a copy, so a refusal at any later step leaves the loaded line as it was.
    MotorPrecos::LinhaActividade l = *actual;
    // Nothing is written, yet the result is true: the edit is passed over, not refused.
    if (coluna == ColPreco && l.actividade)
        return true; // a sub-activity's price is its composition's
    if (!PodeEscrever()) {
        CarregaFlexGrid();
        return false;
    }
    // Only the edited field is written: the quantity to the link, the rest to the component.
    QString tabela;
    qint64 id = 0;
    QString campo;
    db::Value valor;
    QString mostrado = texto;
    // Filled for a price alone; that it is not empty is what tells GravaCampo below that the edit
    // concerns a dated field.
    QString data;
    if (coluna == ColNome || coluna == ColUnidade) {
        // Name and unit belong to the component itself, so every other composition that uses it
        // sees the change as well.
        tabela = QLatin1String(l.actividade ? "Actividades" : "Recursos");
        id = l.componente;
        campo = QLatin1String(coluna == ColNome ? "Nome" : "Unidade");
        const std::optional<QString> nome = FuncoesPublicas::NomeEscrito(texto, coluna == ColUnidade);
        if (!nome)
            return false; // told; the cell keeps what is stored
        mostrado = coluna == ColUnidade ? nome->left(5).trimmed() : *nome;
        valor = mostrado;
    } else if (coluna == ColQuantidade || coluna == ColPreco) {
        // Set when the text was a calculation. The cell then shows the formatted result in place
        // of what was typed, while the value stored is the full number: for 10/3 the quotient
        // itself, not its rounded text.
        bool expressao = false;
        const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(texto, &expressao);
        if (!v) {
            // The refused text is replaced by what the cell showed before the edit.
            MSFG->setTextMatrix(r, coluna, TextoAntesEdicao);
            return false;
        }
        if (expressao)
            mostrado = FuncoesPublicas::FormataNumero(*v, 3);
        // Each number may be fine alone and still make a line amount no total can add exactly.
        if (!ComposicaoGrelha::MontantesAceites(m_linhas, l, coluna == ColQuantidade,
                                                coluna == ColPreco ? *v * DivisorMoeda : *v)) {
            FuncoesPublicas::AvisaNumeroGrande(texto);
            MSFG->setTextMatrix(r, coluna, TextoAntesEdicao);
            return false;
        }
        if (coluna == ColQuantidade) {
            tabela = QLatin1String(l.actividade ? "ActvActv" : "ActvRecursos");
            // The quantity is kept in the link, so the same component in another composition keeps
            // its own.
            id = l.ligacao;
            campo = QLatin1String(l.actividade ? "QuantidadeActividade" : "QuantidadeRecurso");
            valor = *v;
            l.quantidade = *v;
        } else {
            tabela = QStringLiteral("Recursos");
            id = l.componente;
            campo = QStringLiteral("PrecoUnitario");
            // The reverse of the division made for display: 2.5 typed with a divisor of 200 is
            // stored as 500. The line keeps the same undivided figure, as it does after a load.
            valor = *v * DivisorMoeda;
            l.preco = *v * DivisorMoeda;
            data = ComposicaoGrelha::DataPreco();
        }
    } else {
        // The remaining columns hold nothing that can be edited here.
        return false;
    }
    // The activity and the resource reach every article using them, directly or nested.
    if ((coluna == ColQuantidade || coluna == ColPreco)
        && !ComposicaoGrelha::ArtigosAceitam(Base(), ConjuntoTabelas(), tabela, id, campo, valor, texto)) {
        MSFG->setTextMatrix(r, coluna, TextoAntesEdicao);
        return false;
    }
    // What the line showed of that field when it was read.
    const db::Value lido = coluna == ColNome       ? db::Value(actual->nome)
                           : coluna == ColUnidade  ? db::Value(actual->unidade)
                           : coluna == ColQuantidade ? db::Value(actual->quantidade)
                                                     : db::Value(actual->preco);
    try {
        if (!ComposicaoGrelha::GravaCampo(Base(), TabelasOrcamento::Nome(tabela, ConjuntoTabelas()), id, campo, lido, valor,
                                          !data.isEmpty(), objectName(), *MSFG, r, coluna, texto)) {
            // The line on show may no longer match what is stored, so the composition is read
            // again. The pointer actual is no longer valid after this.
            CarregaFlexGrid();
            return false;
        }
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        CarregaFlexGrid();
        return false;
    }
    if (coluna == ColNome)
        l.nome = mostrado;
    else if (coluna == ColUnidade)
        l.unidade = mostrado;
    // Reached only after the write succeeded: from here the loaded line agrees with the database.
    m_linhas[std::size_t(r - 1)] = l;
    MSFG->setTextMatrix(r, coluna, mostrado);
    if (coluna == ColNome)
        ComposicaoGrelha::AjustaAlturaLinha(*MSFG, *Label, r, mostrado);
    // A name or a unit changes no price, so the engine is not run for them.
    if (coluna == ColQuantidade || coluna == ColPreco)
        CalculaPrecoTotal();
    return true;
}

// Saves the window's size for the next opening and closes it; there are no edits left to store.
// Escape and a stroke to the left end here too.
void frmActvRec::Ok_Click()
{
    namespace tw = ui::twips;
    const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen();
    int altura = tw::height(*this);
    int largura = tw::width(*this);
    if (ecra) {
        const QRect area = ecra->geometry();
        // The saved size is capped at 70% of the screen's height and 60% of its width. At 15 twips
        // a pixel, a 1920 x 1080 screen allows about 17280 by 11340. Without a screen to measure,
        // the size is saved as it is.
        altura = std::min(altura, int(0.7 * tw::fromPixelsY(area.height())));
        largura = std::min(largura, int(0.6 * tw::fromPixelsX(area.width())));
    }
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ActvRecH"), QString::number(altura));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ActvRecW"), QString::number(largura));
    close();
}

// Removes the current line's link, reloads and selects the row that moved into its place.
void frmActvRec::Remover_Click()
{
    // In an empty composition there is nothing to remove, but a locked budget is still announced.
    if (MSFG->Rows() <= 1) {
        if (OrcamentoBloqueado)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return;
    }
    const int r = MSFG->Row();
    const MotorPrecos::LinhaActividade *l = linha(r);
    if (!l || !PodeEscrever())
        return;
    // Only the link goes: the activity or resource stays for whatever else uses it.
    try {
        Base().execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(Tabela(l->actividade ? "ActvActv" : "ActvRecursos")),
                       {l->ligacao});
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
    }
    // Done after a failed delete too, so the grid shows what is really stored. The pointer l ends
    // with this call; only the row number is used afterwards.
    CarregaFlexGrid();
    // Removing row 5 of 5 leaves 5 rows with the header, so the selection falls back to row 4;
    // elsewhere the same number now shows the next line.
    if (MSFG->Rows() > 1)
        MSFG->select(std::min(r, MSFG->Rows() - 1), ColQuantidade, std::min(r, MSFG->Rows() - 1), ColQuantidade);
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Makes a new resource from the current line's and links it to this activity with the same
// quantity, then opens its name for editing. Sub-activities and the price database's own
// activities are refused with a message.
void frmActvRec::duplicar_click()
{
    const int r = MSFG->Row();
    const MotorPrecos::LinhaActividade *l = linha(r);
    if (!l)
        return;
    if (l->actividade) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1030), MsgBoxCentrada::Ok);
        return;
    }
    if (!ActividadeDeOrcamento) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1037), MsgBoxCentrada::Ok);
        return;
    }
    if (!PodeEscrever())
        return;
    qint64 ligacao = 0;
    try {
        db::Database &base = DbOrcamento;
        const QString nomeRecursos = TabelasOrcamento::Nome(QStringLiteral("Recursos"), ConjuntoTabelas());
        const QString recursos = base.quotedTable(nomeRecursos);
        // Group, type, unit and price are taken from the stored resource and not from the grid; if
        // it has been deleted in the meantime, the copy stops here before anything is written.
        db::Recordset original = base.openRecordset(
            QStringLiteral("SELECT Grupo, Tipo, Unidade, PrecoUnitario FROM %1 WHERE ID = ?").arg(recursos), {l->componente});
        if (original.eof())
            throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The resource is gone."));
        // The copy's name keeps as much of the original as " (c)" leaves room for.
        const QString sufixo = QStringLiteral(" (c)");
        // A size of zero or less tells nothing about the field, and 100 is used, the same limit
        // the name has in the grid.
        int tamanho = ComposicaoGrelha::TamanhoCampo(base, nomeRecursos, QStringLiteral("Nome"));
        if (tamanho <= 0)
            tamanho = 100;
        // The suffix takes 4 characters, so a field of 100 keeps the first 96 of the name.
        const QString nome = l->nome.left(std::max(0, tamanho - int(sufixo.size()))) + sufixo;
        // The resource and its link are stored together, so a failure does not leave an unlinked
        // copy behind.
        db::Transaction t(base);
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(recursos),
                     {original.value(0), original.value(1), nome, original.value(2), original.value(3), ComposicaoGrelha::DataPreco()});
        // Must be read before the second insert, which replaces it with the link's ID.
        const qint64 novo = base.lastInsertId();
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)")
                         .arg(Tabela("ActvRecursos")),
                     {NumeroActividadeSeleccionada, novo, l->quantidade});
        ligacao = base.lastInsertId();
        t.commit();
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    RecarregaGrelha();
    // The copy is found by its link, wherever the order put it, and its name opened with "(c)"
    // selected so that typing replaces the suffix.
    for (int k = 1; k < MSFG->Rows(); ++k) {
        // Compared with the link's ID and not the resource's, since the row stands for the link.
        if (MSFG->RowData(k) != ligacao)
            continue;
        MSFG->select(k, ColNome, k, ColNome);
        int tecla = 113; // F2
        JanelaGrelha::MSFG_KeyDown(tecla, 1);
        // The last three characters are selected: in "Cimento (c)", 11 long, the selection starts
        // at 8. The space before them stays.
        if (TXT->isVisible() || !TXT->text().isEmpty())
            TXT->setSelection(std::max(0, int(TXT->text().size()) - 3), 3);
        break;
    }
}

void frmActvRec::utilizacaoactv_click()
{
    Utilizacao(true);
}

void frmActvRec::utilizacaorec_click()
{
    Utilizacao(false);
}

// Shows where the component of the current row is used. The argument says which kind its ID
// belongs to, because activities and resources are numbered in separate tables.
void frmActvRec::Utilizacao(bool actividade)
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows())
        return;
    const qint64 id = MSFG->TextMatrix(r, ColId).trimmed().toLongLong();
    try {
        UtilizacaoComposicao::Mostra(Base(), ConjuntoTabelas(), ActividadeDeOrcamento, actividade, id, MSFG->TextMatrix(r, ColNome));
    } catch (const std::exception &e) {
        qWarning() << "frmActvRec: where-used could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
}

// This and the next three differ only in the two arguments: whether activities or resources are
// listed, and whether the picker is told through inserirnovo to begin with a new one.
void frmActvRec::InserirActv_Click()
{
    AbreSeletor(true, false);
}

void frmActvRec::UserControl13_Click()
{
    AbreSeletor(true, true);
}

void frmActvRec::Inserir_Click()
{
    AbreSeletor(false, false);
}

void frmActvRec::UserControl11_Click()
{
    AbreSeletor(false, true);
}

// Opens a picker and passes what was chosen on for insertion. A locked budget is refused before
// the picker opens, so the user does not choose in vain; Insere asks PodeEscrever again before
// writing.
void frmActvRec::AbreSeletor(bool actividades, bool inserirnovo)
{
    if (OrcamentoBloqueado && ActividadeDeOrcamento) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return;
    }
    const QString nomeSeletor = QString::fromLatin1(actividades ? kSeletorActividades : kSeletorRecursos);
    // The keyboard's request is taken and cleared at once, so it serves a single opening even when
    // that opening comes to nothing.
    const int pedido = instrucao;
    instrucao = 0;
    if (!WindowRegistry::isRegistered(nomeSeletor))
        return;
    QVariantMap membros{{QStringLiteral("grupoi"), grupoi},
                        {QStringLiteral("NomeBase"), NomeBase},
                        {QStringLiteral("TMais"), TMais},
                        {QStringLiteral("inserirnovo"), inserirnovo}};
    // Requests 1 and 2 belong to the activities picker, 3 and 4 to the resources one; a number
    // that does not fit the picker being opened is not sent.
    if ((actividades && (pedido == 1 || pedido == 2)) || (!actividades && (pedido == 3 || pedido == 4)))
        membros.insert(QStringLiteral("instrucao"), pedido);
    const EscolhaSeletor::Escolha escolha = EscolhaSeletor::Abre(nomeSeletor, membros);
    // An empty choice means there is nothing to insert, and the grid just gets the focus back.
    if (escolha.itens.empty()) {
        MSFG->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only a budget activity takes copies from the price database; the price database's own
    // activity lists the price database alone.
    const bool daBaseDados = ActividadeDeOrcamento && escolha.daBaseDados;
    std::vector<Escolha> escolhas;
    for (const EscolhaSeletor::Item &item : escolha.itens)
        escolhas.push_back({item.id, item.nome, daBaseDados, item});
    if (actividades)
        InsereSubActividades(escolhas);
    else
        InsereRecursos(escolhas);
}

// Links one component to this activity with quantity 1 and returns true only if the link was
// written. IdEscolhido tells Insere what to select: for a repeated component it keeps the ID, so
// the line already there is selected, and a loop sets it to 0.
bool frmActvRec::InsereLigacao(bool actividade, const Escolha &e)
{
    db::Database &base = Base();
    const QString ligacoes = Tabela(actividade ? "ActvActv" : "ActvRecursos");
    const QString pai = QLatin1String(actividade ? "Actividade1" : "Actividade");
    const QString filho = QLatin1String(actividade ? "Actividade2" : "Recurso");
    // Refusals are collected rather than returned one by one, so a component that is both repeated
    // and part of a loop gets each message.
    bool recusado = false;
    // The file's links count, those of this visit too.
    if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?").arg(ligacoes, pai, filho),
                    {NumeroActividadeSeleccionada, e.id})
            .toLong()
        > 0) {
        QString nome = e.nome;
        // A choice may come without a name; it is then read from the table for the message.
        if (nome.isEmpty())
            nome = base.scalar(QStringLiteral("SELECT Nome FROM %1 WHERE ID = ?").arg(Tabela(actividade ? "Actividades" : "Recursos")),
                               {e.id})
                       .toText();
        MsgBoxCentrada::MostraMensagem(QLatin1Char('\'') + nome + QStringLiteral("' ") + Linguagens2::Traduz(1054), MsgBoxCentrada::Aviso);
        recusado = true;
    }
    if (actividade) {
        MotorPrecos motor(base, ConjuntoTabelas());
        // The activity itself was chosen. The return comes at once, as the two loop tests below
        // have nothing to add.
        if (e.id == NumeroActividadeSeleccionada) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1042), MsgBoxCentrada::Aviso);
            IdEscolhido = 0;
            return false;
        }
        // Putting B into A when B already holds A is refused here. When B holds C and C holds A,
        // the next test refuses it.
        if (motor.LigaDirectamente(e.id, NumeroActividadeSeleccionada)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1049), MsgBoxCentrada::Aviso);
            IdEscolhido = 0;
            recusado = true;
        }
        if (motor.AlcancaPorOutra(e.id, NumeroActividadeSeleccionada)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1050), MsgBoxCentrada::Aviso);
            IdEscolhido = 0;
            recusado = true;
        }
    }
    if (recusado)
        return false;
    // Runs within the transaction that Insere has already opened for this component.
    db::Transaction t(base);
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 1)")
                     .arg(ligacoes, pai, filho, QLatin1String(actividade ? "QuantidadeActividade" : "QuantidadeRecurso")),
                 {NumeroActividadeSeleccionada, e.id});
    t.commit();
    return true;
}

void frmActvRec::InsereSubActividades(const std::vector<Escolha> &escolhas)
{
    Insere(true, escolhas);
}

void frmActvRec::InsereRecursos(const std::vector<Escolha> &escolhas)
{
    Insere(false, escolhas);
}

// Inserts the chosen components one after the other, each in its own transaction, so those already
// stored stay when a later one fails.
void frmActvRec::Insere(bool actividades, const std::vector<Escolha> &escolhas)
{
    IdEscolhido = 0;
    if (escolhas.empty() || !PodeEscrever())
        return;
    bool inserida = false;
    // Taken by value, because the ID changes when the component is first copied into the budget.
    for (Escolha e : escolhas) {
        IdEscolhido = e.id;
        try {
            // A copy from the price database and its link are written together.
            db::Transaction t(Base());
            if (e.daBaseDados)
                IdEscolhido = e.id = EscolhaSeletor::IdNoOrcamento(e.item, actividades, true, ConjuntoTabelas());
            // The call stands on the left on purpose: with inserida first, the || would skip every
            // insertion after the first that succeeded.
            inserida = InsereLigacao(actividades, e) || inserida;
            t.commit();
        } catch (const std::exception &erro) {
            EscolhaSeletor::MostraFalhaCopia("frmActvRec", erro);
            // With no ID to select and the loop ended, the reload below happens only if an earlier
            // component was inserted.
            IdEscolhido = 0;
            break;
        }
    }
    // Also true when nothing was inserted but the last component was a repeated one: the reload
    // then selects the line that already holds it.
    if (inserida || IdEscolhido > 0) {
        CarregaFlexGrid();
        SeleccionaLinha(IdEscolhido, actividades);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
}

// Selects the quantity of the line with that component, ready to be typed. An ID of 0 leaves the
// selection made by the load.
void frmActvRec::SeleccionaLinha(qint64 componente, bool actividade)
{
    if (componente <= 0)
        return;
    for (int k = 1; k < MSFG->Rows(); ++k) {
        const MotorPrecos::LinhaActividade *l = linha(k);
        // Both the kind and the ID must match, since an activity and a resource can have the same
        // number.
        if (l && l->actividade == actividade && l->componente == componente) {
            MSFG->select(k, ColQuantidade, k, ColQuantidade);
            if (!actividade)
                MSFG->setTopRow(k);
            return;
        }
    }
}

// Escape is let through even on an empty composition, so the window can still be closed by
// keyboard. The edit position is noted before any key is acted on.
void frmActvRec::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (MSFG->Rows() <= 1 && KeyCode != ui::vbKeyEscape)
        return;
    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = MSFG->RowSel();
    ColunaEdicao = MSFG->Col();
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (Shift == ui::vbCtrlMask) {
        // Q and W stand for activities with requests 1 and 2, A and S for resources with 3 and 4;
        // 0 means another key.
        const int pedido = KeyCode == ui::vbKeyQ ? 1 : KeyCode == ui::vbKeyW ? 2 : KeyCode == ui::vbKeyA ? 3 : KeyCode == ui::vbKeyS ? 4 : 0;
        if (pedido) {
            // Set before the click handler is called, because AbreSeletor reads it there and
            // clears it.
            instrucao = pedido;
            if (pedido <= 2)
                InserirActv_Click();
            else
                Inserir_Click();
        }
    }
    // A sub-activity's price is its composition's: F2 on it opens that composition instead.
    const MotorPrecos::LinhaActividade *l = linha(LinhaEdicao);
    // The line is looked up only at this point, since a picker opened above may have reloaded
    // m_linhas. Other keys on such a price are dropped, so it cannot be edited.
    if (l && l->actividade && ColunaEdicao == ColPreco) {
        if (KeyCode == ui::vbKeyF2)
            MSFG_DblClick();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// On a sub-activity's price, typing a printable character (32 or above) opens its composition.
// KeyAscii becomes 0 in either case, so no character reaches an edit box.
void frmActvRec::MSFG_KeyPress(int &KeyAscii)
{
    const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
    if (l && l->actividade && MSFG->Col() == ColPreco) {
        if (KeyAscii >= 32)
            MSFG_DblClick();
        KeyAscii = 0;
        return;
    }
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

// Opens the composition of a sub-activity and does nothing on a resource. Afterwards the prices
// are worked out again, so a change made below shows in this window at once.
void frmActvRec::MSFG_DblClick()
{
    const int r = MSFG->Row();
    const MotorPrecos::LinhaActividade *l = linha(r);
    if (!l || !l->actividade)
        return;
    try {
        // The inner editor gets the same database, base name, group and mode, so it works on the
        // same tables as this one.
        const QVariantMap membros{{QStringLiteral("ActividadeDeOrcamento"), ActividadeDeOrcamento},
                                  {QStringLiteral("NomeBase"), NomeBase},
                                  {QStringLiteral("grupoi"), grupoi},
                                  {QStringLiteral("TMais"), TMais}};
        if (!ComposicaoGrelha::AbreEditorActividade(*this, *l, membros))
            return;
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        CarregaFlexGrid();
        return;
    }
    // What changed below reaches this level as the engine prices it now.
    CalculaPrecoTotal();
}

// Handles mouse strokes and the context menu. Pressed at x 1000 and released beyond 1250 on the
// same row, it opens the sub-activity; released before 750 at nearly the same height, it closes
// the window.
void frmActvRec::MSFG_MouseUp(int Button, int, double x, double y)
{
    if (XPressao != 0 && x > XPressao + 250 && MSFG->RowSel() == MSFG->Row())
        MSFG_DblClick();
    if (x < XPressao - 250 && YPressao - 150 < y && y < YPressao + 150) {
        Ok_Click();
        return;
    }
    if (MSFG->Rows() <= 1)
        return;
    if (Button == 2) {
        // A right click moves the selection to the cell under the pointer, so the menu concerns
        // that line; outside the lines the current one is kept.
        if (MSFG->MouseRow() >= 1 && MSFG->MouseCol() >= 0)
            MSFG->select(MSFG->MouseRow(), MSFG->MouseCol(), MSFG->MouseRow(), MSFG->MouseCol());
        const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
        // Explode, material-plus-labour, subcontract, copy to the price database and turn into
        // an activity belong to the article's composition editor, not to this one.
        static const QStringList ocultas = {QStringLiteral("explodir"), QStringLiteral("inserirmatmo"),
                                            QStringLiteral("inserirsub"), QStringLiteral("copiarparabasededados"),
                                            QStringLiteral("transformarematividade")};
        // The menu depends on the kind of line, and the chosen entry comes back as a word, which
        // the chain below turns into the same handlers that the buttons use.
        const QString palavra = PopUp::MostraPoPup(QLatin1String(l && l->actividade ? "ActvRec_Ac" : "ActvRec_Rec"), ocultas);
        if (palavra == QLatin1String("editar")) {
            MSFG_DblClick();
        } else if (palavra == QLatin1String("editartexto")) {
            // The F2 key, sent through this class's own handler so that a sub-activity's price
            // still opens its composition. It needs a variable because the handler takes the key
            // by reference.
            int tecla = 113;
            MSFG_KeyDown(tecla, 0);
        } else if (palavra == QLatin1String("inseriratividade")) {
            InserirActv_Click();
        } else if (palavra == QLatin1String("inserirrecurso")) {
            Inserir_Click();
        } else if (palavra == QLatin1String("utilizacaoatividade")) {
            utilizacaoactv_click();
        } else if (palavra == QLatin1String("utilizacaorecurso")) {
            utilizacaorec_click();
        } else if (palavra == QLatin1String("eliminar")) {
            Remover_Click();
        } else if (palavra == QLatin1String("duplicaratividade") || palavra == QLatin1String("duplicarrecurso")) {
            // Both words lead to one handler, which answers with a message when the line is a
            // sub-activity.
            duplicar_click();
        }
    }
    DesenhaMoldura();
}
