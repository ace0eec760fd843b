/*
 * Keeps an editable list of days, m_dias, and shows it as a grid whose row r stands for entry r -
 * 1. Picks from the two floating lists, typed sites and pasted cells change the day first;
 * mostraLinha then copies its texts back to the grid, and CalculaLinha writes the percentage, the
 * amount and the total. The constructor opens an empty sheet for the current month, and Abre
 * replaces it with an employee's month, reading the daily rate and the sites offered. Amounts are
 * held as whole cents and formatted on display. Of all this, closing the window saves just its
 * size.
 */
#include "hr/employees/frmAC2.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/data/BaseControlo.h"
#include "hr/data/AjudasMes.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/employees/ImprimirAjudasCusto.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kAc2Sair = 204;
constexpr int kAc2SemDiaria = 6781;
constexpr int kAc2NaoLeu = 6784;
constexpr long kAc2FimDeSemana = 0x96D2D2; // BGR of RGB(210, 210, 150)

// Takes whole cents and gives text with two decimals and the currency symbol: 3983 cents reads as
// 39.83, in the number format in use, followed by the symbol.
QString ac2Quantia(qint64 centimos)
{
    return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2) + SimboloMoeda;
}

// The window size is saved and read back under this application name and the section below, so
// both must stay the same for closeEvent and the constructor to meet.
const QString &ac2App()
{
    static const QString app = QStringLiteral("VidAdud");
    return app;
}

const QString &ac2Seccao()
{
    static const QString seccao = QStringLiteral("Settings");
    return seccao;
}

} // namespace

// Builds the widgets first, because the connections, the style and the sizes below all need them
// to exist.
frmAC2::frmAC2(QWidget *parent) : JanelaGrelha(QStringLiteral("frmAC2"), parent)
{
    setWindowTitle(Linguagens2::Traduz(9132));
    montaJanela();
    // The name is captured by value in the handlers, since they run long after this local variable
    // is gone.
    const QString nome = objectName();
    // QComboBox emits activated when the user picks an item, even the one already selected, and
    // not when code moves the index. So the setCurrentIndex in colocaLista writes nothing into a
    // day, and picking the preselected item still counts.
    connect(Combo1, &QComboBox::activated, this, [this, nome](int i) { GuardaEvento(nome, "Combo1_Click", [&] { Combo1_Click(i); }); });
    connect(Combo2, &QComboBox::activated, this, [this, nome](int i) { GuardaEvento(nome, "Combo2_Click", [&] { Combo2_Click(i); }); });
    connect(Ok, &CommandB::Click, this, [this] { close(); });
    connect(UserControl11, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "UserControl11_Click", [&] { UserControl11_Click(); }); });

    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // Measured after the style is applied, as the caption's width depends on the font; the 16
    // pixels leave room around the text.
    for (CommandB *b : {Ok, UserControl11})
        b->setMinimumWidth(std::max(ui::twips::toPixelsX(1335), b->fontMetrics().horizontalAdvance(b->Caption()) + 16));
    // The size is stored in twips, 8800 by 6500 when none was saved, so it does not depend on the
    // screen's resolution.
    resize(ui::twips::toPixelsX(settings::GetSettingNumber(ac2App(), ac2Seccao(), QStringLiteral("ControleACW2"), 8800)),
           ui::twips::toPixelsY(settings::GetSettingNumber(ac2App(), ac2Seccao(), QStringLiteral("ControleACH2"), 6500)));
    // A saved size smaller than the layout needs is enlarged to the minimum.
    resize(size().expandedTo(minimumSizeHint()));
    // Employee 0 means no employee: the days of the current month are laid out, but neither the
    // rate nor the sites are read.
    Abre(0, QString(), QDate(Relogio::Hoje().year(), Relogio::Hoje().month(), 1));
}

// Defined here and not in the header, where PrintSurface is just declared: the unique_ptr in Doc
// needs the complete type to destroy it.
frmAC2::~frmAC2() = default;

// Creates the grid's columns, the two lists, the labels and the buttons. The last of the eight
// columns has no title and no name in Coluna, and Form_Resize gives it no width.
void frmAC2::montaJanela()
{
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setCols(8);
    MSFG->setRows(1);
    MSFG->setWordWrap(true);
    const QString titulos[] = {"ID", Linguagens2::Traduz(3020), Linguagens2::Traduz(7237), Linguagens2::Traduz(9144),
                               Linguagens2::Traduz(9145), Linguagens2::Traduz(9146), Linguagens2::Traduz(9147), ""};
    for (int c = 0; c < 8; ++c)
        MSFG->setTextMatrix(0, c, c == ColId ? QStringLiteral("ID") : titulos[c]);
    MSFG->setColAlignment(ColSaida, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(ColChegada, ui::FlexGrid::flexAlignCenterCenter);
    // The site may be typed; the hours are picked.
    PrimeiraColunaEditavel = ColObra;
    UltimaColunaEditavel = ColObra;
    GravaApenasLinhaEdicao = true;

    // Both lists stay out of the layout: they are children of the window that colocaLista lays
    // over the current cell, and they remain hidden until then.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(FolhaDiaria::Horas());
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    Combo1->hide();
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    FuncoesPublicas::AjustaAlturaListaCombo(Combo2, 60);
    Combo2->hide();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    soma = new QLabel(this);
    soma->setObjectName(QStringLiteral("soma"));
    soma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UserControl11 = CommandB::Novo(Linguagens2::Traduz(110), "UserControl11", this);
    Ok = CommandB::Novo(Linguagens2::Traduz(kAc2Sair), "Ok", this);
    for (CommandB *b : {Ok, UserControl11})
        b->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(ui::twips::toPixelsX(30), 0, ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    barra->addWidget(Label1);
    barra->addSpacing(8);
    barra->addWidget(UserControl11);
    barra->addStretch(1);
    barra->addWidget(soma);
    barra->addSpacing(8);
    barra->addWidget(Ok);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(ui::twips::toPixelsY(60));
    janela->addWidget(MSFG, 1);
    janela->addLayout(barra);
}

// Starts the sheet again for another employee or month. Loading the grid replaces m_dias, so
// whatever had been filled in is dropped.
void frmAC2::Abre(qint64 funcionario, const QString &nome, const QDate &mes)
{
    estefuncionario = funcionario;
    EsteNome = nome;
    // Any day of the month will do: 17 May becomes 1 May, the day from which the rows are built.
    estadata = QDate(mes.year(), mes.month(), 1);
    if (!nome.isEmpty())
        setWindowTitle(nome);
    Label1->setText(Linguagens2::FormataData(estadata, QStringLiteral("MMM/yyyy")));
    // Cleared before reading, so that a rate that cannot be read leaves 0 and not the rate of the
    // sheet opened before. The days can still be filled in, with amounts worked out from 0.
    m_diaria = 0;
    if (funcionario != 0) {
        const std::optional<qint64> diaria = AjudasMes::LeDiaria(
            settings::GetSetting(ac2App(), ac2Seccao(), QStringLiteral("AjudasdeCusto"), QStringLiteral("39,83")));
        if (diaria)
            m_diaria = *diaria;
        else
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAc2SemDiaria), MsgBoxCentrada::Aviso);
    }
    CarregaFlexGrid();

    // The sites offered: the register's of the month, else the active works with allowances.
    // A file that cannot be read leaves only the empty item; a site may still be typed.
    Combo2->clear();
    // The empty item has index 0, the one colocaLista falls back to when the cell's text is not in
    // the list; picking it clears the site.
    Combo2->addItem(QString());
    if (funcionario != 0) {
        try {
            const db::Database rh = db::Database::open(EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
            const db::Database obras = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
            Combo2->addItems(FolhaDiaria::Obras(rh, obras, funcionario, estadata));
        } catch (const std::exception &e) {
            qWarning() << "The sites of the allowance sheet could not be read:" << e.what();
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAc2NaoLeu).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        }
    }
}

// Replaces the days with fresh ones and writes a row for each, so a month of 31 days gives 32 rows
// with the header. Pointers obtained earlier from dia() no longer hold after this.
void frmAC2::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    m_dias = FolhaDiaria::Dias(estadata);
    MSFG->setRows(1 + int(m_dias.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        for (int c = 0; c < MSFG->Cols(); ++c)
            MSFG->setTextMatrix(r, c, QString());
        MSFG->setTextMatrix(r, ColData, m_dias[std::size_t(r - 1)].data.toString(QStringLiteral("dd/MM/yyyy")));
        if (m_dias[std::size_t(r - 1)].fimDeSemana()) {
            // The back colour goes to the current cell, so the row and column are moved along the
            // weekend's cells, one at a time.
            MSFG->setRow(r);
            for (int c = 0; c < MSFG->Cols(); ++c) {
                MSFG->setCol(c);
                MSFG->setCellBackColor(kAc2FimDeSemana);
            }
        }
    }
    // Brings the current cell back from wherever the colouring left it, to the first day, or to
    // the header if there are no days.
    MSFG->setRow(MSFG->Rows() > 1 ? 1 : 0);
    MSFG->setCol(ColData);
    soma->setText(ac2Quantia(0));
}

// Turns a grid row into its day: row 1 is m_dias[0]. The header and rows past the end give null,
// which each caller tests before editing. The pointer leads into m_dias, so writing through it
// changes the sheet.
FolhaDiaria::Dia *frmAC2::dia(int linha)
{
    if (linha < 1 || linha > int(m_dias.size()))
        return nullptr;
    return &m_dias[std::size_t(linha - 1)];
}

qint64 frmAC2::total() const
{
    return FolhaDiaria::Total(m_dias, m_diaria);
}

// Copies the site and the two hours from the day to the grid. The percentage and the amount are
// left to CalculaLinha.
void frmAC2::mostraLinha(int linha)
{
    const FolhaDiaria::Dia *d = dia(linha);
    if (!d)
        return;
    MSFG->setTextMatrix(linha, ColObra, d->obra);
    MSFG->setTextMatrix(linha, ColSaida, d->saida);
    MSFG->setTextMatrix(linha, ColChegada, d->chegada);
}

// Works on the grid's current row, so the row must be selected beforehand. A day whose hours give
// no percentage counts as 0 %. The total is summed again over all days, even when the current row
// is not a day.
void frmAC2::CalculaLinha()
{
    const int linha = MSFG->Row();
    if (const FolhaDiaria::Dia *d = dia(linha)) {
        const int p = d->percentagem().value_or(0);
        MSFG->setTextMatrix(linha, ColPercentagem, QString::number(p) + QStringLiteral(" %"));
        MSFG->setTextMatrix(linha, ColValor, ac2Quantia(FolhaDiaria::Valor(p, m_diaria)));
    }
    soma->setText(ac2Quantia(total()));
}

// Lays a list over the current cell. The cell's position is in twips from the grid's corner, so it
// is converted to pixels and added to the grid's place in the window.
void frmAC2::colocaLista(QComboBox *lista)
{
    const QPoint canto = MSFG->mapTo(this, QPoint(0, 0));
    const int altura = lista->sizeHint().height();
    lista->setGeometry(canto.x() + ui::twips::toPixelsX(MSFG->CellLeft()), canto.y() + ui::twips::toPixelsY(MSFG->CellTop()),
                       std::max(ui::twips::toPixelsX(MSFG->CellWidth()), 40), altura);
    // findText gives -1 for a text that is not in the list, such as a typed site; index 0 is then
    // selected.
    const int i = lista->findText(MSFG->TextMatrix(MSFG->Row(), MSFG->Col()));
    lista->setCurrentIndex(std::max(i, 0));
    lista->show();
    lista->raise();
}

void frmAC2::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base class handles the click first, and the current cell is read after it.
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    const int coluna = MSFG->Col();
    if (!dia(MSFG->Row())) {
        Combo1->hide();
        Combo2->hide();
        return;
    }
    if (coluna == ColObra) {
        Combo1->hide();
        colocaLista(Combo2);
    } else if (coluna == ColSaida || coluna == ColChegada) {
        Combo2->hide();
        colocaLista(Combo1);
    } else {
        Combo1->hide();
        Combo2->hide();
    }
}

// Combo1 serves both hour columns, so the grid's current column tells whether the pick is a
// departure or an arrival.
void frmAC2::Combo1_Click(int indice)
{
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    FolhaDiaria::Dia *d = dia(linha);
    Combo1->hide();
    if (!d || indice < 0 || (coluna != ColSaida && coluna != ColChegada))
        return;
    const QString item = Combo1->itemText(indice);
    if (coluna == ColChegada && item == FolhaDiaria::PernoitaChegada()) {
        // The night away carries over: the next day begins there. The month's last day has no
        // next day on this sheet.
        if (FolhaDiaria::Dia *seguinte = dia(linha + 1)) {
            seguinte->saida = FolhaDiaria::PernoitaSaida();
            seguinte->obra = d->obra;
            mostraLinha(linha + 1);
        }
    }
    (coluna == ColSaida ? d->saida : d->chegada) = item;
    mostraLinha(linha);
    CalculaLinha();
    MSFG->setFocus();
}

void frmAC2::Combo2_Click(int indice)
{
    FolhaDiaria::Dia *d = dia(MSFG->Row());
    Combo2->hide();
    if (!d || indice < 0 || MSFG->Col() != ColObra)
        return;
    QString item = Combo2->itemText(indice);
    // A site offered with a leading asterisk loses its first two characters, the mark and the one
    // after it: "* Bridge" is stored as "Bridge".
    if (item.startsWith(QLatin1Char('*')))
        item = item.mid(2);
    d->obra = item;
    mostraLinha(MSFG->Row());
    MSFG->setFocus();
}

// Takes the text typed in the grid. Any site is accepted, whether or not Combo2 offers it; other
// columns and rows that are not days are refused with false.
bool frmAC2::GravaCelula(int linha, int coluna, const QString &texto)
{
    FolhaDiaria::Dia *d = dia(linha);
    if (!d || coluna != ColObra)
        return false;
    d->obra = texto;
    MSFG->setTextMatrix(linha, ColObra, texto);
    return true;
}

// The base class finishes with the edit box first; the row and the total are worked out after it.
void frmAC2::TXT_LostFocus()
{
    JanelaGrelha::TXT_LostFocus();
    CalculaLinha();
}

void frmAC2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // A list belongs to the cell it was opened on, and a key may move the current cell or change
    // its text.
    Combo1->hide();
    Combo2->hide();
    if (Shift == ui::vbCtrlMask && KeyCode == ui::vbKeyC) {
        Copiar();
        return;
    }
    if (Shift == ui::vbCtrlMask && KeyCode == ui::vbKeyV) {
        colar();
        // colar changes the day and its three text cells, so the percentage, the amount and the
        // total are brought up to date here.
        CalculaLinha();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Keeps the shown text of any cell in a member of this window, not in the system clipboard;
// whether it fits its destination is decided on pasting.
void frmAC2::Copiar()
{
    m_copiado = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
}

void frmAC2::colar()
{
    // Only what the cell's own list offers goes in: a site into the site column, an hour into
    // an hour column; the dates and the computed cells are never overwritten.
    FolhaDiaria::Dia *d = dia(MSFG->Row());
    if (!d)
        return;
    const int coluna = MSFG->Col();
    if (coluna == ColObra && Combo2->findText(m_copiado) >= 0)
        d->obra = m_copiado;
    else if (coluna == ColSaida && FolhaDiaria::Horas().contains(m_copiado))
        d->saida = m_copiado;
    else if (coluna == ColChegada && FolhaDiaria::Horas().contains(m_copiado))
        d->chegada = m_copiado;
    else
        return;
    mostraLinha(MSFG->Row());
}

void frmAC2::Procurar()
{
    if (MSFG->Rows() > 1)
        FuncoesPublicas::ProcurarTexto(*MSFG, ColObra, ColObra);
}

void frmAC2::UserControl11_Click()
{
    // The print target is created at the first print and kept for the next ones. The page is built
    // from m_dias and the rate each time, not from the grid's texts.
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (!Doc)
        return;
    ImprimirAjudasCusto::Imprimir(this, *Doc, ImprimirAjudasCusto::DaFolhaDiaria(EsteNome, estadata, m_dias, m_diaria));
}

void frmAC2::Form_Resize()
{
    namespace tw = ui::twips;
    // The widths are shares of the grid's width less 320 twips: a grid of 8320 leaves 8000, so the
    // date gets 1200 and the site 2800. The share 0 hides the ID and the last column.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    const double partes[] = {0, 0.15, 0.35, 0.15, 0.15, 0.10, 0.08, 0};
    for (int c = 0; c < 8; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    MSFG->setRowHeight(0, 1000);
    // The lists were placed for the old cell sizes, so they are hidden and not moved.
    Combo1->hide();
    Combo2->hide();
    JanelaGrelha::Form_Resize();
}

void frmAC2::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    MSFG->setCol(ColData);
    MSFG->setFocus();
}

void frmAC2::closeEvent(QCloseEvent *evento)
{
    // The size is saved when the window is on screen, so closing one that is not visible leaves
    // the stored size alone.
    if (isVisible()) {
        settings::SaveSetting(ac2App(), ac2Seccao(), QStringLiteral("ControleACH2"), QString::number(ui::twips::fromPixelsY(height())));
        settings::SaveSetting(ac2App(), ac2Seccao(), QStringLiteral("ControleACW2"), QString::number(ui::twips::fromPixelsX(width())));
    }
    JanelaGrelha::closeEvent(evento);
}
