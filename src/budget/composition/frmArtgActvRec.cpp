// Loading, totals and layout of the article composition editor.

#include "budget/composition/frmArtgActvRec.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/composition/ComposicaoGrelha.h"
#include "budget/list/ListaArtigosTexto.h"
#include "common/grid/ColunasValores.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/PassosTutorial.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

namespace Texto = ListaArtigosTexto;

constexpr int kCorObservacoes = RGB(250, 250, 245);

QString composicaoDefinicao(const char *chave, const QString &predefinido)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QLatin1String(chave), predefinido);
}

// A figure in the display currency with its symbol.
QString composicaoMoeda(double valor)
{
    return Texto::Moeda(valor) + SimboloMoeda;
}

} // namespace

// Delegates first, so that Ok exists by the time it is handed over for both dialog buttons. A form
// built through the other constructor does not get this call.
frmArtgActvRec::frmArtgActvRec(QWidget *parent) : frmArtgActvRec(QStringLiteral("frmArtgActvRec"), parent) {
    DefineBotoesDialogo(Ok, Ok);
}

frmArtgActvRec::frmArtgActvRec(const QString &nomeForma, QWidget *parent)
    : JanelaGrelha(nomeForma, parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    ConstroiControlos();
}

frmArtgActvRec::~frmArtgActvRec() = default;

// Creates and connects the controls without placing them: positions come from PosicionaControlos,
// and texts that depend on the article from Form_Load and CalculaTotais. Every control made here
// has the window as its parent, so Qt deletes it with the window.
void frmArtgActvRec::ConstroiControlos()
{
    ComposicaoGrelha::PreparaGrelha(*MSFG);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColPreco;
    ComprimentoMaximo = {0, 0, 0, 250, 5, 50, 50, 0, 0};
    RealcaLinha = true;
    CriaImagemAjuda();

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // A click on a button must not take the keyboard focus away from the grid.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Remover = botao("Remover", Linguagens2::Traduz(315));
    InserirActv = botao("InserirActv", Linguagens2::Traduz(202));
    InserirRec = botao("InserirRec", Linguagens2::Traduz(206));
    UserControl11 = botao("UserControl11", Linguagens2::Traduz(208));
    Medicoes = botao("Medicoes", Linguagens2::Traduz(5230));
    Ok = botao("Ok", Linguagens2::Traduz(204));
    UserControl12 = botao("UserControl12", QStringLiteral("+"));
    UserControl13 = botao("UserControl13", QStringLiteral("+"));
    criarMat = botao("criarMat", QStringLiteral("++"));
    CriarSub = botao("CriarSub", QStringLiteral("++"));
    cmdrevisao = botao("cmdrevisao", Linguagens2::Traduz(5232));
    // Stays hidden until Form_Load finds both the reviewer's view and the reviewer's right.
    cmdrevisao->hide();
    Remover->setToolTip(Linguagens2::Traduz(5152));
    auto linhas = [](std::initializer_list<int> textos) {
        QStringList l;
        for (int t : textos)
            l << Linguagens2::Traduz(t);
        return l.join(QLatin1Char('\n'));
    };
    UserControl11->setToolTip(linhas({5270}));
    UserControl12->setToolTip(linhas({5271, 5272}));
    UserControl13->setToolTip(linhas({5273, 5274}));
    criarMat->setToolTip(linhas({5280, 5275, 5276, 5277}));
    CriarSub->setToolTip(linhas({5279, 5278, 5277}));
    // Each command waits for the window it opens to register.
    for (auto [b, janela] : {std::pair{InserirActv, "frmInserirActividades"}, std::pair{InserirRec, "frmInserirRecursos"},
                             std::pair{UserControl13, "frmInserirActividades"}, std::pair{UserControl12, "frmInserirRecursos"},
                             std::pair{UserControl11, "frmInfArtigo"}, std::pair{Medicoes, "frmMedicoes"}}) {
        // Asked once, while the window is built: a window registered later does not enable the
        // button of an editor already open. The loop comes after the tooltips above because it
        // replaces those of the disabled buttons.
        const bool registado = WindowRegistry::isRegistered(QLatin1String(janela));
        b->setEnabled(registado);
        if (!registado)
            b->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }


    auto rotulo = [this](const char *nome, const QString &texto = {}) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    LabelT = rotulo("LabelT");
    LabelT->setWordWrap(true);
    Label3 = rotulo("Label3", Linguagens2::Traduz(209));
    Label4 = rotulo("Label4");
    Label5 = rotulo("Label5", Linguagens2::Traduz(211));
    Label6 = rotulo("Label6");
    Label2 = rotulo("Label2", Linguagens2::Traduz(229));
    Label1 = rotulo("Label1");
    Label8 = rotulo("Label8", Linguagens2::Traduz(210));
    Label7 = rotulo("Label7");
    Label10 = rotulo("Label10");
    Label11 = rotulo("Label11", Linguagens2::Traduz(3012));
    Label12 = rotulo("Label12");
    Label13 = rotulo("Label13");
    for (QLabel *l : {Label1, Label2, Label11, Label12, Label13})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {Label7, Label10}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
    }

    auto linhaHorizontal = [this](const char *nome) {
        auto *f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(nome));
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };
    Line1 = linhaHorizontal("Line1");
    Line2 = linhaHorizontal("Line2");
    Line3 = linhaHorizontal("Line3");

    auto caixa = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setFocusPolicy(Qt::NoFocus);
        return c;
    };
    Check1 = caixa("Check1", Linguagens2::Traduz(4064));
    Check2 = caixa("Check2", Linguagens2::Traduz(5231));
    Check3 = caixa("Check3", Linguagens2::Traduz(4065));

    Obs = new QPlainTextEdit(this);
    Obs->setObjectName(QStringLiteral("Obs"));
    Obs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = Obs->palette();
    p.setColor(QPalette::Base, toQColor(kCorObservacoes));
    Obs->setPalette(p);
    QFont letra = Obs->font();
    letra.setPointSizeF(8.5);
    Obs->setFont(letra);
    Obs->installEventFilter(this);

    // Qt does not support exceptions leaving a slot, so each button's handler runs inside a catch
    // that logs the failure under the handler's name and lets the window go on.
    auto liga = [this](QPushButton *b, auto handler, const char *nome) {
        connect(b, &QPushButton::clicked, this, [this, handler, nome] {
            try {
                (this->*handler)();
            } catch (const std::exception &e) {
                qWarning() << "frmArtgActvRec:" << nome << e.what();
            }
        });
    };
    liga(Ok, &frmArtgActvRec::Ok_Click, "Ok_Click");
    liga(Remover, &frmArtgActvRec::Remover_Click, "Remover_Click");
    liga(InserirActv, &frmArtgActvRec::InserirActv_Click, "InserirActv_Click");
    liga(InserirRec, &frmArtgActvRec::InserirRec_Click, "InserirRec_Click");
    liga(cmdrevisao, &frmArtgActvRec::cmdrevisao_Click, "cmdrevisao_Click");
    liga(Medicoes, &frmArtgActvRec::medicoes_Click, "medicoes_Click");
    liga(UserControl11, &frmArtgActvRec::UserControl11_Click, "UserControl11_Click");
    liga(UserControl12, &frmArtgActvRec::UserControl12_Click, "UserControl12_Click");
    liga(UserControl13, &frmArtgActvRec::UserControl13_Click, "UserControl13_Click");
    liga(CriarSub, &frmArtgActvRec::CriarSub_Click, "CriarSub_Click");
    liga(criarMat, &frmArtgActvRec::criarMat_Click, "criarMat_Click");
    // These are bound to clicked, which setChecked does not emit, so Form_Load can set the three
    // boxes from the stored values without running the handlers as if the user had acted.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { PosicionaControlos(); });
    connect(Check3, &QCheckBox::clicked, this, [this] {
        PosicionaControlos();
        DesenhaMoldura();
    });
}

// The single choice of table set for this window; the engine and Tabela both go through it, so
// what is priced and what is named in SQL belong to the same set. The order counts: extra works
// win even when the versions map opened the editor, and the current set applies only when neither
// flag is on.
TabelasOrcamento::Conjunto frmArtgActvRec::ConjuntoTabelas() const
{
    if (TMais)
        return TabelasOrcamento::Conjunto::TrabalhosMais;
    // The versions map prices the budget's own tables in every mode: what it opens, it edits.
    if (DeMapaVersoes)
        return TabelasOrcamento::Conjunto::Base;
    return TabelasOrcamento::ConjuntoActual();
}

// Takes the base table's name and gives the name in the current set, already quoted, to be put
// into SQL as it stands.
QString frmArtgActvRec::Tabela(const char *nome) const
{
    return DbOrcamento.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), ConjuntoTabelas()));
}

// Maps a grid row to its line: row 0 is the header, so row 1 is m_linhas[0]. With three lines,
// rows 1 to 3 give a pointer and 0 or 4 give null. The pointer goes into the vector, so it must
// not be kept across CarregaFlexGrid, which replaces the contents.
const MotorPrecos::LinhaActividade *frmArtgActvRec::linha(int r) const
{
    if (r < 1 || r > int(m_linhas.size()))
        return nullptr;
    return &m_linhas[std::size_t(r - 1)];
}

// Text that is not a whole number converts to 0, the same as the default, and so gives no right.
bool frmArtgActvRec::Revisor() const
{
    // The right comes from the firm's rights store only, never from the user's own settings.
    return FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                           QStringLiteral("ModoRevisao"), QStringLiteral("0"))
               .trimmed()
               .toInt()
           != 0;
}

void frmArtgActvRec::Form_Load()
{
    namespace tw = ui::twips;
    // Set at the start because CarregaFlexGrid calls this method while the flag is off, and
    // showEvent fills the grid only while it is off. Whoever calls Form_Load directly must
    // therefore call CarregaFlexGrid as well.
    m_carregada = true;
    if (VistaRevisor) {
        ArtigoRevisto = false;
        cmdrevisao->setVisible(!DeMapaComparativo && Revisor());
    }
    PrecoTotalInicial = PrecoTotalActual = 0;

    // The size the user left the editor at, never more than most of the screen.
    const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen();
    double altura = composicaoDefinicao("ArtgActvRecH", QStringLiteral("6000")).toDouble();
    double largura = composicaoDefinicao("ArtgActvRecW", QStringLiteral("10500")).toDouble();
    // An unreadable setting converts to 0 and so falls back to the default here, as a negative one
    // does.
    if (altura <= 0)
        altura = 6000;
    if (largura <= 0)
        largura = 10500;
    if (ecra) {
        // The screen's cap comes before the fixed minimum, so the minimum wins on a small screen.
        // At 15 twips a pixel, a screen 1080 high allows 0.7 * 16200 = 11340, and a stored 14000
        // is cut to that; one 500 high allows 5250, which is raised to 6000 below.
        altura = std::min(altura, 0.7 * tw::fromPixelsY(ecra->geometry().height()));
        largura = std::min(largura, 0.6 * tw::fromPixelsX(ecra->geometry().width()));
    }
    // Never smaller than the layout needs, whatever size was stored last (the docked panel keeps
    // its own, shorter height under the same name); the dialog host keeps it within the screen.
    largura = std::max(largura, 9000.0);
    altura = std::max(altura, 6000.0);
    // The flags tell a stored 0, which is a valid position, from no stored value: the empty
    // default fails to convert, and the window then stays where it is on that axis.
    bool comTopo = false, comEsquerda = false;
    const double topo = composicaoDefinicao("ArtgActvRecT", QString()).toDouble(&comTopo);
    const double esquerda = composicaoDefinicao("ArtgActvRecL", QString()).toDouble(&comEsquerda);
    // The move can run Form_Resize, which clears ACarregar on its first call. Putting the old
    // value back keeps that one skipped resize for later.
    const bool aCarregar = ACarregar;
    tw::move(*this, comEsquerda ? esquerda : tw::left(*this), comTopo ? topo : tw::top(*this), largura, altura);
    ACarregar = aCarregar;

    Check2->setChecked(composicaoDefinicao("ObservacoesEmArtigos", QStringLiteral("0")).toInt() == 1);
    Check3->setChecked(composicaoDefinicao("TextoArtigos", QStringLiteral("0")).toInt() == 1);
    MudouRevisao = false;
    LabelT->setText(descricao);
    setWindowTitle(QString(Art + QLatin1Char('-') + descricao).left(80));

    // The article's marks as the opener handed them in.
    m_revisaoAnterior = estecheck;
    Check1->setChecked(estecheck != 0);
    Obs->setPlainText(esteobs);
    // A reviewer's observation ("!" first or second) is not an ordinary user's to change.
    const bool marcada = esteobs.size() >= 2 && (esteobs.at(0) == QLatin1Char('!') || esteobs.at(1) == QLatin1Char('!'));
    if (DeMapaComparativo || (marcada && !Revisor()))
        Obs->setEnabled(false);
    // Comes after the boxes and LabelT are set, because the layout depends on Check2, on Check3
    // and on the height of the description.
    PosicionaControlos();
    PassosTutorial::FormArtgActvRec();
}

// The first show loads the grid, unless the opener has already done so, and then activates the
// form, in that order, so that a pending instruction finds the composition loaded. Showing the
// window again after hiding it does neither.
void frmArtgActvRec::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        CarregaFlexGrid();
    if (!m_activada) {
        m_activada = true;
        form_activate();
    }
}

void frmArtgActvRec::form_activate()
{
    MSFG->setFocus(Qt::OtherFocusReason);
    // The article list's Ctrl+Q, W, A and S open the editor with an insertion pending, Ctrl+D and
    // E with a quick creation; each runs once.
    ExecutaInstrucao();
    instrucao = 0;
}

// Reads the composition afresh and rebuilds the grid from it; it may be called again at any time.
// If reading fails, the user is told and the window goes on with whatever was read before the
// error, which may be nothing.
void frmArtgActvRec::CarregaFlexGrid()
{
    if (!m_carregada)
        Form_Load();
    // The previous value is kept and put back, so that a load started inside another one does not
    // end the outer one's loading state.
    const bool carregava = ACarregarGrelha;
    ACarregarGrelha = true;
    MSFG->setRedraw(false);
    ComposicaoGrelha::Cabecalhos(*MSFG, 1230, 7);

    std::vector<MotorPrecos::Ciclo> ciclos;
    m_linhas.clear();
    m_grupos.clear();
    m_precoTotal = 0;
    try {
        // Read before the rows are filled, since CarregaLinha takes the group names from this
        // list.
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            m_grupos.emplace_back(rs.value(0).toLong(), rs.value(1).toText());
        MotorPrecos motor(DbOrcamento, ConjuntoTabelas());
        m_linhas = motor.LinhasArtigo(estenumeroartigo);
        OrdenaLinhas(m_linhas);
        // The total is held in the display currency, while the prices inside m_linhas stay in the
        // base currency: with a divisor of 2, an engine cost of 500 is held as 250.
        m_precoTotal = motor.CustoComposicaoArtigo(estenumeroartigo) / DivisorMoeda;
        ciclos = motor.Ciclos();
    } catch (const std::exception &e) {
        qWarning() << "frmArtgActvRec: the composition could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    EsqueceRealce();
    // Cut down to the header first, so that the rows added next are new ones and keep nothing of
    // the lines shown before.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_linhas.size()));
    for (std::size_t i = 0; i < m_linhas.size(); ++i)
        CarregaLinha(int(i) + 1, m_linhas[i]);
    CalculaTotais();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // The columns follow what was loaded: every figure, unit and group whole.
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColNome, {ColTipo, ColGrupo, ColUnidade}, 2500);
    MSFG->setRedraw(true);
    ACarregarGrelha = carregava;
    // Selected only after the loading flag is back to its former value. With no lines there is
    // just the header, and nothing is selected.
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColQuantidade, 1, ColQuantidade);
    DesenhaMoldura();
    // A stored loop is told once per window; the editor still opens, to let the user mend it.
    if (!ciclos.empty() && !m_ciclosAvisados) {
        // Set before the message is shown, so that a reload while it is open does not give the
        // warning twice.
        m_ciclosAvisados = true;
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(ciclos), MsgBoxCentrada::Aviso);
    }
}

void frmArtgActvRec::CarregaLinha(int r, const MotorPrecos::LinhaActividade &l)
{
    // The editor remembers the last real group it showed, for the pickers it opens.
    ComposicaoGrelha::CarregaLinha(*MSFG, *Label, r, l, m_grupos, grupoi, true);
}

void frmArtgActvRec::AjustaAlturaLinha(int r, const QString &nome)
{
    ComposicaoGrelha::AjustaAlturaLinha(*MSFG, *Label, r, nome);
}

void frmArtgActvRec::MostraPrecoLinha(int r, const MotorPrecos::LinhaActividade &l)
{
    ComposicaoGrelha::MostraPrecoLinha(*MSFG, r, l);
}

// Refreshes prices in the rows already shown, keeping their order and the selection, where
// CarregaFlexGrid would rebuild them. Only activities are priced again by the engine; a resource
// shows the price held in m_linhas, so a change to it must be both stored and put there before
// this call. If the engine throws, the total keeps its former value.
void frmArtgActvRec::RecalculaPrecos()
{
    // A resource may be a line of the article and a part of one of its activities: every line is
    // priced again from the stored rows.
    try {
        MotorPrecos motor(DbOrcamento, ConjuntoTabelas());
        for (std::size_t i = 0; i < m_linhas.size(); ++i) {
            MotorPrecos::LinhaActividade &l = m_linhas[i];
            if (l.actividade)
                l.preco = motor.CustoActividade(l.componente);
            MostraPrecoLinha(int(i) + 1, l);
        }
        m_precoTotal = motor.CustoComposicaoArtigo(estenumeroartigo) / DivisorMoeda;
    } catch (const std::exception &e) {
        qWarning() << "frmArtgActvRec: the prices could not be read:" << e.what();
    }
    CalculaTotais();
}

// Fills in the figures under the grid from m_precoTotal and the article's own values, without
// reading the database, so m_precoTotal must be up to date beforehand.
void frmArtgActvRec::CalculaTotais()
{
    Label4->setText(composicaoMoeda(m_precoTotal));
    Label6->setText(FuncoesPublicas::FormataNumero(Margem, 3));
    if (PrecoDirecto > 0) {
        Label7->setText(composicaoMoeda(PrecoDirecto));
        Label10->setText(tipoprecodirecto);
        Label10->setToolTip(tipoprecodirecto);
    } else {
        Label7->clear();
        Label10->clear();
        Label10->setToolTip(QString());
    }
    // Rounded as the unit-price list rounds it, so that both show the same sale price.
    const double venda = MotorPrecos::PrecoVenda(PrecoDirecto * DivisorMoeda + m_precoTotal * DivisorMoeda, Margem);
    Label1->setText(composicaoMoeda(venda));
    Label12->setText(composicaoMoeda(MotorPrecos::TotalLinha(quantidadeartigo, venda)));
    Label13->setText(quantidadeartigo != 0 ? QStringLiteral("(") + Texto::Simples(quantidadeartigo) + QLatin1Char(' ') + quantidadeUN + QLatin1Char(')')
                                           : QString());
    // The quick creations are offered on an empty composition only; otherwise they stay in view,
    // greyed, so that the column of buttons keeps its shape.
    const bool vazia = m_linhas.empty();
    for (QPushButton *b : {CriarSub, criarMat})
        b->setEnabled(vazia && !DeMapaComparativo);
    PrecoTotalActual = m_precoTotal;
    // The first total calculated becomes PrecoTotalInicial and stays; later calls move only
    // PrecoTotalActual, so the two differ once the composition's cost has changed.
    if (!m_totaisCalculados) {
        m_totaisCalculados = true;
        PrecoTotalInicial = m_precoTotal;
    }
}

// Places every control from the window's present size, in twips, and can be repeated freely. The
// order matters in places, because several controls take their position from one already moved.
void frmArtgActvRec::PosicionaControlos()
{
    namespace tw = ui::twips;
    if (DeMapaComparativo) {
        for (QWidget *w : std::initializer_list<QWidget *>{Check1, Remover, InserirActv, InserirRec, UserControl12, UserControl13,
                                                           CriarSub, criarMat, Medicoes, cmdrevisao})
            w->hide();
        Obs->setEnabled(false);
    }
    const int larguraJanela = tw::width(*this);
    const int alturaJanela = tw::height(*this);
    const bool texto = Check3->isChecked();
    LabelT->setVisible(texto);
    Line2->setVisible(texto);
    Line3->setVisible(texto);
    // The column of buttons as wide as its widest caption needs, the grid giving up the rest.
    int larguraBotoes = 1000;
    // Translated captions vary in width, so the column is measured. A caption needing 1500 in a
    // window 10500 wide gives a grid of 8100 and buttons starting at 8200. The 800 kept at the
    // right holds the "+" and "++" buttons, which end 735 past the column.
    for (QPushButton *b : {Remover, InserirActv, InserirRec, UserControl11, Medicoes, Ok})
        larguraBotoes = std::max(larguraBotoes, tw::fromPixelsX(b->sizeHint().width()));
    const int larguraGrelha = std::max(larguraJanela - 900 - larguraBotoes, 1000);
    const int esquerdaBotoes = larguraJanela - 800 - larguraBotoes;
    int alturaTexto = 0;
    if (texto) {
        // Qt measures wrapped text in pixels, so the width is converted for the call and the
        // height converted back.
        const int largura = std::max(1, tw::toPixelsX(esquerdaBotoes + 1000 - 30));
        alturaTexto = tw::fromPixelsY(std::max(LabelT->heightForWidth(largura), LabelT->sizeHint().height()));
        tw::move(*LabelT, 120, 36, esquerdaBotoes + 1000 - 30, alturaTexto);
    }
    const int topoGrelha = 36 + alturaTexto + 50;
    const int alturaObs = 855;
    int alturaGrelha = 0;
    int topoObs = 0;
    if (Check2->isChecked()) {
        Obs->show();
        // The description's height is added to the grid's top and taken from its height, so the
        // bottom edge does not move. In a window 6000 high without description, the grid is 3345
        // high with the observations shown and 4300 without.
        alturaGrelha = alturaJanela - 500 - alturaObs - 1300 - alturaTexto;
        topoObs = alturaJanela - alturaObs - 1280;
    } else {
        Obs->hide();
        alturaGrelha = alturaJanela - 1700 - alturaTexto;
        topoObs = alturaJanela - alturaObs - 1250;
    }
    alturaGrelha = std::max(alturaGrelha, 600);
    tw::move(*MSFG, 30, topoGrelha, larguraGrelha, alturaGrelha);
    tw::move(*Obs, 40, topoObs, larguraGrelha + 250, alturaObs);
    MSFG->setColWidth(ColNome, std::max(larguraGrelha - 4970, 300));
    // Width 0 keeps the column in the grid but out of sight.
    MSFG->setColWidth(ColPrecoSimples, 0);
    // Every figure, unit and group whole; the name takes what is left.
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColNome, {ColTipo, ColGrupo, ColUnidade}, 2500);

    const int direitaGrelha = 30 + larguraGrelha;
    const int linha1 = alturaJanela - 1180, linha2 = alturaJanela - 890;
    tw::move(*Label3, 120, linha1, 1050, 250);
    tw::move(*Label4, 1200, linha1, 1150, 250);
    tw::move(*Label5, 2400, linha1, 900, 250);
    tw::move(*Label6, 3360, linha1, 900, 250);
    // The sale figures stand at the grid's right edge, never over the cost figures.
    const int direitaFiguras = std::max(direitaGrelha, 3360 + 900 + 100 + 1300 + 100 + 1500);
    tw::move(*Label1, direitaFiguras - 1500, linha1, 1500, 250);
    tw::move(*Label2, direitaFiguras - 1500 - 100 - 1300, linha1, 1300, 250);
    tw::move(*Label8, 120, linha2, 1050, 250);
    tw::move(*Label7, 1200, linha2, 1150, 250);
    tw::move(*Label10, 2400, linha2, 2000, 250);
    tw::move(*Label12, direitaFiguras - 1500, linha2, 1500, 250);
    tw::move(*Label11, direitaFiguras - 1500 - 100 - 1300, linha2, 1300, 250);
    tw::move(*Line1, 0, linha1 - 100, larguraJanela, 30);
    tw::move(*Line2, 0, 36 + alturaTexto + 30, larguraJanela, 30);
    tw::move(*Line3, 0, 0, larguraJanela, 30);

    const int topoCheck1 = topoGrelha + alturaGrelha + 50;
    tw::move(*Check1, 40, topoCheck1, 2500, 250);
    tw::move(*Label13, direitaGrelha - 2500, topoCheck1, 2500, 250);

    // The column of buttons at the right, each 50 below the one above; a hidden one keeps its place.
    const int alturaBotao = 360;
    tw::move(*Remover, esquerdaBotoes, topoGrelha, larguraBotoes, alturaBotao);
    tw::move(*InserirActv, esquerdaBotoes, topoGrelha + (alturaBotao + 50), larguraBotoes, alturaBotao);
    tw::move(*InserirRec, esquerdaBotoes, topoGrelha + 2 * (alturaBotao + 50), larguraBotoes, alturaBotao);
    tw::move(*UserControl13, esquerdaBotoes + larguraBotoes + 10, tw::top(*InserirActv), 360, alturaBotao);
    tw::move(*criarMat, esquerdaBotoes + larguraBotoes + 10 + 365, tw::top(*InserirActv), 360, alturaBotao);
    tw::move(*UserControl12, esquerdaBotoes + larguraBotoes + 10, tw::top(*InserirRec), 360, alturaBotao);
    tw::move(*CriarSub, esquerdaBotoes + larguraBotoes + 10 + 365, tw::top(*InserirRec), 360, alturaBotao);
    // From here down each button reads the top of one already placed, so these moves must stay in
    // this order. The step is 360 + 50 = 410, which puts Ok 2050 below the grid's top.
    tw::move(*UserControl11, esquerdaBotoes, tw::top(*CriarSub) + alturaBotao + 50, larguraBotoes, alturaBotao);
    tw::move(*Medicoes, esquerdaBotoes, tw::top(*UserControl11) + alturaBotao + 50, larguraBotoes, alturaBotao);
    tw::move(*Ok, esquerdaBotoes, tw::top(*Medicoes) + alturaBotao + 50, larguraBotoes, alturaBotao);
    tw::move(*Picture8, larguraJanela - 330, linha2, 300, 300);

    const int esquerdaChecks = direitaGrelha + 50 + 255 + 50;
    // Under the column of buttons, however short the grid.
    const int topoChecks = std::max(topoGrelha + alturaGrelha - 495, tw::top(*Ok) + alturaBotao + 100);
    tw::move(*Check2, esquerdaChecks, topoChecks, 1400, 250);
    tw::move(*Check3, esquerdaChecks, topoChecks + 250 + 50, 1400, 250);
    tw::move(*cmdrevisao, esquerdaBotoes, topoChecks - alturaBotao - 150, 1300, alturaBotao);
    // Label is handed to the row-height helper together with the grid, so it takes the name
    // column's width, and only after the columns have been adjusted above.
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(ColNome))));
    // Placed wholly outside the window's left edge, so it exists without being seen.
    tw::move(*Command1, -200, topoGrelha, 10, 10);
}

// Enforces the minimum size, lays the controls out and colours the grid for the current mode. The
// first call while ACarregar is on only clears that flag, so the resize that belongs to loading
// has no further effect.
void frmArtgActvRec::Form_Resize()
{
    namespace tw = ui::twips;
    if (ACarregar) {
        ACarregar = false;
        return;
    }
    // A visible description raises the minimum height by its own: at 400 high, the window may not
    // go below 6400.
    const int alturaTexto = Check3->isChecked() ? tw::height(*LabelT) : 0;
    const int altura = std::max(tw::height(*this), alturaTexto + 6000);
    const int largura = std::max(tw::width(*this), 9000);
    if (altura != tw::height(*this) || largura != tw::width(*this)) {
        tw::move(*this, tw::left(*this), tw::top(*this), largura, altura);
        return; // the resize this causes lays the window out
    }
    PosicionaControlos();
    // Extra works win over re-budgeting when both apply.
    if (TMais) {
        MSFG->setBackColor(CorFundoTrabalhosMais);
        MSFG->setGridColor(CorGrelhaTrabalhosMais);
    } else if (ModoReorcamentacao) {
        MSFG->setBackColor(CorFundoReorcamento);
        MSFG->setGridColor(CorGrelhaReorcamento);
    }
    DesenhaMoldura();
}
