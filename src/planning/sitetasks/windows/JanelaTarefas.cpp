/*
 * Holds what the site task windows share: the pickers and buttons, the choice of site and person,
 * loading, mailing and the remembered size. The grid's content comes from CarregaFlexGrid, and
 * leLista fills m_lista, which the reminder is later built from. obra and estasobras together say
 * which sites are meant, and seleccao turns them into the query's terms. While a mail is being
 * sent, m_aEnviar blocks a second send and keeps the window open.
 */
#include "planning/sitetasks/windows/JanelaTarefas.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/sitetasks/LembreteTarefas.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Numbers of the translated texts used below; the two messages about saving and reading take the
// cause as their argument.
constexpr int kJanelaSair = 204;
constexpr int kJanelaNaoGravou = 6651;
constexpr int kJanelaNaoLeu = 6652;

QComboBox *janelaLista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(false); // choices only: a typed site, name or area is never taken
    c->setMaxVisibleItems(42);
    return c;
}

} // namespace

// Combo1, Combo4, Combo5 and the calendar are children of the grid because they are placed over
// its cells in the grid's own coordinates. Combo2 and Combo3 belong to the window itself.
JanelaTarefas::JanelaTarefas(const QString &formName, int colunaId, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_colunaId(colunaId)
{
    setWindowFlag(Qt::Window, true);
    Combo1 = janelaLista(MSFG, "Combo1");
    Combo4 = janelaLista(MSFG, "Combo4");
    Combo5 = janelaLista(MSFG, "Combo5");
    Combo2 = janelaLista(this, "Combo2");
    Combo3 = janelaLista(this, "Combo3");
    for (QComboBox *c : {Combo2, Combo3})
        c->setMinimumWidth(ui::twips::toPixelsX(2415));
    Calendar1 = new QCalendarWidget(MSFG);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    // Must come after all four grid pickers exist, since it calls hide() on each of them.
    escondeListas();
    Inserir = botao(this, "Inserir", Linguagens2::Traduz(8133), 1800);
    EnviarEmail = botao(this, "EnviarEmail", Linguagens2::Traduz(8134));
    Ok = botao(this, "Ok", Linguagens2::Traduz(kJanelaSair));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
}

JanelaTarefas::~JanelaTarefas() = default;

// Widths are given in twips and converted here, so callers never deal in pixels. Qt's parent
// ownership deletes the button with pai.
CommandB *JanelaTarefas::botao(QWidget *pai, const char *nome, const QString &legenda, int larguraTwips)
{
    auto *b = new CommandB(pai);
    b->setObjectName(QLatin1String(nome));
    b->setCaption(legenda);
    b->setMinimumSize(ui::twips::toPixelsX(larguraTwips), ui::twips::toPixelsY(375));
    return b;
}

// The word "todas" in obra, in any case, is the marker for all sites. It takes precedence over
// whatever estasobras holds.
bool JanelaTarefas::todas() const
{
    return obra.compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0;
}

// An empty estasobras falls back to obra as the only site, so an opener may set just one of the
// two.
ListaTarefas::Seleccao JanelaTarefas::seleccao(bool requisitos) const
{
    ListaTarefas::Seleccao s = todas() ? ListaTarefas::Seleccao::Todas()
                         : ListaTarefas::Seleccao::Obras(estasobras.isEmpty() ? QStringList{obra} : estasobras);
    s.requisitos = requisitos;
    return s;
}

// A new task needs one definite site: none in all-sites mode, and the first of the set when
// several are shown.
QString JanelaTarefas::obraDeNovaTarefa() const
{
    if (todas())
        return {};
    return estasobras.isEmpty() ? obra : estasobras.front();
}

// Sizes are stored in twips. The limits keep a damaged or extreme setting from opening an unusable
// window: a stored width of 500 is raised to 4000, one of 90000 cut to 40000.
void JanelaTarefas::leTamanho()
{
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    const double h = settings::GetSettingNumber(app, seccao, QStringLiteral("ControleAcoesH"), 10000);
    const double w = settings::GetSettingNumber(app, seccao, QStringLiteral("ControleAcoesW"), 14000);
    // The registry opens it centred over the main window, no larger than it.
    resize(ui::twips::toPixelsX(int(std::clamp(w, 4000.0, 40000.0))), ui::twips::toPixelsY(int(std::clamp(h, 3000.0, 30000.0))));
}

// Combo3 is the filter and starts with an extra entry for everyone; Combo4 holds names only, for
// choosing in a cell. If the file cannot be read, the window still opens with the entries it has,
// and new tasks go to dirobra.
void JanelaTarefas::CarregaResponsaveis()
{
    Combo3->clear();
    Combo4->clear();
    Combo3->addItem(Linguagens2::Traduz(8135));
    m_responsavelNovo = dirobra;
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT nome FROM responsaveis ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext()) {
            Combo3->addItem(rs.value(0).toText());
            Combo4->addItem(rs.value(0).toText());
        }
        IniciaisUtilizador = ListaTarefas::IniciaisDoUtilizador(base, shell::currentUserName());
        // With people to choose from, new tasks are everyone's until one is named; the mail
        // still goes to the director the opener named.
        if (Combo4->count() > 0)
            m_responsavelNovo = QStringLiteral("todos");
    } catch (const std::exception &e) {
        qWarning() << "The site task window could not read the people responsible:" << e.what();
    }
    Combo3->setCurrentIndex(0);
    // Goes with the index 0 set just above, so that the filter and the entry shown agree after a
    // reload.
    FiltroResponsavel.clear();
}

// Returns false, changing nothing, for no selection and for the dashed separator entries, so the
// caller can tell whether there is anything to reload.
bool JanelaTarefas::escolheObra(int indice)
{
    const QString escolha = Combo2->itemText(indice);
    if (indice < 0 || escolha.startsWith(QLatin1String("-----")))
        return false;
    // The first entry is recognised by its position and not by its text, which may therefore be in
    // any language.
    if (indice == 0) {
        obra = QStringLiteral("todas");
        estasobras.clear();
    } else {
        obra = escolha;
        // Both fields are set together; an old set of sites left in estasobras would otherwise win
        // over the new choice in seleccao.
        estasobras = {escolha};
    }
    return true;
}

// Entry 0 and no selection both mean no filter, for which the reminder also expects empty text.
void JanelaTarefas::Combo3_Click(int indice)
{
    FiltroResponsavel = indice <= 0 ? QString() : Combo3->itemText(indice);
    CarregaFlexGrid();
}

void JanelaTarefas::Actualizar()
{
    CarregaFlexGrid();
}

// Starts at 1 because row 0 is the heading. Text that is no number reads as 0, so only real task
// IDs should be looked for. Gives -1 when the task is not in the grid, for example after a filter.
int JanelaTarefas::linhaTarefa(qint64 id) const
{
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, m_colunaId).toLongLong() == id)
            return r;
    return -1;
}

void JanelaTarefas::seleccionaCelula(int linha, int coluna)
{
    // With only the heading row the upper limit would be 0, below the lower limit of 1, and
    // std::clamp must not be called that way.
    if (MSFG->Rows() <= 1)
        return;
    linha = std::clamp(linha, 1, MSFG->Rows() - 1);
    MSFG->select(linha, coluna, linha, coluna);
}

// The cell's text becomes the current entry. When it is not among the choices, findText gives -1
// and the list opens with nothing selected.
void JanelaTarefas::mostraSobreCelula(QComboBox &lista, int linha, int coluna)
{
    const QRect c = MSFG->cellRect(linha, coluna);
    lista.setGeometry(c.left(), c.top(), std::max(c.width(), 40), lista.sizeHint().height());
    {
        // Without the blocker, setting the current entry would be signalled like a choice by the
        // user.
        const QSignalBlocker b(&lista);
        lista.setCurrentIndex(lista.findText(MSFG->TextMatrix(linha, coluna)));
    }
    lista.show();
    lista.raise();
}

// Starts on the cell's date, or on today when the cell is empty or unreadable. Signals are blocked
// meanwhile, so that presetting the day does not pass for a choice.
void JanelaTarefas::mostraCalendario(int linha, int coluna)
{
    {
        const QSignalBlocker b(Calendar1);
        Calendar1->setSelectedDate(ListaTarefas::LeData(MSFG->TextMatrix(linha, coluna)).value_or(Relogio::Hoje()));
    }
    const QRect c = MSFG->cellRect(linha, coluna);
    const QSize t = Calendar1->sizeHint();
    // Opens below the cell in the upper two thirds of the grid and above it further down. In a
    // grid 600 high, a cell at 390 opens downwards; one at 450 with a calendar 200 high puts its
    // top at 250. It never starts above the grid's edge.
    const int y = c.top() < MSFG->height() * 2 / 3 ? c.bottom() : std::max(0, c.top() - t.height());
    Calendar1->setGeometry(std::max(0, c.left() - ui::twips::toPixelsX(200)), y, t.width(), t.height());
    Calendar1->show();
    Calendar1->raise();
}

void JanelaTarefas::escondeListas()
{
    for (QWidget *w : {static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Combo4), static_cast<QWidget *>(Combo5),
                       static_cast<QWidget *>(Calendar1)})
        w->hide();
}

// Reads through a connection opened for this one load and closed at its end. Exceptions stop here,
// so callers always go on with a usable m_lista.
void JanelaTarefas::leLista(bool requisitos)
{
    try {
        const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        m_lista = ListaTarefas::Carrega(base, seleccao(requisitos), Relogio::Hoje());
    } catch (const std::exception &e) {
        qWarning() << "The site task window could not read the tasks:" << e.what();
        // Emptied on failure, so that tasks of an earlier choice are not shown or mailed under the
        // new one.
        m_lista = {};
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kJanelaNaoLeu).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
    }
}

// Common ending for failed writes: the raw error goes to the log, a translated cause to the user.
void JanelaTarefas::avisaFalha(const std::exception &e)
{
    qWarning() << "The site task window could not save:" << e.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kJanelaNaoGravou).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
}

void JanelaTarefas::EnviarEmailTarefas()
{
    // The question and the sending can let other events in, so a second click could arrive before
    // the first call has finished.
    if (m_aEnviar)
        return;
    m_aEnviar = true;
    EnviarEmail->setEnabled(false);
    Ok->setEnabled(false);
    const LembreteTarefas::Modo modo = todas() ? LembreteTarefas::Modo::Todas
                                  : estasobras.size() > 1 ? LembreteTarefas::Modo::VariasObras : LembreteTarefas::Modo::Obra;
    // Works on m_lista as last read, without loading again, so the mail matches the list on
    // screen. The person filter applies to the mail too.
    const LembreteTarefas::Envio envio =
        LembreteTarefas::EnviaComConfirmacao(PastaControlo, m_lista, modo, FiltroResponsavel, obra, dirobra, [](const QString &pergunta) {
            return MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
        });
    MsgBoxCentrada::MostraMensagens(envio.mensagens);
    // Released only after the outcome has been shown, so the window cannot be closed underneath
    // its own message.
    m_aEnviar = false;
    EnviarEmail->setEnabled(true);
    Ok->setEnabled(true);
}

void JanelaTarefas::Ok_Click()
{
    close();
}

// A show event also comes after minimising or hiding; CarregaUmaVez decides whether loading is
// due, and otherwise the cursor and focus stay where the user left them.
void JanelaTarefas::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!CarregaUmaVez([this] { return Form_Load(); }))
        return;
    MSFG->setCol(1);
    MSFG->setFocus();
}

// The size is converted back to twips, the unit leTamanho reads.
void JanelaTarefas::closeEvent(QCloseEvent *evento)
{
    if (m_aEnviar) {
        // A mail on its way: the window waits for it.
        evento->ignore();
        return;
    }
    // A window that is not on screen leaves the stored size alone.
    if (isVisible()) {
        const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
        // A maximised window keeps the size it had before.
        const QSize tamanho = isMaximized() ? normalGeometry().size() : size();
        settings::SaveSetting(app, seccao, QStringLiteral("ControleAcoesH"), QString::number(ui::twips::fromPixelsY(tamanho.height())));
        settings::SaveSetting(app, seccao, QStringLiteral("ControleAcoesW"), QString::number(ui::twips::fromPixelsX(tamanho.width())));
    }
    JanelaGrelha::closeEvent(evento);
}
