/*
 * Checks the window where a month's labour and equipment costs are typed or imported site by site,
 * and the register window, which is opened through the same class. The fixture fixes the clock and
 * the regional settings and prepares two files: the control file with the sites and their monthly
 * rows, and the personnel file with the hours worked. A test writes rows, opens the window, acts
 * through keys, clicks or the scroll bar, and compares the grid with what is stored. Messages are
 * queued before the act that raises them. The last suite repeats the typing for each engine it is
 * given and counts server exchanges.
 */
#include "costcontrol/FixtureJanelasControlo.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/monthly/frmCustosMaoObra.h"
#include "platform/db/RowReader.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using W = frmCustosMaoObra;

// A firm's control folder with Portuguese regional settings and the clock on 10 December 2026,
// so the windows open on November 2026; the personnel file beside it holds the labour register.
class frmCustosMaoObraTest : public FixtureJanelasControlo
{
protected:
    void SetUp() override
    {
        FixtureJanelasControlo::SetUp();
        // Without its server the firm has no folder: nothing is made in the working one.
        if (IsSkipped())
            return;
        // The expected texts, such as 8,50, depend on the Portuguese decimal comma, so the locale
        // is fixed and not taken from the machine.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        Relogio::DefineAgora(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        db::Database p = db::Database::create(pessoal());
        // The hours are a text field because the register also holds absence codes, such as
        // FER-Férias, where a number would stand.
        p.createTable({QStringLiteral("Registos"),
                       {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("reffuncionario")),
                        db::FieldDef::date(QStringLiteral("data")), db::FieldDef::text(QStringLiteral("horas")),
                        db::FieldDef::text(QStringLiteral("obra"))},
                       {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
    }

    void TearDown() override
    {
        // Write permission is given back before the base class tears down, and the locale and
        // clock overrides are cleared because they are global and would reach the next test.
        QFile::setPermissions(pessoal(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        Relogio::DefineAgora(std::nullopt);
        FixtureJanelasControlo::TearDown();
    }

    QString pessoal() const { return pasta + QStringLiteral("carvelo.ajudascusto"); }

    void obra(const QString &codigo, int estado = 1)
    {
        insere(QStringLiteral("Obras"), {{"obra", codigo}, {"Estado", qint64(estado)}});
    }

    // Stores one monthly row directly, without the window. Fields left out of campos are not set,
    // which lets a test tell a null price from a price of zero.
    qint64 mes(const QString &codigo, const QDate &data, const Campos &campos = {})
    {
        Campos todos = {{"obra", codigo}, {"data", data}};
        todos.insert(todos.end(), campos.begin(), campos.end());
        return insere(QStringLiteral("ObrasMensal"), todos);
    }

    void registo(const QDate &dia, const QString &horas, const QString &rotulo)
    {
        // The register is in the personnel file, so the free insere, which takes a database, is
        // called with its leading colons; the plain name would find the fixture's member, which
        // other helpers use for the control file.
        db::Database p = db::Database::open(pessoal());
        ::insere(p, QStringLiteral("Registos"), {{"reffuncionario", qint64(1)}, {"data", dia}, {"horas", horas}, {"obra", rotulo}});
    }

    // Gives null when the form cannot be created, which callers check. The window is made active
    // and pending events are processed because the tests then send it keys, and these depend on
    // focus.
    W *abre(const QString &forma = QStringLiteral("frmCustosMaoObra"))
    {
        auto *w = qobject_cast<W *>(WindowRegistry::create(forma));
        if (!w)
            return nullptr;
        w->resize(1280, 800);
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        return w;
    }

    static int linha(const W &w, const QString &obra)
    {
        // Rows 0 and 1 are both headings, so sites begin at row 2. A site that is not listed gives
        // -1.
        for (int r = 2; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->TextMatrix(r, W::ColObra) == obra)
                return r;
        return -1;
    }

    static QStringList obras(const W &w)
    {
        QStringList l;
        for (int r = 2; r < w.MSFG->Rows(); ++r)
            l << w.MSFG->TextMatrix(r, W::ColObra);
        return l;
    }

    // Selects from linha to the current row ate, column coluna, opens the box with F2, types
    // texto and ends with fim.
    static void escreve(W &w, int linha, int coluna, const QString &texto, Qt::Key fim = Qt::Key_Return, int ate = -1)
    {
        // When ate is given, the selection spans several rows and the one value typed is meant for
        // all of them; -1 keeps it to the single row linha.
        w.MSFG->select(ate < 0 ? linha : ate, coluna, linha, coluna);
        w.MSFG->setFocus();
        tecla(w.MSFG, Qt::Key_F2);
        // A failed ASSERT leaves only this helper, not the test that called it, which goes on to
        // its own checks.
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setText(texto);
        w.TXT->setFocus();
        tecla(w.TXT, fim);
    }

    db::Value campo(const QString &obra, const char *nome, const QDate &m = QDate(2026, 11, 1))
    {
        // The month is taken as a half-open range, from its first day up to but not including the
        // first day of the next, so any day or time within it matches. The field name is put into
        // the text because SQL cannot bind a column name; the values are bound. Without a matching
        // row the result is null, which some tests use to prove that nothing was written.
        return controlo().scalar(QStringLiteral("SELECT %1 FROM ObrasMensal WHERE obra = ? AND data >= ? AND data < ? ORDER BY ID")
                                     .arg(QLatin1String(nome)),
                                 {obra, db::Value(m), db::Value(m.addMonths(1))});
    }

    qint64 linhasMensais() { return controlo().scalar(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal")).toLong(); }

    void soLeitura(const QString &ficheiro) { QFile::setPermissions(ficheiro, QFileDevice::ReadOwner); }
};

TEST_F(frmCustosMaoObraTest, ListsSitesInExecutionAndLookingWritesNothing)
{
    obra(QStringLiteral("A1"), 1);
    obra(QStringLiteral("B2"), 0);
    // OBRA is in execution like A1 and yet is listed neither before nor after the box is ticked,
    // so this code is kept out of the grid whatever its state. B2, with state 0, appears only once
    // the box is ticked.
    obra(QStringLiteral("OBRA"), 1);
    W *w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("nov/2026 : Custos de Mão de Obra e Equipamentos"));
    EXPECT_EQ(obras(*w), QStringList{QStringLiteral("A1")});
    w->Check1->click();
    EXPECT_EQ(obras(*w), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Total MO: 0,00"));

    // Forward to the current month, refused past it, then three months back.
    w->VScroll1->setValue(101);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("dez/2026"));
    w->VScroll1->setValue(102);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("dez/2026"));
    EXPECT_EQ(w->VScroll1->value(), 101);
    for (int p : {100, 99, 98})
        w->VScroll1->setValue(p);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("set/2026"));
    // Browsing through four months must leave the table empty; a monthly row is made only when a
    // figure is stored.
    EXPECT_EQ(linhasMensais(), 0);
}

TEST_F(frmCustosMaoObraTest, ShowsStoredFiguresWithProductsTotalsAndEmptyZeros)
{
    obra(QStringLiteral("A1"));
    mes(QStringLiteral("A1"), QDate(2026, 11, 1),
        {{"custosmohoras", 10.0}, {"custosmopunitario", 8.5}, {"custosdesln", 2.0}, {"custosdeslpunitario", 150.0},
         {"custosalojn", 0.0}, {"custosalojpunitario", 250.0}, {"custosmo", 385.0}, {"custoseq", 1234.5},
         {"classqualidade", 0.0}, {"classseguranca", 3.0}, {"naoconfseguranca", QStringLiteral("x")}});
    // October's labour is there for the total over the months: 100 + 385 gives the 485,00 expected
    // below.
    mes(QStringLiteral("A1"), QDate(2026, 10, 1), {{"custosmo", 100.0}, {"custoseq", 0.0}});
    W *w = abre();
    ASSERT_TRUE(w);
    const int r = linha(*w, QStringLiteral("A1"));
    ASSERT_EQ(r, 2);
    // The products are worked out from the stored figures: 10 × 8,50 = 85,00 and 2 × 150 = 300,00,
    // which add up to the 385,00 of labour. Lodging has a price of 250 but a count of zero, so
    // both its count and its total stay blank. A classification of 0 is blank too, while 3 is
    // shown.
    const std::vector<std::pair<int, QString>> esperado = {
        {W::ColHoras, "10"},         {W::ColPrecoHora, "8,50"},    {W::ColTotalHoras, "85,00"},  {W::ColDeslocacoes, "2"},
        {W::ColTotalDeslocacoes, "300,00"}, {W::ColAlojamentos, ""}, {W::ColTotalAlojamentos, ""}, {W::ColCustoMaoObra, "385,00"},
        {W::ColEquipamento, "1 234,50"}, {W::ColMaoObraTotal, "485,00"}, {15, ""}, {16, "3"}, {18, ""}};
    // The Portuguese locale may separate thousands with a no-break space, which is turned into a
    // plain one so that the text can be compared.
    for (const auto &[c, texto] : esperado)
        EXPECT_EQ(w->MSFG->TextMatrix(r, c).replace(QChar(0xA0), u' '), texto) << "column " << c;
    EXPECT_EQ(w->Label4->text().replace(QChar(0xA0), u' '), QStringLiteral("Total EQ: 1 234,50"));
    EXPECT_EQ(w->MSFG->TextMatrix(0, 3), QStringLiteral("Mão de Obra"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, 3), QStringLiteral("P. Unitário"));
}

TEST_F(frmCustosMaoObraTest, TypingAFigureStoresItAndTheLabourCostFromTheStoredValues)
{
    // The lodging price is the only thing that differs. With 250 the cost is 10 × 8,5 + 2 × 150 +
    // 1 × 250 = 635; with null the lodging counts as nothing and 385 remains. The row has an
    // hourly price of its own, so the missing lodging price is not filled in.
    struct Caso
    {
        db::Value precoAlojamento;
        double custo;
    };
    for (const Caso &caso : {Caso{250.0, 635}, Caso{db::Value(), 385}}) {
        // Starts each case on fresh data, as both use site A1 in the same month; the window is
        // deleted at the end of the round so that it does not outlive the data it shows.
        recria();
        obra(QStringLiteral("A1"));
        mes(QStringLiteral("A1"), QDate(2026, 11, 1),
            {{"custosmopunitario", 8.5}, {"custosdesln", 2.0}, {"custosdeslpunitario", 150.0}, {"custosalojn", 1.0},
             {"custosalojpunitario", caso.precoAlojamento}, {"custosmo", 0.0}, {"custoseq", 1.2345}});
        W *w = abre();
        ASSERT_TRUE(w);
        escreve(*w, 2, W::ColHoras, QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("A1"), "custosmohoras").toDouble(), 10);
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("A1"), "custosmo").toDouble(), caso.custo);
        // Only the typed field: the equipment cost keeps its four decimals.
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("A1"), "custoseq").toDouble(), 1.2345);
        EXPECT_EQ(w->MSFG->TextMatrix(2, W::ColCustoMaoObra), FuncoesPublicas::FormataNumero(caso.custo, 2));
        delete w;
    }
}

TEST_F(frmCustosMaoObraTest, RefusedTextAndEscStoreNothing)
{
    obra(QStringLiteral("A1"));
    mes(QStringLiteral("A1"), QDate(2026, 11, 1), {{"custosmohoras", 7.0}, {"custosmopunitario", 10.0}, {"custosmo", 70.0}});
    W *w = abre();
    ASSERT_TRUE(w);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("abc"));
    escreve(*w, 2, W::ColHoras, QStringLiteral("abc"));
    EXPECT_TRUE(scriptedHost().drained());
    // Escape closes the box without storing, so the 7 must still be in both the file and the grid.
    escreve(*w, 2, W::ColHoras, QStringLiteral("99"), Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("A1"), "custosmohoras").toDouble(), 7);
    EXPECT_EQ(w->MSFG->TextMatrix(2, W::ColHoras), QStringLiteral("7"));
    // Delete and the computed columns open no box.
    for (int c : {int(W::ColObra), int(W::ColTotalHoras), int(W::ColCustoMaoObra), int(W::ColMaoObraTotal)}) {
        w->MSFG->select(2, c, 2, c);
        tecla(w->MSFG, Qt::Key_5, QStringLiteral("5"));
        EXPECT_FALSE(w->TXT->isVisibleTo(w)) << "column " << c;
    }
    w->MSFG->select(2, W::ColHoras, 2, W::ColHoras);
    tecla(w->MSFG, Qt::Key_Delete);
    EXPECT_EQ(w->MSFG->TextMatrix(2, W::ColHoras), QStringLiteral("7"));
}

TEST_F(frmCustosMaoObraTest, OneValueFillsTheSelectedRowsInOneTransaction)
{
    for (const char *o : {"A1", "A2", "A3", "A4", "A5"})
        obra(QString::fromLatin1(o));
    W *w = abre();
    ASSERT_TRUE(w);
    // Rows 3 to 6, typed from row 6.
    escreve(*w, 6, W::ColPrecoHora, QStringLiteral("9"), Qt::Key_Return, 3);
    for (const char *o : {"A2", "A3", "A4", "A5"})
        EXPECT_DOUBLE_EQ(campo(QString::fromLatin1(o), "custosmopunitario").toDouble(), 9) << o;
    EXPECT_TRUE(campo(QStringLiteral("A1"), "ID").isNull());
    EXPECT_EQ(w->MSFG->TextMatrix(3, W::ColPrecoHora), QStringLiteral("9,00"));

    // A row the file refuses stops the whole selection, told once.
    controlo().execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE OF custoseq ON ObrasMensal WHEN NEW.obra = 'A4' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger fires on updates, which works because the first fill has already made the rows
    // of A2 to A5. A2 and A3 come before the refused A4, so a count of zero proves that their new
    // equipment cost was rolled back with it.
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    escreve(*w, 6, W::ColEquipamento, QStringLiteral("5"), Qt::Key_Return, 3);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(controlo().scalar(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal WHERE custoseq <> 0")).toLong(), 0);
}

TEST_F(frmCustosMaoObraTest, CarriedPricesAreProposalsUntilTheFirstWrite)
{
    struct Caso
    {
        const char *obra;
        db::Value precoAnterior; // Null: no row the month before
        QString proposta;        // the hourly price shown
        double hora, deslocacao, alojamento; // stored by the first write
    };
    // A1 has a row in October with an hourly price of zero, so the standard 8,50, 150 and 250 are
    // proposed and October's 120 and 60 are passed over. A2 has a real price there and takes all
    // three from October. A3 has no earlier row, so nothing is proposed and zeros are stored.
    const Caso casos[] = {{"A1", 0.0, QStringLiteral("8,50"), 8.5, 150, 250},
                          {"A2", 9.5, QStringLiteral("9,50"), 9.5, 120, 60},
                          {"A3", db::Value(), QString(), 0, 0, 0}};
    for (const Caso &c : casos) {
        obra(QString::fromLatin1(c.obra));
        if (!c.precoAnterior.isNull())
            mes(QString::fromLatin1(c.obra), QDate(2026, 10, 1),
                {{"custosmopunitario", c.precoAnterior}, {"custosdeslpunitario", 120.0}, {"custosalojpunitario", 60.0}});
    }
    const qint64 antes = linhasMensais();
    W *w = abre();
    ASSERT_TRUE(w);
    for (const Caso &c : casos)
        EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, QString::fromLatin1(c.obra)), W::ColPrecoHora), c.proposta) << c.obra;
    // Showing a proposal must not create the row; the count is the same as before the window
    // opened.
    EXPECT_EQ(linhasMensais(), antes);
    for (const Caso &c : casos) {
        const QString o = QString::fromLatin1(c.obra);
        // Only the hours are typed, yet the row made for them must also take the proposed prices,
        // since the labour cost rests on them: 5 × 8,5 = 42,5 for A1 and 5 × 9,5 = 47,5 for A2.
        escreve(*w, linha(*w, o), W::ColHoras, QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(campo(o, "custosmopunitario").toDouble(), c.hora) << c.obra;
        EXPECT_DOUBLE_EQ(campo(o, "custosdeslpunitario").toDouble(), c.deslocacao) << c.obra;
        EXPECT_DOUBLE_EQ(campo(o, "custosalojpunitario").toDouble(), c.alojamento) << c.obra;
        EXPECT_DOUBLE_EQ(campo(o, "custosmo").toDouble(), 5 * c.hora) << c.obra;
    }
    // A row with its own price keeps it.
    mes(QStringLiteral("A2"), QDate(2026, 12, 1), {{"custosmopunitario", 11.0}});
    w->VScroll1->setValue(101);
    EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, QStringLiteral("A2")), W::ColPrecoHora), QStringLiteral("11,00"));
}

TEST_F(frmCustosMaoObraTest, AMonthBefore2015OpensNoEditorAndIsNotColoured)
{
    // With the clock in January 2015 the window opens on December 2014, the last month that is
    // closed to typing. One step forward reaches January 2015, where the selected cell gets its
    // colour again, so both sides of the limit are covered.
    Relogio::DefineAgora(QDateTime(QDate(2015, 1, 10), QTime(9, 0)));
    obra(QStringLiteral("A1"));
    W *w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("dez/2014"));
    w->MSFG->select(2, W::ColHoras, 2, W::ColHoras);
    EXPECT_NE(w->MSFG->CellBackColor(), RGB(240, 240, 130));
    tecla(w->MSFG, Qt::Key_5, QStringLiteral("5"));
    tecla(w->MSFG, Qt::Key_F2);
    EXPECT_FALSE(w->TXT->isVisibleTo(w));
    w->VScroll1->setValue(101);
    w->MSFG->select(2, W::ColHoras, 2, W::ColHoras);
    EXPECT_EQ(w->MSFG->CellBackColor(), RGB(240, 240, 130));
}

TEST_F(frmCustosMaoObraTest, AReadOnlyFileIsToldOnceAndNothingIsWritten)
{
    obra(QStringLiteral("A1"));
    obra(QStringLiteral("A2"));
    W *w = abre();
    ASSERT_TRUE(w);
    // The file is made read-only after the window is open, so the refusal comes from the save and
    // not from the loading. The selection has two rows to show that the message is given once, not
    // once per row.
    soLeitura(caminho());
    const QByteArray antes = bytes(caminho());
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("só pode ser lido"));
    escreve(*w, 3, W::ColHoras, QStringLiteral("4"), Qt::Key_Return, 2);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    EXPECT_EQ(bytes(caminho()), antes);
}

TEST_F(frmCustosMaoObraTest, ImportPostsTheRegisterHoursTripsAndLodging)
{
    obra(QStringLiteral("A1"));
    obra(QStringLiteral("B2"));
    obra(QStringLiteral("C3"));
    mes(QStringLiteral("A1"), QDate(2026, 11, 1), {{"custosmopunitario", 8.5}, {"custosdeslpunitario", 150.0}, {"custosalojpunitario", 250.0}});
    // C3 had hours at the last import and has none now.
    mes(QStringLiteral("C3"), QDate(2026, 11, 1),
        {{"custosmohoras", 40.0}, {"custosmopunitario", 10.0}, {"custosdesln", 2.0}, {"custosalojn", 1.0}, {"custosmo", 600.0}});
    // A1: 100 hours in three of the four weeks (26-31 Oct, 8-14 and 15-21 Nov), one absence code.
    registo(QDate(2026, 10, 26), QStringLiteral("40"), QStringLiteral("AAA-A1"));
    registo(QDate(2026, 11, 9), QStringLiteral("30,5"), QStringLiteral("AAA-A1"));
    registo(QDate(2026, 11, 20), QStringLiteral("29.5"), QStringLiteral("AAA-A1"));
    registo(QDate(2026, 11, 10), QStringLiteral("FER-Férias"), QStringLiteral("AAA-A1"));
    // B2: only 22-25 November, after the last whole week; outside the period; no site.
    registo(QDate(2026, 11, 23), QStringLiteral("8"), QStringLiteral("BBB-B2"));
    registo(QDate(2026, 11, 26), QStringLiteral("8"), QStringLiteral("BBB-B2"));
    registo(QDate(2026, 11, 10), QStringLiteral("8"), QString());
    // A site the works table lacks.
    registo(QDate(2026, 11, 10), QStringLiteral("6"), QStringLiteral("XYZ-0123"));
    W *w = abre();
    ASSERT_TRUE(w);

    // Answering no must leave the month as it was, so C3 still has its old cost.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("substituir"));
    w->Importar_Click();
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("C3"), "custosmo").toDouble(), 600);

    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("substituir"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("0123"));
    w->Importar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    struct Esperado
    {
        const char *obra;
        double horas, deslocacoes, alojamentos, custo;
    };
    // A1 has one trip for each of its three weeks with hours and one lodging: 100 × 8,5 + 3 × 150
    // + 1 × 250 = 1550. B2 falls after the last whole week, so it has hours and a lodging but no
    // trip, and with no prices its cost is 0. Site 0123 is named in a message, and its figures are
    // stored all the same.
    for (const Esperado &e : {Esperado{"A1", 100, 3, 1, 1550}, Esperado{"B2", 8, 0, 1, 0}, Esperado{"C3", 0, 0, 0, 0},
                              Esperado{"0123", 6, 1, 1, 0}}) {
        const QString o = QString::fromLatin1(e.obra);
        EXPECT_DOUBLE_EQ(campo(o, "custosmohoras").toDouble(), e.horas) << e.obra;
        EXPECT_DOUBLE_EQ(campo(o, "custosdesln").toDouble(), e.deslocacoes) << e.obra;
        EXPECT_DOUBLE_EQ(campo(o, "custosalojn").toDouble(), e.alojamentos) << e.obra;
        EXPECT_DOUBLE_EQ(campo(o, "custosmo").toDouble(), e.custo) << e.obra;
    }
    EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, QStringLiteral("A1")), W::ColCustoMaoObra), FuncoesPublicas::FormataNumero(1550, 2));

    // A failed import changes nothing.
    registo(QDate(2026, 11, 2), QStringLiteral("8"), QStringLiteral("CCC-C3"));
    soLeitura(caminho());
    const QByteArray antes = bytes(caminho());
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("substituir"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("só pode ser lido"));
    w->Importar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(bytes(caminho()), antes);
}

TEST_F(frmCustosMaoObraTest, AnOlderFileGetsTheLabourFieldsOnceWithTheirMessage)
{
    // Takes the labour fields out of the table so that the file looks like one from before they
    // existed. The window has to add them when it opens.
    altera([](db::Database &base) {
        semCampos(base, QStringLiteral("ObrasMensal"),
                  {QStringLiteral("custosMOHoras"), QStringLiteral("custosMOPUnitario"), QStringLiteral("custosDESLN"),
                   QStringLiteral("custosDESLPUnitario"), QStringLiteral("custosALOJN"), QStringLiteral("custosALOJPUnitario")});
    });
    obra(QStringLiteral("A1"));
    W *w = comMensagens({}, [&] { return abre(); });
    ASSERT_TRUE(w);
    // Deleted so that the next call cannot hand back the same window; the second opening then
    // meets a file that already has the fields.
    delete w;
    w = comMensagens({}, [&] { return abre(); });
    ASSERT_TRUE(w);
    EXPECT_TRUE(controlo().hasField(QStringLiteral("ObrasMensal"), QStringLiteral("custosalojpunitario")));
}

TEST_F(frmCustosMaoObraTest, RegisterWindowMakesItsTableAndListsSitesWithinTheirTerm)
{
    // 300 days from 5 January 2026 reach 1 November, which is in the month shown, so A1 is listed.
    // The extension is null, and this must not stop the term from being worked out.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("A1")}, {"datainicio", QDate(2026, 1, 5)}, {"prazo", qint64(300)},
                                     {"prazoprorrogacao", db::Value()}});
    // Starts later in the month shown (10 November) than its day.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("B2")}, {"datainicio", QDate(2026, 11, 20)}, {"prazo", qint64(30)}});
    // Ended long ago.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("C3")}, {"datainicio", QDate(2020, 1, 1)}, {"prazo", qint64(30)}});
    W *w = comMensagens({}, [&] { return abre(QStringLiteral("frmRegistoMOEQ")); });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("nov/2026 : Registos de Mão de Obra e Equipamentos"));
    EXPECT_EQ(obras(*w), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(w->MSFG->TextMatrix(1, 17), QStringLiteral("Incumpr. Prazo (1/0)"));
    // The table is looked for in the personnel file, not in the control file that holds the
    // monthly rows.
    EXPECT_EQ(forma(*db::Database::open(pessoal()).tableDef(QStringLiteral("RegistosMOEQ"))).size(), 18);
    delete w;
    w = comMensagens({}, [&] { return abre(QStringLiteral("frmRegistoMOEQ")); });
    ASSERT_TRUE(w);

    // Hours set to 0 with no trips or lodgings: the labour cost follows to 0.
    mes(QStringLiteral("A1"), QDate(2026, 11, 1), {{"custosmohoras", 5.0}, {"custosmopunitario", 10.0}, {"custosmo", 50.0}});
    // The row was stored behind the open window, so it is loaded again before typing. A typed 0
    // must count as a figure and bring the cost down from 50, not be taken for an empty answer.
    w->Actualizar();
    escreve(*w, 2, W::ColHoras, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("A1"), "custosmo").toDouble(), 0);
    // Column 17 is the one headed as a yes or no mark; what is typed there is stored as text, not
    // as a number.
    escreve(*w, 2, 17, QStringLiteral("1"));
    EXPECT_EQ(campo(QStringLiteral("A1"), "naoconfseguranca").toText(), QStringLiteral("1"));
}

} // namespace

namespace {

// The month's figures typed with Enter, one after another: hours on a stored row, hours on a site
// without a row (made with the month before's prices), trips on a row without an hourly price
// (which takes the proposal), the hourly price itself, and the equipment of a site with nothing
// before. Each stores the figure and the labour cost as before and shows the month again; on a
// server each Enter costs at most three exchanges from the key to the month shown: whether the
// firm's tables are as the session saw them, the rows read again (or looked for) inside the save,
// and every write with the commit and the month's reads after it.
class frmCustosMaoObraGravacoes : public frmCustosMaoObraTest, public ::testing::WithParamInterface<Motor>
{
protected:
    // The engine is chosen in the constructor because SetUp, which builds the files, runs after
    // it.
    frmCustosMaoObraGravacoes() { motor = GetParam(); }
};

TEST_P(frmCustosMaoObraGravacoes, EnterStoresTheFigureAndTheLabourCostAndShowsTheMonthInThreeExchanges)
{
    for (const char *o : {"A1", "A2", "A3", "A4"})
        obra(QString::fromLatin1(o));
    mes(QStringLiteral("A1"), QDate(2026, 11, 1),
        {{"custosmohoras", 2.0}, {"custosmopunitario", 8.5}, {"custosdesln", 1.0}, {"custosdeslpunitario", 150.0}, {"custosalojn", 1.0},
         {"custosalojpunitario", 250.0}, {"custosmo", 0.0}, {"custoseq", 1.2345}});
    mes(QStringLiteral("A2"), QDate(2026, 10, 1), {{"custosmopunitario", 9.5}, {"custosdeslpunitario", 120.0}, {"custosalojpunitario", 60.0}});
    mes(QStringLiteral("A3"), QDate(2026, 10, 1), {{"custosmopunitario", 0.0}, {"custosdeslpunitario", 100.0}, {"custosalojpunitario", 50.0}});
    // A3's November row has 4 hours and 2 lodgings but an hourly price of zero, as has October's.
    // The first figure stored therefore takes the standard prices, and 4 × 8,5 + 2 × 150 + 2 × 250
    // gives 834.
    mes(QStringLiteral("A3"), QDate(2026, 11, 1), {{"custosmohoras", 4.0}, {"custosmopunitario", 0.0}, {"custosalojn", 2.0}});
    W *w = abre();
    ASSERT_TRUE(w);
    const struct
    {
        const char *obra;
        int coluna;
        const char *texto;
        const char *custo; // the labour cost shown
    } casos[] = {
        {"A1", W::ColHoras, "5", "442,50"},
        {"A2", W::ColHoras, "5", "47,50"},
        {"A3", W::ColDeslocacoes, "2", "834,00"},
        {"A1", W::ColPrecoHora, "9", "445,00"},
        {"A4", W::ColEquipamento, "100", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.obra) + " " + c.texto);
        // The counter is read just before the keys are sent, so the difference covers the opening
        // of the box, the save and the reload. The limit applies only when the test runs on a
        // server.
        const quint64 trocas = db::serverExchanges();
        escreve(*w, linha(*w, QString::fromLatin1(c.obra)), c.coluna, QString::fromLatin1(c.texto));
        if (motor == Motor::Servidor) {
            EXPECT_LE(db::serverExchanges() - trocas, 3u);
        }
        EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, QString::fromLatin1(c.obra)), W::ColCustoMaoObra), QString::fromLatin1(c.custo));
    }
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    db::RowReader r(controlo(), QStringLiteral("SELECT obra, data, custosmo, custosmohoras, custosmopunitario, custosdesln, custosdeslpunitario, "
                                               "custosalojn, custosalojpunitario, custoseq, classqualidade, naoconfseguranca, ppagamentosinicial, "
                                               "comprasatrasadas FROM ObrasMensal ORDER BY ID"));
    QStringList guardadas;
    while (r.next()) {
        QStringList v;
        for (int i = 0; i < r.columnCount(); ++i)
            v << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toText());
        guardadas << v.join(u'|');
    }
    // In ID order, the four rows stored at the start come first and the two made by typing last.
    // Rows that were already there keep null in the fields nobody touched, while the new ones get
    // zeros and empty text in most of them. October's rows stay as they were, and A1 keeps its
    // equipment cost of 1.2345 unrounded.
    EXPECT_EQ(guardadas.join(u'\n').toStdString(), "A1|2026-11-01 00:00:00|445|5|9|1|150|1|250|1.2345|<null>|<null>|<null>|<null>\n"
                                                   "A2|2026-10-01 00:00:00|<null>|<null>|9.5|<null>|120|<null>|60|<null>|<null>|<null>|<null>|<null>\n"
                                                   "A3|2026-10-01 00:00:00|<null>|<null>|0|<null>|100|<null>|50|<null>|<null>|<null>|<null>|<null>\n"
                                                   "A3|2026-11-01 00:00:00|834|4|8.5|2|150|2|250|<null>|<null>|<null>|<null>|<null>\n"
                                                   "A2|2026-11-01 00:00:00|47.5|5|9.5|0|120|0|60|0|<null>||0|\n"
                                                   "A4|2026-11-01 00:00:00|0|0|0|0|0|0|0|100|<null>||0|");
}

// A TEST_P runs only once its suite has been instantiated with parameter values; without this line
// the test above would not be run on any engine.
BVX_NOS_DOIS_MOTORES(frmCustosMaoObraGravacoes);

} // namespace
