/*
 * Edits the invoices of one budget line in a grid, together with the line's awarded and budgeted
 * amounts and its company. Form_Load works out the owner, m_dono, which the reads and writes then
 * use, and loads the boxes and the grid. Cell edits, the Delete key and the calendar all save
 * through Grava, after which CarregaFlexGrid reads the invoices again. The boxes wait for
 * Ok_Click, which compares them with the texts noted at loading. Rows 1 to m_faturas.size() are
 * stored invoices and the m_vazias rows below them are spare, so the grid must be reloaded after a
 * write that changes the list.
 */
#include "costcontrol/sheet/frmMapaCompEmpresasFaturacao.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;
using ControloCustosCompras::CampoFatura;

namespace {

// Numbers of the warning texts in which LeValor places what was typed.
constexpr int kFaturacaoNaoNumero = 6237;
constexpr int kFaturacaoDataInvalida = 6243;

// Shares of the grid's width by column. The id column has 0 and is hidden, and the others add up
// to 1.
constexpr double faturacaoLarguras[frmMapaCompEmpresasFaturacao::NumColunas] = {0, 0.15, 0.15, 0.30, 0.15, 0.25};

// Maps a column to its field by position: ColData gives value 0, the next column 1. The fields of
// CampoFatura must therefore keep the order of the columns, and the id column must not be passed.
CampoFatura faturacaoCampo(int coluna)
{
    return CampoFatura(coluna - frmMapaCompEmpresasFaturacao::ColData);
}

// Gives empty text for a missing date and for one before 1900. Grava also hands it to the conflict
// message, so dates read the same there as in the grid.
QString faturacaoData(const db::Value &data)
{
    // A file written elsewhere may hold date 0 (30/12/1899) for "no date".
    if (data.isNull() || data.toDate().date().year() < 1900)
        return {};
    return FuncoesPublicas::regionalSettings().toString(data.toDate().date(), QLocale::ShortFormat);
}

// The first format that gives a valid date wins, so the system's own is tried before the fixed
// ones, of which the first three put the day first. A result with a year below 100 is moved on by
// 2000 years: year 24 becomes 2024. Text that fits no format gives nullopt, empty text included.
std::optional<QDate> faturacaoLeData(const QString &texto)
{
    const QLocale local = FuncoesPublicas::regionalSettings();
    for (const QString &formato : {local.dateFormat(QLocale::ShortFormat), QStringLiteral("d/M/yyyy"), QStringLiteral("d-M-yyyy"),
                                   QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate dia = QDate::fromString(texto.trimmed(), formato);
        if (dia.isValid())
            return dia.year() < 100 ? dia.addYears(2000) : dia;
    }
    return std::nullopt;
}

} // namespace

frmMapaCompEmpresasFaturacao::frmMapaCompEmpresasFaturacao(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmMapaCompEmpresasFaturacao"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(9721));
    // The id column stays outside the range that can be edited.
    PrimeiraColunaEditavel = ColData;
    UltimaColunaEditavel = ColObservacoes;
    // The text columns take their fields' lengths once the file and the line are known.
    ComprimentoMaximo = std::vector<int>(NumColunas, 0);
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    const QString cabecalhos[NumColunas] = {QStringLiteral("ID"), Linguagens2::Traduz(3020), Linguagens2::Traduz(431),
                                            Linguagens2::Traduz(3021), Linguagens2::Traduz(4127), Linguagens2::Traduz(439)};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    for (int c : {int(ColData), int(ColReferencia), int(ColValor)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    for (int c : {int(ColDescricao), int(ColObservacoes)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);

    const auto etiqueta = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label1 = etiqueta("Label1");
    Label2 = etiqueta("Label2");
    Label3 = etiqueta("Label3");
    Label4 = etiqueta("Label4");
    Label5 = etiqueta("Label5");
    Label6 = etiqueta("Label6");
    const auto caixa = [this](const char *nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(250, 250, 190); }"));
        return t;
    };
    Text1 = caixa("Text1");
    Text2 = caixa("Text2");
    Text3 = caixa("Text3");
    // Belongs to no layout: PoeCalendario moves it over the other controls, and it stays hidden
    // until a date cell is current.
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->hide();
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);

    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(Label3, 0, 0, 1, 2);
    cabecalho->addWidget(Label4, 0, 2);
    cabecalho->addWidget(Text3, 0, 3);
    cabecalho->addWidget(Label6, 1, 0);
    cabecalho->addWidget(Text2, 1, 1);
    cabecalho->addWidget(Label5, 1, 2);
    cabecalho->addWidget(Text1, 1, 3);
    cabecalho->setColumnStretch(1, 1);
    // The help picture at the strip's left, as in the other windows that have one.
    CriaImagemAjuda();
    auto *fundo = new QHBoxLayout;
    fundo->addWidget(Picture8);
    fundo->addStretch();
    fundo->addWidget(Label2);
    fundo->addWidget(Label1);
    fundo->addSpacing(24);
    fundo->addWidget(Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(MSFG, 1);
    layout->addLayout(fundo);
    MSFG->setMinimumSize(480, 160);
    DefineBotoesDialogo(Ok, nullptr);

    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Calendar1, &QCalendarWidget::clicked, this,
            [this, nome](const QDate &dia) { GuardaEvento(nome, "Calendar1_Click", [&] { Calendar1_Click(dia); }); });
    resize(QSize(tw::toPixelsX(10000), tw::toPixelsY(6500)).expandedTo(minimumSizeHint()));
}

void frmMapaCompEmpresasFaturacao::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // Loading waits for the first showing because the opener's values are not there yet in the
    // constructor. The flag keeps later showings from replacing what was typed in the boxes.
    m_carregada = true;
    Form_Load();
}

// Asked again at each use and not stored, so a budget that becomes locked while the window is open
// is refused at the next save.
bool frmMapaCompEmpresasFaturacao::bloqueado() const
{
    return OrcamentoBloqueado || DbOrcamento.isReadOnly();
}

// Runs at the first showing and again when Ok_Click meets a conflict, so it must be able to
// replace what an earlier run left in the boxes and the grid.
void frmMapaCompEmpresasFaturacao::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Label2->setText(Linguagens2::Traduz(349) + QLatin1Char(':'));
    Label4->setText(Linguagens2::Traduz(376));
    Label5->setText(Linguagens2::Traduz(375));
    Label6->setText(Linguagens2::Traduz(4039));
    Ok->setCaption(Linguagens2::Traduz(204));
    // The owner must be complete before anything below, since the table of the invoices, the
    // stored line and the grid all depend on it.
    m_dono.receita = ReceitasEMO;
    // Case does not matter, and a text other than maoobra, an empty one included, counts as the
    // client.
    m_dono.papel = Papel.compare(QLatin1String("maoobra"), Qt::CaseInsensitive) == 0 ? ControloCustosCompras::Papel::MaoObra
                                                                                       : ControloCustosCompras::Papel::Cliente;
    if (MapaComparativoID > 0)
        m_dono.id = MapaComparativoID;
    // If the table is not found, the columns keep the length 0 given in the constructor.
    if (const std::optional<db::TableDef> tabela = DbOrcamento.tableDef(ControloCustosCompras::TabelaFaturas(m_dono)))
        for (int c : {int(ColReferencia), int(ColDescricao), int(ColObservacoes)})
            LimitaColuna(c, *tabela, ControloCustosCompras::NomeCampo(faturacaoCampo(c)));
    if (ReceitasEMO) {
        Label3->setText(Linguagens2::Traduz(m_dono.papel == ControloCustosCompras::Papel::Cliente ? 441 : 442));
        Label6->hide();
        Text2->hide();
    } else {
        Label3->setText(Linguagens2::Traduz(440) + QStringLiteral(": ") + MapaComparativoNome);
    }
    // The boxes show the line as stored, not as the opener last saw it.
    std::optional<ControloCustosCompras::Cabecalho> &guardado = m_cabecalho;
    guardado.reset();
    try {
        guardado = ControloCustosCompras::LeCabecalho(DbOrcamento, m_dono);
    } catch (const std::exception &erro) {
        qWarning() << "frmMapaCompEmpresasFaturacao: the line could not be read:" << erro.what();
    }
    // When the line is not found or cannot be read, the boxes fall back on the opener's values.
    // m_cabecalho itself stays empty, and Ok_Click passes it on that way.
    const ControloCustosCompras::Cabecalho c =
        guardado.value_or(ControloCustosCompras::Cabecalho{valoradjudicacao, valororcamentado, Empresa, {}});
    Text1->setText(FuncoesPublicas::FormataMoedaSistema(c.adjudicacao, DecimaisMoeda));
    Text3->setText(FuncoesPublicas::FormataMoedaSistema(c.orcamentado, DecimaisMoeda));
    Text2->setText(c.empresa);
    // The formatted texts are noted, not the amounts. With two decimals, a stored 100.456 appears
    // rounded, and comparing texts keeps that rounding from passing for an edit.
    m_texto1 = Text1->text();
    m_texto2 = Text2->text();
    m_texto3 = Text3->text();
    for (QLineEdit *t : {Text1, Text2, Text3})
        t->setReadOnly(bloqueado());
    CarregaFlexGrid();
    Form_Resize();
}

// Reads the invoices again and redraws the rows, with invoice m_faturas[i] in row i + 1. A failed
// read shows no invoices and a total of zero, and is only logged.
void frmMapaCompEmpresasFaturacao::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);
    EsqueceRealce();
    MSFG->setRows(1);
    try {
        m_faturas = ControloCustosCompras::Faturas(DbOrcamento, m_dono);
    } catch (const std::exception &erro) {
        qWarning() << "frmMapaCompEmpresasFaturacao: the invoices could not be read:" << erro.what();
        m_faturas.clear();
    }
    // The first load offers empty rows to type new invoices into: ten for a line without any, a
    // few below the last one otherwise.
    if (!m_vaziasPostas) {
        m_vazias = m_faturas.empty() ? VaziasIniciais : VaziasAcrescentadas;
        // From here on Grava keeps the count of spare rows, and a reload must not set it back.
        m_vaziasPostas = true;
    }
    // With four invoices and three spare rows this gives eight rows: the heading, rows 1 to 4
    // stored and rows 5 to 7 spare.
    MSFG->setRows(1 + int(m_faturas.size()) + m_vazias);
    for (std::size_t i = 0; i < m_faturas.size(); ++i) {
        const ControloCustosCompras::Fatura &f = m_faturas[i];
        const int r = 1 + int(i);
        MSFG->setTextMatrix(r, ColId, QString::number(f.id));
        MSFG->setTextMatrix(r, ColData, faturacaoData(f.data));
        MSFG->setTextMatrix(r, ColReferencia, f.referencia);
        MSFG->setTextMatrix(r, ColDescricao, f.descricao);
        // An amount of 0 is left blank, matching LeValor, which reads an empty amount as 0.
        MSFG->setTextMatrix(r, ColValor, f.valor != 0 ? FuncoesPublicas::FormataMoedaSistema(f.valor, DecimaisMoeda) : QString());
        MSFG->setTextMatrix(r, ColObservacoes, f.observacoes);
    }
    CalculaTotalFaturado();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

// Adds whole units of the smallest decimal, so the total carries no binary fractions: at two
// decimals 10.10 and 20.20 are 1010 + 2020 = 3030, or 30.30. An amount that cannot be turned into
// units counts as 0.
void frmMapaCompEmpresasFaturacao::CalculaTotalFaturado()
{
    qint64 unidades = 0;
    for (const ControloCustosCompras::Fatura &f : m_faturas)
        unidades += FuncoesPublicas::EmUnidades(f.valor, DecimaisMoeda).value_or(0);
    m_total = FuncoesPublicas::DeUnidades(unidades, DecimaisMoeda);
    Label1->setText(FuncoesPublicas::FormataMoedaSistema(m_total, DecimaisMoeda));
}

void frmMapaCompEmpresasFaturacao::Form_Resize()
{
    const int w = tw::width(*MSFG) - 320;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(faturacaoLarguras[c] * w)));
    JanelaGrelha::Form_Resize();
    // New column widths move the date cell, so the calendar has to be placed again.
    PoeCalendario();
}

// Turns typed text into the value to store. nullopt means refused, with the user already told,
// while a null db::Value is a valid answer that clears the date. Callers must therefore test the
// optional and not the value inside it.
std::optional<db::Value> frmMapaCompEmpresasFaturacao::LeValor(int coluna, const QString &texto) const
{
    const QString limpo = texto.trimmed();
    if (coluna == ColData) {
        if (limpo.isEmpty())
            return db::Value();
        if (const std::optional<QDate> dia = faturacaoLeData(limpo))
            return db::Value(*dia);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFaturacaoDataInvalida).arg(limpo), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    if (coluna == ColValor) {
        if (limpo.isEmpty())
            return db::Value(0.0);
        const std::optional<double> valor = FuncoesPublicas::LeMoedaSistema(limpo);
        if (!valor) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFaturacaoNaoNumero).arg(limpo), MsgBoxCentrada::Aviso);
            return std::nullopt;
        }
        if (!FuncoesPublicas::MontanteAceite(*valor)) {
            FuncoesPublicas::AvisaNumeroGrande(limpo);
            return std::nullopt;
        }
        // Stored at the decimals it is shown with: a third decimal typed would count unseen.
        return db::Value(FuncoesPublicas::ArredondaMontante(*valor, DecimaisMoeda));
    }
    // Texts are stored as typed, spaces at the ends included; the trimmed copy serves dates and
    // amounts.
    return db::Value(texto);
}

// Writes one value into one column of all the given rows, in a single transaction, so a fill is
// stored whole or not at all. After true the caller must reload the grid, because m_faturas and
// the rows are still the old ones; the refusals and errors inside have already reloaded it, except
// when the budget is locked.
bool frmMapaCompEmpresasFaturacao::Grava(const std::vector<int> &linhas, int coluna, const db::Value &valor)
{
    if (bloqueado()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return false;
    }
    // When all the rows are spare nothing assigns this, so the code relies on a fresh SaveResult
    // counting as saved.
    db::SaveResult recusa;
    try {
        db::Transaction t(DbOrcamento);
        std::vector<int> vazias;
        for (int r : linhas) {
            if (r >= 1 && r <= int(m_faturas.size())) {
                recusa = ControloCustosCompras::GravaFatura(DbOrcamento, m_dono, m_faturas[std::size_t(r - 1)], faturacaoCampo(coluna), valor);
                // Nothing of the fill is kept.
                if (!recusa.saved())
                    break;
            } else if (r > int(m_faturas.size()) && r < MSFG->Rows()) {
                // Spare rows are set aside until the stored ones are written, so a refusal among
                // those creates no invoice.
                vazias.push_back(r);
            }
        }
        if (recusa.saved()) {
            // Spare rows become invoices in the order they stand.
            std::sort(vazias.begin(), vazias.end());
            // NovaFatura is not told the row, so a value typed further down creates one invoice
            // and does not fill the spare rows above it.
            for (std::size_t i = 0; i < vazias.size(); ++i)
                ControloCustosCompras::NovaFatura(DbOrcamento, m_dono, faturacaoCampo(coluna), valor);
            t.commit();
            // Lowered after the commit, so a failed one leaves the count alone. Four invoices and
            // three spare rows become five and two, and the grid keeps its eight rows.
            m_vazias -= int(vazias.size());
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmMapaCompEmpresasFaturacao: the invoice was not saved:" << erro.what();
        const auto *falha = dynamic_cast<const db::DbError *>(&erro);
        // Only a read-only error gets the locked text; the cast gives null for other exceptions,
        // which get the general failure message.
        const bool soLeitura = falha && falha->code() == db::ErrorCode::ReadOnly;
        MsgBoxCentrada::MostraMensagem(soLeitura ? Linguagens2::Traduz(506) : MsgOperacaoFalhou, soLeitura ? MsgBoxCentrada::Ok : MsgBoxCentrada::Informacao);
        CarregaFlexGrid();
        return false;
    }
    if (!recusa.saved()) {
        const auto moeda = [](const db::Value &v) { return FuncoesPublicas::FormataMoedaSistema(v.toDouble(), DecimaisMoeda); };
        // Pairs the name of each field with its heading and, for the date and the amount, with a
        // function that writes the value as the grid does.
        MensagemGravacao::Avisa(recusa, {{QStringLiteral("data"), MSFG->TextMatrix(0, ColData), faturacaoData},
                                         {QStringLiteral("referencia"), MSFG->TextMatrix(0, ColReferencia), {}},
                                         {QStringLiteral("descricao"), MSFG->TextMatrix(0, ColDescricao), {}},
                                         {QStringLiteral("valor"), MSFG->TextMatrix(0, ColValor), moeda},
                                         {QStringLiteral("observacoes"), MSFG->TextMatrix(0, ColObservacoes), {}}});
        // The grid shows the invoices as stored.
        CarregaFlexGrid();
        return false;
    }
    // Writing the last row offers more below it.
    if (std::find(linhas.begin(), linhas.end(), MSFG->Rows() - 1) != linhas.end())
        m_vazias += VaziasAcrescentadas;
    return true;
}

// Saves an edited cell, or fills the selected rows with its value. All paths return false, and the
// text shown afterwards comes from the reload and not from the editor.
bool frmMapaCompEmpresasFaturacao::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna < ColData || coluna > ColObservacoes)
        return false;
    const int ate = GravaSeleccao() ? LinhaSeleccao : linha;
    std::vector<int> linhas;
    // Walks from the edited row to the other end of the selection in either direction: from 6 to 4
    // it collects 6, 5 and 4. Without a selection to fill it collects the edited row alone.
    for (int r = linha;; r += (ate >= linha ? 1 : -1)) {
        linhas.push_back(r);
        if (r == ate)
            break;
    }
    // Enter on a cell left as it was writes nothing: the shown amount may round the stored one.
    if (linhas.size() == 1 && texto == TextoAntesEdicao)
        return false;
    const std::optional<db::Value> valor = LeValor(coluna, texto);
    if (!valor)
        return false;
    const int actual = MSFG->Row();
    if (Grava(linhas, coluna, *valor))
        CarregaFlexGrid();
    // The reload may leave fewer rows than before. The inner max keeps the upper bound at 1 or
    // more, because std::clamp requires it not to lie below the lower one.
    MSFG->setRow(std::clamp(actual, 1, std::max(1, MSFG->Rows() - 1)));
    MSFG->setCol(coluna);
    return false;
}

void frmMapaCompEmpresasFaturacao::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Delete empties the one field of the current cell.
    if (KeyCode == ui::vbKeyDelete) {
        const int r = MSFG->Row(), c = MSFG->Col();
        if (c >= ColData && c <= ColObservacoes && r >= 1 && r <= int(m_faturas.size())) {
            // Empty means null for a date, 0 for an amount and an empty text for the rest, the
            // same values LeValor gives for an empty entry.
            const db::Value vazio = c == ColData ? db::Value() : c == ColValor ? db::Value(0.0) : db::Value(QString());
            if (Grava({r}, c, vazio))
                CarregaFlexGrid();
            MSFG->setRow(std::clamp(r, 1, std::max(1, MSFG->Rows() - 1)));
            MSFG->setCol(c);
        }
        // Delete ends here even on a spare row, where there is nothing to clear, and is not passed
        // to the base class.
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmMapaCompEmpresasFaturacao::MSFG_EnterCell()
{
    JanelaGrelha::MSFG_EnterCell();
    PoeCalendario();
}

void frmMapaCompEmpresasFaturacao::MSFG_Scroll()
{
    JanelaGrelha::MSFG_Scroll();
    PoeCalendario();
}

// The calendar stands under the current date cell and follows it as the grid scrolls.
void frmMapaCompEmpresasFaturacao::PoeCalendario()
{
    const int r = MSFG->Row();
    // The calendar is offered just for a date cell that is in view and may be written; in any
    // other case it is hidden.
    if (MSFG->Col() != ColData || r < 1 || r >= MSFG->Rows() || !MSFG->RowIsVisible(r) || bloqueado()) {
        Calendar1->hide();
        return;
    }
    // The calendar is a child of the window and not of the grid, so the grid's own position is
    // added to that of the cell.
    const QPoint origem = MSFG->geometry().topLeft();
    const int x = origem.x() + tw::toPixelsX(MSFG->ColPos(ColData));
    const int y = origem.y() + tw::toPixelsY(MSFG->RowPos(r) + MSFG->RowHeight(r));
    Calendar1->resize(Calendar1->sizeHint());
    // Moved left or up when it would pass the window's edge: in a window 800 pixels wide, a
    // calendar of 300 at x 650 goes to 500. If it is larger than the window it starts at 0.
    Calendar1->move(std::min(x, std::max(0, width() - Calendar1->width())), std::min(y, std::max(0, height() - Calendar1->height())));
    // An empty or unreadable cell leaves the former day marked. Selecting a date in code does not
    // emit clicked, so nothing is saved by this.
    if (const std::optional<QDate> dia = faturacaoLeData(MSFG->TextMatrix(r, ColData)))
        Calendar1->setSelectedDate(*dia);
    Calendar1->raise();
    Calendar1->show();
}

// Saves the chosen day in the current row without passing through LeValor, as it is already a
// date. On a spare row this creates an invoice.
void frmMapaCompEmpresasFaturacao::Calendar1_Click(const QDate &dia)
{
    const int r = MSFG->Row();
    Calendar1->hide();
    if (r < 1 || r >= MSFG->Rows())
        return;
    const int actual = r;
    if (Grava({r}, ColData, db::Value(dia)))
        CarregaFlexGrid();
    MSFG->setRow(std::clamp(actual, 1, std::max(1, MSFG->Rows() - 1)));
    MSFG->setCol(ColData);
    // The click took the focus to the calendar; giving it back lets the user go on with the
    // keyboard.
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmMapaCompEmpresasFaturacao::Ok_Click()
{
    // Only the boxes the user changed are written; a cleared or unreadable amount keeps its value.
    const auto mudou = [](const QLineEdit *t, const QString &antes) { return t->text() != antes; };
    // An empty optional means that the field is not to be written. LeMoedaSistema gives one for an
    // unreadable amount, so such text leaves the stored amount alone.
    std::optional<double> adjudicacao, orcamentado;
    std::optional<QString> empresa;
    if (mudou(Text1, m_texto1))
        adjudicacao = FuncoesPublicas::LeMoedaSistema(Text1->text());
    if (mudou(Text3, m_texto3))
        orcamentado = FuncoesPublicas::LeMoedaSistema(Text3->text());
    // The company box is hidden for ReceitasEMO and not saved then. A cleared name also keeps the
    // stored one.
    if (!ReceitasEMO && mudou(Text2, m_texto2) && !Text2->text().isEmpty())
        empresa = Text2->text();
    if ((adjudicacao || orcamentado || empresa) && !bloqueado()) {
        try {
            // m_cabecalho goes along as the line was read, so that a change made elsewhere since
            // then can come back as a conflict.
            const db::SaveResult r = ControloCustosCompras::GravaCabecalho(DbOrcamento, m_dono, m_cabecalho, adjudicacao, orcamentado, empresa);
            const auto moeda = [](const db::Value &v) { return FuncoesPublicas::FormataMoedaSistema(v.toDouble(), DecimaisMoeda); };
            if (!MensagemGravacao::Avisa(r, {{QStringLiteral("valoradjudicacao"), Label5->text(), moeda},
                                             {QStringLiteral("valororcamentado"), Label4->text(), moeda},
                                             {QStringLiteral("nomeempresa"), Label6->text(), {}}})
                && r.outcome == db::SaveResult::Outcome::Conflict) {
                // Shown as stored now, the window stays open on it.
                Form_Load();
                // Returning here skips the close. Form_Load has noted the new texts, so a further
                // Ok compares with the line as it is now.
                return;
            }
        } catch (const std::exception &erro) {
            qWarning() << "frmMapaCompEmpresasFaturacao: the line was not saved:" << erro.what();
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        }
    }
    close();
}
