/*
 * Keeps the proposals of a comparison map: their names, places, active state and award. Prices are
 * tied to a proposal by map and name, not by its ID, so names must be unique within a map and a
 * rename or a copy has to carry the rows of both price tables along in the same save. Some
 * functions write straight to the table, while those that take a Proposta as a window read it save
 * through a record that compares with those values. Each write of several steps is one
 * transaction, or part of one save.
 */
#include "purchasing/maps/PropostasMapa.h"

#include "platform/db/RowReader.h"
#include "purchasing/maps/RegistoMapasComparativos.h"

#include <utility>

namespace PropostasMapa {

namespace {

const QString propostasSufixoUnico = QStringLiteral(" (c)");
const QString propostasSufixoCopia = QStringLiteral(" (cópia)");

// Whether another proposal of the map bears the name. Names compare without regard to letter case,
// as the price rows are matched to them, and without their outer blanks, which no grid shows: two
// proposals never look alike.
bool propostasNomeOcupado(db::Database &o, qint64 mapa, qint64 excepto, const QString &nome)
{
    // Case folding is done here and not in the query, so accented capitals match as well: "VERSÃO
    // " with a trailing blank equals "versão".
    const QString procurado = nome.trimmed().toCaseFolded();
    db::RowReader rs(o, QStringLiteral("SELECT Empresa FROM EmpresasMapaComparativo WHERE MapaComparativoID = ? AND ID <> ?"),
                     {db::Value(mapa), db::Value(excepto)});
    while (rs.next())
        if (rs.toText(0).trimmed().toCaseFolded() == procurado)
            return true;
    return false;
}

QString propostasNomeUnico(db::Database &o, qint64 mapa, QString nome)
{
    // The suffix is added until the name is free, so a second "nova empresa" becomes "nova empresa
    // (c)" and a third "nova empresa (c) (c)". The ID 0 stands for a proposal that is not stored
    // yet. The length is not limited here.
    while (propostasNomeOcupado(o, mapa, 0, nome))
        nome += propostasSufixoUnico;
    return nome;
}

qint64 propostasUltimaOrdem(db::Database &o, qint64 mapa)
{
    // The highest place is used, not the number of proposals: when places 1 and 3 remain after a
    // removal, the next is 4 and cannot repeat the 3.
    return o.scalar(QStringLiteral("SELECT MAX(Ordem) FROM EmpresasMapaComparativo WHERE MapaComparativoID = ?"),
                    {db::Value(mapa)})
        .toLong();
}

qint64 propostasAcrescenta(db::Database &o, qint64 mapa, const QString &nome)
{
    // A new proposal starts active, not awarded and in last place. Callers hold a transaction
    // around this, so reading the last place and using it belong to one unit.
    o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {db::Value(mapa), db::Value(nome), db::Value(true), db::Value(propostasUltimaOrdem(o, mapa) + 1),
               db::Value(false)});
    return o.lastInsertId();
}

// The proposal's row as a window read it, for a save that compares with it.
db::LoadedRecord propostasLida(const Proposta &lida)
{
    // Only these three fields are carried for comparison. Ordem is left out, so this record holds
    // no place to compare or write.
    return db::LoadedRecord::fromRead(QStringLiteral("EmpresasMapaComparativo"), QStringLiteral("ID"), db::Value(lida.id),
                                      {{QStringLiteral("Empresa"), db::Value(lida.empresa)},
                                       {QStringLiteral("Ativo"), db::Value(lida.ativo)},
                                       {QStringLiteral("Adjudicada"), db::Value(lida.adjudicada)}});
}

QString propostasNome(db::Database &o, qint64 id)
{
    return o.scalar(QStringLiteral("SELECT Empresa FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(id)}).toText();
}

} // namespace

std::vector<Proposta> Lista(db::Database &o, qint64 mapa)
{
    std::vector<Proposta> lista;
    // The columns are selected in the order in which the fields of Proposta are filled below. The
    // ID settles the order of proposals that share a place, so the list is stable and Move can
    // rely on it.
    db::RowReader rs(o, QStringLiteral("SELECT ID, Empresa, Ativo, Ordem, Adjudicada FROM EmpresasMapaComparativo "
                                       "WHERE MapaComparativoID = ? ORDER BY Ordem, ID"),
                     {db::Value(mapa)});
    while (rs.next())
        lista.push_back({rs.toLong(0), rs.toText(1), rs.toBool(2), rs.toLong(3), rs.toBool(4)});
    return lista;
}

QString NomeGuardado(const QString &nome)
{
    QString guardado = nome;
    // Apostrophes become blanks before the trim, so those at the ends vanish: "'Obra d'Arte'" is
    // stored as "Obra d Arte". A name made only of apostrophes comes out empty and is refused as
    // such by the renames.
    guardado.replace(QLatin1Char('\''), QLatin1Char(' '));
    return guardado.trimmed();
}

Resultado Renomeia(db::Database &o, qint64 mapa, qint64 id, const QString &nome)
{
    const QString novo = NomeGuardado(nome);
    if (novo.isEmpty())
        return Resultado::NomeVazio;
    if (novo.size() > ComprimentoNome)
        return Resultado::NomeLongo;
    // The old name is read before the update, since it is the only key to the proposal's price
    // rows.
    const QString antigo = propostasNome(o, id);
    if (novo == antigo)
        return Resultado::SemAlteracao;
    // The proposal itself is excepted, so a change of letter case alone goes through. Another
    // proposal's name must be refused, because the price rows of both would then share one key and
    // could not be told apart again.
    if (propostasNomeOcupado(o, mapa, id, novo))
        return Resultado::NomeExiste;
    db::Transaction t(o);
    o.execute(db::Replacement::batch("a proposal takes the name typed"), QStringLiteral("UPDATE EmpresasMapaComparativo SET Empresa = ? WHERE ID = ?"), {db::Value(novo), db::Value(id)});
    for (const char *tabela : {"PrecosMapaComparativo", "PrecosLinhasAdicionais"})
        o.execute(db::Replacement::batch("a renamed proposal's prices follow its name"), QStringLiteral("UPDATE %1 SET Empresa = ? WHERE MapaComparativoID = ? AND Empresa = ?").arg(QLatin1String(tabela)),
                  {db::Value(novo), db::Value(mapa), db::Value(antigo)});
    t.commit();
    return Resultado::Feito;
}

qint64 Insere(db::Database &o, qint64 mapa, bool versoes)
{
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    // The name is chosen inside the transaction that inserts it, after the map has been checked.
    const QString nome = propostasNomeUnico(o, mapa, versoes ? QStringLiteral("nova versão") : QStringLiteral("nova empresa"));
    const qint64 id = propostasAcrescenta(o, mapa, nome);
    t.commit();
    return id;
}

qint64 Copia(db::Database &o, qint64 mapa, qint64 id)
{
    const QString origem = propostasNome(o, id);
    db::Transaction t(o);
    RegistoMapasComparativos::ExigeMapa(o, mapa);
    const QString nome = propostasNomeUnico(o, mapa, origem + propostasSufixoCopia);
    // Answers 0 when the name is too long, before anything has been written. The suffix alone
    // takes 8 characters, and more are added if that name is taken, so a source name near the
    // limit cannot be copied.
    if (nome.size() > ComprimentoNome)
        return 0;
    const qint64 novo = propostasAcrescenta(o, mapa, nome);
    // Prices and observations are copied under the new name in the order of their IDs, so where an
    // article has several records the last one stays last. The copy is active and not awarded,
    // whatever the source is.
    o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) "
                             "SELECT MapaComparativoID, ?, ArtigoID, Preco, Obs FROM PrecosMapaComparativo "
                             "WHERE MapaComparativoID = ? AND Empresa = ? ORDER BY ID"),
              {db::Value(nome), db::Value(mapa), db::Value(origem)});
    o.execute(db::NewRecord{}, QStringLiteral("INSERT INTO PrecosLinhasAdicionais (MapaComparativoID, Empresa, LinhaadicionalID, Preco, Obs) "
                             "SELECT MapaComparativoID, ?, LinhaadicionalID, Preco, Obs FROM PrecosLinhasAdicionais "
                             "WHERE MapaComparativoID = ? AND Empresa = ? ORDER BY ID"),
              {db::Value(nome), db::Value(mapa), db::Value(origem)});
    t.commit();
    return novo;
}

bool Move(db::Database &o, qint64 mapa, qint64 id, int sentido)
{
    std::vector<Proposta> lista = Lista(o, mapa);
    std::size_t i = 0;
    while (i < lista.size() && lista[i].id != id)
        ++i;
    // An unknown ID, the first proposal going up and the last going down change nothing and answer
    // false.
    if (i == lista.size() || (sentido < 0 && i == 0) || (sentido > 0 && i + 1 == lista.size()))
        return false;
    const std::size_t j = sentido < 0 ? i - 1 : i + 1;
    const QString grava = QStringLiteral("UPDATE EmpresasMapaComparativo SET Ordem = ? WHERE ID = ?");
    db::Transaction t(o);
    bool repetidas = false;
    // The list comes sorted by place, so comparing neighbours finds every repeated place.
    for (std::size_t k = 1; k < lista.size(); ++k)
        repetidas = repetidas || lista[k].ordem == lista[k - 1].ordem;
    if (repetidas) {
        // Proposals in the same place could not pass each other: the list is numbered again in
        // the order it shows, and then the two exchange their places.
        for (std::size_t k = 0; k < lista.size(); ++k) {
            // The list in memory is renumbered together with the table, as the exchange below uses
            // its values. With places 1, 1, 2 and the third proposal going up, the places become
            // 1, 2, 3 and then the last two swap.
            lista[k].ordem = qint64(k) + 1;
            o.execute(db::Replacement::batch("proposals numbered again in the order shown"), grava, {db::Value(lista[k].ordem), db::Value(lista[k].id)});
        }
    }
    // Without repeats only these two rows change and gaps stay: places 2 and 5 simply trade
    // values.
    o.execute(db::Replacement::batch("two proposals exchange their places"), grava, {db::Value(lista[j].ordem), db::Value(lista[i].id)});
    o.execute(db::Replacement::batch("two proposals exchange their places"), grava, {db::Value(lista[i].ordem), db::Value(lista[j].id)});
    t.commit();
    return true;
}

bool JaExisteAdjudicada(db::Database &o, qint64 id)
{
    // The map is found from the proposal itself. If that proposal is gone the inner query gives
    // Null, no row matches, and the answer is false.
    return o.scalar(QStringLiteral("SELECT COUNT(*) FROM EmpresasMapaComparativo AS e WHERE e.Adjudicada = 1 AND e.ID <> ? "
                                   "AND e.MapaComparativoID = (SELECT p.MapaComparativoID FROM EmpresasMapaComparativo AS p "
                                   "WHERE p.ID = ?)"),
                    {db::Value(id), db::Value(id)})
               .toLong()
           > 0;
}

Renomeacao RenomeiaLida(db::Database &o, qint64 mapa, const Proposta &lida, const QString &nome)
{
    Renomeacao r;
    const QString novo = NomeGuardado(nome);
    if (novo.isEmpty())
        r.resultado = Resultado::NomeVazio;
    else if (novo.size() > ComprimentoNome)
        r.resultado = Resultado::NomeLongo;
    else if (novo == lida.empresa)
        r.resultado = Resultado::SemAlteracao;
    // This test relies on a result that starts as Feito and is changed only by a refusal above.
    if (r.resultado != Resultado::Feito)
        return r;
    db::LoadedRecord registo = propostasLida(lida);
    registo.set(QStringLiteral("Empresa"), db::Value(novo));
    bool ocupado = false;
    // The name is checked within the save, and a text returned there stops it. The flag records
    // that cause, because the save's result alone would not tell the caller that the name was
    // taken.
    r.gravacao = registo.save(
        o,
        [&](db::Database &b, db::LoadedRecord &) {
            ocupado = propostasNomeOcupado(b, mapa, lida.id, novo);
            return ocupado ? QStringLiteral("name taken") : QString();
        },
        [&](db::Database &b, const db::Value &) {
            // The price rows follow the name this window read, which the save found still stored.
            for (const char *tabela : {"PrecosMapaComparativo", "PrecosLinhasAdicionais"})
                b.execute(db::Replacement::batch("a renamed proposal's prices follow its name"), QStringLiteral("UPDATE %1 SET Empresa = ? WHERE MapaComparativoID = ? AND Empresa = ?").arg(QLatin1String(tabela)),
                          {db::Value(novo), db::Value(mapa), db::Value(lida.empresa)});
        });
    if (ocupado) {
        r.resultado = Resultado::NomeExiste;
        // The save's result is cleared so that the caller sees a taken name and not a failed save.
        // In other failures the result stays Feito, so the caller must also look at gravacao.
        r.gravacao = {};
    }
    return r;
}

db::SaveResult DefineAtivo(db::Database &o, const Proposta &lida, bool ativo)
{
    db::LoadedRecord registo = propostasLida(lida);
    registo.set(QStringLiteral("Ativo"), db::Value(ativo));
    return registo.save(o);
}

db::SaveResult DefineAdjudicada(db::Database &o, qint64 mapa, const Proposta &lida, bool adjudicada)
{
    db::LoadedRecord registo = propostasLida(lida);
    registo.set(QStringLiteral("Adjudicada"), db::Value(adjudicada));
    return registo.save(o, {}, [&](db::Database &b, const db::Value &) {
        // Awarding one proposal takes the award from the map's others within the same save.
        // Withdrawing an award touches no other row.
        if (adjudicada)
            b.execute(db::Replacement::batch("a map has one awarded proposal"), QStringLiteral("UPDATE EmpresasMapaComparativo SET Adjudicada = 0 WHERE MapaComparativoID = ? AND ID <> ?"),
                      {db::Value(mapa), db::Value(lida.id)});
    });
}

GravacaoFlags GravaFlagsLidas(db::Database &o, const Proposta &lida, bool ativo, bool selecionada)
{
    GravacaoFlags g;
    db::Transaction t(o);
    // Another proposal awarded since the dialog opened counts too.
    g.segundaAdjudicada = selecionada && JaExisteAdjudicada(o, lida.id);
    db::LoadedRecord registo = propostasLida(lida);
    // Unlike DefineAdjudicada, this leaves an existing award in place: the active flag is saved as
    // given, the award asked for is not, and the answer reports it. Otherwise an award also makes
    // the proposal active, so ativo false with selecionada true stores both as true.
    if (g.segundaAdjudicada) {
        registo.set(QStringLiteral("Ativo"), db::Value(ativo));
    } else {
        registo.set(QStringLiteral("Ativo"), db::Value(ativo || selecionada));
        registo.set(QStringLiteral("Adjudicada"), db::Value(selecionada));
    }
    g.gravacao = registo.save(o);
    // Only a save that succeeded is committed.
    if (g.gravacao.saved())
        t.commit();
    return g;
}

} // namespace PropostasMapa
