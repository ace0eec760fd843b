/*
 * Turns a site's stored monthly rows into display cells for the monthly grid. Calcula first loads
 * the rows into a map keyed by the first day of each month, then walks the requested months in the
 * order given, formatting each month's values and carrying three running totals from one month to
 * the next. The totals start at zero with the first month passed, so the list must be in date
 * order and begin where the accumulation should begin.
 */
#include "costcontrol/data/EntradasMensais.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/CreditosObra.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QStringList>

#include <map>

namespace EntradasMensais {

namespace {

// The fields read, in this order after ID and data.
const char *const entradasCampos[] = {"valorauto", "valorautotm", "ppagamentosinicial", "ppagamentosatual", "trabalhoprevisto",
                                      "trabalhoexecutado", "classseguranca", "classambiente", "custosmo", "custoseq"};
// Each value is the position of its name in entradasCampos and, plus 2, its column in the query; a
// new field goes at the same place in both lists, before NumCampos.
enum Campo { ValorAuto, ValorAutoTM, PPagInicial, PPagAtual, TrabPrevisto, TrabExecutado, ClassSeg, ClassAmb, CustosMO, CustosEq, NumCampos };

// Each field is kept as number and as text: the number decides whether a cell appears, while the
// classifications are shown by their text as stored.
struct Registo
{
    qint64 id = 0;
    double valores[NumCampos] = {};
    QString textos[NumCampos];
};

} // namespace

std::vector<std::vector<Celula>> Calcula(const db::Database &base, const QString &obra, const std::vector<ResultadosMensais::Mes> &meses)
{
    // The first row of each month.
    std::map<QDate, Registo> registos;
    const QString tabela = QStringLiteral("ObrasMensal");
    if (base.hasTable(tabela)) {
        QStringList campos;
        // A field missing from an older table is selected as NULL, so the later columns keep their
        // positions and the 2 + c reading still holds.
        for (const char *c : entradasCampos)
            campos << (base.hasField(tabela, QString::fromLatin1(c)) ? QString::fromLatin1(c) : QStringLiteral("NULL"));
        db::RowReader r(base, QStringLiteral("SELECT ID, data, %1 FROM ObrasMensal WHERE %2 ORDER BY data, ID")
                                  .arg(campos.join(QStringLiteral(", ")), CreditosObra::ObraSql(QStringLiteral("obra"))),
                        {CreditosObra::ParametroObra(obra)});
        while (r.next()) {
            const QDate dia = r.toDay(1);
            if (!dia.isValid())
                continue;
            const QDate mes(dia.year(), dia.month(), 1);
            // Rows come by date, then ID, so with rows on 3 and 20 March the one of the 3rd is
            // kept.
            if (registos.count(mes))
                continue;
            Registo g;
            g.id = r.toLong(0);
            for (int c = 0; c < NumCampos; ++c) {
                g.valores[c] = r.toDouble(2 + c);
                g.textos[c] = r.toText(2 + c);
            }
            registos.emplace(mes, std::move(g));
        }
    }

    using FuncoesPublicas::FormataNumero;
    const auto arredonda = [](double v, int casas) { return FuncoesPublicas::ArredondaMontante(v, casas); };
    std::vector<std::vector<Celula>> res;
    res.reserve(meses.size());
    // Running totals of what the cells show, from the stored numbers.
    double autos = 0, planos = 0, maoObraAcum = 0;
    for (std::size_t i = 0; i < meses.size(); ++i) {
        const ResultadosMensais::Mes &m = meses[i];
        // Matches only when primeiroDia is day 1 of its month, as the map's keys are.
        const auto g = registos.find(m.primeiroDia);
        // A month without a row goes through the same steps with zeros: it gets no ID cell, but
        // still its labour cells and the totals so far.
        const Registo vazio;
        const Registo &reg = g != registos.end() ? g->second : vazio;
        std::vector<Celula> cel;
        if (g != registos.end())
            cel.push_back({0, QString::number(reg.id)});
        const struct
        {
            Campo campo;
            int coluna, casas;
        } simples[] = {{ValorAuto, 6, 2}, {ValorAutoTM, 7, 2}, {PPagInicial, 10, 2}, {PPagAtual, 11, 2}, {TrabPrevisto, 13, 0}, {TrabExecutado, 14, 0}};
        for (const auto &s : simples)
            if (reg.valores[s.campo] != 0)
                cel.push_back({s.coluna, FormataNumero(reg.valores[s.campo], s.casas)});
        if (reg.valores[ClassSeg] != 0)
            cel.push_back({17, reg.textos[ClassSeg]});
        if (reg.valores[ClassAmb] != 0)
            cel.push_back({18, reg.textos[ClassAmb]});
        const double mo = reg.valores[CustosMO];
        cel.push_back({20, FormataNumero(mo, 2)});
        // The first month sets the labour total, and a zero there is shown with two decimals;
        // later months show it with none.
        if (i == 0) {
            maoObraAcum = mo;
            cel.push_back({23, mo != 0 ? FormataNumero(mo, 0) : FormataNumero(0, 2)});
        } else {
            // With 100.4 in each of two months the first shows 100 and the second 100 + 100.4 =
            // 200.4, shown as 200; unrounded carrying would show 201.
            maoObraAcum += mo;
            cel.push_back({23, FormataNumero(maoObraAcum, 0)});
        }
        // The next month adds to the figure as shown.
        maoObraAcum = arredonda(maoObraAcum, 0);
        if (reg.valores[CustosEq] != 0)
            cel.push_back({21, FormataNumero(reg.valores[CustosEq], 2)});
        // Both measured values feed one total, each rounded to the two decimals its own cell
        // shows, so the total agrees with the cells above it.
        for (Campo c : {ValorAuto, ValorAutoTM})
            if (reg.valores[c] != 0)
                autos += arredonda(reg.valores[c], 2);
        if (reg.valores[PPagAtual] != 0)
            planos += arredonda(reg.valores[PPagAtual], 2);
        // This test also guards the division below. Debits of 750.4 round to 750, and over a total
        // of 1000 they give 75 percent.
        if (autos > 0) {
            cel.push_back({8, FormataNumero(autos, 2)});
            const double debitos = arredonda(m.debitos, 0);
            if (debitos > 0)
                cel.push_back({9, FormataNumero(debitos / autos * 100, 1) + QStringLiteral(" %")});
        }
        if (planos > 0)
            cel.push_back({12, FormataNumero(planos, 2)});
        // Added for each month, so the result's positions match those of meses.
        res.push_back(std::move(cel));
    }
    return res;
}

} // namespace EntradasMensais
