/*
 * Common ground of the read-only guarantee lists: it sets up the grid and exit button, opens the
 * database, sizes window and columns, and copies the selection. The constructor takes the columns;
 * Abre then applies style and size, writes the headings, has Carrega load the rows and sets
 * m_aberta, which lets Form_Resize work out column widths and, from those, row heights. Sizes are
 * in twips unless converted, and a column's largura is a share of the grid's width. Ok_Click
 * stores the window size that Abre reads back the next time.
 */
#include "guarantees/windows/JanelaGarantias.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/Direitos.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Text numbers for Linguagens2::Traduz. The texts of kGarantiasNaoAbre and
// kGarantiasFaturacaoIlegivel are filled with one argument each, the path and the cause.
constexpr int kGarantiasSair = 204;
constexpr int kGarantiasCopiados = 6772;
constexpr int kGarantiasSemDireito = 6790;
constexpr int kGarantiasNaoAbre = 6791;
constexpr int kGarantiasFaturacaoIlegivel = 6792;

const QString kGarantiasApp = QStringLiteral("VidAdud");
const QString kGarantiasSeccao = QStringLiteral("Settings");

int garantiasDefinicao(const QString &chave, int omissao)
{
    bool ok = false;
    const double valor = settings::GetSetting(kGarantiasApp, kGarantiasSeccao, chave).toDouble(&ok);
    // Text that is no number, zero and negative values give omissao. A fraction is cut: 8200.9
    // gives 8200.
    return ok && valor > 0 ? int(valor) : omissao;
}

} // namespace

JanelaGarantias::JanelaGarantias(const QString &formName, const QString &caption, std::vector<Coluna> colunas,
                                 QString chaveAltura, QString chaveLargura, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_colunas(std::move(colunas))
    , m_chaveAltura(std::move(chaveAltura))
    , m_chaveLargura(std::move(chaveLargura))
{
    setWindowTitle(caption);
    Ok = CommandB::Novo(Linguagens2::Traduz(kGarantiasSair), "Ok", this);
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    // At least two columns, so that one stands beside the fixed column 0 even when the list given
    // is shorter.
    MSFG->setCols(std::max<int>(int(m_colunas.size()), 2));
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    // The lists are read-only: no column takes a typed value.
    UltimaColunaEditavel = 0;
}

// Shows the refusal itself, so a caller just has to stop on false.
bool JanelaGarantias::Autorizado()
{
    if (Direitos::TemAutorizacao(QStringLiteral("Reclamacoes")))
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGarantiasSemDireito), MsgBoxCentrada::Aviso);
    return false;
}

// A failure is already reported when nullopt comes back; callers test the result and need no
// message of their own.
std::optional<db::Database> JanelaGarantias::AbreBase(bool soLeitura)
{
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        return db::Database::open(caminho, soLeitura ? db::Database::Mode::ReadOnly : db::Database::Mode::ReadWrite);
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be opened:" << e.what();
        // A file another user is writing is a file that is fine: the save says so in its own words.
        MsgBoxCentrada::MostraMensagem(
            MensagemGravacao::TextoFalha(e, Linguagens2::Traduz(kGarantiasNaoAbre).arg(QDir::toNativeSeparators(caminho))),
            MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
}

void JanelaGarantias::Abre()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    namespace tw = ui::twips;
    bool larguraGuardada = false;
    if (!m_chaveAltura.isEmpty()) {
        tw::setHeight(*this, garantiasDefinicao(m_chaveAltura, 6000));
        tw::setWidth(*this, garantiasDefinicao(m_chaveLargura, 8200));
        // The default of 0 tells a stored width from the 8200 used just above. Only a window
        // without a stored width is widened to its columns further down.
        larguraGuardada = garantiasDefinicao(m_chaveLargura, 0) > 0;
    }
    // The strip's buttons and boxes keep their whole captions; the totals line wraps instead.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto *b = qobject_cast<CommandB *>(w))
            b->setMinimumWidth(std::max(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(b->Caption()) + 24));
        else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w))
            w->setMinimumWidth(w->sizeHint().width());
    }
    for (QLabel *l : findChildren<QLabel *>(QStringLiteral("Label2"), Qt::FindDirectChildrenOnly))
        l->setWordWrap(true);
    // Grows the window to the minimum widths just raised, without shrinking a larger size.
    resize(size().expandedTo(minimumSizeHint()));
    // Four lines, so the wrapped titles of the narrow amount columns read whole.
    MSFG->setRowHeight(0, 900);
    for (int c = 0; c < int(m_colunas.size()); ++c) {
        MSFG->setTextMatrix(0, c, m_colunas[std::size_t(c)].cabecalho);
        // A negative alinhamento leaves the grid's own alignment in place.
        if (m_colunas[std::size_t(c)].alinhamento >= 0)
            MSFG->setColAlignment(c, m_colunas[std::size_t(c)].alinhamento);
    }
    Carrega();
    // Set after the rows are in, so that Form_Resize measures real texts. The call at the end is
    // needed for windows whose size does not change after this point.
    m_aberta = true;
    if (!larguraGuardada)
        AlargaParaColunas();
    Form_Resize();
}

// Widens the window just enough for the headings to fit, searching by halves between the present
// width and a limit. It does not make the window narrower.
void JanelaGarantias::AlargaParaColunas()
{
    namespace tw = ui::twips;
    std::vector<std::pair<double, int>> colunas; // share, narrowest width (twips)
    for (int c = 0; c < int(m_colunas.size()) && c < MSFG->Cols(); ++c)
        if (m_colunas[std::size_t(c)].largura > 0)
            colunas.emplace_back(m_colunas[std::size_t(c)].largura, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c));
    // The room the columns take in a grid of width w, less what it has, a pixel allowed for the
    // rounding of each share: never more as w grows, since the shares add up to one at most.
    const auto falta = [&colunas](int w) {
        // Positive means too narrow. Two shares of 0.5 with narrowest widths 1000 and 3000 take
        // 2000 + 3000 at w = 4000, so 985 is lacking; at 6000 they take 3000 + 3000 and the result
        // is -15.
        double soma = 0;
        for (const auto &[parte, minima] : colunas)
            soma += std::max(double(std::lround(parte * w)), double(minima));
        return soma - w - 15;
    };
    const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen();
    // Nine tenths of LarguraPrincipal when that is set, otherwise of the screen. With neither the
    // limit is 0 and the window stays as it is.
    const int limite = LarguraPrincipal > 0 ? int(LarguraPrincipal * 0.9)
                                            : (ecra ? tw::fromPixelsX(ecra->availableGeometry().width() * 9 / 10) : 0);
    // The layout's margins around the grid, and the 320 twips the column shares leave aside.
    const QMargins margens = layout() ? layout()->contentsMargins() : QMargins();
    const int alemDaGrelha = tw::fromPixelsX(margens.left() + margens.right()) + 320;
    int w = std::max(tw::width(*this) - alemDaGrelha, 0);
    if (falta(w) <= 0 || limite <= 0)
        return;
    // Never below w, so the range is not turned round when the window is already wider than the
    // limit.
    int acima = std::max(limite - alemDaGrelha, w);
    // Even the limit is too narrow for the columns: the window takes it, or keeps its own width if
    // larger, and the grid scrolls.
    if (falta(acima) > 0) {
        tw::setWidth(*this, std::max(limite, tw::width(*this)));
        return;
    }
    // Throughout, w is too narrow and acima is wide enough. From 3000 and 9000 the middle is 6000,
    // which replaces acima if the columns fit there and w if not. The search ends once they are 15
    // twips apart.
    while (acima - w > 15) {
        const int meio = w + (acima - w) / 2;
        (falta(meio) > 0 ? w : acima) = meio;
    }
    // acima is the end known to fit; adding alemDaGrelha turns the grid's width back into the
    // window's.
    tw::setWidth(*this, acima + alemDaGrelha + 15);
}

// Adds the row at the end and returns its index, with id kept as row data so the record can be
// found again. Texts beyond the last column are dropped.
int JanelaGarantias::AcrescentaLinha(qint64 id, const QStringList &celulas)
{
    const int r = MSFG->Rows();
    MSFG->setRows(r + 1);
    MSFG->setRowData(r, id);
    for (int c = 0; c < celulas.size() && c < MSFG->Cols(); ++c)
        MSFG->setTextMatrix(r, c, celulas[c]);
    return r;
}

void JanelaGarantias::MarcaLinha(int linha, int cor)
{
    // Heading rows and indexes out of range are ignored, so -1 can stand for no row.
    if (linha < MSFG->FixedRows() || linha >= MSFG->Rows())
        return;
    // The colour belongs to the grid's selection and not to the row, so it moves on with the next
    // selection.
    MSFG->setBackColorSel(cor);
    MSFG->select(linha, 0, linha, MSFG->Cols() - 1);
}

QString JanelaGarantias::Data(const QDate &dia)
{
    return dia.isValid() ? FuncoesPublicas::regionalSettings().toString(dia, QLocale::ShortFormat) : QString();
}

// Depends on the column widths, so it has to run after they are set.
void JanelaGarantias::AjustaAlturas()
{
    namespace tw = ui::twips;
    const QFontMetrics letra(MSFG->font());
    const int umaLinha = MSFG->defaultRowHeight();
    for (int r = MSFG->FixedRows(); r < MSFG->Rows(); ++r) {
        // Height 0 is a hidden row; giving it a height would bring it back into view.
        if (MSFG->RowHeight(r) == 0)
            continue;
        int altura = umaLinha;
        for (int c = 0; c < MSFG->Cols(); ++c) {
            const QString &texto = MSFG->TextMatrix(r, c);
            // The grid draws a cell's text inside a margin on each side and a pixel above and below.
            const int largura = tw::toPixelsX(MSFG->ColWidth(c)) - 2 * ui::FlexGrid::MargemTextoCelula;
            if (texto.isEmpty() || largura <= 0 || letra.horizontalAdvance(texto) <= largura)
                continue;
            // The very tall box leaves the width as the one limit, so the height returned is that
            // of the whole wrapped text.
            const QRect caixa = letra.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, texto);
            altura = std::max(altura, tw::fromPixelsY(caixa.height() + 2) + 100);
        }
        // -1 returns the row to the default height, so a row that had grown shrinks again when its
        // columns become wider.
        MSFG->setRowHeight(r, altura > umaLinha ? altura : -1);
    }
}

QString JanelaGarantias::Moeda(double valor)
{
    // The program's currency, as every other amount of the program shows it: never the system's.
    return FuncoesPublicas::FormataNumero(valor, 0) + QLatin1Char(' ') + FuncoesPublicas::SimboloMoedaPrograma();
}

void JanelaGarantias::AvisaFaturacao(const QString &erro)
{
    // LeFaturacao fills its erro only when the postings could not be read, so an unset or
    // unreachable folder leads to no message here.
    if (!erro.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGarantiasFaturacaoIlegivel).arg(erro), MsgBoxCentrada::Aviso);
}

QString JanelaGarantias::TextoCopia() const
{
    // The selection may have been dragged upwards or to the left, so its ends are put in order
    // first.
    const int r1 = std::min(MSFG->Row(), MSFG->RowSel()), r2 = std::max(MSFG->Row(), MSFG->RowSel());
    const int c1 = std::min(MSFG->Col(), MSFG->ColSel()), c2 = std::max(MSFG->Col(), MSFG->ColSel());
    QString texto;
    for (int r = r1; r <= r2; ++r) {
        // Rows of height 0 are left out. Columns are not tested, so one of width 0 within the
        // selection is copied as well.
        if (MSFG->RowHeight(r) <= 0)
            continue;
        QStringList celulas;
        for (int c = c1; c <= c2; ++c)
            celulas << MSFG->TextMatrix(r, c);
        texto += celulas.join(QLatin1Char('\t'));
        if (r != r2)
            texto += QStringLiteral("\r\n");
    }
    return texto;
}

void JanelaGarantias::Copiar()
{
    const QString texto = TextoCopia();
    // With nothing to copy, the clipboard keeps what it held.
    if (texto.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(texto);
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGarantiasCopiados), MsgBoxCentrada::Ok);
}

void JanelaGarantias::Ok_Click()
{
    // A window made without a height key does not store its size. Otherwise height and width are
    // saved in twips before closing, while the window still has them.
    if (!m_chaveAltura.isEmpty()) {
        namespace tw = ui::twips;
        settings::SaveSetting(kGarantiasApp, kGarantiasSeccao, m_chaveAltura, QString::number(tw::height(*this)));
        settings::SaveSetting(kGarantiasApp, kGarantiasSeccao, m_chaveLargura, QString::number(tw::width(*this)));
    }
    close();
}

void JanelaGarantias::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Zero marks the key as used, and the return keeps it from the base handler once the
        // window has been told to close.
        KeyCode = 0;
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void JanelaGarantias::Form_Resize()
{
    if (m_aberta) {
        namespace tw = ui::twips;
        const double w = std::max(tw::width(*MSFG) - 320, 0);
        // A shown column is never so narrow that a word of its heading is cut; a narrow window scrolls.
        for (int c = 0; c < MSFG->Cols(); ++c) {
            // A grid column beyond the list, as when one column is given and two are kept, gets
            // share 0 and is hidden.
            const double parte = c < int(m_colunas.size()) ? m_colunas[std::size_t(c)].largura : 0;
            // A share of 0.25 in a grid of 8320 twips gives 0.25 * 8000 = 2000, raised below if
            // the heading needs more.
            const int largura = int(std::lround(parte * w));
            MSFG->setColWidth(c, largura > 0 ? std::max(largura, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)) : 0);
        }
        // Follows the widths because they decide where the texts wrap.
        AjustaAlturas();
    }
    JanelaGrelha::Form_Resize();
}
