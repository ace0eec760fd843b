/*
 * Checks how a plan is scheduled: the reading of link lags, the sorting of links into active,
 * cyclic, unknown and orphan ones, the forward sweep that gives starts and finishes, and the
 * backward sweep that gives latest starts and critical tasks. Tests that need a network fill a
 * RedePlano with chapters, sub-tasks and links, run corre with the project start and then read
 * datas, resultado or grafo, so corre comes before those reads. Expected dates are written out or
 * summed with SomaDiasUteis. The last test compares the sweeps with a plain recursive model on
 * random networks.
 */
#include "planning/RedePlano.h"

#include "common/FuncoesPublicasDatas.h"

#include <QRandomGenerator>

using FuncoesPublicas::SomaDiasUteis;
using planning::Desfasamento;
using planning::EstadoLigacao;
using planning::IdNo;

// Days are rounded with halves to even, so 2,5d is 2 and 3,5d is 4, while a percentage is rounded
// down: 33% of 3 days is 0.99 and gives 0, and -10% of 5 days is -0.5 and gives -1. A bare number
// means days, and an empty text is a valid lag of 0. Nine digits are still read, ten are refused.
TEST(SchedulerTest, LagsReadAsDaysOrAShareOfThePredecessor)
{
    const struct
    {
        const char *texto;
        qint64 duracao; // of the predecessor
        qint64 dias;
        bool valido;
    } casos[] = {
        {"5d", 5, 5, true},      {"5D", 5, 5, true},      {" -3d ", 5, -3, true},  {"2,5d", 5, 2, true},
        {"3,5d", 5, 4, true},    {"2.5d", 5, 2, true},    {"-2,5d", 5, -2, true},  {"0,51d", 5, 1, true},
        {"50%", 5, 2, true},     {"-10%", 5, -1, true},   {"33%", 3, 0, true},     {"100%", 7, 7, true},
        {"12,5%", 8, 1, true},   {"50%", 0, 0, true},     {"7", 5, 7, true},       {"", 5, 0, true},
        {"abc", 5, 0, false},    {"5x", 5, 0, false},     {"d", 5, 0, false},      {"%", 5, 0, false},
        {"1e3d", 5, 0, false},   {"5 dias", 5, 0, false}, {"1234567890d", 5, 0, false},
        {"+2d", 5, 2, true},     {"2 d", 5, 2, true},     {"5.", 5, 5, true},      {",5d", 5, 0, true},
        {"123456789d", 5, 123456789, true},               {"0,1234567d", 5, 0, false},
        {"-", 5, 0, false},      {".d", 5, 0, false},     {"1,2,3d", 5, 0, false}, {"--2d", 5, 0, false},
        {"\u0663d", 5, 0, false},
    };
    for (const auto &c : casos) {
        const Desfasamento d = Desfasamento::le(QString::fromUtf8(c.texto));
        EXPECT_EQ(d.valido(), c.valido) << c.texto;
        // A refused text must also give 0 days, because its link still takes part in the schedule.
        EXPECT_EQ(d.dias(c.duracao), c.dias) << c.texto;
    }
    // A share of a huge duration stays within what still leaves the range of dates.
    EXPECT_EQ(Desfasamento::le(QStringLiteral("999999999%")).dias(2000000000), qint64(1) << 40);
}

// The sweeps add working days to every day of the week, forward and back, as the calendar does.
TEST(SchedulerTest, FinishesAndLatestStartsAreTheCalendarsWorkingDaySums)
{
    // No chapter here is linked, so each keeps its own start. Every weekday meets each duration
    // from -12 to 31, which makes 308 rows in one network, zero and negative durations among them.
    RedePlano r;
    std::vector<std::pair<IdNo, std::pair<QDate, qint64>>> tarefas;
    for (int dia = 0; dia < 7; ++dia)
        for (qint64 duracao = -12; duracao <= 31; ++duracao)
            tarefas.push_back({r.capitulo(1, kSegunda.addDays(dia), duracao), {kSegunda.addDays(dia), duracao}});
    const planning::ResultadoCalendario &res = r.corre(kSegunda);
    // A project finishes no earlier than it starts, so the expected finish begins at the project
    // start.
    QDate fim = kSegunda;
    for (const auto &[no, inicioDuracao] : tarefas) {
        EXPECT_EQ(r.datas(no).fim, SomaDiasUteis(inicioDuracao.second, inicioDuracao.first));
        fim = std::max(fim, SomaDiasUteis(inicioDuracao.second, inicioDuracao.first));
    }
    // The latest starts are counted back from this finish, so comparing them is pointless when it
    // is wrong.
    ASSERT_EQ(res.fimProjecto, fim);
    for (const auto &[no, inicioDuracao] : tarefas)
        EXPECT_EQ(r.datas(no).inicioMaisTarde, SomaDiasUteis(-inicioDuracao.second, fim)) << inicioDuracao.second;
    // And from every day of the week to the project's finish.
    for (int dia = 0; dia < 7; ++dia) {
        // With a single task in the network, its finish is the project's, so the backward count
        // begins from a finish that depends on that weekday alone.
        RedePlano u;
        const QDate inicio = kSegunda.addDays(dia);
        const IdNo a = u.capitulo(1, inicio, 9);
        u.corre(kSegunda);
        EXPECT_EQ(u.resultado.fimProjecto, SomaDiasUteis(9, inicio));
        EXPECT_EQ(u.datas(a).inicioMaisTarde, SomaDiasUteis(-9, SomaDiasUteis(9, inicio)));
    }
}

// A network reads each distinct lag text once: every link still carries the lag of its own text,
// among more short texts than it keeps, more long ones, and texts alike but for a character.
TEST(SchedulerTest, EveryLinkKeepsTheLagOfItsOwnText)
{
    RedePlano r;
    const IdNo p = r.capitulo(1, kSegunda, 7);
    std::vector<QString> textos;
    // Even numbers become days and odd ones percentages: 0d, 1%, 2d and so on up to 39%.
    for (int i = 0; i < 40; ++i)
        textos.push_back(QString::number(i) + (i % 2 ? QStringLiteral("%") : QStringLiteral("d")));
    for (int i = 0; i < 12; ++i)
        textos.push_back(QStringLiteral("%1,5%").arg(100 + i));
    // The next four differ little from ordinary texts: a null character at the end, a digit that
    // is not ASCII, a character beyond Latin-1 before the d, and a capital D. A lookup that
    // compared texts loosely could give one link the lag of another.
    textos.push_back(QStringLiteral("0d") + QChar(0));
    textos.push_back(QStringLiteral("\u0663d"));
    textos.push_back(QString(QChar(0x10A0)) + QLatin1Char('d'));
    textos.push_back(QStringLiteral("0D"));
    // There are 56 texts, and 5 shares no factor with 56, so each pass uses every text once but
    // out of list order. The second and third passes, shifted by one, ask again for texts that
    // have already been read.
    for (int volta = 0; volta < 3; ++volta)
        for (std::size_t i = 0; i < textos.size(); ++i)
            r.liga(p, r.capitulo(1, kSegunda, 3), QStringLiteral("CI"), textos[(i * 5 + std::size_t(volta)) % textos.size()]);
    r.corre(kSegunda);
    // Index i pairs a link of the graph with the text it was made from, which holds only if no
    // link was dropped.
    ASSERT_EQ(r.grafo.ligacoes().size(), r.ligacoes.size());
    for (std::size_t i = 0; i < r.ligacoes.size(); ++i) {
        const Desfasamento lido = Desfasamento::le(r.ligacoes[i].valor);
        EXPECT_EQ(r.grafo.ligacoes()[i].desfasamento.valido(), lido.valido()) << r.ligacoes[i].valor.toStdString();
        // Seven days is the predecessor's duration, so percentages are compared on the base that
        // the sweeps use.
        EXPECT_EQ(r.grafo.ligacoes()[i].desfasamento.dias(7), lido.dias(7)) << r.ligacoes[i].valor.toStdString();
    }
}

// The count from P's start is 5 + lag for CI, lag for II, lag - 3 for IC and 5 - 3 + lag for CC.
// CC with 2d gives 4, which from Monday 4 March is Thursday the 7th. For II, a count of 1 is the
// Monday itself and a count of 0 the Tuesday.
TEST(SchedulerTest, EachLinkTypePlacesItsSuccessor)
{
    // P starts on a Monday and lasts 5 days (its finish shows the Sunday); S lasts 3 days.
    const struct
    {
        const char *tipo;
        const char *valor;
        QDate inicio;
    } casos[] = {
        {"CI", "0d", QDate(2024, 3, 10)},  {"CI", "1d", QDate(2024, 3, 11)},  {"CI", "", QDate(2024, 3, 10)},
        {"CI", "5", QDate(2024, 3, 17)},   {"CI", "50%", QDate(2024, 3, 12)}, {"CI", "-10%", QDate(2024, 3, 7)},
        {"CI", "abc", QDate(2024, 3, 10)}, {"II", "0d", QDate(2024, 3, 5)},   {"II", "1d", QDate(2024, 3, 4)},
        {"II", "2d", QDate(2024, 3, 5)},   {"II", "2,5d", QDate(2024, 3, 5)}, {"II", "3,5d", QDate(2024, 3, 7)},
        {"IC", "0d", QDate(2024, 2, 29)},  {"CC", "0d", QDate(2024, 3, 5)},   {"CC", "2d", QDate(2024, 3, 7)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.valor);
        RedePlano r;
        const IdNo p = r.capitulo(1, kSegunda, 5);
        // S's own date is later than every expected start, which shows that a link replaces the
        // successor's start and does not merely push it later.
        const IdNo s = r.capitulo(1, QDate(2024, 5, 6), 3);
        r.liga(p, s, QString::fromLatin1(c.tipo), QString::fromUtf8(c.valor));
        // The project starts long before P, so its start cannot hold back a successor placed
        // before P, such as the 29 February of IC.
        r.corre(QDate(2024, 1, 1));
        EXPECT_EQ(r.datas(s).inicio, c.inicio);
        EXPECT_EQ(r.datas(p).inicio, kSegunda);
        // Only abc is listed as unreadable; its link still acts, with a lag of 0.
        EXPECT_EQ(r.grafo.ligacoesDesfasamentoInvalido().size(), std::size_t(qstrcmp(c.valor, "abc") == 0));
    }
}

// Both links count 5 - 30 = -25 working days from 4 March, which is 30 January. The sub-task goes
// there, while the chapter is held at the project start.
TEST(SchedulerTest, ALinkedChapterNeverStartsBeforeTheProjectButASubTaskCan)
{
    RedePlano r;
    const IdNo p = r.capitulo(1, kSegunda, 5);
    const IdNo t = r.capitulo(1, QDate(2024, 4, 1), 5);
    const IdNo s = r.subtarefa(t, QDate(2024, 4, 1), 2);
    r.liga(p, t, QStringLiteral("CI"), QStringLiteral("-30d"));
    r.liga(p, s, QStringLiteral("CI"), QStringLiteral("-30d"));
    r.corre(kSegunda);
    EXPECT_EQ(r.datas(t).inicio, kSegunda);
    EXPECT_EQ(r.datas(s).inicio, QDate(2024, 1, 30));
}

// A task is critical when its latest start equals its start. Tasks a and b end on the same Sunday,
// but 4 days counted back from it give Wednesday 6 March, a day after b starts, so b has room and
// a has none.
TEST(SchedulerTest, TheFinishAndTheLatestStartsMarkTheCriticalTasks)
{
    RedePlano r;
    const IdNo a = r.capitulo(1, kSegunda, 5);                 // ends on Sunday 10 March
    const IdNo b = r.capitulo(1, QDate(2024, 3, 5), 4);        // a Tuesday: ends that Sunday too
    const IdNo m = r.capitulo(1, QDate(2024, 3, 6), 0);        // a milestone
    const IdNo cedo = r.capitulo(1, QDate(2024, 1, 8), 2);     // long before the project start
    const planning::ResultadoCalendario &res = r.corre(kSegunda);
    EXPECT_EQ(res.fimProjecto, QDate(2024, 3, 10));
    EXPECT_EQ(r.datas(a).inicioMaisTarde, kSegunda);
    EXPECT_TRUE(res.critico(r.linha(a)));
    EXPECT_EQ(r.datas(b).inicioMaisTarde, QDate(2024, 3, 6));
    EXPECT_FALSE(res.critico(r.linha(b)));
    // With 0 days the finish is the day after the start, and the latest start is the day after the
    // project's finish.
    EXPECT_EQ(r.datas(m).fim, QDate(2024, 3, 7));
    EXPECT_EQ(r.datas(m).inicioMaisTarde, QDate(2024, 3, 11));
    EXPECT_FALSE(res.critico(r.linha(m)));
    // A chapter without links keeps its own start even before the project's.
    EXPECT_EQ(r.datas(cedo).inicio, QDate(2024, 1, 8));

    // Nothing after the project start: the finish is the start itself.
    RedePlano s;
    // This task is over by January, so it cannot set the project's finish.
    s.capitulo(1, QDate(2024, 1, 8), 2);
    EXPECT_EQ(s.corre(kSegunda).fimProjecto, kSegunda);
}

// An absent start and 30 December 1899 both count as no date: such a chapter takes the project
// start and 20 days, even though 3 were given. A row with a start but no duration keeps the start
// and gets 20 days.
TEST(SchedulerTest, RowsWithoutDatesTakeTheDefaultsBeforeTheirLinksAreFollowed)
{
    RedePlano r;
    const IdNo novo = r.capitulo(1, QDate(), 3);
    const IdNo zero = r.capitulo(1, QDate(1899, 12, 30), 3);
    const IdNo semDuracao = r.capitulo(1, QDate(2024, 3, 5), std::nullopt);
    const IdNo depois = r.capitulo(1, QDate(2024, 1, 1), 2);
    const IdNo sub = r.subtarefa(depois, QDate(), std::nullopt);
    // With 20 days novo places depois on Sunday 31 March; with the 3 it was given it would be 6
    // March.
    r.liga(novo, depois, QStringLiteral("CI"), QStringLiteral("0d"));
    r.corre(kSegunda);
    for (const IdNo &n : {novo, zero}) {
        EXPECT_EQ(r.datas(n).inicio, kSegunda);
        EXPECT_EQ(r.datas(n).duracao, 20);
    }
    EXPECT_EQ(r.datas(semDuracao).inicio, QDate(2024, 3, 5));
    EXPECT_EQ(r.datas(semDuracao).duracao, 20);
    EXPECT_EQ(r.datas(sub).inicio, kSegunda);
    EXPECT_EQ(r.datas(sub).duracao, 20);
    // The successor of a new chapter already sees its 20 days.
    EXPECT_EQ(r.datas(depois).inicio, QDate(2024, 3, 31));
}

// Chapter pai heads filho and filho heads sub, so both are summaries and their own 10 days are set
// aside. The sweeps see 0 days, which from 4 March finish on the 5th.
TEST(SchedulerTest, ChaptersThatHeadRowsAreSummariesAndLastNothingInTheSweeps)
{
    RedePlano r;
    const IdNo pai = r.capitulo(1, kSegunda, 10);
    const IdNo filho = r.capitulo(2, kSegunda, 10);
    const IdNo sub = r.subtarefa(filho, kSegunda, 3);
    const IdNo fundo = r.capitulo(150, kSegunda, 3); // deeper than a sub-task: a sub-task heads nothing
    const IdNo ultimo = r.capitulo(1, kSegunda, 4);
    r.corre(kSegunda);
    const std::pair<IdNo, bool> resumos[] = {{pai, true}, {filho, true}, {sub, false}, {fundo, false}, {ultimo, false}};
    for (const auto &[no, resumo] : resumos)
        EXPECT_EQ(r.plano[r.linha(no)].resumo, resumo) << r.plano[r.linha(no)].nome.toStdString();
    EXPECT_EQ(r.datas(pai).duracao, 0);
    EXPECT_EQ(r.datas(pai).fim, QDate(2024, 3, 5));
    EXPECT_EQ(r.datas(ultimo).duracao, 4);
}

TEST(SchedulerTest, CyclesUnknownTypesAndLostEndsAreSetApartAndTheRestIsScheduled)
{
    RedePlano r;
    const IdNo a = r.capitulo(1, kSegunda, 5, QStringLiteral("A"));
    const IdNo b = r.capitulo(1, QDate(2024, 3, 11), 5, QStringLiteral("B"));
    const IdNo c = r.capitulo(1, kSegunda, 5, QStringLiteral("C"));
    const IdNo d = r.capitulo(1, kSegunda, 2, QStringLiteral("D"));
    const IdNo e = r.capitulo(1, QDate(2024, 4, 1), 2, QStringLiteral("E"));
    r.liga(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    r.liga(b, a, QStringLiteral("CI"), QStringLiteral("0d"));
    // A link from a row to itself is a cycle of one row.
    r.liga(c, c, QStringLiteral("II"), QStringLiteral("0d"));
    // Task b is on a cycle but this link is not, so it stays active: b keeps 11 March and its 5
    // days place d on Sunday the 17th.
    r.liga(b, d, QStringLiteral("CI"), QStringLiteral("0d"));
    // An unknown type does not count as a link into e, so e must keep 1 April and not fall back to
    // the project start.
    r.liga(a, e, QStringLiteral("XX"), QStringLiteral("0d"));
    // No row is sub-task 77, so this link has no successor. Links are numbered from 1 in the order
    // they are added, which makes it number 6.
    r.liga(a, IdNo{77, true}, QStringLiteral("CI"), QStringLiteral("0d"));
    r.corre(kSegunda);

    ASSERT_EQ(r.grafo.ciclos().size(), 2u);
    EXPECT_EQ(r.grafo.ciclos()[0], (std::vector<int>{r.linha(a), r.linha(b)}));
    EXPECT_EQ(r.grafo.ciclos()[1], std::vector<int>{r.linha(c)});
    const EstadoLigacao estados[] = {EstadoLigacao::NoCiclo, EstadoLigacao::NoCiclo, EstadoLigacao::NoCiclo,
                                     EstadoLigacao::Activa, EstadoLigacao::TipoDesconhecido, EstadoLigacao::Orfa};
    for (std::size_t i = 0; i < std::size(estados); ++i)
        EXPECT_EQ(r.grafo.ligacoes()[i].estado, estados[i]) << "link " << i + 1;
    EXPECT_EQ(r.grafo.ligacoesOrfas(), std::vector<qint64>{6});
    // The cycle's tasks keep their own starts; D follows B, E keeps its own start.
    EXPECT_EQ(r.datas(a).inicio, kSegunda);
    EXPECT_EQ(r.datas(b).inicio, QDate(2024, 3, 11));
    EXPECT_EQ(r.datas(c).inicio, kSegunda);
    EXPECT_EQ(r.datas(d).inicio, QDate(2024, 3, 17));
    EXPECT_EQ(r.datas(e).inicio, QDate(2024, 4, 1));
}

// Ids next to each other (step 1) and ids 2^40 apart must give the same answers. Chapter 3 and
// sub-task 3 share a number, so a row is known by its number together with its kind.
TEST(SchedulerTest, TasksAreFoundByTheirIdsWhetherCloseTogetherOrScattered)
{
    for (const qint64 salto : {qint64(1), qint64(1) << 40}) {
        SCOPED_TRACE(salto);
        std::vector<planning::LinhaEstrutura> linhas;
        for (const auto &[id, sub] : {std::pair{qint64(3), false}, {3 + salto, false}, {3, true}, {3 + 2 * salto, false}}) {
            planning::LinhaEstrutura l;
            l.no = {id, sub};
            l.nivel = sub ? planning::kNivelSubTarefa : 1;
            l.inicio = kSegunda;
            l.duracao = 5;
            linhas.push_back(l);
        }
        const planning::EstruturaPlano plano = planning::EstruturaPlano::dasLinhas(linhas);
        const planning::GrafoPlanoCapitulos grafo(plano, {});
        for (int i = 0; i < plano.size(); ++i)
            EXPECT_EQ(grafo.indexOf(plano[i].no), i);
        // Three misses: a sub-task whose number only a chapter has, a number above the largest and
        // one below the smallest.
        EXPECT_EQ(grafo.indexOf(IdNo{3 + salto, true}), -1);
        EXPECT_EQ(grafo.indexOf(IdNo{3 + 3 * salto, false}), -1);
        EXPECT_EQ(grafo.indexOf(IdNo{2, false}), -1);
    }
}

// Row longa leaves the range through its duration; salto and depois are both named because the lag
// between them does. None of these dates enters the project's finish, which stays on 10 March.
TEST(SchedulerTest, ADateOutOfRangeIsNamedAndTheRestIsScheduled)
{
    RedePlano r;
    const IdNo longa = r.capitulo(1, kSegunda, 2000000000);
    const IdNo salto = r.capitulo(1, kSegunda, 5);
    const IdNo depois = r.capitulo(1, kSegunda, 5);
    const IdNo normal = r.capitulo(1, kSegunda, 5);
    r.liga(salto, depois, QStringLiteral("CI"), QStringLiteral("999999999d"));
    const planning::ResultadoCalendario &res = r.corre(kSegunda);
    EXPECT_EQ(res.foraDoIntervalo, (std::vector<int>{r.linha(longa), r.linha(salto), r.linha(depois)}));
    EXPECT_EQ(res.fimProjecto, QDate(2024, 3, 10));
    EXPECT_FALSE(r.datas(longa).fim.isValid());
    // The unusable link leaves its successor at the project start.
    EXPECT_EQ(r.datas(depois).inicio, kSegunda);
    EXPECT_EQ(r.datas(normal).inicioMaisTarde, kSegunda);
}

// The chain is a, b, sub-task 1, c. criariaCiclo takes the predecessor and then the successor of a
// link not yet made. If the unknown link from c to a counted, c would reach a and the case {a, c}
// would turn true.
TEST(SchedulerTest, ALinkWouldCloseACycleWhenItsSuccessorReachesItsPredecessor)
{
    RedePlano r;
    const IdNo a = r.capitulo(1, kSegunda, 5);
    const IdNo b = r.capitulo(1, kSegunda, 5);
    const IdNo s = r.subtarefa(b, kSegunda, 5); // sub-task 1 beside chapter 1
    const IdNo c = r.capitulo(1, kSegunda, 5);
    r.liga(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    r.liga(b, s, QStringLiteral("II"), QStringLiteral("0d"));
    r.liga(s, c, QStringLiteral("CI"), QStringLiteral("0d"));
    r.liga(c, a, QStringLiteral("XX"), QStringLiteral("0d")); // an unknown type links nothing
    r.corre(kSegunda);
    const struct
    {
        IdNo p, s;
        bool ciclo;
    } casos[] = {{c, a, true}, {s, b, true}, {a, c, false}, {a, a, true}, {c, s, true}, {b, IdNo{1, false}, true},
                 {IdNo{1, true}, a, true}, {IdNo{99, false}, a, false}};
    for (const auto &k : casos)
        EXPECT_EQ(r.grafo.criariaCiclo(k.p, k.s), k.ciclo)
            << k.p.id << "/" << k.p.subTarefa << " -> " << k.s.id << "/" << k.s.subTarefa;
}

namespace {

// The passes as the window has always run them: each follows every path of links from every
// row, in table order, with no memory of what it has seen.
struct ReferenciaRecursiva
{
    // Held by reference, so the network must outlive this model and be complete before corre runs.
    const RedePlano &rede;
    // The three vectors are indexed by table row and sized in corre before either recursion uses
    // them.
    std::vector<QDate> inicio;
    std::vector<qint64> duracao;
    std::vector<QDate> maisTarde;
    QDate fim;

    // Working days from the predecessor's start to the successor's; a percentage lag is taken on
    // the predecessor's duration. With durations 5 and 3 and no lag, CI gives 5, II 0, IC -3, and
    // the last return, for CC, 2.
    qint64 contagem(const planning::LigacaoPlanoCapitulos &l, int p, int s) const
    {
        const qint64 d = Desfasamento::le(l.valor).dias(duracao[std::size_t(p)]);
        const qint64 dp = duracao[std::size_t(p)];
        const qint64 ds = duracao[std::size_t(s)];
        if (l.tipo == QLatin1String("CI"))
            return dp + d;
        if (l.tipo == QLatin1String("II"))
            return d;
        if (l.tipo == QLatin1String("IC"))
            return d - ds;
        return dp - ds + d;
    }

    // Pushes the successors of row p as late as its links ask, then goes on from each one even if
    // it did not move. A row reached by two paths is worked through twice, and the recursion ends
    // only when the network has no cycle.
    void sucessoras(int p)
    {
        for (const planning::LigacaoPlanoCapitulos &l : rede.ligacoes) {
            if (rede.linha(l.de) != p)
                continue;
            const int s = rede.linha(l.para);
            const QDate x = SomaDiasUteis(contagem(l, p, s), inicio[std::size_t(p)]);
            // Starts only move later, so the strictest link wins whatever the order in which links
            // are read.
            if (x > inicio[std::size_t(s)])
                inicio[std::size_t(s)] = x;
            sucessoras(s);
            fim = std::max(fim, SomaDiasUteis(duracao[std::size_t(s)], inicio[std::size_t(s)]));
        }
    }

    // Mirrors sucessoras: the same count is taken back from the successor's latest start, and a
    // predecessor's latest start only moves earlier.
    void predecessoras(int s)
    {
        for (const planning::LigacaoPlanoCapitulos &l : rede.ligacoes) {
            if (rede.linha(l.para) != s)
                continue;
            const int p = rede.linha(l.de);
            const QDate y = SomaDiasUteis(-contagem(l, p, s), maisTarde[std::size_t(s)]);
            if (y < maisTarde[std::size_t(p)])
                maisTarde[std::size_t(p)] = y;
            predecessoras(p);
        }
    }

    void corre(const QDate &projecto)
    {
        const int n = rede.plano.size();
        inicio.resize(std::size_t(n));
        duracao.resize(std::size_t(n));
        maisTarde.resize(std::size_t(n));
        for (int v = 0; v < n; ++v) {
            const planning::LinhaEstrutura &l = rede.plano[v];
            inicio[std::size_t(v)] = l.inicio.isValid() ? l.inicio : projecto;
            // A chapter without a start gets 20 days even if a duration was given; a sub-task in
            // the same case keeps its own.
            duracao[std::size_t(v)] = !l.inicio.isValid() && !l.no.subTarefa ? 20 : l.duracao.value_or(20);
            if (l.resumo)
                duracao[std::size_t(v)] = 0;
            // A row with a link into it gives up its own start for a floor. For a chapter that is
            // the project start; for a sub-task it is so far back that in practice its links alone
            // place it.
            for (const planning::LigacaoPlanoCapitulos &k : rede.ligacoes)
                if (rede.linha(k.para) == v)
                    inicio[std::size_t(v)] = l.no.subTarefa ? QDate(1899, 12, 30) : projecto;
        }
        fim = projecto;
        for (const bool sub : {false, true})
            for (int v = 0; v < n; ++v)
                if (rede.plano[v].no.subTarefa == sub) {
                    sucessoras(v);
                    fim = std::max(fim, SomaDiasUteis(duracao[std::size_t(v)], inicio[std::size_t(v)]));
                }
        // Latest starts are counted back from the finish of the whole project, so this has to wait
        // until the forward pass over all rows is done.
        for (int v = 0; v < n; ++v)
            maisTarde[std::size_t(v)] = SomaDiasUteis(-duracao[std::size_t(v)], fim);
        for (const bool sub : {false, true})
            for (int v = 0; v < n; ++v)
                if (rede.plano[v].no.subTarefa == sub)
                    predecessoras(v);
    }
};

} // namespace

TEST(SchedulerTest, TheSweepsEqualTheRecursivePassesOnRandomNetworks)
{
    // The fixed seed draws the same networks on each run of a build, so the number in the trace
    // leads back to a failing one.
    QRandomGenerator aleatorio(20240304);
    const char *const tipos[] = {"CI", "II", "IC", "CC"};
    // The list includes an unreadable lag, zz, which counts as 0, and a number without a unit.
    const char *const valores[] = {"0d", "1d", "-2d", "3d", "2,5d", "50%", "-10%", "150%", "", "7", "zz"};
    // For the project, dia(-15, 60) gives 17 January to 16 March, so its start can fall before or
    // after those of the tasks.
    const auto dia = [&](int de, int dias) { return QDate(2024, 2, 1).addDays(de + aleatorio.bounded(dias)); };
    for (int caso = 0; caso < 500; ++caso) {
        SCOPED_TRACE(testing::Message() << "network " << caso);
        RedePlano r;
        std::vector<IdNo> nos;
        const int capitulos = 1 + aleatorio.bounded(8);
        for (int c = 0; c < capitulos; ++c) {
            const bool semInicio = aleatorio.bounded(7) == 0;
            const std::optional<qint64> duracao =
                aleatorio.bounded(10) == 0 ? std::nullopt : std::optional<qint64>(aleatorio.bounded(13));
            nos.push_back(r.capitulo(1 + aleatorio.bounded(3), semInicio ? QDate() : dia(0, 60), duracao));
            const IdNo cap = nos.back();
            for (int s = aleatorio.bounded(4); s > 0; --s)
                nos.push_back(r.subtarefa(cap, aleatorio.bounded(10) == 0 ? QDate() : dia(0, 60), aleatorio.bounded(13)));
        }
        // Links go forward in a random order of the rows, so none closes a cycle.
        std::vector<IdNo> ordem = nos;
        std::shuffle(ordem.begin(), ordem.end(), aleatorio);
        const int n = int(ordem.size());
        // Draws up to one and a half links per row, and several may join the same two rows. With a
        // single row there is no later row to link to, so n > 1 keeps the draws below from getting
        // an empty range.
        for (int k = aleatorio.bounded(n * 3 / 2 + 1); k > 0 && n > 1; --k) {
            const int i = aleatorio.bounded(n - 1);
            const int j = i + 1 + aleatorio.bounded(n - 1 - i);
            r.liga(ordem[std::size_t(i)], ordem[std::size_t(j)], QLatin1String(tipos[aleatorio.bounded(4)]),
                   QString::fromUtf8(valores[aleatorio.bounded(int(std::size(valores)))]));
        }
        const QDate projecto = dia(-15, 60);
        const planning::ResultadoCalendario &res = r.corre(projecto);
        // The reference would recurse without end on a cycle, so this is settled before it runs.
        ASSERT_TRUE(r.grafo.ciclos().empty());

        ReferenciaRecursiva ref{r, {}, {}, {}, {}};
        ref.corre(projecto);
        ASSERT_EQ(res.fimProjecto, ref.fim);
        for (int v = 0; v < n; ++v) {
            ASSERT_EQ(res.nos[std::size_t(v)].inicio, ref.inicio[std::size_t(v)]) << "row " << v;
            ASSERT_EQ(res.nos[std::size_t(v)].duracao, ref.duracao[std::size_t(v)]) << "row " << v;
            ASSERT_EQ(res.nos[std::size_t(v)].inicioMaisTarde, ref.maisTarde[std::size_t(v)]) << "row " << v;
        }
    }
}
