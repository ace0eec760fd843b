/*
 * Builds small work plans, has the memorandum documents written from them and reads these back to
 * check text, formatting, headings and pictures. The fixture opens an empty plan in a temporary
 * folder; the tests append tasks, resources and assignments, run the writer and look at the
 * results by position: teams and productivities, way of execution, memorandum. A completed run
 * also reports the missing views in a message, so one answer is queued for each run, and an answer
 * left unused fails the test at the end. A separate test without the fixture covers the helper
 * calculations.
 */
#include "budget/plan/MemoriaPlanoTrabalhos2.h"

#include "budget/PlanoEscrito.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/office/ProjectPlan.h"
#include "support/DocxChecks.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

namespace M = MemoriaPlanoTrabalhos2;
using office::PlanField;

// The start date must stay equal to memoriaInicio, and the 480 minutes a day to the factor used in
// tarefa; changing one alone would shift the expected weeks, dates and durations. Task 0 at
// outline level 0 stands for the project itself, so the plan counts as having no tasks.
const char *const PlanoVazio = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project">
  <StartDate>2026-03-02T08:00:00</StartDate>
  <FinishDate>2026-06-30T17:00:00</FinishDate>
  <MinutesPerDay>480</MinutesPerDay>
  <Tasks>
    <Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
  </Tasks>
</Project>
)";

const QDateTime memoriaInicio(QDate(2026, 3, 2), QTime(8, 0));

} // namespace

class MemoriaPlanoTrabalhos2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        Linguagens2::CarregaTextos();
        // A fatal check, since without an open plan no test body could do anything useful.
        ASSERT_EQ(abrePlanoEscrito(m_plano, m_dir.path(QStringLiteral("plano.xml")), PlanoVazio), office::PlanOpen::Opened);
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("saida")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Imagens")));
        // Progress is recorded instead of shown. Both callbacks write to members of this fixture,
        // so m_progresso must not be used after it is gone.
        m_progresso.barra = [this](int valor, int maximo) { m_barra.emplace_back(valor, maximo); };
        m_progresso.legenda = [this](const QString &t) { m_legendas << t; };
    }
    void TearDown() override
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        // A message that was expected but never shown fails here; the reset then keeps it from
        // reaching the next test.
        EXPECT_TRUE(scriptedHost().pending().isEmpty());
        scriptedHost().reset();
    }

    // A task at the end of the plan, from day inicio after the plan's start, lasting dias.
    office::PlanTask tarefa(const QString &nome, int nivel, double dias, double inicio = 0)
    {
        // Duration and dates are set separately: dias counts working days of 480 minutes, while
        // the dates move in calendar days, the finish by dias rounded up. Thus 1.4 days from day 7
        // run from 09/03 to 11/03. m_ultima moves on so that the next task follows this one.
        office::PlanTask t = m_plano.insertTaskAfter(m_ultima, nome, nivel);
        t.setDurationMinutes(qint64(dias * 480));
        const QDateTime comeco = memoriaInicio.addSecs(qint64(inicio * 86400));
        t.setStart(comeco);
        t.setFinish(comeco.addDays(qint64(std::ceil(dias))));
        m_ultima = t;
        return t;
    }
    // The three documents, the views' pictures missing as they are in this version.
    M::Resultado escreve(std::function<int()> escolha = [] { return 1; })
    {
        // Queued on each call, because each run reports the missing views again. With the default
        // escolha the answer is 1 every time, which keeps the wording fixed.
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("gráfico da mão de obra"));
        return M::Escreve(&m_plano, m_dir.path(QStringLiteral("Imagens")), m_dir.path(QStringLiteral("saida")), escolha, {},
                          m_progresso);
    }
    static QStringList linhas(const QString &docx) { return docxcheck::text(docx).split(QLatin1Char('\n')); }
    QString imagem(const QString &pasta, const QString &nome, int altura)
    {
        QDir(m_dir.path(QStringLiteral("Imagens"))).mkpath(pasta);
        QImage img(40, altura, QImage::Format_RGB32);
        img.fill(Qt::gray);
        // 3780 dots per metre are about 96 per inch, so 96 pixels make 72 points and 400 pixels
        // make 300; the picture size checks rest on this.
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        const QString caminho = m_dir.path(QStringLiteral("Imagens/") + pasta + QLatin1Char('/') + nome);
        EXPECT_TRUE(img.save(caminho, "PNG"));
        return caminho;
    }

    // Declared first and so destroyed last, after the plan that was opened from a file inside it.
    TempDir m_dir;
    office::ProjectPlan m_plano;
    office::PlanTask m_ultima;
    M::Progresso m_progresso;
    std::vector<std::pair<int, int>> m_barra;
    QStringList m_legendas;
};


TEST(MemoriaPlanoTrabalhos2Regras, PicturesPerRowScalesDaysAndWeeks)
{
    // In these cases the first row takes half of the pictures or more, 2 of 4 and 4 of 6, and it
    // still answers 1 when there are none.
    const std::pair<int, int> linhas[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {6, 4}, {0, 1}};
    for (const auto &[total, primeira] : linhas)
        EXPECT_EQ(M::ImagensPrimeiraLinha(total), primeira) << total;
    // Pictures of the second row are halved, but not below 70: 300 gives 150, 100 would give 50
    // and is held at 70, and 50 is even enlarged to 70. At 140 the two rules meet.
    const std::pair<double, double> alturas[] = {{100, 70}, {50, 70}, {300, 150}, {140, 70}};
    for (const auto &[altura, final] : alturas)
        EXPECT_DOUBLE_EQ(altura * M::EscalaSegundaLinha(altura), final) << altura;

    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // The days are written in the memorandum's language, the program's.
    struct Dias
    {
        int idioma;
        double dias;
        const char *texto;
    };
    // The number is rounded first and the noun follows the rounded value: 1.4 becomes 1 and takes
    // the singular, 0.4 becomes 0 and takes the plural.
    const Dias dias[] = {{1, 1, "1 dia útil"}, {1, 0.4, "0 dias úteis"}, {1, 1.4, "1 dia útil"}, {1, 2, "2 dias úteis"},
                         {2, 1, "1 working day"}, {2, 2, "2 working days"}};
    for (const Dias &d : dias) {
        // Texts are loaded for the current language, so a change of IdiomaActual needs a reload to
        // show.
        IdiomaActual = float(d.idioma);
        Linguagens2::CarregaTextos();
        EXPECT_EQ(M::TextoDias(d.dias), QString::fromUtf8(d.texto)) << d.dias;
    }
    // There is no fixture to tidy up after this test, so language, texts and settings are put back
    // by hand.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    FuncoesPublicas::setRegionalSettings(std::nullopt);

    // Weeks count from 1 and change after seven full days: 6 days and 23 hours are still week 1.
    // One day before the start gives 0, which takes rounding down; cutting -1/7 towards zero would
    // give week 1.
    const std::pair<qint64, int> semanas[] = {{0, 1}, {7 * 86400, 2}, {6 * 86400 + 23 * 3600, 1}, {-86400, 0}};
    for (const auto &[segundos, semana] : semanas)
        EXPECT_EQ(M::SemanaInicio(memoriaInicio, memoriaInicio.addSecs(segundos)), semana) << segundos;
}

TEST_F(MemoriaPlanoTrabalhos2Test, APlanWithoutTasksGivesTheTitlesAndNamesTheMissingViewsOnce)
{
    const M::Resultado r = escreve();
    ASSERT_TRUE(r.escrita);
    ASSERT_EQ(r.ficheiros.size(), 3);
    // The three views, each named once by the chart it pictures, not by the plan's name for it.
    EXPECT_EQ(r.omitidos, (QStringList{QStringLiteral("gráfico da mão de obra"), QStringLiteral("gráfico semanal dos equipamentos"),
                                       QStringLiteral("gráfico das tarefas e artigos críticos")}));
    EXPECT_EQ(linhas(r.ficheiros[0]), (QStringList{QStringLiteral(" "), QStringLiteral("EQUIPAS E RENDIMENTOS")}));
    EXPECT_EQ(docxcheck::text(r.ficheiros[1]).trimmed(), QStringLiteral("MODO DE EXECUÇÃO DA OBRA"));
    const QString memoria = docxcheck::text(r.ficheiros[2]);
    EXPECT_TRUE(memoria.contains(QStringLiteral("ATIVIDADES CRÍTICAS")));
    EXPECT_TRUE(memoria.trimmed().endsWith(QStringLiteral("As atividades críticas do presente projeto são as seguintes:")));
    // The bar runs on a scale of 1000 whatever the size of the plan; a maximum of 0 belongs to the
    // call that hides it.
    for (const auto &[valor, maximo] : m_barra)
        EXPECT_TRUE(maximo == 1000 || maximo == 0);
    // However it ends, the bar is hidden and the label says the total again.
    EXPECT_EQ(m_barra.back(), std::make_pair(0, 0));
    EXPECT_EQ(m_legendas.back(), Linguagens2::Traduz(215));
    for (const docxcheck::Paragraph &p : docxcheck::paragraphs(r.ficheiros[2])) {
        EXPECT_TRUE(p.justified);
        EXPECT_EQ(p.lineAtLeast, 330);
    }
}

TEST_F(MemoriaPlanoTrabalhos2Test, TeamsAndProductivitiesLeaveOutWhatCannotBeComputed)
{
    const qint64 pedreiro = m_plano.addResource(QStringLiteral("Pedreiro"), QStringLiteral("m"));
    const qint64 grua = m_plano.addResource(QStringLiteral("Grua"), QStringLiteral("e"));
    office::PlanTask equipa = tarefa(QStringLiteral("Estrutura"), 1, 5);
    equipa.setText(PlanField::Team, QStringLiteral("E1"));
    // Grua is assigned before Pedreiro, yet the team's text must name the labour (m) first and put
    // the equipment (e) under its own line.
    m_plano.addAssignment(equipa, grua, 1);
    m_plano.addAssignment(equipa, pedreiro, 2.5);
    // Quantity divided by days, in four outcomes: 20 / 2 is written as 10,00; 4,8 / 48 is 0,1 and
    // gets no figure; zero days leave just the name; a quantity that is no number drops the task.
    const struct
    {
        const char *nome;
        const char *quantidade;
        double dias;
    } linhasTrabalho[] = {{"Betão", "20", 2}, {"Reboco", "4,8", 48}, {"Pintura", "10", 0}, {"Limpeza", "abc", 1}};
    for (const auto &l : linhasTrabalho) {
        office::PlanTask t = tarefa(QString::fromUtf8(l.nome), 2, l.dias);
        t.setText(PlanField::Quantity, QString::fromUtf8(l.quantidade));
        t.setText(PlanField::Unit, QStringLiteral("m3"));
    }
    const M::Resultado r = escreve();
    const QStringList l = linhas(r.ficheiros[0]);
    const qsizetype e = l.indexOf(QStringLiteral("EQUIPA E1:"));
    ASSERT_GE(e, 0);
    EXPECT_EQ(l.mid(e, 5), (QStringList{QStringLiteral("EQUIPA E1:"), QString(), QStringLiteral("Constituição da Equipa:"),
                                         QStringLiteral("2,5 Pedreiro; "), QStringLiteral("Equipamentos:")}));
    EXPECT_EQ(l[e + 5], QStringLiteral("1 Grua; "));
    EXPECT_EQ(l.count(QStringLiteral("Trabalhos e Rendimentos:")), 1);
    EXPECT_TRUE(l.contains(QStringLiteral("Betão - 10,00 m3/dia")));
    EXPECT_TRUE(l.contains(QStringLiteral("Reboco"))); // exactly 0,1 a day: no figure
    EXPECT_TRUE(l.contains(QStringLiteral("Pintura"))); // no duration: the name alone
    EXPECT_FALSE(docxcheck::text(r.ficheiros[0]).contains(QStringLiteral("Limpeza")));
    const std::vector<docxcheck::Paragraph> p = docxcheck::paragraphs(r.ficheiros[0]);
    const auto titulo = std::find_if(p.begin(), p.end(), [](const auto &q) { return q.text == QStringLiteral("EQUIPA E1:"); });
    ASSERT_NE(titulo, p.end());
    EXPECT_TRUE(titulo->numbered);
    EXPECT_EQ(titulo->boldText, titulo->text);
    // The progress of the first phase counts the tasks: 5 of them, a maximum of 7.
    EXPECT_TRUE(m_legendas.contains(QStringLiteral("(6/6) Equipas 3/7")));
}

TEST_F(MemoriaPlanoTrabalhos2Test, TheProgressLabelsAreInTheUsersLanguage)
{
    office::PlanTask equipa = tarefa(QStringLiteral("Estrutura"), 1, 5);
    equipa.setText(PlanField::Team, QStringLiteral("E1"));
    // One resource of each kind, t, m and e, gives the staff, labour and equipment phases
    // something to report.
    m_plano.addAssignment(equipa, m_plano.addResource(QStringLiteral("Diretor"), QStringLiteral("t")), 1);
    m_plano.addAssignment(equipa, m_plano.addResource(QStringLiteral("Pedreiro"), QStringLiteral("m")), 1);
    m_plano.addAssignment(equipa, m_plano.addResource(QStringLiteral("Grua"), QStringLiteral("e")), 1);
    // SetUp has already loaded the Portuguese texts, so they are loaded again, and the expected
    // message is looked up only afterwards to get it in English. The helper escreve cannot be used
    // here, as it waits for the Portuguese message.
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(16921));
    M::Escreve(&m_plano, m_dir.path(QStringLiteral("Imagens")), m_dir.path(QStringLiteral("saida")), [] { return 1; }, {},
               m_progresso);
    // SetUp reloads the texts but does not set IdiomaActual, so without this the next test would
    // run in English.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    // Only the beginnings are compared, because changing progress text follows them.
    for (const char *rotulo : {"(6/6) Teams ", "(7/6) Tasks ", "(8/6) Technical Staff ", "(9/6) Labour ", "(10/6) Equipment ",
                               "Critical Act. "}) {
        EXPECT_TRUE(std::any_of(m_legendas.begin(), m_legendas.end(),
                                [&](const QString &l) { return l.startsWith(QString::fromUtf8(rotulo)); }))
            << rotulo << qPrintable(m_legendas.join(QLatin1Char('|')));
    }
}

TEST_F(MemoriaPlanoTrabalhos2Test, TheCriticalListNamesExportedTasksByArticleAndDatesTheLastTask)
{
    // Estrutura and Betão have tasks below them, so the list shows them as headings, with a colon
    // and no dates.
    office::PlanTask capitulo = tarefa(QStringLiteral("Estrutura"), 1, 10);
    capitulo.setTotalSlack(0);
    office::PlanTask cabeca = tarefa(QStringLiteral("Betão"), 2, 4);
    cabeca.setTotalSlack(0);
    // Three days after 02/03 and two days long, it is dated 05/03 to 07/03. The origin mark makes
    // it an exported task, whose line opens with the article number.
    office::PlanTask exportada = tarefa(QStringLiteral("Pilares"), 3, 2, 3);
    exportada.setText(PlanField::OriginMark, QStringLiteral("brevantix"));
    exportada.setText(PlanField::ArticleNumber, QStringLiteral("1.2"));
    exportada.setTotalSlack(0);
    // The returned task refers to the one in the plan, so setting the slack on this temporary
    // still changes the plan. Of these last three only Remate is listed: Folgada has slack and
    // "Sem duração" lasts no time.
    tarefa(QStringLiteral("Folgada"), 2, 2).setTotalSlack(4800);
    tarefa(QStringLiteral("Sem duração"), 2, 0).setTotalSlack(0);
    tarefa(QStringLiteral("Remate"), 2, 1, 9).setTotalSlack(0);

    const M::Resultado r = escreve();
    const QStringList l = linhas(r.ficheiros[2]);
    const qsizetype i = l.indexOf(QStringLiteral("As atividades críticas do presente projeto são as seguintes:"));
    ASSERT_GE(i, 0);
    // Starting at i + 2 steps over the introductory sentence and the line after it.
    EXPECT_EQ(l.mid(i + 2), (QStringList{QStringLiteral("Estrutura:"), QStringLiteral("Betão:"),
                                         QStringLiteral("1.2 - Pilares (05/03/2026 a 07/03/2026)"),
                                         QStringLiteral("Remate (11/03/2026 a 12/03/2026)"), QString()}));
    const std::vector<docxcheck::Paragraph> p = docxcheck::paragraphs(r.ficheiros[2]);
    const auto de = [&p](const QString &inicio) {
        return *std::find_if(p.begin(), p.end(), [&](const auto &q) { return q.text.startsWith(inicio); });
    };
    // An exported line has no bold at all; in Remate the name is bold and the dates are not.
    EXPECT_TRUE(de(QStringLiteral("1.2 - Pilares")).boldText.isEmpty());
    EXPECT_EQ(de(QStringLiteral("Remate")).boldText, QStringLiteral("Remate"));
}

TEST_F(MemoriaPlanoTrabalhos2Test, ThePassagesTakeTheTasksPicturesNotesWordingsAndResources)
{
    const qint64 pedreiro = m_plano.addResource(QStringLiteral("Pedreiro"), QStringLiteral("m"));
    const qint64 grua = m_plano.addResource(QStringLiteral("Grua"), QStringLiteral("e"));
    const qint64 servente = m_plano.addResource(QStringLiteral("Servente"), QStringLiteral("m"));
    const qint64 engenheiro = m_plano.addResource(QStringLiteral("Engenheiro"), QStringLiteral("t"));
    m_plano.addResource(QStringLiteral("Topógrafo"), QStringLiteral("t"));
    office::PlanTask a = tarefa(QStringLiteral("Estrutura"), 1, 10);
    a.setText(PlanField::Team, QStringLiteral("E1"));
    // The passage lists resources in the order of these assignments and writes "Equipamentos:"
    // before the first piece of equipment, so Servente, assigned after Grua, comes out behind that
    // line. Engenheiro, of kind t, is left out of the passage and named in the third document.
    m_plano.addAssignment(a, engenheiro, 1);
    m_plano.addAssignment(a, pedreiro, 2);
    m_plano.addAssignment(a, grua, 1);
    m_plano.addAssignment(a, servente, 3);
    office::PlanTask b = tarefa(QStringLiteral("Cofragem"), 2, 1.4, 7);
    b.setNotes(QStringLiteral("Cofragem metálica."));
    // The folder on disk is 01-Cofragem, so the lookup has to match the name without its number.
    b.setText(PlanField::MemoFolder, QStringLiteral("Cofragem"));
    m_plano.addAssignment(b, pedreiro, 1);
    // Having notes is not enough: a task of zero duration gets no passage.
    tarefa(QStringLiteral("Sem duração"), 2, 0).setNotes(QStringLiteral("não aparece"));
    tarefa(QStringLiteral("Alvenarias"), 1, 2, 14);
    tarefa(QStringLiteral("Paredes"), 2, 1, 14);
    imagem(QStringLiteral("01-Cofragem"), QStringLiteral("a.png"), 96);
    imagem(QStringLiteral("01-Cofragem"), QStringLiteral("B.png"), 96);
    imagem(QStringLiteral("01-Cofragem"), QStringLiteral("c.png"), 400);

    int n = 0;
    // The first passage uses up two choices, both 1. From the third call on the answer is 2, which
    // gives Cofragem the other wording.
    const M::Resultado r = escreve([&n] { return ++n <= 2 ? 1 : 2; });
    const QStringList l = linhas(r.ficheiros[1]);
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_FALSE(texto.contains(QStringLiteral("não aparece")));
    // First passage, choices 1 and 1.
    EXPECT_TRUE(texto.contains(QStringLiteral("Estrutura\n(de 02/03/2026 a 12/03/2026)\n\n"
                                              "Esta atividade tem uma duração prevista de 10 dias úteis e será iniciada na 1ª semana da empreitada.\n\n"
                                              "A Equipa afeta à atividade é a equipa E1\n\nOs recursos a utilizar são os seguintes:\n"
                                              "2 Pedreiro; \nEquipamentos:\n1 Grua; 3 Servente; ")));
    // Second passage, choice 2: two pictures, the notes, the third picture.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cofragem\n(de 09/03/2026 a 11/03/2026)\n\n              \nCofragem metálica.\n       \n"
                                              "Esta atividade terá início na 2ª semana e tem uma duração prevista de 1 dia útil.\n"
                                              "Para a execução desta atividade serão ainda incorporados os seguintes recursos:\n1 Pedreiro; ")));
    const auto tamanhos = docxcheck::pictureSizes(r.ficheiros[1]);
    ASSERT_EQ(tamanhos.size(), 3u);
    EXPECT_NEAR(tamanhos[0].second, 72, 0.1);
    EXPECT_NEAR(tamanhos[2].second, 150, 0.1); // 300 points high in the second row: half its size
    // The chapters are numbered headings, bold; a task below them is underlined only.
    const std::vector<docxcheck::Paragraph> p = docxcheck::paragraphs(r.ficheiros[1]);
    // Counted because the checks inside the loop would also pass if neither chapter were in the
    // document.
    int capitulos = 0;
    for (const docxcheck::Paragraph &q : p) {
        if (q.text == QStringLiteral("Estrutura") || q.text == QStringLiteral("Alvenarias")) {
            ++capitulos;
            EXPECT_TRUE(q.numbered);
            EXPECT_EQ(q.boldText, q.text);
        }
        if (q.text == QStringLiteral("Cofragem")) {
            EXPECT_FALSE(q.numbered);
            EXPECT_TRUE(q.boldText.isEmpty());
            EXPECT_EQ(q.underlinedText, q.text);
        }
    }
    EXPECT_EQ(capitulos, 2);
    // Document 3: the technical staff in use, the labour categories and the equipment.
    const QString memoria = docxcheck::text(r.ficheiros[2]);
    EXPECT_TRUE(memoria.contains(QStringLiteral("Engenheiro;")));
    // Topógrafo is a resource of the plan but is assigned to no task, so it does not count as
    // staff in use.
    EXPECT_FALSE(memoria.contains(QStringLiteral("Topógrafo")));
    EXPECT_TRUE(memoria.contains(QStringLiteral("Pedreiro;\nServente;")));
    EXPECT_TRUE(memoria.contains(QStringLiteral("Grua;")));
}

TEST_F(MemoriaPlanoTrabalhos2Test, NoPlanOrAFolderThatCannotBeWrittenStopsBeforeAnyDocument)
{
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5988));
    // Both refused runs receive an empty function for the choice, and calling one would throw, so
    // they have to return before any wording is asked for.
    EXPECT_FALSE(M::Escreve(nullptr, {}, m_dir.path(QStringLiteral("saida")), {}, {}, m_progresso).escrita);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("nao-existe"));
    EXPECT_FALSE(M::Escreve(&m_plano, {}, m_dir.path(QStringLiteral("nao-existe")), {}, {}, m_progresso).escrita);
    // Must come before the two runs below, which write into this same folder.
    EXPECT_TRUE(QDir(m_dir.path(QStringLiteral("saida"))).isEmpty());
    // An earlier memorandum in the folder is never replaced.
    const M::Resultado primeira = escreve();
    // Same plan and same folder, so the file names clash and the second set is numbered (2).
    const M::Resultado segunda = escreve();
    ASSERT_EQ(segunda.ficheiros.size(), 3);
    EXPECT_NE(primeira.ficheiros[0], segunda.ficheiros[0]);
    EXPECT_TRUE(segunda.ficheiros[0].endsWith(QStringLiteral("Equipas e Rendimentos (2).docx")));
}

TEST_F(MemoriaPlanoTrabalhos2Test, TitlesTakeTheHeadingStylesSoNavigationAndContentsFindThem)
{
    const qint64 pedreiro = m_plano.addResource(QStringLiteral("Pedreiro"), QStringLiteral("m"));
    office::PlanTask capitulo = tarefa(QStringLiteral("Estrutura"), 1, 10);
    capitulo.setText(PlanField::Team, QStringLiteral("E1"));
    m_plano.addAssignment(capitulo, pedreiro, 2);
    tarefa(QStringLiteral("Betão"), 2, 4).setNotes(QStringLiteral("Betão C25/30."));
    tarefa(QStringLiteral("Limpeza"), 1, 1, 10);

    const M::Resultado r = escreve();
    ASSERT_EQ(r.ficheiros.size(), 3);
    using Titulos = QList<std::pair<int, QString>>;
    // Collects level and text in document order, so a missing, extra or misplaced title makes the
    // lists differ.
    const auto titulos = [](const QString &docx) {
        Titulos lista;
        for (const docxcheck::Paragraph &p : docxcheck::paragraphs(docx))
            if (p.heading > 0)
                lista.append({p.heading, p.text});
        return lista;
    };
    EXPECT_EQ(titulos(r.ficheiros[0]), (Titulos{{1, QStringLiteral("EQUIPAS E RENDIMENTOS")}, {2, QStringLiteral("EQUIPA E1:")}}));
    // Level 1 is taken by the document's title, so tasks sit one below their outline level:
    // Estrutura at 1 becomes heading 2 and Betão at 2 becomes heading 3.
    EXPECT_EQ(titulos(r.ficheiros[1]), (Titulos{{1, QStringLiteral("MODO DE EXECUÇÃO DA OBRA")},
                                                {2, QStringLiteral("Estrutura")},
                                                {3, QStringLiteral("Betão")},
                                                {2, QStringLiteral("Limpeza")}}));
    EXPECT_EQ(titulos(r.ficheiros[2]), (Titulos{{1, QStringLiteral("MEMÓRIA DO PLANO DE TRABALHOS")},
                                                {2, QStringLiteral("RECURSOS HUMANOS")},
                                                {2, QStringLiteral("EQUIPAMENTOS")},
                                                {2, QStringLiteral("ATIVIDADES CRÍTICAS")}}));
    // The styles change nothing of the look: the titles keep their own format.
    for (const docxcheck::Paragraph &p : docxcheck::paragraphs(r.ficheiros[1])) {
        if (p.text == QStringLiteral("MODO DE EXECUÇÃO DA OBRA")) {
            EXPECT_EQ(p.boldText, p.text);
        }
        if (p.text == QStringLiteral("Estrutura")) {
            EXPECT_TRUE(p.numbered);
        }
    }
}
