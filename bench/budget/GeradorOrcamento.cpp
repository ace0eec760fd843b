/*
 * Generates budgets and price databases of a chosen size for the benchmarks, and can put one in
 * place as the program's open budget. Gera and GeraBaseDados both have the program's own creators
 * make the files, pointing the global paths at them for that moment, and then fill one database in
 * a single transaction. Composicoes does the part they share: groups, resources and layered
 * activities, whose IDs Gera then draws on for its articles. The random seeds are fixed, so one
 * build produces the same data on each run. OrcamentoAberto swaps the global budget and path, and
 * puts them back when destroyed.
 */
#include "GeradorOrcamento.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Globais.h"
#include "storage/BasesDeDados.h"

#include <cmath>
#include <random>
#include <vector>

namespace GeradorOrcamento {

namespace {

// Twenty groups, the resources and the four levels of activities of a budget or a price
// database; the activities' IDs, every level in order, and the resources' in recursos.
std::vector<qint64> Composicoes(db::Database &o, std::mt19937 &rng, int numActividades, int numRecursos,
                                std::vector<qint64> &recursos)
{
    using namespace EscritaOrcamento;
    // Both helpers advance the caller's generator, so adding, removing or reordering a draw
    // changes all the data that follows, and benchmark figures stop being comparable with earlier
    // ones.
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<qint64> grupos;
    for (int g = 0; g < 20; ++g)
        grupos.push_back(NovoGrupo(o, QStringLiteral("Grupo %1").arg(g + 1)));

    // Resources of every type, priced in escudos as a price list in euros would be.
    static const char *const unidades[] = {"un", "m2", "m3", "kg", "h", "ml", "l", "vg"};
    recursos.clear();
    recursos.reserve(std::size_t(numRecursos));
    for (int r = 0; r < numRecursos; ++r) {
        // Type, group and unit come from the index, not from chance: resource 27 has type 2, group
        // index 7 and unit "kg". As 20 is a multiple of 5, a group holds resources of one type
        // only.
        const int tipo = r % 5;
        const double euros = tipo == Subempreitadas ? real(20, 3000) : tipo == MaoDeObra ? real(10, 22) : real(0.2, 400);
        recursos.push_back(NovoRecurso(o, grupos[std::size_t(r % 20)], tipo, QStringLiteral("Recurso %1").arg(r + 1),
                                       QLatin1String(unidades[r % 8]), euros * EscudosPorEuro, QStringLiteral("01-03-2025")));
    }

    // Four levels: 40 % plain activities, then 30 %, 20 % and 10 % made of the level below (and
    // sometimes of the one below that), each sub-activity shared by many.
    const int porNivel[4] = {numActividades * 4 / 10, numActividades * 3 / 10, numActividades * 2 / 10,
                             numActividades - numActividades * 9 / 10};
    std::vector<std::vector<qint64>> niveis(4);
    std::vector<qint64> todas;
    for (int nivel = 0; nivel < 4; ++nivel) {
        for (int i = 0; i < porNivel[nivel]; ++i) {
            const qint64 a = NovaActividade(o, grupos[std::size_t(entre(0, 19))],
                                            QStringLiteral("Actividade %1.%2").arg(nivel + 1).arg(i + 1), QStringLiteral("un"));
            // The bottom level has no sub-activities, so it gets at least three resources; higher
            // levels may have none of their own, since they get two or three sub-activities.
            const int proprios = nivel == 0 ? entre(3, 6) : entre(0, 2);
            for (int k = 0; k < proprios; ++k)
                RecursoEmActividade(o, a, recursos[std::size_t(entre(0, numRecursos - 1))], std::round(real(0.01, 20) * 1000) / 1000);
            if (nivel > 0) {
                // Links go only to levels already finished, which keeps the nesting free of loops.
                // The draws are independent, so the same sub-activity can come up twice in one
                // activity.
                const auto &abaixo = niveis[std::size_t(nivel - 1)];
                const int subs = entre(2, 3);
                for (int k = 0; k < subs; ++k)
                    ActividadeEmActividade(o, a, abaixo[std::size_t(entre(0, int(abaixo.size()) - 1))],
                                           std::round(real(0.1, 5) * 100) / 100);
                if (nivel > 1 && entre(0, 1) == 1) {
                    const auto &dois = niveis[std::size_t(nivel - 2)];
                    ActividadeEmActividade(o, a, dois[std::size_t(entre(0, int(dois.size()) - 1))], std::round(real(0.1, 3) * 100) / 100);
                }
            }
            niveis[std::size_t(nivel)].push_back(a);
            todas.push_back(a);
        }
    }
    return todas;
}

} // namespace

void Gera(const QString &caminhoOrcamento, const QString &caminhoBaseDados, const Dimensoes &d)
{
    using namespace EscritaOrcamento;
    const QString orcamentoAntes = CaminhoOrcamento;
    const QString baseDadosAntes = CaminhoBaseDados;
    // The creators take no path and work from these globals, so they are set for the two calls and
    // then put back. Only the budget is filled below; nothing more is written to the price
    // database here.
    CaminhoOrcamento = caminhoOrcamento;
    CaminhoBaseDados = caminhoBaseDados;
    BasesDeDados::CriarBaseDados();
    BasesDeDados::CriarOrcamento();
    CaminhoOrcamento = orcamentoAntes;
    CaminhoBaseDados = baseDadosAntes;

    db::Database o = db::Database::open(caminhoOrcamento);
    db::Transaction t(o);

    std::mt19937 rng(20250301);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };

    std::vector<qint64> recursos;
    const std::vector<qint64> todas = Composicoes(o, rng, d.actividades, d.recursos, recursos);
    static const char *const unidades[] = {"un", "m2", "m3", "kg", "h", "ml", "l", "vg"};

    // Nothing here adds to PrecosDirectos, so the category must come from the rows a new budget
    // starts with.
    const qint64 categoria = o.scalar(QStringLiteral("SELECT MIN(ID) FROM PrecosDirectos")).toLong();
    qint64 ordem = 0;
    int capitulo = 0;
    for (int i = 0; i < d.artigos; ++i) {
        // Headings and articles share one running ordem, which places a heading just before its
        // articles. With 50 articles per chapter, the first heading is 1, its articles 2 to 51,
        // the second heading 52 and article 2.1 is 53.
        if (i % d.artigosPorCapitulo == 0) {
            Artigo c;
            c.ordem = ++ordem;
            c.bold = true;
            c.art = QString::number(++capitulo);
            c.descricao = QStringLiteral("CAPÍTULO %1").arg(capitulo);
            NovoArtigo(o, c);
        }
        Artigo a;
        a.ordem = ++ordem;
        // The same 1 for every article; the chapter's number is in the local variable of that name
        // and reaches the row through art and descricao.
        a.capitulo = 1;
        a.art = QStringLiteral("%1.%2").arg(capitulo).arg(i % d.artigosPorCapitulo + 1);
        a.descricao = QStringLiteral("Artigo %1 do capítulo %2, com a descrição que um caderno de encargos teria").arg(i + 1).arg(capitulo);
        a.unidade = QLatin1String(unidades[i % 8]);
        a.quantidade = std::round(real(1, 500) * 100) / 100;
        // A multiplier from 1.10 to 1.30 in whole hundredths, not a percentage.
        a.margem = 1.0 + entre(10, 30) / 100.0;
        // One article in ten, from the first on, has a direct price and its category. It still
        // gets composition lines below like the others.
        if (i % 10 == 0) {
            a.precoDirecto = std::round(real(50, 5000) * 100) / 100 * EscudosPorEuro;
            a.tipoPrecoDirecto = categoria;
        }
        const qint64 id = NovoArtigo(o, a);
        const int actividades = entre(1, 3);
        for (int k = 0; k < actividades; ++k)
            ActividadeEmArtigo(o, id, todas[std::size_t(entre(0, int(todas.size()) - 1))], std::round(real(0.1, 10) * 100) / 100);
        const int proprios = entre(0, 2);
        for (int k = 0; k < proprios; ++k)
            RecursoEmArtigo(o, id, recursos[std::size_t(entre(0, d.recursos - 1))], std::round(real(0.1, 10) * 100) / 100);
    }
    t.commit();
    o.close();
}

// Uses the same tables and layering as a budget, without articles. The resource IDs go into lista
// only because Composicoes needs somewhere to put them.
void GeraBaseDados(const QString &caminhoBaseDados, int actividades, int recursos)
{
    const QString baseDadosAntes = CaminhoBaseDados;
    CaminhoBaseDados = caminhoBaseDados;
    BasesDeDados::CriarBaseDados();
    CaminhoBaseDados = baseDadosAntes;

    db::Database bd = db::Database::open(caminhoBaseDados);
    db::Transaction t(bd);
    std::mt19937 rng(20250302);
    std::vector<qint64> lista;
    Composicoes(bd, rng, actividades, recursos, lista);
    t.commit();
    bd.close();
}

OrcamentoAberto::OrcamentoAberto(const QString &caminho)
    : m_antes(DbOrcamento)
    , m_caminhoAntes(CaminhoOrcamento)
{
    CaminhoOrcamento = caminho;
    DbOrcamento = db::Database::open(CaminhoOrcamento);
}

// Objects of this type must be destroyed in reverse order of creation, as nested scopes do, since
// each puts back what it found.
OrcamentoAberto::~OrcamentoAberto()
{
    DbOrcamento.close();
    DbOrcamento = m_antes;
    CaminhoOrcamento = m_caminhoAntes;
}

} // namespace GeradorOrcamento
