/*
 * Shows the direct-price categories with their totals and lets the user rename, add, remove and
 * discount them. Carrega takes the sums from PrecosDirectosOrcamento, keeps them as cents in
 * m_centimos and writes the formatted text into the grid. Entry i of m_centimos belongs to grid
 * row i + 1, so code that adds or removes a row must change both. The window total and the
 * selection sum are computed from those cents, not from the displayed text. Conjunto and Proposta,
 * which a derived class may override, decide the tables and articles concerned.
 */
#include "budget/categories/frmPrecosDirectos.h"

#include "budget/categories/PrecosDirectosOrcamento.h"
#include "common/Evaluator.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>
#include <numeric>

namespace {

constexpr int kTextoPromptDesconto = 5290;
constexpr int kTextoTituloDesconto = 5291;
constexpr int kTextoNomeLongo = 5293;
constexpr int kComprimentoNome = 100;

QString pdTextoTotal(qint64 centimos)
{
    return FuncoesPublicas::FormataNumero(MotorPrecos::DeCentimos(centimos), DecimaisMoeda);
}

} // namespace

frmPrecosDirectos::frmPrecosDirectos(QWidget *parent)
    : frmPrecosDirectos(QStringLiteral("frmPrecosDirectos"), parent)
{
}

frmPrecosDirectos::frmPrecosDirectos(const QString &formName, QWidget *parent)
    : ListaOrcamento(formName, 123, parent)
{
    MSFG->setCols(NumColunas);
    Inserir->setText(Linguagens2::Traduz(227));
    Remover->setText(Linguagens2::Traduz(226));
    Desconto = new QPushButton(Linguagens2::Traduz(4075), this);
    Desconto->setObjectName(QStringLiteral("Desconto"));
    // Desconto_Click catches nothing itself, so the button runs it through ExecutaComando.
    connect(Desconto, &QPushButton::clicked, this, [this] { ExecutaComando([this] { Desconto_Click(); }); });
    Label2 = new QLabel(Linguagens2::Traduz(228), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The totals add as money, from the cents each row was loaded with.
    m_soma = std::make_unique<SomaSeleccao>(
        *MSFG, std::vector<SomaSeleccao::ColunaSomavel>{{ColTotal, SomaSeleccao::Formato::Moeda}},
        [this](int linha, int) -> std::optional<double> {
            // Row 0 is the header and has no amount. Row 1 reads entry 0, and a row beyond the
            // loaded cents gives no value instead of reading past the end.
            if (linha < 1 || linha > int(m_centimos.size()))
                return std::nullopt;
            return MotorPrecos::DeCentimos(m_centimos[std::size_t(linha - 1)]);
        },
        [this](int linha) {
            if (linha < 1 || linha >= MSFG->Rows())
                return;
            // m_soma stays null until make_unique has returned, so the test covers a call made
            // while the object is still being built.
            const int cor = m_soma && m_soma->Marcada(linha) ? SomaSeleccao::CorMarca : -1;
            MSFG->model().changeStyles(linha, ColTotal, linha, ColTotal, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
            MSFG->viewport()->update();
        },
        ColMarca);
}

// Defined here, where SomaSeleccao is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
frmPrecosDirectos::~frmPrecosDirectos() = default;

QString frmPrecosDirectos::tabelaCategorias() const
{
    return TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), Conjunto());
}

void frmPrecosDirectos::Form_Load()
{
    Cabecalhos({3006, 3021, 3012, 0});
    MSFG->setColAlignment(ColNome, 1);  // left, centred
    MSFG->setColAlignment(ColTotal, 6); // right, top
    Actualizar();
}

void frmPrecosDirectos::DefineLargurasColunas(int W)
{
    MSFG->setColWidth(ColId, 0);
    // The two visible columns share the width: for 500 they get 380 and 120. The ID and mark
    // columns have zero width but still hold data the code uses.
    MSFG->setColWidth(ColNome, int(std::lround(W * 0.76)));
    MSFG->setColWidth(ColTotal, int(std::lround(W * 0.24)));
    MSFG->setColWidth(ColMarca, 0);
}

void frmPrecosDirectos::PosicionaExtras(int largura, int altura)
{
    namespace tw = ui::twips;
    // Offsets are in twips from the bottom and right edges, so the button and the labels follow
    // the window when it is resized. The caption starts 2000 twips to the left of the total.
    tw::setTop(*Desconto, altura - 880 + 300);
    tw::setTop(*Label1, altura - 780 + 300);
    tw::setTop(*Label2, altura - 780 + 300);
    tw::setLeft(*Label1, largura - 2000);
    tw::setLeft(*Label2, largura - 4000);
}

void frmPrecosDirectos::Carrega()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool grelha = ACarregarGrelha;
    ACarregarGrelha = true;
    MSFG->setRows(1);
    // Emptied together with the grid rows and before the query, so a failed load cannot leave old
    // cents behind an empty list.
    m_centimos.clear();
    NRegistos = 0;
    std::vector<PrecosDirectosOrcamento::Categoria> categorias;
    try {
        categorias = PrecosDirectosOrcamento::Categorias(DbOrcamento, Conjunto(), Proposta());
    } catch (...) {
        ACarregarGrelha = grelha;
        QApplication::restoreOverrideCursor();
        // The cents are already cleared here, so the label falls to zero and agrees with the empty
        // grid before the error goes on.
        CalculaCustoTotal();
        throw;
    }
    MSFG->setRows(1 + int(categorias.size()));
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        const int r = int(i) + 1;
        // Each category is rounded to cents once, here. Totals of 10.004 and 10.004 become 1000
        // and 1000 cents, and the window shows 20.00, the sum of the two displayed rows, where
        // adding first would give 20.01.
        const qint64 centimos = PrecosDirectosOrcamento::TotalEmCentimos(categorias[i].total);
        m_centimos.push_back(centimos);
        MSFG->setTextMatrix(r, ColId, QString::number(categorias[i].id));
        // The ID is also attached to the row itself, beside the hidden column; Inserir_Click does
        // the same for a new row.
        MSFG->setRowData(r, categorias[i].id);
        MSFG->setTextMatrix(r, ColNome, categorias[i].nome);
        MSFG->setTextMatrix(r, ColTotal, pdTextoTotal(centimos));
    }
    NRegistos = int(categorias.size());
    CalculaCustoTotal();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = grelha;
    QApplication::restoreOverrideCursor();
}

double frmPrecosDirectos::ptotal() const
{
    // The starting value sets the type that accumulate adds in. A plain 0 would make it int, and
    // large totals would be cut to that range.
    return MotorPrecos::DeCentimos(std::accumulate(m_centimos.begin(), m_centimos.end(), qint64(0)));
}

void frmPrecosDirectos::CalculaCustoTotal()
{
    const qint64 total = std::accumulate(m_centimos.begin(), m_centimos.end(), qint64(0));
    Label1->setText(pdTextoTotal(total) + SimboloMoeda);
}

db::SaveResult frmPrecosDirectos::GravaNome(int linha, qint64 id, const QString &lido, const QString &nome)
{
    const QString tabela = tabelaCategorias();
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(tabela));
    // The row is queried before NomeLido writes the new name, because the undo step needs the
    // state from before the change.
    db::Recordset antes = DbOrcamento.openRecordset(sql, {id});
    const db::SaveResult gravado = NomeLido(tabela, id, lido, nome);
    // The undo step names the table really edited, the re-budgeting copy included.
    if (gravado.saved())
        FuncoesPublicas::RegistarAnular(DbOrcamento.path(), tabela, antes, objectName(), linha, ColNome, nome);
    return gravado;
}

void frmPrecosDirectos::Inserir_Click()
{
    if (RecusaBloqueado())
        return;
    const QString nome = QStringLiteral(" ");
    DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Nome) VALUES (?)").arg(DbOrcamento.quotedTable(tabelaCategorias())), {nome});
    const qint64 id = DbOrcamento.lastInsertId();
    // The new row's entry is added before the row is shown, so a lookup by row already finds its
    // 0. The window total needs no new calculation, as the category has no articles yet.
    m_centimos.push_back(0);
    MostraNovaLinha({QString::number(id), nome, pdTextoTotal(0), QString()});
    MSFG->setRowData(MSFG->Rows() - 1, id);
}

void frmPrecosDirectos::Remover_Click()
{
    // Re-budgeting refuses removal for the ordinary list, but a list on the extra-works set is let
    // through to the checks below.
    const bool proposta = Conjunto() == TabelasOrcamento::Conjunto::TrabalhosMais;
    if (ModoReorcamentacao && !proposta) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(493), MsgBoxCentrada::Ok);
        return;
    }
    const int linha = LinhaDados();
    const qint64 id = IdLinha(linha);
    if (id == 0)
        return;
    if (PrecosDirectosOrcamento::CategoriaUsada(DbOrcamento, Conjunto(), id)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1052), MsgBoxCentrada::Aviso);
        MSFG->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The last category is never removed: an article priced directly needs one.
    if (MSFG->Rows() - 1 <= 1) {
        DesenhaMoldura();
        return;
    }
    if (RecusaBloqueado())
        return;
    // The deletion comes before the changes to the list. If it throws, the cents and the grid
    // still show the category.
    DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(tabelaCategorias())), {id});
    // The following entries move up by one, as the grid rows do. Without this, the rows below
    // would take their neighbour's amount in the selection sum, and the window total would still
    // include the removed entry.
    if (linha - 1 < int(m_centimos.size()))
        m_centimos.erase(m_centimos.begin() + (linha - 1));
    RetiraLinha(linha);
    CalculaCustoTotal();
}

std::optional<double> frmPrecosDirectos::PedeDesconto(const QString &nome)
{
    const std::optional<QString> resposta = MsgBoxCentrada::PedeTextoOuCancela(
        nome + QStringLiteral("\r\r") + Linguagens2::Traduz(kTextoPromptDesconto), Linguagens2::Traduz(kTextoTituloDesconto),
        QStringLiteral("5"));
    // Only a plain number is a discount, with either decimal mark; anything else ends quietly.
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    // "5", "-2,5" and ".5" pass; "5%", "2+3" and "1e3" do not, so no formula reaches the
    // Evaluator. Cancelling ends here too.
    if (!resposta || !numero.match(*resposta).hasMatch())
        return std::nullopt;
    Evaluator avaliador;
    const double d = avaliador.Evaluate(resposta->trimmed());
    // Zero would change no price yet would still be recorded in the name, so it counts as no
    // discount.
    if (avaliador.Error() != 0 || !std::isfinite(d) || d == 0)
        return std::nullopt;
    // Both limits are allowed. At 60 prices are multiplied by 0.4 and at -60 by 100 / 40 = 2.5,
    // far from the -100 at which FactorDesconto would divide by zero.
    if (d < -60 || d > 60) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(490), MsgBoxCentrada::Ok);
        return std::nullopt;
    }
    return d;
}

void frmPrecosDirectos::Desconto_Click()
{
    const int linha = LinhaDados();
    const qint64 id = IdLinha(linha);
    const QString nome = MSFG->TextMatrix(linha, ColNome);
    // Without a category there is nothing to discount, and a name of blanks alone, such as a newly
    // inserted one, is refused as well.
    if (id == 0 || nome.trimmed().isEmpty())
        return;
    if (RecusaBloqueado())
        return;
    const std::optional<double> d = PedeDesconto(nome);
    if (!d)
        return;
    // A negative discount raises the prices, so the user is told its size without the sign: -5 is
    // shown as 5%. This is only a notice, and the operation goes on after it.
    if (*d < 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(491) + QLatin1Char(' ')
                                           + FuncoesPublicas::regionalSettingsNumeros().toString(-*d, 'g', QLocale::FloatingPointShortest)
                                           + QLatin1Char('%'),
                                       MsgBoxCentrada::Ok);
    const QString novoNome = PrecosDirectosOrcamento::NomeComDesconto(nome, *d);
    // Checked before anything is written, so a refusal leaves both name and prices alone. A name
    // of 95 characters plus " - desconto 5%" makes 109 and is refused.
    if (novoNome.size() > kComprimentoNome) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoNomeLongo), MsgBoxCentrada::Aviso);
        return;
    }
    PrecosDirectosOrcamento::AplicaDesconto(DbOrcamento, Conjunto(), id, novoNome, PrecosDirectosOrcamento::FactorDesconto(*d),
                                            Proposta());
    // An open article list shows the new prices, so that none of its cells writes an old one back.
    // A proposal's list waits behind this window and reloads when it closes.
    if (Conjunto() != TabelasOrcamento::Conjunto::TrabalhosMais)
        ChamaOperacao(WindowRegistry::find(QStringLiteral("frmArtigos")), "Actualizar");
    // The discount changed the stored name and prices, so the list is read again; its cents are
    // recalculated from the database and not multiplied by the factor here.
    Actualizar();
}

void frmPrecosDirectos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Ctrl+2: the budget summary, where that window is part of the program.
    if (KeyCode == ui::vbKey2 && Shift == ui::vbCtrlMask && WindowRegistry::isRegistered(QStringLiteral("frmResumo"))) {
        if (ChildWindow *resumo = WindowRegistry::open(QStringLiteral("frmResumo")))
            resumo->raise();
    }
    // The base class receives the key in either case, also after Ctrl+2 has opened the summary.
    ListaOrcamento::MSFG_KeyDown(KeyCode, Shift);
}

void frmPrecosDirectos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base class handles the press first, and only then does the selection sum look at it.
    ListaOrcamento::MSFG_MouseDown(Button, Shift, x, y);
    if (!TemLinhas())
        return;
    // The comparison is exact: Ctrl together with Shift or Alt counts as a plain press.
    m_soma->Pressao(Shift == ui::vbCtrlMask);
}

void frmPrecosDirectos::MSFG_SelChange()
{
    ListaOrcamento::MSFG_SelChange();
    // During a load the grid already has its rows while m_centimos is still being filled, so
    // selection changes are not passed to the sum until the two match again.
    if (ACarregarGrelha || !TemLinhas())
        return;
    m_soma->SeleccaoMudou();
}

QString frmPrecosDirectos::ContextoMenu() const
{
    return QStringLiteral("PDiretos");
}

void frmPrecosDirectos::ExecutaMenu(const QString &palavra)
{
    // Only the discount entry belongs to this list; other menu words go to the base class.
    if (palavra == QLatin1String("aplicardesconto"))
        Desconto_Click();
    else
        ListaOrcamento::ExecutaMenu(palavra);
}

void frmPrecosDirectos::Imprimir()
{
    // The key passed is the one the TipoImpressao property publishes, so the property and the
    // print request cannot differ.
    FuncoesPublicas::PedeImpressao(this, TipoImpressao());
}
