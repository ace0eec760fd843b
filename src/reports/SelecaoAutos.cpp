/*
 * Works out which lines of a report are printed and keeps that choice in the report's table. The
 * two marking functions change only escolhida, in memory, and go by position, so the vector must
 * be in the grid's row order. LeMarcas fills guardada from the table and GravaMarcas writes the
 * rows where the two flags differ, so marks are read before they are written.
 */
#include "reports/SelecaoAutos.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <unordered_map>

namespace SelecaoAutos {

void MarcaCapitulos(std::vector<Linha> &linhas)
{
    // The deepest level a chapter may have to be chosen next; -1 while none is wanted. Going up
    // from a chosen article at level 2, a chapter of level 1 is chosen, another of level 1 is
    // passed over, and one of level 0 ends the search.
    int limite = -1;
    for (std::size_t k = linhas.size(); k-- > 0;) {
        Linha &l = linhas[k];
        if (l.escolhida && !l.capitulo) {
            limite = l.nivel - 1;
        } else if (l.capitulo && limite >= 0 && l.nivel <= limite) {
            l.escolhida = true;
            limite = l.nivel - 1;
        }
    }
}

QString ChavePai(const QString &numero)
{
    // "1.2,3.4" loses ".4", then ",3", and gives "1.2".
    QString chave = numero;
    const qsizetype ponto = chave.lastIndexOf(QLatin1Char('.'));
    if (ponto >= 0)
        chave.truncate(ponto);
    const qsizetype virgula = chave.lastIndexOf(QLatin1Char(','));
    if (virgula > 0)
        chave.truncate(virgula);
    return chave;
}

void MarcaArtigosPai(std::vector<Linha> &linhas)
{
    const std::size_t n = linhas.size();
    constexpr std::size_t nenhuma = std::size_t(-1);
    // pai[k]: the nearest row above k, in k's chapter, whose number is k's parent key.
    std::vector<std::size_t> pai(n, nenhuma);
    std::unordered_map<QString, std::size_t> ultima; // number -> nearest row above, this chapter
    for (std::size_t k = 0; k < n; ++k) {
        if (linhas[k].capitulo) {
            ultima.clear();
            continue;
        }
        // Looked up before the row enters the map, or a number without separators, being its own
        // key, would find itself as parent.
        const auto encontrada = ultima.find(ChavePai(linhas[k].numero));
        if (encontrada != ultima.end())
            pai[k] = encontrada->second;
        ultima[linhas[k].numero] = k;
    }
    // From the last row up: a chosen article chooses its chain of parents; a chain already walked
    // from a row is not walked again.
    std::vector<bool> percorrida(n, false);
    for (std::size_t k = n; k-- > 0;) {
        if (!linhas[k].escolhida || linhas[k].capitulo)
            continue;
        // Parents lie above their children, so the chain climbs and ends.
        for (std::size_t j = k; !percorrida[j]; j = pai[j]) {
            percorrida[j] = true;
            linhas[j].escolhida = true;
            if (pai[j] == nenhuma)
                break;
        }
    }
}

void LeMarcas(db::Database &base, const QString &tabela, const QString &campo, std::vector<Linha> &linhas)
{
    std::unordered_map<qint64, bool> guardadas;
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT ID, %1 FROM %2").arg(base.quotedField(tabela, campo), base.quotedTable(tabela)));
    for (; !rs.eof(); rs.moveNext())
        guardadas[rs.value(0).toLong()] = !rs.value(1).isNull() && rs.value(1).toDouble() == 1;
    for (Linha &l : linhas) {
        const auto g = guardadas.find(l.id);
        l.guardada = g != guardadas.end() && g->second;
    }
}

void GravaMarcas(db::Database &base, const QString &tabela, const QString &campo, std::vector<Linha> &linhas)
{
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(base.quotedTable(tabela), base.quotedField(tabela, campo));
    db::Transaction t(base);
    for (const Linha &l : linhas)
        if (l.escolhida != l.guardada && l.id > 0)
            base.execute(db::Replacement::batch("the lines chosen for the report"), sql, {db::Value(l.escolhida ? 1.0 : 0.0), db::Value(l.id)});
    t.commit();
    // Only after the commit: if a write throws, guardada still shows what remains to be written.
    for (Linha &l : linhas)
        l.guardada = l.escolhida;
}

} // namespace SelecaoAutos
