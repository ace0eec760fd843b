/*
 * Lists the employees with their travel allowance for one month, lets the amount be typed, and
 * prints the sheets. Grid row r shows m_lista[r - 1]; Actualizar rebuilds both together, and the
 * handlers rely on that match to get from the current row to its employee. Form_Load must succeed
 * first, since it opens the database and sets estadata, the first day of the month shown. A typed
 * amount passes through GravaCelula to the database, then into m_lista and the cell, and is
 * compared with the days the register supports; printing repeats that comparison before each
 * sheet.
 */
#include "hr/employees/frmAC.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/data/BaseControlo.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/employees/ImprimirAjudasCusto.h"
#include "hr/employees/frmAC2.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kAcNaoAbre = 1002;
constexpr int kAcSair = 204;
constexpr int kAcSemDireito = 6789;
constexpr int kAcValorNaoNumero = 6780;
constexpr int kAcSemDiaria = 6781;
constexpr int kAcNaoGravou = 6783;
constexpr int kAcNaoLeu = 6784;
// Its text takes four arguments, in this order: the name, the amount, the number of days and the
// highest amount they allow.
constexpr int kAcNaoCabe = 6786;
constexpr int kAcEliminar = 6788;
constexpr int kAcAzul = 0xFF0000; // BGR: the non-workers' rows

void acAvisa(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Aviso);
}

QString acData(const std::optional<QDate> &d)
{
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The minimum of 1335 by 375 twips is 89 by 25 pixels at 96 dpi; Form_Load widens a button whose
// caption needs more.
CommandB *acBotao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new CommandB(pai);
    b->setObjectName(QLatin1String(nome));
    b->setCaption(legenda);
    b->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));
    return b;
}

} // namespace

frmAC::frmAC(QWidget *parent) : JanelaGrelha(QStringLiteral("frmAC"), parent)
{
    setWindowTitle(Linguagens2::Traduz(9132));
    // Has to come before the connections, which need the widgets it creates. As the bar gets its
    // value of 100 in there, that first change reaches no handler.
    montaJanela();
    const QString nome = objectName();
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    // Bound to clicked, which a change made by code does not emit, so the list is reloaded when
    // the user toggles the box.
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_Click", [&] { Actualizar(); }); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Inserir, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(UserControl11, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "UserControl11_Click", [&] { UserControl11_Click(); }); });
    connect(UserControl12, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "UserControl12_Click", [&] { UserControl12_Click(); }); });
}

frmAC::~frmAC() = default;

void frmAC::montaJanela()
{
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setCols(7);
    MSFG->setRows(1);
    MSFG->setWordWrap(true);
    MSFG->setAllowBigSelection(true);
    const QString cabecalhos[] = {"ID", Linguagens2::Traduz(4137), Linguagens2::Traduz(9133), Linguagens2::Traduz(9134),
                                  Linguagens2::Traduz(9135), "", Linguagens2::Traduz(9136)};
    for (int c = 0; c < 7; ++c)
        MSFG->setTextMatrix(0, c, c == ColId ? QStringLiteral("ID") : cabecalhos[c]);
    for (int c = ColAdmissao; c < 7; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // The month's value is the one column typed into.
    PrimeiraColunaEditavel = ColValor;
    UltimaColunaEditavel = ColValor;

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    VScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The bar serves as a month stepper: it rests at 100, the middle of its range, so that it can
    // move either way, and VScroll1_Change puts it back after each move.
    VScroll1->setRange(0, 200);
    VScroll1->setValue(100);
    // Without tracking a drag reports its value on release, so one drag is one step and not a
    // month for each position passed.
    VScroll1->setTracking(false);
    VScroll1->setFixedWidth(ui::twips::toPixelsX(1200));
    Check1 = new QCheckBox(Linguagens2::Traduz(9137), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Inserir = acBotao(this, "Inserir", Linguagens2::Traduz(9138));
    Eliminar = acBotao(this, "Eliminar", Linguagens2::Traduz(9139));
    UserControl11 = acBotao(this, "UserControl11", Linguagens2::Traduz(9140));
    UserControl12 = acBotao(this, "UserControl12", Linguagens2::Traduz(9141));
    Ok = acBotao(this, "Ok", Linguagens2::Traduz(kAcSair));

    auto *mes = new QVBoxLayout;
    mes->setSpacing(2);
    mes->addWidget(Label1);
    mes->addWidget(VScroll1);
    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(ui::twips::toPixelsX(30), 0, ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    barra->addLayout(mes);
    barra->addSpacing(8);
    barra->addWidget(Check1);
    barra->addSpacing(8);
    barra->addWidget(Inserir);
    barra->addWidget(Eliminar);
    barra->addWidget(UserControl11);
    barra->addWidget(UserControl12);
    barra->addStretch(1);
    barra->addWidget(Ok);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(ui::twips::toPixelsY(60));
    janela->addWidget(MSFG, 1);
    janela->addLayout(barra);
}

// Returns false, with the reason already shown, when the database does not open; nothing else of
// the window is set up then.
bool frmAC::Form_Load()
{
    // Pay, dates and allowances of the staff: for the HR staff only. The two flags the list
    // shows are the steps this window brings an older file up to.
    EsquemaRecursosHumanos::Abertura abertura = EsquemaRecursosHumanos::AbreJanela(kAcSemDireito, 8, 9);
    if (!abertura.base) {
        acAvisa(abertura.erro);
        return false;
    }
    BdAjudasCusto = *abertura.base;

    // The style comes before the button widths, which are measured with the font it sets, and both
    // come before minimumSizeHint, which depends on those widths.
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // The buttons are as wide as their captions in the font just set.
    for (CommandB *b : {Inserir, Eliminar, UserControl11, UserControl12, Ok})
        b->setMinimumWidth(std::max(ui::twips::toPixelsX(1335), b->fontMetrics().horizontalAdvance(b->Caption()) + 16));
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    resize(ui::twips::toPixelsX(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleACW"), 8000)),
           ui::twips::toPixelsY(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleACH"), 8000)));
    // A stored size may be smaller than the button bar now needs, for instance after a change of
    // font or language.
    resize(size().expandedTo(minimumSizeHint()));
    const QDate hoje = Relogio::Hoje();
    // Kept on day 1, so that adding months does not shift the day and the comparison with the
    // limit in VScroll1_Change is one of whole months.
    estadata = QDate(hoje.year(), hoje.month(), 1);
    m_ultimaPosicao = 100;
    Actualizar();
    return true;
}

// Reads the month again and refills the grid. It ends with row 1 current, or the header when the
// list is empty, so a caller that wants another row must set it afterwards.
void frmAC::Actualizar()
{
    Label1->setText(Linguagens2::FormataData(estadata, QStringLiteral("MMM/yyyy")));
    CargaGrelha carga(*MSFG);
    EsqueceRealce();
    try {
        m_lista = AjudasMes::Carrega(BdAjudasCusto, estadata);
    } catch (const std::exception &e) {
        qWarning() << "The employees list could not be read:" << e.what();
        // The previous month's rows must not stay under the new month's label, so after a failed
        // read the grid is left with its header alone.
        m_lista.clear();
        acAvisa(Linguagens2::Traduz(kAcNaoLeu).arg(Linguagens2::CausaTraduzida(e)));
    }
    MSFG->setRows(1 + int(m_lista.size()));
    int visiveis = 0;
    const bool todos = Check1->isChecked();
    for (int i = 0; i < int(m_lista.size()); ++i) {
        const AjudasMes::Funcionario &f = m_lista[std::size_t(i)];
        const int r = i + 1;
        MSFG->setTextMatrix(r, ColId, QString::number(f.id));
        MSFG->setTextMatrix(r, ColNome, f.nome);
        MSFG->setTextMatrix(r, ColAdmissao, acData(f.admissao));
        MSFG->setTextMatrix(r, ColSaida, f.saida ? acData(f.saida) : QStringLiteral("---"));
        // An amount of 0 is shown as an empty cell, and GravaCelula reads an empty cell back as 0.
        MSFG->setTextMatrix(r, ColValor,
                            f.centimos ? FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(f.centimos, 2), 2) : QString());
        MSFG->setTextMatrix(r, ColLinha, f.linha ? QString::number(*f.linha) : QString());
        MSFG->setTextMatrix(r, ColDirObra, f.dirObra ? QStringLiteral("s") : QString());
        const bool mostra = todos || f.visivel(estadata);
        // Employees outside the month are hidden with height 0, not left out, which keeps row r on
        // m_lista[r - 1]. CalculaAjudasMes skips rows by the same height.
        MSFG->setRowHeight(r, mostra ? -1 : 0);
        if (mostra)
            ++visiveis;
        for (int c = 0; c < 7; ++c) {
            // The colour goes to the current cell, so the fill has to move through every cell; the
            // position is set again after the loop.
            MSFG->setRow(r);
            MSFG->setCol(c);
            MSFG->setCellForeColor(f.naoOperario ? kAcAzul : 0);
        }
    }
    // The heading counts the rows shown, not those loaded: with 30 employees read and 12 visible
    // it says 12.
    MSFG->setTextMatrix(0, ColNome,
                        Linguagens2::Traduz(4137) + QStringLiteral(" (%1 ").arg(visiveis) + Linguagens2::Traduz(9142) + QLatin1Char(')'));
    MSFG->setRow(MSFG->Rows() > 1 ? 1 : 0);
    MSFG->setCol(ColNome);
}

// Gives 0 for the header and for a row out of range, which the handlers take as no employee. Any
// other result also means that linha - 1 is a valid index into m_lista.
qint64 frmAC::idLinha(int linha) const
{
    if (linha < 1 || linha >= MSFG->Rows())
        return 0;
    return MSFG->TextMatrix(linha, ColId).toLongLong();
}

void frmAC::Form_Resize()
{
    namespace tw = ui::twips;
    // Works in twips and leaves 320 of them unassigned; a very narrow grid gives 0, not a negative
    // width.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // The shares add up to 1. A grid 8320 wide shares out 8000: 4000, 1040, 1040, 1280 and 640.
    // Columns 0 and 5 get no width, yet their texts can still be read from the grid.
    const double partes[] = {0, 0.50, 0.13, 0.13, 0.16, 0, 0.08};
    for (int c = 0; c < 7; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    MSFG->setRowHeight(0, 1000);
    JanelaGrelha::Form_Resize();
}

void frmAC::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    MSFG->setCol(ColNome);
    // With the focus in the grid from the start, Escape and the other keys reach MSFG_KeyDown
    // without a click.
    MSFG->setFocus();
}

// Moves one month forward or back by the direction alone: 101 and 150 both mean the next month.
void frmAC::VScroll1_Change(int posicao)
{
    if (posicao == m_ultimaPosicao)
        return;
    const QDate hoje = Relogio::Hoje();
    const QDate limite = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
    const QDate novo = estadata.addMonths(posicao > m_ultimaPosicao ? 1 : -1);
    {
        // Putting the bar back changes its value too; without the blocker that change would call
        // this method again, as a step the other way.
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(100);
    }
    m_ultimaPosicao = 100;
    // Allowances are attributed up to the month after this one.
    if (novo > limite)
        return;
    estadata = novo;
    Actualizar();
    DesenhaMoldura();
}

void frmAC::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Escape closes the window and is not passed on to the base class.
    if (KeyCode == ui::vbKeyEscape) {
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Stores an amount typed for an employee and returns true once it is in the database, the list and
// the cell. A false result means that nothing typed was taken over; refused text, a missing daily
// rate and a failed save each end that way.
bool frmAC::GravaCelula(int linha, int coluna, const QString &texto)
{
    const qint64 id = idLinha(linha);
    if (coluna != ColValor || id == 0)
        return false;
    const QString limpo = texto.trimmed();
    // Empty text keeps this 0, so clearing the cell stores an allowance of 0 and does not count as
    // an invalid number.
    std::optional<qint64> centimos = qint64(0);
    if (!limpo.isEmpty()) {
        // An amount no money field holds is refused with the limit.
        bool recusado = false;
        const std::optional<double> v = FuncoesPublicas::LeMontante(limpo, MSFG->TextMatrix(0, ColValor).trimmed(), recusado);
        if (recusado)
            return false;
        // Text that is no number, a negative amount and one that EmUnidades cannot turn into cents
        // all end as no value and share the message below.
        centimos = v && *v >= 0 ? FuncoesPublicas::EmUnidades(*v, 2) : std::nullopt;
    }
    if (!centimos) {
        acAvisa(Linguagens2::Traduz(kAcValorNaoNumero).arg(limpo));
        return false;
    }
    // Read before anything is saved, because the amount stored is worked out from the daily rate;
    // without one the edit is dropped.
    const std::optional<qint64> diaria = this->diaria();
    if (!diaria)
        return false;
    const qint64 valor = AjudasMes::PisoQuartos(*centimos, *diaria);
    // A reference into the list, so the assignments after the save update the employee itself. It
    // would not survive a reload, as Actualizar replaces m_lista.
    AjudasMes::Funcionario &f = m_lista[std::size_t(linha - 1)];
    db::SaveResult r;
    try {
        r = AjudasMes::GravaValor(BdAjudasCusto, f, estadata, valor);
    } catch (const std::exception &e) {
        qWarning() << "The allowance could not be saved:" << e.what();
        acAvisa(Linguagens2::Traduz(kAcNaoGravou).arg(Linguagens2::CausaTraduzida(e)));
        return false;
    }
    const auto quantia = [](const db::Value &v) { return FuncoesPublicas::FormataNumero(v.toDouble(), 2); };
    if (!MensagemGravacao::Avisa(r, {{QStringLiteral("valorajuda"), f.nome, quantia}})) {
        // Shown again as stored, once the edit has ended.
        QMetaObject::invokeMethod(this, "Actualizar", Qt::QueuedConnection);
        return false;
    }
    // The list has to follow the save: VerificaDias and the printing read f.centimos, and the next
    // save of this row is handed f again with its new key and value.
    f.centimos = valor;
    f.linha = r.key.toLong();
    f.lido = FuncoesPublicas::DeUnidades(valor, 2);
    // Filled from valor and not from the typed text, so the cell shows the amount that was stored.
    MSFG->setTextMatrix(linha, ColValor, valor ? FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(valor, 2), 2) : QString());
    // The value typed on the current row is checked at once against the register's days.
    if (valor > 0 && linha == MSFG->Row())
        VerificaDias(f, *diaria);
    return true;
}

// Reads the setting on each call, so a changed rate applies from the next edit or print run.
// Without a setting 39,83 is used; a rate that cannot be read is reported here, and the callers
// just stop.
std::optional<qint64> frmAC::diaria()
{
    const std::optional<qint64> d = AjudasMes::LeDiaria(
        settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AjudasdeCusto"), QStringLiteral("39,83")));
    if (!d)
        acAvisa(Linguagens2::Traduz(kAcSemDiaria));
    return d;
}

// Returns the employee's days when they cover f.centimos, so a new amount must be in f before the
// call. No result means either a failed read or an amount too high; both have been reported by
// then, and a caller needs no message of its own.
std::optional<AjudasMes::DiasAjudas> frmAC::VerificaDias(const AjudasMes::Funcionario &f, qint64 diaria)
{
    AjudasMes::DiasAjudas dias;
    try {
        // The works database is opened read-only for this one check and closed when the block
        // ends.
        const db::Database obras = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        dias = AjudasMes::DiasEmObra(BdAjudasCusto, obras, f.id, estadata, diaria);
    } catch (const std::exception &e) {
        qWarning() << "The register days of an allowance could not be read:" << e.what();
        acAvisa(Linguagens2::Traduz(kAcNaoLeu).arg(Linguagens2::CausaTraduzida(e)));
        return std::nullopt;
    }
    if (dias.cabe(f.centimos))
        return dias;
    auto quantia = [](qint64 c) { return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(c, 2), 2); };
    acAvisa(Linguagens2::Traduz(kAcNaoCabe).arg(f.nome, quantia(f.centimos), QString::number(dias.linhas.size()), quantia(dias.maximo)));
    return std::nullopt;
}

void frmAC::UserControl11_Click()
{
    const int linha = MSFG->Row();
    if (idLinha(linha) == 0)
        return;
    const QString pergunta = Linguagens2::Traduz(9143)
                                 .arg(m_lista[std::size_t(linha - 1)].nome);
    // The answer picks the range and does not cancel: yes takes all the rows, anything else the
    // current one.
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim)
        CalculaAjudasMes(1, MSFG->Rows() - 1, true);
    else
        CalculaAjudasMes(linha, linha, true);
}

// Checks the rows from primeira to ultima, both included, and prints those whose amount fits. An
// employee who fails the check is skipped and the run goes on with the next.
void frmAC::CalculaAjudasMes(int primeira, int ultima, bool imprime)
{
    const std::optional<qint64> diaria = this->diaria();
    if (!diaria)
        return;
    for (int linha = std::max(primeira, 1); linha <= ultima && linha < MSFG->Rows(); ++linha) {
        const AjudasMes::Funcionario &f = m_lista[std::size_t(linha - 1)];
        // Hidden rows are left out, so a run over the whole list covers the employees the check
        // box currently shows, less those without an amount.
        if (MSFG->RowHeight(linha) == 0 || f.centimos <= 0)
            continue;
        const std::optional<AjudasMes::DiasAjudas> dias = VerificaDias(f, *diaria);
        if (!dias || !imprime)
            continue;
        // Created with the first sheet to print and kept for later runs, so a run that prints
        // nothing creates no target. If none can be had, the run ends.
        if (!Doc)
            Doc = print::createTarget(print::TargetPreview);
        if (!Doc)
            return;
        ImprimirAjudasCusto::Imprimir(this, *Doc, ImprimirAjudasCusto::DoMes(f.nome, estadata, *dias, f.centimos));
    }
}

void frmAC::UserControl12_Click()
{
    const int linha = MSFG->Row();
    const qint64 id = idLinha(linha);
    if (id == 0)
        return;
    auto *folha = qobject_cast<frmAC2 *>(WindowRegistry::create(QStringLiteral("frmAC2")));
    // The cast also gives null when the registry returns no window or one of another class.
    if (!folha)
        return;
    // The employee and the month are handed over before the window is shown.
    folha->Abre(id, m_lista[std::size_t(linha - 1)].nome, estadata);
    WindowRegistry::show(folha);
}

void frmAC::Inserir_Click()
{
    try {
        AjudasMes::Insere(BdAjudasCusto, estadata);
    } catch (const std::exception &e) {
        qWarning() << "The month's allowances could not be added:" << e.what();
        acAvisa(Linguagens2::Traduz(kAcNaoGravou).arg(Linguagens2::CausaTraduzida(e)));
        return;
    }
    Actualizar();
    // Actualizar has put the position on the first row, so the move to the last one must follow
    // it.
    MSFG->setRow(MSFG->Rows() - 1);
    MSFG->setCol(ColNome);
    DesenhaMoldura();
}

void frmAC::Eliminar_Click()
{
    const int linha = MSFG->Row();
    const qint64 id = idLinha(linha);
    if (id == 0)
        return;
    // Deleting needs an explicit yes; any other result of the box leaves the data alone.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAcEliminar).arg(m_lista[std::size_t(linha - 1)].nome), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        AjudasMes::Elimina(BdAjudasCusto, id);
    } catch (const std::exception &e) {
        qWarning() << "The allowance could not be deleted:" << e.what();
        acAvisa(Linguagens2::Traduz(kAcNaoGravou).arg(Linguagens2::CausaTraduzida(e)));
        // Leaves without a reload, so after a failure the grid keeps its rows and its position.
        return;
    }
    Actualizar();
}

void frmAC::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    const qint64 id = idLinha(linha);
    if (id == 0)
        return;
    if (!WindowRegistry::isRegistered(QStringLiteral("frmACEditar"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QStringLiteral("frmACEditar")));
    if (!janela)
        return;
    // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed twice.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->setProperty("FuncionarioID", id);
    ui::dialogHost().runModal(*janela);
    // Runs however the editor was closed, as its changes may affect names, dates or the order of
    // the rows.
    Actualizar();
    // The row is restored by number, and the list may have become shorter meanwhile.
    if (linha < MSFG->Rows())
        MSFG->setRow(linha);
    DesenhaMoldura();
}

void frmAC::Procurar()
{
    // With the header alone there is nothing to search.
    if (MSFG->Rows() > 1)
        FuncoesPublicas::ProcurarTexto(*MSFG, ColNome, 0);
}

void frmAC::Ok_Click()
{
    // Goes through closeEvent, so this button saves the window's size as well.
    close();
}

void frmAC::closeEvent(QCloseEvent *evento)
{
    // A window that was never shown does not overwrite the stored size with one the user has not
    // seen.
    if (isVisible()) {
        const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
        // Saved in twips, the unit Form_Load reads: 800 pixels at 96 dpi are stored as 12000,
        // which keeps the size comparable across screen resolutions.
        settings::SaveSetting(app, seccao, QStringLiteral("ControleACH"), QString::number(ui::twips::fromPixelsY(height())));
        settings::SaveSetting(app, seccao, QStringLiteral("ControleACW"), QString::number(ui::twips::fromPixelsX(width())));
    }
    JanelaGrelha::closeEvent(evento);
}
