/*
 * Drives the tender register window against a temporary database and real folders, and checks its
 * rows, colours, yearly totals, numbering and folder handling. Most tests write tenders and
 * folders first, then open the window and find rows by reference, because sorting decides their
 * position. Dialogs are scripted: the expected messages, inputs and record editors are queued
 * before the action that raises them, and drained() then tells whether they were all used.
 */
#include "tenders/FixtureOrcamentos.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "tenders/register/frmControleOrcam.h"

#include <QLabel>
#include <QPointer>

using C = frmControleOrcam;

class frmControleOrcamTest : public FixtureOrcamentos
{
protected:
    void TearDown() override
    {
        // The folder test installs an opener that captures one of its local variables by
        // reference, so it must be removed before another test can call it.
        shell::setDocumentOpener({});
        FixtureOrcamentos::TearDown();
    }

    QPointer<frmControleOrcam> abre()
    {
        auto *j = qobject_cast<frmControleOrcam *>(WindowRegistry::create(QStringLiteral("frmControleOrcam")));
        j->resize(1200, 700);
        j->show();
        return j;
    }

    // Gives the first row with this reference, or -1 when it is not listed. Row 0 is the header
    // and is skipped, so a result above 0 is a real tender.
    static int linhaDe(const frmControleOrcam &j, const QString &ref)
    {
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            if (j.MSFG->TextMatrix(r, C::colRef) == ref)
                return r;
        return -1;
    }

    // A cell without a style gives a default FlexCellStyle, so the tests can compare colours
    // without a null check.
    static ui::FlexCellStyle estilo(const frmControleOrcam &j, int r, int c)
    {
        const ui::FlexCellStyle *s = j.MSFG->cellStyle(r, c);
        return s ? *s : ui::FlexCellStyle{};
    }

    static QStringList refs(const frmControleOrcam &j)
    {
        QStringList l;
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            l << j.MSFG->TextMatrix(r, C::colRef);
        return l;
    }
};

TEST_F(frmControleOrcamTest, EachRowShowsTheStateOfItsFolderColouredByTheDaysLeftAndSortedByIt)
{
    const struct
    {
        const char *ref;
        const char *pasta; // nullptr: none
        // A null time leaves the bare date, an empty text leaves the date padded with spaces, and
        // a real time follows a bar, as in "| 10:00".
        db::Value hora;
        const char *estado;
        // The colour depends on the date: 1 June is orange, 18 June red, 20 June blue and 30 July
        // black. The EO folder is red too, but not bold.
        int cor;       // text colour of the state, -1 unset
        bool negrito;
        // Folders that start with a plain date get the green background; EO, suspended, T-AG and
        // missing folders get the yellow one.
        int fundo;
    } casos[] = {
        {"26001", "2026.06.18-26001-Hoje", QStringLiteral("10:00"), "2026.06.18   | 10:00", RGB(255, 0, 0), true, RGB(210, 230, 200)},
        {"26002", "2026.06.20-26002-Breve", db::Value(), "2026.06.20", RGB(0, 0, 255), false, RGB(210, 230, 200)},
        {"26003", "2026.06.10EO-26003-Erros", db::Value(), "EO/2026.06.10", RGB(255, 0, 0), false, RGB(240, 240, 180)},
        {"26004", "2026.07.30-26004-Longe", QStringLiteral(""), "2026.07.30             ", RGB(0, 0, 0), false, RGB(210, 230, 200)},
        {"26005", "SUSP-26005-Grande", db::Value(), "Suspenso", -1, false, RGB(240, 240, 180)},
        {"26006", "Susp-26006-Pequena", db::Value(), "Suspenso", -1, false, RGB(240, 240, 180)},
        {"26007", "SuSp-26007-Mista", db::Value(), "", -1, false, RGB(240, 240, 180)},
        {"26008", nullptr, db::Value(), "", -1, false, RGB(240, 240, 180)},
        {"26009", "2026.06.01-26009-Passada", db::Value(), "2026.06.01", RGB(215, 145, 50), false, RGB(210, 230, 200)},
        {"26010", "T-AG-26010-Relatorio", db::Value(), "T-AG", -1, false, RGB(240, 240, 180)},
    };
    for (const auto &c : casos) {
        orcamento({{"ref", c.ref}, {"horaentrega", c.hora}});
        // 26008 gets no folder of its own, so its state must stay empty.
        if (c.pasta)
            pastaOrcamento(QString::fromUtf8(c.pasta));
    }
    // A folder of a longer reference is not this tender's.
    pastaOrcamento(QStringLiteral("C-126008-Outra"));
    QPointer<frmControleOrcam> j = abre();
    ASSERT_TRUE(j);
    // Plain dates come first, oldest at the top, then EO, suspended, T-AG and the rows without a
    // state. Where two rows share a state the higher reference leads: 26006 before 26005, 26008
    // before 26007. SUSP and Susp both read as suspended, but SuSp gives no state and so sorts
    // last.
    EXPECT_EQ(refs(*j).join(u','), QStringLiteral("26009,26001,26002,26004,26003,26006,26005,26010,26008,26007"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ref);
        const int r = linhaDe(*j, QString::fromLatin1(c.ref));
        // A missing row gives -1, and the case must stop here before that number is used as a grid
        // row.
        ASSERT_GT(r, 0);
        EXPECT_EQ(j->MSFG->TextMatrix(r, C::colEstado), QString::fromUtf8(c.estado));
        const ui::FlexCellStyle s = estilo(*j, r, C::colEstado);
        EXPECT_EQ(s.foreColor, c.cor);
        EXPECT_EQ(s.bold == 1, c.negrito);
        EXPECT_EQ(s.backColor, c.fundo);
    }
    // The sort key is a 0 followed by the date without its dots, so comparing keys as text puts
    // the dates in order: 2026.06.18 becomes 020260618.
    EXPECT_TRUE(j->MSFG->TextMatrix(linhaDe(*j, QStringLiteral("26001")), C::colOrdenacao).startsWith(QStringLiteral("020260618")));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    j->close();
}

TEST_F(frmControleOrcamTest, RowsAreDecodedAndColouredByStageAndTheYearsAddTheirAwards)
{
    // The base price has a decimal comma and is shown rounded, 150000,4 as 150000. People are cut
    // to two letters: "Ana" gives AA and "Ana Silva" gives AS.
    orcamento({{"ref", "26010"}, {"tipoconcurso", "0"}, {"criteriovt", "5"}, {"Plataforma", "Vortal"},
               {"respconsultas", "Ana"}, {"respmedicoes", "Ana Silva"}, {"precobase", "150000,4"}});
    // A criterion that is not a number must fall back to black text. Delivery code 1 means not
    // delivered and tints the row.
    orcamento({{"ref", "26011"}, {"tipoconcurso", "0"}, {"criteriovt", "abc"}, {"propostaentregue", "1"}});
    orcamento({{"ref", "25001"}, {"resultado_adjudicada", "0"}, {"resultado_dataadjudicacao", "2025-03-01"},
               {"valorproposta", "1000,4"}, {"resultado_excluida", "0"}});
    // Here the award date is day first and the value uses a decimal point, while 25001 uses the
    // year-first form and a comma. Both must be read, or a yearly total would miss its award.
    orcamento({{"ref", "24001"}, {"resultado_adjudicada", "0"}, {"resultado_dataadjudicacao", "15/02/2024"},
               {"valorproposta", "2000.6"}, {"propostaentregue", "2"}, {"tipoconcurso", "2"}});
    // Awarded in 2022, this tender is still listed, but its 99 must not appear in any of the three
    // yearly totals.
    orcamento({{"ref", "22001"}, {"resultado_adjudicada", "0"}, {"resultado_dataadjudicacao", "2022-01-01"}, {"valorproposta", "99"}});
    orcamento({{"ref", "26012"}, {"tipoconcurso", ""}, {"propostaentregue", ""}, {"resultado_adjudicada", ""}});
    QPointer<frmControleOrcam> j = abre();
    ASSERT_TRUE(j);

    const int r10 = linhaDe(*j, QStringLiteral("26010"));
    EXPECT_EQ(j->MSFG->TextMatrix(r10, C::colTipo), QStringLiteral("Público | Vortal"));
    EXPECT_EQ(estilo(*j, r10, C::colTipo).foreColor, RGB(250, 150, 200));
    EXPECT_EQ(j->MSFG->TextMatrix(r10, C::colRCons), QStringLiteral("AA"));
    EXPECT_EQ(j->MSFG->TextMatrix(r10, C::colRMed), QStringLiteral("AS"));
    EXPECT_EQ(j->MSFG->TextMatrix(r10, C::colPrecoBase), FuncoesPublicas::FormataNumero(150000, 0));
    const int r11 = linhaDe(*j, QStringLiteral("26011"));
    EXPECT_EQ(estilo(*j, r11, C::colTipo).foreColor, RGB(0, 0, 0));
    EXPECT_EQ(estilo(*j, r11, C::colObra).backColor, RGB(200, 150, 150));
    EXPECT_EQ(j->MSFG->TextMatrix(r11, C::colEntregue), QStringLiteral("Não Entregue"));
    // Awarded and excluded ends red; awarded and above the base ends green, its column too.
    const int r25 = linhaDe(*j, QStringLiteral("25001"));
    EXPECT_EQ(estilo(*j, r25, C::colObra).backColor, RGB(255, 0, 0));
    EXPECT_EQ(j->MSFG->TextMatrix(r25, C::colAdj), QStringLiteral("Sim"));
    const int r24 = linhaDe(*j, QStringLiteral("24001"));
    EXPECT_EQ(estilo(*j, r24, C::colEntregue).backColor, RGB(0, 255, 0));
    EXPECT_EQ(estilo(*j, r24, C::colTipo).foreColor, RGB(0, 0, 255));
    EXPECT_EQ(j->MSFG->TextMatrix(r24, C::colDataAdj), QStringLiteral("15/02/2024"));
    // Empty codes show nothing and colour nothing.
    const int r12 = linhaDe(*j, QStringLiteral("26012"));
    for (int c : {int(C::colTipo), int(C::colEntregue), int(C::colAdj)})
        EXPECT_EQ(j->MSFG->TextMatrix(r12, c), QString()) << c;
    EXPECT_EQ(estilo(*j, r12, C::colObra).backColor, -1);
    EXPECT_GT(linhaDe(*j, QStringLiteral("22001")), 0);

    // The totals cover the current year and the two before it. No award is dated 2026, so that
    // year shows 0; 1000,4 rounds down to 1000 and 2000.6 rounds up to 2001.
    EXPECT_EQ(j->Adjano0->text(), QStringLiteral("2026: 0"));
    EXPECT_EQ(j->Adjanomenos1->text(), QStringLiteral("2025: ") + FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_EQ(j->Adjanomenos2->text(), QStringLiteral("2024: ") + FuncoesPublicas::FormataNumero(2001, 0));
    // No backlog figure while nothing computes it.
    EXPECT_EQ(j->Carteira->text(), QStringLiteral("Obras em carteira:"));
    EXPECT_FALSE(j->Carteira->toolTip().isEmpty());
    j->close();
}

TEST_F(frmControleOrcamTest, AMissingFileIsNamedAndTheWindowStaysClosed)
{
    // The file goes before the window is created, so opening has to cope with its absence. The
    // last check makes sure the window did not create an empty file in its place.
    QFile::remove(caminhoOrcam());
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("carvelo.orcam"));
    QPointer<frmControleOrcam> j = abre();
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->aberta());
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFile::exists(caminhoOrcam()));
    j->close();
}

TEST_F(frmControleOrcamTest, ANewTenderGetsItsFolderFromTheModelAndOpensItsRecord)
{
    // The highest reference is 26001, so the window must offer 26002.
    orcamento({{"ref", "26001"}});
    const QString modelo = raiz.path(QStringLiteral("Modelo")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(modelo + QStringLiteral("1.Peças")));
    QFile f(modelo + QStringLiteral("1.Peças/lista.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    // Closing writes the text to disk before the model folder is copied.
    f.close();
    defineDefinicao(QStringLiteral("NomePastaModeloOrcamentos"), modelo);
    QPointer<frmControleOrcam> j = abre();
    ASSERT_TRUE(j);

    // The steps are queued in the order they are met: confirm the new number, name the folder,
    // then edit the record. The editor receives the folder name without its reference, so
    // "26002-Escola Nova" arrives as "Escola Nova".
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("(26002) ainda não existe"));
    scriptedHost().expectInput(QStringLiteral("26002-Escola Nova"), QStringLiteral("nome da obra"));
    QString nomeRecebido;
    qint64 idRecebido = 0;
    scriptedHost().expectModal([&](QWidget &w) {
        nomeRecebido = w.property("NovoNomeObra").toString();
        idRecebido = w.property("CODIGOOBRA").toLongLong();
        w.close();
        return 0;
    }, QStringLiteral("frmControleOrcam2"));
    j->UserControl13_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(nomeRecebido, QStringLiteral("Escola Nova"));
    EXPECT_GT(idRecebido, 0);
    EXPECT_EQ(campo(idRecebido, "ref"), QStringLiteral("26002"));
    // The file sits one level down in the model, so this shows that subfolders are copied with
    // their contents.
    EXPECT_TRUE(QFile::exists(orcamentos + QStringLiteral("26002-Escola Nova/1.Peças/lista.txt")));
    EXPECT_EQ(linhaDe(*j, QStringLiteral("26002")), j->MSFG->Row());
    j->close();
}

TEST_F(frmControleOrcamTest, ANewTenderOutsideTheLastThreeYearsIsListedAndItsOwnRecordOpens)
{
    // The clock is moved before the window opens because it decides which years are listed. In
    // 2029 the unawarded 26050 drops out, while 25010 stays because it is awarded.
    Relogio::DefineAgora(QDateTime(QDate(2029, 1, 8), QTime(9, 0)));
    orcamento({{"ref", "26050"}});
    const qint64 adjudicada = orcamento({{"ref", "25010"}, {"resultado_adjudicada", "0"}});
    QPointer<frmControleOrcam> j = abre();
    ASSERT_TRUE(j);
    ASSERT_EQ(refs(*j), QStringList{QStringLiteral("25010")});

    // The next number follows 26050 although that tender is not in the grid, so numbering cannot
    // rely on the listed rows.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("(26051) ainda não existe"));
    scriptedHost().expectInput(QStringLiteral("26051-Escola"), QStringLiteral("nome da obra"));
    // This test defines no model folder, so a notice about it comes before the record editor.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("pasta modelo"));
    qint64 idRecebido = 0;
    QString nomeRecebido;
    scriptedHost().expectModal([&](QWidget &w) {
        idRecebido = w.property("CODIGOOBRA").toLongLong();
        nomeRecebido = w.property("NovoNomeObra").toString();
        w.close();
        return 0;
    }, QStringLiteral("frmControleOrcam2"));
    j->UserControl13_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The awarded tender was the only row before, so opening its record would mean the new one had
    // not been found in the grid.
    EXPECT_NE(idRecebido, adjudicada);
    EXPECT_EQ(campo(idRecebido, "ref"), QStringLiteral("26051"));
    EXPECT_EQ(nomeRecebido, QStringLiteral("Escola"));
    EXPECT_EQ(j->MSFG->Row(), linhaDe(*j, QStringLiteral("26051")));
    j->close();
}

TEST_F(frmControleOrcamTest, ACancelledOrUnsafeFolderNameCreatesNothing)
{
    orcamento({{"ref", "26000"}});
    QPointer<frmControleOrcam> j = abre();
    ASSERT_TRUE(j);
    const struct
    {
        // No value stands for a cancelled input. The leading "1-" is a placeholder replaced by the
        // offered reference, so the third case types "26003-../../fora". "Escola-1" has no such
        // part and is typed as it stands, without the reference in front.
        std::optional<QString> resposta;
        bool aviso;
    } casos[] = {{std::nullopt, false}, {QStringLiteral("  "), false}, {QStringLiteral("1-../../fora"), true},
                 {QStringLiteral("1-a/b"), true}, {QStringLiteral("Escola-1"), true}};
    // Kept in step with the number the window should offer, which rises by one on each pass.
    int ref = 26000;
    for (const auto &c : casos) {
        ++ref;
        SCOPED_TRACE(c.resposta.value_or(QStringLiteral("<cancel>")).toStdString());
        // Clears what an earlier case left queued, so a failure does not spill into the next one.
        scriptedHost().reset();
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("ainda não existe"));
        scriptedHost().expectInput(c.resposta ? std::optional(QString(*c.resposta).replace(QStringLiteral("1-"), QString::number(ref) + QStringLiteral("-")))
                                              : std::nullopt);
        if (c.aviso)
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Nenhuma pasta foi criada"));
        // The record editor opens in every case, even when the folder name is cancelled or
        // refused.
        scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmControleOrcam2"));
        j->UserControl13_Click();
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString() << mensagensVistas().join(u'|').toStdString();
        EXPECT_EQ(QDir(orcamentos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // The root must keep its two folders too, so a name holding ".." has not added one there.
        EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    }
    j->close();
}

TEST_F(frmControleOrcamTest, TheReferenceOpensItsOwnFolderOrTheArchivedOne)
{
    orcamento({{"ref", "26001"}});
    // The award keeps this old tender in the list, so its row can be double-clicked.
    orcamento({{"ref", "19007"}, {"resultado_adjudicada", "0"}});
    // 126001 contains 26001, so a plain text search would open the wrong folder. The right one
    // also has letters before its reference, so matching only the start of the name would miss it.
    pastaOrcamento(QStringLiteral("C-126001-Outra"));
    pastaOrcamento(QStringLiteral("NR-26001-Escola"));
    const QString arquivo = raiz.path(QStringLiteral("Antigos"));
    // The archive keeps its folders under a year, and 19007 has none among the current tenders, so
    // it must be found one level down.
    ASSERT_TRUE(QDir().mkpath(arquivo + QStringLiteral("/2019/C-19007-Ponte")));
    defineDefinicao(QStringLiteral("NomePastaOrcamentosAntigos"), arquivo);
    QStringList abertas;
    // Records the folder name instead of opening it and returns true, so the window takes the
    // opening as done.
    shell::setDocumentOpener([&](const QString &p) {
        abertas << QFileInfo(p).fileName();
        return true;
    });
    QPointer<frmControleOrcam> j = abre();
    ASSERT_TRUE(j);
    for (const char *ref : {"26001", "19007"}) {
        // The double click takes no arguments and works on the current cell, so row and column are
        // set first.
        j->MSFG->setRow(linhaDe(*j, QString::fromLatin1(ref)));
        j->MSFG->setCol(C::colRef);
        j->MSFG_DblClick();
    }
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("NR-26001-Escola"), QStringLiteral("C-19007-Ponte")}));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());

    // Queued only after the check that nothing was asked, so that check covers just the two double
    // clicks.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível ler a pasta dos procedimentos"));
    j->AbreFicheiroProcesso(QStringLiteral("propostas e concursos"));
    EXPECT_TRUE(scriptedHost().drained());
    j->close();
}
