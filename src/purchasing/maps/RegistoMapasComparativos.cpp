/*
 * Loads the rows of the map list and carries out the writes on maps. The list comes from one query
 * on the map table, and later queries on proposals, invoices, contents and report tables are
 * folded into those rows through an index from map ID to position. Simple changes are saved
 * against the values the list row holds, so a row from the load is the input of a rename, a group
 * change or a folder change. Removal and copying check that the map still exists inside the same
 * transaction that writes, and an exit before the commit leaves the tables unchanged. The copy
 * writes its marker file only after that commit.
 */
#include "purchasing/maps/RegistoMapasComparativos.h"

#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "platform/db/Recordset.h"
#include "purchasing/maps/MarcadorMapa.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace RegistoMapasComparativos {

namespace {

using SomaRegistoMapas = std::unordered_map<qint64, double>;

// Expects a query giving a map ID and a sum, one row per map. A map without rows is missing from
// the answer rather than present with 0, so callers look it up with find.
SomaRegistoMapas somaPorMapa(db::Database &o, const QString &sql)
{
    SomaRegistoMapas r;
    for (db::Recordset rs = o.openRecordset(sql); !rs.eof(); rs.moveNext())
        r[rs.value(0).toLong()] = rs.value(1).toDouble();
    return r;
}

// The Null test makes a Null flag count as false, in line with the COALESCE in the list's ORDER
// BY.
bool registoVerdadeiro(const db::Value &v) { return !v.isNull() && v.toBool(); }

// The tables that hold a map's rows, with the field naming the map.
struct TabelaDoMapa
{
    const char *tabela;
    const char *campo;
};
// Remove walks this from top to bottom, so price rows go before the lines they point at. The
// association table is listed twice because a map can stand on either side of an association. In
// the last entry, especialidade holds a map ID.
constexpr TabelaDoMapa tabelasRegistoMapa[] = {
    {"PrecosLinhasAdicionais", "MapaComparativoID"},
    {"LinhasAdicionaisMapaComparativo", "MapaComparativoID"},
    {"PrecosMapaComparativo", "MapaComparativoID"},
    {"ArtigosMapaComparativo", "MapaComparativoID"},
    {"EmpresasMapaComparativo", "MapaComparativoID"},
    {"AssociacaoAMapasComparativos", "MapaComparativoID"},
    {"AssociacaoAMapasComparativos", "MapaComparativoAssociado"},
    {"ControleConsultasObra", "especialidade"},
};

// The report table of a map when the file holds one: its name is made from the integer and
// checked against the schema before it enters SQL text.
QString tabelaAutosDoMapa(const db::Database &o, qint64 id)
{
    // For map 12 the name looked up is Autos12; an empty answer is taken by TemMovimento as no
    // report table.
    return o.findTable(QStringLiteral("Autos") + QString::number(id));
}

} // namespace

Estado LinhaRegisto::estadoMapa() const
{
    // Content is tested first: an awarded proposal on a map with no articles or lines still gives
    // Nada. Carrega fills comConteudo only with modoObras, so rows loaded without it stay at Nada
    // here.
    if (!comConteudo)
        return Estado::Nada;
    return adjudicada ? Estado::Feito : Estado::EmCurso;
}

Estado LinhaRegisto::estadoEncomenda() const
{
    // Builds on estadoMapa, so the order state cannot leave Nada before the map has both content
    // and an awarded proposal.
    if (!mapaAdjudicado())
        return Estado::Nada;
    return tipoDefinido ? Estado::Feito : Estado::EmCurso;
}

Estado LinhaRegisto::estadoAutos() const
{
    // Map 1000 still shows its reports and 1001 does not. A report table whose sum is 0 means
    // started, which is why a missing sum and a sum of 0 are kept apart.
    if (!somaAutos || id > UltimoIdMapa)
        return Estado::Nada;
    return *somaAutos != 0 ? Estado::Feito : Estado::EmCurso;
}

std::vector<std::pair<qint64, QString>> Grupos(db::Database &orcamento)
{
    std::vector<std::pair<qint64, QString>> r;
    for (db::Recordset rs = orcamento.openRecordset(QStringLiteral("SELECT ID, nome FROM Grupos ORDER BY ID")); !rs.eof();
         rs.moveNext())
        r.emplace_back(rs.value(0).toLong(), rs.value(1).toText());
    return r;
}

std::vector<LinhaRegisto> Carrega(db::Database &o, bool arquivados, bool modoObras)
{
    std::vector<LinhaRegisto> linhas;
    // Maps an ID to its index in linhas. The indexes stay right only while linhas is neither
    // reordered nor shortened, and the later queries all rely on them.
    std::unordered_map<qint64, size_t> posicao;
    std::unordered_map<size_t, QString> nomeEmpresa;
    // Booleans are 1/0 and Null counts as false: the order keeps its meaning on every file.
    const QString sql = QStringLiteral(
                            "SELECT ID, Grupo, MapaComparativo, Concluido, Arquivado, valoradjudicacao, valororcamentado, "
                            "nomeempresa, TipoFoiDefinido, Pasta FROM MapasComparativos WHERE MapaComparativo IS NOT NULL "
                            "AND MapaComparativo <> ? COLLATE BINARY %1"
                            "ORDER BY COALESCE(Arquivado, 0), COALESCE(Concluido, 0), Grupo, MapaComparativo, ID")
                            .arg(arquivados ? QString() : QStringLiteral("AND COALESCE(Arquivado, 0) = 0 "));
    // The reserved name is compared with BINARY collation, so only the exact spelling VERSOES is
    // left out; a map called Versoes is listed.
    for (db::Recordset rs = o.openRecordset(sql, {QString::fromLatin1(NomeVersoes)}); !rs.eof(); rs.moveNext()) {
        LinhaRegisto l;
        l.id = rs.value(0).toLong();
        // Null stays an empty optional instead of becoming 0, because MapaLido later presents this
        // value as the one that was read.
        if (!rs.value(1).isNull())
            l.grupo = rs.value(1).toLong();
        l.nome = rs.value(2).toText();
        l.concluido = registoVerdadeiro(rs.value(3));
        l.arquivado = registoVerdadeiro(rs.value(4));
        l.adjudicacao = rs.value(5).toDouble();
        l.orcamentado = rs.value(6).toDouble();
        // Before the push_back, linhas.size() is the index this row is about to get. The name is
        // set aside because the proposals read below would overwrite fornecedor.
        if (modoObras && !rs.value(7).isNull())
            nomeEmpresa[linhas.size()] = rs.value(7).toText();
        l.tipoDefinido = registoVerdadeiro(rs.value(8));
        if (!rs.value(9).isNull())
            l.pasta = rs.value(9).toText();
        posicao[l.id] = linhas.size();
        linhas.push_back(std::move(l));
    }
    if (linhas.empty())
        return linhas;

    // One grouped query serves the whole list, instead of one query per map.
    const SomaRegistoMapas faturas = somaPorMapa(o, QStringLiteral("SELECT MapaComparativoID, SUM(valor) FROM Faturas GROUP BY MapaComparativoID"));
    // Proposals: the count, and the awarded one (the last read when several are).
    for (db::Recordset rs = o.openRecordset(QStringLiteral(
             "SELECT MapaComparativoID, Empresa, Adjudicada FROM EmpresasMapaComparativo ORDER BY MapaComparativoID, ID"));
         !rs.eof(); rs.moveNext()) {
        // Proposals of maps that are not listed, such as archived ones left out by the first
        // query, find no position and are skipped.
        const auto p = posicao.find(rs.value(0).toLong());
        if (p == posicao.end())
            continue;
        LinhaRegisto &l = linhas[p->second];
        ++l.propostas;
        if (registoVerdadeiro(rs.value(2))) {
            l.adjudicada = true;
            l.fornecedor = rs.value(1).toText();
        }
    }
    for (auto &l : linhas) {
        if (const auto f = faturas.find(l.id); f != faturas.end())
            l.faturas = f->second;
    }
    // Without modoObras, comConteudo, consultas and somaAutos keep their defaults, so the map,
    // order and report states of these rows all answer Nada.
    if (!modoObras)
        return linhas;
    // The stored supplier name wins over the awarded proposal's in purchase-control mode.
    for (const auto &[i, nome] : nomeEmpresa)
        linhas[i].fornecedor = nome;

    // Either table is enough: a map with additional lines but no articles has content.
    for (db::Recordset rs = o.openRecordset(QStringLiteral(
             "SELECT MapaComparativoID FROM ArtigosMapaComparativo UNION SELECT MapaComparativoID FROM LinhasAdicionaisMapaComparativo"));
         !rs.eof(); rs.moveNext())
        if (const auto p = posicao.find(rs.value(0).toLong()); p != posicao.end())
            linhas[p->second].comConteudo = true;
    // Consultations without a supplier are filtered before the grouping, so a map that has only
    // such rows is absent here and keeps 0.
    for (db::Recordset rs = o.openRecordset(QStringLiteral(
             "SELECT especialidade, COUNT(*) FROM ControleConsultasObra WHERE fornecedor IS NOT NULL AND fornecedor <> '' "
             "GROUP BY especialidade"));
         !rs.eof(); rs.moveNext())
        if (const auto p = posicao.find(rs.value(0).toLong()); p != posicao.end())
            linhas[p->second].consultas = int(rs.value(1).toLong());
    // The report tables that carry the measured column, from one catalogue read; their sums then
    // come in few statements, a compound select over many tables at a time.
    std::vector<std::pair<size_t, QString>> somas;
    // Joining with the column list leaves out report tables without auto1; one such table in the
    // compound select below would make the whole statement fail.
    for (db::Recordset rs = o.openRecordset(QStringLiteral(
             "SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) c "
             "WHERE m.type = 'table' AND m.name LIKE 'Autos%' AND c.name = 'auto1' COLLATE NOCASE"));
         !rs.eof(); rs.moveNext()) {
        const QString t = rs.value(0).toText();
        bool ok = false;
        const qint64 id = t.mid(5).toLongLong(&ok);
        // Turning the number back into text accepts only the exact form: Autos12 gives 12 and
        // passes, while Autos012 also gives 12 but differs from its text and is skipped, as is a
        // name with letters after the prefix.
        if (!ok || t.mid(5) != QString::number(id))
            continue;
        if (const auto p = posicao.find(id); p != posicao.end())
            somas.emplace_back(p->second, t);
    }
    // Well under the engine's limit on the terms of one compound select.
    constexpr size_t porInstrucao = 200;
    // With 450 tables this runs three statements, covering indexes 0 to 199, 200 to 399 and 400 to
    // 449.
    for (size_t de = 0; de < somas.size(); de += porInstrucao) {
        QStringList partes;
        // Each part selects its own index in somas as the first column, since the combined rows do
        // not say which table they came from. An aggregate without GROUP BY gives one row even for
        // an empty table, so somaAutos is set for it too.
        for (size_t i = de; i < std::min(somas.size(), de + porInstrucao); ++i)
            partes << QStringLiteral("SELECT %1, SUM(auto1) FROM %2").arg(i).arg(db::Database::quoteIdentifier(somas[i].second));
        for (db::Recordset rs = o.openRecordset(partes.join(QStringLiteral(" UNION ALL "))); !rs.eof(); rs.moveNext())
            linhas[somas[size_t(rs.value(0).toLong())].first].somaAutos = rs.value(1).toDouble();
    }
    return linhas;
}

QString NomeNovoMapa(db::Database &o, const QString &base)
{
    // Names are compared case-folded, and archived maps and the versions map count as well. If
    // OBRA exists, the base Obra gives Obra (2), and if that is taken too, Obra (3). The search
    // ends because the set of used names is finite.
    QSet<QString> usados;
    for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT MapaComparativo FROM MapasComparativos WHERE MapaComparativo IS NOT NULL"));
         !rs.eof(); rs.moveNext())
        usados.insert(rs.value(0).toText().toCaseFolded());
    if (!usados.contains(base.toCaseFolded()))
        return base;
    for (qint64 n = 2;; ++n) {
        const QString nome = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!usados.contains(nome.toCaseFolded()))
            return nome;
    }
}

// Opens no transaction and does not check whether the name is taken. Called from the copy, the
// insert therefore belongs to the copy's transaction and is undone with it.
qint64 CriaMapa(db::Database &o, const QString &nome, std::optional<qint64> grupo)
{
    o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado, Grupo) VALUES (?, 0, 0, ?)"),
              {nome, grupo ? db::Value(*grupo) : db::Value()});
    return o.lastInsertId();
}

// Carries only the three fields that can be changed through it. A missing group or folder is
// handed over as Null, not as 0 or empty text, to match what the row held.
db::LoadedRecord MapaLido(const LinhaRegisto &mapa)
{
    return db::LoadedRecord::fromRead(QStringLiteral("MapasComparativos"), QStringLiteral("ID"), db::Value(mapa.id),
                                      {{QStringLiteral("MapaComparativo"), mapa.nome},
                                       {QStringLiteral("Grupo"), mapa.grupo ? db::Value(*mapa.grupo) : db::Value()},
                                       {QStringLiteral("Pasta"), mapa.pasta ? db::Value(*mapa.pasta) : db::Value()}});
}

namespace {

// The common path of the three changes below: rebuild the record from the values read, set one
// field and save.
db::SaveResult registoGuarda(db::Database &o, const LinhaRegisto &mapa, const QString &campo, const db::Value &valor)
{
    db::LoadedRecord lido = MapaLido(mapa);
    lido.set(campo, valor);
    return lido.save(o);
}

} // namespace

db::SaveResult Renomeia(db::Database &o, const std::vector<LinhaRegisto> &mapas, const QString &nome)
{
    db::Transaction t(o);
    db::SaveResult r;
    // If the second of three maps is refused, the first gets its old name back, the third is not
    // tried and the answer is the second map's. An empty list commits nothing and returns a
    // default result.
    for (const LinhaRegisto &mapa : mapas) {
        r = registoGuarda(o, mapa, QStringLiteral("MapaComparativo"), nome);
        // The maps renamed before go back with the transaction.
        if (!r.saved())
            return r;
    }
    t.commit();
    return r;
}

// The group is a plain number here, so a map can be moved between groups but not set back to none.
db::SaveResult MudaGrupo(db::Database &o, const LinhaRegisto &mapa, qint64 grupo)
{
    return registoGuarda(o, mapa, QStringLiteral("Grupo"), db::Value(grupo));
}

db::SaveResult MudaPasta(db::Database &o, const LinhaRegisto &mapa, const QString &pasta)
{
    return registoGuarda(o, mapa, QStringLiteral("Pasta"), pasta);
}

namespace {

bool registoExiste(db::Database &o, qint64 id)
{
    return o.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE ID = ?"), {db::Value(id)}).toLong() > 0;
}

} // namespace

// Throwing, rather than answering false, takes the caller out past its commit without a test at
// each step.
void ExigeMapa(db::Database &o, qint64 id)
{
    if (!registoExiste(o, id))
        throw MapaDesaparecido();
}

QString TextoFalhaEscrita(const std::exception &erro)
{
    // A vanished map is an expected outcome with its own text and is not logged; other errors go
    // to the log in their raw wording, while the user gets the translated cause.
    if (dynamic_cast<const MapaDesaparecido *>(&erro))
        return MensagemGravacao::TextoEliminado();
    qWarning() << "comparison maps: a write failed:" << erro.what();
    return Linguagens2::Traduz(5547) + QLatin1Char('\n') + Linguagens2::CausaTraduzida(erro);
}

bool TemMovimento(db::Database &o, qint64 id)
{
    // Invoices are counted, not summed, so one with a value of 0 still counts as movement.
    if (o.scalar(QStringLiteral("SELECT COUNT(*) FROM Faturas WHERE MapaComparativoID = ?"), {db::Value(id)}).toLong() > 0)
        return true;
    const QString autos = tabelaAutosDoMapa(o, id);
    // The column is checked before the query below names it; a report table without it holds no
    // measured quantities.
    if (autos.isEmpty() || !o.hasField(autos, QStringLiteral("auto1")))
        return false;
    // Rows are counted rather than added up: measured quantities of 5 and -5 sum to 0 but are
    // still movement.
    return o.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE auto1 IS NOT NULL AND auto1 <> 0").arg(o.quotedTable(autos)))
               .toLong()
           > 0;
}

Remocao Remove(db::Database &o, qint64 id)
{
    // Both refusals return before the first delete, and existence is tested first so that a map
    // already gone is reported as such.
    db::Transaction t(o);
    if (!registoExiste(o, id))
        return Remocao::Desaparecido;
    if (TemMovimento(o, id))
        return Remocao::ComMovimento;
    // The table and field names come from the constant list above and are quoted; only the ID is
    // bound. The map's own row goes last, after the rows that refer to it.
    for (const TabelaDoMapa &d : tabelasRegistoMapa)
        o.execute(db::ConfirmedDelete{QLatin1String(d.campo)},
                  QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(o.quotedTable(QLatin1String(d.tabela)), o.quotedField(QLatin1String(d.tabela), QLatin1String(d.campo))),
                  {db::Value(id)});
    o.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM MapasComparativos WHERE ID = ?"), {db::Value(id)});
    t.commit();
    return Remocao::Removido;
}

bool SufixoValido(const QString &sufixo)
{
    // Two dots in a row are refused anywhere, while single ones pass: v1.2 is valid, v1..2 is not.
    // An empty suffix passes both tests.
    if (sufixo.contains(QLatin1String("..")))
        return false;
    for (const QChar c : sufixo)
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

QString NomeMarcadorCopia(const QString &marcadorInicial, const QString &sufixo)
{
    const QFileInfo f(marcadorInicial);
    // Only the last extension is dropped: obra.v2.mcp with suffix B becomes obra.v2 B.mcp in the
    // same folder.
    return f.absoluteDir().filePath(f.completeBaseName() + QLatin1Char(' ') + sufixo + QStringLiteral(".mcp"));
}

ResultadoCopia CopiarMapaComparativo(db::Database &o, qint64 origem, std::optional<qint64> grupo, const QString &nomeinicial,
                                     const QString &sufixo, const QString &marcadorInicial, qint64 mapaInicial)
{
    ResultadoCopia r;
    const db::Value de(origem);
    {
        // The block ends the transaction before the marker is touched, so a marker that cannot be
        // written sets marcadorFalhou and leaves the copied map in place.
        db::Transaction t(o);
        // Without this check a missing source would still produce a new map, an empty one, because
        // the selects below would just find no rows.
        ExigeMapa(o, origem);
        r.novoId = CriaMapa(o, nomeinicial + QLatin1Char(' ') + sufixo, grupo);
        const db::Value para(r.novoId);
        // The new ID becomes the owner and the source ID is stored as MapaUnidoID: copying map 12
        // into 30 writes rows with 30 and 12. ORDER BY ID keeps the source's sequence in the new
        // IDs.
        o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, MapaUnidoID, ArtigoID, ArtigoCompra, "
                                 "DescricaoCompra, UnidadeCompra, QuantidadeComp, PrecoComp, QuantidadeCompra) "
                                 "SELECT ?, ?, ArtigoID, ArtigoCompra, DescricaoCompra, UnidadeCompra, QuantidadeComp, PrecoComp, "
                                 "QuantidadeCompra FROM ArtigosMapaComparativo WHERE MapaComparativoID = ? ORDER BY ID"),
                  {para, de, de});
        // One proposal per name as the file compares names; the copy awards none.
        for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Empresa, Ordem, Ativo FROM EmpresasMapaComparativo "
                                                               "WHERE MapaComparativoID = ? ORDER BY ID"),
                                                {de});
             !rs.eof(); rs.moveNext()) {
            // Asking the database about the rows already copied applies the column's own
            // comparison. Of several proposals with equal names, the one with the lowest ID is
            // kept, with its Ordem and Ativo.
            if (o.scalar(QStringLiteral("SELECT COUNT(*) FROM EmpresasMapaComparativo WHERE MapaComparativoID = ? AND Empresa = ?"),
                         {para, rs.value(0)})
                    .toLong()
                > 0)
                continue;
            o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ordem, Ativo, Adjudicada) "
                                     "VALUES (?, ?, ?, ?, 0)"),
                      {para, rs.value(0), rs.value(1), rs.value(2)});
        }
        // Prices refer to a proposal by name and to an article by an ArtigoID that stays the same,
        // so one statement copies them with nothing to translate.
        o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, MapaUnidoID, ArtigoID, Empresa, Preco, Obs) "
                                 "SELECT ?, ?, ArtigoID, Empresa, Preco, Obs FROM PrecosMapaComparativo WHERE MapaComparativoID = ? "
                                 "ORDER BY ID"),
                  {para, de, de});
        // Each line before its prices, which point at the new line.
        for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT ID FROM LinhasAdicionaisMapaComparativo "
                                                               "WHERE MapaComparativoID = ? ORDER BY ID"),
                                                {de});
             !rs.eof(); rs.moveNext()) {
            const db::Value linha = rs.value(0);
            o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, MapaUnidoID, ArtigoID, Ordem, "
                                     "Art, Descricao, Unidade, ArtigoCompra, DescricaoCompra, UnidadeCompra, QuantidadeComp, "
                                     "PrecoComp, QuantidadeCompra) SELECT ?, ?, ArtigoID, Ordem, Art, Descricao, Unidade, "
                                     "ArtigoCompra, DescricaoCompra, UnidadeCompra, QuantidadeComp, PrecoComp, QuantidadeCompra "
                                     "FROM LinhasAdicionaisMapaComparativo WHERE ID = ?"),
                      {para, de, linha});
            // Must be read before the price insert below, which would replace the last inserted
            // ID.
            const db::Value nova(o.lastInsertId());
            o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO PrecosLinhasAdicionais (MapaComparativoID, MapaUnidoID, LinhaadicionalID, Empresa, "
                                     "Preco, Obs) SELECT ?, ?, ?, Empresa, Preco, Obs FROM PrecosLinhasAdicionais "
                                     "WHERE MapaComparativoID = ? AND LinhaadicionalID = ? ORDER BY ID"),
                      {para, de, nova, de, linha});
        }
        t.commit();
    }
    // The marker goes only with the map the program started from, and never over a file. It is
    // written anew, whole, rather than copied: an empty one an earlier version wrote would make
    // an empty copy that the desktop takes for text.
    if (!marcadorInicial.isEmpty() && mapaInicial == origem) {
        const QString destino = NomeMarcadorCopia(marcadorInicial, sufixo);
        // The existence test comes first, so Cria is not called when a file already has that name;
        // either case is reported as a failed marker.
        if (QFileInfo::exists(destino) || !MarcadorMapa::Cria(destino))
            r.marcadorFalhou = true;
        else
            r.marcador = destino;
    }
    return r;
}

} // namespace RegistoMapasComparativos
