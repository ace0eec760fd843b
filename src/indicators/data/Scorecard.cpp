/*
 * Builds the scorecard as a grid of texts and works out its percentages. Constroi lays out the
 * headers and fixed rows, then copies goals and monthly values from the areas' tables as bscFontes
 * directs, and only then scores each month, since Classificacao needs the value, weight, goal and
 * minimum already in the grid. An area that fails leaves a note and the others still fill their
 * rows. The remaining functions answer by row number or group of cells and keep no state.
 */
#include "indicators/data/Scorecard.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "firm/Metas.h"
#include "firm/TabelasExternas.h"
#include "indicators/data/MesesFirma.h"
#include "platform/db/ServerOpensKept.h"

#include <algorithm>
#include <exception>
#include <map>

namespace Scorecard {

namespace {

constexpr int kNaoLida = 6360;

// The fixed texts of one scorecard row. A row missing from the list, such as 4 or 30, keeps its
// first two columns empty.
struct LinhaFixa
{
    int linha;
    int objetivo; // entries of the text table; 0 for none
    int indicador;
};

// clang-format off
const LinhaFixa bscLinhas[] = {
    {1,  8702, 8702},
    {2,  8703, 586},
    {3,  8704, 7280},
    {5,  8705, 8706},
    {6,  8707, 8708},
    {7,  0, 8709},
    {8,  8710, 8710},
    {9,  8711, 8712},
    {10, 0, 8713},
    {11, 0, 8714},
    {12, 8715, 8403},
    {13, 0, 8716},
    {14, 8717, 8718},
    {15, 0, 8719},
    {16, 8720, 8720},
    {17, 0, 8721},
    {18, 0, 8722},
    {19, 0, 8723},
    {20, 8724, 8725},
    {21, 0, 8726},
    {22, 0, 8727},
    {23, 8728, 8729},
    {24, 8730, 8731},
    {25, 8732, 0},
    {27, 8733, 8733},
    {28, 8734, 8735},
    {29, 0, 8736},
    {31, 8737, 8738},
    {33, 8739, 8740},
};

// Sends one column of an area's month table to one scorecard row, for the goals and the months
// alike.
struct Ligacao
{
    int colunaFonte;
    int linha;
};

// One source of rows. Two sources may share an area, as the two on "outros" do, and differ in the
// column they take.
struct Fonte
{
    const char *area;     // the key its month table is registered under
    const char *nome;     // how the note names it
    const char *proc;
    std::vector<Ligacao> ligacoes;
    std::vector<int> linhasProc;
    bool colorida;
};

// In the first entry {5, 2} puts source column 5 into scorecard row 2. A row listed only for its
// process, such as 25 or 26, gets the process name but no goals or months.
const Fonte bscFontes[] = {
    {"obras", "PR02", "PR02", {{5, 2}, {7, 3}, {15, 5}, {21, 9}, {25, 10}, {27, 11}, {16, 12}}, {2, 3, 5, 9, 10, 11, 12}, true},
    {"orcamentos", "PR01", "PR01", {{6, 14}, {7, 15}, {12, 20}, {13, 21}, {15, 22}}, {14, 15, 20, 21, 22}, true},
    {"fornecedores", "PS02", "PS02", {{19, 28}, {21, 29}, {15, 24}}, {24, 25, 26, 28, 29}, true},
    {"pagamentos", "fin.", "fin.", {{6, 6}, {11, 7}}, {6, 7}, false},
    {"outros", "PS03", "PS03", {{7, 33}}, {33}, true},
    {"outros", "Marketing", "PR01", {{9, 23}}, {23}, true},
    {"rh", "PS01", "PS01", {{8, 31}}, {31}, true},
};
// clang-format on

const int bscCabecalhos[PrimeiraColunaMes] = {8246, 8247, 8248, 8249, 8250, 8251, 8252, 8253};

// Blank text counts as no number, so that an empty cell is told apart from a zero.
std::optional<double> bscNumero(const QString &texto)
{
    return texto.trimmed().isEmpty() ? std::nullopt : FuncoesPublicas::LeNumero(texto);
}

} // namespace

Regra RegraLinha(int linha)
{
    switch (linha) {
    case 9: case 22: case 25: case 26: case 29:
        return Regra::Soma;
    case 10: case 11: case 12: case 23: case 33:
        return Regra::Media;
    case LinhaClassificacao:
        return Regra::Percentagem;
    default:
        return Regra::Ultimo;
    }
}

bool LinhaEscondida(int linha)
{
    static constexpr int escondidas[] = {4, 6, 7, 13, 17, 18, 19, 25, 26, 30, 32};
    return std::find(std::begin(escondidas), std::end(escondidas), linha) != std::end(escondidas);
}

bool LinhaJunta(int linha)
{
    return linha == 1 || linha == 8 || linha == 16 || linha == 27 || linha == LinhaSeparador || linha == LinhaClassificacao;
}

int AnoInicio(const QString &anoIndicadores, bool apenasAnoActual, const QDate &hoje)
{
    // The flag wins over the configured year, which is then not even read.
    if (apenasAnoActual)
        return hoje.year() - 1;
    bool ok = false;
    int ano = anoIndicadores.trimmed().toInt(&ok);
    if (!ok || ano < 1900)
        ano = 2012;
    // A year still to come is cut to this one, so the table has at least the January column.
    return std::min(ano, hoje.year());
}

std::optional<double> Classificacao(const std::vector<Parcela> &linhas)
{
    double pesos = 0, soma = 0;
    for (const Parcela &l : linhas) {
        const auto v = bscNumero(l.valor), w = bscNumero(l.ponderacao), m = bscNumero(l.meta), n = bscNumero(l.minimo);
        // A row lacking any of the four numbers drops out with its weight, so it does not pull the
        // mean down as a zero would.
        if (!v || !w || !m || !n)
            continue;
        double p = 0;
        // The order of goal and minimum tells which way is better. Goal 10, minimum 5 and value 8
        // score 3 * 100 / 5 = 60; goal 2, minimum 6 and value 3 score -3 * 100 / -4 = 75. When
        // both are equal there is no range to divide by, so only the exact value scores.
        if (*m > *n)
            p = *v > *m ? 100 : (*v >= *n ? (*v - *n) * 100 / (*m - *n) : 0);
        else if (*m < *n)
            p = *v < *m ? 100 : (*v <= *n ? (*v - *n) * 100 / (*m - *n) : 0);
        else
            p = *v == *m ? 100 : 0;
        pesos += *w;
        soma += *w * p;
    }
    if (pesos <= 0)
        return std::nullopt;
    // Scores 60 and 100 with weights 3 and 1 give 280 / 4 = 70.
    return soma / pesos;
}

std::optional<QString> FiguraQuatroMeses(Regra regra, const QStringList &grupo)
{
    double soma = 0;
    switch (regra) {
    case Regra::Ultimo:
        return std::nullopt;
    case Regra::Soma: {
        for (const QString &c : grupo)
            soma += bscNumero(c).value_or(0);
        // The plain number, no grouping, as many decimals as it has.
        QString texto = QString::number(soma, 'g', 15);
        // QString::number writes a point whatever the locale, while the other cells are read and
        // shown with the regional sign.
        texto.replace(QLatin1Char('.'), FuncoesPublicas::regionalSettings().decimalPoint());
        return texto;
    }
    case Regra::Media:
        for (const QString &c : grupo)
            soma += bscNumero(c).value_or(0);
        // The divisor stays 4 even with blank cells: 6, 6 and two blanks give 3, not 6.
        return FuncoesPublicas::FormataNumero(soma / 4, 1);
    case Regra::Percentagem:
        // The last character, the percent sign, is cut before reading: 80%, 60% and two blanks
        // give 35%.
        for (const QString &c : grupo)
            if (!c.isEmpty())
                soma += bscNumero(c.left(c.size() - 1)).value_or(0);
        return FuncoesPublicas::FormataNumero(soma / 4, 1) + QLatin1Char('%');
    }
    return std::nullopt;
}

Tabela Constroi(int anoInicio, const QDate &hoje, const Metas::GoalStore &metas)
{
    Tabela t;
    QStringList meses;
    for (QDate m(anoInicio, 1, 1); m <= QDate(hoje.year(), hoje.month(), 1); m = m.addMonths(1))
        meses << FuncoesPublicas::TextoMes(m);
    const int colunas = PrimeiraColunaMes + int(meses.size());
    t.celulas.assign(NumLinhas, QStringList());
    for (QStringList &l : t.celulas)
        for (int c = 0; c < colunas; ++c)
            l << QString();
    for (int c = 0; c < PrimeiraColunaMes; ++c)
        t.celulas[0][c] = Linguagens2::Traduz(bscCabecalhos[c]);
    // These labels are also the key by which the areas' months are matched below.
    for (int c = 0; c < int(meses.size()); ++c)
        t.celulas[0][PrimeiraColunaMes + c] = meses[c];
    for (const LinhaFixa &l : bscLinhas) {
        t.celulas[std::size_t(l.linha)][0] = Linguagens2::Traduz(l.objetivo);
        t.celulas[std::size_t(l.linha)][1] = Linguagens2::Traduz(l.indicador);
    }
    // The same text across columns 0 to 6 lets these two rows merge there; column 7 stays empty.
    for (int c = 0; c < PrimeiraColunaMes - 1; ++c) {
        t.celulas[LinhaSeparador][c] = QStringLiteral(" ");
        t.celulas[LinhaClassificacao][c] = Linguagens2::Traduz(8741);
    }
    // Each area's table once per build, even when two sources read it; each firm database on a
    // server opened once for all the areas that read it, and the firm's month table read once for
    // the two areas that show its months.
    const db::KeptServerOpens abertas;
    // It works by staying alive until the loop is over; destroyed earlier, it would drop the kept
    // months and the next area would read them again.
    const MesesFirma::UmaLeitura mesesFirma;
    std::map<QString, std::optional<Metas::TabelaMensal>> lidas;
    for (const Fonte &f : bscFontes) {
        const QString area = QString::fromLatin1(f.area);
        // The empty entry goes in before the read, so an area that fails is neither tried nor
        // noted again for its second source; the note carries the first source's name.
        auto [i, nova] = lidas.try_emplace(area);
        if (nova) {
            const Metas::Area *registada = Metas::AreaRegistada(area);
            if (!registada || !registada->tabelaMensal) {
                t.naoLidas << Linguagens2::Traduz(kNaoLida).arg(QString::fromLatin1(f.nome), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
            } else {
                try {
                    i->second = registada->tabelaMensal(metas);
                } catch (const std::exception &erro) {
                    t.naoLidas << Linguagens2::Traduz(kNaoLida).arg(QString::fromLatin1(f.nome), TabelasExternas::DescreveFalha(erro));
                }
            }
        }
        if (!i->second)
            continue;
        const Metas::TabelaMensal &tabela = *i->second;
        // Replaces the translated title of the goal column set above; the other titles stay.
        if (area == QLatin1String("obras"))
            t.celulas[0][ColMeta] = tabela.metas[0].value(1);
        // The five goal rows of the source become columns 2 to 6 here: for {6, 14}, goal row 1 at
        // column 6 lands in row 14 under the minimum.
        for (const Ligacao &l : f.ligacoes)
            for (int g = 0; g < 5; ++g)
                t.celulas[std::size_t(l.linha)][ColMeta + g] = tabela.metas[std::size_t(g)].value(l.colunaFonte);
        for (int linha : f.linhasProc)
            t.celulas[std::size_t(linha)][ColProc] = QString::fromLatin1(f.proc);
        // Months are paired by label, not by position, so an area may start earlier or skip
        // months; a month it lacks stays blank.
        for (int c = 0; c < int(meses.size()); ++c)
            for (const Metas::LinhaMes &mes : tabela.meses) {
                if (mes.rotulo != meses[c])
                    continue;
                for (const Ligacao &l : f.ligacoes) {
                    // A source row shorter than the linked column leaves the cell blank.
                    if (std::size_t(l.colunaFonte) < mes.celulas.size())
                        t.celulas[std::size_t(l.linha)][PrimeiraColunaMes + c] = mes.celulas[std::size_t(l.colunaFonte)].texto;
                    // Added for each matched month of a coloured source, even when its cell stayed
                    // blank.
                    if (f.colorida)
                        t.cores.push_back({l.linha, PrimeiraColunaMes + c, area, l.colunaFonte});
                }
            }
    }
    // Runs after all the sources, as one month's score draws on rows from several areas. A month
    // in which no row counts keeps an empty cell.
    for (int c = PrimeiraColunaMes; c < colunas; ++c) {
        std::vector<Parcela> parcelas;
        for (int r = 2; r <= 33; ++r) {
            const QStringList &l = t.celulas[std::size_t(r)];
            parcelas.push_back({l[c], l[ColPonderacao], l[ColMeta], l[ColMinimo]});
        }
        if (const auto p = Classificacao(parcelas))
            t.celulas[LinhaClassificacao][c] = FuncoesPublicas::FormataNumero(*p, 0) + QLatin1Char('%');
    }
    return t;
}

} // namespace Scorecard
