/*
 * Shows a planned week as two stacked grids with the same columns: MSFG2 carries the titles, MSFG
 * the rows, with the look-ahead plan in one half and the week's own plan in the other. A
 * PerfilQuadro supplies what differs between the site's and the budget's board, such as titles,
 * heading, mark and the function that computes the widths. MostraSemana fills the cells and keeps
 * the stored rows in m_antecipacao and m_semana at index board row minus 2; the row lookups answer
 * from these, not from the cells. campoColuna and metadeColuna tie a column to the table and field
 * behind it. The review flag and the number of weeks are remembered so that a resize can work the
 * widths out again.
 */
#include "planning/weeklyplan/windows/QuadroSemanal.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QLocale>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace planosemanal {

namespace {

constexpr int kBranco = RGB(255, 255, 255);
constexpr int kAzul = RGB(0, 0, 255);
constexpr int kVerde = RGB(0, 255, 0);
constexpr int kAmarelo = RGB(255, 255, 0);
constexpr int kVermelho = RGB(255, 80, 20);
// The mark's glyph stands in a 200-twip column.
constexpr float kTamanhoMarca = 10;

// A width in twips, a half to the even neighbour.
int quadroArredonda(double largura)
{
    // With the default rounding mode 1307.5 becomes 1308 and 1308.5 becomes 1308 as well.
    // std::round would give 1309 for the second and shift the column widths.
    return int(std::nearbyint(largura));
}

// A missing code and one outside 1 to 3 both give white, so an unexpected stored value shows as an
// uncoloured week.
int quadroCorCodigo(const std::optional<qint64> &codigo)
{
    if (!codigo)
        return kBranco;
    switch (*codigo) {
    case 1: return kVerde;
    case 2: return kAmarelo;
    case 3: return kVermelho;
    default: return kBranco;
    }
}

// Removes plain spaces only; a leading tab stays. A text made of spaces comes back empty.
QString quadroSemEspacosInicio(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    return texto.mid(i);
}

// The free-text columns, which the constructor aligns left; the other columns are centred.
bool quadroColunaTexto(int c)
{
    return c == Coluna::Tarefa || c == Coluna::Requisitos || c == Coluna::TarefaSemana || c == Coluna::Objetivo
           || c == Coluna::RequisitosSemana || c == Coluna::Justificacao;
}

} // namespace

// Maps a column to the table and field that store it. The third value, true, is set for the day
// and third columns, which hold a mark instead of text. Columns that are not written as a field,
// such as the separators and the divider, give nothing, and pasting skips them.
std::optional<CampoColuna> campoColuna(int coluna)
{
    using T = RegistoPlanoSemanal::Tabela;
    switch (coluna) {
    case Coluna::Tarefa: return CampoColuna{T::Antevisao, QStringLiteral("Descricao")};
    case Coluna::Requisitos: return CampoColuna{T::Antevisao, QStringLiteral("Observacoes")};
    case Coluna::TarefaSemana: return CampoColuna{T::Plano, QStringLiteral("Descricao")};
    case Coluna::Objetivo: return CampoColuna{T::Plano, QStringLiteral("Local")};
    case Coluna::Equipa: return CampoColuna{T::Plano, Linguagens2::Traduz(454)};
    case Coluna::RequisitosSemana: return CampoColuna{T::Plano, QStringLiteral("Observacoes")};
    case Coluna::Justificacao: return CampoColuna{T::Plano, QStringLiteral("ppcobs")};
    default: break;
    }
    // The five days are the fields a1 to a5, counted from PrimeiroDia.
    if (coluna >= Coluna::PrimeiroDia && coluna <= Coluna::UltimoDia)
        return CampoColuna{T::Plano, QStringLiteral("a%1").arg(coluna - Coluna::PrimeiroDia + 1), true};
    // Each week takes four columns, a separator and three thirds, and the separators are those
    // with remainder 2. Column 9 gives (9 + 2) / 4 = week 2, where it is the third mark, so its
    // field is a23; column 10 is the next separator and has none.
    if (coluna >= Coluna::terco(1, 1) && coluna <= Coluna::UltimaMarca && coluna % 4 != 2) {
        const int semana = (coluna + 2) / 4;
        return CampoColuna{T::Antevisao, QStringLiteral("a%1%2").arg(semana).arg(coluna - Coluna::terco(semana, 1) + 1), true};
    }
    return std::nullopt;
}

// The divider counts as part of the look-ahead half. Justificacao gives no half although
// campoColuna places it in Plano, so callers that accept it must name it themselves, as pasting
// does.
std::optional<RegistoPlanoSemanal::Tabela> metadeColuna(int coluna)
{
    if (coluna >= Coluna::Tarefa && coluna <= Coluna::Divisor)
        return RegistoPlanoSemanal::Tabela::Antevisao;
    if (coluna >= Coluna::TarefaSemana && coluna <= Coluna::RequisitosSemana)
        return RegistoPlanoSemanal::Tabela::Plano;
    return std::nullopt;
}

// The fixed parts add up to 6855 twips, so a board of 15000 leaves 8145 to share. The result is
// negative for a board narrower than the fixed parts; largurasOrcamento raises it to its minimum.
int larguraLivreOrcamento(int largura)
{
    // The scroll bar and borders (320), the divider (100), the 24 thirds, the 9 separators and the
    // five days.
    return largura - 320 - 100 - 24 * 200 - 9 * 15 - 5 * 300;
}

LargurasQuadro largurasOrcamento(int largura, bool revisao, int semanas)
{
    // Narrower than this, the shared columns would no longer hold a word of their titles or tasks
    // (a small screen, the navigator beside the board): the board scrolls sideways instead.
    constexpr int kLivreMinima = 8000;
    // A board of 12000 twips leaves 5145, so 8000 is shared instead and the columns together
    // become wider than the board.
    const double livre = std::max(larguraLivreOrcamento(largura), kLivreMinima);
    const auto parte = [livre](double factor) { return quadroArredonda(livre * factor); };
    // Every width starts at zero, and columns not set below, such as the order numbers and the
    // Bold1 and Bold2 flags, stay at zero width while their cells remain readable.
    LargurasQuadro l{};
    for (int k = 1; k <= 8; ++k) {
        l[std::size_t(Coluna::separador(k))] = 15;
        for (int t = 1; t <= 3; ++t)
            l[std::size_t(Coluna::terco(k, t))] = 200;
    }
    // The ninth separator, after the last week. It stays when weeks are hidden.
    l[34] = 15;
    l[Coluna::Divisor] = 100;
    for (int c = Coluna::PrimeiroDia; c <= Coluna::UltimoDia; ++c)
        l[std::size_t(c)] = 300;
    l[Coluna::Requisitos] = parte(0.13);
    l[Coluna::RequisitosSemana] = parte(0.13);
    l[Coluna::Equipa] = parte(0.14);
    // Under review the three task and goal columns give up 0.10, 0.05 and 0.03 of the free width,
    // which is exactly the 0.07 and 0.11 that the result and its reason take.
    l[Coluna::Tarefa] = parte(revisao ? 0.15 : 0.25);
    l[Coluna::TarefaSemana] = parte(revisao ? 0.2 : 0.25);
    l[Coluna::Objetivo] = parte(revisao ? 0.08 : 0.11);
    l[Coluna::CalculoPpc] = revisao ? parte(0.07) : 0;
    l[Coluna::Justificacao] = revisao ? parte(0.11) : 0;
    // A hidden week gives its three thirds and its separator to the two text columns of the
    // look-ahead plan, so that the board keeps its width.
    for (int k = std::max(semanas, 0) + 1; k <= 8; ++k) {
        // A week is 3 x 200 + 15 = 615 twips, hence 307.5 to each text. The sum is rounded week by
        // week: with two weeks hidden, 2000 becomes 2308 and then 2616. A negative number of weeks
        // hides all eight.
        l[std::size_t(Coluna::separador(k))] = 0;
        for (int t = 1; t <= 3; ++t)
            l[std::size_t(Coluna::terco(k, t))] = 0;
        l[Coluna::Tarefa] = quadroArredonda(l[Coluna::Tarefa] + 307.5);
        l[Coluna::Requisitos] = quadroArredonda(l[Coluna::Requisitos] + 307.5);
    }
    return l;
}

// Uses the bar as a pair of step buttons: whatever moved it, the answer is +1, -1 or 0 and the
// slider returns to repouso. When Qt emits actionTriggered it has moved the slider position but
// not yet the value, so putting the position back there also keeps the value at rest.
int passoBarraSemana(QScrollBar &barra, int accao, int repouso)
{
    // A drag in progress is left alone; resetting the position here would pull the handle away
    // from the pointer.
    if (accao == QAbstractSlider::SliderMove)
        return 0;
    int passo = 0;
    switch (accao) {
    // A page step or a jump to the end counts as one week too, the same as an arrow.
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderToMaximum:
        passo = 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum:
        passo = -1;
        break;
    default:
        // Other actions are judged by where the handle stands: with repouso at 50, 57 gives 1, 43
        // gives -1 and 50 gives 0.
        passo = barra.sliderPosition() > repouso ? 1 : barra.sliderPosition() < repouso ? -1 : 0;
        break;
    }
    barra.setSliderPosition(repouso);
    return passo;
}

// Shares out what is left after 5020 twips, with the two look-ahead texts reckoned for five weeks
// shown. Unlike the budget's widths there is no minimum for the free width, so a narrow board can
// give negative shares, which leave here as -1.
LargurasQuadro largurasObra(int largura, bool revisao, int semanas)
{
    const double livre = quadroArredonda(largura - 5020.0);
    const auto parte = [livre](double factor) { return quadroArredonda(livre * factor); };
    LargurasQuadro l{};
    int tarefa = parte(0.27), requisitos = parte(0.13);
    for (int k = 1; k <= 8; ++k) {
        // Weeks 1 and 2 are shown whatever semanas says. With semanas at 3, weeks 4 and 5 are
        // hidden and each text gains 307.5 twice; with 7, weeks 6 and 7 appear and each text loses
        // it twice. Hiding weeks 6 to 8 moves nothing, since the starting shares leave them out.
        const bool mostra = k <= 2 || k <= semanas;
        l[std::size_t(Coluna::separador(k))] = mostra ? 15 : 0;
        for (int t = 1; t <= 3; ++t)
            l[std::size_t(Coluna::terco(k, t))] = mostra ? 200 : 0;
        // Each week shown or hidden against five moves its width between the two texts, half to
        // each, rounded at every step as the widths always were.
        if (k > 2 && k <= 5 && !mostra) {
            tarefa = quadroArredonda(tarefa + 307.5);
            requisitos = quadroArredonda(requisitos + 307.5);
        } else if (k > 5 && mostra) {
            tarefa = quadroArredonda(tarefa - 307.5);
            requisitos = quadroArredonda(requisitos - 307.5);
        }
    }
    l[34] = 15;
    // -1 tells aplicaLarguras to keep the column's present width. A board of 4000 twips leaves
    // -1020 to share, and 0.27 of that is about -275, so Tarefa is not resized.
    l[Coluna::Tarefa] = tarefa < 0 ? -1 : tarefa;
    l[Coluna::Requisitos] = requisitos < 0 ? -1 : requisitos;
    l[Coluna::Divisor] = 100;
    for (int c = Coluna::PrimeiroDia; c <= Coluna::UltimoDia; ++c)
        l[std::size_t(c)] = 300;
    // On a small screen the goal and the team keep room for their titles ("Objetivo", "Equipa"
    // over "NºTrab."), which their share of the width alone would cut.
    l[Coluna::Equipa] = std::max(parte(0.07), 700);
    l[Coluna::RequisitosSemana] = parte(0.13);
    // A week under review makes room for the result and its reason.
    l[Coluna::TarefaSemana] = parte(revisao ? 0.19 : 0.24);
    l[Coluna::Objetivo] = std::max(parte(revisao ? 0.08 : 0.1), 800);
    l[Coluna::CalculoPpc] = revisao ? parte(0.06) : 0;
    l[Coluna::Justificacao] = revisao ? parte(0.1) : 0;
    // The remaining shares get the same treatment, so below zero there is a single value with a
    // single meaning.
    for (int &w : l)
        if (w < -1)
            w = -1;
    return l;
}

// The site's board: five weeks by default, fixed-format dates and a mark the grid draws itself.
PerfilQuadro PerfilQuadro::obra()
{
    PerfilQuadro p;
    p.titulos[Coluna::Id] = Linguagens2::Traduz(3006);
    p.titulos[Coluna::Tarefa] = Linguagens2::Traduz(3046);
    p.titulos[Coluna::Requisitos] = Linguagens2::Traduz(9506);
    p.titulos[Coluna::OrdemAntecipacao] = Linguagens2::Traduz(9480);
    p.titulos[Coluna::OrdemSemana] = Linguagens2::Traduz(9501);
    p.titulos[Coluna::TarefaSemana] = Linguagens2::Traduz(9507);
    p.titulos[Coluna::Objetivo] = Linguagens2::Traduz(448);
    // Thursday carries a blank either side so that it does not merge with Wednesday's "Q".
    const QString espaco = QStringLiteral(" ");
    const QString dias[] = {Linguagens2::Traduz(449), Linguagens2::Traduz(450), Linguagens2::Traduz(451),
                            espaco + Linguagens2::Traduz(452) + espaco, Linguagens2::Traduz(453)};
    for (int c = Coluna::PrimeiroDia; c <= Coluna::UltimoDia; ++c)
        p.titulos[std::size_t(c)] = dias[c - Coluna::PrimeiroDia];
    // The line break gives the title two lines, which the title grid can show because its word
    // wrap is on and its second row is the taller one.
    p.titulos[Coluna::Equipa] = Linguagens2::Traduz(454) + QStringLiteral(" \r\n") + Linguagens2::Traduz(455);
    p.titulos[Coluna::RequisitosSemana] = Linguagens2::Traduz(9502);
    p.titulos[Coluna::CalculoPpc] = Linguagens2::Traduz(9492);
    p.titulos[Coluna::Justificacao] = Linguagens2::Traduz(456);
    p.titulos[Coluna::Bold1] = QStringLiteral("Bold1");
    p.titulos[Coluna::Bold2] = QStringLiteral("Bold2");
    p.tituloPlanoSemanal = Linguagens2::Traduz(472);
    // The number of weeks goes into the placeholder of the translated text. The 19 blanks make
    // room for the control laid over the heading; posicionaControloCabecalho trims them off before
    // measuring.
    p.cabecalho = [](int semanas) -> QString {
        return Linguagens2::Traduz(9508).arg(semanas) + QString(19, QLatin1Char(' '));
    };
    p.semanasPorOmissao = 5;
    p.larguras = &largurasObra;
    // This one string is written into marked cells, compared by EhMarca and given to the grid as
    // its check mark, so all three change together.
    p.marca = QString(QChar(220));
    p.marcaDesenhada = true;
    p.formatoDataSemana = QStringLiteral("dd-MM-yyyy");
    return p;
}

// The budget's board: eight weeks by default. The mark, the way it is drawn and the date format
// keep the defaults of PerfilQuadro.
PerfilQuadro PerfilQuadro::orcamento()
{
    using Linguagens2::Traduz;
    PerfilQuadro p;
    p.titulos[Coluna::Id] = Linguagens2::Traduz(3006);
    p.titulos[Coluna::Tarefa] = Traduz(445);
    p.titulos[Coluna::Requisitos] = Traduz(446);
    p.titulos[Coluna::OrdemAntecipacao] = Linguagens2::Traduz(9509);
    p.titulos[Coluna::OrdemSemana] = Linguagens2::Traduz(9510);
    p.titulos[Coluna::TarefaSemana] = Traduz(447);
    p.titulos[Coluna::Objetivo] = Traduz(448);
    for (int c = Coluna::PrimeiroDia; c <= Coluna::UltimoDia; ++c) {
        // The day titles are the consecutive texts 449 to 453. Each is compared with the title
        // already written to its left, blanks included, so in a run of three equal letters only
        // the middle one is padded and no two neighbours match.
        QString dia = Traduz(449 + c - Coluna::PrimeiroDia);
        // Equal letters side by side (Wednesday and Thursday in Portuguese) would merge into one
        // title over two days.
        if (dia == p.titulos[std::size_t(c - 1)])
            dia = QLatin1Char(' ') + dia + QLatin1Char(' ');
        p.titulos[std::size_t(c)] = dia;
    }
    p.titulos[Coluna::Equipa] = Traduz(454) + QLatin1Char('\n') + Traduz(455);
    p.titulos[Coluna::RequisitosSemana] = Traduz(446);
    p.titulos[Coluna::CalculoPpc] = Linguagens2::Traduz(9492);
    p.titulos[Coluna::Justificacao] = Traduz(456);
    p.titulos[Coluna::Bold1] = QStringLiteral("Bold1");
    p.titulos[Coluna::Bold2] = QStringLiteral("Bold2");
    p.tituloPlanoSemanal = Traduz(472);
    // The blanks after the text keep it left of the number-of-weeks bar laid over the heading.
    p.cabecalho = [](int semanas) -> QString {
        return Traduz(473) + QLatin1Char(' ') + QString::number(semanas) + QLatin1Char(' ') + Traduz(474)
               + QString(19, QLatin1Char(' '));
    };
    p.semanasPorOmissao = 8;
    p.larguras = &largurasOrcamento;
    return p;
}

// Builds both grids with the same columns, fixed rows and merging, so that the titles can stand
// exactly over the data. Titles, widths and rows are not written here; the calls for them come
// later.
QuadroSemanal::QuadroSemanal(PerfilQuadro perfil, QWidget *parent)
    : QWidget(parent)
    , m_perfil(std::move(perfil))
    , m_semanas(m_perfil.semanasPorOmissao)
{
    setObjectName(QStringLiteral("QuadroSemanal"));
    MSFG2 = new ui::FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    if (m_perfil.marcaDesenhada)
        MSFG->setCheckMarkText(m_perfil.marca);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(MSFG2);
    coluna->addWidget(MSFG, 1);

    for (ui::FlexGrid *g : {MSFG, MSFG2}) {
        g->setCols(Coluna::Total);
        g->setRows(g == MSFG ? LinhasIniciais : 2);
        // Both grids have two title rows, so data begins at row 2 and every row index into the
        // stored vectors is the board row minus 2.
        g->setFixedRows(2);
        g->setFixedCols(1);
        // Neighbouring cells with equal text in the two title rows are drawn as one. The headings
        // below rely on it by repeating their text in each column they span.
        g->setMergeCells(ui::FlexGrid::flexMergeFree);
        g->setMergeRow(0, true);
        g->setMergeRow(1, true);
        for (int c = 1; c < Coluna::Total; ++c)
            g->setColAlignment(c, quadroColunaTexto(c) ? ui::FlexGrid::flexAlignLeftCenter : ui::FlexGrid::flexAlignCenterCenter);
        g->setAppearance(0);
        FuncoesPublicas::AplicaCoresGrelha(*g);
        FuncoesPublicas::AplicaEstiloGrelha(*g);
    }
    // The header grid shows the titles; the board's own title rows are there for whoever reads
    // the cells, never seen.
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    MSFG->setMergeCol(Coluna::Divisor, true);
    MSFG->setForeColor(kAzul);
    MSFG->setBackColorBkg(kBranco);
    MSFG2->setBackColorBkg(kBranco);
    MSFG2->setRowHeight(0, 400);
    MSFG2->setRowHeight(1, 800);
    MSFG2->setWordWrap(true);
    // The title grid has no scroll bar and takes no focus; it moves only when the board's Scroll
    // signal sets its left column.
    MSFG2->setScrollBars(ui::FlexGrid::flexScrollBarNone);
    MSFG2->setFocusPolicy(Qt::NoFocus);
    // 1200 is the sum of the two row heights, 400 and 800; the frame is added at top and bottom.
    MSFG2->setFixedHeight(ui::twips::toPixelsY(1200) + 2 * MSFG2->frameWidth());
    // The titles follow the board when it scrolls sideways (a window narrower than its columns).
    connect(MSFG, &ui::FlexGrid::Scroll, this, [this] {
        MSFG2->setLeftCol(MSFG->LeftCol());
        posicionaControloCabecalho();
    });
}

QuadroSemanal::~QuadroSemanal() = default;

// Row 1 gets one title per column. Row 0 repeats a single text from TarefaSemana to Justificacao,
// which merges into one heading over the week's own plan.
void QuadroSemanal::EscreveTitulosColunas()
{
    for (ui::FlexGrid *g : {MSFG, MSFG2}) {
        for (int c = 0; c < Coluna::Total; ++c)
            g->setTextMatrix(1, c, m_perfil.titulos[std::size_t(c)]);
        for (int c = Coluna::TarefaSemana; c <= Coluna::Justificacao; ++c)
            g->setTextMatrix(0, c, m_perfil.tituloPlanoSemanal);
        g->model().changeStyles(0, 1, 1, Coluna::Total - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
        // A point smaller than the data, so that the titles of the narrow columns stay whole.
        g->model().changeStyles(1, 1, 1, Coluna::Total - 1, [](ui::FlexCellStyle &s) { s.fontSize = 8; });
    }
}

// Labels all eight weeks, hidden ones included. The separator shows the week's first day and the
// three thirds repeat its first and fifth day, merging into one title: from Monday 2 March, week 2
// reads 09/03 13/03. segunda has to be a Monday for the range to end on Friday.
void QuadroSemanal::EscreveCabecalhoSemanas(const QDate &segunda)
{
    // The program's own regional settings, as every other date of the plans, not the system's.
    const QLocale local = FuncoesPublicas::regionalSettings();
    for (int k = 1; k <= 8; ++k) {
        const QDate inicio = segunda.addDays(7 * (k - 1));
        MSFG2->setTextMatrix(1, Coluna::separador(k), m_perfil.formatoDataSemana.isEmpty()
                                                           ? local.toString(inicio, QLocale::ShortFormat)
                                                           : inicio.toString(m_perfil.formatoDataSemana));
        const QString semana = inicio.toString(QStringLiteral("dd/MM")) + QLatin1Char(' ')
                               + inicio.addDays(4).toString(QStringLiteral("dd/MM"));
        for (int t = 1; t <= 3; ++t)
            MSFG2->setTextMatrix(1, Coluna::terco(k, t), semana);
    }
}

// Writes the heading over the look-ahead columns and keeps it in m_cabecalho, whose measured width
// places the control. A profile without a heading function gives an empty heading.
void QuadroSemanal::EscreveCabecalho(int semanas)
{
    m_cabecalho = m_perfil.cabecalho ? m_perfil.cabecalho(semanas) : QString();
    for (int c = Coluna::Tarefa; c <= Coluna::Requisitos; ++c)
        MSFG2->setTextMatrix(0, c, m_cabecalho);
    // The board's own row 0 keeps what its load wrote from the first third on (the import notice
    // and the look-ahead result).
    for (int c = Coluna::Tarefa; c < Coluna::terco(1, 1); ++c)
        MSFG->setTextMatrix(0, c, m_cabecalho);
    posicionaControloCabecalho();
}

// Remembers both values before applying them, because resizeEvent repeats the calculation without
// arguments.
void QuadroSemanal::AjustaLargurasColunas(bool revisao, int semanas)
{
    m_revisao = revisao;
    m_semanas = semanas;
    aplicaLarguras();
}

void QuadroSemanal::aplicaLarguras()
{
    if (!m_perfil.larguras)
        return;
    const LargurasQuadro larguras = m_perfil.larguras(ui::twips::width(*MSFG), m_revisao, m_semanas);
    for (int c = 0; c < Coluna::Total; ++c) {
        // A width below zero leaves the column as it was (a board too narrow for its texts).
        if (larguras[std::size_t(c)] < 0)
            continue;
        // Both grids get the same width, since a difference in one column would shift every title
        // after it.
        MSFG->setColWidth(c, larguras[std::size_t(c)]);
        MSFG2->setColWidth(c, larguras[std::size_t(c)]);
    }
    posicionaControloCabecalho();
}

// Base styles for rows 2 to ultima inclusive. MostraSemana later replaces bold and size in the
// thirds and days through formataMarcas, while the blue text colour stays.
void QuadroSemanal::FormataLinhasIniciais(int ultima)
{
    ui::FlexGridModel &m = MSFG->model();
    const auto realce = [](ui::FlexCellStyle &s) {
        s.bold = 1;
        s.fontSize = 8;
    };
    m.changeStyles(2, Coluna::separador(1), ultima, Coluna::UltimaMarca, [&realce](ui::FlexCellStyle &s) {
        realce(s);
        s.foreColor = kAzul;
    });
    m.changeStyles(2, Coluna::Requisitos, ultima, Coluna::Requisitos, [](ui::FlexCellStyle &s) { s.foreColor = kAzul; });
    m.changeStyles(2, Coluna::PrimeiroDia, ultima, Coluna::UltimoDia, realce);
}

// Also wipes the colours of the week shown before, so it must run before the rows are written:
// mostraAntecipacao and pintaDias paint over this white, and pintaDias does nothing for rows
// without a final result.
void QuadroSemanal::formataMarcas(int primeira, int ultima, int col1, int col2)
{
    MSFG->model().changeStyles(primeira, col1, ultima, col2, [](ui::FlexCellStyle &s) {
        s.backColor = kBranco;
        s.bold = 0;
        s.fontSize = kTamanhoMarca;
    });
}

// Replaces the whole content of the board. The order matters: marks are reset before rows are
// painted, the notice in row 0 is written before the percentage that overwrites its first three
// cells, and titles are formatted once all texts are in place.
void QuadroSemanal::MostraSemana(const LinhasSemana &semana)
{
    const bool redesenha = MSFG->Redraw();
    MSFG->setRedraw(false);
    ACarregarGrelha = true;

    // The halves share the board's rows, so the longer one decides, plus the two title rows: 12
    // look-ahead rows and 35 of the week need 37. The board never shrinks, and a shorter week
    // leaves blank rows at the end.
    const int necessarias = 2 + int(std::max(semana.antevisao.size(), semana.plano.size()));
    const int linhas = std::max(MSFG->Rows(), necessarias);
    MSFG->setRows(linhas);
    // Starts both halves with no stored row. Rows past the end of their half stay empty here,
    // which is how the lookups tell them from stored ones.
    m_antecipacao.assign(std::size_t(linhas - 2), std::nullopt);
    m_semana.assign(std::size_t(linhas - 2), std::nullopt);
    ui::FlexGridModel &m = MSFG->model();

    // The look-ahead plan.
    formataMarcas(1, linhas - 1, Coluna::separador(1) + 1, Coluna::UltimaMarca);
    // The first row alone decides whether the week counts as imported. The notice is repeated
    // across the columns so that it merges into one text.
    const bool importado = !semana.antevisao.empty() && semana.antevisao.front().importado;
    const QString aviso = importado ? Linguagens2::Traduz(9511) : QStringLiteral(" ");
    for (int c = Coluna::separador(1) + 1; c <= Coluna::Requisitos; ++c)
        m.setText(0, c, aviso);
    m_ultimaLinhaPlano = 0;
    for (std::size_t i = 0; i < semana.antevisao.size(); ++i)
        mostraAntecipacao(int(i) + 2, semana.antevisao[i]);
    // Rows that are not stored are blanked and numbered with their board row, the same number
    // ordemAntecipacao gives for them.
    for (int r = 2 + int(semana.antevisao.size()); r < linhas; ++r) {
        for (int c = Coluna::Tarefa; c <= Coluna::UltimaMarca; ++c)
            m.setText(r, c, QString());
        m.setText(r, Coluna::OrdemAntecipacao, QString::number(r));
    }
    // Below the last described task the board shows no marks or texts; the week colours stay.
    for (int r = std::max(2, m_ultimaLinhaPlano + 1); r < linhas; ++r)
        for (int c = Coluna::Tarefa; c < Coluna::Divisor; ++c)
            m.setText(r, c, QString());
    // Every stored look-ahead row is passed on, those without a result or a description included.
    std::vector<std::optional<qint64>> resultados;
    for (const LinhaAntevisao &r : semana.antevisao)
        resultados.push_back(r.resultado);
    const QString resultado = QString::number(CalculoPpc::resultadoAntevisao(resultados)) + QLatin1Char('%');
    for (int c = Coluna::terco(1, 1); c <= Coluna::terco(1, 3); ++c)
        m.setText(0, c, resultado);

    // The week's own plan.
    formataMarcas(1, linhas - 1, Coluna::PrimeiroDia, Coluna::UltimoDia);
    for (std::size_t i = 0; i < semana.plano.size(); ++i)
        mostraSemanaLinha(int(i) + 2, semana.plano[i]);
    for (int r = 2 + int(semana.plano.size()); r < linhas; ++r)
        limpaSemana(r);

    // The divider runs down every row as one merged cell.
    for (int r = 0; r < linhas; ++r)
        m.setText(r, Coluna::Divisor, QStringLiteral(" "));
    // Must follow the texts, as it reads each task, rewrites its indent and sets its bold from
    // them.
    FormataLinhasTitulo();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // The loading flag falls before the selection is set, so whatever reacts to the selection no
    // longer finds the board loading.
    ACarregarGrelha = false;
    MSFG->select(2, Coluna::Tarefa, 2, Coluna::Tarefa);
    // Puts back the earlier state instead of true, so a caller that had already turned drawing off
    // keeps it off.
    MSFG->setRedraw(redesenha);
}

// Needs m_antecipacao sized beforehand, as MostraSemana does. m_ultimaLinhaPlano ends as the last
// row with a description: with tasks in rows 2 to 4 and blank descriptions in 5 and 6 it stays at
// 4, and MostraSemana then clears what 5 and 6 show while their stored rows remain.
void QuadroSemanal::mostraAntecipacao(int linha, const LinhaAntevisao &r)
{
    m_antecipacao[std::size_t(linha - 2)] = r;
    ui::FlexGridModel &m = MSFG->model();
    m.setText(linha, Coluna::Tarefa, r.descricao);
    for (int k = 1; k <= 8; ++k) {
        for (int t = 1; t <= 3; ++t)
            m.setText(linha, Coluna::terco(k, t), r.marca(k, t) ? m_perfil.marca : QString());
        // The colour belongs to the week, so its three thirds are painted together whether or not
        // they hold a mark.
        const int cor = quadroCorCodigo(r.cores[std::size_t(k - 1)]);
        m.changeStyles(linha, Coluna::terco(k, 1), linha, Coluna::terco(k, 3), [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    }
    m.setText(linha, Coluna::Requisitos, r.observacoes);
    m.setText(linha, Coluna::OrdemAntecipacao, QString::number(r.ordem));
    if (!r.descricao.trimmed().isEmpty())
        m_ultimaLinhaPlano = linha;
}

void QuadroSemanal::mostraSemanaLinha(int linha, const LinhaPlanoSemana &r)
{
    m_semana[std::size_t(linha - 2)] = r;
    ui::FlexGridModel &m = MSFG->model();
    m.setText(linha, Coluna::OrdemSemana, QString::number(r.ordem));
    m.setText(linha, Coluna::TarefaSemana, r.descricao);
    m.setText(linha, Coluna::Objetivo, r.local);
    for (int d = 0; d < 5; ++d)
        m.setText(linha, Coluna::PrimeiroDia + d, r.dias[std::size_t(d)] ? m_perfil.marca : QString());
    m.setText(linha, Coluna::Equipa, r.equipa);
    m.setText(linha, Coluna::RequisitosSemana, r.observacoes);
    // A missing result or reason is shown as one blank, the same as in a row that limpaSemana
    // clears.
    m.setText(linha, Coluna::CalculoPpc, r.ppc.value_or(QStringLiteral(" ")));
    m.setText(linha, Coluna::Justificacao, r.ppcobs.value_or(QStringLiteral(" ")));
    pintaDias(linha, r);
}

// Touches the cells only; MostraSemana has already emptied the stored row and whitened the days.
void QuadroSemanal::limpaSemana(int linha)
{
    ui::FlexGridModel &m = MSFG->model();
    for (int c = Coluna::TarefaSemana; c <= Coluna::RequisitosSemana; ++c)
        m.setText(linha, c, QString());
    // Shown as the blank row its first write will store: the result cycle starts from a blank.
    m.setText(linha, Coluna::CalculoPpc, QStringLiteral(" "));
    m.setText(linha, Coluna::Justificacao, QStringLiteral(" "));
    m.setText(linha, Coluna::OrdemSemana, QString::number(linha));
}

// Only the exact texts "100%" and "0%" colour a row, and only on its marked days: marks on two
// days with "0%" give two red cells. Any other result returns without painting, so an earlier
// colour has to be cleared by the caller.
void QuadroSemanal::pintaDias(int linha, const LinhaPlanoSemana &r)
{
    int cor = kBranco;
    if (r.ppc == QLatin1String("100%"))
        cor = kVerde;
    else if (r.ppc == QLatin1String("0%"))
        cor = kVermelho;
    else
        return;
    for (int d = 0; d < 5; ++d)
        if (r.dias[std::size_t(d)])
            MSFG->model().changeStyles(linha, Coluna::PrimeiroDia + d, linha, Coluna::PrimeiroDia + d,
                                       [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
}

void QuadroSemanal::FormataLinhasTitulo()
{
    for (int r = 2; r < MSFG->Rows(); ++r) {
        formataTitulo(r, Coluna::Tarefa, Coluna::Bold1);
        formataTitulo(r, Coluna::TarefaSemana, Coluna::Bold2);
    }
}

// A text whose last character is a colon is a heading: bold and without indent. Any other text
// gets two blanks in front, even an empty one, so a cell's text is not the stored description.
// Leading blanks are removed first, which keeps the indent from growing when a row is formatted
// again.
void QuadroSemanal::formataTitulo(int linha, int coluna, int colunaMarca)
{
    ui::FlexGridModel &m = MSFG->model();
    const QString texto = m.text(linha, coluna);
    const bool titulo = texto.endsWith(QLatin1Char(':'));
    const QString semEspacos = quadroSemEspacosInicio(texto);
    m.setText(linha, coluna, titulo ? semEspacos : QStringLiteral("  ") + semEspacos);
    m.setText(linha, colunaMarca, titulo ? QStringLiteral("True") : QStringLiteral("False"));
    m.changeStyles(linha, coluna, linha, coluna, [titulo](ui::FlexCellStyle &s) { s.bold = titulo ? 1 : 0; });
}

// Null for a title row, a row past the end and a row not stored. The pointer leads into the
// vector, so it must not be kept across a MostraSemana. For rows below 2 the index wraps to a huge
// number, but the first test stops before it is used.
const LinhaAntevisao *QuadroSemanal::linhaAntecipacao(int linha) const
{
    const std::size_t i = std::size_t(linha - 2);
    return linha >= 2 && i < m_antecipacao.size() && m_antecipacao[i] ? &*m_antecipacao[i] : nullptr;
}

const LinhaPlanoSemana *QuadroSemanal::linhaSemana(int linha) const
{
    const std::size_t i = std::size_t(linha - 2);
    return linha >= 2 && i < m_semana.size() && m_semana[i] ? &*m_semana[i] : nullptr;
}

// Replaces the stored row in memory and leaves the cells alone. If the vector is too short it
// grows just enough: row 10 needs 9 entries for index 8, and rows skipped on the way count as not
// stored.
void QuadroSemanal::defineLinhaSemana(int linha, const LinhaPlanoSemana &r)
{
    if (linha < 2 || linha >= MSFG->Rows())
        return;
    if (std::size_t(linha - 2) >= m_semana.size())
        m_semana.resize(std::size_t(linha - 1));
    m_semana[std::size_t(linha - 2)] = r;
}

// A row not stored yet answers with its board row, matching the number shown in its order cell.
qint64 QuadroSemanal::ordemAntecipacao(int linha) const
{
    const LinhaAntevisao *r = linhaAntecipacao(linha);
    return r ? r->ordem : linha;
}

qint64 QuadroSemanal::ordemSemana(int linha) const
{
    const LinhaPlanoSemana *r = linhaSemana(linha);
    return r ? r->ordem : linha;
}

// Copies days and result of the stored rows in board order. Rows not stored are left out, so
// positions in the list do not match board rows.
std::vector<CalculoPpc::LinhaPpc> QuadroSemanal::linhasPpc() const
{
    std::vector<CalculoPpc::LinhaPpc> linhas;
    for (const auto &r : m_semana)
        if (r)
            linhas.push_back({r->dias, r->ppc});
    return linhas;
}

bool QuadroSemanal::EhMarca(const QString &texto) const
{
    return texto.compare(m_perfil.marca, Qt::CaseInsensitive) == 0;
}

// The board becomes the control's Qt parent and deletes it with itself. setParent hides a widget,
// so show must follow. Passing null only makes the board forget the control.
void QuadroSemanal::ColocaSobreCabecalho(QWidget *controlo)
{
    m_controloCabecalho = controlo;
    if (!controlo)
        return;
    controlo->setParent(this);
    controlo->show();
    posicionaControloCabecalho();
}

// Runs after each change of heading, widths or scroll position, since the place depends on all
// three.
void QuadroSemanal::posicionaControloCabecalho()
{
    if (!m_controloCabecalho)
        return;
    QWidget &c = *m_controloCabecalho;
    // The heading stands at the left of the look-ahead columns with blanks after its text: the
    // control sits in those blanks, right after the text.
    const int inicio = ui::twips::toPixelsX(MSFG2->ColPos(Coluna::Tarefa));
    const int fim = ui::twips::toPixelsX(MSFG2->ColPos(Coluna::Divisor));
    QFont negrito = MSFG2->font();
    negrito.setBold(true);
    const int texto = QFontMetrics(negrito).horizontalAdvance(m_cabecalho.trimmed());
    // The first title row is 400 twips high; three pixels are left free above and below, with a
    // minimum height of 12.
    const int altura = std::max(ui::twips::toPixelsY(400) - 6, 12);
    const int largura = std::max(c.sizeHint().width(), 48);
    const int x = inicio + ui::FlexGrid::MargemTextoCelula + texto + 12;
    // A long heading may not push the control past the divider: with the columns from 0 to 300 and
    // a width of 48, an x of 280 becomes 250. When the columns are no wider than the control, it
    // is hidden.
    c.setGeometry(std::min(x, std::max(inicio, fim - largura - 2)), MSFG2->y() + 3, largura, altura);
    c.setVisible(fim - inicio > largura);
    c.raise();
}

// Widths are shares of the board's width, so each resize works them out again with the last review
// flag and number of weeks.
void QuadroSemanal::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    aplicaLarguras();
}

} // namespace planosemanal
