// The second purchase plan's window: its controls, its load and layout, the purchase panel with
// its marks and what they store, its printouts and the host side of the purchase editor. The
// purchase folder the panel shows, with its consultation files and its file list, is in a file of
// its own beside it.

#include "planning/siteplans/plan2/frmPlanoCompras2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/controls/FileLV.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "planning/print/ImprimirAcoesObras.h"
#include "planning/print/ImprimirCompras2.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/data/RegistoComprasCriticas.h"
#include "planning/sitetasks/ComprasCriticasTarefas.h"
#include "platform/db/Database.h"
#include "platform/office/PlanSession.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Twips.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFocusEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using planocompras::LinhaPlanoCompras;
using planocompras::TipoLinha;
namespace tw = ui::twips;

namespace {

// Text numbers handed to Linguagens2::Traduz. The texts for SemCustos, SemOrcamento,
// OrcamentoBloqueado, MapaFalhou and RegistoFalhou are completed with arg() by their callers (the
// site, the folder path or the translated cause), so a translation needs a place for that
// argument. The other three are shown as they stand.
constexpr int kPlano2SemPastaObras = 6625;
constexpr int kPlano2SemCustos = 6626;
constexpr int kPlano2SemOrcamento = 6627;
constexpr int kPlano2OrcamentoBloqueado = 6629;
constexpr int kPlano2MapaFalhou = 6630;
constexpr int kPlano2RegistoFalhou = 6631;
constexpr int kPlano2NadaImprimir = 6660;
constexpr int kPlano2PlanoNaoGravado = 6528;

constexpr int kIntervaloPasta = 3000;

// Writes or removes the mark in column 7. The row is rewritten in place after a save, so the false
// case has to clear the text and the bold as well; otherwise a purchase no longer critical would
// keep its old mark.
void marcaCompraCritica(ui::FlexGridModel &grelha, int linha, bool critico)
{
    grelha.setText(linha, 7, critico ? QStringLiteral("CC") : QString());
    grelha.changeStyles(linha, 7, linha, 7, [critico](ui::FlexCellStyle &s) {
        s.bold = critico ? 1 : 0;
        // The PAM colour stays; the mark reads in black over it.
        if (critico)
            s.foreColor = RGB(0, 0, 0);
    });
}

} // namespace

// Builds this window around controls that already exist: the grid and most commands come from the
// base class, and the purchase editor is embedded whole. The work runs in a fixed order: create
// the controls, cut the connections this window takes over, connect its own handlers, then
// rearrange the editor's layout before measuring it and laying out the window.
frmPlanoCompras2::frmPlanoCompras2() : frmPlanoComprasBase(QStringLiteral("frmPlanoCompras2"), Linguagens2::Traduz(17762))
{
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    EditarPlano = new QCheckBox(Linguagens2::Traduz(9436), this);
    EditarPlano->setObjectName(QStringLiteral("EditarPlano"));
    ImprimirCC = CommandB::Novo(Linguagens2::Traduz(9437), "ImprimirCC", this, true);

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The editor is created without a parent and then placed in Frame1. QWidget::setParent resets
    // the window type flags, so it becomes an ordinary child of the frame, which also owns and
    // deletes it.
    Painel = new frmControleComprasEditar();
    Painel->setParent(Frame1);
    Painel->ModoDialogo = false;
    Painel->Maiusculas = Qt::CaseInsensitive;
    Painel->AlturaPeloFornecedor = true;
    // From here the editor calls back into this window for what it cannot do alone: Grava to
    // store, Recarrega to read the plan again, AlteraPlano and Tarefas to reach the plan, Mensagem
    // and Pergunta to talk to the user.
    Painel->DefineAnfitriao(this);
    Check1 = new QCheckBox(Linguagens2::Traduz(9438), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(9439), Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setMaximumWidth(tw::toPixelsX(1500));
    Calendario = new QToolButton(Frame1);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setText(QStringLiteral("..."));
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    // As a popup the calendar is a top-level window, placed in screen coordinates by
    // Text3_MouseDown, and Qt closes it when the user clicks elsewhere.
    Calendar1->setWindowFlags(Qt::Popup);
    Calendar1->hide();
    // The folder button belongs to the editor; this is only a second pointer to it, so it must not
    // be deleted or used after Painel is gone.
    Pasta = Painel->pasta;
    Pasta->setCaption(Linguagens2::Traduz(9440));
    Timer1 = new ui::Timer(this);
    Timer1->setInterval(kIntervaloPasta);

    // The panel's own commands are this window's: its folder button creates a missing folder, its
    // exit closes the plan, and its file list has the richer commands of the plan.
    disconnect(Pasta, nullptr, Painel, nullptr);
    disconnect(Painel->Cancelar, nullptr, Painel, nullptr);
    // Only these two signals of the file list are cut, since both get a handler of this window
    // below. Other connections the editor has on its list stay in place.
    disconnect(Painel->FileLV1, &FileLV::KeyDown, Painel, nullptr);
    disconnect(Painel->FileLV1, &FileLV::DblClick, Painel, nullptr);
    // The handlers connected below call the editor's own tarefa_Click, NovaCompra_Click and
    // Eliminar_Click themselves. With the editor's connections left in place, one click would run
    // each command twice.
    for (CommandB *c : {Painel->tarefa, Painel->NovaCompra, Painel->Eliminar})
        disconnect(c, &CommandB::Click, Painel, nullptr);
    Painel->FileLV1->setLabelEdit(1);

    // The plan's grid prints on the site plans' printout.
    disconnect(ImprimirCompras, &CommandB::Click, this, nullptr);
    ImprimirCompras->setEnabled(true);
    ImprimirCompras->setToolTip(QString());

    // The name is copied into the lambdas, so each event reaches GuardaEvento with the window's
    // name and its own without asking the object again.
    const QString nome = objectName();
    connect(ImprimirCompras, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "ImprimirCompras_Click", [&] { ImprimirCompras2_Click(); }); });
    connect(Pasta, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Pasta_Click", [&] { Pasta_Click(); }); });
    connect(Painel->Cancelar, &CommandB::Click, this, [this](int) { close(); });
    connect(Painel->tarefa, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "tarefa_Click", [&] { tarefa_Click(); }); });
    connect(Painel->NovaCompra, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "NovaCompra_Click", [&] { NovaCompra_Click(); }); });
    connect(Painel->Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    // Both boxes use clicked and not toggled: Qt emits clicked for the user's action but not for
    // setChecked, so filling the boxes from a row does not start a save.
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_MouseUp", [&] { Check1_MouseUp(); }); });
    connect(Check2, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check2_MouseUp", [&] { Check2_MouseUp(); }); });
    connect(Calendario, &QToolButton::clicked, this, [this, nome] { GuardaEvento(nome, "Text3_MouseDown", [&] { Text3_MouseDown(); }); });
    connect(Calendar1, &QCalendarWidget::clicked, this,
            [this, nome](QDate d) { GuardaEvento(nome, "Calendar1_Click", [&] { Calendar1_Click(d); }); });
    connect(Timer1, &ui::Timer::timeout, this, [this, nome] { GuardaEvento(nome, "Timer1_Timer", [&] { Timer1_Timer(); }); });
    connect(Painel->FileLV1, &FileLV::KeyDown, this,
            [this, nome](int &k, int &s) { GuardaEvento(nome, "FileLV1_KeyDown", [&] { FileLV1_KeyDown(k, s); }); });
    connect(Painel->FileLV1, &FileLV::MouseUp, this,
            [this, nome](int b, int, float, float) { GuardaEvento(nome, "FileLV1_MouseUp", [&] { FileLV1_MouseUp(b); }); });
    // Both arguments travel by reference through the lambda, so what FileLV1_AfterLabelEdit writes
    // into them gets back to the list that raised the event.
    connect(Painel->FileLV1, &FileLV::AfterLabelEdit, this, [this, nome](int &cancela, QString &novo) {
        GuardaEvento(nome, "FileLV1_AfterLabelEdit", [&] { FileLV1_AfterLabelEdit(cancela, novo); });
    });
    connect(Painel->FileLV1, &FileLV::DblClick, this, [this, nome] { GuardaEvento(nome, "FileLV1_DblClick", [&] { FileLV1_DblClick(); }); });
    // Only local files are taken from the drop. Two files and a web link dropped together give two
    // paths and effect 1; a web link alone gives an empty list and effect 0.
    connect(Painel->FileLV1, &FileLV::OLEDragDrop, this, [this, nome](const QMimeData *dados, int &efeito, int, int, float, float) {
        GuardaEvento(nome, "FileLV1_OLEDragDrop", [&] {
            QStringList caminhos;
            for (const QUrl &u : dados->urls())
                if (u.isLocalFile())
                    caminhos << u.toLocalFile();
            FileLV1_OLEDragDrop(caminhos);
            efeito = caminhos.isEmpty() ? 0 : 1;
        });
    });
    // Selecting a row is what drives the panel: each change of selection in the plan's grid
    // refills it from that row's model.
    connect(MSFG2, &ui::FlexGrid::SelChange, this, [this, nome] { GuardaEvento(nome, "EditarCompra", [&] { EditarCompra(); }); });
    connect(MSFG2, &ui::FlexGrid::GotFocus, this, [this, nome] { GuardaEvento(nome, "MSFG2_GotFocus", [&] { MSFG2_GotFocus(); }); });
    connect(MSFG2, &ui::FlexGrid::LostFocus, this, [this, nome] { GuardaEvento(nome, "MSFG2_LostFocus", [&] { MSFG2_LostFocus(); }); });
    connect(Painel->MSFG, &ui::FlexGrid::GotFocus, this, [this, nome] { GuardaEvento(nome, "MSFG_GotFocus", [&] { MSFG_GotFocus(); }); });
    // The list file follows the consultations whenever the user leaves their grid.
    connect(Painel->MSFG, &ui::FlexGrid::LostFocus, this,
            [this, nome] { GuardaEvento(nome, "MSFG_LostFocus", [&] { GravaControloConsultas(); }); });
    connect(ImprimirCC, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "ImprimirCC_Click", [&] { ImprimirCC_Click(); }); });
    // QLineEdit has no signal for a mouse press, so the click that opens the calendar, and the
    // loss of focus, are caught in eventFilter.
    Text3->installEventFilter(this);

    // The plan on the left, the panel on the right with the critical mark and date over the
    // purchase editor; the commands under both, in two rows. The editor's own commands take two
    // rows of three, so that the panel fits beside the plan on a small screen.
    if (auto *v = qobject_cast<QVBoxLayout *>(Painel->layout()); v && v->count() > 0) {
        // The chapter list opens where the chapter button is, covering it.
        if (auto *campos = qobject_cast<QGridLayout *>(v->itemAt(0)->layout())) {
            // The list is moved into the cell the chapter button occupies. A grid layout accepts
            // two widgets in one cell and lets them overlap, which is why tarefa_Click raises the
            // list before opening it. This relies on the editor's first layout item being the grid
            // of its fields; with another structure the step is skipped.
            const int i = campos->indexOf(Painel->tarefa);
            if (i >= 0) {
                int linha = 0, coluna = 0, linhas = 1, colunas = 1;
                campos->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
                campos->removeWidget(Painel->Combo3);
                campos->addWidget(Painel->Combo3, linha, coluna, linhas, colunas);
            }
        }
        // The editor's command row is expected as the last item of its layout. takeAt hands over
        // the layout items, which must be deleted here; deleting an item does not delete its
        // widget, so the buttons survive and move to the new grid.
        if (QLayout *botoes = v->itemAt(v->count() - 1)->layout()) {
            QList<QWidget *> comandos;
            while (QLayoutItem *item = botoes->takeAt(0)) {
                if (item->widget())
                    comandos << item->widget();
                delete item;
            }
            auto *grelha = new QGridLayout;
            // Three commands to a row: the fifth, with i = 4, lands in row 1, column 1.
            for (int i = 0; i < comandos.size(); ++i)
                grelha->addWidget(comandos[i], i / 3, i % 3);
            // removeItem only detaches the emptied layout; the delete after it is what frees it.
            v->removeItem(botoes);
            delete botoes;
            v->addLayout(grelha);
        }
    }
    auto *cima = new QHBoxLayout;
    cima->addWidget(Label2);
    cima->addSpacing(12);
    cima->addWidget(Label3);
    cima->addStretch(1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(cima);
    esquerda->addWidget(MSFG2, 1);
    auto *critica = new QHBoxLayout;
    critica->addWidget(Check1);
    critica->addWidget(Check2);
    critica->addStretch(1);
    critica->addWidget(new QLabel(Linguagens2::Traduz(8185), Frame1));
    critica->addWidget(Text3);
    critica->addWidget(Calendario);
    auto *painel = new QVBoxLayout(Frame1);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addLayout(critica);
    painel->addWidget(Painel, 1);
    // The editor's own floor is a window's; here what its controls need holds it, the two lists
    // taking what the screen leaves them.
    Painel->MSFG->setMinimumHeight(70);
    Painel->FileLV1->setMinimumHeight(40);
    // Measured only now because it depends on the steps before it: the commands already folded
    // into rows of three and the two lists already allowed to shrink. Taken earlier, the figure
    // would still describe the editor's old arrangement.
    Painel->setMinimumHeight(Painel->layout()->minimumSize().height());
    auto *lado = new QHBoxLayout;
    lado->addLayout(esquerda, 1);
    lado->addWidget(Frame1);
    auto *comandos = new QGridLayout;
    const QList<QWidget *> linha1 = {UserControl13, AbrirProject, Atualizar, EditarPlano, ImprimirCompras, ImprimirCC};
    const QList<QWidget *> linha2 = {procedimento, proc, Label5, ComandoAtraso, Image3, ControleCustos, Image1};
    for (int i = 0; i < linha1.size(); ++i)
        comandos->addWidget(linha1[i], 0, i);
    for (int i = 0; i < linha2.size(); ++i)
        comandos->addWidget(linha2[i], 1, i);
    // The empty column after the second row's widgets takes the spare width and pushes OK to the
    // right edge. With seven widgets in columns 0 to 6, column 7 stretches and OK sits in column
    // 8.
    comandos->setColumnStretch(int(linha2.size()), 1);
    comandos->addWidget(OK, 1, int(linha2.size()) + 1);
    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(4, 4, 4, 4);
    tudo->setSpacing(4);
    painel->setSpacing(2);
    tudo->addLayout(lado, 1);
    tudo->addLayout(comandos);
    // The size is in twips, 1440 to the inch: at 96 dpi about 1267 by 633 pixels. expandedTo
    // raises either side to the minimum the layout asks for, so larger fonts do not start with
    // controls cut off.
    resize(QSize(tw::toPixelsX(19000), tw::toPixelsY(9500)).expandedTo(minimumSizeHint()));
}

frmPlanoCompras2::~frmPlanoCompras2()
{
    // The panel's controls go after this part of the window: their events must not reach it.
    Timer1->stop();
    // The lambdas were connected with this window as their context, which lets disconnect(this)
    // find them. Qt would cut them by itself only in QObject's destructor, after this class's
    // members are gone and the child widgets have been destroyed.
    for (QObject *o : std::initializer_list<QObject *>{Painel->MSFG, Painel->FileLV1, MSFG2, Calendar1, Timer1})
        o->disconnect(this);
    // A focus change while the children are being destroyed would otherwise still be sent to this
    // filter.
    Text3->removeEventFilter(this);
    // Undoes LigaRodaRato when the window is closed with the plan's grid still holding the focus,
    // in case no LostFocus comes.
    FuncoesPublicas::DesligaRodaRato(this);
}

bool frmPlanoCompras2::eventFilter(QObject *objecto, QEvent *evento)
{
    // The events are observed, not consumed: the line edit still receives the press and the focus
    // change. Focus lost to a popup is left out because showing Calendar1 takes the focus that
    // way, and Text3_LostFocus would hide the calendar as soon as it opened.
    if (objecto == Text3) {
        if (evento->type() == QEvent::MouseButtonPress)
            GuardaEvento(objectName(), "Text3_MouseDown", [&] { Text3_MouseDown(); });
        else if (evento->type() == QEvent::FocusOut
                 && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
            GuardaEvento(objectName(), "Text3_LostFocus", [&] { Text3_LostFocus(); });
    }
    return frmPlanoComprasBase::eventFilter(objecto, evento);
}

// The way to create the window: it settles the folders, has the control file brought up to date
// and only then constructs. The result is null when that file cannot be used, so callers must test
// it. The window comes back not yet shown and without a parent; the plan itself is read at the
// first showEvent.
frmPlanoCompras2 *frmPlanoCompras2::Abre()
{
    // Settings that are not there leave the folders the program already knows.
    if (const QString dados = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados")); !dados.isEmpty())
        PastaDadosEmpresa = dados;
    if (const QString controlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo")); !controlo.isEmpty())
        PastaControlo = controlo;
    // The critical purchases register first, then the consultations and the import mark, each
    // told as it is added; without the file the window does not open.
    if (!AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::ComprasCriticas).abre)
        return nullptr;
    auto *janela = new frmPlanoCompras2();
    // The look-ahead plans' table is the weekly plan's to make: a file without it keeps waiting.
    janela->PreparaTabelas(BaseControlo::TabelasEmFalta::Salta);
    janela->Form_Load();
    return janela;
}

// Prepares only titles and labels; no plan is read here. While m_aCarregar is set, a resize does
// not rewrite the column headings.
void frmPlanoCompras2::Form_Load()
{
    m_aCarregar = true;
    setWindowTitle(Linguagens2::Traduz(9441) + ObraActual);
    MSFG2->setColAlignment(14, 1);
    MSFG2->setColAlignment(15, 1);
    MSFG2->setRowHeight(0, 0);
    Label2->setText(ObraActual);
    Label3->setText(dirobra);
    Text3->clear();
    m_aCarregar = false;
}

// The panel is emptied before the plan is read, and the empty name passed to the load means that
// no row is selected afterwards. The chapter button stays hidden until EditarCompra meets a
// purchase or folder row.
void frmPlanoCompras2::PreparaECarregaPlano()
{
    MSFG2->setSelectionMode(0);
    ImprimirCompras->show();
    Label5->hide();
    proc->hide();
    Painel->tarefa->hide();
    // The panel stays empty until a purchase is selected.
    LimpaDados();
    CarregaPlanoCompras2(QString());
}

void frmPlanoCompras2::showEvent(QShowEvent *evento)
{
    frmPlanoComprasBase::showEvent(evento);
    // The folder is watched only while someone can see it.
    Timer1->start();
    // The timer restarts at each showing, but the plan is loaded only at the first. The flag is
    // set before the load, so another show event arriving during it does not begin a second one,
    // and a load that fails is not repeated by hiding and showing the window.
    if (m_carregado)
        return;
    m_carregado = true;
    GuardaEvento(objectName(), "Form_Load", [&] {
        Label3->setText(dirobra);
        PreparaECarregaPlano();
    });
}

void frmPlanoCompras2::hideEvent(QHideEvent *evento)
{
    Timer1->stop();
    frmPlanoComprasBase::hideEvent(evento);
}

void frmPlanoCompras2::resizeEvent(QResizeEvent *evento)
{
    frmPlanoComprasBase::resizeEvent(evento);
    // The width of the observations column depends on the grid's visible width, so the columns are
    // worked out again at each resize.
    if (!m_aCarregar)
        EscreveTitulosColunas();
}

void frmPlanoCompras2::EscreveTitulosColunas()
{
    MSFG2->setFixedCols(0);
    MSFG2->setTextMatrix(0, 0, Linguagens2::Traduz(431));
    MSFG2->setTextMatrix(0, 7, Linguagens2::Traduz(9413));
    MSFG2->setTextMatrix(0, 14, Linguagens2::Traduz(9413));
    // Widths in twips; a zero keeps a column out of sight while its cells still carry data, as
    // columns 5, 23 and 24 do for EscreveMarcasCompra. Columns 8 and 9 take LarguraData() instead
    // of their entry, and for 7, 12 and 13 the entry is only what LarguraTitulo starts from.
    static const int larguras[16] = {400, 3000, 0, 0, 400, 0, 0, 400, 1050, 1050, 0, 0, 700, 700, 0, 0};
    int ocupada = 0;
    // The test c < 15 also keeps the index inside the table, which has 16 entries while the grid
    // has more columns. Column 15 gets 0 here, so it does not count in the occupied width, and
    // receives its real width after the loop.
    for (int c = 0; c < Colunas; ++c) {
        const int largura = c == 8 || c == 9             ? LarguraData()
                            : c == 7 || c == 12 || c == 13 ? LarguraTitulo(c, larguras[c])
                            : c < 15                       ? larguras[c]
                                                           : 0;
        MSFG2->setColWidth(c, largura);
        ocupada += largura;
    }
    // The observations take what the grid has left, never less than nothing.
    const int visivel = tw::fromPixelsX(MSFG2->viewport()->width());
    // With 12000 twips visible and 9000 occupied, the column gets 2700. With 9000 visible and 9100
    // occupied the result would be -400, and max makes it 0.
    MSFG2->setColWidth(15, std::max(0, visivel - ocupada - 300));
    MSFG2->setColAlignment(0, 1);
    MSFG2->setColAlignment(1, 1);
    MSFG2->setColAlignment(5, 4);
}

void frmPlanoCompras2::ImprimirCompras2_Click()
{
    // The print target is created at the first printout and kept in Doc for the following ones.
    // Without a target nothing is printed.
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (!Doc)
        return;
    // What is printed is taken from the grid as it stands, not read again from the plan. A single
    // site is also the last one, hence the final true.
    ImprimirCompras2::ExecucaoImpressaoPlanoObra execucao(*Doc, this);
    // A site printed alone carries no PPC figures.
    execucao.imprime({ObraActual, dirobra, std::nullopt, std::nullopt, ImprimirCompras2::DaGrelha(*MSFG2)}, false, true);
}

// Prints one site of a series that shares a single run, held in m_execucao between calls. Three
// sites are printed with (true, false), (false, false) and (false, true); a series of one uses
// (true, true). The caller must have loaded the site before each call, since its name, folder and
// grid rows are read from the window.
void frmPlanoCompras2::ImprimirCompras_1(bool primeiraobra, bool ultimaobra)
{
    if (primeiraobra) {
        if (!Doc)
            Doc = print::createTarget(print::TargetPreview);
        if (!Doc)
            return;
        m_execucao = std::make_unique<ImprimirCompras2::ExecucaoImpressaoPlanoObra>(*Doc, this);
    } else if (!m_execucao) {
        // No run was started, for instance because the first call got no print target: the
        // remaining sites of the series are skipped.
        return;
    }
    const relatoriosobra::PpcObra ppc = relatoriosobra::LePpcObra(PastaControlo, ObraActual, Relogio::Hoje());
    m_execucao->imprime({ObraActual, dirobra, ppc.medio, ppc.semana, ImprimirCompras2::DaGrelha(*MSFG2)}, true, ultimaobra);
    // The run ends with the last site. It works on the target in Doc, which therefore has to stay
    // alive between the first call and this one.
    if (ultimaobra)
        m_execucao.reset();
}

void frmPlanoCompras2::Actualizar()
{
    CarregaPlanoCompras2(QString());
}

// Reads the whole plan again and, given a name, selects that purchase or folder and fills the
// panel. Rows of tasks and headings are passed over, so a chapter with the same name is not
// chosen. Case is ignored and the first match wins; a name no longer in the plan selects nothing.
void frmPlanoCompras2::CarregaPlanoCompras2(const QString &seleccionar)
{
    CarregaPlanoCompras();
    if (seleccionar.isEmpty())
        return;
    for (int r = 1; r < MSFG2->Rows(); ++r) {
        const LinhaPlanoCompras *l = LinhaModelo(r);
        if (l && (l->tipo == TipoLinha::Compra || l->tipo == TipoLinha::Pasta)
            && l->nome.compare(seleccionar, Qt::CaseInsensitive) == 0) {
            MSFG2->select(r, 1, r, 1);
            // Keeps up to ten rows of context above the selected one: row 25 puts row 15 at the
            // top, while row 8 leaves the list at row 1.
            MSFG2->setTopRow(r >= 11 ? r - 10 : 1);
            EditarCompra();
            return;
        }
    }
}

void frmPlanoCompras2::DepoisDeCarregar()
{
    Label2->setText(ObraActual);
    Label3->setText(dirobra);
    EscreveTitulosColunas();
}

void frmPlanoCompras2::EscreveMarcasCompra(int linha, const LinhaPlanoCompras &l)
{
    ui::FlexGridModel &grelha = MSFG2->model();
    // These cells lie in columns of zero width: the row carries its marks and date as text, and
    // the user sees only the mark in column 7. A missing date is written as DataNaoDefinida, not
    // left blank.
    grelha.setText(linha, 5, l.critico ? Linguagens2::Traduz(9417) : Linguagens2::Traduz(9418));
    grelha.setText(linha, 23, l.dataCritica ? planocompras::TextoDataCritica(*l.dataCritica) : planocompras::DataNaoDefinida);
    grelha.setText(linha, 24, l.processo ? Linguagens2::Traduz(9417) : Linguagens2::Traduz(9418));
    marcaCompraCritica(grelha, linha, l.critico);
}

// ---- The panel --------------------------------------------------------------------------------

void frmPlanoCompras2::EditarCompra()
{
    // Fills the panel from the row's model, not from the texts in the grid. Row 0 holds the
    // headings and is also where the selection is parked when no purchase is chosen, so it leaves
    // the panel as it is.
    const int r = MSFG2->Row();
    if (r <= 0)
        return;
    m_linha = r;
    // Showing a purchase writes nothing: the boxes set here raise no handler, and the panel is
    // drawn once, filled.
    Frame1->setUpdatesEnabled(false);
    // The guard turns drawing on again at whichever return is taken, also when an exception passes
    // through.
    const auto desenha = qScopeGuard([this] { Frame1->setUpdatesEnabled(true); });
    const QSignalBlocker b1(Check1), b2(Check2), b3(Text3);
    Painel->tarefa->hide();
    LimpaDados();
    Check1->setChecked(false);
    Check2->setChecked(false);
    Text3->clear();
    const LinhaPlanoCompras *l = LinhaModelo(r);
    // A chapter, a heading or a row without a model has nothing to edit. Forgetting the previous
    // purchase matters here: its name and folder would otherwise stay behind as the target of
    // later commands.
    if (!l || l->tipo == TipoLinha::Tarefa || l->tipo == TipoLinha::Cabecalho) {
        EsvaziaPainel();
        return;
    }
    Painel->tarefa->show();
    Painel->estapasta = l->caminhoPasta;
    Painel->esterecursolinha = r;
    Painel->esterecursonome = l->nome;
    // The name as the plan holds it now, before the user edits it. The save finds the register's
    // row by it and detects a renaming, the comparison map is renamed from it, and Recarrega
    // selects the purchase again with it.
    NomeCompraOriginal = l->nome;
    // A folder with no purchase in the plan: resource 0 and no task. Its commands are enabled and
    // its files listed, but the marks and the critical date stay disabled, as LimpaDados left
    // them, because there is no purchase to store them on.
    if (l->tipo == TipoLinha::Pasta) {
        Painel->esterecurso = 0;
        Painel->TarefaCorrespondente = 0;
        Painel->NomeTarefaCorrespondente.clear();
        Painel->tarefa->setCaption(Linguagens2::Traduz(9442));
        Painel->Eliminar->setCaption(Linguagens2::Traduz(9416));
        for (CommandB *c : {Painel->Fornecedor, Painel->MapaComparativo, Painel->NovaCompra, Painel->Eliminar, Pasta})
            c->setEnabled(true);
        carregapasta();
        return;
    }
    // The editor's fields must be set before CarregaDados is called at the end, since that is what
    // turns them into the contents of its boxes.
    Painel->TarefaCorrespondente = l->tarefaUid;
    Painel->NomeTarefaCorrespondente = l->tarefaNome;
    Painel->esterecurso = l->uid;
    Painel->esterecursoPAM = l->pam;
    Painel->esterecursoconsultas = l->consultado;
    Painel->esterecursoadjudicado = l->adjudicado;
    Painel->prazoconsulta = l->semanasConsulta();
    Painel->prazoadjudicacao = l->semanasAdjudicacao();
    const std::optional<QDate> execucao = l->dataExecucao();
    // The editor expects a plain QDate, so a missing date is passed as an invalid one.
    Painel->dataexecucao = execucao ? *execucao : QDate();
    Painel->observacao = l->observacao;
    setWindowTitle(l->nome);
    Painel->Eliminar->setCaption(Linguagens2::Traduz(9414));
    for (QWidget *w : {static_cast<QWidget *>(Check1), static_cast<QWidget *>(Check2), static_cast<QWidget *>(Text3),
                       static_cast<QWidget *>(Calendario)})
        w->setEnabled(true);
    Check1->setChecked(l->critico);
    Check2->setChecked(l->processo);
    // An awarded purchase cannot be marked critical again while the award stands. Calendar1_Click
    // tests this same box, so its critical date cannot be picked either.
    Check1->setEnabled(!l->adjudicado);
    // A critical purchase without a date in the plan shows none.
    if (l->critico && l->dataCritica)
        Text3->setText(planocompras::TextoDataCritica(*l->dataCritica));
    CompraCritica = l->critico;
    CompraProcesso = l->processo;
    // Cleared before the read: if the register cannot be opened, the row remembered for the
    // purchase shown earlier must not be compared with this one in the next save.
    m_linhaCritica.reset();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        m_linhaCritica = planocompras::LeLinhaCritica(base, ObraActual, l->nome);
    } catch (const std::exception &erro) {
        // A register that cannot be read now is read again by the save.
        qWarning() << "frmPlanoCompras2: the critical register could not be read:" << erro.what();
    }
    // The editor fills its boxes and then has this window show the folder.
    Painel->CarregaDados();
}

void frmPlanoCompras2::EsvaziaPainel()
{
    // Makes the window forget which purchase it was on. LimpaDados empties the controls and this
    // empties the identity behind them; when no purchase is left to show, both are needed.
    NomeCompraOriginal.clear();
    m_linhaCritica.reset();
    Painel->estapasta.clear();
    Painel->esterecurso = 0;
    m_raiz.clear();
}

void frmPlanoCompras2::LimpaDados()
{
    // Empties and disables the controls but keeps the identity of the purchase, so EditarCompra
    // can call it first for any kind of row and then enable what that row allows.
    Painel->LimpaDados();
    // Disabled, the folder button still says what it would do: a blank button reads as broken.
    Pasta->setCaption(Linguagens2::Traduz(9440));
    Painel->FileLV1->setPath(QString());
    Painel->Label7->clear();
    // The marks keep their values; only a purchase row enables them.
    for (QWidget *w : {static_cast<QWidget *>(Check1), static_cast<QWidget *>(Check2), static_cast<QWidget *>(Text3),
                       static_cast<QWidget *>(Calendario)})
        w->setEnabled(false);
    Calendar1->hide();
}

void frmPlanoCompras2::GravaCompra()
{
    // The purchase editor collects its own states and hands them back through Grava.
    m_gravado = false;
    Painel->GravaCompra();
}

void frmPlanoCompras2::Grava(int linha, const planocompras::EdicaoCompra &)
{
    // Called back by the editor. The marks start from the boxes and the purchase's state then
    // overrides them: a ticked consultation forces the process mark, and an award wins over
    // everything. With Check1 and Option4 both ticked, the purchase is stored as not critical, in
    // process and concluded today.
    CompraCritica = Check1->isChecked();
    CompraProcesso = Check2->isChecked();
    if (Painel->Option2->isChecked())
        CompraProcesso = true;
    if (Painel->Option4->isChecked()) {
        // An awarded purchase is no longer critical, and its process is under way.
        CompraCritica = false;
        CompraProcesso = true;
        Check1->setEnabled(false);
        DataConclusaoCompra = Relogio::Hoje();
    } else {
        Check1->setEnabled(true);
        DataConclusaoCompra.reset();
    }
    m_gravado = GravaAlteracoesCompras(linha);
    // The panel is filled again whatever the outcome, so a change that was refused does not stay
    // on screen as if it had been stored.
    EditarCompra();
}

bool frmPlanoCompras2::GravaAlteracoesCompras(int linha)
{
    // Only a purchase row is stored: a chapter or folder row writes nothing anywhere.
    const LinhaPlanoCompras *l = LinhaModelo(linha);
    if (!l || l->tipo != TipoLinha::Compra)
        return false;
    // Remembered now and given to ReescreveLinhaCompra at the end, after the save.
    const int coluna = MSFG2->Col();
    const qint64 uid = l->uid;
    const QString nomeAntigo = NomeCompraOriginal.isEmpty() ? l->nome : NomeCompraOriginal;
    office::ProjectPlan *plano = AbrePlano(true);
    if (!plano)
        return false;
    // The row may be older than the plan just opened. A purchase that is no longer among its
    // resources is reported as eliminated, and nothing is written.
    if (uid <= 0 || !plano->hasResource(uid)) {
        CompraEliminada();
        return false;
    }
    const QDate hoje = Relogio::Hoje();
    // The date is settled in three steps: the plan's date, today when a critical purchase has
    // none, then whatever valid date is typed. With 3 May stored, typing 10 May gives 10 May and
    // unreadable text gives 3 May. For a purchase that is not critical the value is not written.
    std::optional<QDate> dataCritica = plano->resourceDate(uid, office::ResourceField::CriticalDate);
    if (CompraCritica) {
        if (!dataCritica)
            dataCritica = hoje;
        // A typed date that is no date leaves the stored one.
        if (const std::optional<QDate> escrita = planocompras::LeDataCritica(Text3->text()))
            dataCritica = *escrita;
    }
    planocompras::RegistoCritico registo;
    registo.obra = ObraActual;
    registo.compra = CompraNomeRecurso;
    registo.nomeAntigo = nomeAntigo;
    registo.estadocritico = CompraCritica;
    registo.processo = CompraProcesso;
    registo.dataConclusao = DataConclusaoCompra;
    // Date, notes and consultation go to the register only with a critical purchase. dataCritica
    // certainly has a value here, since the critical branch above falls back on today.
    if (CompraCritica) {
        registo.datacompracritica = planocompras::TextoDataCritica(*dataCritica);
        registo.obscompracritica = Painel->Text2->text();
        registo.consultas = Painel->Option2->isChecked();
    }
    // The purchase as the window showed it: what the register's and the plan's save compare with.
    planocompras::RegistoCritico mostrado;
    mostrado.estadocritico = l->critico;
    mostrado.processo = l->processo;
    // For a purchase that was already awarded, the conclusion date shown is taken to be the one
    // about to be stored, so today's date alone does not count as a change made by the user.
    if (l->adjudicado)
        mostrado.dataConclusao = DataConclusaoCompra;
    if (l->critico) {
        mostrado.datacompracritica = l->dataCritica ? planocompras::TextoDataCritica(*l->dataCritica) : QString();
        mostrado.obscompracritica = l->observacao;
        mostrado.consultas = l->consultado;
    }
    const planocompras::EdicaoCompra edicao{CompraNomeRecurso, CompraConsultado, CompraAdjudicado, CompraEstadoPAM,
                                            CompraPrazoConsulta, CompraPrazoAdjudicacao, CompraObservacao};
    // The row's values are copied as the basis of comparison: what was shown, what is wanted now
    // and what the plan holds at the moment of saving are three separate things in the steps
    // below.
    const planocompras::EdicaoCompra lida = planocompras::EdicaoDaLinha(*l);
    const bool criticoLido = l->critico, processoLido = l->processo;
    const std::optional<QDate> dataCriticaLida = l->dataCritica;
    db::SaveResult conflito;
    bool presente = false, falhou = false;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Transaction t(base);
        // The register is written first but stays uncommitted until the plan is saved, because the
        // plan is outside the database transaction. If the register refuses, the && leaves the
        // plan untouched.
        conflito = planocompras::GravaRegistoCritico(base, mostrado, registo, m_linhaCritica);
        bool mudou = false;
        const bool gravado = conflito.saved() && office::PlanSession::instance().apply([&](office::ProjectPlan &p) {
            // The plan may have been read again from disk: the purchase must still be there.
            presente = p.hasResource(uid);
            if (!presente)
                return false;
            // The marks the user changed from what the row showed, while the plan still holds what
            // it showed: another dashboard's mark is never undone by this one.
            const bool criticoAgora = p.resourceFlag(uid, office::ResourceField::Critical);
            const bool processoAgora = p.resourceFlag(uid, office::ResourceField::Process);
            const std::optional<QDate> dataAgora = p.resourceDate(uid, office::ResourceField::CriticalDate);
            // A mark is written only if the user changed it and the plan does not already have it.
            // When the row showed it off, the user left it off and someone else has turned it on
            // meanwhile, nothing is written and the other user's mark stays.
            const bool escreveCritico = CompraCritica != criticoLido && CompraCritica != criticoAgora;
            // Shown 3 May and typed 10 May: if the plan still has 3 May the new date is written,
            // if it already has 10 May there is nothing to do, and if it now has 7 May the save is
            // refused as a conflict.
            const bool escreveData = CompraCritica && dataCritica != dataCriticaLida && dataCritica != dataAgora;
            const bool escreveProcesso = CompraProcesso != processoLido && CompraProcesso != processoAgora;
            // Records the field and the value the plan holds now, for the message to the user, and
            // returns false so that the change is abandoned. The field names must match those in
            // campos further down, which give them their labels.
            const auto recusa = [&](const char *campo, const db::Value &agora) {
                conflito.outcome = db::SaveResult::Outcome::Conflict;
                conflito.field = QString::fromLatin1(campo);
                conflito.stored = agora;
                return false;
            };
            // These checks stand before the first write, so a refusal here leaves the plan as it
            // was found.
            if (escreveCritico && criticoAgora != criticoLido)
                return recusa("critico", criticoAgora);
            if (escreveData && dataAgora != dataCriticaLida)
                return recusa("dataCritica", dataAgora ? db::Value(planocompras::TextoDataCritica(*dataAgora)) : db::Value());
            if (escreveProcesso && processoAgora != processoLido)
                return recusa("processo", processoAgora);
            // The purchase's other fields are compared and written here, before the marks; if they
            // are refused, the marks are not set either.
            const planocompras::GravacaoEdicao g = planocompras::GravaEdicao(p, uid, lida, edicao, hoje);
            if (!g.resultado.saved()) {
                conflito = g.resultado;
                return false;
            }
            mudou = g.mudou;
            if (escreveCritico) {
                p.setResourceFlag(uid, office::ResourceField::Critical, CompraCritica);
                mudou = true;
            }
            if (escreveData) {
                p.setResourceDate(uid, office::ResourceField::CriticalDate, dataCritica);
                mudou = true;
            }
            if (escreveProcesso) {
                p.setResourceFlag(uid, office::ResourceField::Process, CompraProcesso);
                mudou = true;
            }
            // Returning false when nothing changed spares saving the plan. mudou keeps that case
            // apart from a save that failed.
            return mudou;
        });
        if (conflito.outcome == db::SaveResult::Outcome::Gone)
            presente = true; // said below as the register's row gone, not as the purchase
        // With nothing to change, mudou and gravado are both false and that is no failure: the
        // register's row is still committed. With mudou true and gravado false the plan could not
        // be saved, and the transaction is left to undo itself.
        falhou = !presente || (mudou && !gravado) || !conflito.saved();
        // A plan that was not saved takes the register's row back with it (not committed): both
        // hold what they held before.
        if (!falhou)
            t.commit();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCompras2: the purchase could not be stored:" << erro.what();
        Mensagem(Linguagens2::Traduz(kPlano2RegistoFalhou).arg(Linguagens2::CausaTraduzida(erro)));
        return false;
    }
    // The panel's items as its editor labels them; the register's notes are the panel's notes.
    std::vector<MensagemGravacao::Campo> campos = frmControleComprasEditar::CamposCompra();
    // The plan and the register use different names for the same item, such as critico and
    // estadocritico, so both are listed under the one label the user sees.
    campos.insert(campos.end(), {{QStringLiteral("critico"), Check1->text(), {}},
                                 {QStringLiteral("estadocritico"), Check1->text(), {}},
                                 {QStringLiteral("processo"), Check2->text(), {}},
                                 {QStringLiteral("dataCritica"), Check1->text(), {}},
                                 {QStringLiteral("datacompracritica"), Check1->text(), {}},
                                 {QStringLiteral("obscompracritica"), MensagemGravacao::RotuloDaCaixa(*Painel->Text2), {}}});
    if (!MensagemGravacao::Avisa(conflito, campos)) {
        // Another user changed the purchase since the plan was read: it shows it as it is now,
        // selected under the name the plan holds now.
        const office::ProjectPlan *agora = office::PlanSession::instance().active();
        CarregaPlanoCompras2(agora && agora->hasResource(uid) ? agora->resourceNameOf(uid) : nomeAntigo);
        return false;
    }
    // Comes after the conflict message, because a refusal by the register means the plan was never
    // looked at and presente says nothing about the purchase.
    if (!presente) {
        CompraEliminada();
        return false;
    }
    if (falhou) {
        Mensagem(Linguagens2::Traduz(kPlano2PlanoNaoGravado));
        CarregaPlanoCompras2(nomeAntigo);
        return false;
    }
    {
        const QSignalBlocker bloqueio(Text3);
        Text3->setText(CompraCritica ? planocompras::TextoDataCritica(*dataCritica) : QString());
    }
    // Runs only once the plan and the register hold the new name, and before NomeCompraOriginal is
    // replaced, since the renaming uses it as the old name. A change of case alone, such as
    // "Portas" to "PORTAS", does not rename the map.
    if (CompraNomeRecurso.compare(nomeAntigo, Qt::CaseInsensitive) != 0)
        AlteraNomeDoMapaComparativo(ObraActual);
    NomeCompraOriginal = CompraNomeRecurso;
    // Only the stored purchase's row is written again from the plan, so a successful save does not
    // reload the whole list.
    if (office::ProjectPlan *actual = office::PlanSession::instance().active())
        ReescreveLinhaCompra(linha, *actual, coluna);
    return true;
}

void frmPlanoCompras2::CompraEliminada()
{
    // Said with the one text of a record gone; the plan is read again without it and the panel
    // waits for the next choice, so that nothing more is stored for it.
    MensagemGravacao::AvisaEliminado();
    CarregaPlanoCompras2(QString());
    LimpaDados();
    EsvaziaPainel();
    // Row 0 stands for no choice: EditarCompra returns at once for it, so the panel stays as
    // emptied here.
    MSFG2->select(0, 1, 0, 1);
}

void frmPlanoCompras2::AlteraNomeDoMapaComparativo(const QString &obra)
{
    if (const QString pastaObras = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras")); !pastaObras.isEmpty())
        PastaObras = pastaObras;
    // The purchase is already stored under its new name when this runs. A map that cannot be
    // renamed is therefore only reported, with the site or folder concerned, and the save is not
    // undone. A purchase without a map is an ordinary case and says nothing.
    const planocompras::ResultadoMapa r =
        planocompras::RenomeiaMapaComparativo(PastaObras, obra, NomeCompraOriginal, CompraNomeRecurso);
    switch (r.resultado) {
    case planocompras::RenomeioMapa::Renomeado:
    case planocompras::RenomeioMapa::SemMapa:
        break;
    case planocompras::RenomeioMapa::SemPastaObras:
        Mensagem(Linguagens2::Traduz(kPlano2SemPastaObras));
        break;
    case planocompras::RenomeioMapa::SemPastaObra:
        Mensagem(Linguagens2::Traduz(kPlano2SemCustos).arg(obra));
        break;
    case planocompras::RenomeioMapa::SemOrcamento:
        Mensagem(Linguagens2::Traduz(kPlano2SemOrcamento).arg(QDir::toNativeSeparators(r.pastaObra)));
        break;
    case planocompras::RenomeioMapa::Bloqueado:
        Mensagem(Linguagens2::Traduz(kPlano2OrcamentoBloqueado).arg(QDir::toNativeSeparators(r.pastaObra)));
        break;
    case planocompras::RenomeioMapa::Falhou:
        Mensagem(Linguagens2::Traduz(kPlano2MapaFalhou).arg(QDir::toNativeSeparators(r.pastaObra)));
        break;
    }
}

void frmPlanoCompras2::Regista(const QString &alteracao)
{
    // Called by the handlers only after a successful save, with the name of the item changed. The
    // message names the log file's path, because the user has to find that file to act on it.
    planocompras::RegistaEscolha(ObraActual, Painel->Text1->text(), alteracao, [this] {
        Mensagem(Linguagens2::Traduz(6616).arg(QDir::toNativeSeparators(planocompras::FicheiroRegisto(PastaControlo))));
    });
}

void frmPlanoCompras2::Check1_MouseUp()
{
    // Qt changes the box before it emits clicked, so Grava already reads the new state. The notice
    // and the log entry follow the save, so the windows that list critical purchases read what is
    // stored, and a failed save announces nothing.
    GravaCompra();
    if (!m_gravado)
        return;
    // The site tasks windows list the critical purchases again.
    AvisoComprasCriticas::avisa(ObraActual);
    Regista(QStringLiteral("crítico"));
}

void frmPlanoCompras2::Check2_MouseUp()
{
    GravaCompra();
    if (m_gravado)
        Regista(Linguagens2::Traduz(9439));
}

void frmPlanoCompras2::Calendar1_Click(const QDate &data)
{
    Calendar1->hide();
    // The box is disabled for awarded purchases and when no purchase is shown, and then a picked
    // date is ignored. The date is kept only while Check1 is ticked: the save clears the text of a
    // purchase that is not critical.
    if (!data.isValid() || !Check1->isEnabled())
        return;
    {
        const QSignalBlocker bloqueio(Text3);
        Text3->setText(planocompras::TextoDataCritica(data));
    }
    GravaCompra();
    if (m_gravado)
        Regista(QStringLiteral("datacompracritica"));
}

void frmPlanoCompras2::Text3_MouseDown()
{
    if (!Text3->isEnabled())
        return;
    // The calendar opens on the date in the box, or on today when the box is empty or unreadable.
    // setSelectedDate does not emit clicked, so positioning it stores nothing.
    if (const std::optional<QDate> d = planocompras::LeDataCritica(Text3->text()))
        Calendar1->setSelectedDate(*d);
    else
        Calendar1->setSelectedDate(Relogio::Hoje());
    Calendar1->move(Text3->mapToGlobal(QPoint(0, Text3->height())));
    Calendar1->show();
}

void frmPlanoCompras2::Text3_LostFocus()
{
    // Text that is no date is removed on leaving the box. A valid typed date stays there but is
    // not stored at this point; the next save of the purchase picks it up.
    if (!Text3->text().trimmed().isEmpty() && !planocompras::LeDataCritica(Text3->text())) {
        const QSignalBlocker bloqueio(Text3);
        Text3->clear();
    }
    Calendar1->hide();
}

void frmPlanoCompras2::ImprimirCC_Click()
{
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (!Doc)
        return;
    bool impresso = false;
    try {
        // Opened read-only, as printing has nothing to write. Failure to open or read is told
        // apart from an empty result: the first is reported with the file's path, the second with
        // the message that there is nothing to print.
        const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        impresso = ImprimirAcoesObras::ImprimirPlanoCompras(base, *Doc, this, QStringLiteral("---"), false, Relogio::Hoje());
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    if (!impresso)
        Mensagem(Linguagens2::Traduz(kPlano2NadaImprimir));
}

void frmPlanoCompras2::MSFG2_GotFocus()
{
    FuncoesPublicas::LigaRodaRato(this);
    // Going back to the plan closes a chapter list left open over its button.
    Painel->Combo3->hide();
    GrelhaActiva = QStringLiteral("msfg2");
}

void frmPlanoCompras2::MSFG2_LostFocus()
{
    FuncoesPublicas::DesligaRodaRato(this);
}

void frmPlanoCompras2::MSFG_GotFocus()
{
    GrelhaActiva = QStringLiteral("msfg");
}

void frmPlanoCompras2::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    // The wheel goes to the grid that last received the focus. Any value other than msfg2,
    // including the empty one before either grid was entered, sends it to the editor.
    if (GrelhaActiva.compare(QLatin1String("msfg2"), Qt::CaseInsensitive) == 0)
        frmPlanoComprasBase::MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
    else
        Painel->MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
}

// ---- Host of the purchase editor ---------------------------------------------------------------

void frmPlanoCompras2::Recarrega()
{
    // Leaves a trace for SemSeleccao, which has no other way to know whether the command it ran
    // changed the plan. Outside such a command the purchase being shown is selected again.
    m_recarregado = true;
    CarregaPlanoCompras2(m_semSeleccao ? QString() : NomeCompraOriginal);
}

void frmPlanoCompras2::SemSeleccao(const std::function<void()> &comando)
{
    // Runs an editor command after which the old purchase should not be selected again, such as
    // creating or eliminating one. The flag makes Recarrega load without a name, and the guard
    // drops it even if the command throws. A command that ends without a reload, for example
    // because the user gave up, leaves the panel untouched.
    m_semSeleccao = true;
    m_recarregado = false;
    const auto repoe = qScopeGuard([this] { m_semSeleccao = false; });
    comando();
    // The purchase shown may be gone: the panel waits for the next choice.
    if (m_recarregado) {
        LimpaDados();
        EsvaziaPainel();
        MSFG2->select(0, 1, 0, 1);
    }
}

void frmPlanoCompras2::NovaCompra_Click()
{
    SemSeleccao([this] { Painel->NovaCompra_Click(); });
}

void frmPlanoCompras2::Eliminar_Click()
{
    SemSeleccao([this] { Painel->Eliminar_Click(); });
}

void frmPlanoCompras2::tarefa_Click()
{
    Painel->tarefa_Click();
    QComboBox *lista = Painel->Combo3;
    // The editor decides whether there is a list to offer. isHidden tells whether the list itself
    // was hidden, whatever the state of the windows around it.
    if (lista->isHidden())
        return;
    FuncoesPublicas::AjustaAlturaListaCombo(lista, 20);
    // With no current entry, choosing any of them, the first included, is a change of index.
    lista->setCurrentIndex(-1);
    lista->raise();
    lista->setFocus();
    lista->showPopup();
}

bool frmPlanoCompras2::AlteraPlano(const std::function<bool(office::ProjectPlan &)> &alteracao)
{
    // The change is attempted only with the plan open. False covers both a plan that could not be
    // opened and a change that was not applied, so the editor cannot tell the two apart from this
    // result.
    return AbrePlano(true) && office::PlanSession::instance().apply(alteracao);
}

std::vector<planocompras::TarefaCompra> frmPlanoCompras2::Tarefas()
{
    const office::ProjectPlan *plano = AbrePlano(false);
    // Without a plan the editor gets an empty list of chapters, not an error.
    return plano ? planocompras::TarefasDeTopo(*plano) : std::vector<planocompras::TarefaCompra>{};
}

void frmPlanoCompras2::OcultaLinha(int linha)
{
    EscondeLinha(linha);
}

void frmPlanoCompras2::Mensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

bool frmPlanoCompras2::Pergunta(const QString &texto)
{
    // Only an explicit yes counts as agreement; whatever else the box returns is taken as no.
    return MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
}
