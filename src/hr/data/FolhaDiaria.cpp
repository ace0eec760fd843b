/*
 * Offers the hours and sites a daily allowance sheet can hold and turns them into money. Total
 * walks the days; each day's two hour texts go through Percentagem, which reads them with Hora,
 * and the result goes through Valor into cents. Obras is the one function here that reads the
 * databases, and it writes nothing. The sheet itself stays with the caller, so the results depend
 * only on what is passed in.
 */
#include "hr/data/FolhaDiaria.h"

#include "platform/db/RowReader.h"

#include <QHash>

namespace FolhaDiaria {

const QStringList &Horas()
{
    static const QStringList horas = {QString(),          QStringLiteral("0:pernoita"), QStringLiteral("8:00"),
                                      QStringLiteral("9:00"), QStringLiteral("10:00"),  QStringLiteral("11:00"),
                                      QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("14:00"),
                                      QStringLiteral("15:00"), QStringLiteral("16:00"), QStringLiteral("17:00"),
                                      QStringLiteral("18:00"), QStringLiteral("19:00"), QStringLiteral("20:00"),
                                      QStringLiteral("21:00"), QStringLiteral("24:pernoita")};
    return horas;
}

QString PernoitaChegada()
{
    return QStringLiteral("24:pernoita");
}

QString PernoitaSaida()
{
    return QStringLiteral("0:pernoita");
}

// "8:00" gives 8 and "24:pernoita" gives 24; what follows the colon is not looked at. The empty
// item has no colon and gives nothing.
std::optional<int> Hora(const QString &item)
{
    const qsizetype doisPontos = item.indexOf(QLatin1Char(':'));
    if (doisPontos < 0)
        return std::nullopt;
    bool ok = false;
    const int h = item.left(doisPontos).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return h;
}

std::optional<int> Percentagem(const QString &saida, const QString &chegada)
{
    if (saida.isEmpty() || chegada.isEmpty())
        return std::nullopt;
    const std::optional<int> s = Hora(saida), c = Hora(chegada);
    if (!s || !c)
        return 0;
    // Without a night before, leaving ahead of 13:00 earns 100 with a night away and 25 without;
    // from 13:00 on it earns 75 and 0. So 14:00 to "24:pernoita" is 75, and 14:00 to 19:00 is 0.
    if (*s != 0)
        return *c == 24 ? (*s < 13 ? 100 : 75) : (*s < 13 ? 25 : 0);
    // After a night away: another night gives 100, being back by 20:00 gives 25, and 21:00 gives
    // 50.
    return *c == 24 ? 100 : (*c <= 20 ? 25 : 50);
}

qint64 Valor(int percentagem, qint64 diaria)
{
    const qint64 p = qint64(percentagem) * diaria;
    // Integer division cuts towards zero, so a negative product is rounded as its positive mirror.
    // 25 percent of 5010 is 125250, plus 50 and divided by 100: 1253.
    return p >= 0 ? (p + 50) / 100 : -((-p + 50) / 100);
}

std::vector<Dia> Dias(const QDate &mes)
{
    std::vector<Dia> dias;
    const QDate inicio(mes.year(), mes.month(), 1);
    for (QDate d = inicio; d.month() == inicio.month() && d.year() == inicio.year(); d = d.addDays(1))
        dias.push_back({d, {}, {}, {}});
    return dias;
}

qint64 Total(const std::vector<Dia> &dias, qint64 diaria)
{
    qint64 total = 0;
    // Each day is rounded to whole cents before it is added, so the total matches the sum of the
    // amounts shown by day.
    for (const Dia &d : dias)
        if (const std::optional<int> p = d.percentagem())
            total += Valor(*p, diaria);
    return total;
}

QStringList Obras(const db::Database &rh, const db::Database &obras, qint64 funcionario, const QDate &mes)
{
    struct Obra
    {
        QString codigo;
        QString localidade;
        bool comAjudas = false;
    };
    std::vector<Obra> lista;
    QHash<QString, QString> localidades; // the first works row of each code
    {
        db::RowReader rs(obras, QStringLiteral("SELECT obra, localidade, naoajudasdecusto, Estado FROM Obras ORDER BY obra, ID"));
        while (rs.next()) {
            Obra o;
            o.codigo = rs.toText(0).trimmed();
            o.localidade = rs.toText(1).trimmed();
            // A flag left Null counts as taking allowances, while a Null Estado counts as not
            // active.
            const bool semAjudas = !rs.isNull(2) && rs.toBool(2);
            const bool activa = !rs.isNull(3) && rs.toBool(3);
            o.comAjudas = activa && !semAjudas;
            // Works without allowances go in too, because a site of the register needs its
            // locality whatever the flags say.
            if (!localidades.contains(o.codigo))
                localidades.insert(o.codigo, o.localidade);
            lista.push_back(std::move(o));
        }
    }
    QStringList itens;
    const QDate inicio(mes.year(), mes.month(), 1);
    // The upper bound is the first of the next month, excluded, so a time stored with the last day
    // does not drop it.
    db::RowReader rs(rh,
                     QStringLiteral("SELECT obra FROM Registos WHERE reffuncionario = ? AND data >= ? AND data < ? ORDER BY obra, ID"),
                     {funcionario, db::Value(inicio), db::Value(inicio.addMonths(1))});
    QString ultima;
    while (rs.next()) {
        const QString obra = rs.toText(0);
        // The order by obra brings equal sites together, so comparing with the last one taken is
        // enough to list each once.
        if (obra.isEmpty() || obra == ultima)
            continue;
        ultima = obra;
        // The register puts the site's three letters and a dash before its code.
        itens.push_back(obra + QStringLiteral(" | ") + localidades.value(obra.mid(4).trimmed()));
    }
    if (!itens.isEmpty())
        return itens;
    for (const Obra &o : lista)
        if (o.comAjudas && !o.codigo.isEmpty() && !o.localidade.isEmpty())
            itens.push_back(o.codigo + QStringLiteral(" | ") + o.localidade);
    return itens;
}

} // namespace FolhaDiaria
