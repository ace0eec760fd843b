/*
 * Reads the budget lines and resources that can be picked into a comparison map and writes the
 * picks back. CarregaArtigos prices the lines with the engine, then follows the sub-activity links
 * upwards from the engine's loops to blank the prices they spoil. RecursosEmCiclo follows the same
 * links downwards, and its set suits the semQuantidade that CarregaRecursos takes. The noMapa flag
 * set on reading is what GravaSeleccao compares the ticks with, so the lines must come back to it
 * as they were read. ParaVariantes and DeVariantes turn picked resources into a variant list and
 * back, in the form AssociaRecursos inserts.
 */
#include "purchasing/maps/AssociacaoMapa.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"
#include "purchasing/maps/RegistoMapasComparativos.h"

#include <QVariantMap>

#include <unordered_set>

namespace {

using AssociacaoMapa::LinhaArtigo;

// A text field of the map tables: one space stands for an empty one.
QString associacaoTexto(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

// The activities given and every activity reached from them through the links given.
std::unordered_set<qint64> associacaoFecho(const std::unordered_map<qint64, std::vector<qint64>> &ligacoes, std::vector<qint64> porVer)
{
    // The set starts with the given activities, so they are in the result even when they have no
    // links.
    std::unordered_set<qint64> fecho(porVer.begin(), porVer.end());
    // Only an activity new to the set is queued, so the walk ends on looping links too: with 1 to
    // 2 and 2 to 1, starting at 1 adds 2, finds 1 already there and stops with {1, 2}.
    while (!porVer.empty()) {
        const qint64 a = porVer.back();
        porVer.pop_back();
        if (const auto l = ligacoes.find(a); l != ligacoes.end())
            for (const qint64 b : l->second)
                if (fecho.insert(b).second)
                    porVer.push_back(b);
    }
    return fecho;
}

// Sub-activity links, each activity to those it holds or, with paraCima, to those holding it.
std::unordered_map<qint64, std::vector<qint64>> associacaoSubActividades(db::Database &o, bool paraCima)
{
    std::unordered_map<qint64, std::vector<qint64>> ligacoes;
    // Actividade1 is the holder and Actividade2 the one held. A row (10, 20) is kept as 10 to
    // {20}, or as 20 to {10} with paraCima.
    db::RowReader rs(o, QStringLiteral("SELECT Actividade1, Actividade2 FROM ActvActv"));
    while (rs.next())
        ligacoes[rs.toLong(paraCima ? 1 : 0)].push_back(rs.toLong(paraCima ? 0 : 1));
    return ligacoes;
}

// The activities whose price a loop makes unknown: those on a loop and every activity holding one
// of them at any depth.
std::unordered_set<qint64> associacaoActividadesEmCiclo(db::Database &o, const std::vector<MotorPrecos::Ciclo> &ciclos)
{
    if (ciclos.empty())
        return {};
    // An activity on two loops is listed twice here; the set in associacaoFecho absorbs the
    // repeat.
    std::vector<qint64> noCiclo;
    for (const MotorPrecos::Ciclo &c : ciclos)
        noCiclo.insert(noCiclo.end(), c.actividades.begin(), c.actividades.end());
    // The walk goes upwards because a holder's cost includes the cost of what it holds.
    return associacaoFecho(associacaoSubActividades(o, true), std::move(noCiclo));
}

} // namespace

namespace AssociacaoMapa {

// Works in two passes. The first reads and costs every line, using lookups loaded beforehand so
// that names and map membership need no query per line. The second sets the sale prices, once the
// engine's loops are known.
ArtigosOrcamento CarregaArtigos(db::Database &o, qint64 mapa)
{
    ArtigosOrcamento out;
    std::unordered_map<qint64, QString> categorias;
    {
        db::RowReader rs(o, QStringLiteral("SELECT ID, Nome FROM PrecosDirectos"));
        while (rs.next())
            categorias.emplace(rs.toLong(0), rs.toText(1));
    }
    // The names of the maps holding each line, read at once.
    std::unordered_map<qint64, QStringList> mapas;
    {
        // The grouping leaves one row per line and map even when a map holds the line in several
        // records, and the names follow the order of the maps' IDs.
        db::RowReader rs(o, QStringLiteral("SELECT A.ArtigoID, M.MapaComparativo FROM ArtigosMapaComparativo A "
                                           "INNER JOIN MapasComparativos M ON M.ID = A.MapaComparativoID "
                                           "GROUP BY A.ArtigoID, M.ID, M.MapaComparativo ORDER BY A.ArtigoID, M.ID"));
        while (rs.next()) {
            QStringList &nomes = mapas[rs.toLong(0)];
            // Two maps can bear the same name, which is then listed once.
            if (!nomes.contains(rs.toText(1)))
                nomes.push_back(rs.toText(1));
        }
    }
    // Membership is kept by map ID, since the names above cannot tell apart two maps called the
    // same.
    std::unordered_set<qint64> doMapa;
    {
        db::RowReader rs(o, QStringLiteral("SELECT DISTINCT ArtigoID FROM ArtigosMapaComparativo WHERE MapaComparativoID = ?"),
                         {db::Value(mapa)});
        while (rs.next())
            doMapa.insert(rs.toLong(0));
    }

    MotorPrecos motor(o, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    db::RowReader rs(o, QStringLiteral("SELECT ID, Ordem, Art, Capitulo, Bold, Descricao, Unidade, Quantidade, PrecoDirecto, "
                                       "TipoPrecoDirecto, Margem FROM Artigos ORDER BY Ordem, ID"));
    // One margin is added per line, so margens[i] belongs to out.linhas[i]; skipping a line in
    // only one of the two would shift every later price.
    std::vector<double> margens;
    while (rs.next()) {
        LinhaArtigo l;
        l.id = rs.toLong(0);
        l.ordem = rs.toLong(1);
        l.art = rs.toText(2);
        l.capitulo = int(rs.toLong(3));
        l.bold = !rs.isNull(4) && rs.toBool(4);
        l.descricao = rs.toText(5);
        l.unidade = rs.toText(6);
        // A stored 0 is treated like a missing quantity and stays none; GravaSeleccao turns none
        // back into 0.
        if (!rs.isNull(7) && rs.toDouble(7) != 0)
            l.quantidade = rs.toDouble(7);
        // A category number with no row in PrecosDirectos leaves the name empty.
        if (!rs.isNull(9))
            if (const auto c = categorias.find(rs.toLong(9)); c != categorias.end())
                l.precoDirecto = c->second;
        // The direct price goes to the engine as the raw database value, so that NULL is not
        // turned into 0 on the way.
        l.custo = motor.CustoArtigo(l.id, rs.value(8));
        if (const auto m = mapas.find(l.id); m != mapas.end())
            l.mapas = m->second;
        l.noMapa = doMapa.count(l.id) > 0;
        margens.push_back(rs.toDouble(10));
        out.linhas.push_back(std::move(l));
    }
    out.ciclos = motor.Ciclos();

    // A line that reaches a loop has no price: the engine's figure would leave a link out.
    const std::unordered_set<qint64> afectadas = associacaoActividadesEmCiclo(o, out.ciclos);
    std::unordered_set<qint64> semPreco;
    // For example, with activity 7 on a loop and 9 holding 7, the affected set is {7, 9}, and a
    // line that uses only 9 loses its price as well.
    if (!afectadas.empty()) {
        db::RowReader ligacoes(o, QStringLiteral("SELECT Artigo, Actividade FROM ArtgActividades"));
        while (ligacoes.next())
            if (afectadas.count(ligacoes.toLong(1)))
                semPreco.insert(ligacoes.toLong(0));
    }
    // A line without a price keeps precoVenda at its initial 0, so an empty custo is what tells an
    // unknown price from a price of 0.
    for (std::size_t i = 0; i < out.linhas.size(); ++i) {
        LinhaArtigo &l = out.linhas[i];
        if (semPreco.count(l.id))
            l.custo.reset();
        else
            l.precoVenda = MotorPrecos::PrecoVenda(*l.custo, margens[i]);
    }
    return out;
}

bool TemMapasAssociados(db::Database &o, qint64 mapa)
{
    return o.scalar(QStringLiteral("SELECT COUNT(*) FROM AssociacaoAMapasComparativos WHERE MapaComparativoID = ?"), {db::Value(mapa)})
               .toLong()
           > 0;
}

// Three facts decide each line: its tick, noMapa as the window read it, and doMapa as the file
// stands now. A line ticked here that another user has added meanwhile is neither inserted again
// nor counted.
ResultadoSeleccao GravaSeleccao(db::Database &o, qint64 mapa, const std::vector<LinhaArtigo> &linhas, const std::vector<bool> &escolhidas)
{
    ResultadoSeleccao r;
    db::Transaction t(o);
    // The map is looked up inside the transaction and ahead of the writes, so that no line is
    // added to a map deleted since the window opened.
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    std::unordered_set<qint64> doMapa;
    {
        db::RowReader rs(o, QStringLiteral("SELECT DISTINCT ArtigoID FROM ArtigosMapaComparativo WHERE MapaComparativoID = ?"),
                         {db::Value(mapa)});
        while (rs.next())
            doMapa.insert(rs.toLong(0));
    }
    // The shorter list sets the end, so a line without a flag is left alone.
    for (std::size_t i = 0; i < linhas.size() && i < escolhidas.size(); ++i) {
        const LinhaArtigo &l = linhas[i];
        // Only a tick its user changed from what the window read: a line another user added or
        // took out meanwhile stays as that user left it.
        if (escolhidas[i] == l.noMapa)
            continue;
        const bool noMapa = doMapa.count(l.id) > 0;
        // The cost goes from escudos to the display currency: 1250 with a DivisorMoeda of 200 and
        // two decimals gives 6.25. An unknown cost or a divisor of 0 stores 0.
        if (escolhidas[i] && !noMapa) {
            // The purchase fields start as the budget's, as the editor shows them.
            const double custo = l.custo && DivisorMoeda != 0 ? FuncoesPublicas::ArredondaCasas(*l.custo / DivisorMoeda, DecimaisMoeda) : 0;
            const double quantidade = l.quantidade.value_or(0);
            o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem, QuantidadeComp, PrecoComp, "
                                     "Obs, ArtigoCompra, DescricaoCompra, UnidadeCompra, QuantidadeCompra, MapaUnidoID) "
                                     "VALUES (?, ?, ?, ?, ?, ' ', ?, ?, ?, ?, 0)"),
                      {db::Value(mapa), db::Value(l.id), db::Value(l.ordem), db::Value(quantidade), db::Value(custo),
                       associacaoTexto(l.art), associacaoTexto(l.descricao), associacaoTexto(l.unidade), db::Value(quantidade)});
            // Keeping the set up to date stops a second insert should linhas hold the same line
            // twice.
            doMapa.insert(l.id);
            ++r.adicionadas;
        } else if (!escolhidas[i] && noMapa) {
            // The delete goes by ArtigoID, not by record, so duplicates of the line go too;
            // removidas still rises by one.
            o.execute(db::ConfirmedDelete{QStringLiteral("ArtigoID")}, QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ?"),
                      {db::Value(mapa), db::Value(l.id)});
            doMapa.erase(l.id);
            ++r.removidas;
        }
    }
    t.commit();
    return r;
}

// Quantities run down from the articles, the opposite way to prices, so both walks go from holder
// to held. If an article uses 1, 1 holds 2, 2 and 3 form a loop and 3 holds 4, the first walk
// reaches all four and the second gives {2, 3, 4}; activity 1 keeps its known quantity.
std::unordered_set<qint64> RecursosEmCiclo(db::Database &o, const std::vector<MotorPrecos::Ciclo> &ciclos)
{
    std::unordered_set<qint64> recursos;
    if (ciclos.empty())
        return recursos;
    const auto filhos = associacaoSubActividades(o, false);
    std::vector<qint64> usadas;
    {
        db::RowReader rs(o, QStringLiteral("SELECT DISTINCT Actividade FROM ArtgActividades"));
        while (rs.next())
            usadas.push_back(rs.toLong(0));
    }
    // A loop no article reaches adds nothing to any quantity: only the used ones count.
    const std::unordered_set<qint64> alcancadas = associacaoFecho(filhos, std::move(usadas));
    std::vector<qint64> noCiclo;
    for (const MotorPrecos::Ciclo &c : ciclos)
        for (const qint64 a : c.actividades)
            if (alcancadas.count(a))
                noCiclo.push_back(a);
    const std::unordered_set<qint64> abaixo = associacaoFecho(filhos, std::move(noCiclo));
    if (abaixo.empty())
        return recursos;
    // One such activity is enough to put a resource in the set, even if other activities use it
    // too, because a total with an unknown part is unknown.
    db::RowReader rs(o, QStringLiteral("SELECT Actividade, Recurso FROM ActvRecursos"));
    while (rs.next())
        if (abaixo.count(rs.toLong(0)))
            recursos.insert(rs.toLong(1));
    return recursos;
}

std::vector<LinhaRecurso> CarregaRecursos(db::Database &o, int tipo, const std::unordered_map<qint64, double> &quantidades,
                                          const std::unordered_set<qint64> &semQuantidade)
{
    std::vector<LinhaRecurso> out;
    // The left join keeps resources whose group has no row in Grupos; their group name comes out
    // empty.
    db::RowReader rs(o, QStringLiteral("SELECT R.ID, R.Grupo, G.Nome, R.Nome, R.Unidade, R.Tipo, R.PrecoUnitario FROM Recursos R "
                                       "LEFT JOIN Grupos G ON G.ID = R.Grupo WHERE R.Tipo = ? ORDER BY R.Grupo, R.Nome, R.ID"),
                     {db::Value(tipo)});
    while (rs.next()) {
        LinhaRecurso l;
        l.id = rs.toLong(0);
        l.grupo = rs.toLong(1);
        l.nomeGrupo = rs.toText(2);
        l.nome = rs.toText(3);
        l.unidade = rs.toText(4);
        l.tipo = int(rs.toLong(5));
        if (!rs.isNull(6))
            l.preco = rs.toDouble(6);
        // The unknown set wins over any figure in quantidades. The explicit reset is needed
        // because the field starts at 0, which is what a resource found in neither keeps.
        if (semQuantidade.count(l.id))
            l.quantidade.reset();
        else if (const auto q = quantidades.find(l.id); q != quantidades.end())
            l.quantidade = q->second;
        out.push_back(std::move(l));
    }
    return out;
}

// The keys written here are the ones DeVariantes looks up, so a renamed or added field must change
// in both.
QVariantList ParaVariantes(const std::vector<RecursoEscolhido> &recursos)
{
    QVariantList lista;
    for (const RecursoEscolhido &r : recursos)
        lista.push_back(QVariantMap{{QStringLiteral("id"), r.id},
                                    {QStringLiteral("tipo"), r.tipo},
                                    {QStringLiteral("nome"), r.nome},
                                    {QStringLiteral("unidade"), r.unidade},
                                    {QStringLiteral("quantidade"), r.quantidade},
                                    {QStringLiteral("preco"), r.preco}});
    return lista;
}

std::vector<RecursoEscolhido> DeVariantes(const QVariantList &lista)
{
    std::vector<RecursoEscolhido> recursos;
    for (const QVariant &v : lista) {
        const QVariantMap m = v.toMap();
        // The values are matched by position to the members of RecursoEscolhido, so their order
        // must follow the struct. A missing key gives 0 or an empty text.
        recursos.push_back({m.value(QStringLiteral("id")).toLongLong(), m.value(QStringLiteral("tipo")).toInt(),
                            m.value(QStringLiteral("nome")).toString(), m.value(QStringLiteral("unidade")).toString(),
                            m.value(QStringLiteral("quantidade")).toDouble(), m.value(QStringLiteral("preco")).toDouble()});
    }
    return recursos;
}

void AssociaRecursos(db::Database &o, qint64 mapa, qint64 ordem, qint64 artigoID, const std::optional<qint64> &mapaUnido,
                     const std::vector<RecursoEscolhido> &recursos)
{
    // With nothing picked it returns before the map is even looked up.
    if (recursos.empty())
        return;
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    // With artigoID 5 and picks A, B, C: A goes in at 5, then moves to 6 as B takes 5, then A is
    // at 7 and B at 6 as C takes 5. Read from the highest down, that is A, B, C.
    for (const RecursoEscolhido &r : recursos) {
        // Each new line takes the same place and pushes the ones there up: the group shows the
        // highest ArtigoID first, so the lines read in the picked order.
        o.execute(db::Replacement::batch("lines of the group make room for the picked ones"), QStringLiteral("UPDATE LinhasAdicionaisMapaComparativo SET ArtigoID = ArtigoID + 1 "
                                 "WHERE MapaComparativoID = ? AND Ordem = ? AND ArtigoID >= ?"),
                  {db::Value(mapa), db::Value(ordem), db::Value(artigoID)});
        // The resource's name and unit fill the purchase fields, while the budget's code,
        // description and unit stay blank. Its quantity goes into both quantity columns, and
        // MapaUnidoID is NULL when no joined map is given.
        o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, ArtigoID, Ordem, Art, Descricao, "
                                 "Unidade, QuantidadeComp, PrecoComp, DescricaoCompra, UnidadeCompra, QuantidadeCompra, Obs, MapaUnidoID) "
                                 "VALUES (?, ?, ?, ' ', ' ', ' ', ?, ?, ?, ?, ?, ' ', ?)"),
                  {db::Value(mapa), db::Value(artigoID), db::Value(ordem), db::Value(r.quantidade), db::Value(r.preco),
                   associacaoTexto(r.nome), associacaoTexto(r.unidade), db::Value(r.quantidade),
                   mapaUnido ? db::Value(*mapaUnido) : db::Value()});
    }
    t.commit();
}

} // namespace AssociacaoMapa
