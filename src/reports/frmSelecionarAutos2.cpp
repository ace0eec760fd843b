/*
 * Offers the rows of the report editor's grid for printing and lets the user choose them by
 * dragging. CarregaLinhas copies the rows and sets their first choice from the measured quantities
 * and the marks stored in the report table; m_linhas[r - 1] holds the state of grid row r from
 * then on. A press only remembers where the drag began, and the release passes the covered range
 * to Arrasta, which changes the flags and repaints. GravaSelecao then hands the choice to the
 * printout and writes the marks to the budget file.
 */
#include "reports/frmSelecionarAutos2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "reports/TabelaAutos.h"
#include "reports/TextosAutos.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr int selecaoColunas = 11;
constexpr int selecaoFundo = RGB(220, 230, 180);
constexpr int selecaoCapitulo = RGB(57, 120, 100);
constexpr int selecaoBranco = RGB(255, 255, 255);
// The editor's grid: data from row 2; the columns the window copies.
constexpr int selecaoPrimeiraLinha = 2;

// Asked of the palette at each painting, so chosen articles take the highlight colour in force at
// that moment.
int selecaoArtigo()
{
    return fromQColor(QGuiApplication::palette().color(QPalette::Highlight));
}

bool selecaoNegrito(const QString &texto)
{
    const QString t = texto.trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Eleven headings and eleven widths, the count selecaoColunas holds for painting; the six widths
// above 0 add up to 1.
frmSelecionarAutos2::frmSelecionarAutos2(QWidget *parent)
    : JanelaSelecaoAutos(QStringLiteral("frmSelecionarAutos2"),
                         {QString(), Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009),
                          Linguagens2::Traduz(3041), Linguagens2::Traduz(3011), Linguagens2::Traduz(3012),
                          QStringLiteral("Bold"), QStringLiteral("Capitulo"), QString(), QStringLiteral("Cor da linha")},
                         {0, 0.11, 0.40, 0.07, 0.12, 0.15, 0.15, 0, 0, 0, 0}, parent)
{
    setWindowTitle(Linguagens2::Traduz(TextosAutos::SelecionarAutos));
    // The window's own colour only: a style sheet would reach the grid's scroll bars too.
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(230, 240, 240));
    setPalette(fundo);
    // A widget that is not a top-level window paints its palette's Window colour only with this
    // on.
    setAutoFillBackground(true);
    MSFG->setRowHeight(0, 500);
    connect(MSFG, &ui::FlexGrid::MouseDown, this, &frmSelecionarAutos2::MSFG_MouseDown);
    connect(MSFG, &ui::FlexGrid::MouseUp, this, &frmSelecionarAutos2::MSFG_MouseUp);
}

QString frmSelecionarAutos2::Tabela() const
{
    // The editor is asked through its property by name, so no editor class is needed here; an
    // invalid answer falls back to CaminhoAutos.
    const QVariant tabela = LePropriedade(frm_Autos, "Tabela");
    return tabela.isValid() ? tabela.toString() : CaminhoAutos;
}

void frmSelecionarAutos2::CarregaLinhas()
{
    m_linhas.clear();
    const auto *editor = frm_Autos ? frm_Autos->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
    if (!editor)
        return;
    // The stored marks of the report shown, by line ID: right whatever the editor's filter hides.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // This can be negative: an editor of 1 row gives -1, and then the heading row alone is kept,
    // m_linhas stays empty and the loops below do not run.
    const int linhas = editor->Rows() - selecaoPrimeiraLinha;
    MSFG->setRedraw(false);
    MSFG->setRows(std::max(1, linhas + 1));
    m_linhas.assign(size_t(std::max(0, linhas)), LinhaSeleccao{});
    for (int r = 1; r <= linhas; ++r) {
        const int e = r + selecaoPrimeiraLinha - 1;
        LinhaSeleccao &l = m_linhas[size_t(r - 1)];
        l.id = editor->TextMatrix(e, 0).toLongLong();
        l.capitulo = selecaoNegrito(editor->TextMatrix(e, 9));
        l.nivel = editor->TextMatrix(e, 10).trimmed().toInt();
        // Editor columns behind columns 1 to 6 here; the editor's column 13, shown in column 4,
        // also decides below whether the row opens chosen.
        const int fontes[] = {2, 3, 4, 13, 7, 14};
        for (int c = 1; c <= 6; ++c)
            MSFG->setTextMatrix(r, c, editor->TextMatrix(e, fontes[c - 1]));
        MSFG->setTextMatrix(r, 7, l.capitulo ? QStringLiteral("True") : QString());
        MSFG->setTextMatrix(r, 8, QString::number(l.nivel));
        MSFG->setTextMatrix(r, 10, QString::number(l.capitulo ? CorCapitulo : selecaoFundo));
        AjustaAltura(r);
    }
    // The stored marks of the report shown, by line ID: right whatever the editor's filter hides.
    const QString tabela = Tabela();
    const int n = NumeroAuto();
    // The order of the tests matters: the number of reports is asked of the table only after the
    // table has passed validation.
    if (DbOrcamento.isOpen() && TabelaAutos::TabelaValida(DbOrcamento, tabela) && n >= 1
        && n <= TabelaAutos::NumeroAutos(DbOrcamento, tabela))
        SelecaoAutos::LeMarcas(DbOrcamento, tabela, TabelaAutos::CampoSelecao(n), m_linhas);
    for (int r = 1; r <= linhas; ++r) {
        LinhaSeleccao &l = m_linhas[size_t(r - 1)];
        const std::optional<double> quantidade =
            FuncoesPublicas::LeNumero(editor->TextMatrix(r + selecaoPrimeiraLinha - 1, 13).trimmed());
        // Either reason is enough: a row with quantity 0 still opens chosen when its mark was
        // stored, and a measured row needs no mark.
        l.escolhida = (quantidade && *quantidade != 0) || l.guardada;
    }
    // Chapters take their mark from the chosen lines under them, so this comes after the loop that
    // sets those lines and before the painting.
    SelecaoAutos::MarcaCapitulos(m_linhas);
    for (int r = 1; r <= linhas; ++r)
        PintaLinha(r);
    MSFG->setRedraw(true);
    QGuiApplication::restoreOverrideCursor();
}

void frmSelecionarAutos2::PintaLinha(int r)
{
    const LinhaSeleccao &l = m_linhas[size_t(r - 1)];
    // Two flags give four backgrounds, so a chosen chapter can still be told from a chosen
    // article, and a row that is un-chosen gets back the colour it had when loaded.
    const int fundo = l.escolhida ? (l.capitulo ? selecaoCapitulo : selecaoArtigo()) : (l.capitulo ? CorCapitulo : selecaoFundo);
    const int texto = l.escolhida ? selecaoBranco : 0;
    const bool negrito = l.capitulo;
    MSFG->model().changeStyles(r, 1, r, selecaoColunas - 1, [fundo, texto, negrito](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = texto;
        s.bold = negrito ? 1 : 0;
    });
}

void frmSelecionarAutos2::MSFG_MouseDown(int, int, double, double)
{
    m_inicioArrasto = MSFG->MouseRow();
}

void frmSelecionarAutos2::MSFG_MouseUp(int, int, double, double)
{
    // The ends are put in order because a drag may run upwards: from row 7 up to row 4 the range
    // passed is 4 to 7.
    Arrasta(m_inicioArrasto, std::min(MSFG->Row(), MSFG->RowSel()), std::max(MSFG->Row(), MSFG->RowSel()));
    // A release with no new press before it then changes nothing, as Arrasta rejects a start below
    // 1.
    m_inicioArrasto = -1;
}

void frmSelecionarAutos2::Arrasta(int inicio, int de, int ate)
{
    // A drag begun on the heading row is ignored as well, even if it ends over data rows.
    if (inicio < 1 || m_linhas.empty())
        return;
    // A drag from a chosen row un-chooses, from any other row chooses, every row it covers.
    ModoSelecao = !Escolhida(inicio);
    // The range is cut to the rows that have an entry: 0 to 9 in a list of 6 becomes 1 to 6.
    de = std::max(de, 1);
    ate = std::min(ate, int(m_linhas.size()));
    MSFG->setRedraw(false);
    // ModoSelecao was settled before the loop, so changing the starting row does not turn the
    // choice round for the rows after it.
    for (int r = de; r <= ate; ++r) {
        m_linhas[size_t(r - 1)].escolhida = ModoSelecao;
        PintaLinha(r);
    }
    MSFG->setRedraw(true);
}

bool frmSelecionarAutos2::GravaSelecao()
{
    // Comes first so that LinhasImprimir holds the choice whichever way the method returns below.
    EntregaSelecao();
    // Only the marks that changed are written, by line ID, all or none; a locked budget keeps
    // its marks and the choice serves this printout alone.
    const QString tabela = Tabela();
    const int n = NumeroAuto();
    // With nowhere to store the marks the answer is still true; false is kept for a write that
    // failed, after the message is shown.
    if (!DbOrcamento.isOpen() || DbOrcamento.isReadOnly() || OrcamentoBloqueado
        || !TabelaAutos::TabelaValida(DbOrcamento, tabela) || n < 1 || n > TabelaAutos::NumeroAutos(DbOrcamento, tabela))
        return true;
    try {
        SelecaoAutos::GravaMarcas(DbOrcamento, tabela, TabelaAutos::CampoSelecao(n), m_linhas);
    } catch (const std::exception &erro) {
        qWarning() << "frmSelecionarAutos2: the choice could not be stored:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosAutos::SelecaoNaoGravada) + QLatin1Char('\n')
                                           + Linguagens2::CausaTraduzida(erro),
                                       MsgBoxCentrada::Aviso);
        return false;
    }
    return true;
}

