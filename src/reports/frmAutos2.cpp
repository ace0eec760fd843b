#include "reports/frmAutos2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "reports/AvisoAutosMedicao.h"
#include "reports/TabelaAutos.h"
#include "reports/frmPropriedadesAutos2.h"
#include "reports/frmResumoAutos2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QShowEvent>

#include <cmath>

namespace {

using ui::FlexCellStyle;
using ui::FlexGrid;

QString autosSimples(double valor)
{
    return FuncoesPublicas::regionalSettingsNumeros().toString(valor, 'g', 15);
}

QString autosMoeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, DecimaisMoeda);
}

// The state the grid and the load flag are put back to, however a load ends.
class AutosCarga
{
public:
    explicit AutosCarga(FlexGrid &g) : m_g(g), m_antes(ACarregarGrelha)
    {
        m_g.setRedraw(false);
        ACarregarGrelha = true;
    }
    ~AutosCarga()
    {
        ACarregarGrelha = m_antes;
        m_g.setRedraw(true);
    }
    AutosCarga(const AutosCarga &) = delete;
    AutosCarga &operator=(const AutosCarga &) = delete;

private:
    FlexGrid &m_g;
    bool m_antes;
};

template <typename Alteracao>
void autosPinta(FlexGrid &g, int r1, int c1, int r2, int c2, Alteracao alteracao)
{
    g.model().changeStyles(r1, c1, r2, c2, alteracao);
}

} // namespace

frmAutos2::frmAutos2(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmAutos2"), parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    ConstroiControlos();
    ConstroiMenu();
}

frmAutos2::~frmAutos2()
{
    if (MSFG2)
        MSFG2->disconnect(this);
}

void frmAutos2::ConstroiControlos()
{
    MSFG->setCols(NumColunas);
    MSFG->setRows(PrimeiraLinha);
    MSFG->setFixedRows(PrimeiraLinha);
    MSFG->setFixedCols(0);
    MSFG->setWordWrap(true);
    MSFG->setAllowBigSelection(true);

    MSFG2 = new FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG2->setCols(NumColunas);
    MSFG2->setRows(3);
    MSFG2->setFixedRows(3);
    MSFG2->setFixedCols(0);
    MSFG2->setScrollBars(FlexGrid::flexScrollBarNone);
    MSFG2->setWordWrap(true);
    MSFG2->setMergeCells(FlexGrid::flexMergeFree);
    MSFG2->setMergeRow(0, true);
    MSFG2->setAllowUserResizing(true);
    connect(MSFG2, &FlexGrid::ColumnResized, this, [this](int coluna) { MSFG2_ColunaRedimensionada(coluna); });

    // The editable columns: code to price, the report's quantity and the percentage invoiced.
    PrimeiraColunaEditavel = ColArt;
    UltimaColunaEditavel = ColPrecoUnitario;
    ColunaExtra1 = ColAuto;
    ColunaExtra2 = ColPercentagem;

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(1, TabelaAutos::MaximoAutos);
    HScroll1->setValue(1);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(42);
    connect(Combo1, &QComboBox::activated, this, [this](int i) { Combo1_Click(i); });
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // The filter of lines with values reloads at once.
    connect(Check1, &QCheckBox::toggled, this, [this] {
        if (!JanelaACarregar && m_carregada)
            Check1_Click();
    });

    auto botao = [this](const char *nome) {
        auto *b = new CommandB(this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    NovoArtigo = botao("NovoArtigo");
    InserirArtigo = botao("InserirArtigo");
    Remover = botao("Remover");
    Ok = botao("Ok");
    connect(NovoArtigo, &CommandB::Click, this, [this](int) { NovoArtigo_Click(); });
    connect(InserirArtigo, &CommandB::Click, this, [this](int) { InserirArtigo_Click(); });
    connect(Remover, &CommandB::Click, this, [this](int) { Remover_Click(); });
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    for (CommandB *b : {InserirArtigo, Remover, Ok, NovoArtigo})
        ui::twips::move(*b, 30, 0, 1500, 300);

    auto etiqueta = [this](const char *nome, bool negrito) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        if (negrito) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    Label1 = etiqueta("Label1", true);
    Label2 = etiqueta("Label2", false);
    Label3 = etiqueta("Label3", true);
    Label4 = etiqueta("Label4", false);
    Label5 = etiqueta("Label5", false);
    Label6 = etiqueta("Label6", true);
    Label7 = etiqueta("Label7", false);
    Label8 = etiqueta("Label8", true);
    for (QLabel *l : {Label1, Label3, Label6, Label8}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::twips::move(*l, 0, 0, 1900, 255);
    }
    for (QLabel *l : {Label2, Label4, Label5, Label7}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::twips::move(*l, 0, 0, 1900, 255);
    }
}

void frmAutos2::ConstroiMenu()
{
    BarraMenu = new QMenuBar(this);
    BarraMenu->setObjectName(QStringLiteral("BarraMenu"));
    BarraMenu->setNativeMenuBar(false);
    QMenu *menu = BarraMenu->addMenu(QString());
    menu->setObjectName(QStringLiteral("mnuAutos"));
    auto item = [this](QMenu *m, const char *nome, auto accao) {
        QAction *a = m->addAction(QString());
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, accao);
        return a;
    };
    mnuResumo = item(menu, "mnuResumo", [this] { AbreCompanheira(QStringLiteral("frmResumoAutos2")); });
    mnupropriedadesautos = item(menu, "mnupropriedadesautos", [this] { AbreCompanheira(QStringLiteral("frmPropriedadesAutos2")); });
    mnuImprimir = item(menu, "mnuImprimir", [this] { AbreCompanheira(QStringLiteral("frmImprimir")); });
    mnuexportar = item(menu, "mnuexportar", [this] { ExportaExcel(); });
    mnureiniciar = item(menu, "mnureiniciar", [this] { mnureiniciar_Click(); });
    mnuImportar = item(menu, "mnuImportar", [this] { mnuImportar_Click(); });
    connect(menu, &QMenu::aboutToShow, this, [this] { ActivaCompanheiras(); });
    ActivaCompanheiras();
    QMenu *editar = BarraMenu->addMenu(QString());
    editar->setObjectName(QStringLiteral("mnuEditar"));
    editar->setToolTipsVisible(true);
    menu->setToolTipsVisible(true);
    mnuProcurar = item(editar, "mnuProcurar", [this] { Procurar(); });
    mnuProcurar->setShortcut(QKeySequence(Qt::Key_F3));
    mnuCopy = item(editar, "mnuCopy", [this] { Copiar(); });
    mnuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = item(editar, "mnuPaste", [this] { colar(); });
    mnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction *a : {mnuCopy, mnuPaste})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addActions({mnuCopy, mnuPaste});
}

void frmAutos2::ActivaCompanheiras()
{
    const std::pair<QAction *, const char *> itens[] = {
        {mnuResumo, "frmResumoAutos2"}, {mnupropriedadesautos, "frmPropriedadesAutos2"}, {mnuImprimir, "frmImprimir"}};
    for (const auto &[accao, forma] : itens) {
        const bool registada = WindowRegistry::isRegistered(QString::fromLatin1(forma));
        accao->setEnabled(registada);
        accao->setToolTip(registada ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
}

void frmAutos2::AbreCompanheira(const QString &forma)
{
    ChildWindow *janela = WindowRegistry::create(forma);
    if (!janela)
        return;
    if (auto *resumo = qobject_cast<frmResumoAutos2 *>(janela)) {
        resumo->editor = this;
        ui::dialogHost().runModal(*janela);
        janela->close();
        return;
    }
    if (auto *propriedades = qobject_cast<frmPropriedadesAutos2 *>(janela)) {
        propriedades->Imprimir = false;
        propriedades->editor = this;
    } else {
        // The print dialog prints this window's report shown.
        janela->setProperty("TipoImpressao", QStringLiteral("Autos2"));
        janela->setProperty("TMref", TMref);
        janela->setProperty("numeroauto", HScroll1->value());
        janela->setProperty("frm", QVariant::fromValue<QObject *>(this));
    }
    WindowRegistry::show(janela);
}

void frmAutos2::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada && !m_aCarregar) {
        Form_Load();
        if (!m_carregada) {
            // Nothing to show: the window goes as it came, once its opener has finished.
            hide();
            QMetaObject::invokeMethod(this, [this] {
                if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
                    moldura->close();
                else
                    close();
            }, Qt::QueuedConnection);
            return;
        }
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // In the main window's work area the frame, not this window, becomes the active one.
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates agora) {
                if (agora & Qt::WindowActive)
                    TornaActivo();
            });
            sub->showMaximized();
        }
        Form_Resize();
    }
    TornaActivo();
}

bool frmAutos2::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate && m_carregada)
        TornaActivo();
    return JanelaGrelha::event(evento);
}

void frmAutos2::TornaActivo()
{
    // The companion windows and the printouts read the report shown and the table of the editor
    // in front.
    if (!m_carregada)
        return;
    AutoActual = HScroll1->value();
    CaminhoAutos = m_tabela;
}

bool frmAutos2::Bloqueado() const
{
    return OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly();
}

bool frmAutos2::RecusaEscrita() const
{
    if (!Bloqueado())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), 0);
    return true;
}

bool frmAutos2::PreparaTabela()
{
    m_tabela = TabelaAutos::NomeTabela(estareferencia);
    if (TabelaAutos::TabelaValida(DbOrcamento, m_tabela))
        return true;
    if (!DbOrcamento.isOpen())
        return false;
    if (Bloqueado()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5705), 64);
        return false;
    }
    const std::optional<TabelaAutos::ReportLineSource> fonte = TabelaAutos::Fonte(DbOrcamento, estareferencia);
    try {
        if (!fonte)
            throw std::runtime_error("no source of lines for this reference");
        TabelaAutos::CriaEPreenche(DbOrcamento, m_tabela, *fonte);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the report table" << m_tabela << "could not be made:" << e.what();
    }
    MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, 64);
    return false;
}

void frmAutos2::Form_Load()
{
    m_aCarregar = true;
    JanelaACarregar = true;
    const bool pronta = PreparaTabela();
    if (!pronta) {
        m_aCarregar = false;
        JanelaACarregar = false;
        return;
    }
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    QString titulo = Linguagens2::Traduz(135);
    if (estareferencia != 0)
        titulo += QStringLiteral(" (") + EstaReferenciaNome + QLatin1Char(')');
    setWindowTitle(titulo);

    QMenu *menu = BarraMenu->findChild<QMenu *>(QStringLiteral("mnuAutos"));
    menu->setTitle(Linguagens2::Traduz(427));
    const std::pair<QAction *, int> legendas[] = {{mnuResumo, 4117},   {mnupropriedadesautos, 125}, {mnuImprimir, 110},
                                                  {mnuexportar, 397},  {mnureiniciar, 428},         {mnuImportar, 429},
                                                  {mnuProcurar, 149},  {mnuCopy, 151},              {mnuPaste, 152}};
    for (const auto &[accao, texto] : legendas) {
        accao->setText(Linguagens2::Traduz(texto));
        if (!accao->isEnabled())
            accao->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    ActivaCompanheiras();
    BarraMenu->findChild<QMenu *>(QStringLiteral("mnuEditar"))->setTitle(Linguagens2::Traduz(148));

    MSFG->setColAlignment(ColArt, FlexGrid::flexAlignLeftTop);
    MSFG->setColAlignment(ColDescricao, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColUnidade, FlexGrid::flexAlignLeftBottom);
    for (int c : {5, 6, 7, 8, 11, 13, 14, 15, 16, 17, 18})
        MSFG->setColAlignment(c, FlexGrid::flexAlignRightBottom);
    EscreveCabecalhos();
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    MSFG2->setRowHeight(2, 0);
    Label2->setText(Linguagens2::Traduz(426) + QLatin1Char(':'));
    Label7->setText(Linguagens2::Traduz(4114) + QLatin1Char(':'));
    Label5->setText(Linguagens2::Traduz(4129) + QLatin1Char(':'));
    Remover->setCaption(Linguagens2::Traduz(212));
    InserirArtigo->setCaption(Linguagens2::Traduz(213));
    NovoArtigo->setCaption(Linguagens2::Traduz(214));
    Ok->setCaption(Linguagens2::Traduz(204));
    Check1->setText(Linguagens2::Traduz(4119));
    DefineTamanhosEdicao();
    ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000,
                    AlturaPrincipal > 0 ? AlturaPrincipal : 9000);

    HScroll1->blockSignals(true);
    HScroll1->setValue(1);
    HScroll1->blockSignals(false);
    AutoActual = 1;
    CaminhoAutos = m_tabela;
    m_carregada = true;
    CarregaFlexGrid();
    PreencheComboAutos();
    EscreveTituloAuto();
    if (MSFG->Rows() > PrimeiraLinha)
        MSFG->select(PrimeiraLinha, ColDescricao, PrimeiraLinha, ColDescricao);
    JanelaACarregar = false;
    m_aCarregar = false;
    if (AvisoAutosMedicao::Avisa()) {
        if (ChildWindow *aviso = WindowRegistry::create(QStringLiteral("AvisoAutosMedicao"))) {
            ui::dialogHost().runModal(*aviso);
            aviso->close();
        }
    }
}

void frmAutos2::EscreveCabecalhos()
{
    const QString total = Linguagens2::Traduz(233), quant = Linguagens2::Traduz(3041),
                  artigo = Linguagens2::Traduz(3012);
    for (FlexGrid *g : {MSFG, MSFG2}) {
        const std::pair<int, QString> linha1[] = {
            {ColId, Linguagens2::Traduz(3006)}, {ColOrdem, QStringLiteral("Ordem")}, {ColArt, Linguagens2::Traduz(3029)},
            {ColDescricao, Linguagens2::Traduz(3021)}, {ColUnidade, Linguagens2::Traduz(3009)}, {ColQuantidade, quant},
            {ColPrecoUnitario, Linguagens2::Traduz(3011)}, {ColTotal, artigo}, {ColAuto, quant},
            {ColValorAuto, artigo}, {ColSaldo, quant}};
        for (const auto &[c, t] : linha1)
            g->setTextMatrix(1, c, t);
        for (int c = ColQuantidade; c <= ColTotal; ++c)
            g->setTextMatrix(0, c, total);
        g->setTextMatrix(0, ColSaldo, Linguagens2::Traduz(4114));
        const int ultima = g == MSFG ? ColSaldo : NumColunas - 1;
        autosPinta(*g, 0, ColArt, 1, ultima, [](FlexCellStyle &s) {
            s.bold = 1;
            s.alignment = FlexGrid::flexAlignCenterCenter;
        });
    }
    MSFG->setTextMatrix(1, ColSaldoEsteAuto, Linguagens2::Traduz(4114));
    MSFG->setTextMatrix(1, ColPercentagem, QStringLiteral("% ") + Linguagens2::Traduz(4116));
    MSFG2->setTextMatrix(1, ColPercentagem, QStringLiteral("% \n") + Linguagens2::Traduz(4116));
}

void frmAutos2::EscreveTituloAuto()
{
    const QString titulo = Linguagens2::Traduz(4115) + QString::number(HScroll1->value());
    for (FlexGrid *g : {MSFG, MSFG2}) {
        g->setTextMatrix(0, ColAuto, titulo);
        g->setTextMatrix(0, ColValorAuto, titulo);
    }
}

void frmAutos2::DefineTamanhosEdicao()
{
    ComprimentoMaximo.assign(NumColunas, 0);
    ComprimentoMaximo[ColArt] = 20;
    ComprimentoMaximo[ColDescricao] = 5000;
    ComprimentoMaximo[ColUnidade] = 5;
    for (int c : {5, 6, 11, 13})
        ComprimentoMaximo[std::size_t(c)] = 30;
}

int frmAutos2::linhaIndice(int linhaGrelha) const
{
    const int i = linhaGrelha - PrimeiraLinha;
    if (i < 0 || i >= int(m_mostradas.size()))
        return -1;
    return m_mostradas[std::size_t(i)];
}

const LinhaAuto *frmAutos2::linha(int linhaGrelha) const
{
    const int i = linhaIndice(linhaGrelha);
    return i < 0 ? nullptr : &m_linhas[std::size_t(i)];
}

void frmAutos2::CarregaFlexGrid()
{
    if (!m_carregada)
        return;
    AutosCarga carga(*MSFG);
    const int n = HScroll1->value();
    try {
        if (TabelaAutos::NumeroAutos(DbOrcamento, m_tabela) < n) {
            // A report shown for the first time gets its columns; a locked file shows it empty.
            if (!Bloqueado())
                TabelaAutos::AcrescentaAutos(DbOrcamento, m_tabela, n);
        }
        m_linhas = LinhasAutos::Le(DbOrcamento, m_tabela);
        m_autosNaTabela = TabelaAutos::NumeroAutos(DbOrcamento, m_tabela);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the report table could not be read:" << e.what();
        m_linhas.clear();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, 64);
    }
    m_mostradas.clear();
    const bool filtro = Check1->isChecked();
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaAuto &l = m_linhas[i];
        UltimoAutoPreenchido = std::max(UltimoAutoPreenchido, l.ultimoAutoPreenchido());
        if (!filtro || l.bold || l.autoValor(n) != 0)
            m_mostradas.push_back(int(i));
    }
    MSFG->setRows(PrimeiraLinha + int(m_mostradas.size()));
    const int total = int(m_mostradas.size());
    for (int r = PrimeiraLinha; r < MSFG->Rows(); ++r) {
        PreencheLinha(r);
        if (total > 200 && r % 200 == 0)
            JanelaPrincipal::MostraProgresso(r, total);
    }
    JanelaPrincipal::MostraProgresso(0, 0);
    CalculaTotais();
    ColoreColunasAuto();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmAutos2::PreencheLinha(int r)
{
    const LinhaAuto *l = linha(r);
    if (!l)
        return;
    const int n = HScroll1->value();
    const double p = l->precoMostrado();
    const double q = l->quantidadeValor();
    const double a = l->autoValor(n);
    auto escreve = [this, r](int c, const QString &t) { MSFG->setTextMatrix(r, c, t); };
    escreve(ColId, QString::number(l->id));
    escreve(ColOrdem, QString::number(l->ordem));
    escreve(ColArt, QString(l->capitulo, QChar(0xBB)) + l->art);
    escreve(ColDescricao, l->descricao);
    escreve(ColUnidade, l->unidade);
    escreve(ColQuantidade, q != 0 ? autosSimples(q) : QString());
    escreve(ColPrecoUnitario, p != 0 ? autosMoeda(p) : QString());
    escreve(ColTotal, p != 0 && q != 0 ? autosMoeda(p * q) : QString());
    escreve(ColBold, l->bold ? QStringLiteral("True") : QStringLiteral("False"));
    escreve(ColCapitulo, QString::number(l->capitulo));
    escreve(ColAuto, a != 0 ? autosSimples(a) : QString());
    escreve(ColValorAuto, p != 0 && a != 0 ? autosMoeda(p * a) : QString());
    const double s = l->saldo();
    if (q != 0 || s != 0) {
        escreve(ColSaldo, autosSimples(LinhasAutos::ArredondaPar(s, 5)));
        escreve(ColSaldoEsteAuto, autosSimples(l->saldoAte(n)));
    } else {
        escreve(ColSaldo, QString());
        escreve(ColSaldoEsteAuto, QString());
    }
    if (q != 0) {
        escreve(ColPercentagem, FuncoesPublicas::FormataNumero((q - s) * 100 / q, 1));
        escreve(ColPercentagemSaldo, FuncoesPublicas::FormataNumero(s * 100 / q, 1));
    } else {
        escreve(ColPercentagem, QString());
        escreve(ColPercentagemSaldo, QString());
    }
    const bool comObs = !l->obs.trimmed().isEmpty();
    escreve(ColObs, comObs ? QStringLiteral("sim") : QString());
    PintaLinha(r);
}

void frmAutos2::PintaLinha(int r)
{
    const LinhaAuto *l = linha(r);
    if (!l)
        return;
    autosPinta(*MSFG, r, 1, r, ColTotal, [&](FlexCellStyle &s) {
        s.bold = l->bold ? 1 : 0;
        s.backColor = l->bold ? CorCapitulo : -1;
    });
    // Balance: red when more was measured than contracted, green when all of it, blue otherwise.
    const double s7 = LinhasAutos::ArredondaPar(l->saldo(), 7);
    const int texto = s7 < 0 ? RGB(255, 0, 0) : RGB(0, 0, 0);
    autosPinta(*MSFG, r, 1, r, ColSaldo, [&](FlexCellStyle &s) { s.foreColor = texto; });
    autosPinta(*MSFG, r, ColSaldo, r, ColSaldo, [&](FlexCellStyle &s) {
        s.bold = s7 <= 0 ? 1 : 0;
        if (s7 == 0)
            s.foreColor = RGB(0, 255, 0);
        else if (s7 > 0)
            s.foreColor = RGB(0, 0, 255);
    });
    if (!l->obs.trimmed().isEmpty())
        autosPinta(*MSFG, r, 1, r, ColTotal, [](FlexCellStyle &s) { s.backColor = RGB(180, 230, 150); });
    autosPinta(*MSFG, r, ColAuto, r, ColValorAuto, [](FlexCellStyle &s) { s.backColor = RGB(255, 255, 192); });
    autosPinta(*MSFG, r, ColSaldo, r, ColSaldo, [](FlexCellStyle &s) { s.backColor = RGB(250, 250, 195); });
}

void frmAutos2::ColoreColunasAuto()
{
    if (MSFG->Rows() <= PrimeiraLinha)
        return;
    const int ultima = MSFG->Rows() - 1;
    autosPinta(*MSFG, PrimeiraLinha, ColAuto, ultima, ColValorAuto, [](FlexCellStyle &s) { s.backColor = RGB(255, 255, 192); });
    autosPinta(*MSFG, PrimeiraLinha, ColSaldo, ultima, ColSaldo, [](FlexCellStyle &s) { s.backColor = RGB(250, 250, 195); });
}

void frmAutos2::CalculaLinha(int r)
{
    PreencheLinha(r);
}

void frmAutos2::CalculaTotais()
{
    m_totais = LinhasAutos::CalculaTotais(m_linhas, HScroll1->value());
    EscreveTotais();
}

void frmAutos2::EscreveTotais()
{
    auto moeda = [](double v) -> QString { return autosMoeda(v) + SimboloMoeda; };
    Label3->setText(moeda(m_totais.PrecoAuto));
    Label4->setText(Linguagens2::Traduz(430) + QLatin1Char(' ') + QString::number(HScroll1->value()) + QLatin1Char(':'));
    if (Check1->isChecked()) {
        // Their sums would seem to cover only the lines shown.
        for (QLabel *l : {Label1, Label6, Label8})
            l->clear();
        return;
    }
    Label1->setText(moeda(m_totais.PrecoTotal));
    Label6->setText(moeda(m_totais.PrecoTotal - m_totais.SaldoAuto));
    Label8->setText(moeda(m_totais.SaldoAuto));
}

void frmAutos2::PreencheComboAutos()
{
    Combo1->blockSignals(true);
    Combo1->clear();
    const int ultimo = std::min(UltimoAutoPreenchido + 1, TabelaAutos::MaximoAutos);
    for (int n = 1; n <= ultimo; ++n)
        Combo1->addItem(Linguagens2::Traduz(4115) + QString::number(n));
    Combo1->setCurrentIndex(std::min(HScroll1->value(), ultimo) - 1);
    Combo1->blockSignals(false);
}

void frmAutos2::Combo1_Click(int indice)
{
    if (indice >= 0)
        HScroll1->setValue(indice + 1);
}

void frmAutos2::MudaAuto(int n)
{
    HScroll1->setValue(n);
}

void frmAutos2::HScroll1_Change(int valor)
{
    if (JanelaACarregar || !m_carregada)
        return;
    const int limite = std::min(UltimoAutoPreenchido + 1, TabelaAutos::MaximoAutos);
    if (valor > limite) {
        HScroll1->setValue(limite);
        return;
    }
    AutoActual = valor;
    // Every switch reloads, the first one too, so the report columns never show another report.
    Actualizar();
    EscreveTituloAuto();
    PreencheComboAutos();
    AutoAnterior = valor;
}

void frmAutos2::Actualizar()
{
    if (!m_carregada)
        return;
    UltimoAutoPreenchido = 0;
    const int linha = MSFG->Row(), topo = MSFG->TopRow(), coluna = MSFG->Col();
    CarregaFlexGrid();
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    if (MSFG->Rows() > PrimeiraLinha) {
        const int ultima = MSFG->Rows() - 1;
        MSFG->setTopRow(std::clamp(topo, PrimeiraLinha, ultima));
        // Putting the cursor back is no move down: no line is passed over.
        LinhaAnterior = std::clamp(linha, PrimeiraLinha, ultima);
        MSFG->select(std::clamp(linha, PrimeiraLinha, ultima), coluna, std::clamp(linha, PrimeiraLinha, ultima), coluna);
        if (MSFG->isVisible())
            MSFG->setFocus(Qt::OtherFocusReason);
    }
    TXT->hide();
}

void frmAutos2::Ok_Click()
{
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}
