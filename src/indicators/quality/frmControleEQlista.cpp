/*
 * Edits one month's equipment list and keeps the grid in step with the file. load turns the label
 * in data into m_mes, and CarregaFlexGrid then reads the month's rows into the grid and into
 * m_linhas, where grid row r has index r - 1. GravaLinhas hands those loaded rows to
 * ListaEquipamentos together with the typed text. The button handlers and the calendar write first
 * and then call Actualizar, even after a failed write, so the grid is read again from the file.
 */
#include "indicators/quality/frmControleEQlista.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "indicators/data/ListaEquipamentos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCalendarWidget>
#include <QLabel>

namespace tw = ui::twips;
namespace le = ListaEquipamentos;

namespace {

// Text numbers for Linguagens2::Traduz; kEqContinuar is the second line of the copy question.
constexpr int kEqNaoLe = 6325;
constexpr int kEqCopiaPergunta = 6329;
constexpr int kEqEliminaPergunta = 6330;
constexpr int kEqContinuar = 615;

// One text number per grid column, in column order, read by index both for the headings and for
// the field names in the messages of a save.
const int eqCabecalhos[le::NumColunas] = {3006, 3020, 433, 8198, 8199, 8200,
                                          439};

// The manufacture date a cell holds, written on this machine or another; nothing when none.
std::optional<QDate> eqDia(const QString &texto)
{
    // The regional format gets the first try on the whole text. The fixed formats follow in order
    // until one fits, on the first ten characters, so a trailing time drops off: 2019-03-05
    // 00:00:00 is read as 2019-03-05.
    const QString t = texto.trimmed();
    QDate dia = FuncoesPublicas::regionalSettings().toDate(t, QLocale::ShortFormat);
    for (const char *formato : {"yyyy-MM-dd", "d/M/yyyy", "d-M-yyyy", "d.M.yyyy", "d/M/yy"})
        if (!dia.isValid())
            dia = QDate::fromString(t.left(10), QString::fromLatin1(formato));
    return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
}

} // namespace

frmControleEQlista::frmControleEQlista(QWidget *parent)
    : JanelaIndicadores(QStringLiteral("frmControleEQlista"), le::NumColunas, {"ControleObrasEQH", "ControleObrasEQW", 11000, 7000},
                        parent)
{
    setWindowTitle(Linguagens2::Traduz(8201));
    Inserir = CommandB::Novo(Linguagens2::Traduz(318), "Inserir", this);
    Copiar = CommandB::Novo(Linguagens2::Traduz(8202), "Copiar", this);
    Eliminar = CommandB::Novo(Linguagens2::Traduz(315), "Eliminar", this);
    // A child of the window rather than of the grid, hidden until MSFG_DblClick places it.
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->hide();
    // Captured by value in the handlers below, because they outlive this constructor.
    const QString nome = objectName();
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Copiar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Copiar_Click", [&] { Copiar_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(Calendar1, &QCalendarWidget::clicked, this,
            [this, nome](QDate dia) { GuardaEvento(nome, "Calendar1_Click", [&] { Calendar1_Click(dia); }); });
    PrimeiraColunaEditavel = le::ColData;
    UltimaColunaEditavel = le::ColObs;
    // One share per column, adding up to 1. The first two columns get no width, but their cells
    // can still be read.
    Larguras = {0, 0, 0.25, 0.30, 0.20, 0.10, 0.15};
    for (int c = 0; c < le::NumColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(eqCabecalhos[c]));
    MSFG->setColAlignment(le::ColData, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(le::ColTipo, ui::FlexGrid::flexAlignLeftCenter);
    DispoeJanela({Inserir, Copiar, Eliminar});
}

bool frmControleEQlista::load()
{
    // Marked first, so when the opener calls load before showing the window, showEvent does not
    // load again.
    m_carregada = true;
    return CarregaMes(m_data, m_mes);
}

void frmControleEQlista::showEvent(QShowEvent *evento)
{
    JanelaIndicadores::showEvent(evento);
    if (!m_carregada)
        load();
}

void frmControleEQlista::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);
    Label->hide();
    MSFG->setRows(1);
    if (!m_mes)
        return;
    // Cleared before the read and filled again in the last step, so after a failed read
    // GravaLinhas cannot pick up rows of an earlier load.
    m_linhas.clear();
    std::vector<le::Linha> linhas;
    try {
        linhas = le::Carrega(PastaControlo, *m_mes);
    } catch (const std::exception &) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEqNaoLe).arg(le::Caminho(PastaControlo)), MsgBoxCentrada::Ok);
        return;
    }
    // Each column takes the length of its field in the file.
    if (const std::optional<db::TableDef> tabela = le::Tabela(PastaControlo))
        for (int c = le::ColTipo; c <= le::ColObs; ++c)
            LimitaColuna(c, *tabela, le::Campo(c));
    // Row 0 is the heading, so record i sits in grid row i + 1.
    MSFG->setRows(1 + int(linhas.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const le::Linha &l = linhas[std::size_t(r - 1)];
        MSFG->setTextMatrix(r, le::ColId, QString::number(l.id));
        MSFG->setTextMatrix(r, le::ColTipo, l.tipo);
        MSFG->setTextMatrix(r, le::ColNome, l.nome);
        MSFG->setTextMatrix(r, le::ColDataFb, l.datafb);
        MSFG->setTextMatrix(r, le::ColEstado, l.estado);
        MSFG->setTextMatrix(r, le::ColObs, l.obs);
    }
    // Handed over last, because the loop above still reads from linhas.
    m_linhas = std::move(linhas);
}

// Takes the records from m_linhas rather than from the cells, so le::Grava receives them as they
// were loaded. The result also tells Calendar1_Click whether to select the cell.
bool frmControleEQlista::GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto)
{
    std::vector<le::Linha> lidas;
    // The heading row and rows beyond the loaded list are passed over; grid row 5 picks
    // m_linhas[4].
    for (const int r : linhas)
        if (r >= 1 && std::size_t(r - 1) < m_linhas.size())
            lidas.push_back(m_linhas[std::size_t(r - 1)]);
    try {
        std::vector<MensagemGravacao::Campo> campos;
        for (int c = le::ColTipo; c <= le::ColObs; ++c)
            campos.push_back({le::Campo(c), Linguagens2::Traduz(eqCabecalhos[c]), {}});
        return MensagemGravacao::Avisa(le::Grava(PastaControlo, lidas, coluna, texto), campos);
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
        return false;
    }
}

void frmControleEQlista::Procurar()
{
    ProcuraTexto();
}

// The label in m_data tells le::Insere which month the new row belongs to.
void frmControleEQlista::Inserir_Click()
{
    try {
        le::Insere(PastaControlo, m_data);
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
    }
    Actualizar();
}

void frmControleEQlista::Copiar_Click()
{
    // The question comes before the test for a month; a refusal or a missing month ends here with
    // nothing copied.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEqCopiaPergunta) + QLatin1Char('\n') + Linguagens2::Traduz(kEqContinuar), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim || !m_mes)
        return;
    try {
        le::CopiaMesAnterior(PastaControlo, *m_mes, m_data);
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
    }
    Actualizar();
}

void frmControleEQlista::Eliminar_Click()
{
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEqEliminaPergunta), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    // The heading row may be the current one when the list is empty, and it has no record to
    // delete.
    if (MSFG->Row() < MSFG->FixedRows())
        return;
    try {
        // The Id is read from the current row, so one record is deleted even when several rows are
        // selected.
        le::Elimina(PastaControlo, MSFG->TextMatrix(MSFG->Row(), le::ColId).toLongLong());
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
    }
    Actualizar();
}

void frmControleEQlista::MSFG_DblClick()
{
    if (MSFG->Col() != le::ColDataFb || MSFG->Row() < MSFG->FixedRows())
        return;
    // Remembered because the date is picked later, when another cell may be the current one.
    m_linhaCalendario = MSFG->Row();
    const std::optional<QDate> dia = eqDia(MSFG->TextMatrix(m_linhaCalendario, le::ColDataFb));
    // A cell without a readable date opens the calendar on today.
    Calendar1->setSelectedDate(dia.value_or(Relogio::Hoje()));
    const QRect celula = MSFG->cellRect(MSFG->Row(), MSFG->Col());
    // Sized before it is placed, since the limits below use its width and height.
    Calendar1->adjustSize();
    const QPoint canto = MSFG->mapTo(this, celula.topLeft());
    // Keeps the calendar inside the window: in a window 800 wide, a calendar 300 wide over a cell
    // at 600 moves back to 500. The inner max keeps the upper limit from falling below 0, which
    // std::clamp requires, when the window is smaller than the calendar.
    Calendar1->move(std::clamp(canto.x(), 0, std::max(0, width() - Calendar1->width())),
                    std::clamp(canto.y(), 0, std::max(0, height() - Calendar1->height())));
    Calendar1->show();
    Calendar1->raise();
}

void frmControleEQlista::Calendar1_Click(const QDate &dia)
{
    Calendar1->hide();
    // The grid may have been reloaded with fewer rows while the calendar was open, so the
    // remembered row is checked again.
    if (m_linhaCalendario < MSFG->FixedRows() || m_linhaCalendario >= MSFG->Rows())
        return;
    // The regional short format is also the first one eqDia tries when the cell is read again.
    const QString texto = FuncoesPublicas::regionalSettings().toString(dia, QLocale::ShortFormat);
    if (GravaLinhas({m_linhaCalendario}, le::ColDataFb, texto))
        MSFG->select(m_linhaCalendario, le::ColDataFb, m_linhaCalendario, le::ColDataFb);
    Actualizar();
}
