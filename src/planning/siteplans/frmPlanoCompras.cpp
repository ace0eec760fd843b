/*
 * Shows a site's purchase plan in a grid and keeps the purchase editor beside it in step with the
 * selected row. Much hangs on the second tab: while the first is current, refreshing, filling the
 * editor and opening a task are switched off. Choosing the second tab empties the editor and loads
 * the plan; a selection change then hands the row's values to the editor as named properties,
 * followed by a call that makes it read them. Edits come back through the purchase-edit globals,
 * are compared with the loaded row and written into the plan, and the grid row is rewritten from
 * it.
 */
#include "planning/siteplans/frmPlanoCompras.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "firm/DefinicoesPrograma.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

using planocompras::LinhaPlanoCompras;
using planocompras::TipoLinha;

namespace {

// Text number for Linguagens2::Traduz, shown when an edit changed the purchase but the plan
// session did not report the change as applied.
constexpr int kComprasPlanoNaoGravado = 6528;

// Finds a button of the editor by its object name, at any depth, and runs faz on it. A name the
// editor does not have is passed over silently, so a renamed button there simply stops reacting
// here.
void botaoEditor(ChildWindow *editor, const char *nome, const std::function<void(CommandB &)> &faz)
{
    if (auto *b = editor->findChild<CommandB *>(QString::fromLatin1(nome)))
        faz(*b);
}

} // namespace

// The base constructor has already made the grid and the command buttons; this one adds its own
// widgets and lays all of them out. No plan is read here.
frmPlanoCompras::frmPlanoCompras() : frmPlanoComprasBase(QStringLiteral("frmPlanoCompras"), Linguagens2::Traduz(17762))
{
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(Linguagens2::Traduz(7215));
    TabStrip1->addTab(Linguagens2::Traduz(7216));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    suspensa = new QCheckBox(Linguagens2::Traduz(9411), this);
    suspensa->setObjectName(QStringLiteral("suspensa"));
    Imprimir4sem = new QCheckBox(Linguagens2::Traduz(9412), this);
    Imprimir4sem->setObjectName(QStringLiteral("Imprimir4sem"));
    // A child of the grid's viewport, so that the cell rectangles MSFG2_MouseDownNotas gets from
    // the grid can place it without conversion.
    RTB1 = new QTextEdit(MSFG2->viewport());
    RTB1->setObjectName(QStringLiteral("RTB1"));
    RTB1->setReadOnly(true);
    RTB1->hide();

    // The tabs over the grid, the commands below it in two rows.
    auto *cima = new QHBoxLayout;
    cima->addWidget(TabStrip1);
    cima->addStretch(1);
    cima->addWidget(Label2);
    cima->addSpacing(12);
    cima->addWidget(Label3);
    auto *linha1 = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(UserControl13), static_cast<QWidget *>(AbrirProject),
                       static_cast<QWidget *>(Atualizar), static_cast<QWidget *>(ImprimirCompras)})
        linha1->addWidget(w);
    linha1->addStretch(1);
    linha1->addWidget(suspensa);
    linha1->addWidget(Imprimir4sem);
    auto *linha2 = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(procedimento), static_cast<QWidget *>(proc), static_cast<QWidget *>(Label5),
                       static_cast<QWidget *>(ComandoAtraso), static_cast<QWidget *>(Image3),
                       static_cast<QWidget *>(ControleCustos), static_cast<QWidget *>(Image1)})
        linha2->addWidget(w);
    linha2->addStretch(1);
    linha2->addWidget(OK);
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(cima);
    coluna->addWidget(MSFG2, 1);
    coluna->addLayout(linha1);
    coluna->addLayout(linha2);

    // tabBarClicked also comes for a click on the tab that is already current, so clicking the
    // second tab again reloads the plan. The index is set first because TabStrip1_Click decides by
    // currentIndex.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int indice) {
        TabStrip1->setCurrentIndex(indice);
        TabStrip1_Click();
    });
    connect(MSFG2, &ui::FlexGrid::SelChange, this, &frmPlanoCompras::EditarCompra);
    connect(MSFG2, &ui::FlexGrid::MouseDown, this, &frmPlanoCompras::MSFG2_MouseDownNotas);
    // The note is placed at fixed viewport coordinates; left open while the grid scrolls, it would
    // lie over another row.
    connect(MSFG2, &ui::FlexGrid::Scroll, RTB1, &QWidget::hide);
    connect(suspensa, &QCheckBox::clicked, this, &frmPlanoCompras::suspensa_Click);
    // The measures are twips, 1440 to the inch: at 96 dpi the window opens at 1000 by 600 pixels,
    // or larger when the layout needs more.
    resize(QSize(ui::twips::toPixelsX(15000), ui::twips::toPixelsY(9000)).expandedTo(minimumSizeHint()));
}

frmPlanoCompras *frmPlanoCompras::Abre()
{
    auto *janela = new frmPlanoCompras();
    janela->Form_Load();
    return janela;
}

void frmPlanoCompras::Form_Load()
{
    m_aCarregar = true;
    Imprimir4Semanas = Imprimir4sem->isChecked();
    PreparaTabelas();
    // Settings that are not there leave the folders the program already knows.
    if (const QString dados = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados")); !dados.isEmpty())
        PastaDadosEmpresa = dados;
    if (const QString controlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo")); !controlo.isEmpty())
        PastaControlo = controlo;
    // The title row stays hidden until a plan is loaded; PreencheGrelha gives it its height back.
    MSFG2->setRowHeight(0, 0);
    Label2->setText(ObraActual);
    Label3->setText(dirobra);
    m_aCarregar = false;
}

// PreencheGrelha calls this on each load, before the rows are written. The titles of columns 7 and
// 14 replace those the base constructor wrote.
void frmPlanoCompras::EscreveTitulosColunas()
{
    MSFG2->setFixedCols(0);
    MSFG2->setTextMatrix(0, 0, Linguagens2::Traduz(431));
    MSFG2->setTextMatrix(0, 7, Linguagens2::Traduz(9413));
    MSFG2->setTextMatrix(0, 14, Linguagens2::Traduz(9413));
    // Widths in twips for columns 0 to 15. A column with 0 is hidden but still holds its text,
    // such as the uid in column 6.
    const int larguras[] = {400, 3000, 0, 0, 0, 0, 0, 400, 1050, 1050, 0, 0, 700, 700, 0, 5000};
    // The titles must be written before this loop, because LarguraTitulo measures the text in row
    // 0. Columns 8 and 9 fit a date, and 7, 12 and 13 may grow beyond the table for a long word.
    // The test c < 16 keeps the index inside the 16 entries; later columns, such as the folder
    // path in 22, get width 0.
    for (int c = 0; c < Colunas; ++c)
        MSFG2->setColWidth(c, c == 8 || c == 9           ? LarguraData()
                              : c == 7 || c == 12 || c == 13 ? LarguraTitulo(c, larguras[c])
                              : c < 16                       ? larguras[c]
                                                             : 0);
    MSFG2->setColAlignment(0, 1);
    MSFG2->setColAlignment(1, 1);
    MSFG2->setColAlignment(5, 4);
}

// Asked by the base class before a double click on a task row opens the task dialog.
bool frmPlanoCompras::EdicaoTarefaPermitida() const
{
    return TabStrip1->currentIndex() == 1;
}

// Last step of a load, run once the grid is filled, because it decides by the number of rows.
void frmPlanoCompras::DepoisDeCarregar()
{
    Label2->setText(ObraActual);
    Label3->setText(dirobra);
    // A long plan shows itself, with the editor beside it, rather than loading out of sight.
    if (MSFG2->Rows() < 45 || isVisible())
        return;
    WindowRegistry::show(this);
    if (ChildWindow *editor = WindowRegistry::find(QStringLiteral("frmControleComprasEditar")))
        editor->show();
}

// The base class's refresh button arrives here too, through the virtual call, so on the first tab
// that button does nothing.
void frmPlanoCompras::Actualizar()
{
    if (TabStrip1->currentIndex() == 1)
        CarregaPlanoCompras();
}

// Prepares the purchase tab and loads the plan; the first tab needs no work. The editor is created
// here when it is not loaded yet.
void frmPlanoCompras::TabStrip1_Click()
{
    if (TabStrip1->currentIndex() != 1)
        return;
    MSFG2->setSelectionMode(0);
    ImprimirCompras->show();
    Label5->hide();
    proc->hide();
    ChildWindow *editor = WindowRegistry::find(QStringLiteral("frmControleComprasEditar"));
    if (!editor)
        editor = WindowRegistry::create(QStringLiteral("frmControleComprasEditar"));
    if (editor) {
        WindowRegistry::show(editor);
        // Emptied before the load, so that the editor does not go on showing a purchase from rows
        // about to be replaced.
        ChamaOperacao(editor, "LimpaDados");
    }
    CarregaPlanoCompras();
}

// Fills the editor from the grid's current row, by kind of row: a purchase is handed over whole, a
// folder without its task, and a task or heading just empties the editor. On the title row
// LinhaModelo gives null and the editor stays as it was.
void frmPlanoCompras::EditarCompra()
{
    if (TabStrip1->currentIndex() != 1)
        return;
    ChildWindow *editor = WindowRegistry::find(QStringLiteral("frmControleComprasEditar"));
    if (!editor)
        editor = WindowRegistry::create(QStringLiteral("frmControleComprasEditar"));
    const int r = MSFG2->Row();
    const LinhaPlanoCompras *l = LinhaModelo(r);
    if (!editor || !l)
        return;
    // Hidden for every kind first; the purchase and folder cases show it again.
    botaoEditor(editor, "tarefa", [](CommandB &b) { b.setVisible(false); });
    switch (l->tipo) {
    case TipoLinha::Tarefa:
    case TipoLinha::Cabecalho:
        ChamaOperacao(editor, "LimpaDados");
        break;
    case TipoLinha::Compra: {
        botaoEditor(editor, "tarefa", [](CommandB &b) { b.setVisible(true); });
        const std::optional<QDate> execucao = l->dataExecucao();
        // The names must match the editor's properties exactly: setProperty on an undeclared name
        // raises no error, it just makes a dynamic property. The row number goes along because
        // GravaAlteracoesCompras identifies the purchase by its grid row. A purchase without an
        // execution date passes a null QDate, so the value keeps its type.
        const std::pair<const char *, QVariant> campos[] = {
            {"estapasta", l->caminhoPasta},
            {"esterecursolinha", r},
            {"TarefaCorrespondente", qlonglong(l->tarefaUid)},
            {"NomeTarefaCorrespondente", l->tarefaNome},
            {"esterecurso", qlonglong(l->uid)},
            {"esterecursonome", l->nome},
            {"esterecursoPAM", l->pam},
            {"esterecursoconsultas", l->consultado},
            {"esterecursoadjudicado", l->adjudicado},
            {"prazoconsulta", qlonglong(l->semanasConsulta())},
            {"prazoadjudicacao", qlonglong(l->semanasAdjudicacao())},
            {"dataexecucao", execucao ? QVariant(*execucao) : QVariant(QDate())},
            {"observacao", l->observacao},
        };
        for (const auto &[nome, valor] : campos)
            editor->setProperty(nome, valor);
        editor->setWindowTitle(l->nome);
        botaoEditor(editor, "Eliminar", [](CommandB &b) { b.setCaption(Linguagens2::Traduz(9414)); });
        // Comes after the loop, since the editor can load only what has been handed to it by then.
        ChamaOperacao(editor, "CarregaDados");
        break;
    }
    case TipoLinha::Pasta:
        botaoEditor(editor, "tarefa", [](CommandB &b) { b.setVisible(true); });
        // Cleared before the properties below are set, so that the clearing cannot undo them.
        ChamaOperacao(editor, "LimpaDados");
        for (const char *b : {"Fornecedor", "MapaComparativo", "NovaCompra"})
            botaoEditor(editor, b, [](CommandB &c) { c.setEnabled(true); });
        editor->setProperty("estapasta", l->caminhoPasta);
        editor->setProperty("esterecursonome", l->nome);
        // A folder row belongs to no task: the empty name and uid 0 replace those of a purchase
        // selected before.
        editor->setProperty("NomeTarefaCorrespondente", QString());
        editor->setProperty("TarefaCorrespondente", qlonglong(0));
        botaoEditor(editor, "tarefa", [](CommandB &b) { b.setCaption(Linguagens2::Traduz(9415)); });
        botaoEditor(editor, "pasta", [](CommandB &b) { b.setEnabled(true); });
        botaoEditor(editor, "Eliminar", [](CommandB &b) {
            b.setCaption(Linguagens2::Traduz(9416));
            b.setEnabled(true);
        });
        ChamaOperacao(editor, "carregapasta");
        break;
    }
}

// Takes the edited values from the Compra globals and stores them in the purchase shown at grid
// row nlinha. The row as loaded goes along as the state the user started from, which lets
// GravaEdicao tell the user's changes from those made in the plan meanwhile. Rows that are not
// purchases are refused before the plan is opened.
bool frmPlanoCompras::GravaAlteracoesCompras(int nlinha)
{
    const int coluna = MSFG2->Col();
    const LinhaPlanoCompras *l = LinhaModelo(nlinha);
    if (!l || l->tipo != TipoLinha::Compra)
        return false;
    // Kept as a copy because MostraCompraGuardada reloads the model, and l points into the rows
    // that reload replaces.
    const qint64 uid = l->uid;
    if (!AbrePlano(true))
        return false;
    planocompras::EdicaoCompra edicao;
    edicao.nome = CompraNomeRecurso;
    edicao.consultado = CompraConsultado;
    edicao.adjudicado = CompraAdjudicado;
    edicao.pam = CompraEstadoPAM;
    edicao.semanasConsulta = CompraPrazoConsulta;
    edicao.semanasAdjudicacao = CompraPrazoAdjudicacao;
    edicao.observacao = CompraObservacao;
    // Two separate facts: mudou says the edit altered the plan, gravado is what the session
    // answered for applying it. With mudou true and gravado false the user is warned; an edit that
    // alters nothing also leaves gravado false but needs no warning.
    bool mudou = false, gravado = false;
    const planocompras::EdicaoCompra lida = planocompras::EdicaoDaLinha(*l);
    db::SaveResult resultado;
    // A uid of 0 or less identifies no resource of the plan, so it is reported like a purchase
    // that is gone.
    if (uid > 0) {
        gravado = office::PlanSession::instance().apply([&](office::ProjectPlan &p) {
            // The plan may have been read again from disk: the purchase must still be there.
            if (!p.hasResource(uid)) {
                resultado.outcome = db::SaveResult::Outcome::Gone;
                return false;
            }
            const planocompras::GravacaoEdicao g = planocompras::GravaEdicao(p, uid, lida, edicao, Relogio::Hoje());
            resultado = g.resultado;
            mudou = g.mudou;
            return mudou;
        });
    } else {
        resultado.outcome = db::SaveResult::Outcome::Gone;
    }
    // Named as the purchase editor the user just closed labels them.
    if (!MensagemGravacao::Avisa(resultado, frmControleComprasEditar::CamposCompra())) {
        MostraCompraGuardada(uid);
        return false;
    }
    if (mudou && !gravado)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kComprasPlanoNaoGravado), MsgBoxCentrada::Ok);
    // The plan is asked for again here, and the row is rewritten from it rather than from the
    // globals, so the grid shows what the plan holds.
    if (office::ProjectPlan *actual = office::PlanSession::instance().active())
        ReescreveLinhaCompra(nlinha, *actual, coluna);
    return !mudou || gravado;
}

void frmPlanoCompras::MostraCompraGuardada(qint64 uid)
{
    // The plan shows the purchase as another user left it, and so does the editor; a purchase
    // gone leaves the editor empty, so that nothing more is handed over for it.
    Actualizar();
    // Searched by uid, because after the reload the purchase may stand at another row.
    for (int r = 1; r < MSFG2->Rows(); ++r)
        if (const LinhaPlanoCompras *l = LinhaModelo(r); l && l->tipo == TipoLinha::Compra && l->uid == uid) {
            MSFG2->select(r, 1, r, 1);
            // Called directly, so that filling the editor does not depend on the selection having
            // changed.
            EditarCompra();
            return;
        }
    if (ChildWindow *editor = WindowRegistry::find(QStringLiteral("frmControleComprasEditar")))
        ChamaOperacao(editor, "LimpaDados");
}

void frmPlanoCompras::OcultaLinha(int nlinha)
{
    EscondeLinha(nlinha);
}

void frmPlanoCompras::suspensa_Click()
{
    // The purchase plan keeps no suspension record of its own: the mark is the site's weekly
    // plan's. Here the box only refreshes the plan.
    Actualizar();
}

// Opens the note box over column 7 of the current row when that cell has text, and closes it on a
// press elsewhere. The column is told by x alone, and the row is the grid's current one.
void frmPlanoCompras::MSFG2_MouseDownNotas(int, int, double x, double)
{
    const int topo = MSFG2->TopRow();
    const int esquerda = MSFG2->cellRect(0, 7).left();
    const int largura = MSFG2->cellRect(0, 7).width();
    // The grid reports the press in twips, while cellRect works in pixels.
    const int pixel = ui::twips::toPixelsX(x);
    const QString texto = MSFG2->Row() > 0 ? MSFG2->TextMatrix(MSFG2->Row(), 7) : QString();
    if (pixel > esquerda && pixel < esquerda + largura && !texto.trimmed().isEmpty()) {
        const QRect celula = MSFG2->cellRect(MSFG2->Row(), 7);
        RTB1->setGeometry(celula.left(), celula.top(), ui::twips::toPixelsX(3000), ui::twips::toPixelsY(1200));
        RTB1->setPlainText(texto);
        RTB1->show();
    } else {
        RTB1->hide();
    }
    // Puts the grid back at the top row it had on entry, so that showing the note does not move
    // the list.
    MSFG2->setTopRow(topo);
}
