/*
 * Edits one purchase of a site's plan: its name, consultation, award and PAM states, lead times
 * and observation, with the suppliers consulted for it and its folder on disk. The opener or host
 * puts the purchase in the window's fields; CarregaDados copies them to the controls and to the
 * Compra values, which are the starting point of the next hand-over. A change to a control runs
 * GravaCompra, which renames the folder, hands the purchase to the host and undoes the rename if
 * the host refuses. Supplier consultations take another path: GravaCelula and Fornecedor_Click
 * write them straight to the control database. Host() decides who stores the purchase, and
 * commands that change the plan go through its AlteraPlano, followed by Recarrega when the rows
 * must be read again.
 */
#include "planning/siteplans/frmControleComprasEditar.h"

#include "common/CommandB.h"
#include "common/controls/FileLV.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/RegistoCompras.h"
#include "platform/db/Database.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/office/ProjectPlan.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "suppliers/data/PedidoCotacao.h"
#include "platform/ui/KeyCodes.h"
#include "purchasing/maps/MarcadorMapa.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

using namespace planocompras;
namespace tw = ui::twips;

namespace {

// Numbers of the texts looked up through Linguagens2::Traduz for the editor's own messages. The
// callers fill their placeholders with arg, except for kEditorPlanoFalhou, which is shown as it
// stands.
constexpr int kEditorPrazoInvalido = 6612;
constexpr int kEditorPastaExiste = 6613;
constexpr int kEditorPastaNaoRenomeada = 6614;
constexpr int kEditorPastaSemNome = 6615;
constexpr int kEditorRegistoFalhou = 6616;
constexpr int kEditorForaDeFornecimentos = 6617;
constexpr int kEditorPastaForaNaoRenomeada = 6608;
constexpr int kEditorPrograma = 6618;
constexpr int kEditorMapaAmbiguo = 6619;
constexpr int kEditorConsultaFalhou = 6620;
constexpr int kEditorPlanoFalhou = 6621;
constexpr int kEditorNaoAbre = 6622;
constexpr int kEditorNomeInvalido = 6584;

// The dashboard's dialog: it collects the purchase; its opener writes it after the dialog.
class AnfitriaoDialogoEditor final : public AnfitriaoCompras
{
public:
    // Nothing to do: GravaCompra has already left the new values in the window's Compra fields,
    // where they remain once the dialog closes.
    void Grava(int, const EdicaoCompra &) override {}
    void Recarrega() override {}
    // Not reached from the commands, since tarefa_Click, Combo3_Click, NovaCompra_Click and
    // Eliminar_Click return at once for a dialog host. Answering false keeps a new caller from
    // taking an unmade change as made.
    bool AlteraPlano(const std::function<bool(office::ProjectPlan &)> &) override { return false; }
    std::vector<TarefaCompra> Tarefas() override { return {}; }
    void OcultaLinha(int) override {}
    bool Dialogo() const override { return true; }
};

// The first purchase plan window's panel: each change goes to that window at once, by name.
class AnfitriaoPlanoComprasEditor final : public AnfitriaoCompras
{
public:
    // The window is looked up by name at every call, so no pointer to it can go stale. It is given
    // the row and not the EdicaoCompra. The direct connection matters: the answer is in m_gravado
    // before this returns, and GravaCompra asks for it right afterwards.
    void Grava(int linha, const EdicaoCompra &) override
    {
        // Cleared first, so that a closed plan window or a failed call counts as a refusal instead
        // of repeating the answer of the previous hand-over.
        m_gravado = false;
        if (ChildWindow *plano = WindowRegistry::find(QStringLiteral("frmPlanoCompras")))
            QMetaObject::invokeMethod(plano, "GravaAlteracoesCompras", Qt::DirectConnection, Q_RETURN_ARG(bool, m_gravado),
                                      Q_ARG(int, linha));
    }
    // A refused hand-over is not logged as a change.
    bool Gravado() const override { return m_gravado; }
    // With the plan window closed there are no rows to read again, and the call does nothing.
    void Recarrega() override
    {
        if (ChildWindow *plano = WindowRegistry::find(QStringLiteral("frmPlanoCompras")))
            ChamaOperacao(plano, "CarregaPlanoCompras");
    }
    // The order of the test counts: without an active plan the change is not run and the answer is
    // false, which the callers report as a plan failure.
    bool AlteraPlano(const std::function<bool(office::ProjectPlan &)> &alteracao) override
    {
        return office::PlanSession::instance().active() && office::PlanSession::instance().apply(alteracao);
    }
    // The top tasks of the active plan, read afresh at each call; without a plan the list is empty
    // and so is the choice in Combo3.
    std::vector<TarefaCompra> Tarefas() override
    {
        const office::ProjectPlan *plano = office::PlanSession::instance().active();
        return plano ? TarefasDeTopo(*plano) : std::vector<TarefaCompra>{};
    }
    void OcultaLinha(int linha) override
    {
        if (ChildWindow *plano = WindowRegistry::find(QStringLiteral("frmPlanoCompras")))
            ChamaOperacao(plano, "OcultaLinha", Q_ARG(int, linha));
    }
    bool Dialogo() const override { return false; }

private:
    // False until a hand-over succeeds, so Gravado() asked before the first Grava reports nothing
    // stored.
    bool m_gravado = false;
};

// The object name is more than a label for the option: Option_MouseUp finds the choice to hand
// over by comparing it.
QRadioButton *opcaoEditor(const QString &texto, const char *nome, QWidget *pai)
{
    auto *o = new QRadioButton(texto, pai);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

// A null name is allowed and leaves the label without an object name, as for the plain captions
// beside the boxes.
QLabel *rotuloEditor(const QString &texto, const char *nome, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// Builds, connects and lays out the controls without reading any purchase. The data comes later,
// from the first showEvent or from the host that owns the panel, so the purchase's fields can be
// set between construction and display.
frmControleComprasEditar::frmControleComprasEditar()
    : JanelaGrelha(QStringLiteral("frmControleComprasEditar"))
{
    setWindowTitle(Linguagens2::Traduz(440));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1 + LinhasVazias);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    // The same bounds that GravaCelula checks before it stores a cell; the two must change
    // together.
    PrimeiraColunaEditavel = ColFornecedor;
    UltimaColunaEditavel = ColObs;
    ModoGravacao = Gravacao::LinhasSeleccionadas;

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Frame1 = new QGroupBox(Linguagens2::Traduz(321), this);
    Frame2 = new QGroupBox(Linguagens2::Traduz(8013), this);
    Frame3 = new QGroupBox(Linguagens2::Traduz(8167), this);
    Option1 = opcaoEditor(Linguagens2::Traduz(8136), "Option1", Frame1);
    Option2 = opcaoEditor(Linguagens2::Traduz(8137), "Option2", Frame1);
    Option3 = opcaoEditor(Linguagens2::Traduz(8138), "Option3", Frame2);
    Option4 = opcaoEditor(Linguagens2::Traduz(8139), "Option4", Frame2);
    Option5 = opcaoEditor(Linguagens2::Traduz(8140), "Option5", Frame3);
    Option6 = opcaoEditor(Linguagens2::Traduz(8141), "Option6", Frame3);
    Option7 = opcaoEditor(Linguagens2::Traduz(8142), "Option7", Frame3);
    Option8 = opcaoEditor(Linguagens2::Traduz(8143), "Option8", Frame3);
    // The options are found among the frame's children in the order they were created, so Option1
    // stands above Option2. The cast passes over the layout, which is a child of the frame too.
    for (QGroupBox *f : {Frame1, Frame2}) {
        auto *l = new QVBoxLayout(f);
        for (QObject *o : f->children())
            if (auto *r = qobject_cast<QRadioButton *>(o))
                l->addWidget(r);
    }
    // Four PAM states in two rows, as high as the other two frames.
    auto *pam = new QGridLayout(Frame3);
    pam->addWidget(Option5, 0, 0);
    pam->addWidget(Option6, 0, 1);
    pam->addWidget(Option7, 1, 0);
    pam->addWidget(Option8, 1, 1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    // The lead times' lists are the same for every purchase: filled once.
    for (QComboBox *c : {Combo1, Combo2}) {
        c->setEditable(true);
        // The boxes accept typed numbers; without this a typed value would be added to the list
        // and stay there for the next purchase.
        c->setInsertPolicy(QComboBox::NoInsert);
        for (int n = SemanasMinimas; n <= SemanasMaximas; ++n)
            c->addItem(QString::number(n));
    }
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->hide();
    // Combo4 runs parallel to Combo3: the entry at an index holds the unique ID of the task whose
    // name Combo3 shows at the same index. It is hidden because it carries data and offers no
    // choice.
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->hide();
    Label9 = rotuloEditor({}, "Label9", this);
    Label10 = rotuloEditor({}, "Label10", this);
    Label11 = rotuloEditor({}, "Label11", this);
    Label7 = rotuloEditor(Linguagens2::Traduz(8144), "Label7", this);
    tarefa = CommandB::Novo(QString(), "tarefa", this, true);
    FileLV1 = new FileLV(this);
    FileLV1->setObjectName(QStringLiteral("FileLV1"));
    Fornecedor = CommandB::Novo(Linguagens2::Traduz(8145), "Fornecedor", this, true);
    MapaComparativo = CommandB::Novo(Linguagens2::Traduz(351), "MapaComparativo", this, true);
    pasta = CommandB::Novo(Linguagens2::Traduz(8146), "pasta", this, true);
    NovaCompra = CommandB::Novo(Linguagens2::Traduz(384), "NovaCompra", this, true);
    Eliminar = CommandB::Novo(Linguagens2::Traduz(8147), "Eliminar", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(116), "Cancelar", this, true);

    const QString nome = objectName();
    for (QRadioButton *o : {Option1, Option2, Option3, Option4, Option5, Option6, Option7, Option8}) {
        // A choice is the user's click alone: filling the window selects options too.
        connect(o, &QRadioButton::clicked, this,
                [this, nome, o] { GuardaEvento(nome, "Option_MouseUp", [&] { Option_MouseUp(o); }); });
    }
    // Enter also raises this signal while the box keeps the focus. An unchanged text is then
    // ignored, while an edited text or a box that has lost the focus goes through. Text1_LostFocus
    // clears the modified flag, so a second Enter without new typing hands nothing over.
    connect(Text1, &QLineEdit::editingFinished, this, [this, nome] {
        if (Text1->isModified() || !Text1->hasFocus())
            GuardaEvento(nome, "Text1_LostFocus", [&] { Text1_LostFocus(); });
    });
    connect(Text2, &QLineEdit::editingFinished, this, [this, nome] {
        if (Text2->isModified() || !Text2->hasFocus())
            GuardaEvento(nome, "Text2_LostFocus", [&] { Text2_LostFocus(); });
    });
    // The activated signal comes from the user's choice and not from setEditText, so filling the
    // boxes in CarregaDados or LimpaDados hands nothing over.
    connect(Combo1, &QComboBox::activated, this, [this, nome](int) { GuardaEvento(nome, "Combo1_Click", [&] { Combo1_Click(); }); });
    connect(Combo2, &QComboBox::activated, this, [this, nome](int) { GuardaEvento(nome, "Combo2_Click", [&] { Combo2_Click(); }); });
    connect(Combo3, &QComboBox::activated, this,
            [this, nome](int i) { GuardaEvento(nome, "Combo3_Click", [&] { Combo3_Click(i); }); });
    connect(tarefa, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "tarefa_Click", [&] { tarefa_Click(); }); });
    connect(Fornecedor, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Fornecedor_Click", [&] { Fornecedor_Click(); }); });
    connect(MapaComparativo, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "MapaComparativo_Click", [&] { MapaComparativo_Click(); }); });
    connect(pasta, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Pasta_Click", [&] { AbrePasta(); }); });
    connect(NovaCompra, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "NovaCompra_Click", [&] { NovaCompra_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    connect(FileLV1, &FileLV::DblClick, this, [this, nome] { GuardaEvento(nome, "FileLV1_DblClick", [&] { FileLV1_DblClick(); }); });
    connect(FileLV1, &FileLV::KeyDown, this,
            [this, nome](int &k, int &s) { GuardaEvento(nome, "FileLV1_KeyDown", [&] { FileLV1_KeyDown(k, s); }); });

    // The purchase above, its consultations and folder below, the commands at the foot.
    auto *g = new QGridLayout;
    g->addWidget(rotuloEditor(Linguagens2::Traduz(8148), nullptr, this), 0, 0);
    g->addWidget(Text1, 0, 1, 1, 3);
    auto *estados = new QHBoxLayout;
    estados->addWidget(Frame1);
    estados->addWidget(Frame2);
    estados->addWidget(Frame3);
    g->addLayout(estados, 1, 0, 1, 4);
    g->addWidget(rotuloEditor(Linguagens2::Traduz(8149), nullptr, this), 2, 0);
    g->addWidget(Combo1, 2, 1);
    g->addWidget(rotuloEditor(Linguagens2::Traduz(8150), nullptr, this), 2, 2);
    g->addWidget(Label10, 2, 3);
    g->addWidget(rotuloEditor(Linguagens2::Traduz(8151), nullptr, this), 3, 0);
    g->addWidget(Combo2, 3, 1);
    g->addWidget(rotuloEditor(Linguagens2::Traduz(8150), nullptr, this), 3, 2);
    g->addWidget(Label11, 3, 3);
    g->addWidget(rotuloEditor(Linguagens2::Traduz(8152), nullptr, this), 4, 0);
    g->addWidget(Label9, 4, 1, 1, 3);
    g->addWidget(rotuloEditor(Linguagens2::Traduz(7235), nullptr, this), 5, 0);
    g->addWidget(Text2, 5, 1, 1, 3);
    g->addWidget(tarefa, 6, 0, 1, 2);
    g->addWidget(Combo3, 6, 2, 1, 2);
    g->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    for (QWidget *b : {static_cast<QWidget *>(Fornecedor), static_cast<QWidget *>(MapaComparativo),
                       static_cast<QWidget *>(pasta), static_cast<QWidget *>(NovaCompra), static_cast<QWidget *>(Eliminar)})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(Cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addWidget(rotuloEditor(Linguagens2::Traduz(8153), nullptr, this));
    layout->addWidget(MSFG, 2);
    layout->addWidget(Label7);
    layout->addWidget(FileLV1, 1);
    layout->addLayout(botoes);
    MSFG->setMinimumSize(360, 140);
    FileLV1->setMinimumHeight(80);
    // The lower of the two heights wins. At 15 twips a pixel, 8500 twips make about 566 pixels and
    // 560 is used; at 20 twips a pixel they make 425, and that is used.
    setMinimumHeight(tw::toPixelsY(8500) < 560 ? tw::toPixelsY(8500) : 560);
    // Every change is handed over as it is made: "Sair" is both the way out and the accepting one.
    DefineBotoesDialogo(Cancelar, Cancelar);
    Titulos();
}

frmControleComprasEditar::~frmControleComprasEditar() = default;

// A host given from outside wins. Otherwise the window makes its own on first use, and makes
// another when ModoDialogo has changed since. The old one is destroyed then, so a reference
// returned here must not be kept across a change of ModoDialogo.
AnfitriaoCompras &frmControleComprasEditar::Host()
{
    if (m_anfitriaoDado)
        return *m_anfitriaoDado;
    if (!m_anfitriao || m_anfitriao->Dialogo() != ModoDialogo) {
        if (ModoDialogo)
            m_anfitriao = std::make_unique<AnfitriaoDialogoEditor>();
        else
            m_anfitriao = std::make_unique<AnfitriaoPlanoComprasEditor>();
    }
    return *m_anfitriao;
}

// Pairs the key of each purchase field with the caption the user sees beside it, so that a message
// about a field can use the window's own words. The colons are removed wherever they stand in the
// caption, and the spaces left at the ends are trimmed.
std::vector<MensagemGravacao::Campo> frmControleComprasEditar::CamposCompra()
{
    // The labels beside the boxes and the frames' titles, without their colons.
    const auto rotulo = [](int texto) { return Linguagens2::Traduz(texto).remove(QLatin1Char(':')).trimmed(); };
    return {{QStringLiteral("nome"), rotulo(8148), {}},
            {QStringLiteral("consultado"), rotulo(321), {}},
            {QStringLiteral("adjudicado"), rotulo(8013), {}},
            {QStringLiteral("pam"), rotulo(8167), {}},
            {QStringLiteral("semanasConsulta"), rotulo(8149), {}},
            {QStringLiteral("semanasAdjudicacao"), rotulo(8151), {}},
            {QStringLiteral("observacao"), rotulo(7235), {}}};
}

// The purchase is loaded at the first show and not at later ones, so hiding and showing the window
// keeps what it holds. The flag is set before Form_Load runs: a message box opened while loading
// could let another show event in, and that one must not load again.
void frmControleComprasEditar::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // A panel given its host is filled by that host, row by row.
    if (m_carregado || m_anfitriaoDado)
        return;
    m_carregado = true;
    GuardaEvento(objectName(), "Form_Load", [&] { Form_Load(); });
}

void frmControleComprasEditar::Form_Load()
{
    CarregaDados();
}

// The resize is not consumed here; the base class still receives the event and gives the answer.
bool frmControleComprasEditar::eventFilter(QObject *objecto, QEvent *evento)
{
    // The columns share the grid's width whenever the grid changes size.
    if (objecto == MSFG && evento->type() == QEvent::Resize)
        LarguraColunas();
    return JanelaGrelha::eventFilter(objecto, evento);
}

// The base class goes first, because the columns are shares of whatever width it leaves the grid.
void frmControleComprasEditar::Form_Resize()
{
    JanelaGrelha::Form_Resize();
    LarguraColunas();
}

void frmControleComprasEditar::Mensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

bool frmControleComprasEditar::Pergunta(const QString &texto)
{
    return MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
}

// The text numbers stand in column order. A column added to NumColunas needs an entry here and a
// share in LarguraColunas; without them it would look up text 0 and get no width.
void frmControleComprasEditar::Titulos()
{
    static const int titulos[NumColunas] = {8154, 590, 591, 592, 593,
                                            420, 8155, 594};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(titulos[c]));
    LarguraColunas();
}

// Takes 320 twips off the grid's width and gives each column its share of the rest. A grid of 6320
// twips leaves 6000, so the supplier's 0.35 becomes 2100 and a share of 0.18 becomes 1080. A share
// of 0 hides a column while its cells keep their text. The lower limit of 0 stops a grid narrower
// than 320 twips from giving negative widths.
void frmControleComprasEditar::LarguraColunas()
{
    static const double partes[NumColunas] = {0, 0, 0.35, 0.18, 0.18, 0.20, 0, 0.15};
    const int largura = std::max(0, tw::fromPixelsX(MSFG->width()) - 320);
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(largura * partes[c]));
}

// Label9 shows the execution date itself, Label11 is worked out from it with the award lead time,
// and Label10 with both lead times. The labels do not follow the fields by themselves: whoever
// changes one of the three values must call this again.
void frmControleComprasEditar::MostraDatas()
{
    Label9->setText(TextoDataEntreParenteses(dataexecucao));
    Label10->setText(TextoDataEntreParenteses(InicioConsulta(dataexecucao, prazoconsulta, prazoadjudicacao)));
    Label11->setText(TextoDataEntreParenteses(LimiteAdjudicacao(dataexecucao, prazoadjudicacao)));
}

// Settles the commands that depend on the host, on the folder and on a registered window, so it
// must run after estapasta and the host are known. LimpaDados switches most of them off, and this
// is what brings them back for the next purchase.
void frmControleComprasEditar::DisponibilidadeComandos()
{
    const bool dialogo = Host().Dialogo();
    const QString dica = Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel);
    // The task link, new purchases and deletion change the plan: the plan window's, not a dialog's.
    for (CommandB *b : {tarefa, NovaCompra, Eliminar})
        b->setEnabled(!dialogo);
    // The supplier command needs both the selector window and a purchase folder. The tooltip
    // explains the missing window alone; a missing folder disables the button without a tooltip.
    const bool seletor = WindowRegistry::isRegistered(QStringLiteral("frmControleListaFornecEspec"));
    Fornecedor->setEnabled(seletor && !estapasta.isEmpty());
    Fornecedor->setToolTip(seletor ? QString() : dica);
    pasta->setEnabled(!estapasta.isEmpty());
}

// Shows the purchase that stands in the window's fields. The caller must have set them all first,
// since they are copied both to the controls and to the Compra values that the next GravaCompra
// starts from. It can be called again for another purchase, also after LimpaDados.
void frmControleComprasEditar::CarregaDados()
{
    FuncoesPublicas::AjustaAlturaListaCombo(Combo3, 60);
    // Undoes the disabling done by LimpaDados. The commands missing from this list are settled by
    // DisponibilidadeComandos further down.
    for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2, Option3, Option4, Option5, Option6, Option7, Option8,
                                                       Combo1, Combo2, Text1, Text2, MapaComparativo, MSFG})
        w->setEnabled(true);
    Combo3->hide();
    Text1->setText(esterecursonome);
    Text1->setModified(false);
    // The name the folder is taken to carry at the next rename. It is kept apart from
    // esterecursonome because GravaCompra moves it on after a rename and puts it back when the
    // plan refuses the change.
    m_nomeBase = esterecursonome;
    tarefa->setCaption(Linguagens2::Traduz(8156) + NomeTarefaCorrespondente.toLower() + QLatin1Char(')'));
    (esterecursoconsultas ? Option2 : Option1)->setChecked(true);
    (esterecursoadjudicado ? Option4 : Option3)->setChecked(true);
    QRadioButton *pam[] = {Option5, Option6, Option7, Option8};
    // Exclusive options cannot all be unchecked, so exclusivity is lifted while each one is set.
    // State 2 checks Option7; a state outside 0 to 3 leaves all four clear, where otherwise the
    // previous purchase's option would stay checked.
    for (int i = 0; i < 4; ++i) {
        pam[i]->setAutoExclusive(false);
        pam[i]->setChecked(esterecursoPAM == i);
        pam[i]->setAutoExclusive(true);
    }
    MostraDatas();
    // From here to CompraObservacao the values equal the purchase as loaded, so a hand-over
    // without changes starts and ends with the same values.
    CompraNomeRecurso = esterecursonome;
    CompraConsultado = esterecursoconsultas;
    CompraAdjudicado = esterecursoadjudicado;
    CompraEstadoPAM = long(esterecursoPAM);
    CompraPrazoConsulta = long(prazoconsulta);
    CompraPrazoAdjudicacao = long(prazoadjudicacao);
    CompraObservacao = observacao;
    Combo1->setEditText(QString::number(prazoconsulta));
    Combo2->setEditText(QString::number(prazoadjudicacao));
    Text2->setText(observacao);
    Text2->setModified(false);
    // Sets the column widths as well, and that has to come before CarregaConsultas: the row
    // heights depend on how a supplier's name wraps in its column.
    Titulos();
    MSFG->setColAlignment(ColUid, 1);
    MSFG->setColAlignment(ColFornecedor, 1);
    CarregaConsultas();
    LarguraColunas();
    DisponibilidadeComandos();
    carregapasta();
}

// Leaves the panel empty and its fields disabled while no purchase is selected. The Compra values
// and the purchase's own fields are not reset here; the host sets the fields and CarregaDados does
// the rest when the next purchase is shown.
void frmControleComprasEditar::LimpaDados()
{
    Text1->clear();
    Text2->clear();
    for (QRadioButton *o : {Option1, Option2, Option3, Option4, Option5, Option6, Option7, Option8}) {
        // Lifted for the same reason as in CarregaDados: an exclusive group would keep one option
        // checked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
        o->setEnabled(false);
    }
    MSFG->setEnabled(false);
    MSFG->setRows(1 + LinhasVazias);
    // Starts at row 0, so the titles are wiped together with the consultations and have to be
    // written again below.
    for (int r = 0; r < MSFG->Rows(); ++r)
        for (int c = 0; c < NumColunas; ++c)
            MSFG->setTextMatrix(r, c, QString());
    m_consultas.clear();
    // An empty grid still says what its columns hold.
    Titulos();
    MSFG->setColAlignment(ColPedido, 1);
    MSFG->setColAlignment(ColRecebido, 1);
    for (QLabel *l : {Label7, Label9, Label10, Label11})
        l->clear();
    for (QComboBox *c : {Combo1, Combo2}) {
        c->setEditText(QString());
        c->setEnabled(false);
    }
    Text1->setEnabled(false);
    Text2->setEnabled(false);
    for (CommandB *b : {Fornecedor, MapaComparativo, Eliminar, NovaCompra, pasta})
        b->setEnabled(false);
    tarefa->setCaption(QString());
    AjustaAlturasConsultas();
}

// Reads the consultations of this purchase from the control database and rebuilds the grid from
// them. The record at index i of m_consultas goes to row i + 1, below the titles. A failed read is
// told to the user and, like a missing table, leaves the list empty and the grid with blank rows.
void frmControleComprasEditar::CarregaConsultas()
{
    // Painting stays off while the rows are rebuilt. The failure of the read is caught below, so
    // the code still reaches the line that turns painting on again.
    MSFG->setRedraw(false);
    m_consultas.clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        if (base.hasTable(QStringLiteral("RegistoConsultas")))
            m_consultas = LeConsultas(base, ObraActual, esterecurso);
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    MSFG->setRows(1);
    // One title row, one row for each consultation and the blank rows where new ones are typed:
    // with 3 consultations, 4 rows plus LinhasVazias.
    MSFG->setRows(1 + int(m_consultas.size()) + LinhasVazias);
    for (int r = 1; r < MSFG->Rows(); ++r)
        for (int c = 0; c < NumColunas; ++c)
            MSFG->setTextMatrix(r, c, QString());
    for (std::size_t i = 0; i < m_consultas.size(); ++i) {
        const Consulta &c = m_consultas[i];
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, ColId, QString::number(c.id));
        MSFG->setTextMatrix(r, ColUid, QString::number(c.uniqueid));
        MSFG->setTextMatrix(r, ColFornecedor, c.fornecedor);
        MSFG->setTextMatrix(r, ColPedido, c.pedido);
        MSFG->setTextMatrix(r, ColRecebido, c.recebido);
        MSFG->setTextMatrix(r, ColObs, c.observacoes);
        MSFG->setTextMatrix(r, ColUtilizador, c.utilizador);
    }
    AjustaAlturasConsultas();
    MSFG->setRedraw(true);
}

// Measures how high a row must be, in twips, for the supplier's name to wrap inside its column.
// Results are kept under the column's width in pixels and the text, such as 180|ABC, so a resized
// column is measured anew while repeated names are not.
int frmControleComprasEditar::AlturaLinhaConsulta(const QString &texto)
{
    // At least one pixel, because the column can have no width before the window is laid out.
    const int largura = std::max(1, tw::toPixelsX(MSFG->ColWidth(ColFornecedor)));
    const QString chave = QString::number(largura) + QLatin1Char('|') + texto;
    if (const auto i = m_alturas.constFind(chave); i != m_alturas.cend())
        return *i;
    // The dots keep a text that just fills the column from touching the next one.
    const QFontMetrics medida(MSFG->font());
    // An empty cell is measured with a short sample text, so that a blank row is as high as a row
    // of one line.
    const QString medido = texto.isEmpty() ? QStringLiteral("ABC") : texto + QStringLiteral("..");
    // The rectangle's height is made so large that the width alone decides the wrapping. The 100
    // twips added are space around the text.
    const int altura =
        tw::fromPixelsY(medida.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, medido).height()) + 100;
    m_alturas.insert(chave, altura);
    return altura;
}

// Has no effect unless AlturaPeloFornecedor is set. It relies on the current column width, so the
// widths must be set before it is called.
void frmControleComprasEditar::AjustaAlturasConsultas()
{
    if (!AlturaPeloFornecedor)
        return;
    for (int r = MSFG->FixedRows(); r < MSFG->Rows(); ++r) {
        const int altura = AlturaLinhaConsulta(MSFG->TextMatrix(r, ColFornecedor));
        if (MSFG->RowHeight(r) != altura)
            MSFG->setRowHeight(r, altura);
    }
    // The cell's frame follows the rows it moved with, on a column the user sees.
    if (MSFG->Col() < ColFornecedor)
        MSFG->setCol(ColFornecedor);
    DesenhaMoldura();
}

// Stores one edited cell at once and answers whether it was stored. The grid and m_consultas
// change after the database has accepted the record, so a refusal leaves no unsaved text in
// either. Cells outside the data rows or the editable columns are refused without a message.
bool frmControleComprasEditar::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (linha < 1 || coluna < ColFornecedor || coluna > ColObs)
        return false;
    // A row is its record by the ID it shows; a row without one is a new record, wherever it
    // lies, so a selection written from the bottom up stores each of its rows.
    const qint64 id = MSFG->TextMatrix(linha, ColId).toLongLong();
    const auto registo = std::find_if(m_consultas.begin(), m_consultas.end(), [id](const Consulta &c) { return c.id == id; });
    // A blank ID cell reads as 0 and means a new record. An ID that is no longer in m_consultas is
    // handled the same way and is stored as a new record of this purchase.
    const bool existe = id > 0 && registo != m_consultas.end();
    Consulta c;
    Consulta lida;
    // Two copies are needed: c receives the edit, while lida keeps the record as this window read
    // it. GravaConsulta gets both, so that it can tell a change made meanwhile by another user; a
    // new record has nothing to compare and passes null.
    if (existe) {
        c = *registo;
        lida = *registo;
    } else {
        c.uniqueid = esterecurso;
    }
    // The range check at the top has left four columns, so the default case is ColObs.
    switch (coluna) {
    case ColFornecedor: c.fornecedor = texto; break;
    case ColPedido: c.pedido = texto; break;
    case ColRecebido: c.recebido = texto; break;
    default: c.observacoes = texto; break;
    }
    const QString utilizador = shell::currentUserName();
    std::optional<QString> antes;
    try {
        // Done before the database is opened and inside the try, so a failure here is reported
        // like a failed save.
        AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::PlanoSemanal);
        db::Database base = BaseControlo::Abre(PastaControlo);
        const db::SaveResult r = GravaConsulta(base, ObraActual, esterecurso, c, utilizador, &antes, existe ? &lida : nullptr);
        // The keys name the stored fields and the captions are read from the grid's title row, so
        // a conflict is told in the column's own words.
        if (!MensagemGravacao::Avisa(r, {{QStringLiteral("fornecedor"), MSFG->TextMatrix(0, ColFornecedor), {}},
                                         {QStringLiteral("datapedido"), MSFG->TextMatrix(0, ColPedido), {}},
                                         {QStringLiteral("datarecebido"), MSFG->TextMatrix(0, ColRecebido), {}},
                                         {QStringLiteral("observacoes"), MSFG->TextMatrix(0, ColObs), {}}})) {
            // Another user changed or deleted the consultation since the editor read it: the
            // consultations as stored.
            CarregaConsultas();
            return false;
        }
        // For a new record this is the ID just given to it. It is written to the row below, so the
        // next cell typed in that row changes this record instead of creating another.
        c.id = r.key.toLong();
    } catch (const std::exception &erro) {
        qWarning() << "frmControleComprasEditar: the consultation could not be stored:" << erro.what();
        Mensagem(Linguagens2::Traduz(kEditorConsultaFalhou).arg(Linguagens2::CausaTraduzida(erro)));
        return false;
    }
    c.utilizador = utilizador;
    // The iterator found above is still valid here, because m_consultas has not changed since.
    // Only the other branch appends, and it does not use the iterator afterwards.
    if (existe) {
        *registo = c;
    } else {
        m_consultas.push_back(c);
        MSFG->setTextMatrix(linha, ColId, QString::number(c.id));
        MSFG->setTextMatrix(linha, ColUid, QString::number(c.uniqueid));
    }
    MSFG->setTextMatrix(linha, coluna, texto);
    MSFG->setTextMatrix(linha, ColUtilizador, utilizador);
    if (coluna == ColFornecedor && AlturaPeloFornecedor)
        MSFG->setRowHeight(linha, AlturaLinhaConsulta(texto));
    // GravaConsulta may leave a text in antes. A line is logged when there is one and it differs,
    // as compared under Maiusculas, from the supplier now stored; with no text or an equal one the
    // save goes unlogged.
    if (antes && antes->compare(c.fornecedor, Maiusculas) != 0)
        RegistaLinha(QStringLiteral("Consulta Efetuada a ") + c.fornecedor);
    Host().ConsultasGravadas();
    return true;
}

// The base class finishes the edit, which can store the cell. A growth from 3 to 4 records shows
// that a new one was made, and the grid is then read again; an edit of an existing record leaves
// the count and the grid as they are.
void frmControleComprasEditar::TXT_LostFocus()
{
    const std::size_t antes = m_consultas.size();
    JanelaGrelha::TXT_LostFocus();
    // A row typed below the consultations became a new record: shown under the others, its ID
    // in its row.
    if (m_consultas.size() != antes) {
        const int linha = MSFG->Row();
        CarregaConsultas();
        // Reading again can leave fewer rows than before, so the row the user was on is limited to
        // the last one.
        MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
    }
}

// Logs under the name now in Text1. It must therefore follow GravaCompra, which puts the old name
// back in the box when the new one cannot be used.
void frmControleComprasEditar::RegistaLinha(const QString &alteracao)
{
    RegistaEscolha(ObraActual, Text1->text(), alteracao, [this] {
        Mensagem(Linguagens2::Traduz(kEditorRegistoFalhou).arg(QDir::toNativeSeparators(RegistoCompras::Ficheiro(PastaControlo))));
    });
}

// Reads a typed or chosen lead time into prazo. A text LeSemanas does not accept is told to the
// user, the box returns to the value still in force, and prazo stays untouched. The false answer
// makes the caller stop before it hands anything over.
bool frmControleComprasEditar::PrazoEscrito(QComboBox *combo, qlonglong &prazo)
{
    const std::optional<qint64> semanas = LeSemanas(combo->currentText());
    if (!semanas) {
        Mensagem(Linguagens2::Traduz(kEditorPrazoInvalido).arg(combo->currentText()));
        combo->setEditText(QString::number(prazo));
        return false;
    }
    prazo = *semanas;
    return true;
}

// Hands over the whole purchase, whichever control was changed. The order is fixed: settle the
// name, rename the folder, set the Compra values, call Grava and then ask Gravado. The Compra
// values come before Grava because the plan window is told the row alone and not the values.
void frmControleComprasEditar::GravaCompra()
{
    // The values of the last load or hand-over, against which the controls are compared.
    EdicaoCompra antes{CompraNomeRecurso, CompraConsultado, CompraAdjudicado, CompraEstadoPAM,
                       CompraPrazoConsulta, CompraPrazoAdjudicacao, CompraObservacao};
    // A frame with no option checked leaves its state as EstadoControlos starts it. Entrega
    // receives that together with the earlier values and settles what is handed over.
    EstadoControlos c;
    if (Option1->isChecked())
        c.consultado = false;
    else if (Option2->isChecked())
        c.consultado = true;
    if (Option3->isChecked())
        c.adjudicado = false;
    else if (Option4->isChecked())
        c.adjudicado = true;
    QRadioButton *pam[] = {Option5, Option6, Option7, Option8};
    // The position in the array is the stored PAM state, as in CarregaDados: Option5 is 0 and
    // Option8 is 3.
    for (int i = 0; i < 4; ++i)
        if (pam[i]->isChecked())
            c.pam = i;
    // Taken from the fields and not from the boxes, so a number typed but not yet accepted by
    // PrazoEscrito is not handed over with another change.
    c.semanasConsulta = prazoconsulta;
    c.semanasAdjudicacao = prazoadjudicacao;
    c.nome = Text1->text();
    c.observacao = Text2->text();
    EdicaoCompra depois = Entrega(antes, c);
    // A purchase's name names its folder, now or once it gets one: a name no folder can have is
    // refused and the box shows the name kept.
    if (depois.nome != antes.nome && !PastasFornecimentos::NomeNovaPastaValido(depois.nome)) {
        Mensagem(Linguagens2::Traduz(kEditorNomeInvalido).arg(depois.nome));
        // The name alone falls back; other changes in the same hand-over go on with the purchase.
        depois.nome = antes.nome;
        Text1->setText(antes.nome);
        Text1->setModified(false);
    }

    // The folder follows the award state and the name, renamed once per hand-over. It is renamed
    // before the hand-over, so that the host shows the purchase's files where they now are, and
    // put back when the plan refuses the change: a folder named for a change never stored would
    // no longer be found under the purchase's name. What the folder could not follow is said only
    // once the plan has stored the change, since the refusal says all of a change not stored.
    const QString pastaAntes = estapasta, nomeBaseAntes = m_nomeBase;
    QString avisoPasta;
    if (!estapasta.isEmpty()) {
        // A folder no longer where this window read it was renamed meanwhile by another user.
        const Renomeio r = QFileInfo(estapasta).isDir()
                               ? RenomeiaPastaAdjudicada(estapasta, depois.adjudicado, m_nomeBase, depois.nome, Maiusculas)
                               : Renomeio{ResultadoPasta::Falhou, estapasta, false};
        // No outcome stops the hand-over. When the folder could not be renamed, estapasta and
        // m_nomeBase stay as they were and a notice waits for the plan's answer. Even a completed
        // rename can leave a notice, when the folder's name does not correspond to the purchase's.
        switch (r.resultado) {
        case ResultadoPasta::Feito:
            if (r.nomeNaoCorresponde)
                avisoPasta = Linguagens2::Traduz(kEditorPastaSemNome).arg(QFileInfo(estapasta).fileName());
            // The path can come back unchanged when the folder already has the right name; the
            // file list is then left where the user had it.
            if (r.caminho != estapasta) {
                estapasta = r.caminho;
                carregapasta();
            }
            // Said once: the next hand-over starts from the name the purchase now has.
            m_nomeBase = depois.nome;
            break;
        case ResultadoPasta::NomeInvalido:
            avisoPasta = Linguagens2::Traduz(kEditorNomeInvalido).arg(depois.nome);
            break;
        case ResultadoPasta::JaExiste:
            avisoPasta = Linguagens2::Traduz(kEditorPastaExiste).arg(depois.nome);
            break;
        case ResultadoPasta::ForaDaPasta:
            avisoPasta = Linguagens2::Traduz(kEditorPastaForaNaoRenomeada).arg(QDir::toNativeSeparators(estapasta));
            break;
        case ResultadoPasta::Falhou:
            avisoPasta = Linguagens2::Traduz(kEditorPastaNaoRenomeada).arg(QDir::toNativeSeparators(estapasta));
            break;
        }
    }
    // Remembered apart from estapasta because Grava can make the host refill this window, and with
    // it estapasta, before the refusal is dealt with below.
    const QString pastaRenomeada = estapasta;
    CompraNomeRecurso = depois.nome;
    CompraConsultado = depois.consultado;
    CompraAdjudicado = depois.adjudicado;
    CompraEstadoPAM = depois.pam;
    CompraPrazoConsulta = long(depois.semanasConsulta);
    CompraPrazoAdjudicacao = long(depois.semanasAdjudicacao);
    CompraObservacao = depois.observacao;
    Host().Grava(esterecursolinha, depois);
    // A stored change is followed by the folder's notice, if there is one. After a refusal the
    // notice is dropped, and the rename is undone if one was made.
    if (Host().Gravado()) {
        if (!avisoPasta.isEmpty())
            Mensagem(avisoPasta);
    } else if (pastaRenomeada != pastaAntes && QDir().rename(pastaRenomeada, pastaAntes)) {
        // Reached when the folder really has its old name again. If renaming it back fails,
        // m_nomeBase and estapasta keep the new name, which is the one then on disk.
        m_nomeBase = nomeBaseAntes;
        // Put back only while the window still points to the renamed folder; if the host has
        // refilled the fields meanwhile, their path is kept.
        if (estapasta == pastaRenomeada) {
            estapasta = pastaAntes;
            carregapasta();
        }
        // The host read its rows again on the refusal, while the folder had the new name.
        Host().Recarrega();
    }
}

// Hands the purchase over and then records what was chosen, so a refused change leaves no line in
// the log. For the dialog the lines gather in m_escolhasPorRegistar instead. Changed lead times do
// not come through here: Combo1_Click and Combo2_Click call GravaCompra directly and add no line.
void frmControleComprasEditar::Escolhe(Escolha escolha)
{
    GravaCompra();
    if (!Host().Gravado())
        return;
    // The dashboard's dialog only collects: nothing is stored yet, so nothing is logged yet.
    if (Host().Dialogo())
        m_escolhasPorRegistar << LinhaEscolha(ObraActual, Text1->text(), TextoEscolha(escolha));
    else
        RegistaLinha(TextoEscolha(escolha));
}

// Finds the choice by the option's object name, so the names in the table must stay equal to those
// given in the constructor. An option with another name would be checked on screen and hand
// nothing over.
void frmControleComprasEditar::Option_MouseUp(QRadioButton *opcao)
{
    static const std::pair<const char *, Escolha> escolhas[] = {
        {"Option1", Escolha::PorEfetuar},       {"Option2", Escolha::Concluidas},     {"Option3", Escolha::PorAdjudicar},
        {"Option4", Escolha::Adjudicado},       {"Option5", Escolha::PamPorApresentar}, {"Option6", Escolha::PamApresentado},
        {"Option7", Escolha::PamAprovado},      {"Option8", Escolha::PamNaoAplicavel}};
    opcao->setChecked(true);
    for (const auto &[nome, escolha] : escolhas)
        if (opcao->objectName() == QLatin1String(nome))
            Escolhe(escolha);
}

// The flag is cleared before the hand-over, so the text is not taken for a new edit at the next
// Enter.
void frmControleComprasEditar::Text1_LostFocus()
{
    Text1->setModified(false);
    Escolhe(Escolha::Nome);
}

void frmControleComprasEditar::Text2_LostFocus()
{
    Text2->setModified(false);
    Escolhe(Escolha::Observacao);
}

// A refused number ends here with the old value back in the box. An accepted one is already in
// prazoconsulta, which both the hand-over and the dates read.
void frmControleComprasEditar::Combo1_Click()
{
    if (!PrazoEscrito(Combo1, prazoconsulta))
        return;
    GravaCompra();
    MostraDatas();
}

// Works as Combo1_Click does, for the award lead time, which enters into both Label10 and Label11.
void frmControleComprasEditar::Combo2_Click()
{
    if (!PrazoEscrito(Combo2, prazoadjudicacao))
        return;
    GravaCompra();
    MostraDatas();
}

// Offers the plan's tasks. Names and unique IDs are added in step, so two tasks with the same name
// are still told apart by their position. Both lists are emptied first because the tasks can have
// changed since the last time.
void frmControleComprasEditar::tarefa_Click()
{
    if (Host().Dialogo())
        return;
    Combo3->clear();
    Combo4->clear();
    for (const TarefaCompra &t : Host().Tarefas()) {
        Combo3->addItem(t.nome);
        Combo4->addItem(QString::number(t.uid));
    }
    Combo3->show();
}

// Puts the purchase under the chosen task. With a current task and a valid ID the purchase is
// moved; otherwise a new one with the same name is created in the task. An index outside Combo4 is
// ignored, since it would give no task to move to.
void frmControleComprasEditar::Combo3_Click(int indice)
{
    Combo3->hide();
    if (Host().Dialogo() || indice < 0 || indice >= Combo4->count())
        return;
    // The values are copied before the plan is changed, so the change works with the purchase the
    // user chose even if the host refills the window's fields meanwhile.
    const qint64 destino = Combo4->itemText(indice).toLongLong();
    const qint64 uid = esterecurso;
    const qint64 origem = TarefaCorrespondente;
    const QString nome = esterecursonome;
    // A purchase moves with all it holds; a folder without a purchase gets one in the task.
    db::SaveResult recusa;
    // The change answers false both for a conflict and for a failure. What tells them apart
    // afterwards is recusa, which is filled in for a conflict alone.
    const bool feito = Host().AlteraPlano([&](office::ProjectPlan &p) {
        if (origem != 0 && uid > 0) {
            // Moved by another user since this editor read it: the task it is under now is said.
            const office::PlanTask de = p.taskByUid(origem);
            // A conflict means that the old task and the purchase both still exist but no longer
            // belong together. If either is gone, the test is passed over and the result of
            // MudaCompraDeTarefa decides.
            if (de.isValid() && p.hasResource(uid) && !p.hasAssignment(de, uid)) {
                recusa.outcome = db::SaveResult::Outcome::Conflict;
                recusa.field = QStringLiteral("tarefa");
                // The first task found holding the purchase is the one named to the user. If none
                // holds it, the conflict is told without a task's name.
                for (const office::PlanTask &t : p.tasks())
                    if (p.hasAssignment(t, uid)) {
                        recusa.stored = t.name();
                        break;
                    }
                return false;
            }
            return MudaCompraDeTarefa(p, uid, origem, destino);
        }
        return NovaCompraNaTarefa(p, destino, nome) > 0;
    });
    // After a conflict the host reads its rows again, because what it shows is out of date. A
    // plain failure gets the general plan message and no new reading.
    if (!MensagemGravacao::Avisa(recusa, {{QStringLiteral("tarefa"), Linguagens2::Traduz(9461).remove(QLatin1Char(':')).trimmed(), {}}})) {
        Host().Recarrega();
        return;
    }
    if (!feito) {
        Mensagem(Linguagens2::Traduz(kEditorPlanoFalhou));
        return;
    }
    Host().Recarrega();
}

// Asks for a name and creates the purchase under the current task. Cancelling and leaving the name
// blank both end without a message, and spaces at the ends of the name are dropped.
void frmControleComprasEditar::NovaCompra_Click()
{
    if (Host().Dialogo())
        return;
    const std::optional<QString> nome = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(6535),
                                                                          Linguagens2::Traduz(8157),
                                                                          Linguagens2::Traduz(8158));
    if (!nome || nome->trimmed().isEmpty())
        return;
    const qint64 tarefaUid = TarefaCorrespondente;
    QString criado;
    const bool feito = Host().AlteraPlano([&](office::ProjectPlan &p) {
        // An ID above 0 means the purchase was created. Its name is read back from the plan
        // instead of reusing the typed one, so the window holds the name as the plan has it.
        const qint64 uid = NovaCompraNaTarefa(p, tarefaUid, nome->trimmed());
        if (uid > 0)
            criado = p.resourceNameOf(uid);
        return uid > 0;
    });
    if (!feito) {
        Mensagem(Linguagens2::Traduz(kEditorPlanoFalhou));
        return;
    }
    esterecursonome = criado;
    Host().Recarrega();
}

// Deletes in two separate steps, the purchase in the plan and then its folder, each after its own
// question. Saying no to the first still leads to the question about the folder. A row that is a
// folder without a purchase goes straight to the second step.
void frmControleComprasEditar::Eliminar_Click()
{
    if (Host().Dialogo())
        return;
    if (TarefaCorrespondente != 0 && esterecurso > 0) {
        const office::ProjectPlan *plano = office::PlanSession::instance().active();
        // The question shows the name the plan has now, and falls back on the window's own when
        // the plan no longer holds the purchase.
        const QString nome = plano && plano->hasResource(esterecurso) ? plano->resourceNameOf(esterecurso) : esterecursonome;
        if (Pergunta(Linguagens2::Traduz(8159).arg(nome))) {
            const qint64 uid = esterecurso;
            if (Host().AlteraPlano([uid](office::ProjectPlan &p) { return p.removeResource(uid); }))
                Host().Recarrega();
            else
                Mensagem(Linguagens2::Traduz(kEditorPlanoFalhou));
        }
    }
    // Without a folder there is nothing more to delete.
    if (estapasta.isEmpty() || !QFileInfo(estapasta).isDir())
        return;
    if (!Pergunta(Linguagens2::Traduz(8160).arg(QDir::toNativeSeparators(estapasta))))
        return;
    // Checked before anything is deleted: a folder for which no site folder can be worked out is
    // refused with a message and stays on disk.
    if (PastaObraDaCompra(estapasta).isEmpty()) {
        Mensagem(Linguagens2::Traduz(kEditorForaDeFornecimentos).arg(QDir::toNativeSeparators(estapasta)));
        return;
    }
    // A folder that holds files needs one more confirmation; an empty one is deleted after the
    // single question above.
    if (TemFicheiros(estapasta)
        && !Pergunta(Linguagens2::Traduz(8161)))
        return;
    if (EliminaPasta(estapasta) != ResultadoPasta::Feito) {
        Mensagem(Linguagens2::Traduz(8162));
        return;
    }
    // The row is hidden after the folder is really gone; a cancelled or failed deletion leaves it
    // in view.
    Host().OcultaLinha(esterecursolinha);
}

// Follows a chain in which each step needs the one before: the works folder from the settings, the
// site's folder in it, the purchase's folder in that, and the map file inside. A missing link ends
// the command with a message, except for the empty folder answer handled below.
void frmControleComprasEditar::MapaComparativo_Click()
{
    const QString erroCaminho = Linguagens2::Traduz(8163) + QStringLiteral("\r\n\r\n")
                                + Linguagens2::Traduz(535);
    const QString pastaObras = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras"));
    if (pastaObras.isEmpty() || !QFileInfo(pastaObras).isDir()) {
        Mensagem(erroCaminho);
        return;
    }
    const QString obra = PastaObraGuardada(pastaObras, ObraActual);
    if (obra.isEmpty()) {
        Mensagem(Linguagens2::Traduz(6626).arg(ObraActual) + QStringLiteral("\r\n\r\n")
                 + Linguagens2::Traduz(8164));
        return;
    }
    // Two ways of finding nothing are kept apart: no result at all is reported as a path error,
    // while a result with an empty folder ends the command quietly.
    const std::optional<PastaMapa> encontrada = ProcuraPastaDaCompra(obra, esterecursonome, estapasta);
    if (!encontrada) {
        Mensagem(erroCaminho);
        return;
    }
    if (encontrada->pasta.isEmpty())
        return;
    const QString mapa = fs::findInFolder(encontrada->pasta, FicheiroMapa);
    if (mapa.isEmpty() || !QFileInfo(mapa).isFile()) {
        Mensagem(Linguagens2::Traduz(8165));
        return;
    }
    // When more than one folder could be meant, the user is told which one was taken, unless it is
    // this purchase's own folder. The notice does not stop the map from opening.
    if (encontrada->ambigua
        && QFileInfo(encontrada->pasta).absoluteFilePath() != QFileInfo(estapasta).absoluteFilePath())
        Mensagem(Linguagens2::Traduz(kEditorMapaAmbiguo).arg(esterecursonome, QFileInfo(encontrada->pasta).fileName()));
    // The map is this program's own document: opened as the desktop opens it, it starts the
    // program on that map, once an empty marker of an earlier version says what it is.
    MarcadorMapa::Completa(mapa);
    if (!shell::openDocument(mapa))
        Mensagem(Linguagens2::Traduz(kEditorNaoAbre).arg(QDir::toNativeSeparators(mapa)));
}

// Runs the supplier selector on the purchase's folder and adds the suppliers consulted there to
// the purchase. The selector passes its outcome through the shared PedidoCotacao::Resultado() and
// not through a return value.
void frmControleComprasEditar::Fornecedor_Click()
{
    const QString seletor = QStringLiteral("frmControleListaFornecEspec");
    if (estapasta.isEmpty() || !WindowRegistry::isRegistered(seletor))
        return;
    PedidoCotacao::ResultadoConsulta &resultado = PedidoCotacao::Resultado();
    // The result is shared and outlives a run, so it is emptied first; otherwise cancelling the
    // selector would add the suppliers of an earlier run again.
    resultado.limpa();
    // A guarded pointer, because the window may already be destroyed when its run ends. It is then
    // null, and the delete after runModal does nothing.
    QPointer<ChildWindow> janela(WindowRegistry::create(seletor, WindowRegistry::Policy::New));
    if (!janela)
        return;
    // The properties are set before the window runs, so it has the folder and the kind of
    // consultation from the start.
    janela->setProperty("NaoEnviaEmail", false);
    janela->setProperty("pastadofornecimento", estapasta);
    janela->setProperty("ConsultaDeObra", true);
    ui::dialogHost().runModal(*janela);
    delete janela.data();
    if (resultado.count() == 0)
        return;
    // The lines are copied out of the shared result into the form AcrescentaConsultas takes,
    // supplier and date.
    std::vector<FornecedorConsultado> novos;
    for (const PedidoCotacao::LinhaConsulta &l : resultado.linhas)
        novos.push_back({l.fornecedor(), l.data});
    try {
        AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::PlanoSemanal);
        db::Database base = BaseControlo::Abre(PastaControlo);
        AcrescentaConsultas(base, ObraActual, esterecurso, novos, shell::currentUserName());
    } catch (const std::exception &erro) {
        qWarning() << "frmControleComprasEditar: the consulted suppliers could not be added:" << erro.what();
        Mensagem(Linguagens2::Traduz(kEditorConsultaFalhou).arg(Linguagens2::CausaTraduzida(erro)));
        return;
    }
    // Read again from the database, so that the new rows show the IDs under which they were
    // stored. Logging and telling the host come after that, and a failed save has already returned
    // above.
    CarregaConsultas();
    RegistaLinha(QStringLiteral("Consultas Efetuadas a %1 fornecedores.").arg(novos.size()));
    Host().ConsultasGravadas();
}

void frmControleComprasEditar::Cancelar_Click()
{
    close();
}

// Shows the purchase's folder in the file list, unless the host does so itself. An empty path
// leaves the list as it is, while a path that no longer exists empties it and takes the folder's
// name off the label.
void frmControleComprasEditar::carregapasta()
{
    if (Host().CarregaPasta())
        return;
    if (estapasta.isEmpty())
        return;
    if (QFileInfo::exists(estapasta)) {
        FileLV1->setPath(estapasta);
        // Read back from the list instead of copying estapasta, so that FileLV1_DblClick compares
        // two paths in the same form.
        m_raiz = FileLV1->Path();
        Label7->setText(Linguagens2::Traduz(8144) + QFileInfo(estapasta).fileName());
    } else {
        FileLV1->setPath(QString());
        Label7->setText(Linguagens2::Traduz(8144));
    }
}

void frmControleComprasEditar::AbrePasta(bool)
{
    if (!estapasta.isEmpty() && !shell::openFolder(estapasta))
        Mensagem(Linguagens2::Traduz(kEditorNaoAbre).arg(QDir::toNativeSeparators(estapasta)));
}

// Moves through the folder tree or opens a document, according to the tag of the selected entry.
// Going up stops at m_raiz: from a subfolder of the purchase's folder it returns to that folder,
// and there it does nothing more.
void frmControleComprasEditar::FileLV1_DblClick()
{
    const QTreeWidgetItem *item = FileLV1->SelectedItem();
    if (!item || FileLV1->Path().isEmpty())
        return;
    const QString tag = FileLV::Tag(item);
    const QString caminho = FileLV1->Path();
    if (tag == QLatin1String(FileLV::TagSobe)) {
        if (caminho == m_raiz)
            return;
        // The path of a folder without its last part is its parent, which is the folder to show.
        FileLV1->setPath(QFileInfo(caminho).absolutePath());
        return;
    }
    const QString entrada = QDir(caminho).filePath(item->text(0));
    if (tag == QLatin1String(FileLV::TagPasta)) {
        FileLV1->setPath(entrada);
        return;
    }
    // Documents open with the user's programs; a program in a purchase folder is never run.
    if (shell::isProgram(entrada)) {
        Mensagem(Linguagens2::Traduz(kEditorPrograma).arg(item->text(0)));
        return;
    }
    shell::openDocument(entrada);
}

// Delete works on files, not on folders or the entry that goes up. The user is asked twice, and
// the file goes to the system's trash instead of being erased.
void frmControleComprasEditar::FileLV1_KeyDown(int &KeyCode, int &)
{
    if (KeyCode != ui::vbKeyDelete)
        return;
    const QTreeWidgetItem *item = FileLV1->SelectedItem();
    if (!item || FileLV::Tag(item) != QLatin1String(FileLV::TagFicheiro))
        return;
    const QString nome = item->text(0);
    if (!Pergunta(Linguagens2::Traduz(6628).arg(nome)))
        return;
    if (!Pergunta(Linguagens2::Traduz(8166).arg(nome)))
        return;
    QFile ficheiro(QDir(FileLV1->Path()).filePath(nome));
    if (!ficheiro.moveToTrash())
        Mensagem(Linguagens2::Traduz(kEditorNaoAbre).arg(nome));
    // Set again after success and failure alike, so that the list shows what the folder holds now.
    FileLV1->setPath(FileLV1->Path());
}
