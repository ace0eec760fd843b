/*
 * Loads every article with its cost, price and measured total, then works out what a row shows.
 * Carrega sums the measurement lines by article first and sets up the pricing engine, so that
 * reading the articles takes a map look-up for the measured total of each row instead of a query.
 * ValorLinha needs only a loaded row and never touches the database.
 */
#include "budget/engine/MapaQuantidades.h"

#include "budget/engine/MotorPrecos.h"
#include "platform/db/RowReader.h"

#include <unordered_map>

namespace MapaQuantidades {

namespace {

// The measurement lines of every article at once. A line counts the product of those of its four
// factors that are not 0 (an empty factor counts as 0), and 0 when all four are 0.
std::unordered_map<qint64, double> mapaLeMedicoes(db::Database &orcamento)
{
    std::unordered_map<qint64, double> somas;
    // A budget without the measurements table loads normally, with no article marked as measured.
    if (!orcamento.hasTable(QStringLiteral("Medicoes")))
        return somas;
    // Turns an empty or zero factor into 1, which leaves the product of the others unchanged.
    auto factor = [](const char *campo) {
        return QStringLiteral("(CASE WHEN COALESCE(%1, 0) = 0 THEN 1 ELSE %1 END)").arg(QLatin1String(campo));
    };
    // Without this test a line with nothing filled in would multiply four ones and count as 1.
    const QString todosZero = QStringLiteral("COALESCE(NP, 0) = 0 AND COALESCE(Comprimento, 0) = 0 AND "
                                             "COALESCE(Largura, 0) = 0 AND COALESCE(Altura, 0) = 0");
    // A line with NP 2, Comprimento 3 and the other two empty counts 2 * 3 * 1 * 1 = 6.
    const QString sql = QStringLiteral("SELECT Artigo, SUM(CASE WHEN %1 THEN 0 ELSE %2 * %3 * %4 * %5 END) "
                                       "FROM Medicoes GROUP BY Artigo")
                            .arg(todosZero, factor("NP"), factor("Comprimento"), factor("Largura"), factor("Altura"));
    db::RowReader rs(orcamento, sql);
    while (rs.next())
        somas[rs.toLong(0)] = rs.toDouble(1);
    return somas;
}

} // namespace

std::vector<Linha> Carrega(db::Database &orcamento)
{
    const QString tabela = TabelasOrcamento::Nome(QStringLiteral("Artigos"), TabelasOrcamento::Conjunto::Base);
    MotorPrecos motor(orcamento, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    const auto medicoes = mapaLeMedicoes(orcamento);

    db::RowReader rs(orcamento, QStringLiteral("SELECT * FROM %1 ORDER BY Ordem, ID").arg(orcamento.quotedTable(tabela)));
    // An older file may lack the later fields: they read as Null.
    const int cId = rs.column(QStringLiteral("ID")), cOrdem = rs.column(QStringLiteral("Ordem")),
              cCapitulo = rs.column(QStringLiteral("Capitulo")), cBold = rs.column(QStringLiteral("Bold")),
              cArt = rs.column(QStringLiteral("Art")), cDescricao = rs.column(QStringLiteral("Descricao")),
              cUnidade = rs.column(QStringLiteral("Unidade")), cQuantidade = rs.column(QStringLiteral("Quantidade")),
              cEO = rs.column(QStringLiteral("QuantidadeEO")), cReal = rs.column(QStringLiteral("QuantidadeReal")),
              cMargem = rs.column(QStringLiteral("Margem")), cDirecto = rs.column(QStringLiteral("PrecoDirecto")),
              cObservacoes = rs.column(QStringLiteral("Observacoes")), cRevisao = rs.column(QStringLiteral("Revisao"));
    std::vector<Linha> linhas;
    while (rs.next()) {
        Linha l;
        l.id = rs.toLong(cId);
        l.ordem = rs.toLong(cOrdem);
        l.capitulo = int(rs.toLong(cCapitulo));
        l.bold = rs.toBool(cBold);
        l.art = rs.toText(cArt);
        l.descricao = rs.toText(cDescricao);
        l.unidade = rs.toText(cUnidade);
        l.quantidade = rs.toDouble(cQuantidade);
        l.quantidadeEO = rs.toDouble(cEO);
        l.quantidadeReal = rs.toDouble(cReal);
        // An article without a margin is priced as one without a margin, never at 0.
        l.margem = rs.isNull(cMargem) ? 1.0 : rs.toDouble(cMargem);
        // Handed to the engine as the stored value, because the double kept in the row can no
        // longer tell Null from 0.
        const db::Value directo = rs.value(cDirecto);
        l.precoDirecto = directo.toDouble();
        l.custo = motor.CustoArtigo(l.id, directo);
        l.preco = MotorPrecos::PrecoVenda(l.custo, l.margem);
        // comMedicoes separates an article whose lines add up to 0 from one that has no lines;
        // medido is 0 in both.
        if (const auto m = medicoes.find(l.id); m != medicoes.end()) {
            l.comMedicoes = true;
            l.medido = m->second;
        }
        l.observacoes = rs.toText(cObservacoes);
        l.revisao = rs.toLong(cRevisao);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::optional<double> ValorLinha(const Linha &linha, bool diferencas)
{
    if (!diferencas) {
        const double v = MotorPrecos::TotalLinha(linha.quantidade, linha.preco);
        return v == 0 ? std::nullopt : std::optional<double>(v);
    }
    // With tender quantity 10, no quantityEO and 12 measured, the row is valued for 12 - 10 = 2
    // units. A smaller quantity gives a negative difference, and an equal one shows 0, not an
    // empty cell.
    const double apresentar = linha.quantidadeEO != 0 ? linha.quantidadeEO : linha.medido;
    if (apresentar == 0)
        return std::nullopt;
    return MotorPrecos::TotalLinha(apresentar - linha.quantidade, linha.preco);
}

} // namespace MapaQuantidades
