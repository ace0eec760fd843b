/*
 * Lists the stock postings read from the outside program's folder and leads the user through a
 * correction that ends in a message, not in a write. CarregaFlexGrid fills m_pasta and
 * m_lancamentos and gives each grid row a number that leads back to its posting. A double-click
 * passes the current row to Corrige, which looks the posting up by that number and asks its
 * questions one by one. The list loads on the first show and again on Actualizar.
 */
#include "costcontrol/sheet/frmControleCorrigirStocks.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/XbaseError.h"

#include <QDate>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int kStocksDataInvalida = 6215;
constexpr int kStocksFazerNoPrograma = 6216;
constexpr int kStocksMudaObra = 6217;
constexpr int kStocksMudaData = 6218;
constexpr int kStocksLancamento = 6221;

// A date typed as dd/mm/yyyy and nothing else.
bool stocksDataValida(const QString &texto)
{
    // The length test demands the padded form: "1/2/2024" has eight characters and is refused. The
    // date test then refuses ten characters that name no day, such as "31/02/2024".
    return texto.size() == 10 && QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid();
}

} // namespace

frmControleCorrigirStocks::frmControleCorrigirStocks(QWidget *parent)
    : ListaObra(QStringLiteral("frmControleCorrigirStocks"), 2, parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(9720));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    DispoeGrelhaSobreBotoes({}, Ok);
    DefineBotoesDialogo(Ok, nullptr);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleCorrigirStocks::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    if (m_carregada)
        return;
    // Raised before loading, so that a show event during a warning from CarregaFlexGrid does not
    // load the list twice.
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    CarregaFlexGrid();
}

void frmControleCorrigirStocks::CarregaFlexGrid()
{
    MSFG->unsetCursor();
    // Lives until the function returns, so it also covers the early returns below.
    const CargaGrelha carga(*MSFG);
    EsqueceRealce();
    // The grid and the list are emptied together before anything can fail. After a warning only
    // the header is left, with no row pointing to an old posting.
    MSFG->setRows(1);
    m_lancamentos = {};
    m_pasta = LancamentosLedgora::PastaEmpresa();
    // A text returned here means the folder cannot be used: it is shown and the load ends before
    // any table is read.
    if (const std::optional<QString> problema = LancamentosLedgora::ProblemaPasta(m_pasta)) {
        MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
        return;
    }
    try {
        m_lancamentos = LancamentosLedgora::TodosLancamentos(m_pasta);
    } catch (const std::exception &erro) {
        m_lancamentos = {};
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, m_pasta), MsgBoxCentrada::Aviso);
        return;
    }
    // The table's first column is shown nowhere: the fixed column stands in its place.
    MSFG->setCols(std::max<int>(2, int(m_lancamentos.colunas.size())));
    // Counting from 1 skips the table's first column and keeps the numbers equal: table column 3
    // is grid column 3. With 9 table columns the grid has 9, of which 1 to 8 are filled.
    for (int c = 1; c < m_lancamentos.colunas.size(); ++c)
        MSFG->setTextMatrix(0, c, m_lancamentos.colunas[c]);
    MSFG->setRows(1 + int(m_lancamentos.linhas.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const QStringList &valores = m_lancamentos.linhas[std::size_t(r - 1)];
        for (int c = 1; c < valores.size(); ++c)
            MSFG->setTextMatrix(r, c, valores[c]);
        // Holds the posting's index plus one: row 1 carries 1 and stands for linhas[0]. Corrige
        // takes the one off again, so a row without a number, 0, ends up at -1 and is ignored.
        MSFG->setRowData(r, r);
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControleCorrigirStocks::Actualizar()
{
    CarregaFlexGrid();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Does nothing and does not call the base class, so typed characters have no effect on this
// read-only list.
void frmControleCorrigirStocks::MSFG_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

void frmControleCorrigirStocks::MSFG_DblClick()
{
    Corrige(MSFG->Row());
}

void frmControleCorrigirStocks::Corrige(int linha)
{
    // The header and rows outside the grid give -1 and end the call. A row that carries 5 gives
    // index 4.
    const qint64 indice = linha >= 1 && linha < MSFG->Rows() ? MSFG->RowData(linha) - 1 : -1;
    if (indice < 0 || indice >= qint64(m_lancamentos.linhas.size()))
        return;
    const QStringList &l = m_lancamentos.linhas[std::size_t(indice)];
    // A column that was not found, or a row too short to have it, gives empty text, so the
    // messages can still be put together.
    const auto campo = [&l](int c) { return c >= 0 && c < l.size() ? l[c] : QString(); };
    const QString cf = campo(m_lancamentos.colCf), nr = campo(m_lancamentos.colNr), vunit = campo(m_lancamentos.colVunit);
    const QString obra = campo(m_lancamentos.colCodigo), data = campo(m_lancamentos.colData);
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17746).arg(cf, nr, vunit),
                                       MsgBoxCentrada::SimNao)
        != MsgBoxCentrada::Sim)
        return;
    const std::optional<QString> novaObra = MsgBoxCentrada::PedeTextoOuCancela(
        Linguagens2::Traduz(17747).arg(obra) + QStringLiteral("\n\n") + Linguagens2::Traduz(17748), QString(), obra);
    // Cancelling and confirming an empty site both end the correction.
    if (!novaObra || novaObra->isEmpty())
        return;
    try {
        // The site is looked up in the folder the list was loaded from. An unknown site and a
        // failed lookup both end the correction, but with different messages.
        if (!LancamentosLedgora::ExisteObra(m_pasta, *novaObra)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17749), MsgBoxCentrada::Ok);
            return;
        }
    } catch (const std::exception &erro) {
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, m_pasta), MsgBoxCentrada::Aviso);
        return;
    }
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17750), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    // The list starts with the change of site; the change of date joins it only if the user asks
    // for one and confirms it.
    QStringList alteracoes{Linguagens2::Traduz(kStocksMudaObra).arg(obra, *novaObra)};
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17751), MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim) {
        const std::optional<QString> novaData = MsgBoxCentrada::PedeTextoOuCancela(
            Linguagens2::Traduz(17752).arg(data) + QStringLiteral("\n\n") + Linguagens2::Traduz(17753), QString(), data);
        // Cancelling the date or leaving it empty keeps the change of site and goes on to the
        // summary. A date that is not valid, or a No to its confirmation, ends the whole
        // correction without one.
        if (novaData && !novaData->isEmpty()) {
            if (!stocksDataValida(*novaData)) {
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kStocksDataInvalida).arg(*novaData), MsgBoxCentrada::Aviso);
                return;
            }
            if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17750), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
                return;
            alteracoes << Linguagens2::Traduz(kStocksMudaData).arg(data, *novaData);
        }
    }
    // recnos runs parallel to linhas, so the same index gives the record number of this posting.
    const QString lancamento = Linguagens2::Traduz(kStocksLancamento)
                                   .arg(QString::number(m_lancamentos.recnos[std::size_t(indice)]), cf, campo(m_lancamentos.colDoc), nr,
                                        campo(m_lancamentos.colId), vunit, obra, data);
    // The result is this text: what has to be done, the posting, then one line per change, the
    // blocks separated by blank lines.
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kStocksFazerNoPrograma) + QStringLiteral("\n\n") + lancamento + QStringLiteral("\n\n")
                                       + alteracoes.join(QLatin1Char('\n')),
                                   MsgBoxCentrada::Informacao);
}
