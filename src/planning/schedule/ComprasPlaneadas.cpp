/*
 * Builds the purchase list of a plan by joining its task links to its planned purchases in a
 * single query, whose text adapts to the tables and fields the file has. Each link's task is
 * looked up through the caller's inicioTarefa, and the deadlines are counted back from that start.
 * Links to the same purchase collapse into one row, the one with the earliest start. Sorting and
 * marking come last, once each purchase has its final dates.
 */
#include "planning/schedule/ComprasPlaneadas.h"

#include "platform/db/RowReader.h"

#include <algorithm>
#include <unordered_map>

namespace planning {

namespace {

// The field of the table as the query names it, or Null when the table lacks it.
QString campoOuNulo(const std::optional<db::TableDef> &def, const QString &campo, const QString &alias)
{
    const db::FieldDef *f = def ? def->field(campo) : nullptr;
    // The NULL keeps the column in its place, so the fixed positions read from the query hold
    // whatever fields the table has.
    return f ? alias + QLatin1Char('.') + db::Database::quoteIdentifier(f->name) : QStringLiteral("NULL");
}

} // namespace

MarcaCompra marcaCompra(bool feita, const QDate &limite, const QDate &hoje)
{
    if (feita)
        return MarcaCompra::Feita;
    // The deadline day itself still counts as on time, and a step without a valid deadline is
    // never late.
    return limite.isValid() && hoje > limite ? MarcaCompra::Atrasada : MarcaCompra::PorFazer;
}

std::vector<LinhaCompra> planoCompras(db::Database &orcamento, const TabelasPlano &tabelas, const InicioTarefa &inicioTarefa,
                                      const QDate &hoje)
{
    std::vector<LinhaCompra> linhas;
    const std::optional<db::TableDef> ligacoes = orcamento.tableDef(tabelas.tarefasCompras);
    const std::optional<db::TableDef> compras = orcamento.tableDef(tabelas.comprasPlaneamento);
    if (!ligacoes || !compras)
        return linhas;
    // The group's name and whether a comparison map names the purchase come in the same query;
    // a file without the groups or the maps (or the maps' field) has none.
    const std::optional<db::TableDef> grupos = orcamento.tableDef(QStringLiteral("Grupos"));
    const std::optional<db::TableDef> mapas = orcamento.tableDef(QStringLiteral("mapascomparativos"));
    const db::FieldDef *compraPlaneada = mapas ? mapas->field(QStringLiteral("compraplaneada")) : nullptr;
    const db::FieldDef *grupoId = grupos ? grupos->field(QStringLiteral("ID")) : nullptr;
    const db::FieldDef *grupoNome = grupos ? grupos->field(QStringLiteral("Nome")) : nullptr;
    const db::FieldDef *grupoCompra = compras->field(QStringLiteral("grupo"));
    // The join needs all three fields; with one missing, neither the name nor the join enters the
    // query.
    const bool comGrupos = grupoId && grupoNome && grupoCompra;
    const QString nomeGrupo = comGrupos ? campoOuNulo(grupos, grupoNome->name, QStringLiteral("G")) : QStringLiteral("NULL");
    const QString juntaGrupo = comGrupos ? QStringLiteral(" LEFT JOIN %1 G ON G.%2 = T2.%3")
                                               .arg(db::Database::quoteIdentifier(grupos->name),
                                                    db::Database::quoteIdentifier(grupoId->name),
                                                    db::Database::quoteIdentifier(grupoCompra->name))
                                         : QString();
    const QString temMapa = compraPlaneada ? QStringLiteral("EXISTS (SELECT 1 FROM %1 M WHERE M.%2 = T2.ID)")
                                                 .arg(db::Database::quoteIdentifier(mapas->name),
                                                      db::Database::quoteIdentifier(compraPlaneada->name))
                                           : QStringLiteral("0");
    // The first arg call fills %1 to %8 together, the next the two table names, the last %11,
    // which is empty without groups. The inner join drops links whose purchase no longer exists.
    const QString sql =
        QStringLiteral("SELECT T1.tarefa, %1, T2.ID, %2, %3, %4, %5, %6, %7, %8 FROM %9 T1 INNER JOIN %10 T2 "
                       "ON T1.compra = T2.ID%11 ORDER BY T2.ID")
            .arg(campoOuNulo(ligacoes, QStringLiteral("tarefa_subtarefa"), QStringLiteral("T1")),
                 nomeGrupo, campoOuNulo(compras, QStringLiteral("descricao"), QStringLiteral("T2")),
                 campoOuNulo(compras, QStringLiteral("prazoconsulta"), QStringLiteral("T2")),
                 campoOuNulo(compras, QStringLiteral("prazocompra"), QStringLiteral("T2")),
                 campoOuNulo(compras, QStringLiteral("consultaefetuada"), QStringLiteral("T2")),
                 campoOuNulo(compras, QStringLiteral("compraefetuada"), QStringLiteral("T2")), temMapa)
            .arg(db::Database::quoteIdentifier(ligacoes->name), db::Database::quoteIdentifier(compras->name))
            .arg(juntaGrupo);

    // Purchase ID to its position in linhas. Rows are only appended or replaced in place while
    // reading, so the positions hold until the sort.
    std::unordered_map<qint64, std::size_t> porId;
    db::RowReader r(orcamento, sql);
    while (r.next()) {
        // An empty sub-task flag reads as a task. A link without a valid start is skipped before
        // its purchase is registered, so a purchase with no other link is not listed.
        const std::optional<QDate> inicio = inicioTarefa(r.toLong(0), !r.isNull(1) && r.toBool(1));
        if (!inicio || !inicio->isValid())
            continue;
        const qint64 id = r.toLong(2);
        LinhaCompra l;
        l.id = id;
        l.grupo = r.isNull(3) ? QString() : r.toText(3);
        l.descricao = r.isNull(4) ? QString() : r.toText(4);
        l.prazoConsulta = r.isNull(5) ? 0 : r.toLong(5);
        l.prazoCompra = r.isNull(6) ? 0 : r.toLong(6);
        l.consultaEfetuada = !r.isNull(7) && r.toBool(7);
        l.compraEfetuada = !r.isNull(8) && r.toBool(8);
        l.temMapa = r.toBool(9);
        // Keeps the values as read, so an empty lead time stays distinct here from the 0 used in
        // the sums.
        l.registo = db::LoadedRecord::fromRead(compras->name, QStringLiteral("ID"), id,
                                               {{QStringLiteral("descricao"), r.value(4)}, {QStringLiteral("prazoconsulta"), r.value(5)},
                                                {QStringLiteral("prazocompra"), r.value(6)}, {QStringLiteral("consultaefetuada"), r.value(7)},
                                                {QStringLiteral("compraefetuada"), r.value(8)}});
        l.inicio = *inicio;
        // These are calendar days, not working days: with a start on 30 June, 10 days to purchase
        // and 5 to consult, the award is due by 20 June and the consultation by 15 June.
        l.limiteConsulta = inicio->addDays(-l.prazoConsulta - l.prazoCompra);
        l.limiteAdjudicacao = inicio->addDays(-l.prazoCompra);
        // A purchase needed by several tasks is due for the one that starts first.
        const auto [it, novo] = porId.emplace(id, linhas.size());
        // On equal starts the row read first stays.
        if (novo)
            linhas.push_back(std::move(l));
        else if (l.inicio < linhas[it->second].inicio)
            linhas[it->second] = std::move(l);
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaCompra &a, const LinhaCompra &b) {
        return a.limiteConsulta != b.limiteConsulta ? a.limiteConsulta < b.limiteConsulta : a.id < b.id;
    });
    // Marked only now, so that the marks follow the deadlines of the row that was kept.
    for (LinhaCompra &l : linhas) {
        l.marcaConsulta = marcaCompra(l.consultaEfetuada, l.limiteConsulta, hoje);
        l.marcaAdjudicacao = marcaCompra(l.compraEfetuada, l.limiteAdjudicacao, hoje);
    }
    return linhas;
}

} // namespace planning
