/*
 * Shows and edits the article lines of one extra-works proposal on top of the general article
 * list. The opener sets TMId before showing the window; the first show event takes it over and
 * loads the lines, and the base then calls back through the hooks for loading, totals, views,
 * layout and compositions. The imports and the satellite windows work on the same TMId, and the
 * list is reloaded once they may have changed the file. The proposal's two flags are read again
 * after each load and written from Ok_Click.
 */
#include "extraworks/frmArtigosTM.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/WindowRegistry.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "extraworks/ImportacaoPropostas.h"
#include "extraworks/frmArtigosTMImportar.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/Ampulheta.h"
#include "storage/EsquemaFicheiros.h"
#include "storage/ImportacaoExcel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

// A proposal that is no longer in the register when its flags are stored.

// The commands a proposal's list runs in this version. The main window's expanded-view and
// collapsed-rows commands are the budget list's, and the planning view has no place here.
const std::set<QByteArray> &artigosTMOferecidas()
{
    // The lookup compares the names byte for byte, so a command must be spelt here with the same
    // capitals as the caller passes: "colar" is found, "Colar" is not.
    static const std::set<QByteArray> oferecidas = {
        "CarregaArtigos", "CarregaPrecosDirectos", "Actualizar", "CalculaTotais", "form_resize", "Ok_Click",
        "OcultarMargens", "VerMargens", "VerPrecosDirectos", "VerComposicao", "MouseWheel", "Procurar",
        "SomaSeleccao", "LimpaSeleccao", "registar", "CalculaLinha", "AtualizaPrecoArtigo", "MSFG_DblClick",
        "CarregaDadosArtgActvRec", "MostraPrecoComposto2", "VistaExpandida", "VistaNormal", "msfg_keydown",
        "InserirArtigo_Click", "NovoArtigo_Click", "CriarArtigosNovos", "Remover_Click", "AumentaNivel",
        "DiminuiNivel", "FormataNivelCapitulo", "google", "Precoemfalta", "Imprimir", "EliminarMudancaLinha",
        "Copiar", "colar", "verrecursos", "mnuImportar_Click", "mnuImportarRud_Click", "mnuexportar_Click", "ImportarLPU_Click",
        "VerificacaoOrtografica"};
    return oferecidas;
}

// The proposal's satellite windows, by menu item.
struct SateliteTM
{
    const char *menu;
    const char *forma;
};
// The first name must be the object name that ConstroiMenus gives the item, because the action is
// found by it; the second is the name under which the window is registered. A new row here needs
// its item created before the loop over this table runs.
constexpr SateliteTM artigosTMSatelites[] = {
    {"mnuResumo", "frmResumoTM"},
    {"mnuActividades", "frmActividadesTM"},
    {"mnuRecursos", "frmRecursosTM"},
    {"mnuprecosdiretos", "frmPrecosDiretosTM"},
    {"mnumargensdiferenciais", "frmMargensTM"},
};

// The list's own texts.
constexpr int kArtigosTMActividades = 5925;
constexpr int kArtigosTMImportarOrcamento = 5926;
constexpr int kArtigosTMLocalizar = 5927;
// The import of another budget file: the refusal with its cause, the file dialog's title and filter.
constexpr int kArtigosTMFicheiroRecusado = 5937;
constexpr int kArtigosTMImportarTitulo = 5942;
constexpr int kArtigosTMImportarFiltro = 5943;

// A command that writes, on a budget that cannot be written: the user is told, nothing runs.
bool artigosTMRecusaBloqueado()
{
    // Either condition is enough to refuse: the budget's own lock flag or a database open for
    // reading only. True tells the caller to stop.
    if (!OrcamentoBloqueado && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    return true;
}

// A write the file refused: a locked (read-only) budget says so, anything else is a failure.
void artigosTMFalhaEscrita(const std::exception &e)
{
    // The cast gives null for an exception of another type, which is then reported as a general
    // failure.
    const auto *erro = dynamic_cast<const db::DbError *>(&e);
    const bool bloqueado = erro && erro->code() == db::ErrorCode::ReadOnly;
    MsgBoxCentrada::MostraMensagem(bloqueado ? Linguagens2::Traduz(506) : MsgOperacaoFalhou, bloqueado ? MsgBoxCentrada::Ok : MsgBoxCentrada::Informacao);
}

void artigosTMCor(QWidget &w, QPalette::ColorRole papel, const QColor &cor)
{
    // A widget's palette cannot be altered in place: a copy is changed and set back, which leaves
    // its other roles as they were.
    QPalette p = w.palette();
    p.setColor(papel, cor);
    w.setPalette(p);
}

} // namespace

// Builds the controls that a proposal adds to the base list. The body reads nothing of the
// proposal, because the opener sets TMId only after construction; loading waits for showEvent.
frmArtigosTM::frmArtigosTM(QWidget *parent)
    : frmArtigos(QStringLiteral("frmArtigosTM"),
                 TracosLista{.proposta = true, .actualizaFicheiros = false, .maximizada = false, .vistaPlaneamento = false},
                 parent)
{
    setTag(QString());

    Check2 = new QCheckBox(Linguagens2::Traduz(8139), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(Linguagens2::Traduz(369), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    for (QCheckBox *c : {Check2, Check3}) {
        // Without the automatic fill the box would let its parent's background through, and the
        // white set next would not show.
        c->setAutoFillBackground(true);
        artigosTMCor(*c, QPalette::Window, Qt::white);
    }
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    // Both labels stay hidden until AplicaControlosVista shows them for view 2.
    for (QLabel *l : {Label4, Label5}) {
        QFont negrito = l->font();
        negrito.setBold(true);
        l->setFont(negrito);
        l->hide();
    }
    ImportarLPU = new CommandB(this);
    ImportarLPU->setObjectName(QStringLiteral("ImportarLPU"));
    // The window's own words, in every language.
    ImportarLPU->setCaption(Linguagens2::Traduz(9610));
    ui::twips::setWidth(*ImportarLPU, 1500);
    connect(ImportarLPU, &CommandB::Click, this, [this](int) { ImportarLPU_Click(); });
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    ConstroiMenus();
}

void frmArtigosTM::ConstroiMenus()
{
    BarraMenu = new QMenuBar(this);
    BarraMenu->setObjectName(QStringLiteral("BarraMenu"));
    // On a platform with a system menu bar, such as macOS, the menus would otherwise leave the
    // window; kept inside, the bar has a place that PosicionaControlos can reserve above the grid.
    BarraMenu->setNativeMenuBar(false);
    auto menu = [](QWidget *pai, const char *nome, const QString &titulo) {
        auto *m = new QMenu(titulo, pai);
        m->setObjectName(QString::fromLatin1(nome));
        return m;
    };
    // The shortcuts act while this window has the focus, never in another one; in the edit box
    // its own copy and paste keys come first.
    auto item = [this](QMenu *m, const char *nome, const QString &texto, const QKeySequence &tecla = {}) {
        QAction *a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        if (!tecla.isEmpty()) {
            a->setShortcut(tecla);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // With this shortcut context a key works while the focus is in a widget that owns the
            // action or in one of its children. The menu alone would not cover the grid, so the
            // window owns the action too.
            addAction(a);
        }
        return a;
    };
    QMenu *mnutp = menu(BarraMenu, "mnutp", Linguagens2::Traduz(14004) + QStringLiteral(" (") + Linguagens2::Traduz(329) + QLatin1Char(')'));
    BarraMenu->addMenu(mnutp);
    mnuResumo = item(mnutp, "mnuResumo", Linguagens2::Traduz(4126));
    mnutp->addSeparator();
    mnuActividades = item(mnutp, "mnuActividades", Linguagens2::Traduz(kArtigosTMActividades));
    mnuRecursos = item(mnutp, "mnuRecursos", Linguagens2::Traduz(122));
    mnuprecosdiretos = item(mnutp, "mnuprecosdiretos", Linguagens2::Traduz(123));
    mnutp->addSeparator();
    QMenu *mnuferramentas = menu(mnutp, "mnuferramentas", Linguagens2::Traduz(126));
    mnutp->addMenu(mnuferramentas);
    mnumargensdiferenciais = item(mnuferramentas, "mnumargensdiferenciais", Linguagens2::Traduz(128));
    mnumargensporcapitulos = item(mnuferramentas, "mnumargensporcapitulos", Linguagens2::Traduz(324));
    mnuferramentas->addSeparator();
    mnuImportarRud = item(mnuferramentas, "mnuImportarRud", Linguagens2::Traduz(kArtigosTMImportarOrcamento));
    mnuferramentas->addSeparator();
    mnuImportar = item(mnuferramentas, "mnuImportar", Linguagens2::Traduz(129));
    mnuexportar = item(mnuferramentas, "mnuexportar", Linguagens2::Traduz(130));
    QMenu *mnuEdit = menu(BarraMenu, "mnuEdit", Linguagens2::Traduz(148));
    BarraMenu->addMenu(mnuEdit);
    mnuProcurar = item(mnuEdit, "mnuProcurar", Linguagens2::Traduz(kArtigosTMLocalizar), QKeySequence(Qt::Key_F3));
    mnuGoogle = item(mnuEdit, "mnuGoogle", Linguagens2::Traduz(4062), QKeySequence(Qt::Key_F4));
    mnuEdit->addSeparator();
    mnuEditCopy = item(mnuEdit, "mnuEditCopy", Linguagens2::Traduz(151), QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPaste = item(mnuEdit, "mnuEditPaste", Linguagens2::Traduz(152), QKeySequence(Qt::CTRL | Qt::Key_V));

    for (const SateliteTM &s : artigosTMSatelites) {
        const QString forma = QString::fromLatin1(s.forma);
        connect(findChild<QAction *>(QString::fromLatin1(s.menu)), &QAction::triggered, this, [this, forma] { AbreSatelite(forma); });
    }
    connect(mnuProcurar, &QAction::triggered, this, [this] { Procurar(); });
    connect(mnuGoogle, &QAction::triggered, this, [this] { google(); });
    connect(mnuImportar, &QAction::triggered, this, [this] { mnuImportar_Click(); });
    connect(mnuImportarRud, &QAction::triggered, this, [this] { mnuImportarRud_Click(); });
    connect(mnuexportar, &QAction::triggered, this, [this] { mnuexportar_Click(); });
    connect(mnuEditCopy, &QAction::triggered, this, [this] { ChamaOperacao(this, "Copiar"); });
    connect(mnuEditPaste, &QAction::triggered, this, [this] { ChamaOperacao(this, "colar"); });
    for (QMenu *m : {mnutp, mnuferramentas, mnuEdit})
        connect(m, &QMenu::aboutToShow, this, [this] { ActualizaMenus(); });
    // The import button and the shortcuts can be used before any menu has been opened, so their
    // state is also set once here.
    ActualizaMenus();
}

void frmArtigosTM::ActualizaMenus()
{
    auto disponivel = [](QAction *a, bool sim) {
        a->setEnabled(sim);
        a->setToolTip(sim ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    };
    for (const SateliteTM &s : artigosTMSatelites)
        disponivel(findChild<QAction *>(QString::fromLatin1(s.menu)), WindowRegistry::isRegistered(QString::fromLatin1(s.forma)));
    const bool picker = WindowRegistry::isRegistered(QStringLiteral("frmArtigosTMImportar"));
    ImportarLPU->setEnabled(picker);
    ImportarLPU->setToolTip(picker ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    // The margins by chapter do nothing in a proposal.
    mnumargensporcapitulos->setEnabled(false);
    for (auto [a, operacao] : {std::pair{mnuImportarRud, "mnuImportarRud_Click"}, std::pair{mnuImportar, "mnuImportar_Click"},
                               std::pair{mnuexportar, "mnuexportar_Click"}, std::pair{mnuEditCopy, "Copiar"},
                               std::pair{mnuEditPaste, "colar"}})
        disponivel(a, TemOperacao(this, operacao));
}

void frmArtigosTM::AbreSatelite(const QString &forma)
{
    // The disabled menu item is not enough of a guard: MostraActividades comes here without
    // passing through the menu.
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // Declared outside the block because the closing handler writes to it by reference, while the
    // jump is made after the window has been destroyed. Zero means that there is no line to go to.
    qint64 irPara = 0;
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        if (!janela)
            return;
        // The property is set by name, so this code needs no satellite's class; frmActividadesTM,
        // for one, ties TMId to its member. It has to be set before runModal, as the window is
        // shown there.
        janela->setProperty("TMId", TMId);
        // A satellite may hand a line back to go to (IrParaId), read as it closes.
        connect(janela.get(), &ChildWindow::Fechada, this,
                [&irPara, j = janela.get()] { irPara = j->property("IrParaId").toLongLong(); });
        setUpdatesEnabled(false);
        ui::dialogHost().runModal(*janela);
        setUpdatesEnabled(true);
    }
    // What the satellite changed shows at once.
    Actualizar();
    // The jump follows the reload, which may have moved the line to another row or rebuilt the
    // rows.
    if (irPara != 0)
        VaiParaLinha(irPara);
}

// Finds the line by the ID in its ColId cell and selects the first match; when the ID is not in
// the list, the selection stays where it was. A cell without a number reads as 0, a value that
// AbreSatelite does not pass on.
void frmArtigosTM::VaiParaLinha(qint64 id)
{
    for (int linha = MSFG->FixedRows(); linha < MSFG->Rows(); ++linha) {
        if (MSFG->TextMatrix(linha, ColId).toLongLong() != id)
            continue;
        MSFG->setTopRow(linha);
        MSFG->select(linha, ColDescricao, linha, ColDescricao);
        MSFG->setFocus(Qt::OtherFocusReason);
        DesenhaMoldura();
        return;
    }
}

void frmArtigosTM::MostraActividades()
{
    // Taking the same path as the menu item also brings the reload once the window closes.
    AbreSatelite(QStringLiteral("frmActividadesTM"));
}

void frmArtigosTM::Imprimir()
{
    // One row is just the headings. DepoisDeCarregar leaves the list like that after a failed
    // load, so such a list is not printed either.
    if (MSFG->Rows() <= 1)
        return;
    FuncoesPublicas::PedeImpressao(this, TipoImpressao(), {{"TMId", TMId}, {"TMref", TMref}});
}

frmArtigosTM::~frmArtigosTM() = default;

bool frmArtigosTM::OperacaoOferecida(const QByteArray &nome) const
{
    return artigosTMOferecidas().count(nome) > 0;
}

void frmArtigosTM::showEvent(QShowEvent *evento)
{
    // The opener sets the proposal between making the window and showing it.
    if (!m_carregada) {
        // Set before the loading starts, so that a show event raised while Form_Load runs does not
        // load a second time. A window hidden and shown again keeps its lines.
        m_carregada = true;
        // Has to precede Form_Load. A TMId changed after the first showing no longer reaches
        // m_proposta.
        m_proposta = TMId;
        Form_Load();
        // The proposal's lines carry their review mark in a column of its own.
        MSFG->setTextMatrix(0, ColRevisao, Linguagens2::Traduz(9611));
    }
    frmArtigos::showEvent(evento);
}

QString frmArtigosTM::Titulo() const
{
    // The proposal's reference and name as typed, after the words of the language.
    return Linguagens2::Traduz(14000) + QLatin1Char(' ') + TMref + QStringLiteral(" (") + TMNome + QStringLiteral(")");
}

void frmArtigosTM::ProgressoCarga(int feito, int total)
{
    // A total of 0 takes the bar away. Passing it on as the maximum would give the bar an empty
    // range, which Qt draws as a busy indicator.
    if (total <= 0) {
        ProgressBar1->hide();
        return;
    }
    ProgressBar1->setMaximum(total);
    // QProgressBar ignores a value outside its range, so a count that overshoots is held at the
    // end: 120 of 100 shows as 100.
    ProgressBar1->setValue(std::clamp(feito, 0, total));
    ProgressBar1->show();
}

void frmArtigosTM::AntesDeCarregar()
{
    // An older file's lines lack the user stamps: they are added, except to a file that cannot be
    // written, where the two columns simply stay empty.
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly())
        return;
    try {
        const std::optional<db::TableDef> tabela = DbOrcamento.tableDef(QStringLiteral("TMArtigos"));
        if (!tabela)
            return;
        // Collects the stamp columns that the table lacks, with their definitions taken from the
        // common schema. A file that has ultimoutilizador but not verificadopor gets one new
        // column; a file with both leaves before a transaction is opened.
        std::vector<db::FieldDef> novos;
        for (const db::FieldDef &campo : EsquemaFicheiros::CamposListaArtigos())
            if ((campo.name.compare(QLatin1String("ultimoutilizador"), Qt::CaseInsensitive) == 0
                 || campo.name.compare(QLatin1String("verificadopor"), Qt::CaseInsensitive) == 0)
                && !tabela->field(campo.name))
                novos.push_back(campo);
        if (novos.empty())
            return;
        // The new columns share one transaction, and commit is reached only when every addField
        // has succeeded.
        db::Transaction t(DbOrcamento);
        for (const db::FieldDef &campo : novos)
            DbOrcamento.addField(QStringLiteral("TMArtigos"), campo);
        t.commit();
    } catch (const std::exception &e) {
        // The list reads what the file has; the stamps show empty.
        qWarning() << "frmArtigosTM: the user stamps could not be added:" << e.what();
    }
}

void frmArtigosTM::DepoisDeCarregar()
{
    if (CargaFalhou) {
        // Half a proposal is never shown as if it were the whole one: the list stays empty until a
        // reload succeeds.
        MSFG->setRows(1);
        // With the rows gone the totals are worked out again, so that no sum of a partial load
        // stays on screen.
        CalculaTotais();
    }
    // The flags come from the proposal's row in TrabalhosAMais and not from its lines, so they are
    // read even when the lines failed to load.
    LeMarcas();
    ActualizaCaixas();
}

void frmArtigosTM::LeMarcas()
{
    // Both start as false, so a proposal that is gone or cannot be read shows two empty boxes. The
    // members keep what was read, and Ok_Click compares the boxes with them to find what the user
    // changed.
    m_adjudicado = m_arquivado = false;
    try {
        db::Recordset rs = DbOrcamento.openRecordset(
            QStringLiteral("SELECT Adjudicado, Arquivado FROM TrabalhosAMais WHERE ID = ?"), {TMId});
        if (!rs.eof()) {
            m_adjudicado = rs.value(0).toBool();
            m_arquivado = rs.value(1).toBool();
        }
    } catch (const std::exception &e) {
        qWarning() << "frmArtigosTM: the proposal's flags could not be read:" << e.what();
    }
    Check2->setChecked(m_adjudicado);
    Check3->setChecked(m_arquivado);
}

void frmArtigosTM::ActualizaCaixas()
{
    // The order of the tests matters: isReadOnly is asked only of a database that is open.
    const bool gravavel = !OrcamentoBloqueado && DbOrcamento.isOpen() && !DbOrcamento.isReadOnly();
    Check2->setEnabled(gravavel);
    Check3->setEnabled(gravavel);
}

void frmArtigosTM::TotaisCalculados(double venda, double custo)
{
    // The margin divides by the cost: both labels stay empty while there is none.
    if (custo == 0) {
        Label4->clear();
        Label5->clear();
        return;
    }
    // A sale of 1250 on a cost of 1000 gives the ratio 1.25 and, as (1.25 - 1) * 100, a margin of
    // 25 %. A sale of 900 gives 0.9 and -10 %.
    const double razao = venda / custo;
    Label4->setText(Linguagens2::Traduz(2002) + QLatin1Char(' ') + FuncoesPublicas::FormataNumero(razao, 3)
                    + QStringLiteral(" (") + FuncoesPublicas::FormataNumero((razao - 1) * 100, 1) + QStringLiteral("%)"));
    Label5->setText(Linguagens2::Traduz(3047) + QStringLiteral(": ") + ListaArtigosTexto::Moeda(custo));
    Label4->adjustSize();
    Label5->adjustSize();
}

void frmArtigosTM::AplicaControlosVista(int numero)
{
    // The base goes first, so that the visibility set below has the last word.
    frmArtigos::AplicaControlosVista(numero);
    Label4->setVisible(numero == 2);
    Label5->setVisible(numero == 2);
    // View 2 swaps the line buttons for the labels. PosicionaControlos puts Label4 at the left
    // edge of Remover, so showing both at once would make them overlap.
    const bool linhas = numero != 2;
    for (CommandB *b : {NovoArtigo, InserirArtigo, Remover})
        b->setVisible(linhas);
}

void frmArtigosTM::PosicionaControlos(int distanciaBotoes, int distanciaTotais)
{
    // The base layout runs first, since what follows is measured from Label1, Ok and Remover.
    // Label2 is then moved before Label5, Check2 and Check3, which take their left edge from it.
    frmArtigos::PosicionaControlos(distanciaBotoes, distanciaTotais);
    namespace tw = ui::twips;
    const int alturaInterior = tw::scaleHeight(*this);
    // The caption sits just before the total, the split of negative lines after "Sair".
    tw::setLeft(*Label2, tw::left(*Label1) - tw::width(*Label2) - 150);
    tw::setTop(*Label3, tw::top(*Label2));
    tw::setLeft(*Label3, tw::left(*Ok) + tw::width(*Ok));
    // The labels are sized to their text before they are placed: Label5 is set by its own width,
    // and an old width would leave a gap or run into Label2.
    Label4->adjustSize();
    Label5->adjustSize();
    tw::setTop(*Label4, tw::top(*Label1));
    tw::setLeft(*Label4, tw::left(*Remover));
    tw::setTop(*Label5, tw::top(*Label1));
    // The right edge meets the left edge of Label2: with Label2 at 7650 and a width of 1400,
    // Label5 starts at 6250.
    tw::setLeft(*Label5, tw::left(*Label2) - tw::width(*Label5));
    tw::setLeft(*ProgressBar1, tw::left(*Label1));
    // The lower limit keeps the width from going negative when Label1 is narrower than 10 twips.
    tw::setWidth(*ProgressBar1, std::max(0, tw::width(*Label1) - 10));
    // Centres the bar on the height of Label1: a top of 300, a height of 400 and a bar 200 high
    // give 300 + 200 - 100 = 400, so the bar runs from 400 to 600 inside 300 to 700.
    tw::setTop(*ProgressBar1, tw::top(*Label1) + tw::height(*Label1) / 2 - tw::height(*ProgressBar1) / 2);
    Check2->adjustSize();
    Check3->adjustSize();
    tw::setLeft(*Check3, tw::left(*Label2) - tw::width(*Check3));
    // The boxes are placed upwards from the bottom of the window, each by its own bar height, and
    // both end where Label2 begins.
    tw::setTop(*Check3, alturaInterior - AlturaBarraModo2);
    tw::setLeft(*Check2, tw::left(*Label2) - tw::width(*Check2));
    tw::setTop(*Check2, alturaInterior - AlturaBarraModo1);
    tw::setTop(*ImportarLPU, tw::top(*Remover));
    tw::setLeft(*ImportarLPU, tw::left(*Remover) + tw::width(*Remover) + 60);
    MSFG->setBackColor(CorFundoTrabalhosMais);
    MSFG->setGridColor(CorGrelhaTrabalhosMais);
    // The window's menus stand above the grid.
    if (BarraMenu) {
        const int alturaMenu = BarraMenu->sizeHint().height();
        BarraMenu->setGeometry(0, 0, width(), alturaMenu);
        const QRect grelha = MSFG->geometry();
        // Only a grid that reaches under the menu bar is moved, and its bottom edge stays put.
        // QRect::bottom() is top + height - 1, hence the + 1: a grid at 0 with height 500 under a
        // bar of 24 becomes 476 high and still ends at pixel 499. This part is in pixels, not
        // twips.
        if (grelha.top() < alturaMenu)
            MSFG->setGeometry(grelha.left(), alturaMenu, grelha.width(), std::max(1, grelha.bottom() + 1 - alturaMenu));
        BarraMenu->raise();
    }
}

void frmArtigosTM::EscreveComposicoes()
{
    if (!MostrarComposicao)
        return;
    // A failure part way ends the pass: the rows already done keep their new text, the later ones
    // the text they had, and the list stays in use.
    try {
        // One engine for every row: each activity is priced once.
        MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::TrabalhosMais, MotorPrecos::Leitura::Completa);
        for (int r = MsgBoxCentrada::OkCancelar; r < MSFG->Rows(); ++r)
            EscreveComposicaoTM(motor, r);
    } catch (const std::exception &e) {
        qWarning() << "frmArtigosTM: the composition summaries could not be read:" << e.what();
    }
}

void frmArtigosTM::EscreveComposicaoLinha(int linha)
{
    if (!MostrarComposicao)
        return;
    try {
        // This engine serves a single row, so it is made with another reading mode than the one
        // for the whole list.
        MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::TrabalhosMais, MotorPrecos::Leitura::APedido);
        EscreveComposicaoTM(motor, linha);
    } catch (const std::exception &e) {
        qWarning() << "frmArtigosTM: the composition summary could not be read:" << e.what();
    }
}

void frmArtigosTM::EscreveComposicaoTM(MotorPrecos &motor, int r)
{
    namespace Texto = ListaArtigosTexto;
    // Indexed by the resource's type, so the order counts: 0 is Mt and 4 is Eq. A type outside 0
    // to 4 gets no code, and an activity gets Ac whatever its type.
    static const char *const codigos[] = {"Mt", "Mo", "Tr", "Sb", "Eq"};
    // A row with no article behind it is left as it is.
    const LinhaArtigo *a = linhaArtigo(r);
    if (!a)
        return;
    std::vector<MotorPrecos::LinhaActividade> linhas = motor.LinhasArtigo(a->id);
    // Activities first, then resources, each by group and name.
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto &x, const auto &y) {
        // Each test decides only when the two lines differ in it. Lines equal in kind, group and
        // name keep the order the engine gave, because the sort is stable.
        if (x.actividade != y.actividade)
            return x.actividade;
        if (x.grupo != y.grupo)
            return x.grupo < y.grupo;
        return x.nome.compare(y.nome, Qt::CaseInsensitive) < 0;
    });
    QStringList texto;
    for (const MotorPrecos::LinhaActividade &l : linhas) {
        const QString prefixo = l.actividade ? QStringLiteral("Ac")
                                : l.tipo >= 0 && l.tipo < 5 ? QString::fromLatin1(codigos[l.tipo])
                                                           : QString();
        // With DivisorMoeda at 1, a resource of type 1 named Pedreiro, 2 h at 10, reads
        // "Mo-Pedreiro: 2h*10=20", apart from how Simples and Moeda write the numbers. The name is
        // cut to 30 characters. The amount comes from the full price and quantity, not from the
        // figures as shown.
        texto << prefixo + QLatin1Char('-') + l.nome.left(30) + QStringLiteral(": ") + Texto::Simples(l.quantidade) + l.unidade
                     + QLatin1Char('*') + Texto::Moeda(l.preco / DivisorMoeda) + QLatin1Char('=')
                     + Texto::Moeda(l.preco * l.quantidade / DivisorMoeda);
    }
    if (a->precoDirectoValor() > 0)
        texto << QStringLiteral("PD-") + MSFG->TextMatrix(r, ColNomeTipoPrecoDirecto).left(30) + QStringLiteral(": ")
                     + FuncoesPublicas::FormataNumero(a->precoDirectoValor() / DivisorMoeda, 2);
    // Each entry takes a line of its own, so the row height has to be fitted after the text is in
    // place.
    MSFG->model().setText(r, ColComposicao, texto.join(QStringLiteral("\r\n")));
    AjustaAlturaComposicao(r);
}

void frmArtigosTM::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    // Only the sideways distance counts: with XPressao at 1000, a release at 1300 is a gesture and
    // one at 1250 is not yet.
    const bool gesto = std::abs(x - XPressao) > 250;
    if (Button == 2 && !gesto && MSFG->Rows() > 1) {
        const int r = MSFG->MouseRow(), c = MSFG->MouseCol();
        // Row and RowSel come in either order, depending on the direction in which the block was
        // selected, so they are sorted first.
        const int r1 = std::min(MSFG->Row(), MSFG->RowSel()), r2 = std::max(MSFG->Row(), MSFG->RowSel());
        // A right click inside a block of several rows keeps the block, and one outside moves the
        // selection to the clicked cell. With rows 3 to 6 selected, a click on 5 changes nothing,
        // while a click on 8 selects that cell. A single selected row is not a block, so the
        // selection follows the click.
        const bool dentro = r1 != r2 && r >= r1 && r <= r2;
        if (!dentro && r >= MSFG->FixedRows() && r < MSFG->Rows() && c >= 0 && c < MSFG->Cols())
            MSFG->select(r, c, r, c);
    }
    // Called last, so that the base handler finds the selection already settled.
    frmArtigos::MSFG_MouseUp(Button, Shift, x, y);
}

void frmArtigosTM::mnuImportar_Click()
{
    // Asked before the file dialog, so the user does not pick a file for an import that cannot
    // run.
    if (artigosTMRecusaBloqueado())
        return;
    if (CaminhoBaseDados.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1003), MsgBoxCentrada::Aviso);
        return;
    }
    const std::optional<QString> caminho = ui::dialogHost().openFile(
        Linguagens2::Traduz(5356), QFileInfo(CaminhoOrcamento).absolutePath(), Linguagens2::Traduz(5357));
    if (!caminho)
        return;
    // The importer calls back with the name of a sheet, which is added to the question; any answer
    // but Ok returns false to it.
    const BasesDeDados::ResultadoImportacao r = BasesDeDados::ImportarArtigosExcel(*caminho, true, TMId, [](const QString &folha) {
        return MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1043) + folha, MsgBoxCentrada::OkCancelar) == MsgBoxCentrada::RespostaOk;
    });
    if (!r.mensagem.texto.isEmpty())
        MsgBoxCentrada::Mostra(r.mensagem);
    // Reloads whatever the outcome, so the grid shows what the file now holds.
    Actualizar();
}

void frmArtigosTM::ImportarLPU_Click()
{
    const QString forma = QStringLiteral("frmArtigosTMImportar");
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    if (artigosTMRecusaBloqueado())
        return;
    std::vector<ImportacaoPropostas::ArtigoContratual> artigos;
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        // The cast gives null both when no window was made and when it is of another class, so one
        // test covers the two.
        auto *picker = qobject_cast<frmArtigosTMImportar *>(janela.get());
        if (!picker)
            return;
        setUpdatesEnabled(false);
        ui::dialogHost().runModal(*picker);
        setUpdatesEnabled(true);
        // Art, descricao, Un and Precos run in parallel: position k in each belongs to the same
        // article, so they must have the same length. They are copied here because the picker is
        // destroyed at the end of this block.
        for (qsizetype k = 0; k < picker->Art.size(); ++k)
            artigos.push_back({picker->Art[k], picker->descricao[k], picker->Un[k], picker->Precos[std::size_t(k)]});
    }
    // An empty list has no current article. That case, and a row without an article, reach
    // GravaContratuais as the ID 0.
    const LinhaArtigo *actual = MSFG->Rows() > 1 ? linhaArtigo(MSFG->Row()) : nullptr;
    try {
        Ampulheta ampulheta;
        ImportacaoPropostas::GravaContratuais(DbOrcamento, TMId, actual ? actual->id : 0, artigos, DivisorMoeda);
    } catch (const std::exception &e) {
        qWarning() << "frmArtigosTM: the contract prices could not be imported:" << e.what();
        artigosTMFalhaEscrita(e);
        Actualizar();
        return;
    }
    // When nothing was picked the list is left alone, with its selection and scroll position.
    if (!artigos.empty())
        Actualizar();
}

// Has neither the lock test nor the reload of the imports: it hands the grid to the export dialog
// and does not write to the budget itself.
void frmArtigosTM::mnuexportar_Click()
{
    const QString dialogo = QStringLiteral("frmExportarOrcamento");
    if (!WindowRegistry::isRegistered(dialogo)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(dialogo));
    if (!janela)
        return;
    // This window's own grid, whichever proposal list is active.
    janela->setProperty("MSFG", QVariant::fromValue(static_cast<QObject *>(MSFG)));
    ui::dialogHost().runModal(*janela);
}

void frmArtigosTM::mnuImportarRud_Click()
{
    // Only a list in which no line has a description yet is filled from another budget.
    for (int r = MsgBoxCentrada::OkCancelar; r < MSFG->Rows(); ++r) {
        // The text is trimmed, so a description of spaces counts as empty and the blank lines of a
        // new proposal do not stop the import.
        if (!MSFG->TextMatrix(r, ColDescricao).trimmed().isEmpty()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(637), MsgBoxCentrada::Ok);
            return;
        }
    }
    if (artigosTMRecusaBloqueado())
        return;
    const std::optional<QString> caminho = ui::dialogHost().openFile(
        Linguagens2::Traduz(kArtigosTMImportarTitulo), QFileInfo(CaminhoOrcamento).absolutePath(),
        Linguagens2::Traduz(kArtigosTMImportarFiltro));
    if (!caminho || caminho->isEmpty())
        return;
    try {
        Ampulheta ampulheta;
        // The whole file is read before the first write, so a file that LeOrcamento refuses leaves
        // the proposal as it was, and that handler needs no reload.
        const std::vector<ImportacaoPropostas::LinhaOrcamento> linhas = ImportacaoPropostas::LeOrcamento(*caminho);
        ImportacaoPropostas::GravaOrcamento(DbOrcamento, TMId, linhas);
    } catch (const ImportacaoPropostas::FicheiroRecusado &e) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kArtigosTMFicheiroRecusado).arg(e.causa()), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &e) {
        qWarning() << "frmArtigosTM: the budget file could not be imported:" << e.what();
        artigosTMFalhaEscrita(e);
        // The grid is read again after a failed write too, so it follows the file and not what was
        // expected of the import.
        Actualizar();
        return;
    }
    Actualizar();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(619), MsgBoxCentrada::Ok);
}

void frmArtigosTM::Ok_Click()
{
    const bool adjudicado = Check2->isChecked();
    const bool arquivado = Check3->isChecked();
    // When both boxes match what was read, the block is skipped and the window just closes, on a
    // locked budget as well.
    if (adjudicado != m_adjudicado || arquivado != m_arquivado) {
        if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
            return;
        }
        try {
            // Only the flag the user changed is written, while it still holds what this window read.
            db::LoadedRecord registo = db::LoadedRecord::fromRead(
                QStringLiteral("TrabalhosAMais"), QStringLiteral("ID"), db::Value(TMId),
                {{QStringLiteral("Adjudicado"), db::Value(m_adjudicado)}, {QStringLiteral("Arquivado"), db::Value(m_arquivado)}});
            // If both flags were read as false and the user ticks only Check2, Adjudicado is set
            // and Arquivado is left out of the changes.
            if (adjudicado != m_adjudicado)
                registo.set(QStringLiteral("Adjudicado"), db::Value(adjudicado));
            if (arquivado != m_arquivado)
                registo.set(QStringLiteral("Arquivado"), db::Value(arquivado));
            const db::SaveResult r = registo.save(DbOrcamento);
            if (!MensagemGravacao::Avisa(r, MensagemGravacao::CamposDasCaixas(
                                                {{QStringLiteral("Adjudicado"), Check2}, {QStringLiteral("Arquivado"), Check3}}))) {
                // When Avisa answers false the window closes at once, and the members are not
                // updated as if the flags had been stored.
                close();
                return;
            }
            // Updated only after the save went through, so the members keep standing for what the
            // file holds.
            m_adjudicado = adjudicado;
            m_arquivado = arquivado;
        } catch (const std::exception &e) {
            qWarning() << "frmArtigosTM: the proposal's flags could not be stored:" << e.what();
            artigosTMFalhaEscrita(e);
            // The window stays open with the boxes as the user left them. The members still hold
            // the old values, so pressing Ok again finds the difference and tries the write once
            // more.
            return;
        }
    }
    close();
}
