/*
 * Shows the requirement tasks of one site, several sites or all sites in a grid and stores each
 * edit as it is made. The constructor builds and connects the controls. Form_Load then fills the
 * combos and calls CarregaFlexGrid, which fills the grid from m_lista. Edits from typing, the
 * calendar and the combos all go through gravaCampo, and the cell text changes only once the write
 * has gone through. Changes that add a task or alter its done mark reload the whole list and find
 * the task again by its ID. A save that does not go through also reloads it, so row numbers must
 * not be trusted after a failed write.
 */
#include "planning/sitetasks/windows/frmControleComprasAcoes2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "planning/sitetasks/LembreteTarefas.h"
#include "planning/sitetasks/windows/frmControleComprasAcoesEditar.h"
#include "platform/db/Recordset.h"
#include "platform/codepage/Windows1252.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Text numbers for Linguagens2::Traduz. The text for kRequisitosDataInvalida is filled with arg(),
// so each translation needs a %1 where the typed date goes.
constexpr int kRequisitosDataInvalida = 6649;
constexpr int kRequisitosEscolhaObra = 6650;
constexpr int kRequisitosSemAbertas = 6658;

// A missing date becomes an empty cell; 5 March 2024 becomes 05/03/2024.
QString requisitosData(const std::optional<QDate> &d)
{
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

frmControleComprasAcoes2::frmControleComprasAcoes2(QWidget *parent) : JanelaTarefas(QStringLiteral("frmControleComprasAcoes2"), ColId, parent)
{
    setWindowTitle(Linguagens2::Traduz(7269));
    // Must run before the connections below: Check1 is created in there and would still be null as
    // a sender.
    montaJanela();
    const QString nome = objectName();
    // QComboBox::activated fires when the user picks an entry, even the current one again, and not
    // on setCurrentIndex, so the selections made while loading do not start these handlers.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo1_Click", [&] { Combo1_Click(i); }); });
    connect(Combo2, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo2_Click", [&] { Combo2_Click(i); }); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo3_Click", [&] { Combo3_Click(i); }); });
    connect(Combo4, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo4_Click", [&] { Combo4_Click(i); }); });
    connect(Combo5, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo5_Click", [&] { Combo5_Click(i); }); });
    connect(Calendar1, &QCalendarWidget::clicked, this,
            [this, nome](const QDate &d) { GuardaEvento(nome, "Calendar1_Click", [&] { Calendar1_Click(d); }); });
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_Click", [&] { CarregaFlexGrid(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(EnviarEmail, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "EnviarEmail_Click", [&] { EnviarEmailTarefas(); }); });
}

frmControleComprasAcoes2::~frmControleComprasAcoes2() = default;

void frmControleComprasAcoes2::montaJanela()
{
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setWordWrap(true);
    // Text numbers in column order: entry c heads column c. The loop below runs up to and
    // including ColEmail, so a column added before that needs its entry here too.
    const int cabecalhos[] = {3006, 7237, 3020, 8122, 8123, 8124, 8105,
                              8106, 8107};
    for (int c = 0; c <= ColEmail; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    for (int c : {int(ColData), int(ColLimite)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    for (int c : {int(ColRequisito), int(ColDescricao)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    // GravaCelula has cases for these two columns and for ColLimite, and its default refuses the
    // rest. Widening this range needs a matching case there.
    PrimeiraColunaEditavel = ColDescricao;
    UltimaColunaEditavel = ColResponsavel;
    GravaApenasLinhaEdicao = true;

    Check1 = new QCheckBox(Linguagens2::Traduz(8125), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    UserControl11 = botao(this, "UserControl11", Linguagens2::Traduz(110), 1095);
    // Nothing prints from this list yet.
    UserControl11->setEnabled(false);
    UserControl11->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(ui::twips::toPixelsX(30), 0, ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    barra->addWidget(Inserir);
    barra->addWidget(UserControl11);
    barra->addWidget(EnviarEmail);
    barra->addWidget(Check1);
    barra->addWidget(Combo2);
    barra->addWidget(Combo3);
    barra->addStretch(1);
    barra->addWidget(Ok);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(ui::twips::toPixelsY(60));
    // The stretch factor gives all spare height to the grid; the button bar keeps its own.
    janela->addWidget(MSFG, 1);
    janela->addLayout(barra);

    leTamanho();
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
}

// Loads once: later calls return true at the first test and leave the grid as it is. The combos
// come before the grid, and the optional mailing comes last, when the list has been read.
bool frmControleComprasAcoes2::Form_Load()
{
    if (m_carregada)
        return true;
    m_carregada = true;
    // The requirement and its fields come without a word.
    const BaseControlo::Relatorio r =
        AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::TarefasRequisitos);
    // Ends the load before any combo or row is filled, with no message shown here.
    if (!r.abre)
        return false;
    {
        // Signals stay blocked until the closing brace, so filling and resetting the combos cannot
        // start a handler that reloads the grid or adds a task halfway through loading.
        const QSignalBlocker b1(Combo1), b2(Combo2), b3(Combo3), b4(Combo4), b5(Combo5);
        CarregaObras();
        CarregaResponsaveis();
        CarregaRequisitos();
    }
    CarregaFlexGrid();
    // One word when nothing is left to do, after the window has loaded.
    if (!m_lista.temAberta)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRequisitosSemAbertas), MsgBoxCentrada::Ok);
    Form_Resize();
    if (EnviarEmailDirObras)
        EnviarEmailTarefas();
    return true;
}

// Combo1 offers the sites a new task can be given to, while Combo2 picks the site to show and
// starts with a fixed entry ahead of the codes. With no site set and not in all-sites mode, both
// stay empty.
void frmControleComprasAcoes2::CarregaObras()
{
    Combo1->clear();
    Combo2->clear();
    if (estasobras.isEmpty() && !todas())
        return;
    Combo2->addItem(Linguagens2::Traduz(8120));
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT obra, donoobra FROM obras WHERE estado = ? ORDER BY obra"),
                                              {db::Value(true)});
        for (; !rs.eof(); rs.moveNext()) {
            const QString codigo = rs.value(0).toText().trimmed();
            // Blank codes and the literal code "Obra" are not offered as sites.
            if (codigo.isEmpty() || codigo == QLatin1String("Obra"))
                continue;
            if (todas()) {
                Combo1->addItem(codigo);
                Combo2->addItem(codigo);
            }
            // Outside all-sites mode a site is offered only when its donoobra equals dirobra
            // exactly. An empty dirobra therefore leaves Combo1 empty and Combo2 with just its
            // fixed entry.
            if (!dirobra.isEmpty() && !rs.value(1).isNull() && rs.value(1).toText() == dirobra) {
                Combo2->addItem(codigo);
                if (!todas())
                    Combo1->addItem(codigo);
            }
        }
    } catch (const std::exception &e) {
        // A read failure is only logged: the combos keep the codes read so far and the window
        // still opens.
        qWarning() << "The requirements task window could not read the sites:" << e.what();
    }
    // No site is preselected for a new task, whereas the list of sites to show starts on its fixed
    // entry.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(0);
}

// Fills Combo5 with one requirement per line of requisitos.txt. If the file cannot be opened the
// user is told, and Combo5 stays empty while the rest of the window loads.
void frmControleComprasAcoes2::CarregaRequisitos()
{
    Combo5->clear();
    QFile f(PastaControlo + QStringLiteral("requisitos.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8126) + PastaControlo, MsgBoxCentrada::Ok);
        return;
    }
    const QByteArray dados = f.readAll();
    // Written on this machine in UTF-8, or by an older program in Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(dados);
    // One invalid sequence sends the whole file to the Windows-1252 reading. For example "ção"
    // stored there as E7 E3 6F is not valid UTF-8, because E3 cannot continue E7. Plain ASCII
    // reads the same either way. As the decoder is stateless, a sequence cut off at the end of the
    // file counts as an error too.
    if (utf8.hasError())
        texto = codepage::fromWindows1252(dados);
    // A byte order mark left in place would become part of the first entry, and from there of the
    // text stored in a task.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        // Blank lines are dropped, but other lines keep their leading and trailing spaces, since
        // the entry's text is stored as it stands.
        if (!linha.trimmed().isEmpty())
            Combo5->addItem(linha);
    }
}

// Rebuilds every row from m_lista, with task i on row i + 1. Tasks that should not be seen keep
// their row and get height 0, so that correspondence holds whatever the filters are.
void frmControleComprasAcoes2::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    EsqueceRealce();
    escondeListas();
    leLista(true);
    const QDate hoje = Relogio::Hoje();
    // Cut back to the header first: the loop below sets colours and strikethrough but never clears
    // them, so a reused row could keep the look of the task it showed before.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_lista.tarefas.size()));
    const QFontMetrics m(MSFG->font());
    // Wrapping width in pixels, from the column width less 100 twips. The floor of 200 twips keeps
    // it positive when the column has no width.
    const int largura = ui::twips::toPixelsX(std::max(MSFG->ColWidth(ColDescricao) - 100, 200));
    ui::FlexGridModel &modelo = MSFG->model();
    for (std::size_t i = 0; i < m_lista.tarefas.size(); ++i) {
        const ListaTarefas::Tarefa &t = m_lista.tarefas[i];
        const int r = 1 + int(i);
        MSFG->setTextMatrix(r, ColId, QString::number(t.id));
        MSFG->setTextMatrix(r, ColObra, t.obra);
        MSFG->setTextMatrix(r, ColData, requisitosData(t.data));
        MSFG->setTextMatrix(r, ColRequisito, t.requisitos);
        MSFG->setTextMatrix(r, ColDescricao, t.descricao);
        MSFG->setTextMatrix(r, ColLimite, requisitosData(t.datalimite));
        MSFG->setTextMatrix(r, ColResponsavel, t.responsavel);
        MSFG->setTextMatrix(r, ColConcluida, t.concluido ? QStringLiteral("True") : QStringLiteral("False"));
        // The rectangle is given a huge height so that only the width limits the wrapping. The
        // added dots leave a little room at the end of the last line.
        const QRect caixa = m.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, t.descricao + QStringLiteral("...."));
        // In twips: a text 240 high gives 270 and is raised to the minimum of 300, while one 600
        // high gives 630.
        int altura = std::max(ui::twips::fromPixelsY(caixa.height()) + 30, 300);
        const int ultima = MSFG->Cols() - 1;
        // Done is tested first, so a finished task is grey and struck through even when its
        // deadline has passed, and it takes up space only while Check1 is ticked. An open task
        // turns red from the day after its deadline; one due today, or with no deadline, keeps the
        // normal colour.
        if (t.concluido) {
            modelo.changeStyles(r, ColObra, r, ultima, [](ui::FlexCellStyle &s) {
                s.backColor = RGB(160, 160, 160);
                s.foreColor = RGB(0, 0, 0);
                s.strikethrough = 1;
            });
            if (!Check1->isChecked())
                altura = 0;
        } else if (t.datalimite && *t.datalimite < hoje) {
            modelo.changeStyles(r, ColObra, r, ultima, [](ui::FlexCellStyle &s) { s.foreColor = RGB(255, 0, 0); });
        }
        // Tasks whose responsible person is null stay visible under any filter; an empty but
        // non-null one is hidden like any other mismatch.
        if (!FiltroResponsavel.isEmpty() && !t.responsavelNulo && t.responsavel != FiltroResponsavel)
            altura = 0;
        MSFG->setRowHeight(r, altura);
    }
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColDescricao, 1, ColDescricao);
}

// Returns true when the save went through. Otherwise it tells the user, pairing each database
// field with its column heading, and reloads the grid. After false, callers must stop at once:
// their row number may now belong to another task.
bool frmControleComprasAcoes2::avisaGravacao(const db::SaveResult &r)
{
    if (r.saved())
        return true;
    MensagemGravacao::Avisa(r, {{QStringLiteral("obra"), MSFG->TextMatrix(0, ColObra), {}},
                                {QStringLiteral("data"), MSFG->TextMatrix(0, ColData), {}},
                                {QStringLiteral("requisitos"), MSFG->TextMatrix(0, ColRequisito), {}},
                                {QStringLiteral("descricao"), MSFG->TextMatrix(0, ColDescricao), {}},
                                {QStringLiteral("datalimite"), MSFG->TextMatrix(0, ColLimite), {}},
                                {QStringLiteral("responsavel"), MSFG->TextMatrix(0, ColResponsavel), {}},
                                {QStringLiteral("concluido"), MSFG->TextMatrix(0, ColConcluida), {}}});
    // Another user changed or deleted the task since the list read it: it shows it as it is now.
    CarregaFlexGrid();
    return false;
}

// Writes one field of the task on this row and leaves the cell text to the caller, who sets it
// only on true. The ID comes from the grid, and text that is empty or not a number converts to 0,
// so such a row is refused without a message.
bool frmControleComprasAcoes2::gravaCampo(int linha, ListaTarefas::Campo campo, const db::Value &valor)
{
    const qint64 id = MSFG->TextMatrix(linha, ColId).toLongLong();
    if (id == 0)
        return false;
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo));
        // No one is recorded here: the stamp stays as the other window left it.
        const ListaTarefas::Tarefa *lida = m_lista.tarefa(id);
        // The value the list holds for this field goes along with the new one, for the save to
        // compare with what is stored. It is left out when the list has no such task.
        if (!avisaGravacao(ListaTarefas::GravaCampo(base, id, campo, valor, std::nullopt,
                                                lida ? std::optional<db::Value>(ListaTarefas::ValorLido(*lida, campo)) : std::nullopt)))
            return false;
    } catch (const std::exception &e) {
        avisaFalha(e);
        return false;
    }
    return true;
}

// Stores a typed cell, returning true only when both the database and the grid have the new text.
// Requirements are not typed but picked from Combo5, so their column falls to the default here.
bool frmControleComprasAcoes2::GravaCelula(int linha, int coluna, const QString &texto)
{
    switch (coluna) {
    case ColDescricao: {
        // A cleared description is stored and shown as a single space, not as an empty text; the
        // responsible person below is treated the same way.
        const QString descricao = texto.isEmpty() ? QStringLiteral(" ") : texto;
        if (!gravaCampo(linha, ListaTarefas::Campo::Descricao, descricao))
            return false;
        MSFG->setTextMatrix(linha, coluna, descricao);
        return true;
    }
    case ColLimite: {
        const std::optional<QDate> dia = ListaTarefas::LeData(texto);
        if (!dia) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRequisitosDataInvalida).arg(texto), MsgBoxCentrada::Aviso);
            return false;
        }
        if (!gravaCampo(linha, ListaTarefas::Campo::Datalimite, db::Value(*dia)))
            return false;
        // Rewritten from the parsed date, so the cell shows dd/MM/yyyy however the day was typed.
        MSFG->setTextMatrix(linha, coluna, requisitosData(dia));
        return true;
    }
    case ColResponsavel: {
        const QString responsavel = texto.isEmpty() ? QStringLiteral(" ") : texto;
        if (!gravaCampo(linha, ListaTarefas::Campo::Responsavel, responsavel))
            return false;
        MSFG->setTextMatrix(linha, coluna, responsavel);
        return true;
    }
    default:
        return false;
    }
}

// Escape is handled here and does not reach the base class. Other keys on a row without an ID are
// dropped, so they cannot start an edit that has no task to be stored in.
void frmControleComprasAcoes2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        Ok_Click();
        return;
    }
    if (MSFG->TextMatrix(MSFG->Row(), ColId).isEmpty())
        return;
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Opens the state dialog for the current row's task and stores the answer if it was accepted. The
// header and rows without an ID are ignored.
void frmControleComprasAcoes2::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    const qint64 id = MSFG->TextMatrix(linha, ColId).toLongLong();
    if (linha < 1 || id == 0)
        return;
    const ListaTarefas::Tarefa *t = m_lista.tarefa(id);
    if (!t)
        return;
    // The task as the list read it: the dialog's answer is checked against it.
    const ListaTarefas::Tarefa lida = *t;
    frmControleComprasAcoesEditar dialogo;
    // The dialog lives on the stack and its answer is read after it closes, so Qt must not delete
    // it on closing.
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    frmControleComprasAcoesEditar::Estado entrada;
    entrada.concluida = lida.concluido;
    dialogo.Form_Load(entrada);
    ui::dialogHost().runModal(dialogo);
    if (!dialogo.aceite())
        return;
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo));
        // Only the done mark: the type and day of the outcome are the other window's.
        if (!avisaGravacao(ListaTarefas::GravaEstado(base, lida, {dialogo.resultado().concluida, std::nullopt, std::nullopt}, std::nullopt)))
            return;
    } catch (const std::exception &e) {
        avisaFalha(e);
        return;
    }
    // The done mark changes the row's colours and perhaps its height, so the list is reloaded. The
    // task is then looked up by ID, because its row may have changed.
    CarregaFlexGrid();
    const int r = linhaTarefa(id);
    if (r > 0)
        MSFG->select(r, 0, r, MSFG->Cols() - 1);
}

void frmControleComprasAcoes2::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    const int linha = MSFG->MouseRow(), coluna = MSFG->MouseCol();
    // Both lists are hidden on every press, so one left open over another cell goes away before
    // the right one is placed over the clicked cell.
    Combo4->hide();
    Combo5->hide();
    if (linha < 1 || MSFG->TextMatrix(linha, ColId).isEmpty() || (coluna != ColResponsavel && coluna != ColRequisito))
        return;
    mostraSobreCelula(coluna == ColResponsavel ? *Combo4 : *Combo5, linha, coluna);
}

// Stores the chosen person in the grid's current row, not in a remembered one. This relies on the
// row that was clicked to open the list still being current.
void frmControleComprasAcoes2::Combo4_Click(int indice)
{
    Combo4->hide();
    const int linha = MSFG->Row();
    if (indice >= 0 && gravaCampo(linha, ListaTarefas::Campo::Responsavel, Combo4->itemText(indice)))
        MSFG->setTextMatrix(linha, ColResponsavel, Combo4->itemText(indice));
}

void frmControleComprasAcoes2::Combo5_Click(int indice)
{
    Combo5->hide();
    const int linha = MSFG->Row();
    if (indice >= 0 && gravaCampo(linha, ListaTarefas::Campo::Requisitos, Combo5->itemText(indice)))
        MSFG->setTextMatrix(linha, ColRequisito, Combo5->itemText(indice));
}

void frmControleComprasAcoes2::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    // Moving the selection also withdraws the site list that Inserir_Click may have opened, which
    // abandons that new task before anything is stored.
    Combo1->hide();
    const int linha = MSFG->Row();
    // The calendar is shown only over the deadline cell of a row with an ID; any other selection
    // hides it.
    if (MSFG->Col() != ColLimite || linha < 1 || MSFG->TextMatrix(linha, ColId).isEmpty()) {
        Calendar1->hide();
        return;
    }
    mostraCalendario(linha, ColLimite);
}

void frmControleComprasAcoes2::Calendar1_Click(const QDate &dia)
{
    Calendar1->hide();
    const int linha = MSFG->Row();
    // The column is checked again because the day is written to whatever cell is current at the
    // time of the click.
    if (MSFG->Col() == ColLimite && gravaCampo(linha, ListaTarefas::Campo::Datalimite, db::Value(dia)))
        MSFG->setTextMatrix(linha, ColLimite, requisitosData(dia));
}

// Adds a task dated today for the given site, with an empty description. The reload gives it its
// row, and its description cell is then selected ready for typing. If the insertion fails the grid
// is left as it was.
void frmControleComprasAcoes2::criaTarefa(const QString &obraAlterada)
{
    qint64 id = 0;
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo));
        id = ListaTarefas::Acrescenta(base, {obraAlterada, m_responsavelNovo, QString(), Relogio::Hoje()});
    } catch (const std::exception &e) {
        avisaFalha(e);
        return;
    }
    CarregaFlexGrid();
    seleccionaCelula(linhaTarefa(id), ColDescricao);
}

void frmControleComprasAcoes2::Inserir_Click()
{
    if (!todas()) {
        criaTarefa(obraDeNovaTarefa());
        return;
    }
    // All sites: the task is made once its site is chosen.
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kRequisitosEscolhaObra), MsgBoxCentrada::Aviso);
    // montaJanela puts Combo1 in no layout, so it is placed by hand in the corner and raised above
    // the controls already there.
    Combo1->setGeometry(0, 0, ui::twips::toPixelsX(1800), Combo1->sizeHint().height());
    Combo1->show();
    Combo1->raise();
}

// Second half of Inserir_Click in all-sites mode: the task is created here, with the site just
// picked.
void frmControleComprasAcoes2::Combo1_Click(int indice)
{
    Combo1->hide();
    if (indice >= 0)
        criaTarefa(Combo1->itemText(indice));
}

void frmControleComprasAcoes2::Combo2_Click(int indice)
{
    if (escolheObra(indice))
        CarregaFlexGrid();
}

void frmControleComprasAcoes2::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColRequisito, 0);
}

void frmControleComprasAcoes2::Form_Resize()
{
    namespace tw = ui::twips;
    // Width shared out among the columns, in twips, after 320 are set aside; never negative, even
    // in a very narrow window.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // The layout follows the mode: one site hides the site column.
    const double umaObra[] = {0, 0, 0.12, 0.2, 0.3, 0.12, 0.26, 0, 0, 0};
    // Each set of shares adds up to 1. With a grid 10320 twips wide, 10000 are shared: column 2
    // gets 1200 for one site and 1000 for all sites, where column 1 takes 1200. A share of 0 hides
    // the column.
    const double todasObras[] = {0, 0.12, 0.1, 0.2, 0.26, 0.1, 0.22, 0, 0, 0};
    const double *partes = todas() ? todasObras : umaObra;
    // Columns from NumColunas on get width 0 without reading the shares, which have no entry for
    // them.
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, c < NumColunas ? int(std::lround(partes[c] * w)) : 0);
    JanelaGrelha::Form_Resize();
}

