/*
 * Shows one site's purchases in a grid and starts the editor, the printouts and the related
 * windows from there. The first show runs Form_Load, which settles the site, fills the grid from
 * the stored rows and then lets CarregaComprasPlano replace them with the purchases of the linked
 * plan. That load leaves its result in m_figuras, which editing, charts and printouts read
 * afterwards. Edits are collected by a dialog, written through the shared PlanSession and then
 * painted into the row, or the whole plan is reloaded. CODIGOOBRA names the site here and is
 * copied to ObraActual when this window takes the lead.
 */
#include "planning/siteplans/frmControleCompras.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAtraso.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/RegraCodigoObra.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/RegistoCompras.h"
#include "planning/print/ImprimirCompras.h"
#include "planning/print/RelatorioObra.h"
#include "planning/siteplans/data/LigacaoPlano.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "planning/siteplans/data/NucleoEdicaoCompras.h"
#include "planning/siteplans/RelatoriosObra.h"
#include "planning/siteplans/reports/ComandosObra.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/shell/Shell.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Text numbers for Linguagens2::Traduz. Several of these texts are completed with arg at the place
// of use, so a number and its arguments have to change together.
constexpr int kPainelSair = 204;
constexpr int kPainelPlanoIndisponivel = 6600;
constexpr int kPainelPlanoForaDaPasta = 6601;
constexpr int kPainelObraSemPlano = 6602;
constexpr int kPainelPlanoNaoAbre = 6603;
constexpr int kPainelPlanoLigado = 6604;
constexpr int kPainelSemPastaObras = 6589;
constexpr int kPainelFiltroProject = 6530;
constexpr int kPainelTituloLigar = 6534;
constexpr int kPainelFicheiroProject = 8074; // the caption of the button that links the plan
constexpr int kPainelSemTipo = 6636;
constexpr int kPainelSemFicheiro = 6637;
constexpr int kPainelNaoContinua = 6638;
constexpr int kPainelSemVistas = 6639;
constexpr int kPainelRelatorioFalhou = 6641;
constexpr int kPainelRegistoFalhou = 6616;

// Orange marks a deadline that has passed with the step still open, green a step that is done.
constexpr int kPainelCorAtrasada = RGB(240, 160, 80);
constexpr int kPainelCorFeita = RGB(190, 240, 150);

QString textoData(const QDate &d)
{
    return planocompras::TextoPrazo(d);
}

// Stored cells can hold a date, another value or null. Dates take the same form as those read from
// the plan, so the grid looks alike before and after the plan is loaded.
QString textoValor(const db::Value &v)
{
    if (v.isNull())
        return {};
    if (v.type() == db::Value::Type::Date)
        return textoData(v.toDate().date());
    return v.toText();
}

} // namespace

// Builds the controls, layouts and connections but loads no purchases: that waits for the first
// show or the first printout, so the creator can still set the site, the link and the folder after
// construction.
frmControleCompras::frmControleCompras() : ChildWindow(QStringLiteral("frmControleCompras"))
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(Linguagens2::Traduz(320));

    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(Colunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setWordWrap(true);
    MSFG->setSelectionMode(1);

    Ok = CommandB::Novo(Linguagens2::Traduz(kPainelSair), "Ok", this, true);
    AbrirProject = CommandB::Novo(Linguagens2::Traduz(8071), "AbrirProject", this, true);
    PlanoSemanal = CommandB::Novo(Linguagens2::Traduz(8072), "PlanoSemanal", this, true);
    Historico = CommandB::Novo(Linguagens2::Traduz(8073), "Historico", this, true);
    ControleCustos = CommandB::Novo(Linguagens2::Traduz(7320), "ControleCustos", this, true);
    UserControl13 = CommandB::Novo(Linguagens2::Traduz(8074), "UserControl13", this, true);
    ComandoAtraso = CommandB::Novo(QString(), "ComandoAtraso", this, true);
    // The caption is empty at first, and again when the plan has a current deviation figure;
    // without a minimum width the button would shrink to almost nothing.
    ComandoAtraso->setMinimumWidth(ui::twips::toPixelsX(1400));
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setAutoRaise(true);
    Image1->setToolTip(Linguagens2::Traduz(8075));
    Image2 = new QToolButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Image2->setAutoRaise(true);
    Image2->setToolTip(Linguagens2::Traduz(8072));
    ImprimirCOmprasPT = CommandB::Novo(Linguagens2::Traduz(8076), "ImprimirCOmprasPT", this, true);
    ImprimirCompras = CommandB::Novo(Linguagens2::Traduz(8077), "ImprimirCompras", this, true);
    Acoes = CommandB::Novo(Linguagens2::Traduz(7269), "Acoes", this, true);
    Plano6 = CommandB::Novo(Linguagens2::Traduz(8078), "Plano6", this, true);
    procedimento = CommandB::Novo(Linguagens2::Traduz(8079), "procedimento", this, true);
    procedimento2 = CommandB::Novo(Linguagens2::Traduz(5925), "procedimento2", this, true);
    procedimento3 = CommandB::Novo(Linguagens2::Traduz(3015), "procedimento3", this, true);
    procedimento4 = CommandB::Novo(Linguagens2::Traduz(8080), "procedimento4", this, true);
    LabelProject = new QLabel(Linguagens2::Traduz(8081), this);
    LabelProject->setObjectName(QStringLiteral("LabelProject"));
    // CarregaComprasPlano shows this label when there is no plan to read and hides it again when
    // there is one.
    LabelProject->hide();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(UserControl13);
    linha1->addWidget(AbrirProject);
    linha1->addWidget(LabelProject);
    linha1->addWidget(Label2);
    linha1->addStretch(1);
    linha1->addWidget(ControleCustos);
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(Historico);
    linha2->addWidget(ImprimirCOmprasPT);
    linha2->addWidget(ImprimirCompras);
    linha2->addWidget(Plano6);
    linha2->addWidget(Acoes);
    linha2->addStretch(1);
    linha2->addWidget(ComandoAtraso);
    auto *linha3 = new QHBoxLayout;
    linha3->addWidget(procedimento);
    linha3->addWidget(procedimento2);
    linha3->addWidget(procedimento3);
    linha3->addWidget(procedimento4);
    linha3->addStretch(1);
    linha3->addWidget(PlanoSemanal);
    linha3->addWidget(Image1);
    linha3->addWidget(Image2);
    linha3->addWidget(Ok);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(MSFG, 1);
    coluna->addLayout(linha1);
    coluna->addLayout(linha2);
    coluna->addLayout(linha3);

    connect(Ok, &CommandB::Click, this, &frmControleCompras::Ok_Click);
    connect(AbrirProject, &CommandB::Click, this, &frmControleCompras::AbrirProject_Click);
    connect(PlanoSemanal, &CommandB::Click, this, &frmControleCompras::PlanoSemanal_Click);
    connect(Historico, &CommandB::Click, this, &frmControleCompras::Historico_Click);
    connect(ControleCustos, &CommandB::Click, this, &frmControleCompras::ControleCustos_Click);
    connect(UserControl13, &CommandB::Click, this, &frmControleCompras::AssociarProject);
    connect(ComandoAtraso, &CommandB::Click, this, &frmControleCompras::ComandoAtraso_Click);
    connect(Image1, &QToolButton::clicked, this, &frmControleCompras::Image1_Click);
    // The icon is a second way to the weekly plan and shares the button's slot; both are enabled
    // by the same window name below.
    connect(Image2, &QToolButton::clicked, this, &frmControleCompras::PlanoSemanal_Click);
    connect(ImprimirCOmprasPT, &CommandB::Click, this, &frmControleCompras::ImprimirCOmprasPT_Click);
    connect(ImprimirCompras, &CommandB::Click, this, &frmControleCompras::ImprimirCompras_Click);
    connect(Acoes, &CommandB::Click, this, &frmControleCompras::Acoes_Click);
    connect(procedimento, &CommandB::Click, this, &frmControleCompras::procedimento_Click);
    // The word is both what ProcuraDocumentoQualidade looks for and what the messages quote, so it
    // is passed as it stands and not translated.
    connect(procedimento2, &CommandB::Click, this, [this] { AbreDocumentoQualidade(QStringLiteral("atividades")); });
    connect(procedimento3, &CommandB::Click, this, [this] { AbreDocumentoQualidade(QStringLiteral("materiais")); });
    connect(procedimento4, &CommandB::Click, this, [this] { AbreDocumentoQualidade(QStringLiteral("plano de qualidade")); });
    connect(MSFG, &ui::FlexGrid::DblClick, this, &frmControleCompras::MSFG_DblClick);

    // Commands whose windows this program does not have yet stay visible, disabled.
    const std::pair<QWidget *, const char *> janelas[] = {{PlanoSemanal, "frmPlanoSemanal"},
                                                          {Image2, "frmPlanoSemanal"},
                                                          {Acoes, "frmControleComprasAcoes"},
                                                          {procedimento, "frmProcedimento"},
                                                          {Historico, "frmControleGraficoDesvios"},
                                                          {Image1, "frmPlanoAtrasosGrafico"},
                                                          {ControleCustos, "frmControle2"}};
    for (const auto &[controlo, forma] : janelas) {
        // Registration alone decides: once a window is registered under its name, its button works
        // without a change here. The test runs at construction, so a window registered later does
        // not enable the buttons of a dashboard already open.
        const bool ok = WindowRegistry::isRegistered(QString::fromLatin1(forma));
        controlo->setEnabled(ok);
        if (!ok)
            controlo->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    // The delay summary is reached through a function and not by a window name, so it has its own
    // test instead of a line in the table above.
    const bool resumo = FuncoesPublicas::ResumoAtrasoDisponivel();
    ComandoAtraso->setEnabled(resumo);
    if (!resumo)
        ComandoAtraso->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));

    // Printing the plan's own views needs a plan viewer this program does not have: the five-week
    // plan waits for it, and the site report prints without the views after it.
    Plano6->setEnabled(false);
    Plano6->setToolTip(Linguagens2::Traduz(kPainelSemVistas));
    ImprimirCOmprasPT->setToolTip(Linguagens2::Traduz(kPainelSemVistas));

    // Titulos needs the grid and already sets widths from its present size; resizeEvent works them
    // out again once the window gets its real size.
    Titulos();
    resize(QSize(ui::twips::toPixelsX(13000), ui::twips::toPixelsY(8000)).expandedTo(minimumSizeHint()));
}

frmControleCompras::~frmControleCompras() = default;

void frmControleCompras::Mensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

// The order of the headings is the column order that the rest of the class addresses by number.
// The loaders write by these positions, MSFG_DblClick reads the purchase's ID from column 10, and
// the save messages borrow headings 1, 5, 6, 8 and 9. Moving a column means changing those places
// as well.
void frmControleCompras::Titulos()
{
    const QString titulos[Colunas] = {Linguagens2::Traduz(3006),
                                      Linguagens2::Traduz(370),
                                      Linguagens2::Traduz(8082),
                                      Linguagens2::Traduz(8083),
                                      Linguagens2::Traduz(8084),
                                      Linguagens2::Traduz(8085),
                                      Linguagens2::Traduz(8086),
                                      Linguagens2::Traduz(8087),
                                      Linguagens2::Traduz(8088),
                                      Linguagens2::Traduz(8089),
                                      QStringLiteral("UniqueID"),
                                      Linguagens2::Traduz(8090),
                                      Linguagens2::Traduz(8091),
                                      Linguagens2::Traduz(8092),
                                      Linguagens2::Traduz(8093)};
    for (int c = 0; c < Colunas; ++c) {
        MSFG->setTextMatrix(0, c, titulos[c]);
        MSFG->setColAlignment(c, c == 1 ? 1 : 4);
    }
    MSFG->setRowHeight(0, 1000);
    LarguraColunas();
}

void frmControleCompras::LarguraColunas()
{
    // Widths are shares of the grid's width in twips. A grid of 10320 twips leaves w at 10000:
    // 4050 for the name, 1300 for each of the three dates and 1000 for each of the two terms, 9950
    // together. The max keeps a very narrow grid from giving negative widths.
    const int w = std::max(0, ui::twips::fromPixelsX(MSFG->width()) - 320);
    // A share of 0 hides the column: column 0 and columns 7 to 14 carry data for the code, not for
    // the user.
    const double partes[Colunas] = {0, 0.405, 0.13, 0.13, 0.13, 0.1, 0.1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < Colunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
}

void frmControleCompras::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window gets a show event again after being hidden, but the load runs once.
    // CarregaSeNecessario uses the same flag, so a window that printed before it was shown is not
    // loaded twice.
    if (m_carregado)
        return;
    // Set before the load, so a show event arriving while Form_Load runs does not start a second
    // one.
    m_carregado = true;
    Form_Load();
}

// The order matters: the site comes first because both loads select by it, then the control folder
// because both open its database, and the plan last because it replaces the stored rows.
void frmControleCompras::Form_Load()
{
    m_carregado = true;
    // The site this window answers for: whatever the program's current site becomes later.
    if (CODIGOOBRA.isEmpty())
        CODIGOOBRA = ObraActual;
    ObraActual = CODIGOOBRA;
    if (Maximiza)
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
            moldura->showMaximized();
    Label2->setText(CODIGOOBRA + (dirobra.isEmpty() ? QString() : QStringLiteral(" - ") + dirobra));
    // An empty setting leaves PastaControlo with the folder it already had.
    if (const QString pasta = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo")); !pasta.isEmpty())
        PastaControlo = pasta;
    // These rows stand in the grid until the plan is read. CarregaComprasPlano clears them in
    // either case, also when no plan can be opened.
    CarregaRegistosCompras();
    CarregaComprasPlano();
}

// Fills columns 1 to 6 from the cost-control file. Column 10 stays empty on these rows, which is
// how MSFG_DblClick knows they cannot be edited. A failed read is logged without a message, and
// the load of the plan still follows.
void frmControleCompras::CarregaRegistosCompras()
{
    // The table (and its later colour field) added when missing, each with its message.
    AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::ControleCompras);
    // Painting is held while the rows are filled. The catch below does not return, so the line
    // that turns painting on again is reached after a failure too.
    MSFG->setRedraw(false);
    MSFG->setRows(1);
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const std::vector<planocompras::RegistoCompra> registos = planocompras::LeRegistosCompras(base, CODIGOOBRA);
        MSFG->setRows(1 + int(registos.size()));
        ui::FlexGridModel &grelha = MSFG->model();
        int r = 1;
        for (const planocompras::RegistoCompra &g : registos) {
            grelha.setText(r, 1, g.compra);
            grelha.setText(r, 2, textoValor(g.dataconsulta));
            grelha.setText(r, 3, textoValor(g.dataadjudicacao));
            grelha.setText(r, 4, textoValor(g.datainicio));
            grelha.setText(r, 5, textoValor(g.prazoconsulta));
            grelha.setText(r, 6, textoValor(g.prazoadjudicao));
            // A negative colour means none was stored, and the cell keeps the grid's own.
            if (g.cor >= 0)
                grelha.changeStyles(r, 2, r, 2, [&](ui::FlexCellStyle &s) { s.backColor = g.cor; });
            if (g.cor2 >= 0)
                grelha.changeStyles(r, 3, r, 3, [&](ui::FlexCellStyle &s) { s.backColor = g.cor2; });
            ++r;
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmControleCompras: the stored purchase rows could not be read:" << erro.what();
    }
    MSFG->setRedraw(true);
}

// An empty answer means that the link gives no usable path under the works folder. Callers test
// for it and then show the link itself in their message.
QString frmControleCompras::CaminhoPlano() const
{
    return planocompras::CaminhoPlanoObra(PastaObras, link);
}

// Opens the linked plan, works out the figures and rebuilds the grid from them. Answers false,
// after telling the user why, when there is no plan to show. The reasons are tested in order: no
// link stored, a link that gives no path, a plan that does not open.
bool frmControleCompras::CarregaComprasPlano()
{
    if (const QString pasta = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras")); !pasta.isEmpty())
        PastaObras = pasta;
    // Taken once, so that stamping, figures and lateness are judged by the same day even when the
    // load runs past midnight.
    const QDate hoje = Relogio::Hoje();
    office::ProjectPlan *plano = nullptr;
    QString razao;
    const QString caminho = CaminhoPlano();
    if (link.trimmed().isEmpty())
        razao = Linguagens2::Traduz(kPainelObraSemPlano).arg(CODIGOOBRA);
    else if (caminho.isEmpty())
        razao = Linguagens2::Traduz(kPainelPlanoForaDaPasta).arg(link);
    else {
        office::PlanSession &sessao = office::PlanSession::instance();
        const office::PlanOpen aberto = sessao.activate(caminho);
        if (aberto == office::PlanOpen::Opened) {
            // A done step without its completion date takes today's: one save, none on a plan
            // that may only be read.
            if (fs::isWritableFile(caminho))
                sessao.apply([&](office::ProjectPlan &p) { return planocompras::CarimbaConclusoes(p, hoje); });
            // Taken after the stamping, so the figures and the grid include the completion dates
            // just set.
            plano = sessao.active();
        } else {
            razao = Linguagens2::Traduz(kPainelPlanoIndisponivel).arg(QDir::toNativeSeparators(caminho), FuncoesPublicas::RazaoPlanoNaoAberto(aberto, sessao.lastProblem()));
        }
    }

    if (plano) {
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            // The result replaces m_figuras as a whole. Any pointer into its list of purchases
            // taken before this point must not be used afterwards.
            m_figuras = planocompras::NumerosObra::calcula(base, CODIGOOBRA, plano, hoje);
            if (!m_figuras.atrasos.aviso.isEmpty())
                Mensagem(m_figuras.atrasos.aviso);
        } catch (const std::exception &erro) {
            qWarning() << "frmControleCompras: the delay figures could not be stored:" << erro.what();
            BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
            // A database failure costs the delay figures but not the list: the purchases are
            // classified from the plan alone, so the grid, the editor and the purchase printout
            // still have their data. disponivel is set by hand because the reset has just cleared
            // the result of an earlier load.
            m_figuras = {};
            m_figuras.disponivel = true;
            m_figuras.compras = planocompras::ClassificaCompras(*plano, hoje);
        }
    } else {
        // Without a plan the old figures go as well, so a printout cannot show the purchases of a
        // plan linked before.
        m_figuras = {};
    }

    MSFG->setRedraw(false);
    MSFG->setRows(1);
    LabelProject->setVisible(!plano);
    if (!plano) {
        ComandoAtraso->setCaption(Linguagens2::Traduz(8094));
        // Painting is turned on before the message, so the emptied grid can be drawn while the
        // message is open.
        MSFG->setRedraw(true);
        Mensagem(razao);
        return false;
    }
    ComandoAtraso->setCaption(m_figuras.atrasos.desvioPlanoActual ? QString() : Linguagens2::Traduz(8095));
    const auto &compras = m_figuras.compras.compras;
    MSFG->setRows(1 + int(compras.size()));
    ui::FlexGridModel &grelha = MSFG->model();
    const auto verdade = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    int r = 1;
    for (const planocompras::CompraPlano &c : compras) {
        grelha.setText(r, 0, QString::number(c.id));
        grelha.setText(r, 1, c.compra);
        grelha.setText(r, 2, textoData(c.dataconsulta));
        grelha.setText(r, 3, textoData(c.dataadjudicacao));
        grelha.setText(r, 4, textoData(c.dataInicio()));
        // Whole weeks of 3360 minutes, rounded down: 8400 minutes is 2.5 weeks and shows 2.
        // MSFG_DblClick divides in the same way, so the editor opens with the number the row
        // shows.
        grelha.setText(r, 5, QString::number(std::floor(c.prazoconsultaminutos / 3360.0)));
        grelha.setText(r, 6, QString::number(std::floor(c.prazoadjudicacaominutos / 3360.0)));
        // Year, month and day without separators, so that comparing the texts compares the dates.
        grelha.setText(r, 7, c.dataadjudicacao.toString(QStringLiteral("yyyyMMdd")));
        grelha.setText(r, 8, verdade(c.consultaefetuada));
        grelha.setText(r, 9, verdade(c.adjudicacaoefetuada));
        // The purchase's identity in the plan. Editing goes by this ID and not by the row's
        // position, because the grid can be rebuilt in another order.
        grelha.setText(r, 10, QString::number(c.uniqueid));
        grelha.setText(r, 11, c.dataconclusaoconsulta ? textoData(*c.dataconclusaoconsulta) : QString());
        grelha.setText(r, 12, c.dataconclusaoadjudicacao ? textoData(*c.dataconclusaoadjudicacao) : QString());
        // The two late marks are True or empty, unlike the done marks in columns 8 and 9, which
        // hold True or False.
        grelha.setText(r, 13, c.consultaAtrasada ? QStringLiteral("True") : QString());
        grelha.setText(r, 14, c.compraAtrasada ? QStringLiteral("True") : QString());
        // Done wins over late: a step completed after its deadline shows green. With neither, -1
        // leaves the cell's colour alone.
        const int corConsulta = c.consultaefetuada ? kPainelCorFeita : c.consultaAtrasada ? kPainelCorAtrasada : -1;
        const int corCompra = c.adjudicacaoefetuada ? kPainelCorFeita : c.compraAtrasada ? kPainelCorAtrasada : -1;
        if (corConsulta >= 0)
            grelha.changeStyles(r, 2, r, 2, [&](ui::FlexCellStyle &s) { s.backColor = corConsulta; });
        if (corCompra >= 0)
            grelha.changeStyles(r, 3, r, 3, [&](ui::FlexCellStyle &s) { s.backColor = corCompra; });
        ++r;
    }
    MSFG->setRedraw(true);
    return true;
}

// Reads the plan again and rebuilds grid and figures, so row numbers and purchases looked up
// before the call no longer hold after it.
void frmControleCompras::Actualizar()
{
    ObraActual = CODIGOOBRA;
    CarregaComprasPlano();
}

void frmControleCompras::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, 2, 2);
}

void frmControleCompras::MouseWheel(int, int Rotation, int, int)
{
    const int passo = Rotation > 0 ? -3 : 3;
    // Three rows a turn, kept between the first row under the heading and the last one. The inner
    // max covers a grid with just its heading: with Rows 1 and FixedRows 1 the upper limit would
    // be 0, below the lower one, which std::clamp does not allow.
    MSFG->setTopRow(std::clamp(MSFG->TopRow() + passo, MSFG->FixedRows(), std::max(MSFG->Rows() - 1, MSFG->FixedRows())));
}

void frmControleCompras::changeEvent(QEvent *evento)
{
    ChildWindow::changeEvent(evento);
    // The program's current site follows the dashboard the user works in.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        ObraActual = CODIGOOBRA;
}

void frmControleCompras::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    // The column widths are shares of the grid's width, so they are worked out again after each
    // change of size.
    LarguraColunas();
}

void frmControleCompras::Ok_Click()
{
    close();
}

void frmControleCompras::closeEvent(QCloseEvent *evento)
{
    ChildWindow::closeEvent(evento);
    // The base class may refuse to close. The size is then not stored and the cost windows stay
    // open, since the dashboard stays too.
    if (!evento->isAccepted())
        return;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControleObrasComprasH"),
                          QString::number(ui::twips::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControleObrasComprasV"),
                          QString::number(ui::twips::width(*this)));
    // The cost windows opened from this dashboard close with it. The pointers are weak, so one
    // that was destroyed earlier reads as null and is passed over.
    for (const QPointer<ChildWindow> &custos : std::as_const(m_custos))
        if (custos)
            custos->close();
}

void frmControleCompras::AbrirProject_Click()
{
    const QString caminho = CaminhoPlano();
    // Tested from left to right and stopped at the first failure: a path, the plan active in the
    // session, then the planning program started on that active plan. One message serves the three
    // cases and names the link when there is no path.
    if (caminho.isEmpty() || office::PlanSession::instance().activate(caminho) != office::PlanOpen::Opened
        || !office::PlanSession::instance().openInPlanningProgram())
        Mensagem(Linguagens2::Traduz(kPainelPlanoNaoAbre).arg(QDir::toNativeSeparators(caminho.isEmpty() ? link : caminho)));
}

void frmControleCompras::PlanoSemanal_Click()
{
    ObraActual = CODIGOOBRA;
    // The weekly plan reads the chart and delay figures the dashboard leaves.
    ObtemDadosCompras();
    // A board of its own for this site, beside the one the works strip shares.
    if (ChildWindow *plano = WindowRegistry::create(QStringLiteral("frmPlanoSemanal"), WindowRegistry::Policy::New)) {
        plano->setProperty("link", link);
        plano->setProperty("dirobra", dirobra);
        WindowRegistry::show(plano);
        // The board is known here just as a ChildWindow, so its slot is called by name. The call
        // comes after link and dirobra are set, since a slot run earlier would find them empty.
        QMetaObject::invokeMethod(plano, "TabStrip1_Click");
    }
}

void frmControleCompras::Historico_Click()
{
    ChildWindow *grafico = WindowRegistry::create(QStringLiteral("frmControleGraficoDesvios"));
    if (!grafico)
        return;
    grafico->setProperty("obra", CODIGOOBRA);
    WindowRegistry::show(grafico);
}

void frmControleCompras::Image1_Click()
{
    // The chart runs as a modal dialog and belongs to this method: it is destroyed on return,
    // after the user has closed it.
    std::unique_ptr<ChildWindow> grafico(WindowRegistry::create(QStringLiteral("frmPlanoAtrasosGrafico")));
    if (!grafico)
        return;
    grafico->setProperty("Tipo", QStringLiteral("atrasoconsultascompras"));
    grafico->setProperty("obra", CODIGOOBRA);
    ui::dialogHost().runModal(*grafico);
}

void frmControleCompras::ComandoAtraso_Click()
{
    FuncoesPublicas::MostraResumoAtraso(CODIGOOBRA);
}

void frmControleCompras::ControleCustos_Click()
{
    ChildWindow *custos = WindowRegistry::create(QStringLiteral("frmControle2"));
    if (!custos)
        return;
    // The window gets its folder and title here but no property for the site, so ObraActual is
    // made to name this one before it shows.
    ObraActual = CODIGOOBRA;
    custos->setProperty("Maximiza", true);
    custos->setProperty("dirobra", dirobra);
    custos->setWindowTitle(Linguagens2::Traduz(8046) + CODIGOOBRA);
    // Kept so that closeEvent can close it with the dashboard.
    m_custos.append(custos);
    WindowRegistry::show(custos);
}

// Lets the user pick a plan file and stores it as the site's link, relative to the works folder.
// Answers that relative path, or nothing when the user cancels or a step fails; failures have been
// reported by then and a cancel is silent. It works on the site passed in and leaves this window's
// own link alone, which AssociarProject updates.
std::optional<QString> frmControleCompras::LigaPlanoObra(const QString &obra)
{
    const auto mensagem = [](const QString &texto) { MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok); };
    if (PastaObras.trimmed().isEmpty()) {
        mensagem(Linguagens2::Traduz(kPainelSemPastaObras));
        return std::nullopt;
    }
    // The link as stored before the user picks: the pick is stored against it.
    std::optional<db::LoadedRecord> lida;
    try {
        // The database object lasts for this read alone and is opened anew for the store, so the
        // file is not held open while the user browses.
        db::Database base = BaseControlo::Abre(PastaControlo);
        lida = planocompras::LeLigacaoPlano(base, obra);
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return std::nullopt;
    }
    if (!lida) {
        // The site's row went since the dashboard read it.
        db::SaveResult semObra;
        semObra.outcome = db::SaveResult::Outcome::Gone;
        // The missing site is reported through the same message as a save that found its row gone,
        // so the user sees one wording for both.
        MensagemGravacao::Avisa(semObra, {{QStringLiteral("linkproject"), Linguagens2::Traduz(kPainelFicheiroProject), {}}});
        return std::nullopt;
    }
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(false, PastaObras, Linguagens2::Traduz(kPainelFiltroProject),
                                                                      Linguagens2::Traduz(kPainelTituloLigar));
    if (escolhido.isEmpty())
        return std::nullopt;
    // Judged part by part: a folder that only begins like the works folder is not inside it.
    const std::optional<QString> relativo = fs::relativeInside(PastaObras, escolhido);
    if (!relativo) {
        mensagem(Linguagens2::Traduz(kPainelPlanoForaDaPasta).arg(QDir::toNativeSeparators(escolhido)));
        return std::nullopt;
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Avisa tells the user what kept the link from being stored and answers false then; the
        // path is not returned in that case, so the window keeps the link it had.
        if (!MensagemGravacao::Avisa(planocompras::GravaLigacaoPlano(base, *lida, *relativo),
                                     {{QStringLiteral("linkproject"), Linguagens2::Traduz(kPainelFicheiroProject), {}}}))
            return std::nullopt;
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return std::nullopt;
    }
    mensagem(Linguagens2::Traduz(kPainelPlanoLigado).arg(QDir::toNativeSeparators(escolhido)));
    return relativo;
}

void frmControleCompras::AssociarProject()
{
    if (const std::optional<QString> relativo = LigaPlanoObra(CODIGOOBRA)) {
        // Set before the refresh, because CaminhoPlano builds the path from it.
        link = *relativo;
        Actualizar();
    }
}

// Edits the purchase of the selected row. It notes the purchase as shown, lets a modal dialog
// collect the choices, writes them to the plan inside PlanSession::apply, and then either repaints
// the one row or reloads the plan when someone else got there first. A missing editor window, plan
// or purchase ends it before the dialog opens.
void frmControleCompras::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // The stored rows shown while the plan is read carry no purchase of the plan yet.
    if (r < 1 || MSFG->TextMatrix(r, 10).isEmpty())
        return;
    if (!WindowRegistry::isRegistered(QStringLiteral("frmControleComprasEditar"))) {
        Mensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        return;
    }
    const qint64 uid = MSFG->TextMatrix(r, 10).toLongLong();
    // Points into m_figuras, so it must not be used after Actualizar, which replaces that list.
    // The paths that refresh return at once for this reason.
    const planocompras::CompraPlano *compra = nullptr;
    for (const planocompras::CompraPlano &c : m_figuras.compras.compras)
        if (c.uniqueid == uid)
            compra = &c;
    if (!compra)
        return;
    // Activated again and not taken for granted: the session has one active plan, and another
    // window may have switched it since this grid was filled.
    office::ProjectPlan *plano = office::PlanSession::instance().activate(CaminhoPlano()) == office::PlanOpen::Opened
                                     ? office::PlanSession::instance().active()
                                     : nullptr;
    if (!plano) {
        const QString caminho = CaminhoPlano();
        Mensagem(Linguagens2::Traduz(kPainelPlanoNaoAbre).arg(QDir::toNativeSeparators(caminho.isEmpty() ? link : caminho)));
        return;
    }
    if (!plano->hasResource(uid)) {
        // Another user took the purchase out of the plan since the dashboard read it: it shows
        // the plan as it is now.
        MensagemGravacao::AvisaEliminado();
        Actualizar();
        return;
    }
    // The purchase before the edit, against which GravaEdicao later weighs the choices. Most
    // values are those the grid shows; pam and the observation are not in the loaded figures and
    // are read from the plan now.
    planocompras::EdicaoCompra antes;
    antes.nome = compra->compra;
    antes.consultado = compra->consultaefetuada;
    antes.adjudicado = compra->adjudicacaoefetuada;
    antes.pam = std::lround(plano->resourceNumber(uid, office::ResourceField::Pam));
    antes.semanasConsulta = qint64(std::floor(compra->prazoconsultaminutos / 3360.0));
    antes.semanasAdjudicacao = qint64(std::floor(compra->prazoadjudicacaominutos / 3360.0));
    antes.observacao = plano->resourceText(uid, office::ResourceField::Observation);
    // Noted because the reselection at the end can scroll the grid; the user gets the same rows
    // back in view.
    const int topo = MSFG->TopRow();
    MSFG->setBackColorSel(RGB(128, 128, 0));
    QStringList escolhas;
    {
        // The block limits the editor's life: it is destroyed before the plan is written, so its
        // pending log lines are copied out first.
        std::unique_ptr<ChildWindow> editor(WindowRegistry::create(QStringLiteral("frmControleComprasEditar")));
        if (!editor)
            return;
        editor->setProperty("esterecurso", uid);
        editor->setProperty("esterecursonome", antes.nome);
        editor->setProperty("esterecursoconsultas", antes.consultado);
        editor->setProperty("esterecursoadjudicado", antes.adjudicado);
        editor->setProperty("prazoconsulta", qlonglong(antes.semanasConsulta));
        editor->setProperty("prazoadjudicacao", qlonglong(antes.semanasAdjudicacao));
        editor->setProperty("esterecursoPAM", qlonglong(antes.pam));
        editor->setProperty("observacao", antes.observacao);
        // The dialog only collects: the purchase is written here once it closes.
        editor->setProperty("ModoDialogo", true);
        editor->setWindowTitle(antes.nome);
        ui::dialogHost().runModal(*editor);
        escolhas = editor->property("EscolhasPorRegistar").toStringList();
    }
    // The choices come from the Compra variables and not from the editor, which is gone by now.
    // The values are matched to the fields of EdicaoCompra by position, so a new field there needs
    // its value at the same place here.
    planocompras::EdicaoCompra depois{CompraNomeRecurso, CompraConsultado, CompraAdjudicado, CompraEstadoPAM,
                                      CompraPrazoConsulta, CompraPrazoAdjudicacao, CompraObservacao};
    const QDate hoje = Relogio::Hoje();
    bool gravado = false;
    db::SaveResult resultado;
    // The function answers true just when the edit changed the plan, so a dialog closed without
    // changes leads to no repaint below. Outcome and change are copied out because both are needed
    // after the session returns.
    office::PlanSession::instance().apply([&](office::ProjectPlan &p) {
        // Asked a second time: the plan may have been reloaded or changed while the dialog was
        // open, and uid may no longer be in it.
        if (!p.hasResource(uid)) {
            resultado.outcome = db::SaveResult::Outcome::Gone;
            return false;
        }
        const planocompras::GravacaoEdicao g = planocompras::GravaEdicao(p, uid, antes, depois, hoje);
        resultado = g.resultado;
        gravado = g.mudou;
        return gravado;
    });
    // Names a field by its column's heading, so the message uses the words the user sees above the
    // grid. Fields without such a column bring their own text.
    const auto titulo = [this](const char *campo, int coluna) {
        return MensagemGravacao::Campo{QString::fromLatin1(campo), MSFG->TextMatrix(0, coluna), {}};
    };
    if (!MensagemGravacao::Avisa(resultado, {titulo("nome", 1), titulo("semanasConsulta", 5), titulo("semanasAdjudicacao", 6),
                                             titulo("consultado", 8), titulo("adjudicado", 9),
                                             {QStringLiteral("pam"), Linguagens2::Traduz(8167), {}},
                                             {QStringLiteral("observacao"), Linguagens2::Traduz(420), {}}})) {
        // Another dashboard or user changed the purchase since this one read it: it shows the
        // plan as it is now, and the editor's choices, never stored, are not logged.
        Actualizar();
        return;
    }
    // Logged after the check above, so choices that were turned down leave no trace. They are
    // logged even when the plan needed no change. The function passed in tells the user which file
    // could not be written.
    planocompras::RegistaLinhas(escolhas, [this] {
        Mensagem(Linguagens2::Traduz(kPainelRegistoFalhou).arg(QDir::toNativeSeparators(RegistoCompras::Ficheiro(PastaControlo))));
    });
    if (gravado) {
        // The row shows the purchase as written; the late figures wait for the next refresh.
        ui::FlexGridModel &grelha = MSFG->model();
        grelha.setText(r, 1, depois.nome);
        grelha.setText(r, 5, QString::number(depois.semanasConsulta));
        grelha.setText(r, 6, QString::number(depois.semanasAdjudicacao));
        grelha.setText(r, 8, depois.consultado ? QStringLiteral("True") : QStringLiteral("False"));
        grelha.setText(r, 9, depois.adjudicado ? QStringLiteral("True") : QStringLiteral("False"));
        // White is set outright, where the load leaves the cell alone, because the cell may still
        // carry orange or green from before the edit. A step not done is orange from the deadline
        // day on: a deadline of today gives daysTo 0.
        const auto cor = [&](const QDate &prazo, bool feito) {
            return feito ? kPainelCorFeita : hoje.daysTo(prazo) > 0 ? RGB(255, 255, 255) : kPainelCorAtrasada;
        };
        // The deadlines are those of the last load, while the done marks are the new ones.
        const int c2 = cor(compra->dataconsulta, depois.consultado), c3 = cor(compra->dataadjudicacao, depois.adjudicado);
        grelha.changeStyles(r, 2, r, 2, [&](ui::FlexCellStyle &s) { s.backColor = c2; });
        grelha.changeStyles(r, 3, r, 3, [&](ui::FlexCellStyle &s) { s.backColor = c3; });
    }
    MSFG->setBackColorSel(RGB(128, 128, 128));
    MSFG->select(r, 0, r, Colunas - 1);
    // Comes last, as selecting the row may have moved the view.
    MSFG->setTopRow(topo);
}

// Entry for callers that need the data in a window that may not have been shown, such as a
// printout started from elsewhere. The first call loads as the first show would; later calls just
// make this site the current one.
void frmControleCompras::CarregaSeNecessario()
{
    // With no site set yet, ObraActual keeps its value and Form_Load takes the site from it.
    ObraActual = CODIGOOBRA.isEmpty() ? ObraActual : CODIGOOBRA;
    if (m_carregado)
        return;
    m_carregado = true;
    Form_Load();
}

print::PrintSurface *frmControleCompras::Superficie()
{
    // One preview target is made on first use and shared by both printouts of this window. Doc
    // owns it, so callers must not delete the pointer, and they have to allow for null when no
    // target could be made.
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    return Doc.get();
}

// Works out the chart figures from the purchases of the last plan load. A failure is logged and
// not passed on, so PlanoSemanal_Click still opens its board.
void frmControleCompras::ObtemDadosCompras()
{
    CarregaSeNecessario();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        relatoriosobra::FigurasGraficos(base, CODIGOOBRA, m_figuras.compras, Relogio::Hoje(), false);
    } catch (const std::exception &erro) {
        qWarning() << "frmControleCompras: the chart figures could not be worked out:" << erro.what();
    }
}

// Prints the site report to the shared preview surface from the figures already in m_figuras, with
// the database opened for the goals and the rest of the report. Any standard exception on the way
// ends the report with one message that names the site and the cause.
void frmControleCompras::ImprimirRelatorio1()
{
    CarregaSeNecessario();
    print::PrintSurface *doc = Superficie();
    if (!doc)
        return;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // The goals of the firm's database and the company's figures worked out now, whatever
        // another printout left behind.
        ImprimirRelatorioObra::RelatorioObra relatorio(*doc, this, relatoriosobra::LeMetas(base), ImpressoesObras::CalculaFigurasEmpresa(),
                                                       ImprimirRelatorioObra::Documento::Obra);
        relatoriosobra::ImprimeRelatorioObra(relatorio, base, CODIGOOBRA, m_figuras, PastaControlo, Relogio::Hoje(),
                                             FuncoesPublicas::VerificaAcessoPasta);
    } catch (const std::exception &erro) {
        qWarning() << "frmControleCompras: the site report could not be printed:" << erro.what();
        Mensagem(Linguagens2::Traduz(kPainelRelatorioFalhou).arg(CODIGOOBRA, Linguagens2::CausaTraduzida(erro)));
    }
}

// Prints the purchase list on its own. The data is first copied as plain text into an Obra record,
// so the printing code needs neither the plan nor the database.
void frmControleCompras::ImprimirCompras_1()
{
    CarregaSeNecessario();
    ImprimirCompras::Obra obra;
    obra.obra = CODIGOOBRA;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT donoobra FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(CODIGOOBRA)});
        if (!rs.eof())
            obra.director = rs.value(0).toText();
    } catch (const std::exception &erro) {
        qWarning() << "frmControleCompras: the site director could not be read:" << erro.what();
    }
    const relatoriosobra::PpcObra ppc = relatoriosobra::LePpcObra(PastaControlo, CODIGOOBRA, Relogio::Hoje());
    obra.ppcMedio = ppc.medio;
    obra.ppcSemana = ppc.semana;
    // Taken from the last plan load, with its late marks. Without a plan the list is empty and the
    // printout has no purchases.
    for (const planocompras::CompraPlano &c : m_figuras.compras.compras)
        obra.compras.push_back({c.compra, textoData(c.dataconsulta), textoData(c.dataadjudicacao), textoData(c.dataInicio()),
                                c.adjudicacaoefetuada, c.consultaAtrasada, c.compraAtrasada});
    print::PrintSurface *doc = Superficie();
    if (!doc)
        return;
    ImprimirCompras::ExecucaoImpressaoCompras execucao(*doc, this);
    execucao.imprime(obra, false, true);
}

void frmControleCompras::ImprimirCOmprasPT_Click()
{
    ImprimirRelatorio1();
}

void frmControleCompras::ImprimirCompras_Click()
{
    ImprimirCompras_1();
}

void frmControleCompras::Acoes_Click()
{
    // A window of its own for each click, so the actions of several sites can be open side by
    // side.
    ChildWindow *acoes = WindowRegistry::create(QStringLiteral("frmControleComprasAcoes"), WindowRegistry::Policy::New);
    if (!acoes)
        return;
    acoes->setProperty("obra", CODIGOOBRA);
    acoes->setProperty("dirobra", dirobra);
    WindowRegistry::show(acoes);
}

void frmControleCompras::procedimento_Click()
{
    // Set before the window is opened: open takes just a window name, so the choice of procedure
    // travels in this variable.
    NomeProcedimento = QStringLiteral("controlecompras");
    WindowRegistry::open(QStringLiteral("frmProcedimento"));
}

// Finds the site's quality document of the given kind and opens it with the program the system has
// for it. Each way of not finding it has its own message.
void frmControleCompras::AbreDocumentoQualidade(const QString &tipo)
{
    // Read again on each call, as CarregaComprasPlano does, so a works folder changed in the
    // settings counts without reopening the window. An empty setting keeps the present folder.
    if (const QString pasta = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras")); !pasta.isEmpty())
        PastaObras = pasta;
    using Estado = relatoriosobra::DocumentoQualidade::Estado;
    const relatoriosobra::DocumentoQualidade d = relatoriosobra::ProcuraDocumentoQualidade(PastaObras, CODIGOOBRA, tipo);
    // Without a default branch, so a compiler that checks enum switches can point out a state
    // added later and not handled here.
    switch (d.estado) {
    case Estado::Encontrado:
        // A document that was found but could not be opened gives the same message as a missing
        // quality folder.
        if (!shell::openDocument(d.caminho))
            Mensagem(Linguagens2::Traduz(kPainelNaoContinua));
        return;
    case Estado::SemPastaObra:
        // Two messages in a row, the second shown once the first is closed; a site folder that
        // exists but lacks the file gets just the second.
        Mensagem(Linguagens2::Traduz(kPainelSemTipo).arg(tipo));
        Mensagem(Linguagens2::Traduz(kPainelSemFicheiro).arg(tipo));
        return;
    case Estado::SemPastaQualidade:
        Mensagem(Linguagens2::Traduz(kPainelNaoContinua));
        return;
    case Estado::SemFicheiro:
        Mensagem(Linguagens2::Traduz(kPainelSemFicheiro).arg(tipo));
        return;
    }
}
