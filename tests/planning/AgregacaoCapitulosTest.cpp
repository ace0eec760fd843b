#include "planning/RedePlano.h"

using planning::IdNo;
using planning::AgregacaoCapitulos;

TEST(RollUpTest, ASummaryChapterSpansTheRowsUnderIt)
{
    const struct
    {
        const char *caso;
        std::vector<std::pair<QDate, int>> folhas; // start and duration of each row under it
        QDate inicio;
        qint64 duracao;
        QDate fim;
    } casos[] = {
        {"one row, Monday to Thursday", {{kSegunda, 4}}, kSegunda, 4, QDate(2024, 3, 7)},
        // The row's finish shows the Sunday, which counts 6 from the Monday: the chapter shows
        // the next Monday as its finish.
        {"one row of five days", {{kSegunda, 5}}, kSegunda, 6, QDate(2024, 3, 11)},
        {"two rows", {{kSegunda, 4}, {QDate(2024, 3, 12), 2}}, kSegunda, 8, QDate(2024, 3, 13)},
        {"a later row first", {{QDate(2024, 3, 12), 2}, {kSegunda, 4}}, kSegunda, 8, QDate(2024, 3, 13)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        RedePlano r;
        const IdNo resumo = r.capitulo(1, QDate(2024, 1, 1), 3);
        for (const auto &[inicio, duracao] : c.folhas)
            r.capitulo(2, inicio, duracao);
        r.capitulo(1, QDate(2024, 6, 3), 5);
        r.corre(QDate(2024, 1, 1));
        AgregacaoCapitulos::aplica(r.plano, r.resultado);
        EXPECT_EQ(r.datas(resumo).inicio, c.inicio);
        EXPECT_EQ(r.datas(resumo).duracao, c.duracao);
        EXPECT_EQ(r.datas(resumo).fim, c.fim);
    }
}

TEST(RollUpTest, NestedSummariesAndSubTasksTakeTheSameRows)
{
    RedePlano r;
    const IdNo pai = r.capitulo(1, QDate(2024, 1, 1), 3);
    const IdNo filho = r.capitulo(2, QDate(2024, 1, 1), 3);
    r.subtarefa(filho, kSegunda, 4);
    const IdNo neto = r.capitulo(3, QDate(2024, 3, 12), 2);
    r.subtarefa(neto, QDate(2024, 3, 18), 5); // Monday 18 to Sunday 24
    const IdNo outro = r.capitulo(1, QDate(2024, 5, 6), 2);
    r.corre(QDate(2024, 1, 1));
    AgregacaoCapitulos::aplica(r.plano, r.resultado);
    // The sub-tasks head nothing; the chapters over them are summaries.
    EXPECT_TRUE(r.plano[r.linha(neto)].resumo);
    EXPECT_EQ(r.datas(neto).inicio, QDate(2024, 3, 18));
    EXPECT_EQ(r.datas(neto).duracao, 6);
    for (const IdNo &n : {pai, filho}) {
        EXPECT_EQ(r.datas(n).inicio, kSegunda);
        EXPECT_EQ(r.datas(n).duracao, 16);
        EXPECT_EQ(r.datas(n).fim, QDate(2024, 3, 25));
    }
    EXPECT_EQ(r.datas(outro).inicio, QDate(2024, 5, 6));
}

TEST(RollUpTest, TheSpanStartsFromTheTimeAxisWhenOneIsGiven)
{
    RedePlano r;
    const IdNo resumo = r.capitulo(1, QDate(2024, 1, 1), 3);
    r.capitulo(2, QDate(2024, 2, 5), 2); // Monday 5 to Tuesday 6 February
    r.corre(QDate(2024, 1, 1));
    AgregacaoCapitulos::aplica(r.plano, r.resultado);
    EXPECT_EQ(r.datas(resumo).duracao, 2);
    // With an axis from March to May the latest finish starts at 1 March, which the February row
    // does not pass.
    r.corre(QDate(2024, 1, 1));
    AgregacaoCapitulos::aplica(r.plano, r.resultado, QDate(2024, 3, 1), QDate(2024, 5, 31));
    EXPECT_EQ(r.datas(resumo).inicio, QDate(2024, 2, 5));
    EXPECT_EQ(r.datas(resumo).duracao, 20);
}
