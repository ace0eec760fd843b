/*
 * Builds each candidate statement by joining texts from position i onwards, collecting the
 * numbered places in the result, and filling them in two stages. Table places are settled first,
 * as the full set of combinations; each combination is then finished with spare fields throughout,
 * or with one body text in one free place and spare fields in the rest.
 */
#include "VariantesSql.h"

#include <QMap>

#include <algorithm>
#include <set>
#include <vector>

// i must be a valid index into textos, as it is read before any bounds check.
QStringList variantesSql(const QRegularExpression &inicio, const QStringList &sondaTabelas, const QStringList &textos, int i,
                         int sobra, int juntas)
{
    static const QRegularExpression lugar(QStringLiteral(R"(%(\d{1,2}))"));
    // Only a place directly after the keyword counts: in "from %1, %2", %2 is a free place.
    static const QRegularExpression lugarTabela(QStringLiteral(R"(\b(into|update|from|join|table)\s+["'`\[]?%(\d{1,2}))"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList variantes;
    if (!inicio.match(textos[i]).hasMatch())
        return variantes;
    QStringList enchimentos;
    // Texts holding a % are left out, since enche would go on to replace places inside what it had
    // just inserted.
    for (const QString &t : textos)
        if (!t.contains(QLatin1Char('%')) && t.size() < 200 && !enchimentos.contains(t))
            enchimentos << t;
    for (int n = 0; n < juntas && i + n < textos.size(); ++n) {
        QString base = textos[i];
        for (int k = 1; k <= n; ++k)
            base += textos[i + k];
        std::set<int> lugares, tabelas;
        for (auto m = lugar.globalMatch(base); m.hasNext();)
            lugares.insert(m.next().captured(1).toInt());
        for (auto m = lugarTabela.globalMatch(base); m.hasNext();)
            tabelas.insert(m.next().captured(2).toInt());
        // Spare numbers stop at sobra: with sobra 2, unassigned %1, %2 and %3 become bvx_1, bvx_2
        // and bvx_2.
        const auto enche = [&](const QMap<int, QString> &com) {
            QString s = base;
            // From the highest place down, so that %1 never eats the start of %12.
            for (auto l = lugares.rbegin(); l != lugares.rend(); ++l)
                s.replace(QStringLiteral("%%1").arg(*l), com.contains(*l) ? com.value(*l) : QStringLiteral("bvx_%1").arg(std::min(*l, sobra)));
            return s;
        };
        // Starts from one empty assignment, so a statement with no table place still gets a pass;
        // two table places and three probe tables give nine.
        std::vector<QMap<int, QString>> comTabelas(1);
        for (const int t : tabelas) {
            std::vector<QMap<int, QString>> mais;
            for (const QMap<int, QString> &c : comTabelas)
                for (const QString &nome : sondaTabelas) {
                    QMap<int, QString> x = c;
                    x[t] = nome;
                    mais.push_back(x);
                }
            comTabelas = std::move(mais);
        }
        // Without spare fields, only the fillings that leave no place to one.
        const int livres = int(lugares.size()) - int(std::count_if(lugares.begin(), lugares.end(), [&](int l) { return tabelas.count(l) > 0; }));
        // Just one free place gets a text at a time, so a second would need a spare field.
        if (sobra == 0 && livres > 1)
            continue;
        for (const QMap<int, QString> &c : comTabelas) {
            if (sobra > 0 || livres == 0)
                variantes << enche(c);
            for (const int l : lugares) {
                if (tabelas.count(l))
                    continue;
                for (const QString &e : std::as_const(enchimentos)) {
                    QMap<int, QString> x = c;
                    x[l] = e;
                    variantes << enche(x);
                }
            }
        }
    }
    // An empty next text, for one, yields the same statements again.
    variantes.removeDuplicates();
    return variantes;
}
