/*
 * Runs a grid list window from opening to closing: it restores the saved size, loads the rows
 * through the derived list's Carrega, then filters, sorts, sums and copies them, and saves the
 * size again on closing. The record given at construction decides which of these features are on.
 * Grid keys open the filter box, whose own keys arrive through eventFilter and end in Filtra. A
 * header click goes through OrdenaCabecalho, which takes its order from listaOrdem and lets either
 * the list or OrdenaCelulas place the rows. AbreLista must run before widths are applied or a size
 * is saved, as m_aberta guards both.
 */
#include "commercial/suppliers/JanelaListaComercial.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kListaSair = 204;
constexpr int kListaSoma = 353;

const QString kListaApp = QStringLiteral("VidAdud");
const QString kListaSeccao = QStringLiteral("Settings");

// A setting that is absent, not a number, zero or negative gives omissao; a fraction is cut off,
// so 8000.7 gives 8000.
int listaDefinicao(const QString &chave, int omissao)
{
    bool ok = false;
    const double valor = settings::GetSetting(kListaApp, kListaSeccao, chave).toDouble(&ok);
    return ok && valor > 0 ? int(valor) : omissao;
}

} // namespace

// registo has been moved from once the body runs, so everything below reads m_registo. Rows are
// not loaded here: Carrega is pure virtual, and the derived list calls AbreLista when it is ready.
JanelaListaComercial::JanelaListaComercial(const QString &formName, Registo registo, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_registo(std::move(registo))
{
    setWindowTitle(m_registo.caption);
    Ok = CommandB::Novo(Linguagens2::Traduz(kListaSair), "Ok", this);
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    // One column is fixed, so there are at least two even when the record has fewer headings.
    MSFG->setCols(std::max<int>(int(m_registo.cabecalhos.size()), 2));
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    // Without a filter box in the record Text1 stays null, which AbreFiltro and eventFilter test
    // for.
    if (m_registo.caixaFiltro) {
        Text1 = new QLineEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->hide();
        Text1->installEventFilter(this);
    }
}

QStringList JanelaListaComercial::CabecalhosParte(const QString &codigo, const QString &nome)
{
    return {QString(),
            codigo,
            nome,
            Linguagens2::Traduz(9295),
            Linguagens2::Traduz(9296),
            Linguagens2::Traduz(9297),
            Linguagens2::Traduz(9298),
            Linguagens2::Traduz(9299),
            Linguagens2::Traduz(9300),
            Linguagens2::Traduz(9301),
            Linguagens2::Traduz(9302),
            Linguagens2::Traduz(9056),
            Linguagens2::Traduz(9303),
            Linguagens2::Traduz(9304),
            Linguagens2::Traduz(9305),
            Linguagens2::Traduz(9245),
            Linguagens2::Traduz(9306),
            Linguagens2::Traduz(9246),
            Linguagens2::Traduz(9307),
            Linguagens2::Traduz(4114),
            Linguagens2::Traduz(9308)};
}

std::function<JanelaListaComercial::Ordenacao(int)> JanelaListaComercial::OrdenacaoParte()
{
    return [](int c) {
        constexpr int colunas = 21;
        // An amount's plain form stands one column to its right: a click on 15 sorts 16. Column 20
        // is the last and sorts by itself.
        if (c >= 15)
            return Ordenacao{c + 1 < colunas ? c + 1 : c, Ordem::NumericaDescendente, Ordem::GenericaAscendente};
        return OrdenacaoSimples(c);
    };
}

std::function<JanelaListaComercial::Ordenacao(int)> JanelaListaComercial::OrdenacaoDocumentos()
{
    return [](int c) {
        // Column 6 shows the date and 19 holds its day number, so the dates sort as numbers and
        // not as text.
        if (c == 6)
            return Ordenacao{19, Ordem::NumericaDescendente, Ordem::NumericaAscendente};
        if (c == 7 || c == 9 || c == 11)
            return Ordenacao{c + 1, Ordem::NumericaDescendente, Ordem::GenericaAscendente};
        return OrdenacaoSimples(c);
    };
}

// In the second order every text counts 0 and the sort is stable, so texts keep the order they had
// among themselves while the numbers take their places around that 0.
JanelaListaComercial::Ordenacao JanelaListaComercial::OrdenacaoSimples(int coluna)
{
    return Ordenacao{coluna, Ordem::GenericaAscendente, Ordem::NumericaDescendente};
}

const std::vector<double> &JanelaListaComercial::LargurasRegistoParte()
{
    // One entry for each of the 21 columns, the shares adding up to 1: 0.26 + 2 x 0.07 + 10 x
    // 0.06. A column with 0 gets no width but still holds its cells, which the sorts read.
    static const std::vector<double> larguras = {0, 0, 0.26, 0.07, 0.07, 0.06, 0.06, 0.06, 0.06, 0.06, 0.06,
                                                 0.06, 0.06, 0.06, 0.06, 0, 0, 0, 0, 0, 0};
    return larguras;
}

void JanelaListaComercial::DispoeBotoes(std::initializer_list<QWidget *> esquerda)
{
    DispoeGrelhaSobreBotoes(esquerda, Ok);
}

// The steps depend on their order: the style comes first because the minimum size hint follows the
// font, and a saved size smaller than that hint is enlarged to it. m_aberta is set after the first
// load, so a resize raised before then leaves the column widths alone; the closing Form_Resize
// applies them.
void JanelaListaComercial::AbreLista()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    namespace tw = ui::twips;
    tw::setHeight(*this, listaDefinicao(m_registo.chaveAltura, m_registo.alturaOmissao));
    tw::setWidth(*this, listaDefinicao(m_registo.chaveLargura, m_registo.larguraOmissao));
    resize(size().expandedTo(minimumSizeHint()));
    MSFG->setRowHeight(0, m_registo.alturaCabecalho);
    for (int c = 0; c < MSFG->Cols() && c < m_registo.cabecalhos.size(); ++c) {
        MSFG->setTextMatrix(0, c, m_registo.cabecalhos[c]);
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    }
    Carrega(QString());
    m_aberta = true;
    Form_Resize();
}

int JanelaListaComercial::AcrescentaLinha(qint64 id, const QStringList &celulas)
{
    const int r = MSFG->Rows();
    MSFG->setRows(r + 1);
    PreencheLinha(r, id, celulas);
    return r;
}

// The selection may have been drawn upwards or leftwards, hence the minimum and maximum of each
// pair of ends.
void JanelaListaComercial::CopiaSelecao(const std::function<bool(int)> &copia, bool aviso)
{
    const int r0 = std::min(MSFG->Row(), MSFG->RowSel()), r1 = std::max(MSFG->Row(), MSFG->RowSel());
    const int c0 = std::min(MSFG->Col(), MSFG->ColSel()), c1 = std::max(MSFG->Col(), MSFG->ColSel());
    QStringList linhas;
    for (int r = r0; r <= r1; ++r) {
        QString linha;
        for (int c = c0; c <= c1; ++c) {
            if (!copia(c))
                continue;
            linha += MSFG->TextMatrix(r, c);
            // The test is on the selection's last column, not the last one kept. Over columns 2 to
            // 4, leaving out 3 gives "A, tab, C", but leaving out 4 gives "A, tab, B, tab".
            if (c != c1)
                linha += QLatin1Char('\t');
        }
        linhas << linha;
    }
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    // Returning here leaves the clipboard's present content in place.
    if (texto.isEmpty())
        return;
    if (aviso)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9309), MsgBoxCentrada::Ok);
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(texto);
}

void JanelaListaComercial::CorDaLinha(int r, int cor)
{
    // Moving the current cell to each row would raise the grid's cell events a cell at a time, and
    // the main window lays out its status strip again at each.
    MSFG->setRangeForeColor(r, 1, r, MSFG->Cols() - 1, cor);
}

// celulas starts at grid column 1, so celulas[0] goes there and column 0 is not written. Surplus
// texts are dropped; columns with no text given keep what they held.
void JanelaListaComercial::PreencheLinha(int r, qint64 id, const QStringList &celulas)
{
    MSFG->setRowData(r, id);
    for (int c = 0; c < celulas.size() && c + 1 < MSFG->Cols(); ++c)
        MSFG->setTextMatrix(r, c + 1, celulas[c]);
}

// Each column's start list has one entry more than there are closed rows: after the texts "AB" and
// "CDE" it holds 0, 2, 5. A column that received nothing repeats its last start and so reads as
// empty. All sizes are checked before any start is added, so a throw leaves the columns with equal
// row counts.
void JanelaListaComercial::TextosColunas::fechaLinha()
{
    // The grid places a column's texts with 32 bits: no list holds more.
    for (const QString &t : m_textos)
        if (t.size() > std::numeric_limits<quint32>::max())
            throw std::length_error("list too long");
    for (std::size_t c = 0; c < m_textos.size(); ++c)
        m_inicios[c].push_back(quint32(m_textos[c].size()));
}

// The last start is where the unfinished row begins in each buffer, so cutting there removes just
// that row. A row already closed cannot be dropped this way.
void JanelaListaComercial::TextosColunas::desfazLinha()
{
    for (std::size_t c = 0; c < m_textos.size(); ++c)
        m_textos[c].truncate(m_inicios[c].back());
}

// The view points into the column's buffer and holds only until that buffer is next changed. linha
// must be below linhas(), since the start after it is read too.
QStringView JanelaListaComercial::TextosColunas::texto(std::size_t linha, int c) const
{
    const std::vector<quint32> &inicios = m_inicios[std::size_t(c)];
    return QStringView(m_textos[std::size_t(c)]).sliced(inicios[linha], inicios[linha + 1] - inicios[linha]);
}

// The grid must already have the rows. The views taken from celulas are used after it has been
// called for the other rows, so it must return references to lists that stay alive and unchanged,
// not to one list refilled at each call. A row with fewer texts than columns gets empty ones.
void JanelaListaComercial::PreencheLinhas(int primeira, std::size_t n, const std::function<qint64(std::size_t)> &id,
                                          const std::function<const QStringList &(std::size_t)> &celulas)
{
    for (std::size_t i = 0; i < n; ++i)
        MSFG->setRowData(primeira + int(i), id(i));
    std::vector<QStringView> coluna(n);
    for (int c = 0; c + 1 < MSFG->Cols(); ++c) {
        for (std::size_t i = 0; i < n; ++i) {
            const QStringList &linha = celulas(i);
            coluna[i] = c < linha.size() ? QStringView(linha[c]) : QStringView();
        }
        MSFG->setColumnTexts(c + 1, primeira, coluna);
    }
}

// The rows must exist beforehand, textos.linhas() of them from primeira on. Grid columns beyond
// those of textos are left as they are, unlike in the overload above, which empties them.
void JanelaListaComercial::PreencheLinhas(int primeira, const TextosColunas &textos, const std::function<qint64(std::size_t)> &id)
{
    const std::size_t n = textos.linhas();
    for (std::size_t i = 0; i < n; ++i)
        MSFG->setRowData(primeira + int(i), id(i));
    std::vector<QStringView> coluna(n);
    for (int c = 0; c + 1 < MSFG->Cols() && c < textos.colunas(); ++c) {
        for (std::size_t i = 0; i < n; ++i)
            coluna[i] = textos.texto(i, c);
        MSFG->setColumnTexts(c + 1, primeira, coluna);
    }
}

// The filter in force is kept across the reload. Redraw is turned on afterwards in case the load
// left it off, and focus moves to the grid only when it is visible.
void JanelaListaComercial::Actualizar()
{
    Carrega(m_filtro);
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaListaComercial::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, m_registo.procuraPrimeira, m_registo.procuraUltima);
}

void JanelaListaComercial::Ok_Click()
{
    close();
}

void JanelaListaComercial::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // The key is zeroed before closing, so that the caller sees it as used.
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    // With a filter box, every other key pressed without a modifier goes to the box; the base
    // class's handling is left to the combinations with one.
    if (m_registo.caixaFiltro && Shift == 0) {
        AbreFiltro(KeyCode);
        KeyCode = 0;
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void JanelaListaComercial::AbreFiltro(int KeyCode)
{
    if (!Text1)
        return;
    // F3 has to be named because its key code, 114, lies inside the printable range 32 to 126;
    // codes outside that range open the box empty.
    const bool vazia = KeyCode == ui::vbKeyBack || KeyCode == ui::vbKeyF3 || KeyCode < 32 || KeyCode > 126;
    Text1->setText(vazia ? QString() : QString(QChar(KeyCode)));
    // The cursor goes after the first character so that further typing adds to it.
    Text1->setCursorPosition(Text1->text().size());
    namespace tw = ui::twips;
    Text1->move(MSFG->x() + tw::toPixelsX(50), MSFG->y() + tw::toPixelsY(650));
    Text1->raise();
    Text1->show();
    Text1->setFocus(Qt::OtherFocusReason);
    if (MSFG->Rows() > 1)
        MSFG->setRow(1);
}

// The key arrives before the box has taken it in. If "A" opened the box, pressing B filters by "A"
// and the following Return filters by "AB", so Return is what applies the whole text.
void JanelaListaComercial::Text1_KeyDown(int KeyCode)
{
    m_filtro = Text1->text().toUpper();
    Filtra(m_filtro);
    if (KeyCode == ui::vbKeyReturn) {
        Text1->hide();
        MSFG->setFocus(Qt::OtherFocusReason);
    }
}

// The key is only observed here: the base class's answer is returned, so the box can still receive
// it. Losing focus hides the box but leaves the filter in force.
bool JanelaListaComercial::eventFilter(QObject *objecto, QEvent *evento)
{
    if (Text1 && objecto == Text1) {
        if (evento->type() == QEvent::KeyPress)
            Text1_KeyDown(ui::keyCodeOf(*static_cast<QKeyEvent *>(evento)));
        else if (evento->type() == QEvent::FocusOut)
            Text1->hide();
    }
    return JanelaGrelha::eventFilter(objecto, evento);
}

void JanelaListaComercial::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    if (!m_registo.soma)
        return;
    const int de = std::min(MSFG->Row(), MSFG->RowSel());
    const int ate = std::max(MSFG->Row(), MSFG->RowSel());
    // A selection across columns or within one row has no sum, and any sum shown earlier is
    // cleared.
    if (MSFG->ColSel() != MSFG->Col() || de == ate) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    double soma = 0;
    // Cells that do not read as numbers add 0, so blanks and texts do not stop the sum.
    for (int r = de; r <= ate; ++r)
        soma += FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, MSFG->Col()).trimmed()).value_or(0);
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(kListaSoma) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(soma, 2),
                                true);
}

void JanelaListaComercial::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
    if (!m_registo.ordenacao || MSFG->Rows() <= 1)
        return;
    if (MSFG->MouseRow() == 0 && MSFG->MouseCol() >= 0)
        OrdenaCabecalho(MSFG->MouseCol());
    DesenhaMoldura();
}

void JanelaListaComercial::OrdenaCabecalho(int c)
{
    if (!m_registo.ordenacao || MSFG->Rows() <= 1)
        return;
    const Ordenacao o = m_registo.ordenacao(c);
    // The comparison uses the column actually sorted, not the one clicked. If a click on 7 sorts
    // 8, the first click gives largest first, the second smallest first and the third largest
    // first again. m_ultimaOrdem starts at 0, which is no order, so the first click ever takes the
    // first order.
    const Ordem ordem = (o.coluna == m_ultimaColuna && m_ultimaOrdem == o.primeira) ? o.segunda : o.primeira;
    const int s = o.coluna;
    const int linhaActual = MSFG->Row();
    // A list that writes its rows from a source of its own sorts them itself, its sort column read
    // alone: the grid's cells of every column of a long list are not made for it.
    std::vector<QString> textos;
    // The order returned indexes rows by place, so a list whose text count differs from the grid's
    // data rows is sorted by its cells instead.
    if (TextosColuna(s, textos) && textos.size() == std::size_t(MSFG->Rows() - 1)) {
        MSFG->setRedraw(false);
        MostraPorOrdem(listaOrdem(textos, ordem));
    } else {
        OrdenaCelulas(s, ordem);
    }
    // The selection returns to the same row position, which may now hold another record. Redraw
    // comes back on after this, for both ways of sorting.
    MSFG->setRow(std::min(linhaActual, MSFG->Rows() - 1));
    MSFG->setCol(s);
    MSFG->setRedraw(true);
    // Recorded last: while MostraPorOrdem runs, ultimaOrdem() still gives the previous order.
    m_ultimaOrdem = ordem;
    m_ultimaColuna = s;
}

void JanelaListaComercial::OrdenaCelulas(int s, Ordem ordem)
{
    // A row's colour (red for a cancelled record) is its record's and moves with it.
    struct Linha
    {
        qint64 id;
        QStringList celulas;
        std::vector<int> cores;
    };
    // -1 stands for a cell without a style of its own.
    const auto corDe = [this](int r, int k) {
        const ui::FlexCellStyle *estilo = MSFG->cellStyle(r, k);
        return estilo ? estilo->foreColor : -1;
    };
    std::vector<Linha> linhas;
    std::vector<QString> textos;
    // Every row is copied out before any is written, because the rows are overwritten in place.
    // Copy 0 is grid row 1, the header being row 0.
    for (int r = 1; r < MSFG->Rows(); ++r) {
        Linha l{MSFG->RowData(r), {}, {}};
        for (int k = 0; k < MSFG->Cols(); ++k) {
            l.celulas << MSFG->TextMatrix(r, k);
            l.cores.push_back(corDe(r, k));
        }
        textos.push_back(l.celulas.value(s));
        linhas.push_back(std::move(l));
    }
    const std::vector<std::size_t> ordenadas = listaOrdem(textos, ordem);
    MSFG->setRedraw(false);
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const Linha &l = linhas[ordenadas[std::size_t(r - 1)]];
        MSFG->setRowData(r, l.id);
        for (int k = 0; k < MSFG->Cols(); ++k) {
            MSFG->setTextMatrix(r, k, l.celulas.value(k));
            // Colouring needs the current cell moved, so it is done only where the colour differs
            // from the one already there.
            if (corDe(r, k) != l.cores[std::size_t(k)]) {
                MSFG->setRow(r);
                MSFG->setCol(k);
                MSFG->setCellForeColor(l.cores[std::size_t(k)]);
            }
        }
    }
}

// Entry i of the result is the old place of the text that goes to place i. For "10", "abc", "9"
// the generic order gives 2, 0, 1 and the descending numeric one 0, 2, 1, with "abc" counted as 0.
std::vector<std::size_t> JanelaListaComercial::listaOrdem(const std::vector<QString> &textos, Ordem ordem)
{
    // Each text is read once, as a number or not and, a text, as its place in the user's
    // language's order (the order QString::localeAwareCompare gives): a comparison of two rows
    // then reads no text, and a long list sorts in the time its keys take.
    const std::size_t n = textos.size();
    std::vector<double> numeros(n, 0);
    std::vector<bool> eNumero(n, false);
    std::vector<std::optional<QCollatorSortKey>> chaves(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<double> numero = FuncoesPublicas::LeNumero(textos[i].trimmed());
        numeros[i] = numero.value_or(0);
        eNumero[i] = numero.has_value();
        // A sort key is made just for texts in the generic order; the comparison opens two keys
        // only after finding that neither side is a number.
        if (ordem == Ordem::GenericaAscendente && !numero)
            chaves[i] = QCollator::defaultSortKey(textos[i]);
    }
    std::vector<std::size_t> ordenadas(n);
    std::iota(ordenadas.begin(), ordenadas.end(), std::size_t(0));
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [&](std::size_t a, std::size_t b) {
        switch (ordem) {
        case Ordem::GenericaAscendente:
            if (eNumero[a] && eNumero[b])
                return numeros[a] < numeros[b];
            // The cast turns the vector<bool> element into a plain bool, as all the lambda's
            // returns must have one type.
            if (eNumero[a] != eNumero[b])
                return bool(eNumero[a]); // numbers before texts
            return chaves[a]->compare(*chaves[b]) < 0;
        case Ordem::NumericaAscendente: return numeros[a] < numeros[b];
        case Ordem::NumericaDescendente: return numeros[a] > numeros[b];
        }
        return false;
    });
    return ordenadas;
}

void JanelaListaComercial::AplicaLarguras(const std::vector<double> &partes)
{
    namespace tw = ui::twips;
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    for (int c = 0; c < MSFG->Cols(); ++c) {
        const double parte = c < int(partes.size()) ? partes[std::size_t(c)] : 0;
        MSFG->setColWidth(c, int(std::lround(parte * w)));
    }
}

// The registry is asked at the moment of the call, so a form registered later needs another call
// to enable its button.
void JanelaListaComercial::DisponivelSeRegistada(CommandB *botao, const QString &forma)
{
    const bool ha = WindowRegistry::isRegistered(forma);
    botao->setEnabled(ha);
    botao->setToolTip(ha ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

void JanelaListaComercial::AbreDoFornecedor(const QString &forma, qint64 fornecedor, const QString &nome, bool pagamento,
                                            const QString &legenda)
{
    // The window may be destroyed while it runs modally; the QPointer then turns null and the
    // delete below is skipped.
    QPointer<ChildWindow> janela(WindowRegistry::create(forma));
    if (!janela)
        return;
    // The properties are set before runModal, so the window has them when it is shown. The zero is
    // a qint64 to give the property the same type as the supplier's ID.
    janela->setProperty("Fornecedor", fornecedor);
    janela->setProperty("nomefornecedor", nome);
    if (pagamento) {
        janela->setProperty("datadestedocumento", Relogio::Hoje());
        janela->setProperty("npagamento", qint64(0));
    }
    if (!legenda.isEmpty())
        janela->setProperty("Legenda", legenda);
    ui::dialogHost().runModal(*janela);
    // Only a window whose policy is New is deleted here; under another policy it is left alive.
    if (janela && WindowRegistry::policy(forma) == WindowRegistry::Policy::New)
        delete janela.data();
}

void JanelaListaComercial::Form_Resize()
{
    if (m_aberta)
        AplicaLarguras(m_registo.larguras);
    JanelaGrelha::Form_Resize();
}

void JanelaListaComercial::closeEvent(QCloseEvent *evento)
{
    // The base class decides first whether the window closes. A refused close, or a window that
    // AbreLista did not open, leaves the saved size and the displayed sum untouched.
    JanelaGrelha::closeEvent(evento);
    if (!evento->isAccepted() || !m_aberta)
        return;
    if (m_registo.soma)
        JanelaPrincipal::MostraSoma(QString(), false);
    namespace tw = ui::twips;
    settings::SaveSetting(kListaApp, kListaSeccao, m_registo.chaveAltura, QString::number(tw::height(*this)));
    settings::SaveSetting(kListaApp, kListaSeccao, m_registo.chaveLargura, QString::number(tw::width(*this)));
}
