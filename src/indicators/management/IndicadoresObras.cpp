// The site indicators: weekly-plan PPC, planning success, objectives sheets and the monthly classes.

#include "indicators/management/IndicadoresGestao.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/CreditosObra.h"
#include "platform/db/Recordset.h"

#include <map>

namespace FuncoesPublicas {

namespace {

// The rows of a table for the work (every work for "todas"), by ID, grouped by the day their
// data text stands for; rows whose data is not a day are left out. One read per run and table.
using PorDia = std::map<QDate, std::vector<std::vector<db::Value>>>;

// The table must have obra, data and the fields in campos. In the rows handed back obra and data
// are gone, so cell 0 is the first name in campos; callers index by that order, and a change to
// their list moves their indices.
std::optional<PorDia> linhasPorDia(Contexto &c, const QString &tabela, std::initializer_list<const char *> campos,
                                   const QString &obra)
{
    db::Database *base = c.Controlo();
    std::vector<const char *> todosCampos{"obra", "data"};
    todosCampos.insert(todosCampos.end(), campos.begin(), campos.end());
    if (!base || !base->hasTable(tabela)) {
        // Called only for the message it leaves in the context; the answer is already known. The
        // same goes for the field check below, which names the one field that is missing.
        c.Tem(base, tabela);
        return std::nullopt;
    }
    QStringList nomes;
    for (const char *n : todosCampos) {
        if (!base->hasField(tabela, QString::fromLatin1(n))) {
            c.Tem(base, tabela, {n});
            return std::nullopt;
        }
        nomes << base->quotedField(tabela, QString::fromLatin1(n));
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(u','), base->quotedTable(tabela));
    db::Params params;
    if (!TodasAsObras(obra)) {
        sql += QStringLiteral(" WHERE ") + CreditosObra::ObraSql(QStringLiteral("obra"));
        params.push_back(CreditosObra::ParametroObra(obra));
    }
    // ID order is kept inside each day's group, and CalculaPpcMedio relies on it when it reads the
    // first row of a week.
    db::Recordset rs = base->openRecordset(sql + QStringLiteral(" ORDER BY ID"), params);
    PorDia grupos;
    for (; !rs.eof(); rs.moveNext()) {
        const auto dia = LeDia(rs.value(1));
        if (!dia)
            continue;
        std::vector<db::Value> linha;
        linha.reserve(todosCampos.size() - 2);
        for (int i = 2; i < int(todosCampos.size()); ++i)
            linha.push_back(rs.value(i));
        grupos[*dia].push_back(std::move(linha));
    }
    return grupos;
}

// Finds rows by exact day. The null for a day without rows is what ends the walks below. The
// pointer leads into grupos, which must outlive it.
const std::vector<std::vector<db::Value>> *semana(const PorDia &grupos, const QDate &dia)
{
    const auto it = grupos.find(dia);
    return it == grupos.end() || it->second.empty() ? nullptr : &it->second;
}

// The Monday the weekly walk starts from: the week of the day two days before the end.
QDate segundaInicial(const QDate &fim)
{
    // Sunday counts as 0 and so moves on to the next Monday, while other days go back to theirs.
    // An end on Wednesday 15 May 2024 gives Sunday 12 May and then Monday 13 May; an end on
    // Tuesday 14 May gives Saturday 11 May and then Monday 6 May.
    const QDate d = fim.addDays(-3);
    return d.addDays(-(d.dayOfWeek() % 7) + 1);
}

// Walks back a week at a time from the start week while weeks have rows, ending once the date
// is before the period's start; avalia gets each week's rows.
template <typename F>
void caminhaSemanas(const PorDia &grupos, const QDate &inicio, const QDate &fim, int semanasDepois, F avalia)
{
    QDate dia = segundaInicial(fim).addDays(7 * semanasDepois);
    if (dia > inicio.addMonths(3))
        dia = inicio.addMonths(3);
    // The first week without rows ends the walk, even if older weeks have some: with rows on 13
    // May, 6 May and 22 April, the last is never reached.
    while (const auto *linhas = semana(grupos, dia)) {
        avalia(*linhas);
        dia = dia.addDays(-7);
        if (dia < inicio)
            break;
    }
}

// The monthly twin of caminhaSemanas, for sheets dated by month. With inicio 1 January and fim 20
// June it starts at 1 April, the cap of three months, and goes back to 1 January unless a month
// without rows stops it sooner.
template <typename F>
void caminhaMeses(const PorDia &grupos, const QDate &inicio, const QDate &fim, F avalia)
{
    QDate dia(fim.year(), fim.month(), 1);
    if (dia > inicio.addMonths(3))
        dia = inicio.addMonths(3);
    while (const auto *linhas = semana(grupos, dia)) {
        avalia(*linhas);
        dia = dia.addMonths(-1);
        if (dia < inicio)
            break;
    }
}

// Nothing counted means no value; a mean of 0 is kept for cases that were counted and scored
// nothing.
Resultado media(double soma, int n)
{
    return n == 0 ? Resultado::Nenhum() : Resultado::Numero(soma / n, 1);
}

// A count of an objectives sheet: a whole number, else nothing.
std::optional<qint64> inteiro(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    // A numeric cell loses its fraction, 2.7 becoming 2, while text must be an integer as a whole:
    // "12" is read, "12.5" is not.
    if (v.isNumeric())
        return qint64(v.toDouble());
    bool ok = false;
    const qint64 n = v.toText().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Share done of a pair of counts: 8 done and 2 missing give 80. The missing count decides first:
// unreadable, there is no percentage; below 1, the result is 100 even when the done count is empty
// or 0.
std::optional<double> percentagemPar(const db::Value &feitos, const db::Value &falta)
{
    const auto c1 = inteiro(feitos), c2 = inteiro(falta);
    if (!c2)
        return std::nullopt;
    if (*c2 < 1)
        return 100.0;
    if (!c1 || *c1 + *c2 == 0)
        return std::nullopt;
    return 100.0 * double(*c1) / double(*c1 + *c2);
}

} // namespace

// Scores each week by its share of measured tasks at "100%", then averages over every week walked.
// For "todas" the rows of all works on the same Monday are judged as one week.
Resultado CalculaPpcMedio(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    const auto grupos = linhasPorDia(c, QStringLiteral("PlanoSemanaB"), {"a1", "a2", "a3", "a4", "a5", "PPC", "suspenso"}, obra);
    if (!grupos)
        return Resultado::Nenhum();
    double soma = 0;
    int semanas = 0;
    caminhaSemanas(*grupos, inicio, fim, 0, [&](const std::vector<std::vector<db::Value>> &linhas) {
        // Counted before the week is judged, so a suspended or incomplete week lowers the mean as
        // a 0: weeks of 75 and 0 give 37.5.
        ++semanas;
        bool valida = !Marcado(linhas.front()[6]);
        int medidas = 0, feitas = 0;
        for (const auto &l : linhas) {
            const bool planeada = Marcado(l[0]) || Marcado(l[1]) || Marcado(l[2]) || Marcado(l[3]) || Marcado(l[4]);
            const db::Value &ppc = l[5];
            // One planned task without its PPC invalidates the whole week. A single space in the
            // cell counts as empty, here and below.
            if (planeada && (ppc.isNull() || ppc.toText() == QStringLiteral(" ")))
                valida = false;
            if (!ppc.isNull() && ppc.toText() != QStringLiteral(" ")) {
                ++medidas;
                if (ppc.toText().compare(QStringLiteral("100%"), Qt::CaseInsensitive) == 0)
                    ++feitas;
            }
        }
        // With 4 measured tasks, 3 of them at "100%", the week adds 75.
        if (valida && medidas > 0)
            soma += 100.0 * feitas / medidas;
    });
    return media(soma, semanas);
}

Resultado CalculaSucessoPlaneamento(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    const auto grupos = linhasPorDia(c, QStringLiteral("PlanoSemanasA"), {"resultado"}, obra);
    if (!grupos)
        return Resultado::Nenhum();
    double soma = 0;
    int semanas = 0;
    // Starts one week later than the PPC walk, which passes 0 here.
    caminhaSemanas(*grupos, inicio, fim, 1, [&](const std::vector<std::vector<db::Value>> &linhas) {
        double pontos = 0;
        int n = 0;
        for (const auto &l : linhas) {
            if (l[0].isNull())
                continue;
            const auto r = inteiro(l[0]);
            // Code 1 is worth 100, 2 is worth 50 and 3 is worth 0 but still counts; another code
            // or unreadable text is skipped. Rows with 1, 2 and 3 give 150 / 3 = 50.
            if (r == 1)
                pontos += 100;
            else if (r == 2)
                pontos += 50;
            else if (r != 3)
                continue;
            ++n;
        }
        // Unlike in CalculaPpcMedio, a week without a usable code is left out of the mean.
        if (n > 0) {
            soma += pontos / n;
            ++semanas;
        }
    });
    return media(soma, semanas);
}

namespace {

enum class Objetivo { Resultado, Compras, BamTm };

// One walk over the monthly objectives sheets serves three indicators; tipo picks the cells. Cell
// 0 is resultado, 1 and 2 the purchases pair, 3 and 4 the bam pair, 5 and 6 the tm pair.
Resultado objetivos(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra, Objetivo tipo)
{
    const auto grupos = linhasPorDia(c, QStringLiteral("ObjetivosObra2"),
                                     {"resultado", "compras1", "compras2", "bam1", "bam2", "tm1", "TM2"}, obra);
    if (!grupos)
        return Resultado::Nenhum();
    double soma = 0;
    int n = 0;
    caminhaMeses(*grupos, inicio, fim, [&](const std::vector<std::vector<db::Value>> &linhas) {
        for (const auto &l : linhas) {
            if (tipo == Objetivo::Resultado) {
                // Each sheet counts here, so an empty resultado pulls the mean down as 0. For the
                // other two kinds, a null resultado leaves the sheet out.
                ++n;
                const QString t = l[0].toText();
                if (!l[0].isNull() && !t.isEmpty())
                    soma += LeNumeroTexto(QString(t).remove(u'%')).value_or(0);
                continue;
            }
            if (l[0].isNull())
                continue;
            // A count that is not a whole number leaves its pair out of the sum but still counts.
            if (tipo == Objetivo::Compras) {
                soma += percentagemPar(l[1], l[2]).value_or(0);
                n += 1;
            } else {
                // Two pairs for each sheet, so n grows by 2: bam 8 and 2 gives 80, tm with none
                // missing gives 100, and the mean is 90.
                soma += percentagemPar(l[3], l[4]).value_or(0) + percentagemPar(l[5], l[6]).value_or(0);
                n += 2;
            }
        }
    });
    return media(soma, n);
}

// Averages the monthly classes from ObrasMensal, choosing months with MesNoPeriodo instead of a
// walk, so a gap between months does not end the reading.
Resultado classes(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra, bool seguranca)
{
    db::Database *base = c.Controlo();
    if (!c.Tem(base, QStringLiteral("ObrasMensal"), {"obra", "data", "classqualidade", "classseguranca", "classambiente"}))
        return Resultado::Nenhum();
    QString sql = QStringLiteral("SELECT data, classqualidade, classseguranca, classambiente FROM ObrasMensal");
    db::Params params;
    if (!TodasAsObras(obra)) {
        sql += QStringLiteral(" WHERE ") + CreditosObra::ObraSql(QStringLiteral("obra"));
        params.push_back(CreditosObra::ParametroObra(obra));
    }
    db::Recordset rs = base->openRecordset(sql, params);
    const Periodo periodo{inicio, fim};
    double soma = 0;
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        if (!MesNoPeriodo(LeDia(rs.value(0)).value_or(QDate()), periodo))
            continue;
        if (!seguranca) {
            const double q = rs.value(1).isNull() ? 0.0 : rs.value(1).toDouble();
            // A class of 0 is treated as not classified and stays out of the mean.
            if (q > 0) {
                soma += q;
                ++n;
            }
            continue;
        }
        // Safety and environment are taken together, and a month with either cell null is skipped
        // whole.
        if (rs.value(2).isNull() || rs.value(3).isNull())
            continue;
        const double s = rs.value(2).toDouble(), a = rs.value(3).toDouble();
        if (s + a > 0) {
            soma += s + a;
            // Only the classes above 0 raise the divisor: 4 and 3 give 7 / 2 = 3.5, while 4 and 0
            // give 4 / 1 = 4.
            n += (s > 0) + (a > 0);
        }
    }
    return media(soma, n);
}

} // namespace

Resultado CalculaObjetivos(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    return objetivos(c, inicio, fim, obra, Objetivo::Resultado);
}

Resultado CalculaObjetivosCompras(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    return objetivos(c, inicio, fim, obra, Objetivo::Compras);
}

Resultado CalculaObjetivosBamTm(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    return objetivos(c, inicio, fim, obra, Objetivo::BamTm);
}

Resultado CalculaClassificacaoQualidade(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    return classes(c, inicio, fim, obra, false);
}

// Despite the name, the figure also includes the environment class of each month.
Resultado CalculaClassificacaoSeguranca(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    return classes(c, inicio, fim, obra, true);
}

} // namespace FuncoesPublicas
