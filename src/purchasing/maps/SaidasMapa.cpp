#include "purchasing/maps/SaidasMapa.h"

#include "budget/exchange/ExportacaoExcel.h"
#include "platform/db/RowReader.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/RegistoMapasComparativos.h"

#include <map>
#include <vector>

namespace SaidasMapa {

office::WorkbookWriter LivroMapa(const ModeloMapaComparativo &modelo)
{
    office::WorkbookWriter livro;
    int linha = 2 * ColunasMapa::PrimeiraLinhaCorpo;
    for (const ModeloMapaComparativo::Linha &l : modelo.linhas()) {
        // Texts go in as texts whatever they look like: a description "=1+1" is not a formula.
        livro.setText(linha, 1, l.artigoCompra);
        livro.setText(linha, 2, l.descricaoCompra);
        livro.setText(linha, 3, l.unidadeCompra);
        if (l.quantidadeCompra)
            livro.setNumber(linha, 4, *l.quantidadeCompra);
        linha += 2;
    }
    ExportacaoExcel::FormataLista(livro);
    return livro;
}

QString CaminhoLivro(const QString &escolhido)
{
    return escolhido.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? escolhido : escolhido + QStringLiteral(".xlsx");
}

QString NomeCategoria(const QString &tituloEditor, const QString &proposta)
{
    return QStringLiteral("(MC)-") + tituloEditor + QStringLiteral(" - ") + proposta;
}

std::optional<qint64> ProcuraCategoria(db::Database &orcamento, const QString &nome)
{
    // An exact match: two categories differing only in case are two proposals' categories.
    db::RowReader rs(orcamento, QStringLiteral("SELECT ID, Nome FROM PrecosDirectos WHERE Nome = ? ORDER BY ID"), {nome});
    while (rs.next())
        if (rs.toText(1) == nome)
            return rs.toLong(0);
    return std::nullopt;
}

ResultadoPrecos ExportaPrecosProposta(db::Database &orcamento, qint64 mapa, const QString &empresa,
                                      const QString &nomeCategoria, double divisor)
{
    ResultadoPrecos r;
    const db::Value idMapa(mapa);
    // Read and written in one transaction, so that a map removed meanwhile gives no empty category.
    db::Transaction t(orcamento);
    RegistoMapasComparativos::ExigeMapa(orcamento, mapa);
    // The proposal's stored prices, as the editor reads them: the name compared as the file
    // compares texts, a later row of the same article over an earlier one, Null and 0 no price.
    std::map<qint64, double> precos;
    {
        db::RowReader rs(orcamento, QStringLiteral("SELECT ArtigoID, Preco FROM PrecosMapaComparativo "
                                                   "WHERE MapaComparativoID = ? AND Empresa = ? AND ArtigoID IS NOT NULL ORDER BY ID"),
                         {idMapa, empresa});
        while (rs.next())
            if (!rs.isNull(1) && rs.toDouble(1) != 0)
                precos[rs.toLong(0)] = rs.toDouble(1);
    }
    std::vector<qint64> artigos;
    {
        db::RowReader rs(orcamento, QStringLiteral("SELECT DISTINCT ArtigoID FROM ArtigosMapaComparativo WHERE MapaComparativoID = ?"),
                         {idMapa});
        while (rs.next())
            artigos.push_back(rs.toLong(0));
    }
    r.linhasAdicionais =
        orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasAdicionaisMapaComparativo WHERE MapaComparativoID = ?"), {idMapa})
            .toLong()
        > 0;

    if (const std::optional<qint64> existente = ProcuraCategoria(orcamento, nomeCategoria)) {
        r.categoria = *existente;
    } else {
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO PrecosDirectos (Nome) VALUES (?)"), {nomeCategoria});
        r.categoria = orcamento.lastInsertId();
    }
    for (const qint64 artigo : artigos) {
        const auto preco = precos.find(artigo);
        if (preco == precos.end())
            continue;
        // Map prices are in the display currency; the budget stores escudos.
        r.artigos += orcamento.execute(db::Replacement::batch("the map's prices become the articles' direct prices"), QStringLiteral("UPDATE Artigos SET PrecoDirecto = ?, TipoPrecoDirecto = ? WHERE ID = ?"),
                                       {preco->second * divisor, db::Value(r.categoria), db::Value(artigo)});
        orcamento.execute(db::Replacement::batch("the map's prices become the articles' direct prices"), QStringLiteral("UPDATE ArtigosMapaComparativo SET PrecoComp = ? WHERE MapaComparativoID = ? AND ArtigoID = ?"),
                          {preco->second, idMapa, db::Value(artigo)});
    }
    t.commit();
    return r;
}

} // namespace SaidasMapa
