#include "costcontrol/works/frmControle.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/WindowRegistry.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/ColunasValores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/RegistoObras.h"
#include "firm/Direitos.h"
#include "platform/db/ServerOpensKept.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;
using M = ModeloObras;

namespace {

constexpr int kSemPastaControlo = 6136;
constexpr int kSemPastaEmpresa = 6137;
constexpr int kSemAutorizacaoEditar = 6142;
constexpr int kObraSemRegisto = 6141;
constexpr int kNaoInteiro = 6148;

const QString kApp = QStringLiteral("VidAdud");
const QString kSettings = QStringLiteral("Settings");

struct ColunaRegisto
{
    int coluna;
    int cabecalho; // its text's entry; 0 for none
    int alinhamento; // -1: the grid's own
    double padrao, revisao, gestao; // shares of the usable width; gestao -1 is X
};

constexpr int kEsq = ui::FlexGrid::flexAlignLeftCenter;
constexpr int kDir = ui::FlexGrid::flexAlignRightCenter;
constexpr int kCentro = ui::FlexGrid::flexAlignCenterCenter;
constexpr double X = -1;

const ColunaRegisto colunasRegisto[M::NumeroColunas] = {
    {0, 0, -1, 0, 0, 0},
    {1, 7237, kEsq, 0.18, 0.18, 0.18},
    {2, 586, kDir, 0.07, 0.07, 0.07},
    {3, 235, kDir, 0.07, 0.07, 0.07},
    {4, 8011, kDir, 0, 0, 0},
    {5, 7280, kDir, 0.04, 0, 0.05},
    {6, 8012, -1, 0, 0, 0},
    {7, 0, -1, 0, 0, 0},
    {8, 0, -1, 0, 0, 0},
    {9, 0, -1, 0, 0, 0},
    {10, 8013, -1, 0.05, 0, X},
    {11, 8014, -1, 0.05, 0, X},
    {12, 8015, -1, 0.05, 0, X},
    {13, 8016, -1, 0.04, 0, X},
    {14, 8017, -1, 0.04, 0, X},
    {15, 8018, -1, 0.05, 0, X},
    {16, 8019, -1, 0, 0, 0},
    {17, 8020, kCentro, 0.05, 0, 0},
    {18, 8021, kCentro, 0.04, 0, 0},
    {19, 8022, -1, 0, 0, 0},
    {20, 8023, -1, 0, 0, 0},
    {21, 8024, -1, 0, 0, 0},
    {22, 8025, -1, 0, 0, 0},
    {23, 7303, -1, 0.04, 0, X},
    {24, 8026, -1, 0.04, 0, 0},
    {25, 8027, -1, 0, 0, 0},
    {26, 8028, -1, 0.04, 0, 0},
    {27, 7271, -1, 0.04, 0, 0},
    {28, 8029, -1, 0.04, 0, X},
    {29, 7243, -1, 0.04, 0.04, X},
    {30, 7244, -1, 0.04, 0.04, 0},
    // The price-revision notes take room only in their own view.
    {31, 8030, -1, 0, 0.1, 0},
    {32, 8031, -1, 0, 0.1, 0},
    {33, 8032, kEsq, 0, 0.4, 0},
};

// Twips rounded as the grid's widths always were: a half to the even neighbour.
int registoArredonda(double twips)
{
    return int(std::nearbyint(twips));
}

bool registoDireito(const char *direito)
{
    return Direitos::TemAutorizacao(QString::fromLatin1(direito));
}

// While the register loads: the hourglass, and the loading flag set; both come back however the
// load ends, so that a stopped load leaves no pointer behind.
class CargaRegisto
{
public:
    explicit CargaRegisto(bool &aCarregar) : m_aCarregar(aCarregar)
    {
        m_aCarregar = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CargaRegisto()
    {
        QApplication::restoreOverrideCursor();
        m_aCarregar = false;
    }
    CargaRegisto(const CargaRegisto &) = delete;
    CargaRegisto &operator=(const CargaRegisto &) = delete;

private:
    bool &m_aCarregar;
};

} // namespace

frmControle *frmControle::Abre()
{
    auto *janela = new frmControle();
    if (!janela->Form_Load()) {
        delete janela;
        return nullptr;
    }
    return janela;
}

frmControle::frmControle()
    : ListaObra(QStringLiteral("frmControle"), M::NumeroColunas)
{
    // Shown only when the load stops before its caption is set.
    setWindowTitle(Linguagens2::Traduz(8033));
    PrimeiraColunaEditavel = M::ColunaRef;
    UltimaColunaEditavel = M::ColunaRP3;
    GravaApenasLinhaEdicao = true;
    ModoGravacao = Gravacao::UmaCelula;

    // Each control at its place in the strip at the drawn size; the layout pass keeps their
    // order from left to right.
    const auto botao = [this](const char *nome, const QString &legenda, int esquerda, int largura, const QString &dica = QString()) {
        CommandB::Propriedades p;
        p.Caption = legenda;
        if (!dica.isEmpty())
            p.texto = dica;
        auto *b = new CommandB(p, this);
        b->setObjectName(QString::fromLatin1(nome));
        tw::move(*b, esquerda, 5400, largura, 300);
        return b;
    };
    Ok = botao("Ok", Linguagens2::Traduz(116), 4560, 975);
    Acoes = botao("Acoes", Linguagens2::Traduz(8034), 2520, 1215);
    Conferencia = botao("Conferencia", Linguagens2::Traduz(7270), 3720, 1935);
    UserControl12 = botao("UserControl12", Linguagens2::Traduz(7170), 5640, 975);
    Relatorio = botao("Relatorio", Linguagens2::Traduz(8035), 7080, 1935);
    Relatorio2 = botao("Relatorio2", Linguagens2::Traduz(8036), 8160, 1215);
    EnviarEmail = botao("EnviarEmail", Linguagens2::Traduz(8037), 9360, 1455);
    PlanosSemanaisGlobal = botao("PlanosSemanaisGlobal", Linguagens2::Traduz(8038), 11040, 975, Linguagens2::Traduz(8052));
    PlanosSemanais = botao("PlanosSemanais", Linguagens2::Traduz(8039), 12000, 735, Linguagens2::Traduz(8053));
    PlanosSemanaisP5 = botao("PlanosSemanaisP5", Linguagens2::Traduz(8040), 12720, 615, Linguagens2::Traduz(8054));
    PlanosSemanaAnterior = botao("PlanosSemanaAnterior", Linguagens2::Traduz(8041), 13320, 855, Linguagens2::Traduz(8055));
    Compras = botao("Compras", Linguagens2::Traduz(8042), 14160, 975, Linguagens2::Traduz(8056));
    // A small button before the filter, as the other works windows show their procedure.
    processo = botao("processo", QStringLiteral("?"), 0, 300, Linguagens2::Traduz(8043));
    processo->setToolTip(Linguagens2::Traduz(8043));
    Check1 = new QCheckBox(Linguagens2::Traduz(8044), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Check1->setEnabled(false);
    tw::move(*Check1, 120, 5520, 2325, 255);
    Check2 = new QCheckBox(Linguagens2::Traduz(8045), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    tw::move(*Check2, 6840, 5400, 1290, 255);
    soma = new QLabel(Linguagens2::Traduz(9712), this);
    soma->setObjectName(QStringLiteral("soma"));
    tw::move(*soma, 10800, 5760, 1935, 255);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    Relatorio->hide();
    EnviarEmail->hide();
    Label->setText(QStringLiteral("Label de apoio"));

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Conferencia, &CommandB::Click, this, [this] { Conferencia_Click(); });
    connect(processo, &CommandB::Click, this, [this] { processo_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });

    // The reports, plans, general tasks and indicators stay greyed, with the tip that says why,
    // until the load finds what they need.
    for (CommandB *b : {Acoes, UserControl12, Relatorio, Relatorio2, EnviarEmail, PlanosSemanaisGlobal, PlanosSemanais,
                        PlanosSemanaisP5, PlanosSemanaAnterior, Compras}) {
        b->setEnabled(false);
        b->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    connect(Acoes, &CommandB::Click, this, [this] { Acoes_Click(); });
    connect(Relatorio2, &CommandB::Click, this, [this] { Relatorio2_Click(); });
    connect(UserControl12, &CommandB::Click, this, [this] { UserControl12_Click(); });
    connect(PlanosSemanaisGlobal, &CommandB::Click, this, [this] { PlanosSemanaisGlobal_Click(); });
    connect(PlanosSemanaAnterior, &CommandB::Click, this, [this] { PlanosSemanaAnterior_Click(); });
    connect(PlanosSemanais, &CommandB::Click, this, [this] { PlanosSemanais_Click(); });
    connect(PlanosSemanaisP5, &CommandB::Click, this, [this] { PlanosSemanaisP5_Click(); });
    connect(Compras, &CommandB::Click, this, [this] { Compras_Click(); });
    Conferencia->setEnabled(false);
}

frmControle::~frmControle() = default;

bool frmControle::Form_Load()
{
    CargaRegisto carga(ACarregarJanela);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    MSFG->setMousePointer(ui::FlexGrid::flexDefault);

    PastaDadosEmpresa = settings::GetSetting(kApp, kSettings, QStringLiteral("NomePastaDados"), QString());
    PastaControlo = settings::GetSetting(kApp, kSettings, QStringLiteral("NomePastaDadosControlo"), QString());
    PastaModelosFornecimentos = settings::GetSetting(kApp, kSettings, QStringLiteral("NomePastaModelofornecimentos"), QString());
    if (PastaControlo.trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemPastaControlo), MsgBoxCentrada::Ok);
        return false;
    }
    // The upkeep's look, the client documents' import and the register's load read the same
    // database one after another: on a server they share one session, asked for once.
    const db::KeptServerOpens abertas;
    if (!AvisosControlo::ActualizaBaseControlo(PastaControlo).abre)
        return false;
    // A firm without the outside program works from its own tables in both modes, and is told so
    // once; a folder that is set must be reached, as the client documents and the outside list
    // come from it.
    if (!LancamentosLedgora::ProgramaDefinido()) {
        if (const std::optional<QString> aviso = LancamentosLedgora::AvisoSemPrograma())
            MsgBoxCentrada::MostraMensagem(*aviso, MsgBoxCentrada::Informacao);
    } else if (!FuncoesPublicas::VerificaAcessoPasta(fs::pathInFolder(PastaDadosEmpresa, QStringLiteral("stk01.dbf")))) {
        // The folder the settings name, as the user must look for it.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemPastaEmpresa).arg(QDir::toNativeSeparators(PastaDadosEmpresa)), MsgBoxCentrada::Ok);
        return false;
    }
    MsgBoxCentrada::MostraMensagens(DocumentosClientes::CriaEImporta(PastaControlo, PastaDadosEmpresa).mensagens);

    m_modo = ::ModoControloCustos;
    AplicaModo();
    AplicaDireitos();
    setWindowTitle(Linguagens2::Traduz(8033));
    DefineCabecalhos();
    tw::move(*this, 0, 0, std::max(LarguraPrincipal, 9000), std::max(AlturaPrincipal, 6000));
    CarregaFlexGrid();
    m_carregada = true;
    return true;
}

void frmControle::DefineCabecalhos()
{
    for (const ColunaRegisto &c : colunasRegisto) {
        MSFG->setTextMatrix(0, c.coluna, Linguagens2::Traduz(c.cabecalho));
        if (c.alinhamento >= 0)
            MSFG->setColAlignment(c.coluna, c.alinhamento);
    }
    ComprimentoMaximo.assign(51, 0);
    ComprimentoMaximo[2] = 100;
    ComprimentoMaximo[3] = 5;
    ComprimentoMaximo[5] = 20;
    // The price-revision columns are texts of the work's record; the reference and number are
    // whole numbers, with no length to keep to.
    const db::TableDef obras = EsquemaControloCustos::TabelaActual(QStringLiteral("Obras"));
    for (const int coluna : {M::ColunaRP1, M::ColunaRP2, M::ColunaRP3})
        LimitaColuna(coluna, obras, RegistoObras::CampoColuna(coluna));
}

// The cost-control mode leaves only the list's filter and "Sair" below the grid.
void frmControle::AplicaModo()
{
    const bool fora = !m_modo;
    for (QWidget *w : std::initializer_list<QWidget *>{Conferencia, Acoes, UserControl12, Check2, Relatorio2, PlanosSemanaisGlobal,
                                                       PlanosSemanais, PlanosSemanaAnterior, Compras, PlanosSemanaisP5})
        w->setVisible(fora);
    processo->setVisible(fora && MostraProcedimentos);
    Relatorio->hide();
    EnviarEmail->hide();
}

void frmControle::AplicaDireitos()
{
    Check1->setEnabled(registoDireito("Obras-verobrasconcluidas"));
    Conferencia->setEnabled(registoDireito("Empresa"));
    ActivaBotoesRelatorios();
}

void frmControle::defineModoControloCustos(bool modo)
{
    if (!m_carregada) {
        m_modo = modo;
        return;
    }
    if (modo == m_modo)
        return;
    m_modo = modo;
    AplicaModo();
    CarregaFlexGrid();
    Form_Resize();
}

void frmControle::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    MaximizaAoAbrir();
    Form_Resize();
}

void frmControle::closeEvent(QCloseEvent *evento)
{
    ListaObra::closeEvent(evento);
    if (!evento->isAccepted() || !m_carregada)
        return;
    settings::SaveSetting(kApp, kSettings, QStringLiteral("NomePastaDados"), PastaDadosEmpresa);
    ::ModoControloCustos = false;
    JanelaPrincipal::MostraSoma(QString(), false);
}

void frmControle::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    Label->hide();
    ModeloObras modelo(PastaControlo);
    AvisosControlo::Avisa(modelo.Carrega(m_modo || !LancamentosLedgora::ProgramaDefinido(), PastaDadosEmpresa, Check1->isChecked(),
                                         [](int feito, int total) { JanelaPrincipal::MostraProgresso(feito, total); }));
    m_linhas = modelo.linhas();
    MostraLista();
}

void frmControle::MostraLista()
{
    EsqueceRealce();
    MSFG->setRows(1 + int(m_linhas.size()));
    for (int r = 1; r < MSFG->Rows(); ++r)
        MostraLinha(r);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControle::MostraLinha(int linha)
{
    const M::Linha *l = LinhaModelo(linha);
    if (!l)
        return;
    MSFG->setRowData(linha, l->id);
    auto &modelo = MSFG->model();
    for (int c = 1; c < M::NumeroColunas; ++c) {
        MSFG->setTextMatrix(linha, c, l->texto(c));
        const int fundo = l->corFundo(c);
        modelo.changeStyles(linha, c, linha, c, [fundo](ui::FlexCellStyle &s) { s.backColor = fundo; });
    }
}

M::Linha *frmControle::LinhaModelo(int linha)
{
    const int i = linha - 1;
    return i >= 0 && i < int(m_linhas.size()) ? &m_linhas[std::size_t(i)] : nullptr;
}

void frmControle::Actualizar()
{
    CarregaFlexGrid();
    MSFG->setRedraw(true);
}

void frmControle::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, M::ColunaObra, M::ColunaObra);
}

void frmControle::Check1_Click()
{
    // Without the right only the works in execution are listed, however the box was reached.
    if (!registoDireito("Obras-verobrasconcluidas"))
        Check1->setChecked(true);
    Actualizar();
}

void frmControle::Check2_Click()
{
    CarregaFlexGrid();
    Form_Resize();
    MSFG->setRedraw(true);
}

void frmControle::OrdenaColuna(int coluna)
{
    if (coluna < 0 || coluna >= M::NumeroColunas)
        return;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int ordem = (coluna != ColunaOrdenada || OrdemOrdenacao != 2) ? 2 : 1;
    RegistoObras::Ordena(m_linhas, coluna, ordem == 2);
    MostraLista();
    MSFG->select(0, coluna, 0, coluna);
    OrdemOrdenacao = ordem;
    ColunaOrdenada = coluna;
    MSFG->setRedraw(redraw);
}

void frmControle::Form_Resize()
{
    if (ACarregarJanela || !m_carregada)
        return;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    const int topo = altura - 880;
    for (QWidget *w : std::initializer_list<QWidget *>{Check1, Check2, Acoes, Conferencia, UserControl12, Relatorio2,
                                                       PlanosSemanaisGlobal, PlanosSemanais, PlanosSemanaisP5,
                                                       PlanosSemanaAnterior, Compras, processo, soma, Ok})
        tw::setTop(*w, topo);
    tw::setLeft(*Ok, tw::left(*MSFG) + tw::width(*MSFG) - tw::width(*Ok) - 300);
    tw::setLeft(*soma, tw::left(*Ok) - tw::width(*soma) - 150);
    FuncoesPublicas::PosicionaBotoes(this, false);
    AlinhaSomaESair();
    LarguraColunas();
    MSFG->setRedraw(redraw);
    ListaObra::Form_Resize();
}

// A strip too narrow for one row goes on several, packed to the left: "Sair" and the sum before
// it go back to the right end of the last row, where they stand at any width.
void frmControle::AlinhaSomaESair()
{
    constexpr int espaco = 6;
    const int direita = tw::toPixelsX(tw::left(*MSFG) + tw::width(*MSFG) - 300);
    Ok->move(direita - Ok->width(), Ok->y());
    if (soma->isHidden())
        return;
    // A longer caption in another language may reach the place before "Sair": the sum then stays
    // where the strip packed it, after that control.
    const QRect junto(QPoint(Ok->x() - espaco - soma->width(), Ok->y() + (Ok->height() - soma->height()) / 2), soma->size());
    for (const QObject *o : children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (w && w != soma && w != Ok && w != MSFG && !w->isHidden() && w->geometry().intersects(junto))
            return;
    }
    soma->move(junto.topLeft());
}

void frmControle::LarguraColunas()
{
    const int W = registoArredonda(tw::width(*MSFG) - 320.0);
    const double x = (1 - 0.18 - 0.14 - 0.05) * W / 9;
    const bool revisao = !m_modo && Check2->isChecked();
    // No word of a heading is cut and no figure or date shows as "###": a narrow window scrolls.
    const QFontMetrics letra(MSFG->font());
    for (const ColunaRegisto &c : colunasRegisto) {
        const double parte = m_modo ? c.gestao : revisao ? c.revisao : c.padrao;
        if (parte == 0) {
            MSFG->setColWidth(c.coluna, 0);
            continue;
        }
        const int largura = parte == X ? registoArredonda(x) : registoArredonda(W * parte);
        const int celulas = tw::fromPixelsX(FuncoesPublicas::LarguraMaiorTexto(*MSFG, c.coluna, letra) + 12);
        MSFG->setColWidth(c.coluna, std::max({largura, celulas, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c.coluna)}));
    }
    // Headings wrap between their words in the tall heading row; no cell needs to, each column
    // being as wide as its widest.
    MSFG->setWordWrap(true);
    MSFG->setRowHeight(0, 1300);
    tw::setWidth(*Label, MSFG->ColWidth(M::ColunaFaturacao));
}

void frmControle::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Keys on the header row (current after a sort) edit nothing; Delete clears nothing here.
    if (MSFG->Row() < 1 || KeyCode == ui::vbKeyDelete) {
        LinhaEdicao = MSFG->Row();
        ColunaEdicao = MSFG->Col();
        return;
    }
    ListaObra::MSFG_KeyDown(KeyCode, Shift);
}

void frmControle::MSFG_KeyPress(int &KeyAscii)
{
    if (MSFG->Row() < 1)
        return;
    ListaObra::MSFG_KeyPress(KeyAscii);
}

// A selection of several rows in one column shows the sum of the numbers it holds.
void frmControle::MSFG_SelChange()
{
    ListaObra::MSFG_SelChange();
    const int c = MSFG->Col();
    if (MSFG->Row() == MSFG->RowSel() || c != MSFG->ColSel()) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    double total = 0;
    for (int r = std::min(MSFG->Row(), MSFG->RowSel()); r <= std::max(MSFG->Row(), MSFG->RowSel()); ++r)
        if (r >= 1)
            total += FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, c)).value_or(0);
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(total, 2), true);
}

void frmControle::MSFG_DblClick()
{
    if (MSFG->Rows() <= 1)
        return;
    const int r = MSFG->Row(), c = MSFG->Col();
    if (r < 1 || c == 21)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EditarFornecimentos(r, c);
    QApplication::restoreOverrideCursor();
    if (r < MSFG->Rows())
        MSFG->setRow(r);
}

void frmControle::MSFG_MouseUp(int Button, int, double, double)
{
    if (MSFG->Rows() <= 1)
        return;
    if (MSFG->MouseRow() == 0)
        OrdenaColuna(MSFG->MouseCol());
    if (Button == ui::vbRightButton)
        MostraPoPupObras();
    DesenhaMoldura();
}

bool frmControle::GravaCelula(int linha, int coluna, const QString &texto)
{
    M::Linha *l = LinhaModelo(linha);
    if (!l || RegistoObras::CampoColuna(coluna).isEmpty())
        return false;
    if (!registoDireito("Obras-editardados")) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemAutorizacaoEditar), MsgBoxCentrada::Aviso);
        return false;
    }
    RegistoObras::Gravacao g;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        g = RegistoObras::GravaReferencia(base, l->obra, coluna, l->celulas[std::size_t(coluna)].texto, texto);
    } catch (const std::exception &erro) {
        qWarning() << "frmControle: column" << coluna << "of the work" << l->obra << "was not saved:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    switch (g.estado) {
    case RegistoObras::Estado::SemRegisto:
        if (l->id == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kObraSemRegisto).arg(l->obra), MsgBoxCentrada::Aviso);
            return false;
        }
        // The record this row was read from was deleted meanwhile: said as every editor says
        // it, and the row has no record left to write to.
        MensagemGravacao::Avisa(g.resultado, {{RegistoObras::CampoColuna(coluna), MSFG->TextMatrix(0, coluna), {}}});
        l->id = 0;
        return false;
    case RegistoObras::Estado::NaoInteiro:
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNaoInteiro).arg(MSFG->TextMatrix(0, coluna)), MsgBoxCentrada::Aviso);
        break;
    case RegistoObras::Estado::Recusado:
        MensagemGravacao::Avisa(g.resultado, {{RegistoObras::CampoColuna(coluna), MSFG->TextMatrix(0, coluna),
                                               [coluna](const db::Value &v) { return M::CelulaReferencia(coluna, v).texto; }}});
        break;
    case RegistoObras::Estado::Vazio:
    case RegistoObras::Estado::Gravado:
        break;
    }
    // The cell shows what is stored now: the new value, or the one kept.
    l->celulas[std::size_t(coluna)] = g.celula;
    MSFG->setTextMatrix(linha, coluna, g.celula.texto);
    return g.estado == RegistoObras::Estado::Gravado;
}
