/*
 * Shows the tasks of one site, or of all sites, in an editable grid and prints them.
 * CarregaFlexGrid reads the tasks into m_lista and draws them, grid row n standing for entry n - 1
 * of m_lista.linhas. Edits by typing, list or calendar reach the database through gravaCampo at
 * once; changes that add, remove, move or close a task reload the whole grid and find the task
 * again by its id. A reload replaces m_lista, so a task pointer taken before it must not be used
 * afterwards. Form_Load must run after the opener has set the properties.
 */
#include "planning/sitetasks/windows/frmControleComprasAcoes.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "planning/sitetasks/ComprasCriticasTarefas.h"
#include "planning/sitetasks/LembreteTarefas.h"
#include "planning/print/ImprimirAcoesObras.h"
#include "planning/sitetasks/windows/frmControleComprasAcoesEditar.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTarefasNadaImprimir = 6660;
constexpr int kTarefasNenhumaObraImpressa = 6661;

// The texts for kTarefasEliminar, kTarefasDataInvalida and kTarefasNaoLeu are completed with
// arg(), so each of them needs its place marker in every language.
constexpr int kTarefasEliminar = 6648;
constexpr int kTarefasDataInvalida = 6649;
constexpr int kTarefasEscolhaObra = 6650;
constexpr int kTarefasNaoLeu = 6652;
constexpr const char *kTarefasSeparador = "--------------------------------------";

// No date gives an empty cell; 5 March 2024 gives "05/03/2024".
QString tarefasData(const std::optional<QDate> &d)
{
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Opens the cost-control file for one write. Callers do this inside their try block, so that a
// file that cannot be opened reaches avisaFalha just as a failed write does; the plain reads open
// it ReadOnly instead.
db::Database tarefasBase()
{
    return db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo));
}

} // namespace

frmControleComprasAcoes::frmControleComprasAcoes(QWidget *parent)
    : JanelaTarefas(QStringLiteral("frmControleComprasAcoes"), ColId, parent)
{
    setWindowTitle(Linguagens2::Traduz(7269));
    // Creates the scroll bar, the print buttons and the check boxes, so it has to come before the
    // connections below, which would otherwise be given null pointers.
    montaJanela();
    const QString nome = objectName();
    // activated comes from a choice by the user, even of the entry already current, and not from
    // setCurrentIndex. Code that fills or resets a list therefore does not set off its handler.
    connect(Combo2, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo2_Click", [&] { Combo2_Click(i); }); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo3_Click", [&] { Combo3_Click(i); }); });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this, nome](int) {
        // The site of the blank row: the task is made once something is typed into it.
        GuardaEvento(nome, "Combo1_Click", [&] { Combo1->hide(); });
    });
    connect(Combo4, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo4_Click", [&] { Combo4_Click(i); }); });
    connect(Combo5, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo5_Click", [&] { Combo5_Click(i); }); });
    connect(Calendar1, &QCalendarWidget::clicked, this,
            [this, nome](const QDate &d) { GuardaEvento(nome, "Calendar1_Click", [&] { Calendar1_Click(d); }); });
    // Connected after montaJanela has set the range and the resting value; earlier, those starting
    // values would arrive as requests to move a task.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(EnviarEmail, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "EnviarEmail_Click", [&] { EnviarEmailTarefas(); }); });
    connect(UserControl11, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "UserControl11_Click", [&] { UserControl11_Click(); }); });
    connect(Imprimirtodas, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Imprimirtodas_Click", [&] { Imprimirtodas_Click(); }); });
    connect(ImprimeCC, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ImprimeCC_Click", [&] { ImprimeCC_Click(); }); });
    // Each box keeps its own setting; only the deadline's changes the printout.
    for (const auto &[caixa, chave] : {std::pair{ImprimeDataLimite, "ControleAcoesImprimeDataLimite"},
                                       std::pair{ImprimeUltimaSemana, "ControleAcoesImprimeUltimaSemana"}})
        connect(caixa, &QCheckBox::clicked, this, [chave = chave](bool marcada) {
            // Kept as the text "1" or "0"; Form_Load takes only "1" as ticked.
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave),
                                  marcada ? QStringLiteral("1") : QStringLiteral("0"));
        });
    // An empty obraAlterada concerns all sites, so it refreshes the panel too; otherwise the code
    // must match this window's site, whatever its case. In all-sites mode the panel has no text to
    // refresh. With this as context, the connection ends when the window is destroyed.
    connect(&AvisoComprasCriticas::instancia(), &AvisoComprasCriticas::alterada, this, [this](const QString &obraAlterada) {
        if (!todas() && (obraAlterada.isEmpty() || obraAlterada.compare(obra, Qt::CaseInsensitive) == 0))
            MostraComprasCriticas();
    });
}

frmControleComprasAcoes::~frmControleComprasAcoes() = default;

// Builds the grid's fixed properties, then the widgets, then the layouts: the tasks beside the
// purchases panel, the print row below them and the editing row at the bottom. No task is read
// here, as the site is not known yet.
void frmControleComprasAcoes::montaJanela()
{
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setWordWrap(true);
    // Text numbers by column position, up to and including ColAtraso. A column added or moved
    // needs the same change here and in both tables of shares in Form_Resize, as the loops index
    // all three by column number.
    const int cabecalhos[] = {3006, 7237, 3020, 8103, 8104, 8105, 8106,
                              8107, 8108, 8109, 8110, 8111,
                              8112, 8113};
    for (int c = 0; c <= ColAtraso; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    for (int c : {int(ColData), int(ColLimite), int(ColAtraso)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    for (int c : {int(ColAccao), int(ColArea)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    // Bounds of the columns open to typing. GravaCelula must have a case for a column before text
    // typed there can be stored; its default refuses the text.
    PrimeiraColunaEditavel = ColAccao;
    UltimaColunaEditavel = ColResponsavel;
    GravaApenasLinhaEdicao = true;

    // Serves as a pair of up and down arrows, not as a scroll bar: it rests at 100, and one step
    // gives 99 or 101, which VScroll1_Change reads as the direction.
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(99, 101);
    VScroll1->setValue(100);
    VScroll1->setFixedSize(ui::twips::toPixelsX(255), ui::twips::toPixelsY(375));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so eventFilter turns the mouse release on it into Label1_Click.
    Label1->installEventFilter(this);
    Label3 = new QLabel(Linguagens2::Traduz(8114), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    RTB2 = new QTextEdit(this);
    RTB2->setObjectName(QStringLiteral("RTB2"));
    RTB2->setReadOnly(true);
    RTB2->setFixedWidth(ui::twips::toPixelsX(3000));

    auto *painel = new QVBoxLayout;
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addWidget(Label3);
    painel->addWidget(RTB2, 1);
    auto *cima = new QHBoxLayout;
    cima->setContentsMargins(0, 0, 0, 0);
    cima->addWidget(MSFG, 1);
    cima->addLayout(painel);
    UserControl11 = botao(this, "UserControl11", Linguagens2::Traduz(110), 1095);
    Imprimirtodas = botao(this, "Imprimirtodas", Linguagens2::Traduz(8115));
    ImprimeCC = botao(this, "ImprimeCC", Linguagens2::Traduz(8116));
    ImprimeDataLimite = new QCheckBox(Linguagens2::Traduz(8117), this);
    ImprimeDataLimite->setObjectName(QStringLiteral("ImprimeDataLimite"));
    ImprimeUltimaSemana = new QCheckBox(Linguagens2::Traduz(8118), this);
    ImprimeUltimaSemana->setObjectName(QStringLiteral("ImprimeUltimaSemana"));
    auto *impressao = new QHBoxLayout;
    impressao->setContentsMargins(ui::twips::toPixelsX(30), 0, ui::twips::toPixelsX(30), 0);
    impressao->addWidget(UserControl11);
    impressao->addWidget(Imprimirtodas);
    impressao->addWidget(ImprimeCC);
    impressao->addSpacing(8);
    impressao->addWidget(ImprimeDataLimite);
    impressao->addWidget(ImprimeUltimaSemana);
    impressao->addStretch(1);
    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(ui::twips::toPixelsX(30), 0, ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    barra->addWidget(Label1);
    barra->addSpacing(8);
    barra->addWidget(VScroll1);
    barra->addWidget(Inserir);
    barra->addWidget(EnviarEmail);
    barra->addWidget(Combo2);
    barra->addWidget(Combo3);
    barra->addStretch(1);
    barra->addWidget(Ok);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(ui::twips::toPixelsY(60));
    janela->addLayout(cima, 1);
    janela->addLayout(impressao);
    janela->addLayout(barra);

    leTamanho();
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
}

bool frmControleComprasAcoes::Form_Load()
{
    if (m_carregada)
        return true;
    // Set before the work starts, so that a second call arriving while the load is under way, for
    // instance from a message box's event loop, returns at once.
    m_carregada = true;
    // Replaces the constructor's title now that the opener has set obra.
    setWindowTitle(Linguagens2::Traduz(8119) + (todas() ? Linguagens2::Traduz(8120) : obra));
    // The task tables are brought up to date before anything reads them; if the file cannot be
    // opened, nothing below is tried.
    const BaseControlo::Relatorio r = AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::TarefasObras);
    if (!r.abre)
        return false;
    {
        // The lists fill without running their filters: the grid loads once, below.
        const QSignalBlocker b1(Combo1), b2(Combo2), b3(Combo3), b4(Combo4), b5(Combo5);
        CarregaObras();
        CarregaResponsaveis();
        Combo5->clear();
        Combo5->addItems(ListaTarefas::Areas());
    }
    // setChecked does not emit clicked, so restoring the boxes does not write the settings back. A
    // setting never stored counts as "0", unticked.
    for (const auto &[caixa, chave] : {std::pair{ImprimeDataLimite, "ControleAcoesImprimeDataLimite"},
                                       std::pair{ImprimeUltimaSemana, "ControleAcoesImprimeUltimaSemana"}})
        caixa->setChecked(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave),
                                               QStringLiteral("0"))
                          == QLatin1String("1"));
    CarregaFlexGrid();
    MostraComprasCriticas();
    Form_Resize();
    // Comes last because the mail is made from the open tasks of the list just loaded.
    if (EnviarEmailDirObras)
        EnviarEmailTarefas();
    return true;
}

// Fills the site filter and the list of sites for new tasks from the active sites under planning
// control. A window opened for one site alone leaves both empty.
void frmControleComprasAcoes::CarregaObras()
{
    Combo1->clear();
    Combo2->clear();
    if (estasobras.isEmpty() && !todas())
        return;
    // The entry for all sites stays first, so index 0 chosen at the end exists even when the query
    // gives no rows or fails.
    Combo2->addItem(Linguagens2::Traduz(8120));
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        // Ordering by donoobra first keeps each director's sites together, which the separator
        // test below needs: it compares a row with the last director seen only.
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT obra, donoobra FROM obras WHERE estado = ? AND controleplaneamento = ? "
                                                             "ORDER BY donoobra, obra"),
                                              {db::Value(true), db::Value(true)});
        QString ultimoDirector;
        for (; !rs.eof(); rs.moveNext()) {
            const QString codigo = rs.value(0).toText().trimmed();
            // Rows with no code, or with the literal code "Obra", are not offered.
            if (codigo.isEmpty() || codigo == QLatin1String("Obra"))
                continue;
            const db::Value director = rs.value(1);
            if (todas()) {
                // A separator goes in front of each new director's group: directors A, A, B give
                // separator, two codes, separator, one code. Sites with no director add no
                // separator.
                if (!director.isNull() && director.toText() != ultimoDirector) {
                    Combo2->addItem(QString::fromLatin1(kTarefasSeparador));
                    ultimoDirector = director.toText();
                }
                Combo2->addItem(codigo);
                // The site of a new task: codes only, never a separator.
                Combo1->addItem(codigo);
            }
            // Outside all-sites mode this is the one place that adds codes: the sites whose
            // director equals dirobra exactly.
            if (!dirobra.isEmpty() && !director.isNull() && director.toText() == dirobra) {
                Combo2->addItem(codigo);
                if (!todas())
                    Combo1->addItem(codigo);
            }
        }
    } catch (const std::exception &e) {
        // A failed read is only logged; the lists keep whatever entries were added before it.
        qWarning() << "The site task window could not read the sites:" << e.what();
    }
    // Adding the first entry makes it current, so the choice is taken away again. Combo1's empty
    // text is how criaTarefaDaLinha and InserirTarefa know that no site has been chosen yet.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(0);
}

// Rebuilds the grid from the database and selects the first row. Callers that want another row
// selected do so afterwards, looking it up by task id because rows may have moved.
void frmControleComprasAcoes::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    EsqueceRealce();
    // The lists and the calendar lie over cells of rows that are about to go.
    escondeListas();
    leLista(false);
    // Down to the heading row first, so that every task row starts afresh: mostraLinha sets dates,
    // delay and colours only where they apply and does not clear them elsewhere.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_lista.linhas.size()));
    const int tamanho = TamanhoFonteGeral + 2;
    for (std::size_t i = 0; i < m_lista.linhas.size(); ++i) {
        const int linha = 1 + int(i);
        const ListaTarefas::Linha &l = m_lista.linhas[i];
        // A site's heading row carries no task id and has no task behind it, so edits on it find
        // nothing to write to.
        if (l.tipo == ListaTarefas::Linha::Tipo::Obra) {
            MSFG->setTextMatrix(linha, ColAccao, l.obra.toUpper() + QLatin1Char(':'));
            MSFG->model().changeStyles(linha, ColAccao, linha, ColAccao, [tamanho](ui::FlexCellStyle &s) {
                s.bold = 1;
                s.fontSize = float(tamanho);
            });
            MSFG->setRowHeight(linha, alturaTexto(MSFG->TextMatrix(linha, ColAccao), MSFG->ColWidth(ColAccao)));
            continue;
        }
        mostraLinha(linha, m_lista.tarefas[std::size_t(l.tarefa)]);
    }
    // Looking writes nothing: where no open task is listed, one blank row waits for the first
    // edit to become a task.
    m_linhaEmBranco = !m_lista.temAberta;
    // The blank row has no entry in m_lista: with 5 listed rows it is row 6. Hence a handler that
    // accepts it must test m_linhaEmBranco and the last row as well as tarefaDaLinha.
    if (m_linhaEmBranco) {
        MSFG->setRows(MSFG->Rows() + 1);
        MSFG->setRowHeight(MSFG->Rows() - 1, 400);
    }
    Label1->setText(Linguagens2::Traduz(8121) + QString::number(m_lista.totalAtraso) + QStringLiteral(" d"));
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColAccao, 1, ColAccao);
}

// Draws one task into a row that CarregaFlexGrid has just made empty. Today's date decides both
// the delay shown and whether the deadline is overdue.
void frmControleComprasAcoes::mostraLinha(int linha, const ListaTarefas::Tarefa &t)
{
    const QDate hoje = Relogio::Hoje();
    MSFG->setTextMatrix(linha, ColId, QString::number(t.id));
    MSFG->setTextMatrix(linha, ColObra, t.obra);
    const bool cabecalho = t.cabecalho();
    // Heading tasks and tasks with a blank description show no dates and no responsible, though
    // the record may hold them.
    if (!cabecalho && !t.descricao.trimmed().isEmpty()) {
        MSFG->setTextMatrix(linha, ColData, tarefasData(t.data));
        MSFG->setTextMatrix(linha, ColLimite, tarefasData(t.datalimite));
        MSFG->setTextMatrix(linha, ColResponsavel, t.responsavel);
    }
    MSFG->setTextMatrix(linha, ColAccao, t.descricao);
    MSFG->setTextMatrix(linha, ColConcluida, t.concluido ? QStringLiteral("True") : QStringLiteral("False"));
    MSFG->setTextMatrix(linha, ColConclusao, t.conclusaoTipo ? QString::number(*t.conclusaoTipo) : QString());
    MSFG->setTextMatrix(linha, ColArea, t.area);
    MSFG->setTextMatrix(linha, ColQuem, t.observacoes);
    MSFG->setTextMatrix(linha, ColOrdem, QString::number(t.ordemMostrada()));
    if (t.concluido)
        MSFG->setTextMatrix(linha, ColDataConclusao, tarefasData(t.conclusaoData));
    // No value means no delay to show, and the cell stays empty.
    if (const std::optional<qint64> atraso = t.atraso(hoje))
        MSFG->setTextMatrix(linha, ColAtraso, QString::number(*atraso));
    ui::FlexGridModel &modelo = MSFG->model();
    if (cabecalho) {
        const int tamanho = TamanhoFonteGeral + 2;
        modelo.changeStyles(linha, ColAccao, linha, ColAccao, [tamanho](ui::FlexCellStyle &s) {
            s.bold = 1;
            s.fontSize = float(tamanho);
        });
    }
    if (t.concluido) {
        // Type 1 is green, 2 yellow and 3 red. With no type, or another number, cor stays -1 and
        // the cell keeps its background.
        const int cor = t.conclusaoTipo == 1 ? RGB(0, 255, 0) : t.conclusaoTipo == 2 ? RGB(255, 255, 0)
                      : t.conclusaoTipo == 3 ? RGB(255, 0, 0) : -1;
        if (cor >= 0)
            modelo.changeStyles(linha, ColDataConclusao, linha, ColDataConclusao, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
        modelo.changeStyles(linha, ColObra, linha, ColConclusao, [](ui::FlexCellStyle &s) {
            s.backColor = RGB(160, 160, 160);
            s.foreColor = RGB(0, 0, 0);
            s.strikethrough = 1;
        });
    } else if (t.datalimite && *t.datalimite < hoje) {
        // Only an open task is marked late, and only from the day after its deadline: one due
        // today keeps its colour.
        modelo.changeStyles(linha, ColLimite, linha, ColLimite, [](ui::FlexCellStyle &s) { s.foreColor = RGB(255, 0, 0); });
    }
    int altura = alturaTexto(t.descricao, MSFG->ColWidth(ColAccao));
    // The responsible filter hides a row by giving it height 0 and does not leave it out, so grid
    // rows keep matching m_lista.linhas. A task whose responsible is null stays visible under any
    // filter.
    if (!FiltroResponsavel.isEmpty() && !t.responsavelNulo && t.responsavel != FiltroResponsavel)
        altura = 0;
    MSFG->setRowHeight(linha, altura);
}

// Gives the row height, in twips, that the text needs when wrapped in a column of the given width.
// Results are kept in m_alturas because measuring is repeated for every row on each reload.
int frmControleComprasAcoes::alturaTexto(const QString &texto, int largura)
{
    // 100 twips are left for the cell's margins, with a floor of 200: a width of 3000 measures at
    // 2900, one of 150 at 200.
    const int util = std::max(largura - 100, 200);
    // The key holds the width and the text but not the font, so m_alturas has to be emptied if the
    // grid's font changes after a load.
    const QString chave = QString::number(util) + QLatin1Char('|') + texto;
    const auto it = m_alturas.constFind(chave);
    if (it != m_alturas.constEnd())
        return *it;
    const QFontMetrics m(MSFG->font());
    // The rectangle is tall enough not to limit the wrapping, and the four added dots leave some
    // slack, so that a text that just fits gets room for one more line. The result is never below
    // 300 twips.
    const QRect r = m.boundingRect(QRect(0, 0, ui::twips::toPixelsX(util), 1 << 20), Qt::TextWordWrap, texto + QStringLiteral("...."));
    const int altura = std::max(ui::twips::fromPixelsY(r.height()) + 30, 300);
    m_alturas.insert(chave, altura);
    return altura;
}

// Lays the site list over the row's site cell. It does nothing for one site, where the new task's
// site is already known, nor on the heading row.
void frmControleComprasAcoes::mostraListaObras(int linha)
{
    if (!todas() || linha < 1)
        return;
    const QRect c = MSFG->cellRect(linha, ColObra);
    Combo1->setGeometry(0, c.top(), ui::twips::toPixelsX(1800), Combo1->sizeHint().height());
    Combo1->show();
    Combo1->raise();
}

// Grid row 1 is entry 0, as row 0 holds the headings. The pointer is good only until the next
// leLista.
const ListaTarefas::Tarefa *frmControleComprasAcoes::tarefaDaLinha(int linha) const
{
    if (linha < 1)
        return nullptr;
    return m_lista.tarefaDaLinha(std::size_t(linha - 1));
}

// Turns the blank row into a stored task and returns its id. For any other row it returns nothing
// and gives no message, which is how gravaCampo refuses a site heading.
std::optional<qint64> frmControleComprasAcoes::criaTarefaDaLinha(int linha)
{
    if (!m_linhaEmBranco || linha != MSFG->Rows() - 1)
        return std::nullopt;
    const QString obraAlterada = todas() ? Combo1->currentText() : obraDeNovaTarefa();
    if (obraAlterada.trimmed().isEmpty()) {
        // In all-sites mode the task waits for its site.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTarefasEscolhaObra), MsgBoxCentrada::Aviso);
        mostraListaObras(linha);
        return std::nullopt;
    }
    try {
        db::Database base = tarefasBase();
        // The record is made first with site, responsible, initials and today's date; the value
        // the user entered follows as gravaCampo's own write.
        const qint64 id = ListaTarefas::Acrescenta(base, {obraAlterada, m_responsavelNovo, IniciaisUtilizador, Relogio::Hoje()});
        // Cleared only once the record exists, so that after a failure the row still counts as
        // blank and can be tried again.
        m_linhaEmBranco = false;
        // With the id in the row, the next edit updates this task and does not create a second
        // one.
        MSFG->setTextMatrix(linha, ColId, QString::number(id));
        MSFG->setTextMatrix(linha, ColObra, obraAlterada);
        return id;
    } catch (const std::exception &e) {
        avisaFalha(e);
        return std::nullopt;
    }
}

// Returns true when the write was stored. Otherwise it tells the user and reloads the grid, so
// after false a caller must return without touching the row or a task pointer it held.
bool frmControleComprasAcoes::avisaGravacao(const db::SaveResult &r)
{
    if (r.saved())
        return true;
    // Pairs field names with the grid's own headings, so that the message names the columns as the
    // user sees them.
    MensagemGravacao::Avisa(r, {{QStringLiteral("obra"), MSFG->TextMatrix(0, ColObra), {}},
                                {QStringLiteral("data"), MSFG->TextMatrix(0, ColData), {}},
                                {QStringLiteral("descricao"), MSFG->TextMatrix(0, ColAccao), {}},
                                {QStringLiteral("datalimite"), MSFG->TextMatrix(0, ColLimite), {}},
                                {QStringLiteral("responsavel"), MSFG->TextMatrix(0, ColResponsavel), {}},
                                {QStringLiteral("concluido"), MSFG->TextMatrix(0, ColConcluida), {}},
                                {QStringLiteral("conclusao_tipo"), MSFG->TextMatrix(0, ColConclusao), {}},
                                {QStringLiteral("conclusao_data"), MSFG->TextMatrix(0, ColDataConclusao), {}},
                                {QStringLiteral("area"), MSFG->TextMatrix(0, ColArea), {}},
                                {QStringLiteral("ordem"), MSFG->TextMatrix(0, ColOrdem), {}}});
    // Another user changed or deleted the task since the list read it: it shows it as it is now.
    CarregaFlexGrid();
    return false;
}

// Stores one field of the row's task, making the task first if the row is the blank one. It does
// not write the value into its cell: the caller does that once this returns true. With carimbo the
// user's initials are stored along with it.
bool frmControleComprasAcoes::gravaCampo(int linha, ListaTarefas::Campo campo, const db::Value &valor, bool carimbo)
{
    // An empty id cell converts to 0, which stands for a row without a record.
    qint64 id = MSFG->TextMatrix(linha, ColId).toLongLong();
    if (id == 0) {
        const std::optional<qint64> novo = criaTarefaDaLinha(linha);
        if (!novo)
            return false;
        id = *novo;
    }
    try {
        db::Database base = tarefasBase();
        // The value as the list read it goes along, so that a change made by someone else in the
        // meantime is noticed. A task just made from the blank row was never read, so nothing is
        // compared.
        const ListaTarefas::Tarefa *lida = tarefaDaLinha(linha);
        const db::SaveResult r =
            ListaTarefas::GravaCampo(base, id, campo, valor, carimbo ? std::optional<QString>(IniciaisUtilizador) : std::nullopt,
                                 lida ? std::optional<db::Value>(ListaTarefas::ValorLido(*lida, campo)) : std::nullopt);
        if (!avisaGravacao(r))
            return false;
    } catch (const std::exception &e) {
        avisaFalha(e);
        return false;
    }
    if (carimbo)
        MSFG->setTextMatrix(linha, ColQuem, IniciaisUtilizador);
    return true;
}

// Takes the text typed into a cell, checks it, stores it and then shows what was stored. False
// means that nothing was written.
bool frmControleComprasAcoes::GravaCelula(int linha, int coluna, const QString &texto)
{
    const bool ultima = linha == MSFG->Rows() - 1;
    switch (coluna) {
    case ColAccao: {
        // An empty action is stored as one blank, as the table refuses an empty text.
        const QString descricao = texto.isEmpty() ? QStringLiteral(" ") : texto;
        if (!gravaCampo(linha, ListaTarefas::Campo::Descricao, descricao))
            return false;
        MSFG->setTextMatrix(linha, ColAccao, descricao);
        break;
    }
    case ColLimite: {
        // A text that cannot be read as a date is shown back to the user and never reaches the
        // database.
        const std::optional<QDate> dia = ListaTarefas::LeData(texto);
        if (!dia) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTarefasDataInvalida).arg(texto), MsgBoxCentrada::Aviso);
            return false;
        }
        if (!gravaCampo(linha, ListaTarefas::Campo::Datalimite, db::Value(*dia)))
            return false;
        MSFG->setTextMatrix(linha, ColLimite, tarefasData(dia));
        break;
    }
    case ColResponsavel: {
        const QString responsavel = texto.isEmpty() ? QStringLiteral(" ") : texto;
        if (!gravaCampo(linha, ListaTarefas::Campo::Responsavel, responsavel))
            return false;
        MSFG->setTextMatrix(linha, ColResponsavel, responsavel);
        break;
    }
    default:
        return false;
    }
    // A change on the last row (a new task) puts it where the order says.
    if (ultima || coluna == ColAccao) {
        // Read from the grid only now, as the write above may have just created the task. The id,
        // not the row number, finds it after the reload.
        const qint64 id = MSFG->TextMatrix(linha, ColId).toLongLong();
        // Queued, so the rows are rebuilt after the caller has finished with the cell, not
        // underneath it. If the window is destroyed first, the call is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, id, coluna] {
                CarregaFlexGrid();
                const int r = linhaTarefa(id);
                if (r > 0)
                    seleccionaCelula(r, coluna);
            },
            Qt::QueuedConnection);
    }
    return true;
}

// Handles Escape, Insert and Delete itself, and leaves the other keys to the base class. It works
// on a task's row or the blank row only; Insert and Delete need a task.
void frmControleComprasAcoes::MSFG_KeyDown(int &KeyCode, int Shift)
{
    const int linha = MSFG->Row();
    const ListaTarefas::Tarefa *t = tarefaDaLinha(linha);
    const bool emBranco = m_linhaEmBranco && linha == MSFG->Rows() - 1;
    if (!t && !emBranco)
        return;
    switch (KeyCode) {
    case ui::vbKeyEscape:
        Ok_Click();
        return;
    case ui::vbKeyInsert:
        if (t)
            InserirTarefaNaLinha();
        return;
    case ui::vbKeyDelete: {
        // Delete removes the whole task, and only when the current cell is blank; on a cell with
        // text the key does nothing.
        if (!t || !MSFG->TextMatrix(linha, MSFG->Col()).trimmed().isEmpty())
            return;
        const QString pergunta = Linguagens2::Traduz(kTarefasEliminar).arg(t->descricao.trimmed());
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao | MsgBoxCentrada::SegundoBotao) != MsgBoxCentrada::Sim)
            return;
        try {
            db::Database base = tarefasBase();
            ListaTarefas::Elimina(base, t->id);
        } catch (const std::exception &e) {
            avisaFalha(e);
            return;
        }
        CarregaFlexGrid();
        seleccionaCelula(linha, ColAccao);
        return;
    }
    default:
        JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
    }
}

// On the completion date the double-click opens the state dialog; on any other column it switches
// the task between open and done directly.
void frmControleComprasAcoes::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    const ListaTarefas::Tarefa *t = tarefaDaLinha(linha);
    if (!t)
        return;
    if (MSFG->Col() == ColDataConclusao) {
        EditarEstadoTarefa();
        return;
    }
    // A double-click closes an open task (achieved, on its earlier date or today) and reopens a
    // done one, the type and date kept in its record.
    ListaTarefas::Estado estado;
    estado.concluido = !t->concluido;
    // Type 1 is the one mostraLinha shows in green. An open task never closed before gets today's
    // date; one reopened earlier gets back the date still in its record.
    estado.tipo = 1;
    estado.data = t->conclusaoData.value_or(Relogio::Hoje());
    // Copied now, because the reload replaces the list that t points into.
    const qint64 id = t->id;
    try {
        db::Database base = tarefasBase();
        if (!avisaGravacao(ListaTarefas::GravaEstado(base, *t, estado, IniciaisUtilizador)))
            return;
    } catch (const std::exception &e) {
        avisaFalha(e);
        return;
    }
    CarregaFlexGrid();
    seleccionaCelula(linhaTarefa(id), ColAccao);
}

// Opens the state dialog for the selected task and stores its answer. The id and a full copy of
// the task are taken first, since events handled while the dialog is open may reload the list.
void frmControleComprasAcoes::EditarEstadoTarefa()
{
    const int linha = MSFG->Row();
    const ListaTarefas::Tarefa *t = tarefaDaLinha(linha);
    if (!t)
        return;
    const qint64 id = t->id;
    // The task as the list read it: the dialog's answer is checked against it.
    const ListaTarefas::Tarefa lida = *t;
    frmControleComprasAcoesEditar dialogo;
    // The dialog lives on the stack, so it must not delete itself on closing; its answer is also
    // read after it has closed.
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    frmControleComprasAcoesEditar::Estado entrada;
    entrada.concluida = t->concluido;
    // A task with no completion type or date opens the dialog on type 1 and today.
    entrada.tipo = int(t->conclusaoTipo.value_or(1));
    entrada.data = t->conclusaoData.value_or(Relogio::Hoje());
    dialogo.Form_Load(entrada);
    ui::dialogHost().runModal(dialogo);
    const frmControleComprasAcoesEditar::Estado saida = dialogo.resultado();
    if (!dialogo.aceite())
        return;
    try {
        db::Database base = tarefasBase();
        // The initials are stored only if the dialog reports a change; accepting it unchanged
        // keeps who last touched the task.
        if (!avisaGravacao(ListaTarefas::GravaEstado(base, lida, {saida.concluida, saida.tipo, saida.data},
                                                 saida.alterada ? std::optional<QString>(IniciaisUtilizador) : std::nullopt)))
            return;
    } catch (const std::exception &e) {
        avisaFalha(e);
        return;
    }
    CarregaFlexGrid();
    const int r = linhaTarefa(id);
    // Selects the whole row, if the reloaded list still has the task.
    if (r > 0)
        MSFG->select(r, 1, r, MSFG->Cols() - 1);
}

// A click on the responsible or the area of a task, or of the blank row, lays the matching list
// over the cell. Any other click just hides both lists.
void frmControleComprasAcoes::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    const int linha = MSFG->MouseRow(), coluna = MSFG->MouseCol();
    Combo4->hide();
    Combo5->hide();
    if (linha < 1 || (coluna != ColResponsavel && coluna != ColArea))
        return;
    if (!tarefaDaLinha(linha) && !(m_linhaEmBranco && linha == MSFG->Rows() - 1))
        return;
    mostraSobreCelula(coluna == ColResponsavel ? *Combo4 : *Combo5, linha, coluna);
}

// Writes to the selected row, as MSFG_MouseDown does not remember the one clicked. On the blank
// row gravaCampo makes the task first. When the save fails the cell is left alone, since the grid
// may have been reloaded.
void frmControleComprasAcoes::Combo4_Click(int indice)
{
    Combo4->hide();
    const int linha = MSFG->Row();
    if (indice < 0 || !gravaCampo(linha, ListaTarefas::Campo::Responsavel, Combo4->itemText(indice)))
        return;
    MSFG->setTextMatrix(linha, ColResponsavel, Combo4->itemText(indice));
}

void frmControleComprasAcoes::Combo5_Click(int indice)
{
    Combo5->hide();
    const int linha = MSFG->Row();
    if (indice < 0 || !gravaCampo(linha, ListaTarefas::Campo::Area, Combo5->itemText(indice)))
        return;
    MSFG->setTextMatrix(linha, ColArea, Combo5->itemText(indice));
}

// Shows the calendar while one of the three date columns is selected on a task's row, and hides it
// everywhere else, the blank row included.
void frmControleComprasAcoes::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    Combo1->hide();
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const bool data = coluna == ColData || coluna == ColLimite || coluna == ColDataConclusao;
    if (!data || linha < 1 || !tarefaDaLinha(linha)) {
        Calendar1->hide();
        return;
    }
    mostraCalendario(linha, coluna);
}

// The selected column decides which date is written; if the selection has moved off the date
// columns, the click only closes the calendar.
void frmControleComprasAcoes::Calendar1_Click(const QDate &dia)
{
    Calendar1->hide();
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    ListaTarefas::Campo campo = ListaTarefas::Campo::Datalimite;
    if (coluna == ColData)
        campo = ListaTarefas::Campo::Data;
    else if (coluna == ColDataConclusao)
        campo = ListaTarefas::Campo::ConclusaoData;
    else if (coluna != ColLimite)
        return;
    if (!gravaCampo(linha, campo, db::Value(dia)))
        return;
    MSFG->setTextMatrix(linha, coluna, tarefasData(dia));
}

// Moves the selected task one row up (99) or down (101) by exchanging its order with the
// neighbour's. From row 5, 99 exchanges it with row 4. Where either row has no task, such as a
// site's heading, nothing is exchanged.
void frmControleComprasAcoes::VScroll1_Change(int valor)
{
    if (valor == 100)
        return;
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const int vizinha = valor < 100 ? linha - 1 : linha + 1;
    int nova = linha;
    const ListaTarefas::Tarefa *a = tarefaDaLinha(linha);
    const ListaTarefas::Tarefa *b = tarefaDaLinha(vizinha);
    // Taken before the exchange, because avisaGravacao may reload the list and leave a and b
    // pointing nowhere.
    qint64 id = a ? a->id : 0;
    if (a && b) {
        try {
            db::Database base = tarefasBase();
            if (avisaGravacao(ListaTarefas::TrocaOrdem(base, *a, *b)))
                nova = vizinha;
        } catch (const std::exception &e) {
            avisaFalha(e);
        }
    }
    {
        // Back to rest for the next click: left at 99, the end of the range, another step up would
        // emit nothing.
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(100);
    }
    CarregaFlexGrid();
    // The selection follows the task to its new row; without a task it stays on the row it was on.
    const int r = id ? linhaTarefa(id) : nova;
    seleccionaCelula(r > 0 ? r : nova, coluna);
}

// Adds a new task for the chosen or only site and selects it, with no need of the blank row.
// Returns false if no site is chosen or the write fails.
bool frmControleComprasAcoes::InserirTarefa()
{
    const QString obraAlterada = todas() ? Combo1->currentText() : obraDeNovaTarefa();
    if (obraAlterada.trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTarefasEscolhaObra), MsgBoxCentrada::Aviso);
        // Offers the sites over the last row. Choosing one only hides the list, so the user has to
        // ask for the insertion again.
        mostraListaObras(MSFG->Rows() - 1);
        return false;
    }
    qint64 id = 0;
    try {
        db::Database base = tarefasBase();
        id = ListaTarefas::Acrescenta(base, {obraAlterada, m_responsavelNovo, IniciaisUtilizador, Relogio::Hoje()});
    } catch (const std::exception &e) {
        avisaFalha(e);
        return false;
    }
    CarregaFlexGrid();
    seleccionaCelula(linhaTarefa(id), ColAccao);
    return true;
}

void frmControleComprasAcoes::Inserir_Click()
{
    InserirTarefa();
}

// Inserts a task at the order of the selected one. The site comes from that task and not from
// Combo1, so all-sites mode never has to ask for it here.
void frmControleComprasAcoes::InserirTarefaNaLinha()
{
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const ListaTarefas::Tarefa *t = tarefaDaLinha(linha);
    if (!t)
        return;
    qint64 id = 0;
    try {
        db::Database base = tarefasBase();
        id = ListaTarefas::InsereNaOrdem(base, {t->obra, m_responsavelNovo, IniciaisUtilizador, Relogio::Hoje()}, t->ordemMostrada());
    } catch (const std::exception &e) {
        avisaFalha(e);
        return;
    }
    CarregaFlexGrid();
    const int r = linhaTarefa(id);
    seleccionaCelula(r > 0 ? r : linha, coluna);
}

// The choice may switch between one site and all sites, so the panel, the list and last the column
// widths are redone: Form_Resize shows the panel and shares out the widths according to todas().
void frmControleComprasAcoes::Combo2_Click(int indice)
{
    if (!escolheObra(indice))
        return;
    MostraComprasCriticas();
    CarregaFlexGrid();
    Form_Resize();
}

void frmControleComprasAcoes::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColData, 0);
}

void frmControleComprasAcoes::MostraComprasCriticas()
{
    // Emptied first, so that all-sites mode or a failed read leaves a blank panel and not another
    // site's purchases. The failure goes to the log without a message box.
    RTB2->clear();
    if (todas())
        return;
    try {
        const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        RTB2->setPlainText(ComprasCriticasTarefas::Texto(ComprasCriticasTarefas::Le(base, obra)));
    } catch (const std::exception &e) {
        qWarning() << "The site task window could not read the critical purchases:" << e.what();
    }
}

// Shows the delay history of the same selection of tasks the grid lists, up to today. Here a
// failed read is also told to the user, with its cause.
void frmControleComprasAcoes::Label1_Click()
{
    QString texto;
    try {
        const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        texto = ComprasCriticasTarefas::TextoHistorico(ComprasCriticasTarefas::HistoricoAtrasos(base, seleccao(false), Relogio::Hoje()));
    } catch (const std::exception &e) {
        qWarning() << "The site task window could not read the delay history:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTarefasNaoLeu).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        return;
    }
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

bool frmControleComprasAcoes::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == Label1 && evento->type() == QEvent::MouseButtonRelease) {
        GuardaEvento(objectName(), "Label1_Click", [&] { Label1_Click(); });
        // The release is used up here; every other event goes on to the base class.
        return true;
    }
    return JanelaTarefas::eventFilter(objecto, evento);
}

// Shows or hides the purchases panel to suit the mode, then shares the grid's width among the
// columns.
void frmControleComprasAcoes::Form_Resize()
{
    namespace tw = ui::twips;
    const bool umaObra = !todas();
    // isVisibleTo tells whether the panel would show with the window, so the test also holds
    // before the window's first showing, when isVisible would be false.
    if (RTB2->isVisibleTo(this) != umaObra) {
        RTB2->setVisible(umaObra);
        Label3->setVisible(umaObra);
        // The grid takes or gives up the panel's room now, before its columns are measured:
        // otherwise they keep the width it had with the panel and end short of its edge.
        if (layout())
            layout()->activate();
    }
    // Room in twips for the columns, with 320 held back; never negative, however small the grid.
    const int w = std::max(tw::width(*MSFG) - 320, 0);
    // Each column's share of w, by column number; 0 hides the column. The action's share matters
    // only for being above zero, as its width is set again after the loop.
    const double umaSo[] = {0, 0, 0.08, 0.72, 0.08, 0, 0, 0, 0, 0.08, 0, 0, 0, 0.05};
    const double todasObras[] = {0, 0, 0.1, 0.59, 0.1, 0.1, 0, 0, 0, 0.06, 0, 0, 0, 0.05};
    const double *partes = umaObra ? umaSo : todasObras;
    // No shown column is so narrow that a word of its heading or a date is cut; the action takes
    // the room the others leave, so that the columns end at the grid's edge (a narrow window
    // scrolls).
    const QString dataLarga = tarefasData(QDate(2088, 12, 28));
    int outras = 0;
    for (int c = 0; c < MSFG->Cols(); ++c) {
        const int parte = c <= ColAtraso ? int(std::lround(partes[c] * w)) : 0;
        const bool data = c == ColData || c == ColLimite || c == ColDataConclusao;
        // With w at 10000, a share of 0.08 gives 800 twips, or more if the heading or a date needs
        // it. These minimums can add up to more than w.
        const int largura = parte > 0 ? std::max(parte, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c, data ? dataLarga : QString())) : 0;
        MSFG->setColWidth(c, largura);
        if (c != ColAccao)
            outras += largura;
    }
    // When the other columns have taken too much, the action still keeps its minimum width and the
    // total goes beyond w.
    MSFG->setColWidth(ColAccao, std::max(w - outras, FuncoesPublicas::LarguraMinimaColuna(*MSFG, ColAccao)));
    MSFG->setRowHeight(0, 1000);
    JanelaGrelha::Form_Resize();
}

// Makes the preview target on the first print and hands the same one to all later prints. Doc
// keeps ownership, and callers must allow for a null result.
print::PrintSurface *frmControleComprasAcoes::documento()
{
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    return Doc.get();
}

// Prints the action plan of the window's site, or of all sites under the word "todas". A false
// result means there was nothing to print, which the user is told; a failure gets its own message
// and ends the method.
void frmControleComprasAcoes::UserControl11_Click()
{
    print::PrintSurface *doc = documento();
    if (!doc)
        return;
    bool impresso = false;
    try {
        const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        impresso = ImprimirAcoesObras::ImprimirPlanoAcoes(base, *doc, this, todas() ? QStringLiteral("todas") : obra,
                                                          ImprimeDataLimite->isChecked(), false, Relogio::Hoje());
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    if (!impresso)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTarefasNadaImprimir), MsgBoxCentrada::Ok);
}

void frmControleComprasAcoes::Imprimirtodas_Click()
{
    // The same condition as in CarregaObras: a window opened for one site alone does not print the
    // others.
    if (estasobras.isEmpty() && !todas())
        return;
    print::PrintSurface *doc = documento();
    if (!doc)
        return;
    // Each planned active site its own document, by director and code, straight to the printer;
    // the window keeps its own site.
    int impressas = 0;
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        QStringList obras;
        {
            // The codes are collected first, and this block closes the recordset before printing
            // starts to read from the same database.
            db::Recordset rs = base.openRecordset(QStringLiteral("SELECT obra FROM obras WHERE estado = ? AND controleplaneamento = ? "
                                                                 "ORDER BY donoobra, obra"),
                                                  {true, true});
            for (; !rs.eof(); rs.moveNext())
                obras << rs.value(0).toText();
        }
        // A site with nothing to print is passed over without a message; the user hears of it only
        // if no site printed at all. A failure stops the run, leaving the remaining sites
        // unprinted.
        for (const QString &o : obras)
            if (ImprimirAcoesObras::ImprimirPlanoAcoes(base, *doc, this, o, ImprimeDataLimite->isChecked(), true, Relogio::Hoje()))
                ++impressas;
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    if (impressas == 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTarefasNenhumaObraImpressa), MsgBoxCentrada::Ok);
}

// Prints the purchases plan through the same target. It does not pass the window's own site, so
// the result does not depend on the site filter.
void frmControleComprasAcoes::ImprimeCC_Click()
{
    print::PrintSurface *doc = documento();
    if (!doc)
        return;
    bool impresso = false;
    try {
        const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        impresso = ImprimirAcoesObras::ImprimirPlanoCompras(base, *doc, this, QStringLiteral("---"), false, Relogio::Hoje());
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    if (!impresso)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTarefasNadaImprimir), MsgBoxCentrada::Ok);
}
