// The unit-price list's small commands: the description search, the web search of a text, the
// next article without a price, the direct-price category of the selected rows, printing, the
// one-line description (F12), and the window's focus, wheel, edit-box menu and totals tip.

#include "budget/list/frmArtigos.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabBar>

namespace {

constexpr int procuraTextoPesquisaFalhou = 5170;
const char *const procuraHostPredefinido = "www.google.com";

// A host name and nothing else: labels of letters, digits and inner hyphens, joined by dots.
bool procuraHostSimples(const QString &host)
{
    static const QRegularExpression nome(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return host.size() <= 253 && nome.match(host).hasMatch();
}

QClipboard *procuraClipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

void frmArtigos::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColDescricao, 0, 0, false);
}

QUrl frmArtigos::EnderecoPesquisa(const QString &texto)
{
    QString host = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MotorPesquisa"),
                                        QString::fromLatin1(procuraHostPredefinido))
                       .trimmed();
    // The setting may replace the host and nothing more: scheme, path and query stay fixed below.
    // An empty or malformed value falls back to the predefined host, so the address is built
    // either way.
    if (!procuraHostSimples(host))
        host = QString::fromLatin1(procuraHostPredefinido);
    QUrl endereco;
    endereco.setScheme(QStringLiteral("https"));
    endereco.setHost(host);
    endereco.setPath(QStringLiteral("/search"));
    // Every character that means something in an address is encoded, "&", "+" and "#" included,
    // so the engine receives the text exactly as typed.
    endereco.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(texto)), QUrl::StrictMode);
    return endereco;
}

void frmArtigos::AbrePesquisa(const QString &texto)
{
    if (!shell::openWebPage(EnderecoPesquisa(texto)))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(procuraTextoPesquisaFalhou), MsgBoxCentrada::Aviso);
}

void frmArtigos::google()
{
    // The clipboard's text is the proposal in the question. An empty answer opens no page, but the
    // clipboard is cleared in both cases.
    const QString texto = procuraClipboard()->text();
    const QString procurado = MsgBoxCentrada::PedeTexto(Linguagens2::Traduz(4063), Linguagens2::Traduz(4062), texto);
    if (!procurado.isEmpty())
        AbrePesquisa(procurado);
    procuraClipboard()->clear();
}

void frmArtigos::Precoemfalta()
{
    // The keyboard is asked at this moment, so Shift counts if it is held while the command runs;
    // it limits the search to rows with a quantity.
    ProcuraPrecoEmFalta(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

void frmArtigos::ProcuraPrecoEmFalta(bool soQuantidades)
{
    const int linhas = MSFG->Rows();
    if (linhas <= 1)
        return;
    // The scan goes down from the row below and ends at the last row; only a press on the last
    // row starts again at the top.
    const int inicio = MSFG->Row() >= linhas - 1 ? 1 : std::max(MSFG->Row() + 1, 1);
    ui::FlexGridModel &m = MSFG->model();
    // When no row qualifies, the last row is selected; the next press then starts again at row 1.
    // With 10 rows, from row 4 the scan covers 5 to 9, and from row 9 it covers 1 to 9.
    int achada = linhas - 1;
    for (int r = inicio; r < linhas; ++r) {
        bool falta;
        // In view 4 the search is for articles without a task of the plan instead of articles
        // without a price.
        if (vista == 4) {
            // An empty cell is filled with "0" as the scan passes. This changes the grid's text
            // and writes nothing to the budget.
            if (m.text(r, ColPlanoSub).isEmpty())
                m.setText(r, ColPlanoSub, QStringLiteral("0"));
            const QString &tarefa = m.text(r, ColPlanoNome);
            const bool semTarefa = tarefa.isEmpty() || tarefa == QLatin1String(" ");
            // A row counts if it has a quantity or is marked bold; other rows without a task are
            // passed over.
            const bool conta = !m.text(r, ColQuantidade).isEmpty() || m.text(r, ColBold) == QLatin1String("True");
            falta = semTarefa && conta && m.text(r, ColPlanoSub).trimmed().toDouble() == 0;
        } else {
            // A unit of one space marks a row with nothing to price. A row with unit "m2", no
            // quantity and no price is a stop without Shift and is skipped with it.
            falta = m.text(r, ColPrecoUnitario).isEmpty()
                    && (!m.text(r, ColQuantidade).isEmpty() || (!soQuantidades && m.text(r, ColUnidade) != QLatin1String(" ")));
        }
        if (falta) {
            achada = r;
            break;
        }
    }
    // Leaves three rows of context above the found one: row 10 puts row 7 at the top, while rows 1
    // to 3 become the top row themselves.
    MSFG->setTopRow(achada > 3 ? achada - 3 : achada);
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->select(achada, ColOrdem, achada, ColPlanoNome);
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmArtigos::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, TipoImpressao());
}

void frmArtigos::Combo1_Click()
{
    if (!Combo1->isEnabled())
        return;
    const int item = Combo1->currentIndex();
    if (item < 0)
        return;
    // The last item is the command that creates a category, not a category, so it must be caught
    // before the table is indexed.
    if (item == Combo1->count() - 1) {
        CriaCategoriaPrecoDirecto();
        return;
    }
    if (item >= int(TabelaPrecosDirectos.size()))
        return;
    // Kept so that cancelling the creation dialog later can put the combo back on this item.
    m_categoriaAnterior = item;
    const auto &[codigo, nome] = TabelaPrecosDirectos[std::size_t(item)];
    const qint64 categoria = codigo.toLongLong();
    LinhaEdicao = MSFG->Row();
    LinhaSelEdicao = MSFG->RowSel();
    const QString carimbo = CarimboUtilizador();
    // Only the rows with a direct price take the category; a selection made upwards takes none.
    std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> escritas;
    std::vector<int> linhas;
    for (int r = LinhaEdicao; r <= LinhaSelEdicao; ++r) {
        // Rows without an article record, or whose direct price is not above zero, keep their
        // category.
        const LinhaArtigo *l = linhaArtigo(r);
        if (!l || !(l->precoDirectoValor() > 0))
            continue;
        escritas.push_back({l->id, {{QStringLiteral("TipoPrecoDirecto"), categoria}, {QStringLiteral("ultimoutilizador"), carimbo}}});
        linhas.push_back(r);
    }
    // The rows are written together first; records and cells change only if that succeeds, so a
    // failed write leaves the grid as it was.
    if (!escritas.empty() && GravaLinhasArtigos(escritas)) {
        ui::FlexGridModel &m = MSFG->model();
        for (int r : linhas) {
            LinhaArtigo *l = linhaArtigoEditavel(r);
            l->tipoPrecoDirecto = categoria;
            m.setText(r, ColTipoPrecoDirecto, codigo);
            m.setText(r, ColNomeTipoPrecoDirecto, nome);
            m.setText(r, ColUltimoUtilizador, carimbo);
            PintaLinha(r, l);
        }
        MSFG->viewport()->update();
    }
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmArtigos::CriaCategoriaPrecoDirecto()
{
    const QString dialogo = QStringLiteral("frmCriarPrecoDireto");
    // An unregistered dialog gives a null pointer; nova then stays 0 and the path below is the
    // same as for a cancel.
    std::unique_ptr<ChildWindow> criar(WindowRegistry::isRegistered(dialogo) ? WindowRegistry::create(dialogo) : nullptr);
    qint64 nova = 0;
    if (criar) {
        // A proposal's categories are the extra works' own.
        criar->setProperty("TMais", m_tracos.proposta);
        ui::dialogHost().runModal(*criar);
        // The new category's ID is read before the dialog is destroyed; zero or less means that
        // none was created.
        nova = criar->property("ID").toLongLong();
        criar.reset();
    }
    QSignalBlocker bloqueio(Combo1);
    // The creation item itself is never restored: with no valid earlier category the combo shows
    // no choice.
    if (nova <= 0) {
        // Cancel writes nothing: the combo shows again the category it showed.
        Combo1->setCurrentIndex(m_categoriaAnterior >= 0 && m_categoriaAnterior < Combo1->count() - 1 ? m_categoriaAnterior : -1);
        if (!criar && !WindowRegistry::isRegistered(dialogo))
            AvisaNaoDisponivel();
        return;
    }
    // The table is read again so that it holds the new category, which is then found by its ID,
    // since its position is not known beforehand.
    CarregaPrecosDirectos();
    int item = -1;
    for (std::size_t i = 0; i < TabelaPrecosDirectos.size(); ++i)
        if (TabelaPrecosDirectos[i].first.toLongLong() == nova)
            item = int(i);
    if (item < 0)
        return;
    Combo1->setCurrentIndex(item);
    bloqueio.unblock();
    // Setting the index from code does not emit activated, so the handler is called directly to
    // give the new category to the selected rows.
    Combo1_Click();
    QPalette paleta = Combo1->palette();
    for (QPalette::ColorRole papel : {QPalette::Base, QPalette::Button})
        paleta.setColor(papel, QColor(220, 130, 40));
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::ButtonText})
        paleta.setColor(papel, Qt::white);
    Combo1->setPalette(paleta);
}

void frmArtigos::EliminarMudancaLinha()
{
    const int linha = MSFG->Row();
    const LinhaArtigo *l = linhaArtigo(linha);
    if (!l)
        return;
    if (RecusaOrcamentoBloqueado()) {
        Actualizar();
        return;
    }
    LinhaEdicao = linha;
    ColunaEdicao = ColDescricao;
    QString descricao;
    try {
        // The stored text is read because the rewrite must start from the record, not from what
        // the cell shows.
        descricao = DbOrcamento
                        .scalar(QStringLiteral("SELECT Descricao FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela)),
                                {l->id})
                        .toText();
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    const QString antes = MSFG->TextMatrix(linha, ColDescricao);
    QString uma = descricao;
    // Each break character becomes its own space, so "a\r\nb" ends as "a", two spaces and "b". An
    // empty result is stored as one space, while the cell is left empty.
    uma.replace(QLatin1Char('\n'), QLatin1Char(' '));
    uma.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The cell still shows what the list read until the save compared the stored text with it.
    if (!GravaLinhaArtigo(linha, {{QStringLiteral("Descricao"), uma.isEmpty() ? QStringLiteral(" ") : uma}}, antes))
        return; // told and reloaded
    MSFG->setTextMatrix(linha, ColDescricao, uma);
    Actualizar();
}

void frmArtigos::MouseWheel(int, int rotation, int, int)
{
    // The focus handlers keep this name up to date; anything but "msfg" scrolls List1.
    ui::FlexGrid *grelha = ControloComFoco == QLatin1String("msfg") ? MSFG : List1;
    // A positive rotation goes up three rows, stopping at the first row below the fixed ones;
    // otherwise the grid goes down three, stopping at the last row.
    if (rotation > 0)
        grelha->setTopRow(std::max(grelha->TopRow() - 3, grelha->FixedRows()));
    else
        grelha->setTopRow(std::min(grelha->TopRow() + 3, grelha->Rows() - 1));
    if (grelha == MSFG) {
        if (Artgencolhidos)
            Frame1->hide();
        DesenhaMoldura();
    }
}

void frmArtigos::MSFG_GotFocus()
{
    JanelaGrelha::MSFG_GotFocus();
    ControloComFoco = QStringLiteral("msfg");
}

void frmArtigos::MSFG_LostFocus()
{
    JanelaGrelha::MSFG_LostFocus();
    // Taken before the selection below is widened to the whole row.
    ColunaAoSairGrelha = MSFG->Col();
    if (!ModoVistaExpandida || MSFG->Rows() <= 1)
        return;
    // Beside the docked panels the row stays marked; a range of rows keeps the focus.
    if (MSFG->RowSel() != MSFG->Row()) {
        MSFG->setFocus(Qt::OtherFocusReason);
        return;
    }
    MSFG->select(MSFG->Row(), ColOrdem, MSFG->RowSel(), MSFG->Cols() - 1);
}

void frmArtigos::Form_MouseUp(int Button, int, double, double)
{
    if (Button != 2)
        return;
    const QString palavra = PopUp::MostraPoPup(QStringLiteral("TXT"));
    if (palavra == QLatin1String("copiar")) {
        procuraClipboard()->setText(TXT->selectedText());
    } else if (palavra == QLatin1String("colar")) {
        TXT->insert(procuraClipboard()->text());
    } else if (palavra == QLatin1String("procurarnogoogle")) {
        // Without a selection no page opens, yet the clipboard is still cleared and the focus goes
        // to the grid.
        const QString seleccao = TXT->selectedText();
        if (!seleccao.isEmpty())
            AbrePesquisa(seleccao);
        procuraClipboard()->clear();
        MSFG->setFocus(Qt::OtherFocusReason);
    }
}

void frmArtigos::Label1_MouseMove()
{
    // Mouse moves arrive in a stream; the flag lets the first one create the tip and the rest
    // pass, until a move over the window itself destroys it.
    if (DicaVisivel)
        return;
    DicaVisivel = true;
    DicaTotais.Create(Label1);
}

void frmArtigos::Form_MouseMove()
{
    if (!DicaVisivel)
        return;
    DicaVisivel = false;
    DicaTotais.Destroy();
}

void frmArtigos::Interromper_Click()
{
    InterromperOperacao = true;
    Interromper->hide();
}

bool frmArtigos::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseMove) {
        if (objecto == Label1)
            Label1_MouseMove();
        else if (objecto == this)
            Form_MouseMove();
    }
    // The event is only observed here; the base class still decides whether it is consumed.
    return JanelaGrelha::eventFilter(objecto, evento);
}

void frmArtigos::LigaEventosComandos()
{
    // Activated follows the user's choice even when the same item is picked again, so one category
    // can be applied to one selection after another.
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(List1, &ui::FlexGrid::GotFocus, this, [this] {
        FuncoesPublicas::LigaRodaRato(this);
        ControloComFoco = QStringLiteral("label1");
    });
    // Replaces the edit box's built-in menu with the program's own; the 2 passed on stands for the
    // right button that Form_MouseUp expects.
    TXT->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TXT, &QWidget::customContextMenuRequested, this, [this](const QPoint &) { Form_MouseUp(2, 0, 0, 0); });
    // Without tracking, moves are reported only while a button is held, and the tip would not
    // follow plain hovering.
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    setMouseTracking(true);
    installEventFilter(this);
}

void frmArtigos::MarcaUltimaCategoria()
{
    // Creating a category needs its dialog: until it is part of the program the item is greyed.
    if (Combo1->count() == 0 || WindowRegistry::isRegistered(QStringLiteral("frmCriarPrecoDireto")))
        return;
    // Items can be disabled one by one only through a standard item model; with another model the
    // entry stays as it is, and choosing it leads to the notice in CriaCategoriaPrecoDirecto.
    if (auto *modelo = qobject_cast<QStandardItemModel *>(Combo1->model())) {
        if (QStandardItem *item = modelo->item(Combo1->count() - 1)) {
            item->setEnabled(false);
            item->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        }
    }
}
