/*
 * Checks how a chapter plan is scheduled, from rows in a budget database to the dates stored back
 * in it. The tests lay chapters, sub-tasks and links into orcamento through fixture helpers, call
 * calcula for a CalendarioPlanoCapitulos and compare its result with fixed dates. Computing and
 * storing are separate steps: calcula leaves the database as it was, and gravaNaBase then writes
 * what differs. AvisosPlaneamento lives apart from the calendar because it remembers, from one
 * calculation to the next, which warnings it has already given.
 */
#include "planning/FixturePlano.h"
#include "support/Fixture.h"

using planning::AvisosPlaneamento;
using planning::CalendarioPlanoCapitulos;

namespace {

const QString kArtigos = QStringLiteral("Artigos");
const QString kSub = QStringLiteral("SubTarefas");
const QString kInicio = QStringLiteral("datainicio");
const QString kDuracao = QStringLiteral("duracao");
const QString kMaisTarde = QStringLiteral("datainiciomaistarde");

} // namespace

class ChapterPlanScheduleTest : public FixturePlano
{
protected:
    void SetUp() override
    {
        // The budget made here already has its plan prepared, so the test of a budget without plan
        // tables has to delete the file and create another.
        FixturePlano::SetUp();
        preparaPlano();
    }

    // Counts the links of the base plan only; those of a plan version sit in a table of their own,
    // such as PTSucessoras1.
    qint64 ligacoes() { return orcamento.scalar(QStringLiteral("SELECT count(*) FROM Sucessoras")).toLong(); }
};

TEST_F(ChapterPlanScheduleTest, LookingWritesNothingAndTheWriteBackStoresWhatDiffersOnce)
{
    const IdNo a = capitulo(1, QStringLiteral("Estrutura"));
    const IdNo a1 = capitulo(2, QStringLiteral("Betão"), QDate(2024, 3, 4), 5);
    // These dates do not survive: a2 has a named sub-task, so its start comes from s1 and moves
    // from 5 to 6 March.
    const IdNo a2 = capitulo(2, QStringLiteral("Cofragens"), QDate(2024, 3, 5), 2);
    const IdNo s1 = subtarefa(a2.id, QStringLiteral("Cofragem de pilares"), QDate(2024, 3, 6), 3);
    // Neither an unnamed sub-task nor one of a deleted chapter is a row of the plan: their late
    // finishes must not move it.
    const IdNo semNome = subtarefa(a2.id, QString(), QDate(2024, 6, 3), 50);
    const IdNo orfa = subtarefa(9999, QStringLiteral("De um capítulo apagado"), QDate(2024, 9, 2), 10);
    const qint64 linhaDeArtigo = artigo();
    // The start of 1 February is earlier than the links allow, so b has to be moved.
    const IdNo b = capitulo(1, QStringLiteral("Alvenarias"), QDate(2024, 2, 1), 4);
    ligacao(a1, b, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(s1, b, QStringLiteral("CI"), QStringLiteral("1d"));
    // Links whose end is gone or is no chapter any more.
    const qint64 perdida = ligacao(b, IdNo{424242, true}, QStringLiteral("CI"), QStringLiteral("0d"));
    // With its lag of 30 days this link would push b far beyond 11 March if it were counted.
    const qint64 deArtigo = ligacao(IdNo{linhaDeArtigo, false}, b, QStringLiteral("CI"), QStringLiteral("30d"));
    ligacao(semNome, b, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(orfa, b, QStringLiteral("CI"), QStringLiteral("0d"));

    const qint64 antes = orcamento.totalChanges();
    CalendarioPlanoCapitulos p = calcula();
    EXPECT_EQ(orcamento.totalChanges(), antes);
    ASSERT_EQ(p.estrutura().size(), 5);
    EXPECT_EQ(p.datas().inicio, hoje());
    EXPECT_EQ(p.fimProjecto(), QDate(2024, 3, 14));
    // The graph gives a task's index, and the same index finds its dates in nos.
    const auto linha = [&](const IdNo &n) { return p.resultado().nos[std::size_t(p.grafo().indexOf(n))]; };
    // The later of two links decides: a1, five days from 4 March with no lag, allows 10 March; s1,
    // three days from 6 March with a lag of one day, allows 11 March.
    EXPECT_EQ(linha(b).inicio, QDate(2024, 3, 11));
    EXPECT_TRUE(p.resultado().critico(p.grafo().indexOf(b)));
    EXPECT_EQ(linha(s1).inicioMaisTarde, QDate(2024, 3, 6));
    EXPECT_EQ(linha(a).inicio, QDate(2024, 3, 4));
    // The heading was entered without dates and spans its children: the working days 4 to 8 March
    // and 11 March make six, with the last day counted in.
    EXPECT_EQ(linha(a).duracao, 6);
    EXPECT_EQ(linha(a).fim, QDate(2024, 3, 11));
    EXPECT_GT(p.escritasPendentes(), 0);

    ASSERT_TRUE(p.gravaNaBase(orcamento));
    // What the file must hold after the write-back. semNome is listed to show that a sub-task
    // outside the plan keeps its dates and gets no late start.
    const struct
    {
        const QString &tabela;
        IdNo no;
        QDate inicio;
        qint64 duracao;
        QDate maisTarde;
    } guardados[] = {
        {kArtigos, a, QDate(2024, 3, 4), 6, QDate(2024, 3, 15)},  {kArtigos, a1, QDate(2024, 3, 4), 5, QDate(2024, 3, 3)},
        {kArtigos, a2, QDate(2024, 3, 6), 4, QDate(2024, 3, 15)}, {kSub, s1, QDate(2024, 3, 6), 3, QDate(2024, 3, 6)},
        {kArtigos, b, QDate(2024, 3, 11), 4, QDate(2024, 3, 9)},  {kSub, semNome, QDate(2024, 6, 3), 50, QDate()},
    };
    for (const auto &g : guardados) {
        SCOPED_TRACE(testing::Message() << g.tabela.toStdString() << " " << g.no.id);
        EXPECT_EQ(data(g.tabela, kInicio, g.no.id), g.inicio);
        EXPECT_EQ(campo(g.tabela, kDuracao, g.no.id), db::Value(g.duracao));
        EXPECT_EQ(data(g.tabela, kMaisTarde, g.no.id), g.maisTarde);
    }
    // The lost links go; those to tasks that are no rows stay.
    EXPECT_TRUE(campo(QStringLiteral("Sucessoras"), QStringLiteral("ID"), perdida).isNull());
    EXPECT_TRUE(campo(QStringLiteral("Sucessoras"), QStringLiteral("ID"), deArtigo).isNull());
    // Six links were made and two removed, perdida and deArtigo; the links from semNome and orfa
    // are among the four left.
    EXPECT_EQ(ligacoes(), 4);
    EXPECT_EQ(PropriedadesOrcamento::Ler(orcamento, 17), db::Value("2024-03-01"));

    // The next refresh finds the file in step and writes nothing.
    const qint64 depois = orcamento.totalChanges();
    CalendarioPlanoCapitulos outra = calcula();
    EXPECT_EQ(outra.escritasPendentes(), 0);
    EXPECT_TRUE(outra.gravaNaBase(orcamento));
    EXPECT_EQ(orcamento.totalChanges(), depois);
}

TEST_F(ChapterPlanScheduleTest, APlanVersionIsScheduledOnItsOwnCopies)
{
    const IdNo a = capitulo(1, QStringLiteral("Estrutura"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("Alvenarias"), QDate(2024, 3, 4), 5);
    planning::escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    // The copy comes before the link is inserted, so the link exists in version 1 alone. Rows keep
    // their ids in the copy, which is why a.id and b.id serve for both plans.
    planning::copiaPlano(orcamento, 0, 1);
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PTSucessoras1 (tarefa, sucessora, tipo, valor) VALUES (?, ?, 'CI', '0d')"),
                      {a.id, b.id});

    CalendarioPlanoCapitulos versao = calcula(1);
    EXPECT_EQ(versao.datas().inicio, QDate(2024, 3, 4)); // the plan before it
    ASSERT_TRUE(versao.gravaNaBase(orcamento));
    EXPECT_EQ(data(QStringLiteral("PTArtigos1"), kInicio, b.id), QDate(2024, 3, 10));
    // The base plan has no link and was not written, so b still starts there on the date entered.
    EXPECT_EQ(data(kArtigos, kInicio, b.id), QDate(2024, 3, 4));
    EXPECT_EQ(PropriedadesOrcamento::Ler(orcamento, 18), db::Value("2024-03-04"));
}

TEST_F(ChapterPlanScheduleTest, ACycleIsNamedOnceItsLinksStayAndTheRestIsScheduled)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 11), 5);
    const IdNo c = capitulo(1, QStringLiteral("C"), QDate(2024, 3, 4), 3);
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(b, a, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(b, c, QStringLiteral("CI"), QStringLiteral("0d"));

    AvisosPlaneamento avisos;
    CalendarioPlanoCapitulos p = calcula();
    EXPECT_EQ(avisos.novos(p), QStringList(Linguagens2::Traduz(6400) + QStringLiteral("\n\n1 - A, 2 - B")));
    // The link from b to c is outside the ring and still counts: five days from 11 March put c on
    // 17 March, just as five days from 4 March lead to 10 March.
    EXPECT_EQ(p.resultado().nos[std::size_t(p.grafo().indexOf(c))].inicio, QDate(2024, 3, 17));
    ASSERT_TRUE(p.gravaNaBase(orcamento));
    EXPECT_EQ(ligacoes(), 3);
    EXPECT_EQ(data(kArtigos, kInicio, a.id), QDate(2024, 3, 4));

    // The same cycle found again by a new calculation is not reported twice.
    EXPECT_TRUE(avisos.novos(calcula()).isEmpty());
    ligacao(c, c, QStringLiteral("II"), QStringLiteral("0d"));
    // A task linked to itself is a cycle of one. Once something new turns up, the message lists
    // all the cycles again, including the one already told.
    EXPECT_EQ(avisos.novos(calcula()), QStringList(Linguagens2::Traduz(6400) + QStringLiteral("\n\n1 - A, 2 - B\n3 - C")));
}

// A ring of 1,001 linked tasks made one message of 20,218 characters, taller than the screen:
// each cycle names its first five tasks and how many more, and the message its first ten cycles.
TEST_F(ChapterPlanScheduleTest, AHugeCycleAndManyCyclesAreNamedInAMessageOfAFewLines)
{
    {
        // One transaction takes all 1,012 chapters and 1,012 links, and it is committed and gone
        // before calcula reads them.
        db::Transaction t(orcamento);
        std::vector<IdNo> anel;
        for (int i = 0; i < 1001; ++i)
            anel.push_back(capitulo(1, QStringLiteral("Tarefa %1").arg(i), QDate(2024, 3, 4), 1));
        // The modulo closes the ring: the last task, at index 1000, links back to index 0.
        for (std::size_t i = 0; i < anel.size(); ++i)
            ligacao(anel[i], anel[(i + 1) % anel.size()], QStringLiteral("CI"), QStringLiteral("0d"));
        for (int i = 0; i < 11; ++i) {
            const IdNo so = capitulo(1, QStringLiteral("Sozinha %1").arg(i), QDate(2024, 3, 4), 1);
            ligacao(so, so, QStringLiteral("II"), QStringLiteral("0d"));
        }
        t.commit();
    }
    AvisosPlaneamento avisos;
    const QStringList mensagens = avisos.novos(calcula());
    ASSERT_EQ(mensagens.size(), 1);
    const QString cabeca = Linguagens2::Traduz(6400) + QStringLiteral("\n\n");
    ASSERT_TRUE(mensagens[0].startsWith(cabeca));
    const QStringList linhas = mensagens[0].mid(cabeca.size()).split(QLatin1Char('\n'));
    // Ten cycles, then how many more; the ring among them with its first five tasks.
    ASSERT_EQ(linhas.size(), 11);
    // The ring and eleven self-linked tasks make twelve cycles; ten are named, which leaves two.
    EXPECT_EQ(linhas.back(), Linguagens2::Traduz(7831).arg(2));
    int aneis = 0;
    for (const QString &l : linhas.mid(0, 10)) {
        // A self-linked task gives a line with one name. The ring's line splits into six parts:
        // five names and the count of the rest, 1001 - 5 = 996.
        const QStringList nomes = l.split(QStringLiteral(", "));
        if (nomes.size() == 1)
            continue;
        ++aneis;
        ASSERT_EQ(nomes.size(), 6) << l.toStdString();
        EXPECT_EQ(nomes.back(), Linguagens2::Traduz(7831).arg(996));
    }
    EXPECT_LE(aneis, 1);
    EXPECT_LT(mensagens[0].size(), cabeca.size() + 11 * 200);
}

TEST_F(ChapterPlanScheduleTest, LagsAndTypesNotUnderstoodAreNamedOnce)
{
    // The language is global state and the expected texts depend on it. Only EXPECT_ checks are
    // used below, as a failing ASSERT_ would leave the test before the last line puts the language
    // back.
    IdiomaActual = 2;
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 4), 5);
    const IdNo c = capitulo(1, QStringLiteral("C"), QDate(2024, 3, 25), 5);
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("dois dias"));
    ligacao(a, c, QStringLiteral("FS"), QStringLiteral("0d"));

    AvisosPlaneamento avisos;
    const CalendarioPlanoCapitulos p = calcula();
    // One message per kind of problem, lags before types, quoting the link as it was entered.
    EXPECT_EQ(avisos.novos(p), QStringList({Linguagens2::Traduz(6401) + QStringLiteral("\n\nFrom 1 - A to 2 - B: CI dois dias"),
                                            Linguagens2::Traduz(6402) + QStringLiteral("\n\nFrom 1 - A to 3 - C: FS 0d")}));
    // A lag that cannot be read counts as none: the link still holds and b starts on 10 March, as
    // it would with 0d.
    EXPECT_EQ(p.resultado().nos[std::size_t(p.grafo().indexOf(b))].inicio, QDate(2024, 3, 10));
    EXPECT_EQ(p.resultado().nos[std::size_t(p.grafo().indexOf(c))].inicio, QDate(2024, 3, 25));
    EXPECT_TRUE(avisos.novos(calcula()).isEmpty());
    IdiomaActual = 1;
}

TEST_F(ChapterPlanScheduleTest, ALockedBudgetWithoutPlanTablesIsScheduledAndLeftByteForByte)
{
    // A budget whose plan was never opened: no plan tables, no planning fields in Artigos.
    orcamento.close();
    QFile::remove(caminho());
    BasesDeDados::CriarOrcamento();
    orcamento = db::Database::open(caminho());
    capitulo(1, QStringLiteral("Estrutura"));
    capitulo(1, QStringLiteral("Alvenarias"));
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    // Closed before its bytes are taken, here and at the end, so that both readings compare the
    // file with no connection open.
    orcamento.close();
    const QByteArray antes = bytes();

    orcamento = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // On a read-only budget the missing tables are no error, and the calculation has to manage
    // without them.
    EXPECT_TRUE(planning::garanteTabelas(orcamento).isEmpty());
    CalendarioPlanoCapitulos p = calcula();
    ASSERT_EQ(p.estrutura().size(), 2);
    for (const planning::DatasNo &d : p.resultado().nos) {
        EXPECT_EQ(d.inicio, hoje());
        // Chapters with no planning data start on the project's first day and last 20 days.
        EXPECT_EQ(d.duracao, 20);
    }
    // Twenty working days from Friday 1 March, the first one included: 1 + 5 + 5 + 5 + 4 ends on
    // Thursday 28 March.
    EXPECT_EQ(p.fimProjecto(), QDate(2024, 3, 28));
    EXPECT_GT(p.escritasPendentes(), 0);
    // Differences are pending, yet the write-back reports false and must leave the file untouched.
    EXPECT_FALSE(p.gravaNaBase(orcamento));
    orcamento.close();
    EXPECT_EQ(bytes(), antes);
}
