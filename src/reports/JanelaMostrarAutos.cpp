/*
 * Shows one stored line's measured quantities report by report, with its total, invoiced and
 * balance figures, and lets its note be edited. The constructor builds the widgets and
 * connections; the first showEvent runs Form_Load, which sets the captions and calls CarregaAutos
 * to read the line through the editor and fill the grid, labels and note. The note travels through
 * ObservacaoAuto: it is copied into Text1 on load and written back by Command1_Click alone.
 * ObservacaoAuto, UltimoAuto, editor and IdLinha must therefore hold their values before the first
 * show.
 */
#include "reports/JanelaMostrarAutos.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "reports/LinhasAutos.h"
#include "reports/MoedaAutos.h"
#include "reports/TabelaAutos.h"
#include "reports/JanelaAutos.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Up to 15 significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as 0.3, with
// no padding zeros.
QString mostrarAutosNumero(double valor)
{
    return FuncoesPublicas::regionalSettingsNumeros().toString(valor, 'g', 15);
}

} // namespace

JanelaMostrarAutos::JanelaMostrarAutos(const QString &formName, QWidget *parent) : ChildWindow(formName, parent)
{
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(2);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    auto etiqueta = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label1 = etiqueta("Label1");
    Label2 = etiqueta("Label2");
    Label3 = etiqueta("Label3");
    Label4 = etiqueta("Label4");
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(204);
    Command1 = new CommandB(botao, this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(Text1);
    auto *fim = BarraBotoes::Linha({Command1});
    layout->addLayout(fim);

    connect(Command1, &CommandB::Click, this, [this] { Command1_Click(); });
    connect(MSFG, &ui::FlexGrid::SelChange, this, [this] { MSFG_SelChange(); });
    // The wheel scrolls the reports while the grid has the focus.
    connect(MSFG, &ui::FlexGrid::GotFocus, this, [this] { FuncoesPublicas::LigaRodaRato(this); });
    connect(MSFG, &ui::FlexGrid::LostFocus, this, [this] { FuncoesPublicas::DesligaRodaRato(this); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The window context lets Esc work while the note or the grid has the focus.
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Form_KeyDown(ui::vbKeyEscape); });
    DefineBotoesDialogo(Command1, Command1);
}

void JanelaMostrarAutos::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // Show events come again after the window is hidden. Loading once keeps a later one from
    // overwriting a note being edited in Text1.
    if (!m_carregada)
        Form_Load();
}

void JanelaMostrarAutos::Form_Load()
{
    m_carregada = true;
    // A title given before the first show wins over the standard caption, so it is saved before
    // setWindowTitle replaces it.
    const QString titulo = windowTitle();
    setWindowTitle(Linguagens2::Traduz(4008));
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
    Label4->setText(Linguagens2::Traduz(4125));
    MSFG->setTextMatrix(0, 0, Linguagens2::Traduz(4115));
    MSFG->setTextMatrix(0, 1, Linguagens2::Traduz(4122));
    MSFG->setFixedAlignment(0, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setFixedAlignment(1, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->model().changeStyles(0, 0, 0, 1, [](ui::FlexCellStyle &e) { e.bold = 1; });
    MSFG->setColAlignment(0, ui::FlexGrid::flexAlignLeftBottom);
    MSFG->setColAlignment(1, ui::FlexGrid::flexAlignRightBottom);
    CarregaAutos();
    MSFG->setColWidth(0, 2500);
    MSFG->setColWidth(1, 2500);
}

void JanelaMostrarAutos::CarregaAutos()
{
    LinhaAuto l;
    l.id = IdLinha;
    bool lida = false;
    try {
        // The QPointer turns null when the editor is destroyed, and the && then skips the read. A
        // null editor, a false result and an exception all end in the same blank line below.
        lida = editor && editor->LeLinhaGuardada(l);
    } catch (const std::exception &erro) {
        qWarning() << "The line" << IdLinha << "could not be read:" << erro.what();
    }
    if (!lida)
        l = LinhaAuto(); // a line gone meanwhile shows as never measured
    const double q = l.quantidadeValor();
    // A negative UltimoAuto counts as no reports, which leaves only the heading row. With n = 3
    // the grid has rows 0 to 3, and row k holds report k.
    const int n = std::max(UltimoAuto, 0);
    m_quantidades.clear();
    MSFG->setRows(1 + n);
    for (int k = 1; k <= n; ++k) {
        const double a = l.autoValor(k);
        m_quantidades.push_back(a);
        MSFG->setTextMatrix(k, 0, Linguagens2::Traduz(4115) + QLatin1Char(' ') + QString::number(k));
        MSFG->setTextMatrix(k, 1, LinhasAutos::QuantidadeMostrada(a));
    }
    // The figures the editor shows for the line: the price shown times the quantity, rounded
    // once, and the balance what is left of that amount, so the three add up to the cent.
    const double s = l.quantidadeAte(n);
    // Amounts are kept as whole currency units, so the balance is an exact integer subtraction:
    // with two decimals, 10000 less 3333 leaves 6667, shown as 66.67. A zero quantity gives a zero
    // total without asking for a price.
    const qint64 total = q != 0 ? l.unidades(q) : 0;
    const qint64 facturado = l.unidadesAte(n);
    QString t1 = Linguagens2::Traduz(4123) + mostrarAutosNumero(q);
    QString t2 = Linguagens2::Traduz(4124) + QStringLiteral(": ") + LinhasAutos::QuantidadeMostrada(s);
    QString t3 = Linguagens2::Traduz(4114) + QStringLiteral(": ") + LinhasAutos::QuantidadeMostrada(q - s);
    // A line without a quantity has no percentages.
    if (q != 0) {
        // With q = 8 and s = 2 the labels show 25% invoiced and 75% balance, to one decimal. The
        // test on q also keeps these divisions from dividing by zero.
        t2 += QStringLiteral("  (") + FuncoesPublicas::FormataNumero(s * 100 / q, 1) + QStringLiteral("%)");
        t3 += QStringLiteral("  (") + FuncoesPublicas::FormataNumero((q - s) / q * 100, 1) + QStringLiteral("%)");
    }
    const QString separador = QStringLiteral("  \\  ");
    auto montante = [](qint64 unidades) { return MoedaAutos::Formata(FuncoesPublicas::DeUnidades(unidades, DecimaisMoeda)); };
    Label1->setText(t1 + separador + montante(total));
    Label2->setText(t2 + separador + montante(facturado));
    Label3->setText(t3 + separador + montante(total - facturado));
    Text1->setPlainText(ObservacaoAuto);
}

void JanelaMostrarAutos::MSFG_SelChange()
{
    // RowSel lies above Row when the selection is dragged upwards, so the two ends are put in
    // order first.
    const int de = std::min(MSFG->Row(), MSFG->RowSel());
    const int ate = std::max(MSFG->Row(), MSFG->RowSel());
    // A sum is shown only for several rows of a single column; other selections clear the one
    // shown before.
    if (de == ate || MSFG->Col() != MSFG->ColSel()) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    double soma = 0;
    // Starting at row 1 leaves the heading out. The sum is taken from the cell texts, so it
    // follows the figures as displayed, and a text that gives no number adds nothing.
    for (int r = std::max(de, 1); r <= ate; ++r)
        if (const std::optional<double> v = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, MSFG->Col())))
            soma += *v;
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(soma, 2),
                                true);
}

void JanelaMostrarAutos::MouseWheel(int, int rotation, int, int)
{
    // Moves three rows at a time within the grid's limits. With 10 rows, going down from top row 8
    // stops at 9, and going up from row 2 stops at 1, just below the heading.
    if (rotation <= 0)
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
    else
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
}

void JanelaMostrarAutos::Command1_Click()
{
    // The note is stored before close(), so code that reacts to the closing already finds the new
    // text.
    ObservacaoAuto = Text1->toPlainText();
    close();
}

void JanelaMostrarAutos::Form_KeyDown(int KeyCode)
{
    // Esc leaves the note as the editor handed it over.
    if (KeyCode == ui::vbKeyEscape)
        close();
}
