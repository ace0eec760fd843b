/*
 * Reads the weekly and the look-ahead plans of all sites into flat lists of header and task lines,
 * and writes single marks and remarks back to the database. In both classes carrega must run
 * first: it fills the list whose indexes the click methods take, and every reload makes old
 * indexes meaningless. Each task line keeps its status codes twice, once cleaned for display and
 * once as read. A write is checked against the value as read, and the line in memory changes only
 * after the write succeeded. The column widths of the review grid are worked out here too, without
 * touching the database.
 */
#include "planning/weeklyplan/SemanaTodasObras.h"

#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace planosemanal {

namespace {

int fator(double f, int b)
{
    return int(std::nearbyint(f * b)); // halves to the even neighbour
}

// Joining before trimming makes a line of single blanks count as empty, which matters because the
// tables store a blank for no text.
bool vazio(const QString &a, const QString &b, const QString &c, const QString &d)
{
    return QString(a + b + c + d).trimmed().isEmpty();
}

} // namespace

// Fixed columns are taken off the grid width first and the rest is shared out by factors. For
// example, a weekly grid 15020 wide without moduloUnico leaves b = 15020 - 320 - 3000 - 1500 - 200
// = 10000, so tarefa gets 5400 and requisitos 1800.
LargurasGlobal largurasColunas(int larguraGrelha, bool semanal, bool moduloUnico)
{
    const int r = semanal ? (moduloUnico ? 2250 : 1500) : (moduloUnico ? 6250 : 4250);
    // A window too narrow for the fixed columns keeps the proportional ones closed, never negative.
    const int b = std::max(0, larguraGrelha - 320 - 3000 - r - 200);
    LargurasGlobal l;
    if (semanal) {
        l.tarefa = fator(moduloUnico ? 0.68 : 0.54, b);
        l.objetivo = fator(0.1, b);
        l.dia = 450;
        l.equipa = fator(0.1, b);
        l.requisitos = moduloUnico ? 0 : fator(0.18, b);
        l.ppc = 0;
        l.observacoes = fator(moduloUnico ? 0.3 : 0.26, b);
    } else {
        // Four fields share one fixed width in this layout, so only tarefa and observacoes grow
        // with the window.
        const int semana = moduloUnico ? 2000 : 850;
        l.tarefa = fator(0.6, b);
        l.objetivo = 0;
        l.dia = semana;
        l.equipa = semana;
        l.requisitos = semana;
        l.ppc = semana;
        l.observacoes = fator(moduloUnico ? 0.4 : 0.7, b);
    }
    return l;
}

PlanosGlobais::PlanosGlobais(db::Database base)
    : m_base(std::move(base))
{
}

QDate PlanosGlobais::libertacao(const QDate &segunda, int dia)
{
    // Monday (0) opens on the Friday before, and Friday (4) opens on the Tuesday of the same week.
    return segunda.addDays(dia - 3);
}

void PlanosGlobais::carrega(const QDate &segunda, const QDate &hoje)
{
    m_semana = segunda;
    m_linhas.clear();
    m_obras.clear();
    const QString chave = chaveSemana(segunda);
    {
        // Ordering by Obra first is what lets the loop start a block whenever the site changes.
        // The ID settles the order of rows that share an Ordem.
        db::RowReader r(m_base, QStringLiteral("SELECT * FROM PlanoSemanaB WHERE Data = ? ORDER BY Obra, Ordem, ID"), {chave});
        const int cId = r.column(QStringLiteral("ID")), cObra = r.column(QStringLiteral("Obra"));
        const int cOrdem = r.column(QStringLiteral("Ordem")), cDesc = r.column(QStringLiteral("Descricao"));
        const int cLocal = r.column(QStringLiteral("Local")), cEquipa = r.column(QStringLiteral("Equipa"));
        const int cObs = r.column(QStringLiteral("Observacoes")), cObsc = r.column(QStringLiteral("obsc"));
        std::array<int, 5> cDias{}, cCod{};
        for (int d = 0; d < 5; ++d) {
            cDias[std::size_t(d)] = r.column(QStringLiteral("a%1").arg(d + 1));
            cCod[std::size_t(d)] = r.column(QStringLiteral("a%1c").arg(d + 1));
        }
        // A negative column index and a Null both read as an empty text or 0, so a table without
        // one of these columns still loads.
        auto texto = [&r](int c) { return c < 0 || r.isNull(c) ? QString() : r.toText(c); };
        auto inteiro = [&r](int c) { return c < 0 || r.isNull(c) ? qint64(0) : r.toLong(c); };
        // The flag is needed because anterior starts empty: without it, a first block whose site
        // is Null or empty would get no header.
        bool primeira = true;
        QString anterior;
        while (r.next()) {
            const QString obra = texto(cObra);
            if (primeira || obra != anterior) {
                primeira = false;
                anterior = obra;
                LinhaGlobal h;
                h.tipo = LinhaGlobal::Tipo::Obra;
                h.obra = obra;
                m_linhas.push_back(h);
                if (!m_obras.contains(obra))
                    m_obras << obra;
            }
            LinhaGlobal l;
            l.obra = obra;
            l.descricao = texto(cDesc);
            l.local = texto(cLocal);
            l.equipa = texto(cEquipa);
            l.observacoes = texto(cObs);
            // The header is already in the list at this point, so a site whose rows are all blank
            // still shows, as a header alone.
            if (vazio(l.descricao, l.local, l.equipa, l.observacoes))
                continue;
            l.id = inteiro(cId);
            l.ordem = inteiro(cOrdem);
            for (std::size_t d = 0; d < 5; ++d) {
                l.dias[d] = cDias[d] >= 0 && !r.isNull(cDias[d]) && r.toBool(cDias[d]);
                const qint64 c = inteiro(cCod[d]);
                // A code outside 0 to 3 is shown as no mark, while codigosLidos keeps the raw
                // value. With 7 stored, a click writes 1 but is checked against 7, not against the
                // 0 shown.
                l.codigos[d] = c >= 0 && c <= 3 ? int(c) : SemMarca;
                if (cCod[d] >= 0)
                    l.codigosLidos[d] = r.value(cCod[d]);
            }
            if (cObsc >= 0 && !r.isNull(cObsc))
                l.obsc = r.toText(cObsc);
            m_linhas.push_back(std::move(l));
        }
    }
    // From Monday to Friday the review week is the current one; on Saturday and Sunday it is the
    // next. A Wednesday less 6 days is a Thursday, weekday 5, and 9 - 5 = 4 days on gives this
    // week's Monday.
    if (segunda != segundaFeiraActual(hoje))
        return;
    // The sites that should have planned this week and have not: one statement for all of them.
    db::RowReader s(m_base,
                    QStringLiteral("SELECT o.Obra FROM Obras o WHERE o.Estado AND o.ControlePlaneamento "
                                   "AND NOT EXISTS (SELECT 1 FROM PlanoSemanaB p WHERE p.Obra = o.Obra AND p.Data = ?) "
                                   "ORDER BY o.Obra"),
                    {chave});
    // These headers follow the planned blocks, so the whole list is not in site order. A site with
    // only blank rows is not repeated here, since NOT EXISTS looks at rows, not at their texts.
    while (s.next()) {
        const QString obra = s.isNull(0) ? QString() : s.toText(0);
        LinhaGlobal h;
        h.tipo = LinhaGlobal::Tipo::Obra;
        h.obra = obra;
        m_linhas.push_back(h);
        if (!m_obras.contains(obra))
            m_obras << obra;
    }
}

namespace {

// One field of a row as the week read it, saved only while it still holds what was read.
db::SaveResult planosGrava(db::Database &base, const QString &tabela, qint64 id, const QString &campo, const db::Value &lido,
                           const db::Value &valor)
{
    // The record carries this one field and the value it was read with, and that value is what the
    // save compares.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(tabela, QStringLiteral("ID"), id, {{campo, lido}});
    registo.set(campo, valor);
    return registo.save(base);
}

PlanosGlobais::Resultado planosResultado(const db::SaveResult &r)
{
    switch (r.outcome) {
    case db::SaveResult::Outcome::Saved: return PlanosGlobais::Resultado::Escrito;
    case db::SaveResult::Outcome::Gone: return PlanosGlobais::Resultado::Perdido;
    // Any outcome other than saved or gone counts as refused, so the caller leaves its line
    // unchanged.
    default: return PlanosGlobais::Resultado::Recusado;
    }
}

} // namespace

PlanosGlobais::Resultado PlanosGlobais::escreve(const LinhaGlobal &linha, const QString &campo, const db::Value &lido,
                                                const db::Value &valor)
{
    // Replaced at each attempted write, successful ones included, but not by a call that ends as
    // Ignorado. Read recusa() straight after a Recusado, before another write.
    m_recusa = planosGrava(m_base, QStringLiteral("PlanoSemanaB"), linha.id, campo, lido, valor);
    return planosResultado(m_recusa);
}

PlanosGlobais::Resultado PlanosGlobais::marca(int linha, int dia, const QDate &hoje)
{
    if (linha < 0 || linha >= int(m_linhas.size()) || dia < 0 || dia > 4)
        return Resultado::Ignorado;
    LinhaGlobal &l = m_linhas[std::size_t(linha)];
    // The planned days in dias are not consulted: once the column is open, a day without a plan
    // can be marked too.
    if (l.cabecalho() || hoje < libertacao(m_semana, dia))
        return Resultado::Ignorado;
    int &codigo = l.codigos[std::size_t(dia)];
    int novo = codigo;
    switch (codigo) {
    case NaoFeito: novo = SemMarca; break;
    case Feito: novo = NaoFeito; break;
    case Parcial: return Resultado::Ignorado;
    default: novo = Feito; break;
    }
    const Resultado r = escreve(l, QStringLiteral("a%1c").arg(dia + 1), l.codigosLidos[std::size_t(dia)], qint64(novo));
    if (r == Resultado::Escrito) {
        codigo = novo;
        // The value to check against must follow the write, or the next click would be compared
        // with the old one and refused. From a Null code, three clicks store 1, 3 and 0, checked
        // against Null, 1 and 3; the field does not return to Null.
        l.codigosLidos[std::size_t(dia)] = qint64(novo);
    }
    return r;
}

PlanosGlobais::Resultado PlanosGlobais::escreveObservacao(int linha, const QString &texto)
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return Resultado::Ignorado;
    LinhaGlobal &l = m_linhas[std::size_t(linha)];
    if (l.cabecalho())
        return Resultado::Ignorado;
    // Null is shown as a single blank, so leaving that blank untouched matches here and writes
    // nothing.
    const QString mostrado = l.obsc.value_or(QStringLiteral(" "));
    if (texto == mostrado)
        return Resultado::Ignorado;
    // An emptied remark is kept as the single blank the tables keep for no text.
    const QString guardado = texto.isEmpty() ? QStringLiteral(" ") : texto;
    // Catches a Null remark whose shown blank was deleted: the empty text differs from the blank
    // shown, becomes a blank again, and would otherwise replace the Null.
    if (!l.obsc && guardado == QStringLiteral(" "))
        return Resultado::Ignorado;
    // A remark that was Null is passed as an empty value, so the save expects the field to be Null
    // still.
    const Resultado r = escreve(l, QStringLiteral("obsc"), l.obsc ? db::Value(*l.obsc) : db::Value(), guardado);
    if (r == Resultado::Escrito)
        l.obsc = guardado;
    return r;
}

CalculoPpc::NumerosDia PlanosGlobais::figuras() const
{
    std::vector<std::array<int, 5>> codigos;
    // Headers hold five zero codes but are no task, so they stay out of the figures. Lines skipped
    // while loading for blank texts are not counted either.
    for (const LinhaGlobal &l : m_linhas)
        if (!l.cabecalho())
            codigos.push_back(l.codigos);
    return CalculoPpc::ppcDiario(codigos);
}

bool LinhaOitoSemanas::semMarcas() const
{
    // Unmarked thirds are stored as blanks, so the texts must be trimmed. A header's empty texts
    // also give true.
    return std::all_of(marcas.begin(), marcas.end(), [](const QString &m) { return m.trimmed().isEmpty(); });
}

PlanosOitoSemanas::PlanosOitoSemanas(db::Database base)
    : m_base(std::move(base))
{
}

std::vector<LinhaOitoSemanas> PlanosOitoSemanas::leSemana(const QDate &plano, int semanasAtras)
{
    std::vector<LinhaOitoSemanas> linhas;
    db::RowReader r(m_base, QStringLiteral("SELECT * FROM PlanoSemanasA WHERE Data = ? ORDER BY Obra, Ordem, ID"), {chaveSemana(plano)});
    const int cId = r.column(QStringLiteral("ID")), cObra = r.column(QStringLiteral("Obra"));
    const int cOrdem = r.column(QStringLiteral("Ordem")), cDesc = r.column(QStringLiteral("Descricao"));
    const int cObs = r.column(QStringLiteral("Observacoes"));
    std::array<int, 24> cMarcas{};
    std::array<int, 8> cCod{};
    // Columns are laid out week by week, three thirds each: a11 goes to index 0 and a23 to 3 * 1 +
    // 3 - 1 = 5.
    for (int k = 1; k <= 8; ++k) {
        cCod[std::size_t(k - 1)] = r.column(QStringLiteral("a%1c").arg(k));
        for (int t = 1; t <= 3; ++t)
            cMarcas[std::size_t(3 * (k - 1) + t - 1)] = r.column(QStringLiteral("a%1%2").arg(k).arg(t));
    }
    auto texto = [&r](int c) { return c < 0 || r.isNull(c) ? QString() : r.toText(c); };
    auto marcada = [&r](int c) { return c >= 0 && !r.isNull(c) && r.toBool(c); };
    // The symbols differ in length, so a third cannot be found by its position in the joined text.
    // With the first and last thirds marked, the X characters stand at 0 and 10.
    static const std::array<QString, 3> simbolos{QStringLiteral("X  "), QStringLiteral(" X "), QStringLiteral("   X")};
    bool primeira = true;
    QString anterior;
    while (r.next()) {
        const QString obra = texto(cObra);
        if (primeira || obra != anterior) {
            primeira = false;
            anterior = obra;
            LinhaOitoSemanas h;
            h.cabecalho = true;
            h.obra = obra;
            h.semanaPlano = plano;
            h.semanasAtras = semanasAtras;
            linhas.push_back(h);
        }
        LinhaOitoSemanas l;
        l.obra = obra;
        l.descricao = texto(cDesc);
        l.observacoes = texto(cObs);
        // Marks alone do not keep a row: without a description or a remark it is dropped, and a
        // header may be left with no task after it.
        if (QString(l.descricao + l.observacoes).trimmed().isEmpty())
            continue;
        l.id = r.isNull(cId) ? 0 : r.toLong(cId);
        l.ordem = cOrdem < 0 || r.isNull(cOrdem) ? 0 : r.toLong(cOrdem);
        for (std::size_t k = 0; k < 8; ++k) {
            QString m;
            for (std::size_t t = 0; t < 3; ++t)
                m += marcada(cMarcas[3 * k + t]) ? simbolos[t] : QStringLiteral("    ");
            l.marcas[k] = m;
            const qint64 c = cCod[k] < 0 || r.isNull(cCod[k]) ? 0 : r.toLong(cCod[k]);
            l.codigos[k] = c >= 1 && c <= 3 ? int(c) : SemMarca;
            // Kept raw, Null included, because marca compares the stored field with this and not
            // with the cleaned code.
            if (cCod[k] >= 0)
                l.codigosLidos[k] = r.value(cCod[k]);
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void PlanosOitoSemanas::carrega(const QDate &segunda, const QDate &hoje, bool total)
{
    m_semana = segunda;
    m_total = total;
    m_linhas.clear();
    m_obras.clear();
    const auto junta = [this](std::vector<LinhaOitoSemanas> &&bloco) {
        for (LinhaOitoSemanas &l : bloco) {
            // The site must be noted before the line is moved into the list, as its text may no
            // longer be there afterwards.
            if (l.cabecalho && !m_obras.contains(l.obra))
                m_obras << l.obra;
            m_linhas.push_back(std::move(l));
        }
    };
    if (!total) {
        junta(leSemana(segunda, 0));
        if (segunda != segundaFeiraActual(hoje))
            return;
        // Looks for rows in PlanoSemanaB, while the blocks above come from PlanoSemanasA. A site
        // with a look-ahead plan but no weekly one therefore has its block and a bare header too,
        // yet stands once in m_obras.
        db::RowReader s(m_base,
                        QStringLiteral("SELECT o.Obra FROM Obras o WHERE o.Estado AND o.ControlePlaneamento "
                                       "AND NOT EXISTS (SELECT 1 FROM PlanoSemanaB p WHERE p.Obra = o.Obra AND p.Data = ?) "
                                       "ORDER BY o.Obra"),
                        {chaveSemana(segunda)});
        while (s.next()) {
            LinhaOitoSemanas h;
            h.cabecalho = true;
            h.obra = s.isNull(0) ? QString() : s.toText(0);
            h.semanaPlano = segunda;
            m_linhas.push_back(h);
            if (!m_obras.contains(h.obra))
                m_obras << h.obra;
        }
        return;
    }
    // Newest week first: a site's block stands only when it has a task and no newer block of
    // that site stands already. Only the headers' sites are compared, never a task's text.
    QStringList mostradas;
    for (int k = 0; k < 4; ++k) {
        std::vector<LinhaOitoSemanas> semana = leSemana(segunda.addDays(-7 * k), k);
        // i always stands on a header, since leSemana opens each site with one, and fim stops at
        // the next header or at the end.
        for (std::size_t i = 0; i < semana.size();) {
            std::size_t fim = i + 1;
            while (fim < semana.size() && !semana[fim].cabecalho)
                ++fim;
            // A header alone does not claim its site. If this week's block has no task but last
            // week's has, last week's is shown and the older ones are passed over.
            if (fim > i + 1 && !mostradas.contains(semana[i].obra)) {
                mostradas << semana[i].obra;
                junta(std::vector<LinhaOitoSemanas>(std::make_move_iterator(semana.begin() + std::ptrdiff_t(i)),
                                                    std::make_move_iterator(semana.begin() + std::ptrdiff_t(fim))));
            }
            i = fim;
        }
    }
}

PlanosGlobais::Resultado PlanosOitoSemanas::marca(int linha, int semana)
{
    // Refused outside the total view, even though the other view's lines also carry codes and IDs.
    if (!m_total || linha < 0 || linha >= int(m_linhas.size()) || semana < 1 || semana > 8)
        return PlanosGlobais::Resultado::Ignorado;
    LinhaOitoSemanas &l = m_linhas[std::size_t(linha)];
    if (l.cabecalho || l.id == 0)
        return PlanosGlobais::Resultado::Ignorado;
    int &codigo = l.codigos[std::size_t(semana - 1)];
    // Unlike the daily marks, this cycle passes through Parcial: 0, 1, 2, 3 and back to 0.
    const int novo = codigo == NaoFeito ? SemMarca : codigo == Feito ? Parcial : codigo == Parcial ? NaoFeito : Feito;
    db::Value &lido = l.codigosLidos[std::size_t(semana - 1)];
    m_recusa = planosGrava(m_base, QStringLiteral("PlanoSemanasA"), l.id, QStringLiteral("a%1c").arg(semana), lido, qint64(novo));
    const PlanosGlobais::Resultado r = planosResultado(m_recusa);
    if (r == PlanosGlobais::Resultado::Escrito) {
        // Code and checked value move together and only after a successful write. After a refusal
        // both stay as read, so the same click is refused again while the field still differs,
        // until carrega reads it anew.
        codigo = novo;
        lido = qint64(novo);
    }
    return r;
}

} // namespace planosemanal
