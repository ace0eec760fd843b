/*
 * Builds and runs the configuration dialog for one user: the rights, a few options, the folders of
 * the selected firm, the server panel and the buttons that open other windows. Data goes from the
 * stored settings and rights through LeDados into a Dados value, from there by CarregaDados into
 * the boxes, and on Ok back through GravaDados. Folder choices take effect before Ok, so the
 * constructor and GuardaDefinicao keep the former values and RepoeTudo puts them back on Cancel.
 * AplicaEmpresa runs the same load and store for a firm without using the boxes.
 */
#include "app/rights/frmAutorizacoes.h"

#include "app/rights/AutorizacoesColarCampo.h"
#include "app/rights/AutorizacoesServidor.h"
#include "app/rights/frmAutorizacoesConfig.h"
#include "app/rights/frmAutorizacoesUtilizadores.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "firm/BaseConfiguracao.h"
#include "firm/EmpresasGrupo.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const QString dialogoApp = QStringLiteral("VidAdud");
// Rights, option switches, the firm's code and the indicator month and year are stored under this
// section; the folders, the allowance and the user's name and e-mail go under the next one.
const QString dialogoSeccaoDireitos = QStringLiteral("Autorizacoes");
const QString dialogoSeccaoDefinicoes = QStringLiteral("Settings");
// Marks a setting that did not exist, so that Cancel removes it rather than leave it empty.
const QString dialogoAusente = QStringLiteral("\x01<ausente>");

// One line of the rights box. The tables below, not the Check array, say which boxes exist:
// numbers 8 and 23 occur in neither of them, so code that handles every box has to walk the
// tables.
struct DireitoDialogo
{
    // Index into Check and into the marcadas and lidas arrays of Dados, and the number in the
    // box's object name.
    int caixa;
    int legenda;
    // Key of the value in the store; after a change here, values stored under the old key would no
    // longer be found.
    const char *chave;
};

// The rights of the user, in the order they are stored.
constexpr DireitoDialogo dialogoDireitos[] = {
    {1, 16702, "Obras-acesso"},
    {2, 16703, "Orcamentos-acesso"},
    {18, 16704, "Orcamentos-responsaveis"},
    {3, 16705, "Obras-editardados"},
    {4, 16706, "Obras-verobrasconcluidas"},
    {5, 16707, "Obras-autorizarfornecimentos"},
    {6, 16708, "Obras-alterarconclusaofornecimento"},
    {7, 16709, "Obras-saldos"},
    {9, 16710, "Eliminaracoes"},
    {10, 16711, "Empresa"},
    {11, 16712, "PTMD"},
    {12, 16713, "Tarefas"},
    {13, 16714, "Acoes"},
    {15, 16715, "RecursosHumanos"},
    {16, 16716, "Compras"},
    {14, 16717, "Equipamentos"},
    {17, 16718, "Marketing"},
    {19, 16719, "AcessoCarvelo"},
    {20, 16720, "AcessoTornevia"},
    {25, 16721, "AcessoSolvarin"},
    {31, 16722, "AcessoDuravio"},
    {21, 16723, "Reclamacoes"},
    {22, 16724, "Obras-verrelatorio"},
    {24, 16725, "ModoRevisao"},
    {26, 16726, "GestaoComercial"},
};

struct OpcaoDialogo
{
    int caixa;
    int legenda;
    const char *chave;
    // Value taken when none is stored: the e-mail switches start ticked, the OKR flags clear.
    const char *predefinido;
    bool direito; // kept per user with the rights, so that it takes effect
};

// The two e-mail switches are the sending computer's own choice; the two OKR flags decide what
// the user may see, and like every right they count only as stored in the users' table.
constexpr OpcaoDialogo dialogoOpcoes[] = {
    {27, 16728, "EmailObras", "1", false},
    {28, 16729, "EmailReclamacoes", "1", false},
    {29, 16730, "VerOKR", "0", true},
    {30, 16731, "AbrirOKR", "0", true},
};

// Texts for one folder kind: the label above its box and the title of its folder picker. The
// position in the table is the kind's number, so the order must match CaixaPasta as well.
struct PastaDialogo
{
    int legenda;
    int titulo;
};

// By folder kind, in EmpresasGrupo::TiposPasta's order.
constexpr PastaDialogo dialogoPastas[] = {
    {16733, 16739},
    {16734, 16740},
    {16735, 16741},
    {16736, 16742},
    {16737, 16743},
    {16738, 16744},
};

// A right's stored value ticks its box only when it is the whole number 1.
bool dialogoMarcado(const QString &valor)
{
    // Spaces around the number do not matter and neither does a decimal part of zero, so " 1 " and
    // "1.0" tick the box; "2", "-1" and an empty value leave it clear.
    bool ok = false;
    const double numero = valor.trimmed().toDouble(&ok);
    return ok && numero == 1;
}

// A folder as the rest of the program expects it: ending with the separator.
QString dialogoPastaComSeparador(const QString &pasta)
{
    // On Windows "C:/Obras" becomes "C:\Obras" here and gains its final backslash below; a path
    // that already ends in either kind of slash is not given a second one.
    QString p = QDir::toNativeSeparators(pasta);
    if (!p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QDir::separator();
    return p;
}

CommandB *dialogoBotao(const QString &legenda, const char *nome, QWidget *pai)
{
    CommandB::Propriedades p;
    p.Caption = legenda;
    auto *botao = new CommandB(p, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

} // namespace

// The steps depend on each other: the folders in use are copied before Form_Load, whose load
// overwrites the globals, and constroi has to create the boxes before anything is put in them.
frmAutorizacoes::frmAutorizacoes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutorizacoes"));
    setWindowTitle(Linguagens2::Traduz(16700));
    const auto tipos = EmpresasGrupo::TiposPasta();
    for (std::size_t i = 0; i < tipos.size(); ++i)
        m_pastasAntes[i] = *tipos[i].global;
    constroi();
    // With no firm selected the folder boxes show, and Ok keeps, the folders in use.
    for (int tipo = 0; tipo < 6; ++tipo)
        CaixaPasta(tipo)->setText(m_pastasAntes[std::size_t(tipo)]);
    Form_Load();
}

frmAutorizacoes::~frmAutorizacoes() = default;

// Creates the widgets and connects their signals, but fills in no stored values. The connections
// must be in place before Form_Load, which loads the data by selecting a firm's radio button.
void frmAutorizacoes::constroi()
{
    // The fields kept per user, which the users' matrix also sets, are drawn in red.
    const QString vermelho = QStringLiteral("color: #c00000;");

    auto *direitos = new QGroupBox(Linguagens2::Traduz(16701), this);
    auto *grelhaDireitos = new QGridLayout(direitos);
    int n = 0;
    // One right a line: two side by side, the longest of them push the window off a 1600-pixel
    // screen.
    for (const DireitoDialogo &d : dialogoDireitos) {
        auto *caixa = new QCheckBox(Linguagens2::Traduz(d.legenda), direitos);
        caixa->setObjectName(QStringLiteral("Check") + QString::number(d.caixa));
        caixa->setStyleSheet(vermelho);
        Check[std::size_t(d.caixa)] = caixa;
        grelhaDireitos->addWidget(caixa, n, 0);
        ++n;
    }

    auto *outras = new QGroupBox(Linguagens2::Traduz(16727), this);
    auto *grelhaOutras = new QGridLayout(outras);
    n = 0;
    for (const OpcaoDialogo &o : dialogoOpcoes) {
        auto *caixa = new QCheckBox(Linguagens2::Traduz(o.legenda), outras);
        caixa->setObjectName(QStringLiteral("Check") + QString::number(o.caixa));
        if (o.direito)
            caixa->setStyleSheet(vermelho);
        Check[std::size_t(o.caixa)] = caixa;
        grelhaOutras->addWidget(caixa, n / 2, n % 2);
        ++n;
    }
    auto *notaEmails = new QLabel(
        Linguagens2::Traduz(16732), outras);
    notaEmails->setWordWrap(true);
    // With four options n is 4 and the note goes to row 3, across both columns; a fifth option
    // would take row 2, and the note would still come below it.
    grelhaOutras->addWidget(notaEmails, n / 2 + 1, 0, 1, 2);

    auto *empresas = new QGroupBox(this);
    auto *linhaEmpresas = new QHBoxLayout;
    auto *grupoOpcoes = new QButtonGroup(this);
    for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i) {
        auto *opcao = new QRadioButton(QString::fromLatin1(EmpresasGrupo::empresa(i).nome), empresas);
        opcao->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        grupoOpcoes->addButton(opcao, i);
        Option1[std::size_t(i)] = opcao;
        linhaEmpresas->addWidget(opcao);
        // The signal comes from both the button being left and the one being chosen; acting only
        // on the checked one gives one load for each change of firm.
        connect(opcao, &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada)
                GuardaEvento(QStringLiteral("frmAutorizacoes"), "Option1_Click", [&] { Option1_Click(i); });
        });
    }
    linhaEmpresas->addStretch();
    // A box of lines, not a grid: a wrapped label takes the height its lines need and never
    // runs over the row below it.
    auto *grelhaPastas = new QVBoxLayout(empresas);
    grelhaPastas->addLayout(linhaEmpresas);
    Text1 = new QLineEdit(empresas);
    Text8 = new QLineEdit(empresas);
    Text2 = new QLineEdit(empresas);
    Text3 = new QLineEdit(empresas);
    Text6 = new QLineEdit(empresas);
    Text7 = new QLineEdit(empresas);
    UserControl12 = dialogoBotao(Linguagens2::Traduz(5383), "UserControl12", empresas);
    UserControl19 = dialogoBotao(Linguagens2::Traduz(5383), "UserControl19", empresas);
    UserControl13 = dialogoBotao(Linguagens2::Traduz(5383), "UserControl13", empresas);
    UserControl14 = dialogoBotao(Linguagens2::Traduz(5383), "UserControl14", empresas);
    UserControl17 = dialogoBotao(Linguagens2::Traduz(5383), "UserControl17", empresas);
    UserControl18 = dialogoBotao(Linguagens2::Traduz(5383), "UserControl18", empresas);
    // Same order as CaixaPasta, so that one kind number reaches the box, its picker button and its
    // texts in dialogoPastas. The numbers in the widget names follow another order: kind 1 is
    // Text8 with UserControl19.
    const std::array<CommandB *, 6> pickers = {UserControl12, UserControl19, UserControl13,
                                               UserControl14, UserControl17, UserControl18};
    for (int tipo = 0; tipo < 6; ++tipo) {
        QLineEdit *caixa = CaixaPasta(tipo);
        caixa->setObjectName(QStringLiteral("Text%1").arg(std::array{1, 8, 2, 3, 6, 7}[std::size_t(tipo)]));
        auto *rotulo = new QLabel(Linguagens2::Traduz(dialogoPastas[tipo].legenda), empresas);
        rotulo->setWordWrap(true);
        grelhaPastas->addWidget(rotulo);
        auto *linhaPasta = new QHBoxLayout;
        linhaPasta->addWidget(caixa, 1);
        linhaPasta->addWidget(pickers[std::size_t(tipo)]);
        grelhaPastas->addLayout(linhaPasta);
        connect(pickers[std::size_t(tipo)], &CommandB::Click, this,
                [this, tipo] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "AlteraPasta", [&] { AlteraPasta(tipo); }); });
        if (tipo == 0 || tipo == 1) {
            auto *nota = new QLabel(Linguagens2::Traduz(tipo == 0 ? 16745 : 16746), empresas);
            nota->setWordWrap(true);
            grelhaPastas->addWidget(nota);
        }
    }

    BasesServidor = new AutorizacoesServidor(this);
    connect(BasesServidor->CommandMudar, &QPushButton::clicked, this,
            [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "CommandMudar_Click", [&] { CommandMudar_Click(); }); });
    connect(BasesServidor->CommandCopiar, &QPushButton::clicked, this,
            [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "CommandCopiar_Click", [&] { CommandCopiar_Click(); }); });

    auto *globais = new QGroupBox(Linguagens2::Traduz(16747), this);
    auto *grelhaGlobais = new QGridLayout(globais);
    Text4 = new QLineEdit(globais);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text5 = new QLineEdit(globais);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text9 = new QLineEdit(globais);
    Text9->setObjectName(QStringLiteral("Text9"));
    grelhaGlobais->addWidget(new QLabel(Linguagens2::Traduz(16748), globais), 0, 0);
    grelhaGlobais->addWidget(Text4, 0, 1);
    grelhaGlobais->addWidget(new QLabel(Linguagens2::Traduz(16749), globais), 1, 0);
    grelhaGlobais->addWidget(Text5, 1, 1);
    grelhaGlobais->addWidget(new QLabel(Linguagens2::Traduz(16750), globais), 2, 0);
    grelhaGlobais->addWidget(Text9, 2, 1);

    auto *logotipos = new QLabel(Linguagens2::Traduz(16751),
                                 this);
    logotipos->setWordWrap(true);
    auto *notaVermelho = new QLabel(Linguagens2::Traduz(16752),
                                    this);
    notaVermelho->setWordWrap(true);
    notaVermelho->setStyleSheet(vermelho);

    Command1 = new QPushButton(Linguagens2::Traduz(16753), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(Linguagens2::Traduz(16754), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    UserControl20 = dialogoBotao(Linguagens2::Traduz(16755), "UserControl20", this);
    UserControl16 = dialogoBotao(Linguagens2::Traduz(16756), "UserControl16", this);
    CustosIndiretos = dialogoBotao(Linguagens2::Traduz(7303), "CustosIndiretos", this);
    UserControl22 = dialogoBotao(Linguagens2::Traduz(16757), "UserControl22", this);
    UserControl22->setStyleSheet(vermelho);
    UserControl23 = dialogoBotao(Linguagens2::Traduz(9022), "UserControl23", this);
    UserControl110 = dialogoBotao(Linguagens2::Traduz(16758), "UserControl110", this);
    Ok = dialogoBotao(Linguagens2::Traduz(9131), "Ok", this);
    UserControl11 = dialogoBotao(Linguagens2::Traduz(220), "UserControl11", this);

    // Windows of other parts of the program open only once those parts are there.
    const std::pair<CommandB *, const char *> janelas[] = {{UserControl16, "frmControleMetas"},
                                                          {CustosIndiretos, "frmControleCustosIndiretos"},
                                                          {UserControl23, "frmSGQTarefas3"},
                                                          {UserControl110, "frmControleCorrigirStocks"}};
    // The names in this list are the ones the click handlers pass to AbreJanelaModal, and the two
    // must agree.
    for (const auto &[botao, janela] : janelas) {
        const bool existe = WindowRegistry::isRegistered(QString::fromLatin1(janela));
        botao->setEnabled(existe);
        if (!existe)
            botao->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }

    connect(Ok, &CommandB::Click, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "Ok_Click", [&] { Ok_Click(); }); });
    connect(UserControl11, &CommandB::Click, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "UserControl11_Click", [&] { UserControl11_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "Command1_Click", [&] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "Command2_Click", [&] { Command2_Click(); }); });
    connect(UserControl20, &CommandB::Click, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "UserControl20_Click", [&] { UserControl20_Click(); }); });
    connect(UserControl16, &CommandB::Click, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "UserControl16_Click", [&] { UserControl16_Click(); }); });
    connect(CustosIndiretos, &CommandB::Click, this,
            [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "CustosIndiretos_Click", [&] { CustosIndiretos_Click(); }); });
    connect(UserControl22, &CommandB::Click, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "UserControl22_Click", [&] { UserControl22_Click(); }); });
    connect(UserControl23, &CommandB::Click, this, [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "UserControl23_Click", [&] { UserControl23_Click(); }); });
    connect(UserControl110, &CommandB::Click, this,
            [this] { GuardaEvento(QStringLiteral("frmAutorizacoes"), "UserControl110_Click", [&] { UserControl110_Click(); }); });

    auto *ferramentas = new QGridLayout;
    ferramentas->addWidget(Command1, 0, 0);
    ferramentas->addWidget(UserControl22, 0, 1);
    ferramentas->addWidget(UserControl20, 0, 2);
    ferramentas->addWidget(UserControl16, 1, 0);
    ferramentas->addWidget(CustosIndiretos, 1, 1);
    ferramentas->addWidget(UserControl23, 1, 2);
    ferramentas->addWidget(UserControl110, 2, 0, 1, 2);
    ferramentas->addWidget(Command2, 2, 2);
    auto *fim = BarraBotoes::Linha({Ok, UserControl11});

    auto *colunaEsquerda = new QVBoxLayout;
    colunaEsquerda->addWidget(direitos);
    colunaEsquerda->addWidget(outras);
    colunaEsquerda->addWidget(notaVermelho);
    auto *colunaDireita = new QVBoxLayout;
    colunaDireita->addWidget(empresas);
    colunaDireita->addWidget(BasesServidor);
    colunaDireita->addWidget(globais);
    colunaDireita->addWidget(logotipos);
    colunaDireita->addLayout(ferramentas);
    // What the screen cannot hold scrolls; the buttons stay in sight below it.
    Conteudo = new QWidget;
    Conteudo->setObjectName(QStringLiteral("Conteudo"));
    auto *colunas = new QHBoxLayout(Conteudo);
    colunas->setContentsMargins(0, 0, 0, 0);
    // Adding the columns to Conteudo's layout also makes their widgets, created as children of the
    // dialog, children of Conteudo, so that they scroll with it.
    colunas->addLayout(colunaEsquerda, 1);
    colunas->addLayout(colunaDireita, 1);
    Rolagem = new QScrollArea(this);
    Rolagem->setObjectName(QStringLiteral("Rolagem"));
    Rolagem->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll area, so that the wrapped labels break their
    // lines to fit it.
    Rolagem->setWidgetResizable(true);
    Rolagem->setWidget(Conteudo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Rolagem, 1);
    layout->addLayout(fim);
}

// Sizes the window to its content, but no larger than the given area less the frame, and centres
// it there. The width is settled first, because the wrapped labels make the height depend on it.
void frmAutorizacoes::AjustaAoEcra(const QRect &disponivel)
{
    // The frame the window manager adds, known once it has framed the shown window; a title
    // bar's worth until then (event() fits the window again once the frame is known).
    const QSize dada = frameGeometry().size() - size();
    // The size counts as empty as soon as one side is zero, so a frame that adds height alone also
    // gets the 16 by 40 guess. On an area of 1920 by 1040 the guess leaves 1904 by 1000 for the
    // window.
    const QSize moldura = dada.isEmpty() ? QSize(16, 40) : dada;
    const QSize maximo = disponivel.size() - moldura;
    const QMargins margens = layout()->contentsMargins();
    // Room for the vertical scroll bar is set aside whether or not it shows, so that its appearing
    // does not narrow the content below the width reckoned with.
    const int barra = Rolagem->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int largura = std::min(maximo.width(), Conteudo->sizeHint().width() + margens.left() + margens.right() + barra);
    const int larguraConteudo = largura - margens.left() - margens.right() - barra;
    const int alturaConteudo = Conteudo->hasHeightForWidth() ? Conteudo->heightForWidth(larguraConteudo)
                                                             : Conteudo->sizeHint().height();
    // What the dialog needs besides the scroll area: the button row, the spacing and the margins.
    const int resto = layout()->sizeHint().height() - Rolagem->sizeHint().height();
    const int altura = std::min(maximo.height(), alturaConteudo + std::max(resto, 0));
    resize(largura, altura);
    const QPoint canto = disponivel.topLeft() + QPoint((maximo.width() - largura) / 2, (maximo.height() - altura) / 2);
    move(canto);
}

// The base class handles the event first and its answer is returned unchanged; the refit is an
// addition that is considered only once.
bool frmAutorizacoes::event(QEvent *evento)
{
    const bool tratado = QDialog::event(evento);
    // The window manager frames the window after it shows, and its frame may not be the one
    // reckoned with: once known, a window that with it overruns the screen's room is fitted again.
    if (m_ajustada && !m_ajustadaComMoldura && isVisible()
        && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize || evento->type() == QEvent::WindowActivate)
        && !(frameGeometry().size() - size()).isEmpty()) {
        // Set before the refit, because resizing and moving the window sends events that come back
        // into this method.
        m_ajustadaComMoldura = true;
        if (const QScreen *ecra = screen(); ecra && !ecra->availableGeometry().contains(frameGeometry()))
            AjustaAoEcra(ecra->availableGeometry());
    }
    return tratado;
}

void frmAutorizacoes::showEvent(QShowEvent *evento)
{
    // Only the first showing fits the window, so a size the user chose is not overruled when it is
    // shown again.
    if (!m_ajustada) {
        m_ajustada = true;
        if (const QScreen *ecra = screen())
            AjustaAoEcra(ecra->availableGeometry());
    }
    QDialog::showEvent(evento);
}

// The number is a folder kind in the order of EmpresasGrupo::TiposPasta. The range is checked by
// at(), so a number outside 0 to 5, a negative one included, throws.
QLineEdit *frmAutorizacoes::CaixaPasta(int tipo) const
{
    const std::array<QLineEdit *, 6> caixas = {Text1, Text8, Text2, Text3, Text6, Text7};
    return caixas.at(std::size_t(tipo));
}

// The keys kept per user: the 25 rights followed by the two OKR flags, 27 in all. The e-mail
// switches are left out.
QStringList frmAutorizacoes::ChavesDireitos()
{
    QStringList chaves;
    for (const DireitoDialogo &d : dialogoDireitos)
        chaves << QString::fromLatin1(d.chave);
    for (const OpcaoDialogo &o : dialogoOpcoes)
        if (o.direito)
            chaves << QString::fromLatin1(o.chave);
    return chaves;
}

// Gives -1 when no firm is selected, so the result has to be tested before it serves as an index.
int frmAutorizacoes::EmpresaSeleccionada() const
{
    for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i)
        if (Option1[std::size_t(i)]->isChecked())
            return i;
    return -1;
}

void frmAutorizacoes::Form_Load()
{
    const QString codigo =
        settings::GetSetting(dialogoApp, dialogoSeccaoDireitos, QStringLiteral("Carvelo/Tornevia"), QStringLiteral("1"));
    // A negative index means no firm, and the radio buttons stay clear. Loading by selection
    // relies on the button being clear beforehand: setChecked on a checked one sends no signal.
    const int indice = EmpresasGrupo::IndicePorCodigo(codigo);
    // Selecting the stored firm loads the boxes, as a click on it does; with none they load here.
    if (indice >= 0)
        Option1[std::size_t(indice)]->setChecked(true);
    else
        CarregaDados();
}

// The index is not needed: by the time the new button reports, the group has cleared the former
// one, and CarregaDados asks EmpresaSeleccionada.
void frmAutorizacoes::Option1_Click(int)
{
    CarregaDados();
}

// Reads what the boxes show without touching one, which lets CarregaDados and AplicaEmpresa share
// it. The folders passed in are handed back when empresa is negative; with a firm they are
// replaced by the firm's own.
frmAutorizacoes::Dados frmAutorizacoes::LeDados(int empresa, const std::array<QString, 6> &pastas)
{
    Dados d;
    // The user's rows are read once for every box.
    FuncoesPublicas::LeituraAutorizacoes leitura;
    // Once one right cannot be read, the others are not asked: each would wait for the store again.
    const auto direito = [&d](int caixa, const QString &chave, const QString &predefinido) {
        // If the third right fails, the first two keep their values, while the third and the rest
        // have no entry in lidas, which later disables their boxes and stops GravaDados from
        // writing them.
        if (d.direitosIlegiveis)
            return;
        try {
            const bool marcado = dialogoMarcado(FuncoesPublicas::LerAutorizacao(dialogoApp, dialogoSeccaoDireitos, chave, predefinido));
            d.marcadas[std::size_t(caixa)] = marcado;
            // Records what the store said; GravaDados compares it with the box to find what the
            // user changed.
            d.lidas[std::size_t(caixa)] = marcado;
        } catch (const FuncoesPublicas::AutorizacaoIlegivel &e) {
            d.direitosIlegiveis = e.lugar();
        }
    };
    for (const DireitoDialogo &r : dialogoDireitos)
        direito(r.caixa, QString::fromLatin1(r.chave), QStringLiteral("0"));
    // The switches that are not rights are gathered and read in one call. Both lists grow
    // together, so the value at position 0 belongs to box 27 and the one at position 1 to box 28.
    std::vector<std::pair<QString, QString>> opcoes;
    std::vector<int> caixasOpcoes;
    for (const OpcaoDialogo &o : dialogoOpcoes) {
        const QString chave = QString::fromLatin1(o.chave);
        const QString predefinido = QString::fromLatin1(o.predefinido);
        if (o.direito) {
            direito(o.caixa, chave, predefinido);
        } else {
            opcoes.emplace_back(chave, predefinido);
            caixasOpcoes.push_back(o.caixa);
        }
    }
    const std::vector<QString> valoresOpcoes = BaseConfiguracao::LerOpcoesUtilizador(dialogoSeccaoDireitos, opcoes);
    for (std::size_t i = 0; i < caixasOpcoes.size(); ++i)
        d.marcadas[std::size_t(caixasOpcoes[i])] = dialogoMarcado(valoresOpcoes[i]);

    const auto tipos = EmpresasGrupo::TiposPasta();
    d.pastas = pastas;
    if (empresa >= 0)
        for (int tipo = 0; tipo < 6; ++tipo)
            d.pastas[std::size_t(tipo)] = EmpresasGrupo::LePastaEmpresa(tipos[std::size_t(tipo)].chave, empresa);

    // Month, year and allowance stay text from setting to box and back; nothing here parses them,
    // so the decimal comma in 39,83 is kept.
    d.mes = settings::GetSetting(dialogoApp, dialogoSeccaoDireitos, QStringLiteral("MesIndicadores"), QStringLiteral("1"));
    d.ano = settings::GetSetting(dialogoApp, dialogoSeccaoDireitos, QStringLiteral("AnoIndicadores"), QStringLiteral("2012"));
    d.ajudas = settings::GetSetting(dialogoApp, dialogoSeccaoDefinicoes, QStringLiteral("Ajudas de Custo"), QStringLiteral("39,83"));
    return d;
}

// Fills the boxes for the selected firm and then makes the shown folders the ones in use. It runs
// at opening, at each change of firm and after the users' matrix, and puts the stored ticks in
// place of the ones shown.
void frmAutorizacoes::CarregaDados()
{
    std::array<QString, 6> pastas;
    for (int tipo = 0; tipo < 6; ++tipo)
        pastas[std::size_t(tipo)] = CaixaPasta(tipo)->text();
    const Dados d = LeDados(EmpresaSeleccionada(), pastas);
    // Kept for Ok_Click, which passes it on so that changed rights can be told from unchanged
    // ones.
    m_lidas = d.lidas;
    // A right that could not be read shows no answer and cannot be ticked: Ok never writes it.
    for (const DireitoDialogo &r : dialogoDireitos) {
        Check[std::size_t(r.caixa)]->setChecked(d.marcadas[std::size_t(r.caixa)]);
        Check[std::size_t(r.caixa)]->setEnabled(d.lidas[std::size_t(r.caixa)].has_value());
    }
    for (const OpcaoDialogo &o : dialogoOpcoes) {
        Check[std::size_t(o.caixa)]->setChecked(d.marcadas[std::size_t(o.caixa)]);
        // An e-mail switch can always be changed; only the OKR flags depend on the rights having
        // been read.
        Check[std::size_t(o.caixa)]->setEnabled(!o.direito || d.lidas[std::size_t(o.caixa)].has_value());
    }
    // The flag is set only when something was unreadable, so the warning comes the first time that
    // happens and not again as the user goes from firm to firm.
    if (d.direitosIlegiveis && !std::exchange(m_ilegiveisDito, true))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(16451).arg(*d.direitosIlegiveis), MsgBoxCentrada::Aviso);
    if (EmpresaSeleccionada() >= 0)
        for (int tipo = 0; tipo < 6; ++tipo)
            CaixaPasta(tipo)->setText(d.pastas[std::size_t(tipo)]);
    BasesServidor->Carrega(EmpresaSeleccionada());
    Text4->setText(d.mes);
    Text5->setText(d.ano);
    Text9->setText(d.ajudas);

    // The rest of the program sees the shown folders from here on, before Ok. Cancel undoes it
    // from m_pastasAntes.
    const auto tipos = EmpresasGrupo::TiposPasta();
    for (int tipo = 0; tipo < 6; ++tipo)
        *tipos[std::size_t(tipo)].global = CaixaPasta(tipo)->text();
}

// Writes a Dados value to the settings and the rights store. The folders are the exception: they
// come from the globals, so a caller has to set those first, and dados.pastas is not read.
void frmAutorizacoes::GravaDados(const Dados &dados, int empresa)
{
    for (const EmpresasGrupo::TipoPasta &tipo : EmpresasGrupo::TiposPasta())
        settings::SaveSetting(dialogoApp, dialogoSeccaoDefinicoes, QString::fromLatin1(tipo.chave), *tipo.global);
    settings::SaveSetting(dialogoApp, dialogoSeccaoDefinicoes, QStringLiteral("Ajudas de Custo"), dados.ajudas);
    if (empresa >= 0)
        settings::SaveSetting(dialogoApp, dialogoSeccaoDireitos, QStringLiteral("Carvelo/Tornevia"),
                              QString::fromLatin1(EmpresasGrupo::empresa(empresa).codigoDialogo));

    const auto valor = [&dados](int caixa) { return dados.marcadas[std::size_t(caixa)] ? QStringLiteral("1") : QStringLiteral("0"); };
    // A right is the administrator's to change: one ticked as it was read stays as the store
    // holds it, which another workstation may have changed since.
    const auto mudado = [&dados](int caixa) {
        // Read as ticked and now clear gives true, and "0" is written; ticked before and after
        // gives false. A right that could not be read has no value here and counts as unchanged,
        // so its clear box does not overwrite the store.
        const std::optional<bool> &lida = dados.lidas[std::size_t(caixa)];
        return lida && *lida != dados.marcadas[std::size_t(caixa)];
    };
    // Everything Ok writes to the rights store goes in one transaction.
    std::vector<FuncoesPublicas::ValorAutorizacao> noArmazem;
    for (const DireitoDialogo &d : dialogoDireitos)
        if (mudado(d.caixa))
            noArmazem.push_back({dialogoSeccaoDireitos, QString::fromLatin1(d.chave), valor(d.caixa)});
    for (const OpcaoDialogo &o : dialogoOpcoes) {
        if (o.direito && !dados.lidas[std::size_t(o.caixa)])
            continue;
        if (o.direito && mudado(o.caixa))
            noArmazem.push_back({dialogoSeccaoDireitos, QString::fromLatin1(o.chave), valor(o.caixa)});
        // The OKR flags are copied to the settings too, changed or not; the e-mail switches are
        // written only here.
        settings::SaveSetting(dialogoApp, dialogoSeccaoDireitos, QString::fromLatin1(o.chave), valor(o.caixa));
    }
    // Name and e-mail are set only if the user answered the prompts of UserControl22_Click, so
    // untouched ones are not rewritten.
    if (dados.utilizador)
        noArmazem.push_back({dialogoSeccaoDefinicoes, QStringLiteral("Utilizador"), *dados.utilizador});
    if (dados.email)
        noArmazem.push_back({dialogoSeccaoDefinicoes, QStringLiteral("UtilizadorEmail"), *dados.email});
    FuncoesPublicas::GravarAutorizacoes(dialogoApp, noArmazem);
    settings::SaveSetting(dialogoApp, dialogoSeccaoDireitos, QStringLiteral("MesIndicadores"), dados.mes);
    settings::SaveSetting(dialogoApp, dialogoSeccaoDireitos, QStringLiteral("AnoIndicadores"), dados.ano);
}

void frmAutorizacoes::AplicaEmpresa(int empresa)
{
    // The window would load the stored firm's values and then the chosen one's: what it loads
    // reads the stored settings and rights alone, so the chosen firm's load is what Ok stores.
    const auto tipos = EmpresasGrupo::TiposPasta();
    std::array<QString, 6> pastas;
    for (std::size_t i = 0; i < tipos.size(); ++i)
        pastas[i] = *tipos[i].global;
    const Dados d = LeDados(empresa, pastas);
    // Has to come before GravaDados, which takes the folders from the globals.
    for (std::size_t i = 0; i < tipos.size(); ++i)
        *tipos[i].global = d.pastas[i];
    // Straight from LeDados, each right that was read has the same tick in marcadas and lidas, so
    // mudado is false for all of them and no right is sent to the store.
    GravaDados(d, empresa);
}

// Gathers the boxes into a Dados value, lets the server panel store its part first and then writes
// the rest. The folders are not gathered: GravaDados takes them from the globals that CarregaDados
// and DefinePasta set.
void frmAutorizacoes::Ok_Click()
{
    Dados d;
    d.lidas = m_lidas;
    for (const DireitoDialogo &r : dialogoDireitos)
        d.marcadas[std::size_t(r.caixa)] = Check[std::size_t(r.caixa)]->checkState() == Qt::Checked;
    for (const OpcaoDialogo &o : dialogoOpcoes)
        d.marcadas[std::size_t(o.caixa)] = Check[std::size_t(o.caixa)]->checkState() == Qt::Checked;
    d.mes = Text4->text();
    d.ano = Text5->text();
    d.ajudas = Text9->text();
    // A server named incompletely keeps the dialog open, with nothing stored.
    if (!BasesServidor->Grava(EmpresaSeleccionada()))
        return;
    d.utilizador = m_utilizador;
    d.email = m_email;
    GravaDados(d, EmpresaSeleccionada());
    // The settings written before Ok now stand, so their former values are dropped.
    m_definicoesAntes.clear();
    accept();
}

// Goes through reject so that this button, the Esc key and closing the window undo the same
// things.
void frmAutorizacoes::UserControl11_Click()
{
    reject();
}

void frmAutorizacoes::reject()
{
    RepoeTudo();
    // A move to a server is done whole when it ends: Cancel puts back the dialog's other changes
    // and says that one stays.
    if (const QString fica = BasesServidor->FeitoQueFica(); !fica.isEmpty())
        MsgBoxCentrada::MostraMensagem(fica, MsgBoxCentrada::Informacao);
    QDialog::reject();
}

// Undoes what took effect before Ok: the folder globals and the settings written through
// GuardaDefinicao. The name and e-mail given at the prompts were not stored yet, so forgetting
// them is enough.
void frmAutorizacoes::RepoeTudo()
{
    const auto tipos = EmpresasGrupo::TiposPasta();
    for (std::size_t i = 0; i < tipos.size(); ++i)
        *tipos[i].global = m_pastasAntes[i];
    // An entry without a value is a setting that did not exist before, and is deleted again.
    for (const auto &[onde, valor] : m_definicoesAntes) {
        if (valor)
            settings::SaveSetting(dialogoApp, onde.first, onde.second, *valor);
        else
            settings::DeleteSetting(dialogoApp, onde.first, onde.second);
    }
    m_definicoesAntes.clear();
    m_utilizador.reset();
    m_email.reset();
}

// A setting changed ahead of Ok must be written through here, or Cancel could not restore it.
void frmAutorizacoes::GuardaDefinicao(const QString &seccao, const QString &chave, const QString &valor)
{
    const auto onde = std::make_pair(seccao, chave);
    // Only the first write of a key records its former value. If the folder was A and the user
    // picks B and then C, the list keeps A, and Cancel goes back to A and not to B.
    if (m_definicoesAntes.find(onde) == m_definicoesAntes.end()) {
        const QString antes = settings::GetSetting(dialogoApp, seccao, chave, dialogoAusente);
        m_definicoesAntes[onde] = antes == dialogoAusente ? std::nullopt : std::optional<QString>(antes);
    }
    settings::SaveSetting(dialogoApp, seccao, chave, valor);
}

void frmAutorizacoes::AlteraPasta(int tipo)
{
    QLineEdit *caixa = CaixaPasta(tipo);
    const std::optional<QString> escolhida =
        ui::dialogHost().pickFolder(Linguagens2::Traduz(dialogoPastas[tipo].titulo), caixa->text());
    if (!escolhida || escolhida->isEmpty())
        return;
    DefinePasta(tipo, *escolhida);
}

// A chosen folder goes to three places: the global the program uses, the selected firm's own
// setting, and the box. The setting is skipped when no firm is selected, and the folder is then
// stored only with Ok, through the global.
void frmAutorizacoes::DefinePasta(int tipo, const QString &escolhida)
{
    const EmpresasGrupo::TipoPasta &pasta = EmpresasGrupo::TiposPasta()[std::size_t(tipo)];
    QLineEdit *caixa = CaixaPasta(tipo);
    const QString valor = dialogoPastaComSeparador(escolhida);
    *pasta.global = valor;
    const int empresa = EmpresaSeleccionada();
    if (empresa >= 0)
        GuardaDefinicao(dialogoSeccaoDefinicoes, EmpresasGrupo::ChavePastaEmpresa(pasta.chave, empresa), valor);
    caixa->setText(valor);
}

// The company and control folders of the selected firm; the first firm's company folder is the
// active one.
void frmAutorizacoes::ApontaEmpresaSeleccionada()
{
    // With no firm selected both globals stay as they are.
    const int empresa = EmpresaSeleccionada();
    if (empresa < 0)
        return;
    PastaDadosEmpresa = empresa == 0 ? settings::GetSetting(dialogoApp, dialogoSeccaoDefinicoes, QStringLiteral("NomePastaDados"))
                                     : EmpresasGrupo::LePastaEmpresa("NomePastaDados", empresa);
    PastaControlo = EmpresasGrupo::PastaControloEmpresa(empresa);
}

void frmAutorizacoes::CommandMudar_Click()
{
    BasesServidor->CommandMudar_Click(EmpresaSeleccionada());
}

// The folder comes in like one picked by hand, so Cancel points the program at the former one
// again; without a result nothing changes.
void frmAutorizacoes::CommandCopiar_Click()
{
    // The control folder is the second kind of folder (EmpresasGrupo::TiposPasta).
    if (const std::optional<QString> pasta = BasesServidor->CommandCopiar_Click(EmpresaSeleccionada()))
        DefinePasta(1, *pasta);
}

// The global points at the first firm's control folder while the matrix is open and at the
// selected firm's again afterwards. The rights are then read again, because the matrix sets the
// same ones that are shown here.
void frmAutorizacoes::Command1_Click()
{
    PastaControlo = EmpresasGrupo::PastaControloEmpresa(0);
    {
        frmAutorizacoesUtilizadores matriz(this);
        matriz.Form_Load();
        ui::dialogHost().runModal(matriz);
    }
    ApontaEmpresaSeleccionada();
    CarregaDados();
}

void frmAutorizacoes::UserControl20_Click()
{
    frmAutorizacoesConfig configuracao(this);
    const int empresa = EmpresaSeleccionada();
    // With no firm selected the window is given the first one, index 0.
    configuracao.Carvelo = empresa >= 0 ? empresa : 0;
    configuracao.Form_Load();
    ui::dialogHost().runModal(configuracao);
}

void frmAutorizacoes::AbreJanelaModal(const QString &formName)
{
    // The pointer turns null if the window is deleted while it runs, so deleteLater below is not
    // called on a dead object.
    QPointer<ChildWindow> janela = WindowRegistry::create(formName);
    if (!janela)
        return;
    ui::dialogHost().runModal(*janela);
    if (janela)
        janela->deleteLater();
}

void frmAutorizacoes::UserControl16_Click()
{
    // The folder globals are pointed at the selected firm before the window is created.
    ApontaEmpresaSeleccionada();
    AbreJanelaModal(QStringLiteral("frmControleMetas"));
}

void frmAutorizacoes::CustosIndiretos_Click()
{
    ApontaEmpresaSeleccionada();
    MsgBoxCentrada::MostraMensagem(
        Linguagens2::Traduz(13706),
        MsgBoxCentrada::Ok);
    AbreJanelaModal(QStringLiteral("frmControleCustosIndiretos"));
}

// Asks for the user's name and then the e-mail, and only remembers the answers; Ok_Click stores
// them. On a second click the prompts offer the remembered answers, not the stored values.
void frmAutorizacoes::UserControl22_Click()
{
    const QString titulo = Linguagens2::Traduz(7154);
    const QString nome = m_utilizador.value_or(
        FuncoesPublicas::LerAutorizacao(dialogoApp, dialogoSeccaoDefinicoes, QStringLiteral("Utilizador"), QString()));
    const std::optional<QString> novoNome = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(16759), titulo, nome);
    if (!novoNome)
        return;
    m_utilizador = *novoNome;
    const QString email = m_email.value_or(
        FuncoesPublicas::LerAutorizacao(dialogoApp, dialogoSeccaoDefinicoes, QStringLiteral("UtilizadorEmail"), QString()));
    const std::optional<QString> novoEmail =
        MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(16760), titulo, email);
    // Cancelling this second prompt leaves the name just given in force. Empty text is an answer,
    // not a cancel, and is kept as one.
    if (novoEmail)
        m_email = *novoEmail;
}

void frmAutorizacoes::UserControl23_Click()
{
    AbreJanelaModal(QStringLiteral("frmSGQTarefas3"));
}

void frmAutorizacoes::UserControl110_Click()
{
    AbreJanelaModal(QStringLiteral("frmControleCorrigirStocks"));
}

// Pastes the lines on the clipboard into one field of a chosen table. The database has to be open
// before it is asked whether it can be written, and the clipboard is read after the choice, so
// what it holds then is what counts.
void frmAutorizacoes::Command2_Click()
{
    if (!DbOrcamento.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5127), MsgBoxCentrada::Aviso);
        return;
    }
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Aviso);
        return;
    }
    frmColarCampo escolha(DbOrcamento, this);
    if (ui::dialogHost().runModal(escolha) != QDialog::Accepted)
        return;
    const QString tabela = escolha.tabela();
    const QString campo = escolha.campo();
    if (tabela.isEmpty() || campo.isEmpty())
        return;
    if (!DbOrcamento.hasField(tabela, QStringLiteral("ID"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5148), MsgBoxCentrada::Aviso);
        return;
    }
    const QStringList linhas = AutorizacoesColar::Linhas(QGuiApplication::clipboard()->text());
    if (linhas.isEmpty()) {
        const QString quebra = QStringLiteral("\r\n");
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(518) + quebra + Linguagens2::Traduz(519) + quebra
                                           + Linguagens2::Traduz(520),
                                       MsgBoxCentrada::Ok);
        return;
    }
    try {
        AutorizacoesColar::ColaLinhas(DbOrcamento, tabela, campo, linhas);
    } catch (const db::DbError &erro) {
        // The technical text goes to the log; the user gets a message by kind of error, or the
        // general one set next when the kind is not among the three tested.
        qWarning() << "frmAutorizacoes: the paste was not done:" << erro.text();
        QString mensagem = MsgOperacaoFalhou;
        if (erro.code() == db::ErrorCode::WrongType)
            mensagem = Linguagens2::Traduz(5146);
        else if (erro.code() == db::ErrorCode::TextTooLong)
            mensagem = Linguagens2::Traduz(526);
        else if (erro.code() == db::ErrorCode::ReadOnly)
            mensagem = Linguagens2::Traduz(506);
        MsgBoxCentrada::MostraMensagem(mensagem, MsgBoxCentrada::Aviso);
    }
}
