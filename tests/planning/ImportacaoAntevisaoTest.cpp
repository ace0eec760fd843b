/*
 * Checks the import that turns a project plan into look-ahead lines marked by week and third.
 * Plans are described as short task lists, written as project XML in a temporary folder and opened
 * through office::ProjectPlan. One test calls the line builder directly and compares texts and
 * marks; the other drives the weekly plan window, with file choices and messages scripted before
 * the click that needs them, and reads the stored week back. Where an import must do nothing, the
 * whole budget content is compared before and after.
 */
#include "FixturePlanoSemanal.h"

#include "planning/weeklyplan/ImportacaoAntevisao.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QFile>

namespace importacao_antecipacao {

using ui::MsgAnswer;

// One task of a test plan; fim is the last day, included. The name goes into the XML template
// unescaped and before later arguments are filled in, so it must hold no & or < and no marker such
// as %3.
struct TarefaPlano
{
    int nivel;
    const char *nome;
    QDate inicio;
    QDate fim;
    // Days worked, for a task that is split: each its own day of work, the days between without.
    std::vector<QDate> dias{};
};

// A plan file as the planning program writes it: tasks in order with their levels (a task
// followed by a deeper one is a summary), and a split task's work day by day on an assignment.
QByteArray planoXml(const std::vector<TarefaPlano> &tarefas)
{
    QByteArray t, a;
    int uid = 0;
    for (std::size_t i = 0; i < tarefas.size(); ++i) {
        const TarefaPlano &p = tarefas[i];
        ++uid;
        // Levels 1, 2, 3, 2 make the first two tasks summaries and the others not. The last task
        // has no successor and so is never a summary.
        const bool resumo = i + 1 < tarefas.size() && tarefas[i + 1].nivel > p.nivel;
        t += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>%2</Name><OutlineLevel>%3</OutlineLevel>"
                            "<Start>%4T08:00:00</Start><Finish>%5T17:00:00</Finish><Summary>%6</Summary></Task>")
                 .arg(uid).arg(QString::fromUtf8(p.nome)).arg(p.nivel)
                 .arg(p.inicio.toString(Qt::ISODate), p.fim.toString(Qt::ISODate)).arg(resumo ? 1 : 0).toUtf8();
        if (p.dias.empty())
            continue;
        a += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units>").arg(uid).toUtf8();
        // The idle days are written too, with zero hours: a task from Monday to Thursday worked on
        // its two ends gives 8, 0, 0, 8. Without those entries the split would not show in the
        // file.
        for (QDate d = p.inicio; d <= p.fim; d = d.addDays(1)) {
            const bool trabalha = std::find(p.dias.begin(), p.dias.end(), d) != p.dias.end();
            a += QStringLiteral("<TimephasedData><Type>1</Type><UID>%1</UID><Start>%2T08:00:00</Start><Finish>%2T17:00:00</Finish>"
                                "<Unit>2</Unit><Value>PT%3H0M0S</Value></TimephasedData>")
                     .arg(uid).arg(d.toString(Qt::ISODate)).arg(trabalha ? 8 : 0).toUtf8();
        }
        a += "</Assignment>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>" + t
           + "</Tasks><Resources><Resource><UID>1</UID><ID>1</ID><Name>Pedreiro</Name></Resource></Resources><Assignments>" + a
           + "</Assignments></Project>";
}

// Uses one fixed name, so a second call in the same folder replaces the earlier plan. The file is
// closed on return, before a caller opens the path.
QString gravaPlano(const QString &pasta, const std::vector<TarefaPlano> &tarefas)
{
    const QString caminho = pasta + QStringLiteral("/plano.xml");
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(planoXml(tarefas));
    return caminho;
}

// The marks of a line as "week.third" texts.
QStringList marcas(const planosemanal::LinhaAntevisaoImportada &l)
{
    // The 24 flags are eight weeks of three thirds, in order of time. Index 4 gives week 4 / 3 + 1
    // = 2 and third 4 % 3 + 1 = 2, so "2.2".
    QStringList m;
    for (int i = 0; i < 24; ++i)
        if (l.marcas[std::size_t(i)])
            m << QStringLiteral("%1.%2").arg(i / 3 + 1).arg(i % 3 + 1);
    return m;
}

// Monday 2 March 2026 starts the eight weeks.
const QDate S(2026, 3, 2);

TEST(LookAheadImport, TakesTheTasksOfTheEightWeeksWithTheirThirds)
{
    TempDir pasta;
    // Each entry sits on an edge of the selection: S + 6 is a Sunday, S + 55 the eighth Sunday and
    // S + 56 the Monday just past it.
    const std::vector<TarefaPlano> tarefas{
        {1, "Fundações", S, S.addDays(11)},
        {2, "Sapatas", S, S.addDays(3)},
        {3, "Betonar: sapatas", S, S.addDays(3), {S, S.addDays(3)}}, // Monday, split, Thursday
        {2, "Domingo", S.addDays(6), S.addDays(6)},                    // a Sunday's work only
        {1, "Antiga", S.addDays(-10), S},
        {2, "Limpeza", S.addDays(-10), S},                             // ends exactly on S
        {1, "ESTALEIRO geral", S, S.addDays(20)},
        {1, "Sexta a segunda", S.addDays(4), S.addDays(7)},
        {1, "Depois", S.addDays(56), S.addDays(60)},                   // after the eighth Sunday
    };
    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(gravaPlano(pasta.path(), tarefas)), office::PlanOpen::Opened);
    const std::vector<planosemanal::LinhaAntevisaoImportada> linhas = planosemanal::LinhasAntecipacao(plano, S, 80);

    struct Esperada
    {
        QString texto;
        QStringList marcas;
    };
    // The colon inside "Betonar: sapatas" becomes a space, hence two spaces, while a heading ends
    // in one. Friday 6 March falls in third 3 of week 1 and Monday 9 March in third 1 of week 2.
    // Limpeza is listed although its own summary, Antiga, is not.
    const std::vector<Esperada> esperadas{
        {QStringLiteral("Fundações:"), {}},
        {QStringLiteral("   Sapatas:"), {}},
        {QStringLiteral("      Betonar  sapatas"), {"1.1", "1.3"}},
        {QStringLiteral("   Limpeza"), {"1.1"}},
        {QStringLiteral("Sexta a segunda"), {"1.3", "2.1"}},
    };
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(esperadas[i].texto.toStdString());
        EXPECT_EQ(linhas[i].descricao, esperadas[i].texto);
        EXPECT_EQ(marcas(linhas[i]), esperadas[i].marcas);
    }
    // A long name is cut to the field, a heading keeping its colon.
    const std::vector<planosemanal::LinhaAntevisaoImportada> curtas = planosemanal::LinhasAntecipacao(plano, S, 8);
    // The limit of 8 counts the indent: three spaces, four letters and the colon here, six spaces
    // and two letters below.
    EXPECT_EQ(curtas[1].descricao, QStringLiteral("   Sapa:"));
    EXPECT_EQ(curtas[2].descricao, QStringLiteral("      Be"));
}

class LookAheadImportWindowTest : public FixturePlanoSemanal
{
protected:
    TempDir pasta;
};

TEST_F(LookAheadImportWindowTest, FillsAnEmptyLookAheadInOneStepAndRefusesOtherwise)
{
    comTabelas();
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    const QDate semana = j->diasemana();
    ASSERT_EQ(semana, dia(10));

    // A plan with nothing in the eight weeks: 634, nothing written.
    const QString vazio = gravaPlano(pasta.path(), {{1, "Antes", dia(1, 1), dia(10, 1)}});
    // A copy of everything stored, so that a write to any table would show, not just one to the
    // look-ahead.
    QByteArray antes = orcamento->conteudo();
    scriptedHost().expectOpenFile(vazio);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não existem tarefas"));
    j->ImportarPT5_Click();
    EXPECT_EQ(orcamento->conteudo(), antes);

    // A cancelled choice does nothing.
    scriptedHost().expectOpenFile(std::nullopt);
    j->ImportarPT5_Click();
    EXPECT_EQ(orcamento->conteudo(), antes);

    // Dates are counted from the window's own week. Pilares takes Monday and Tuesday of week 1,
    // Lajes Monday to Wednesday of week 2.
    const QString caminho = gravaPlano(pasta.path(), {{1, "Estrutura", semana, semana.addDays(9)},
                                                      {2, "Pilares", semana, semana.addDays(1)},
                                                      {2, "Lajes", semana.addDays(7), semana.addDays(9)}});
    scriptedHost().expectOpenFile(caminho);
    j->ImportarPT5_Click();
    EXPECT_TRUE(scriptedHost().drained());
    const planosemanal::LinhasSemana lidas = j->Loja().carregaSemana(semana);
    ASSERT_GE(lidas.antevisao.size(), 3u);
    EXPECT_EQ(lidas.antevisao[0].descricao, QStringLiteral("Estrutura:"));
    EXPECT_EQ(lidas.antevisao[1].descricao, QStringLiteral("   Pilares"));
    EXPECT_TRUE(lidas.antevisao[1].marca(1, 1));
    // Monday and Tuesday both belong to the first third, so two days of work give one mark.
    EXPECT_FALSE(lidas.antevisao[1].marca(1, 2));
    EXPECT_TRUE(lidas.antevisao[2].marca(2, 1) && lidas.antevisao[2].marca(2, 2) && !lidas.antevisao[2].marca(2, 3));
    EXPECT_EQ(lidas.antevisao[3].descricao.trimmed(), QString());
    EXPECT_GE(lidas.plano.size(), lidas.antevisao.size()) << "each board row keeps both halves";
    // Stored order numbers start at 2 and have no gaps: the second line, Pilares, has index 1 and
    // order 3.
    for (std::size_t i = 0; i < lidas.antevisao.size(); ++i)
        EXPECT_EQ(lidas.antevisao[i].ordem, qint64(i) + 2);
    EXPECT_TRUE(j->MSFG->TextMatrix(3, planosemanal::Coluna::Tarefa).contains(QStringLiteral("Pilares")));

    // Now the look-ahead holds data: 468, nothing changes.
    antes = orcamento->conteudo();
    scriptedHost().expectOpenFile(caminho);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("já existem dados"));
    j->ImportarPT5_Click();
    EXPECT_EQ(orcamento->conteudo(), antes);

    // A plan in the binary format gets its reason; nothing is written.
    QFile mpp(pasta.path() + QStringLiteral("/plano.mpp"));
    mpp.open(QIODevice::WriteOnly);
    mpp.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    mpp.close();
    // The look-ahead is emptied first; otherwise the refusal over existing data could answer in
    // place of the one about the format. The copy to compare is taken after this delete.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanasA"));
    antes = orcamento->conteudo();
    scriptedHost().expectOpenFile(mpp.fileName());
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("XML"));
    j->ImportarPT5_Click();
    EXPECT_EQ(orcamento->conteudo(), antes);
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace importacao_antecipacao
