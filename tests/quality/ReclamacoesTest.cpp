/*
 * Checks the complaints module on two levels. Opening, field upgrades, the conversion of a text
 * column to dates, month selection and the figures by site run on a file that set-up makes anew
 * for each test, while the rules for single dates, open state, response days and the age mean run
 * on values built in memory. The selection AteMes returns feeds PorObra, which depends on its
 * order. The reference day is passed in as an argument, so most results do not hang on the current
 * day.
 */
#include "FixtureTarefas.h"

#include "platform/db/DbError.h"
#include "quality/data/Reclamacoes.h"
#include "support/Fixture.h"

#include <QFile>

namespace {

using Reclamacoes::Reclamacao;

// The complaints file made by its creator in the control folder; today is 10/05/2025.
class ReclamacoesTest : public FixtureTarefas
{
protected:
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        EsquemaQualidade::CriaFicheiro(Ficheiro::Reclamacoes, ficheiro(Ficheiro::Reclamacoes));
    }

    // Inserts one row and returns what insere() gives back. The resolution date goes in as text
    // while the complaint's date is a real date, and leaving out the communication date stores
    // none. In a new file the Ids run from 1 in the order of the calls, which the tests count on.
    qint64 reclamacao(db::Database &f, const QString &ref, const QString &obra, const QDate &data, const QString &conclusao = {},
                      const db::Value &comunicacao = {}, int nc = 0, bool suspensa = false)
    {
        return ::insere(f, QStringLiteral("Rclm"),
                      {{"obraref", ref}, {"obra", obra}, {"data", data}, {"dataconclusao", conclusao},
                       {"Datacomunicacao", comunicacao}, {"naoconformidade", nc}, {"suspensa", suspensa}});
    }

    // An older file: Rclm without the fields the upgrades add, and Datacomunicacao kept as text.
    void ficheiroAntigo()
    {
        const QString caminho = ficheiro(Ficheiro::Reclamacoes);
        // Set-up has already made a file with the current fields, so it must go before the older
        // form can be created under the same name.
        QFile::remove(caminho);
        // Starts from the current definition and takes fields away, so the columns not named here
        // keep following the schema.
        db::TableDef t = EsquemaQualidade::Tabelas(Ficheiro::Reclamacoes).front();
        std::erase_if(t.fields, [](const db::FieldDef &c) {
            return QStringList{"obraref", "analise", "acaomelhoria", "refacaomelhoria", "suspensa"}.contains(c.name);
        });
        for (db::FieldDef &c : t.fields)
            if (c.name == QLatin1String("Datacomunicacao"))
                c = db::FieldDef::text(c.name, 50);
        db::Database::createFile(caminho, [&t](db::Database &f) { f.createTable(t); });
    }

    // The day at which the tests ask how a complaint stood: the last day of a month, so selecting
    // up to the month's end stops at this very day.
    static const QDate R;
};

const QDate ReclamacoesTest::R = QDate(2024, 3, 31);

TEST_F(ReclamacoesTest, AnOlderFileGetsTheFourGroupsInOrderOnceAndAReadOnlyOneNone)
{
    ficheiroAntigo();
    {
        db::Database f = Reclamacoes::Abre(pasta);
        // Five fields are added but only four messages come back: refacaomelhoria arrives in the
        // same group as acaomelhoria and is not announced by itself.
        EXPECT_EQ(Reclamacoes::ActualizaCampos(f),
                  (QStringList{"Foi criado novo campo obraref", "Foi criado novo campo analise",
                               "Foi criado novo campo acaomelhoria", "Foi criado novo campo suspensa"}));
        for (const char *c : {"obraref", "analise", "acaomelhoria", "refacaomelhoria", "suspensa"})
            EXPECT_TRUE(f.hasField(QStringLiteral("Rclm"), QString::fromLatin1(c))) << c;
        // A second run finds the fields in place and reports nothing, so the upgrade can be
        // repeated on every opening.
        EXPECT_TRUE(Reclamacoes::ActualizaCampos(f).isEmpty());
    }
    ficheiroAntigo();
    // On a read-only connection the upgrade must add nothing and also not throw, since an old file
    // still has to be readable there.
    db::Database soLeitura = db::Database::open(ficheiro(Ficheiro::Reclamacoes), db::Database::Mode::ReadOnly);
    EXPECT_TRUE(Reclamacoes::ActualizaCampos(soLeitura).isEmpty());
    EXPECT_FALSE(soLeitura.hasField(QStringLiteral("Rclm"), QStringLiteral("obraref")));
}

TEST_F(ReclamacoesTest, AMissingFileOrTableCannotBeOpened)
{
    QFile::remove(ficheiro(Ficheiro::Reclamacoes));
    EXPECT_THROW(Reclamacoes::Abre(pasta), db::DbError);
    // A failed opening must not leave an empty file behind, which a later opening would find in
    // place of the missing one.
    EXPECT_FALSE(QFile::exists(ficheiro(Ficheiro::Reclamacoes)));
    // The empty callback makes a valid database without the Rclm table, and that has to fail just
    // like a missing file.
    db::Database::createFile(ficheiro(Ficheiro::Reclamacoes), [](db::Database &) {});
    EXPECT_THROW(Reclamacoes::Abre(pasta), db::DbError);
}

TEST_F(ReclamacoesTest, ATextCommunicationDateBecomesADateColumnOnlyWhenEveryValueIsADay)
{
    ficheiroAntigo();
    {
        db::Database f = Reclamacoes::Abre(pasta);
        ::insere(f, QStringLiteral("Rclm"), {{"obra", "A"}, {"data", QDate(2024, 1, 5)}, {"Datacomunicacao", "15/03/2024"}});
        ::insere(f, QStringLiteral("Rclm"), {{"obra", "A"}, {"data", QDate(2024, 1, 6)}, {"Datacomunicacao", "nunca"}});
        ::insere(f, QStringLiteral("Rclm"), {{"obra", "A"}, {"data", QDate(2024, 1, 7)}, {"Datacomunicacao", " "}});
        // The text "nunca" is not a day, so the whole conversion is refused: the column stays text
        // and even the readable first value keeps its stored form.
        EXPECT_FALSE(Reclamacoes::ConverteDataComunicacao(f));
        EXPECT_EQ(f.tableDef(QStringLiteral("Rclm"))->field(QStringLiteral("Datacomunicacao"))->type, db::FieldType::Text);
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT Datacomunicacao FROM Rclm WHERE Id = 1")).toText(), QStringLiteral("15/03/2024"));

        f.execute(fixtureDoor(), QStringLiteral("UPDATE Rclm SET Datacomunicacao = '2024-02-01' WHERE Id = 2"));
        // All values now pass: one day-first date, one in ISO form and one single space, which
        // counts as no date and is read back empty.
        EXPECT_TRUE(Reclamacoes::ConverteDataComunicacao(f));
        EXPECT_EQ(f.tableDef(QStringLiteral("Rclm"))->field(QStringLiteral("Datacomunicacao"))->type, db::FieldType::Date);
        // The column is already a date, so there is nothing to convert and the answer is false
        // again; false therefore does not by itself mean that a bad value was found.
        EXPECT_FALSE(Reclamacoes::ConverteDataComunicacao(f));
    }
    db::Database f = Reclamacoes::Abre(pasta);
    const std::vector<Reclamacao> lista = Reclamacoes::AteMes(f, R);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].datacomunicacao, QDate(2024, 3, 15));
    EXPECT_EQ(lista[1].datacomunicacao, QDate(2024, 2, 1));
    EXPECT_FALSE(lista[2].datacomunicacao.has_value());
    EXPECT_EQ(lista[0].data, QDate(2024, 1, 5));
}

TEST_F(ReclamacoesTest, TheMonthSelectionReachesTheMonthsEndInReferenceOrder)
{
    db::Database f = Reclamacoes::Abre(pasta);
    reclamacao(f, "20", "B", QDate(2023, 12, 31));
    reclamacao(f, "10", "A", QDate(2024, 3, 31));
    reclamacao(f, "10", "A", QDate(2024, 3, 20)); // later day of R's month, higher Id
    reclamacao(f, "10", "A", QDate(2024, 4, 1));  // the next month
    ::insere(f, QStringLiteral("Rclm"), {{"obraref", "05"}, {"obra", "Z"}});   // undated
    QStringList vistas;
    // Asked with the first of March, the selection still reaches the 31st, and drops both the
    // April row and the undated one. Reference 10 comes before 20 although its rows are newer, and
    // within it Id 2 of the 31st precedes Id 3 of the 20th, so the rows of one reference are not
    // sorted by day.
    for (const Reclamacao &r : Reclamacoes::AteMes(f, QDate(2024, 3, 1)))
        vistas << QStringLiteral("%1:%2").arg(r.id).arg(r.obra);
    EXPECT_EQ(vistas, (QStringList{"2:A", "3:A", "1:B"}));
}

TEST_F(ReclamacoesTest, ResolutionDatesReadInTheirStoredFormsOnly)
{
    const struct
    {
        const char *texto;
        QDate dia;
    } casos[] = {
        {"15/03/2024", QDate(2024, 3, 15)}, {"5-3-2024", QDate(2024, 3, 5)}, {"2024-03-15", QDate(2024, 3, 15)},
        {"2024-03-15 00:00:00", QDate(2024, 3, 15)}, {" 01/02/2024 ", QDate(2024, 2, 1)},
        {"", QDate()}, {" ", QDate()}, {"31/02/2024", QDate()}, {"pendente", QDate()},
    };
    for (const auto &c : casos) {
        const std::optional<QDate> lido = Reclamacoes::LeDataConclusao(QString::fromLatin1(c.texto));
        // A text that is no day gives an empty optional, turned here into an invalid QDate so that
        // one comparison covers both outcomes.
        EXPECT_EQ(lido.value_or(QDate()), c.dia) << c.texto;
        Reclamacao r;
        r.dataconclusao = QString::fromLatin1(c.texto);
        // Being resolved means holding a readable day, not merely some text: "pendente" and
        // "31/02/2024" both leave the complaint unresolved.
        EXPECT_EQ(Reclamacoes::Resolvida(r), c.dia.isValid()) << c.texto;
    }
    EXPECT_EQ(Reclamacoes::EscreveDataConclusao(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
}

TEST_F(ReclamacoesTest, OpenAtADateAndResponseDays)
{
    const struct
    {
        const char *caso;
        QString conclusao;
        std::optional<QDate> comunicacao;
        bool suspensa;
        // Open depends on the communication and not on the resolution: a complaint is closed at R
        // when it was told on or before R and is not suspended. Hence the last case is closed
        // though unresolved, while one resolved but never told is open.
        bool aberta;
        // Plain difference in days without counting the first: 1 to 10 March is 9, and an
        // unresolved complaint runs on to 31 March, which is 30.
        qint64 dias; // from 01/03/2024 to the resolution or to R
    } casos[] = {
        {"resolved and told before R", "10/03/2024", QDate(2024, 3, 12), false, false, 9},
        {"told the day after R", "10/03/2024", QDate(2024, 4, 1), false, true, 9},
        {"told on R", "10/03/2024", R, false, false, 9},
        {"resolved, never told", "10/03/2024", std::nullopt, false, true, 9},
        {"suspended: days stop at the suspension", "05/03/2024", QDate(2024, 3, 6), true, true, 4},
        {"a single space is unresolved", " ", std::nullopt, false, true, 30},
        {"told but unresolved", "", QDate(2024, 3, 2), false, false, 30},
    };
    for (const auto &c : casos) {
        Reclamacao r;
        r.data = QDate(2024, 3, 1);
        r.dataconclusao = c.conclusao;
        r.datacomunicacao = c.comunicacao;
        r.suspensa = c.suspensa;
        EXPECT_EQ(Reclamacoes::AbertaEm(r, R), c.aberta) << c.caso;
        EXPECT_EQ(Reclamacoes::DiasResposta(r, R), c.dias) << c.caso;
    }
}

TEST_F(ReclamacoesTest, TheAgeWeightedMeanWeighsEachUnresolvedComplaintByItsAge)
{
    const QDate hoje = Relogio::Hoje();
    std::vector<Reclamacao> lista(4);
    lista[0].data = hoje.addDays(-10);
    lista[1].data = hoje.addDays(-20);
    lista[2].data = hoje.addDays(-30);
    lista[3].data = hoje.addDays(-400);
    lista[3].dataconclusao = QStringLiteral("01/01/2025"); // resolved: left out
    const std::optional<double> media = Reclamacoes::MediaPonderada(lista, hoje);
    ASSERT_TRUE(media);
    // Each age is weighted by itself, so the mean is the sum of squares over the sum of ages: (100
    // + 400 + 900) / (10 + 20 + 30) = 1400 / 60, about 23.3, against a plain mean of 20.
    EXPECT_DOUBLE_EQ(*media, 1400.0 / 60.0);

    std::vector<Reclamacao> hojeSo(1);
    hojeSo[0].data = hoje;
    // A complaint made today has age 0, which makes the divisor 0; the result is then empty and
    // not a division by zero.
    EXPECT_FALSE(Reclamacoes::MediaPonderada(hojeSo, hoje));
    lista[3].dataconclusao = QStringLiteral("31/02/2025"); // not a day: unresolved
    // With the 400-day complaint counted, the mean is (1400 + 160000) / (60 + 400), about 350.9,
    // so passing 300 shows that it was not left out.
    EXPECT_GT(*Reclamacoes::MediaPonderada(lista, hoje), 300.0);

    // 100,000 complaints forty years old: the squares pass 32 bits long before the end.
    Reclamacoes::SomaIdades s;
    for (int i = 0; i < 100000; ++i)
        s.Junta(14600);
    // The leading qint64 makes the expected product 64-bit as well; in int the second
    // multiplication would overflow.
    EXPECT_EQ(s.quadrados, qint64(100000) * 14600 * 14600);
    EXPECT_DOUBLE_EQ(*s.Media(), 14600.0);
}

TEST_F(ReclamacoesTest, SitesAreRunsOfOneNameWithTheirFiguresAtR)
{
    db::Database f = Reclamacoes::Abre(pasta);
    // Site A: one concluded in 9 days, one open non-conformity unresolved 20 days, one dated after R.
    reclamacao(f, "10", "A", QDate(2024, 3, 1), "10/03/2024", QDate(2024, 3, 10));
    reclamacao(f, "10", "A", QDate(2024, 3, 11), "", {}, 1);
    // Site B: every complaint concluded; its non-conformity closed, so no flag.
    reclamacao(f, "20", "B", QDate(2024, 2, 1), "11/02/2024", QDate(2024, 2, 12), 1);
    reclamacao(f, "20", "B", QDate(2024, 2, 1), "21/02/2024", QDate(2024, 2, 22));
    // The same reference with another name, then the first name again: three rows.
    reclamacao(f, "30", "C", QDate(2024, 1, 1), "", QDate(2024, 1, 2));
    reclamacao(f, "30", "D", QDate(2024, 1, 1), "02/01/2024", QDate(2024, 1, 2));
    reclamacao(f, "30", "C", QDate(2024, 1, 1), "02/01/2024", QDate(2024, 1, 2));

    const QDate r(2024, 3, 20);
    // Taken before the next insert, so that the same call can be repeated with one more complaint
    // and the two results compared.
    const std::vector<Reclamacoes::LinhaObra> linhas = Reclamacoes::PorObra(Reclamacoes::AteMes(f, r), r);
    ::insere(f, QStringLiteral("Rclm"), {{"obraref", "10"}, {"obra", "A"}, {"data", QDate(2024, 3, 25)}});
    const std::vector<Reclamacoes::LinhaObra> comFutura = Reclamacoes::PorObra(Reclamacoes::AteMes(f, r), r);

    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0].obra, QStringLiteral("A"));
    EXPECT_EQ(linhas[0].id, 1);
    EXPECT_EQ(linhas[0].total, 2);
    EXPECT_EQ(linhas[0].abertas, 1);
    EXPECT_TRUE(linhas[0].naoConformidade);
    // Over all the site's complaints: 1 to 10 March is 9 days, and the unresolved one runs from 11
    // March to the 20th, also 9.
    EXPECT_DOUBLE_EQ(linhas[0].tempoPonderado, (9.0 + 9.0) / 2.0);
    // Only open complaints count here, so this is the second complaint's 9 days alone.
    EXPECT_EQ(linhas[0].tempoActual, 9.0);
    EXPECT_EQ(linhas[0].ultimaData, QDate(2024, 3, 11));

    EXPECT_EQ(linhas[1].abertas, 0);
    EXPECT_FALSE(linhas[1].naoConformidade);
    // With no open complaint there is nothing to average, and the value is empty rather than 0.
    // The time over all complaints still exists: (10 + 20) / 2 = 15.
    EXPECT_FALSE(linhas[1].tempoActual.has_value());
    EXPECT_DOUBLE_EQ(linhas[1].tempoPonderado, 15.0);

    QStringList nomes;
    for (const auto &l : linhas)
        nomes << l.obra;
    // Rows are grouped by runs in the order received, not by distinct name, so C appears twice
    // because D stands between its complaints. Input in another order would give other rows.
    EXPECT_EQ(nomes, (QStringList{"A", "B", "C", "D", "C"}));

    // A complaint dated after R in R's month: selected, open, counted with negative days.
    ASSERT_EQ(comFutura.size(), 5u);
    EXPECT_EQ(comFutura[0].total, 3);
    EXPECT_EQ(comFutura[0].abertas, 2);
    // The added complaint is dated 25 March, 5 days after the reference day, and is open, so it
    // enters as -5 and pulls the mean of the open ones from 9 down to 2.
    EXPECT_DOUBLE_EQ(*comFutura[0].tempoActual, (9.0 - 5.0) / 2.0);
    EXPECT_EQ(comFutura[0].ultimaData, QDate(2024, 3, 25));
}

} // namespace
