/*
 * Turns the tenders of the register into one row of 32 cells per month, and hands these rows to
 * the goals and the firm's report. Calcula first gathers sums by month in one pass over the
 * tenders, then walks the months in date order to fill the cells and carry the year's running
 * sums. The column number is the link between Titulos, Calcula, TabelaMensal and the figures given
 * to the report, so a column moved in one must move in the others.
 */
#include "tenders/data/IndicadoresMensaisOrcamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/registos/IndicadoresEmpresa.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"

#include <QDebug>

#include <exception>
#include <map>

namespace IndicadoresMensaisOrcamentos {

namespace {

using RegistoOrcamentos::Campo;

// The sums of one month.
struct Mes
{
    QDate mes;
    qint64 propostas = 0, convitesClientes = 0, convitesNovos = 0, superiorBase = 0, abertas = 0, avaliadas = 0,
           excluidas = 0;
    double valorPropostas = 0;
    // The ab sums take in just the tenders counted in abertas, and the two av sums those counted
    // in avaliadas; each count is the divisor of its averages.
    double abConcorrentes = 0, abClassificacao = 0, abProposta = 0, abMaisBaixa = 0, abCusto = 0;
    double avClassFinal = 0, avClassificacao = 0, valiaTecnica = 0;
};

// A stored zero counts as filled; null and empty text do not.
bool indPreenchido(const RegistoOrcamentos::Registo &r, Campo c)
{
    const db::Value &v = r[c];
    return !v.isNull() && !(v.type() == db::Value::Type::Text && v.toText().isEmpty());
}

// A field that yields no code matches nothing, not even the code 0 that the award and exclusion
// counts look for.
bool indCodigo(const RegistoOrcamentos::Registo &r, Campo c, int codigo)
{
    const std::optional<int> v = r.codigo(c);
    return v && *v == codigo;
}

// A missing number counts as 0: it adds nothing to a sum, while its tender still counts in the
// divisor of the average.
double indNumero(const RegistoOrcamentos::Registo &r, Campo c)
{
    return r.numero(c).value_or(0);
}

Celula indInteiro(qint64 v)
{
    return {double(v), QString::number(v)};
}

// The number kept is v itself; casas shapes the text alone.
Celula indDecimais(double v, int casas)
{
    return {v, FuncoesPublicas::FormataNumero(v, casas)};
}

} // namespace

// The position in the list is the column number: 32 entries, with columns 0 and 31 untitled.
QStringList Titulos()
{
    // Made at every call: the titles follow the interface language.
    const QStringList titulos = {
        QString(), Linguagens2::Traduz(3020), Linguagens2::Traduz(8590), Linguagens2::Traduz(8591),
        Linguagens2::Traduz(8592), Linguagens2::Traduz(8593),
        Linguagens2::Traduz(8594), Linguagens2::Traduz(8595),
        Linguagens2::Traduz(8596), Linguagens2::Traduz(8597),
        Linguagens2::Traduz(8598), Linguagens2::Traduz(8599),
        Linguagens2::Traduz(8600), Linguagens2::Traduz(8601),
        Linguagens2::Traduz(8602), Linguagens2::Traduz(8603),
        Linguagens2::Traduz(8604), Linguagens2::Traduz(8605), Linguagens2::Traduz(8606),
        Linguagens2::Traduz(8607), Linguagens2::Traduz(8608),
        Linguagens2::Traduz(8609), Linguagens2::Traduz(8610), Linguagens2::Traduz(8611),
        Linguagens2::Traduz(8612), Linguagens2::Traduz(8613),
        Linguagens2::Traduz(8614), Linguagens2::Traduz(8205), Linguagens2::Traduz(8615), Linguagens2::Traduz(8616),
        Linguagens2::Traduz(8617), QString()};
    return titulos;
}

std::vector<Linha> Calcula(const std::vector<RegistoOrcamentos::Registo> &orcamentos)
{
    // The months with a dated tender, and the awards of every month, in one pass.
    std::map<QDate, Mes> meses;
    // Kept apart from meses because the award has its own date: a tender proposed in March and
    // awarded in May adds to March's proposals and to May's awards.
    std::map<QDate, std::pair<qint64, double>> adjudicacoes;
    for (const RegistoOrcamentos::Registo &r : orcamentos) {
        // Stands before the check of the proposal date, so that an award is counted even when its
        // tender has no such date.
        if (indCodigo(r, Campo::resultado_adjudicada, 0)) {
            if (const std::optional<QDate> d = RegistoOrcamentos::LeData(r[Campo::resultado_dataadjudicacao])) {
                auto &a = adjudicacoes[QDate(d->year(), d->month(), 1)];
                ++a.first;
                a.second += indNumero(r, Campo::valorproposta);
            }
        }
        const std::optional<QDate> dia = RegistoOrcamentos::LeData(r[Campo::dataproposta]);
        if (!dia)
            continue;
        Mes &m = meses[QDate(dia->year(), dia->month(), 1)];
        // A tender without a value is left out of the number of proposals, but the counts by code
        // below still take it.
        if (const std::optional<double> v = r.numero(Campo::valorproposta)) {
            ++m.propostas;
            m.valorPropostas += *v;
        }
        // The test's true or false adds 1 or 0.
        m.convitesClientes += indCodigo(r, Campo::tipoconcurso, 1);
        m.convitesNovos += indCodigo(r, Campo::tipoconcurso, 2);
        m.superiorBase += indCodigo(r, Campo::propostaentregue, 2);
        m.excluidas += indCodigo(r, Campo::resultado_excluida, 0);
        // All four must be filled, since the averages of columns 16 to 19 share one divisor.
        if (indPreenchido(r, Campo::valorcusto) && indPreenchido(r, Campo::resultado_nconcorrentes)
            && indPreenchido(r, Campo::resultado_classificacao) && indPreenchido(r, Campo::resultado_propostamaisbaixa)) {
            ++m.abertas;
            m.abConcorrentes += indNumero(r, Campo::resultado_nconcorrentes);
            m.abClassificacao += indNumero(r, Campo::resultado_classificacao);
            m.abProposta += indNumero(r, Campo::valorproposta);
            m.abMaisBaixa += indNumero(r, Campo::resultado_propostamaisbaixa);
            m.abCusto += indNumero(r, Campo::valorcusto);
        }
        if (indPreenchido(r, Campo::analise_classificacaofinal) && indPreenchido(r, Campo::resultado_classificacao)
            && indPreenchido(r, Campo::criteriovt)) {
            ++m.avaliadas;
            m.avClassFinal += indNumero(r, Campo::analise_classificacaofinal);
            m.avClassificacao += indNumero(r, Campo::resultado_classificacao);
        }
        if (const std::optional<double> vt = r.numero(Campo::analise_valiatecnica))
            m.valiaTecnica += *vt;
    }

    std::vector<Linha> linhas;
    linhas.reserve(meses.size());
    // The year's running sums restart with its first month row.
    int ano = 0;
    qint64 nLinhas = 0, somaConvites = 0, somaNovos = 0, somaAdj = 0, somaExcl = 0, soma22 = 0;
    double somaValorAdj = 0, soma28 = 0, soma29 = 0;
    std::size_t i = 0;
    // The map goes from the oldest month to the newest; the running sums and the test for the last
    // row depend on that order.
    for (const auto &[inicio, m] : meses) {
        Linha l;
        l.mes = inicio;
        auto &c = l.celulas;
        // A cell not assigned below stays empty, with no number. This one has text but no number.
        c[1] = {std::nullopt, FuncoesPublicas::TextoMes(inicio)};
        c[2] = indInteiro(m.propostas);
        c[3] = indDecimais(m.valorPropostas, 0);
        c[4] = indInteiro(m.convitesClientes);
        c[5] = indInteiro(m.convitesNovos);
        c[8] = indInteiro(m.superiorBase);
        c[14] = indInteiro(m.abertas);
        if (m.abertas > 0) {
            const double n = double(m.abertas);
            c[16] = indDecimais(m.abConcorrentes / n, 1);
            c[17] = indDecimais(m.abClassificacao / n, 1);
            c[18] = indDecimais(m.abProposta / n, 0);
            c[19] = indDecimais(m.abMaisBaixa / n, 0);
            // A ratio of the month's sums, not a mean of each tender's ratio: lowest bids of 180
            // against proposals of 200 give 90. A zero sum leaves the cell empty in place of
            // dividing by it.
            if (m.abProposta != 0)
                c[20] = indDecimais(m.abMaisBaixa * 100 / m.abProposta, 0);
            if (m.abCusto != 0)
                c[21] = indDecimais(m.abMaisBaixa * 100 / m.abCusto, 0);
        }
        c[22] = indInteiro(m.avaliadas);
        const bool ultima = ++i == meses.size();
        if (m.avaliadas > 0) {
            const double n = double(m.avaliadas);
            c[23] = indDecimais(m.valiaTecnica / n, 0);
            c[24] = indDecimais(m.avClassificacao / n, 1);
            c[25] = indDecimais(m.avClassFinal / n, 1);
            // Months before the last one drop the decimals, so 7.5 is held as 7, and the year's
            // sums below add that 7. The last month keeps 7.5.
            c[28] = ultima ? indDecimais(m.avClassificacao, 1) : indInteiro(qint64(m.avClassificacao));
            c[29] = ultima ? indDecimais(m.avClassFinal, 1) : indInteiro(qint64(m.avClassFinal));
        } else if (ultima) {
            // The last row shows zeros where an earlier month without such tenders stays blank;
            // the year's sums come out the same.
            c[28] = indInteiro(0);
            c[29] = indInteiro(0);
        }
        c[26] = indInteiro(inicio.month());
        c[27] = indInteiro(inicio.year());
        c[30] = indInteiro(m.excluidas);

        const auto adj = adjudicacoes.find(inicio);
        const qint64 nAdj = adj == adjudicacoes.end() ? 0 : adj->second.first;
        const double valorAdj = adj == adjudicacoes.end() ? 0.0 : adj->second.second;
        c[9] = indInteiro(nAdj);
        c[11] = indDecimais(valorAdj, 0);

        // The reset must come before this month is added, or the first row of a year would carry
        // the previous year's sums. Starting at 0, ano makes the first row reset too.
        if (inicio.year() != ano) {
            ano = inicio.year();
            nLinhas = somaConvites = somaNovos = somaAdj = somaExcl = soma22 = 0;
            somaValorAdj = soma28 = soma29 = 0;
        }
        ++nLinhas;
        somaConvites += m.convitesClientes;
        somaNovos += m.convitesNovos;
        somaAdj += nAdj;
        somaValorAdj += valorAdj;
        somaExcl += m.excluidas;
        soma22 += m.avaliadas;
        // Columns 28 and 29 add as the model holds them, never as their text reads.
        if (c[28].numero)
            soma28 += *c[28].numero;
        if (c[29].numero)
            soma29 += *c[29].numero;
        // Divides by the month rows of the year so far, not by calendar months: with rows for
        // January and March alone, 4 and 2 invitations give 6 / 2 = 3.0 in March.
        c[6] = indDecimais(double(somaConvites) / double(nLinhas), 1);
        c[7] = indDecimais(double(somaNovos) / double(nLinhas), 1);
        c[10] = indDecimais(double(somaAdj), 1);
        c[12] = indDecimais(somaValorAdj, 0);
        c[15] = indDecimais(double(somaExcl), 0);
        // The year's difference between the two classification sums, per tender counted in
        // avaliadas: sums of 12 and 9 over 3 tenders give 1.0. Without such tenders the cell stays
        // empty.
        if (soma22 > 0)
            c[13] = indDecimais((soma28 - soma29) / double(soma22), 1);
        l.negrito = inicio.month() == 12;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// A field newly used in Calcula must be added to this list as well, as no other is asked for.
std::vector<RegistoOrcamentos::Registo> LeOrcamentos(const QString &pastaControlo)
{
    db::Database base = RegistoOrcamentos::Abre(pastaControlo);
    // Only what the indicators read.
    return RegistoOrcamentos::Todos(
        base, {Campo::dataproposta, Campo::valorproposta, Campo::tipoconcurso, Campo::propostaentregue, Campo::valorcusto,
               Campo::resultado_nconcorrentes, Campo::resultado_classificacao, Campo::resultado_propostamaisbaixa,
               Campo::resultado_excluida, Campo::resultado_adjudicada, Campo::resultado_dataadjudicacao,
               Campo::analise_classificacaofinal, Campo::criteriovt, Campo::analise_valiatecnica});
}

Metas::TabelaMensal TabelaMensal(const std::vector<Linha> &linhas, const Metas::GoalStore &metas, int ano)
{
    Metas::TabelaMensal tabela;
    tabela.titulos = Titulos();
    tabela.metas = Metas::LinhasMetas(AreaMetas, metas, ano, NumeroColunas);
    for (const Linha &l : linhas) {
        Metas::LinhaMes mes;
        mes.rotulo = l.celulas[1].texto;
        // Copies every cell, the blank ones too, so that a cell's index remains its column number.
        for (const Celula &c : l.celulas)
            mes.celulas.push_back({c.numero, c.texto});
        tabela.meses.push_back(std::move(mes));
    }
    return tabela;
}

void RegistaMetas()
{
    // Both entries are functions, so the language, the control folder and the year are those in
    // force when they are called, not at registration.
    Metas::RegistaArea(AreaMetas, {[] { return Titulos(); }, [](const Metas::GoalStore &metas) {
                                       return TabelaMensal(Calcula(LeOrcamentos(PastaControlo)), metas, Relogio::Hoje().year());
                                   }});
}

void RegistaFigurasEmpresa()
{
    // Reads the register again at each call. An error becomes a warning and an empty answer, so
    // that it does not reach the caller as an exception.
    IndicadoresEmpresa::DefinePropostas([]() -> std::optional<IndicadoresEmpresa::Propostas> {
        try {
            const std::vector<Linha> linhas = Calcula(LeOrcamentos(PastaControlo));
            IndicadoresEmpresa::Propostas p;
            // Without month rows there is no last one to read, and the answer goes back with both
            // figures untouched; that differs from the empty answer given on an error.
            if (!linhas.empty()) {
                // The last row is the newest month, and column 12 there holds the year's awarded
                // value up to it.
                p.valorAdjudicado = linhas.back().celulas[12].numero;
                p.melhoriaClassificacao = linhas.back().celulas[13].numero;
            }
            return p;
        } catch (const std::exception &erro) {
            qWarning() << "tender indicators: the last month's figures could not be worked out:" << erro.what();
            return std::nullopt;
        }
    });
}

} // namespace IndicadoresMensaisOrcamentos
