/*
 * Prices the rows of an article table and sums them up by chapter. Le, LeProposta and LeTabela
 * differ in the query, the table set, the price kind and the margin used for a missing one;
 * LeLinhas does the work for all three. It prices row by row with one MotorPrecos, then passes the
 * finished lines to Agrupa, which relies on their budget order. Sums are kept as whole units in
 * qint64 and turned into double only for display.
 */
#include "budget/engine/ResumoCapitulos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"

#include <algorithm>

ResumoCapitulos ResumoCapitulos::Le(db::Database &orcamento, Preco preco)
{
    return LeLinhas(orcamento, TabelasOrcamento::Conjunto::Base,
                    QStringLiteral("SELECT ID, Ordem, Art, Descricao, Capitulo, Bold, Quantidade, Margem, "
                                   "PrecoDirecto FROM Artigos ORDER BY Ordem, ID"),
                    {}, preco, 0.0);
}

ResumoCapitulos ResumoCapitulos::LeProposta(db::Database &orcamento, qint64 proposta)
{
    return LeLinhas(orcamento, TabelasOrcamento::Conjunto::TrabalhosMais,
                    QStringLiteral("SELECT ID, Ordem, Art, Descricao, Capitulo, Bold, Quantidade, Margem, "
                                   "PrecoDirecto FROM TMArtigos WHERE TMID = ? ORDER BY Ordem, ID"),
                    {proposta}, Preco::Venda, 1.0);
}

ResumoCapitulos ResumoCapitulos::LeTabela(db::Database &orcamento, const QString &tabelaArtigos)
{
    return LeLinhas(orcamento, TabelasOrcamento::Conjunto::Base,
                    QStringLiteral("SELECT ID, Ordem, Art, Descricao, Capitulo, Bold, Quantidade, Margem, "
                                   "PrecoDirecto FROM %1 ORDER BY Ordem, ID")
                        .arg(orcamento.quotedTable(tabelaArtigos)),
                    {}, Preco::Venda, 0.0);
}

ResumoCapitulos ResumoCapitulos::LeLinhas(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto, const QString &sql,
                                        const db::Params &parametros, Preco preco, double margemNula)
{
    ResumoCapitulos resumo;
    MotorPrecos motor(orcamento, conjunto, MotorPrecos::Leitura::Completa);
    db::RowReader rs(orcamento, sql, parametros);
    while (rs.next()) {
        Linha l;
        l.id = rs.toLong(0);
        l.ordem = rs.toLong(1);
        l.art = rs.toText(2);
        l.descricao = rs.toText(3);
        l.capitulo = int(rs.toLong(4));
        l.bold = !rs.isNull(5) && rs.toBool(5);
        l.margem = rs.isNull(7) ? margemNula : rs.toDouble(7);
        // A row without a quantity is not priced and keeps 0, but is still stored, since headings
        // are often such rows and Agrupa needs them.
        if (!rs.isNull(6)) {
            const double custo = motor.CustoArtigo(l.id, rs.value(8));
            // For cost prices the factor is 1.0, while l.margem keeps the row's own margin.
            const double unitario = MotorPrecos::PrecoVenda(custo, preco == Preco::Venda ? l.margem : 1.0);
            l.centimos = MotorPrecos::EmCentimos(rs.toDouble(6) * unitario);
            l.total = MotorPrecos::DeCentimos(l.centimos);
        }
        resumo.m_centimos += l.centimos;
        resumo.m_linhas.push_back(std::move(l));
    }
    resumo.m_capitulos = Agrupa(resumo.m_linhas);
    // Taken after the loop, once the engine has priced all the rows.
    resumo.m_ciclos = motor.Ciclos();
    return resumo;
}

std::vector<ResumoCapitulos::Capitulo> ResumoCapitulos::Agrupa(const std::vector<Linha> &linhas)
{
    std::vector<Capitulo> capitulos;
    std::vector<std::size_t> abertos; // indexes into capitulos, the outermost first
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas[i];
        if (l.bold) {
            // Closes chapters of the same or a deeper level. With headings at levels 0, 1, 1, 0,
            // the third closes the second and stays inside the first, and the fourth closes both
            // that remain open.
            while (!abertos.empty() && linhas[capitulos[abertos.back()].linha].capitulo >= l.capitulo)
                abertos.pop_back();
            for (std::size_t a : abertos)
                capitulos[a].temSubCapitulos = true;
            capitulos.push_back({i, 0.0, false, 0, 0});
            abertos.push_back(capitulos.size() - 1);
        }
        // The heading was pushed just above, so its own amount counts in its own chapter. Example:
        // a heading of 5 with a line of 10, then a sub-heading of 3 with a line of 7, gives totals
        // 25 and 10 and own amounts 15 and 10.
        for (std::size_t a : abertos)
            capitulos[a].centimos += l.centimos;
        if (!abertos.empty())
            capitulos[abertos.back()].centimosProprios += l.centimos;
    }
    for (Capitulo &c : capitulos)
        c.total = MotorPrecos::DeCentimos(c.centimos);
    return capitulos;
}

// The chapter must come from this same summary, because linha is a position in m_linhas. At level
// 2 the texts move in 12 spaces and the total 31.
ResumoCapitulos::Textos ResumoCapitulos::TextosCapitulo(const Capitulo &capitulo) const
{
    const Linha &l = m_linhas[capitulo.linha];
    // A negative level is shown as the top one; Agrupa compares the stored value unchanged.
    const int nivel = std::max(l.capitulo, 0);
    const QString recuo(6 * nivel, QLatin1Char(' '));
    return {recuo + l.art, recuo + l.descricao,
            QString(nivel * 12 + 7, QLatin1Char(' ')) + FuncoesPublicas::FormataNumero(capitulo.total, std::clamp(DecimaisMoeda, 0, 6))};
}
