/*
 * Copies the data rows of the measurement editor's grid into a picking grid, works out which of
 * them open chosen, and stores the outcome. CarregaLinhas fills MSFG and m_linhas side by side, so
 * grid row r belongs to m_linhas[r - 1]; painting and toggling both rely on that pairing. A press
 * changes only the row's escolhida flag and its colours, and the file is not written until
 * GravaSelecao runs.
 */
#include "reports/frmSeleccionarAutos.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "reports/TabelaAutos.h"
#include "reports/TextosAutos.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

constexpr int seleccionarFundo = RGB(220, 230, 180);
constexpr int seleccionarEscolhida = RGB(0, 0, 255);
// The editor's grid: data from row 2.
constexpr int seleccionarPrimeiraLinha = 2;

// Blanks around the text are ignored, and anything other than 1, -1 or True, the empty text
// included, is false.
bool seleccionarVerdade(const QString &texto)
{
    const QString t = texto.trimmed();
    return t == QLatin1String("1") || t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The shares of the six columns with a width add up to 1; the outer column, Bold and Capitulo have
// a share of 0.
frmSeleccionarAutos::frmSeleccionarAutos(QWidget *parent)
    : JanelaSelecaoAutos(QStringLiteral("frmSeleccionarAutos"),
                         {QString(), Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009),
                          Linguagens2::Traduz(3041), Linguagens2::Traduz(3011), Linguagens2::Traduz(3012),
                          QStringLiteral("Bold"), QStringLiteral("Capitulo")},
                         {0, 0.11, 0.40, 0.07, 0.12, 0.15, 0.15, 0, 0}, parent)
{
    setWindowTitle(Linguagens2::Traduz(9993));
    MSFG->setBackColor(seleccionarFundo);
    connect(MSFG, &ui::FlexGrid::MouseDown, this, &frmSeleccionarAutos::MSFG_MouseDown);
}

void frmSeleccionarAutos::CarregaLinhas()
{
    m_linhas.clear();
    const auto *editor = frm_Autos ? frm_Autos->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
    if (!editor)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier value is put back at the end, so a load run inside another does not clear the
    // flag for the outer one.
    const bool antes = ACarregarGrelha;
    ACarregarGrelha = true;
    // An editor of 5 rows has 3 data rows, at 2 to 4; one with fewer than 2 rows counts as having
    // none.
    const int linhas = std::max(0, editor->Rows() - seleccionarPrimeiraLinha);
    MSFG->setRedraw(false);
    MSFG->setRows(linhas + 1);
    m_linhas.assign(std::size_t(linhas), SelecaoAutos::Linha{});
    for (int r = 1; r <= linhas; ++r) {
        const int e = r + seleccionarPrimeiraLinha - 1;
        SelecaoAutos::Linha &l = m_linhas[std::size_t(r - 1)];
        // Paired with its line by the ID the editor keeps in its first column, whatever it hides.
        l.id = editor->TextMatrix(e, 0).toLongLong();
        l.capitulo = seleccionarVerdade(editor->TextMatrix(e, 9));
        l.nivel = editor->TextMatrix(e, 10).trimmed().toInt();
        l.numero = editor->TextMatrix(e, 2);
        // Editor columns behind columns 1 to 6 here: column 4 takes the editor's 13, the quantity
        // tested further down.
        const int fontes[] = {2, 3, 4, 13, 7, 14};
        for (int c = 1; c <= 6; ++c)
            MSFG->setTextMatrix(r, c, editor->TextMatrix(e, fontes[c - 1]));
        MSFG->setTextMatrix(r, 7, l.capitulo ? QStringLiteral("True") : QStringLiteral("False"));
        MSFG->setTextMatrix(r, 8, editor->TextMatrix(e, 10));
        AjustaAltura(r);
    }
    const int n = NumeroAuto();
    // The report number becomes part of the field name, so its range is checked before
    // CampoSelecao is asked for one.
    if (DbAutos.isOpen() && n >= 1 && n <= TabelaAutos::MaximoAutos) {
        try {
            SelecaoAutos::LeMarcas(DbAutos, QStringLiteral("Artigos"), TabelaAutos::CampoSelecao(n), m_linhas);
        } catch (const std::exception &erro) {
            // Without the stored marks the rows open as measured; nothing is lost.
            qWarning() << "frmSeleccionarAutos: the stored choice could not be read:" << erro.what();
        }
    }
    for (int r = 1; r <= linhas; ++r) {
        SelecaoAutos::Linha &l = m_linhas[std::size_t(r - 1)];
        const std::optional<double> q =
            FuncoesPublicas::LeNumero(editor->TextMatrix(r + seleccionarPrimeiraLinha - 1, 13).trimmed());
        // A quantity of 5 or -2 chooses the row; 0, or text that gives no number, leaves the
        // decision to the stored mark.
        l.escolhida = (q && *q != 0) || l.guardada;
    }
    // Chapters and parent articles follow from the rows chosen beneath them, so these passes wait
    // until each row has its own mark, and painting waits for both.
    SelecaoAutos::MarcaCapitulos(m_linhas);
    SelecaoAutos::MarcaArtigosPai(m_linhas);
    for (int r = 1; r <= linhas; ++r)
        PintaLinha(r, false);
    MSFG->setRedraw(true);
    ACarregarGrelha = antes;
    QGuiApplication::restoreOverrideCursor();
}

void frmSeleccionarAutos::PintaLinha(int r, bool porToque)
{
    const SelecaoAutos::Linha &l = m_linhas[std::size_t(r - 1)];
    int fundo = seleccionarEscolhida;
    int texto = l.capitulo ? RGB(0, 255, 0) : RGB(255, 255, 255);
    if (!l.escolhida) {
        // An unchosen article gets -1 while loading and the grid's background colour after a
        // press; a chapter returns to CorCapitulo either way.
        fundo = l.capitulo ? CorCapitulo : (porToque ? seleccionarFundo : -1);
        texto = RGB(0, 0, 0);
    }
    const bool capitulo = l.capitulo;
    MSFG->model().changeStyles(r, 1, r, 8, [=](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = texto;
        if (capitulo) {
            s.bold = 1;
            // A general size of 8 gives 9.5, the same as when no size is set.
            s.fontSize = float(TamanhoFonteGeral > 0 ? TamanhoFonteGeral + 1.5 : 9.5);
        }
    });
}

void frmSeleccionarAutos::MSFG_MouseDown(int, int, double, double)
{
    const int r = MSFG->Row();
    // Row 0 is the heading and has no entry in m_linhas.
    if (r < 1 || std::size_t(r) > m_linhas.size())
        return;
    // A press toggles the row under it alone.
    MSFG->select(r, 1, r, 6);
    m_linhas[std::size_t(r - 1)].escolhida = !m_linhas[std::size_t(r - 1)].escolhida;
    PintaLinha(r, true);
}

void frmSeleccionarAutos::MouseWheel(int, int rotation, int, int)
{
    // Three rows a step, held between the first row under the headings and the last row of the
    // grid.
    if (rotation <= 0)
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
    else
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
}

bool frmSeleccionarAutos::GravaSelecao()
{
    // Handed over before the tests and the write, so the printout has the choice even when it
    // cannot be stored.
    EntregaSelecao();
    // A read-only file keeps its marks: the choice serves this printout alone.
    const int n = NumeroAuto();
    if (!DbAutos.isOpen() || DbAutos.isReadOnly() || n < 1 || n > TabelaAutos::MaximoAutos)
        return true;
    try {
        SelecaoAutos::GravaMarcas(DbAutos, QStringLiteral("Artigos"), TabelaAutos::CampoSelecao(n), m_linhas);
    } catch (const std::exception &erro) {
        qWarning() << "frmSeleccionarAutos: the choice could not be stored:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosAutos::SelecaoNaoGravada), MsgBoxCentrada::Aviso);
        return false;
    }
    return true;
}

