/*
 * Shows the firm's monthly figures under the current year's goals and stores typed numbers, for
 * four windows that differ in view, goals area, editable columns and widths. The first show event
 * runs load, which styles the window and fills the grid through CarregaFlexGrid. That fills
 * m_linhas alongside the grid, so grid row PrimeiraLinhaMes + i stands for m_linhas[i], a match
 * that GravaLinhas and the colouring rely on. The derived constructors set Titulo, the editable
 * columns and Larguras after the base constructor has run, in time for that first show.
 */
#include "indicators/quality/JanelaMesesFirma.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/grid/TonsGrelha.h"
#include "firm/BasesFirma.h"
#include "firm/Metas.h"
#include "indicators/data/ListaEquipamentos.h"
#include "platform/db/Value.h"
#include "platform/ui/FlexGrid.h"

#include <QFileInfo>

#include <cmath>

namespace fi = IndicadoresFirma;

namespace {

// Text numbers for Linguagens2::Traduz: the first is shown when the months cannot be read, the
// second when a whole-number field is given a fraction.
constexpr int kFirmaNaoLe = 6361;
constexpr int kFirmaInteiro = 6362;

} // namespace

// Builds the frame with the goal rows as fixed rows and no month yet. The data waits for load,
// because Titulo and Larguras are still unset while this constructor runs.
JanelaMesesFirma::JanelaMesesFirma(const QString &formName, fi::Vista vista, const QString &area, const Tamanho &tamanho,
                                   QWidget *parent)
    : JanelaIndicadores(formName, fi::Colunas(vista), tamanho, parent)
    , m_vista(vista)
    , m_area(area)
{
    setWindowTitle(Linguagens2::Traduz(7170));
    MSFG->setRows(Metas::PrimeiraLinhaMes);
    MSFG->setFixedRows(Metas::PrimeiraLinhaMes);
    const QStringList titulos = fi::Titulos(vista);
    // Column 0 keeps its default alignment, and so does the last column outside the RH view. With
    // 10 headings, columns 1 to 8 are centred, or 1 to 9 for RH.
    for (int c = 0; c < titulos.size(); ++c) {
        MSFG->setTextMatrix(0, c, titulos[c]);
        if (c > 0 && c < titulos.size() - (vista == fi::Vista::RH ? 0 : 1))
            MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG->setTextMatrix(1, 1, Linguagens2::Traduz(8197));
    MSFG->setWordWrap(true);
    AlturaCabecalho = 1000;
    DispoeJanela({});
}

// Loads on the first show, when the derived constructor has finished; a later show leaves the grid
// as it is.
void JanelaMesesFirma::showEvent(QShowEvent *evento)
{
    JanelaIndicadores::showEvent(evento);
    if (!m_carregada)
        load();
}

void JanelaMesesFirma::load()
{
    if (m_carregada)
        return;
    // Set before the work starts, so a show event that arrives while a message box is open does
    // not load a second time.
    m_carregada = true;
    // The styling comes first because AjustaBotoes fits the buttons to the font it leaves.
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    AjustaBotoes();
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    setWindowTitle(Titulo);
}

// Rebuilds the grid in three steps: the goal rows, the month rows, then the colours measured
// against the same goals. GravaLinhas also calls it after a write that threw.
void JanelaMesesFirma::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);
    Label->hide();
    // Grid and m_linhas are emptied together before the read. If the read fails, the goal rows
    // stand alone and GravaLinhas finds no month behind any row, so it stores nothing.
    MSFG->setRows(Metas::PrimeiraLinhaMes);
    m_linhas.clear();
    const Metas::GoalStore metas = Metas::GoalStore::CarregaSeHouver(PastaControlo);
    TonsGrelha::EscreveLinhas(*MSFG, Metas::LinhasMetas(m_area, metas, Relogio::Hoje().year(), MSFG->Cols()));
    for (int c = 1; c < MSFG->Cols(); ++c) {
        MSFG->setRow(1);
        MSFG->setCol(c);
        MSFG->setCellForeColor(RGB(0, 0, 255));
        MSFG->setCellFontBold(true);
    }
    // Height 0 hides these goal rows without removing them, so the months still begin at
    // PrimeiraLinhaMes.
    for (int r : {2, 3, 4, 6})
        MSFG->setRowHeight(r, 0);
    MSFG->setRowHeight(5, 600);
    std::vector<MesesFirma::Mes> meses;
    MesesEquipamentos::Meses equipamentos;
    try {
        meses = MesesFirma::Carrega(PastaControlo, fi::JanelaDe(m_vista), Relogio::Hoje());
        // The RH view does without the equipment data; for the other views a missing equipment
        // file leaves equipamentos empty instead of failing the load.
        if (m_vista != fi::Vista::RH && BasesFirma::Existe(ListaEquipamentos::Caminho(PastaControlo)))
            equipamentos = MesesEquipamentos::Carrega(PastaControlo);
    } catch (const std::exception &) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFirmaNaoLe).arg(MesesFirma::Caminho(PastaControlo)), MsgBoxCentrada::Ok);
        return;
    }
    m_linhas = fi::Linhas(m_vista, meses, equipamentos);
    MSFG->setRows(Metas::PrimeiraLinhaMes + int(m_linhas.size()));
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const int r = Metas::PrimeiraLinhaMes + int(i);
        const fi::Linha &l = m_linhas[i];
        for (int c = 0; c < MSFG->Cols() && c < int(l.celulas.size()); ++c)
            MSFG->setTextMatrix(r, c, l.celulas[std::size_t(c)].texto);
        if (l.negrito) {
            if (m_vista != fi::Vista::RH)
                MSFG->setRowHeight(r, MSFG->defaultRowHeight() * 3 / 2);
            MSFG->select(r, 1, r, MSFG->Cols() - 1);
            // With flexFillRepeat the bold spreads over the whole selection, here column 1 to the
            // last. flexFillSingle is put back so that later formatting touches one cell again.
            MSFG->setFillStyle(ui::FlexGrid::flexFillRepeat);
            MSFG->setCellFontBold(true);
            MSFG->setFillStyle(ui::FlexGrid::flexFillSingle);
        }
    }
    if (m_vista == fi::Vista::CustosIndiretos)
        ColoreCustosIndiretos(metas);
    else
        TonsGrelha::Pinta(*MSFG, Metas::TonsMetas(TonsGrelha::DaGrelha(*MSFG), m_area, metas));
}

// Every month from 2012 on against this year's goal of each column, matched by its column.
void JanelaMesesFirma::ColoreCustosIndiretos(const Metas::GoalStore &metas)
{
    for (const Metas::Meta *m : metas.daArea(m_area, Relogio::Hoje().year())) {
        // A goal must pass usada before meta and minimo are dereferenced below, and one whose
        // column lies outside the grid is skipped.
        if (!m->usada() || m->coluna < 0 || m->coluna >= MSFG->Cols())
            continue;
        for (std::size_t i = 0; i < m_linhas.size(); ++i) {
            const int r = Metas::PrimeiraLinhaMes + int(i);
            const std::optional<double> &v = m_linhas[i].celulas[std::size_t(m->coluna)].numero;
            if (m_linhas[i].mes.mes.year() < 2012 || !v)
                continue;
            // Gradua gives a tone or nothing. The tone becomes the green part, with red held at
            // 180 and blue at 0, so a tone of 90 paints RGB(180, 90, 0).
            if (const std::optional<int> tom = Metas::Gradua(*v, *m->meta, *m->minimo)) {
                MSFG->setRow(r);
                MSFG->setCol(m->coluna);
                MSFG->setCellBackColor(RGB(180, *tom, 0));
            }
        }
    }
}

void JanelaMesesFirma::Procurar()
{
    ProcuraTexto();
}

// Turns the text into one value of the type its field takes, maps the grid rows to months and
// writes them in one call to MesesFirma::Grava. The text is checked before that call, so a refused
// one never reaches the file.
bool JanelaMesesFirma::GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto)
{
    const QString campo = fi::Campo(m_vista, coluna);
    if (campo.isEmpty())
        return false;
    // What is typed is a number: a text the evaluator refuses stores nothing.
    db::Value valor = QString();
    if (m_vista == fi::Vista::CustosIndiretos) {
        // The amounts are numbers: an emptied cell stores nothing.
        const std::optional<double> numero = texto.trimmed().isEmpty() ? std::nullopt : FuncoesPublicas::AvaliaNumeroEscrito(texto);
        if (!numero)
            return false;
        valor = db::Value(*numero);
    } else if (!texto.trimmed().isEmpty()) {
        const std::optional<double> numero = FuncoesPublicas::AvaliaNumeroEscrito(texto);
        if (!numero)
            return false;
        // Both fields refuse a fraction: 12.5 differs from its floor 12 and is turned away, while
        // 12 passes. They are stored differently, ntrabalhadores as an integer and marketing as
        // the text from fi::TextoGuardado.
        const bool inteiro = campo == QLatin1String("marketing") || campo == QLatin1String("ntrabalhadores");
        if (inteiro && *numero != std::floor(*numero)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFirmaInteiro), MsgBoxCentrada::Ok);
            return false;
        }
        valor = campo == QLatin1String("ntrabalhadores") ? db::Value(qint64(*numero)) : db::Value(fi::TextoGuardado(*numero));
    } else if (campo == QLatin1String("ntrabalhadores")) {
        // An emptied cell stores the empty text set at the start, except here, where the field
        // takes an integer and gets 0.
        valor = db::Value(qint64(0));
    }
    std::vector<MesesFirma::Mes> meses;
    for (int r : linhas) {
        // For a goal row the subtraction is negative and wraps to a huge index, which the tests
        // below reject before it is used. Row PrimeiraLinhaMes + 3 gives m_linhas[3].
        const std::size_t i = std::size_t(r - Metas::PrimeiraLinhaMes);
        if (r >= Metas::PrimeiraLinhaMes && i < m_linhas.size())
            meses.push_back(m_linhas[i].mes);
    }
    if (meses.empty())
        return false;
    // A list of pairs, so that the second field of RH column 6 goes into the same Grava call as
    // the edited one.
    std::vector<std::pair<QString, db::Value>> valores = {{campo, valor}};
    // The month's training hours are kept whole in the safety field.
    if (m_vista == fi::Vista::RH && coluna == 6)
        valores.emplace_back(QStringLiteral("formacaoqualidade"), QStringLiteral("0"));
    try {
        const MesesFirma::Gravacao g = MesesFirma::Grava(PastaControlo, meses, valores);
        return MensagemGravacao::Avisa(g.resultado, CamposGravados(coluna));
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
        // Reloads so that the cells show what the file holds after the failure.
        CarregaFlexGrid();
        return false;
    }
}

// Pairs field names with column headings for MensagemGravacao::Avisa; columns without a field are
// left out.
std::vector<MensagemGravacao::Campo> JanelaMesesFirma::CamposGravados(int colunaEditada) const
{
    const QStringList titulos = fi::Titulos(m_vista);
    std::vector<MensagemGravacao::Campo> campos;
    for (int c = 0; c < titulos.size(); ++c)
        if (const QString campo = fi::Campo(m_vista, c); !campo.isEmpty())
            campos.push_back({campo, titulos[c], {}});
    // The second field a column writes is told by that column's heading.
    if (colunaEditada >= 0 && colunaEditada < titulos.size())
        campos.push_back({QStringLiteral("formacaoqualidade"), titulos[colunaEditada], {}});
    return campos;
}

// Acts on columns 6 and 7 of the views other than RH; of those views, frmControleOutros alone
// gives these columns a share of the width.
void JanelaMesesFirma::MSFG_DblClick()
{
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    if (m_vista != fi::Vista::RH && (coluna == 6 || coluna == 7) && linha >= Metas::PrimeiraLinhaMes) {
        const QString janela = QStringLiteral("frmControleEQlista");
        if (ChildWindow *lista = WindowRegistry::create(janela, WindowRegistry::Policy::New)) {
            // Must be set before the list is shown, because its first show event loads the month
            // named by this label.
            lista->setProperty("data", MSFG->TextMatrix(linha, 1));
            WindowRegistry::show(lista);
            Actualizar();
        }
    }
    // The refresh may leave fewer rows, so the remembered row is capped at the last one: row 20 in
    // a grid now holding 15 rows becomes 14.
    MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
    MSFG->setCol(coluna);
}

// The area outros picks the goals and the view picks columns and rows; the marketing and indirect
// costs windows use the same area with views of their own.
frmControleOutros::frmControleOutros(QWidget *parent)
    : JanelaMesesFirma(QStringLiteral("frmControleOutros"), fi::Vista::Outros, QStringLiteral("outros"),
                       {"ControleOu", "ControleOuW", 12000, 10000}, parent)
{
    Titulo = Linguagens2::Traduz(3019);
    setWindowTitle(Titulo);
    PrimeiraColunaEditavel = 2;
    UltimaColunaEditavel = 5;
    ColunaExtra1 = 8;
    // Shares go by column index: column 1 takes 0.40, columns 6 and 7 take 0.30 each, and a 0
    // leaves a column without width.
    Larguras = {0, 0.40, 0, 0, 0, 0, 0.30, 0.30, 0, 0};
}

frmControleMarketing::frmControleMarketing(QWidget *parent)
    : JanelaMesesFirma(QStringLiteral("frmControleMarketing"), fi::Vista::Marketing, QStringLiteral("outros"),
                       {"ControleOu", "ControleMkW", 12000, 10000}, parent)
{
    Titulo = Linguagens2::Traduz(7176);
    setWindowTitle(Titulo);
    PrimeiraColunaEditavel = 2;
    UltimaColunaEditavel = 5;
    // Column 8 lies outside the range 2 to 5, so it is named separately.
    ColunaExtra1 = 8;
    Larguras = {0, 0.40, 0, 0, 0, 0, 0, 0, 0.25, 0.25, 0};
}

frmControleCustosIndiretos::frmControleCustosIndiretos(QWidget *parent)
    : JanelaMesesFirma(QStringLiteral("frmControleCustosIndiretos"), fi::Vista::CustosIndiretos, QStringLiteral("outros"),
                       {"ControleCustosIndiretos", "ControleCustosIndiretosW", 12000, 10000}, parent)
{
    Titulo = Linguagens2::Traduz(7303);
    setWindowTitle(Titulo);
    // These two are the amounts that GravaLinhas stores as numbers; column 11 also has width but
    // stays outside the editable range.
    PrimeiraColunaEditavel = 9;
    UltimaColunaEditavel = 10;
    Larguras = {0, 0.25, 0, 0, 0, 0, 0, 0, 0, 0.25, 0.25, 0.25};
}

frmControleRH::frmControleRH(QWidget *parent)
    : JanelaMesesFirma(QStringLiteral("frmControleRH"), fi::Vista::RH, QStringLiteral("rh"), {"ControleRHH", "ControleRHW", 12000, 10000},
                       parent)
{
    Titulo = Linguagens2::Traduz(7192);
    setWindowTitle(Titulo);
    PrimeiraColunaEditavel = 2;
    UltimaColunaEditavel = 2;
    // Column 6 is the one whose edit also writes formacaoqualidade in GravaLinhas.
    ColunaExtra1 = 6;
    Larguras = {0, 0.45, 0, 0, 0, 0, 0.15, 0, 0.15, 0};
}
