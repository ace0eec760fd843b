/*
 * Checks travel allowances from the rule for a single day up to the printed sheet and the windows
 * that edit them. The first two tests need no database: they fix the percentages, the rounding in
 * cents and the layout of a sheet built in memory. The others fill works, register days and
 * monthly values through the fixture, then press the buttons of the list, the daily sheet and the
 * record editor. Printing goes to a recording surface, and the questions shown on the way are
 * answered by scripted replies.
 */
#include "hr/FixtureRH.h"

#include "common/CommandB.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "hr/data/FolhaDiaria.h"
#include "hr/data/RotuloObra.h"
#include "hr/employees/ImprimirAjudasCusto.h"
#include "hr/employees/frmAC.h"
#include "hr/employees/frmAC2.h"
#include "hr/employees/frmACEditar.h"
#include "common/controls/CalendarioCaixa.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>

using ui::MsgAnswer;

namespace {

// Formats cents as the program does, without the currency symbol, which the callers append. Going
// through the same formatter keeps the expected texts in step with its separators.
QString euros(qint64 centimos)
{
    return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2);
}

} // namespace

TEST(FolhaDiariaTest, TheDaysPercentageFollowsTheHours)
{
    struct Caso
    {
        const char *saida;
        const char *chegada;
        // An empty optional means that an hour is still lacking, which is not the same as a day
        // that earns 0 %.
        std::optional<int> p;
    };
    // The pairs sit around the limits: with a night away, leaving at 12:00 gives 100 and at 14:00
    // gives 75; coming back at 20:00 gives 25 and at 21:00 gives 50.
    const Caso casos[] = {
        {"8:00", "17:00", 25},       {"13:00", "17:00", 0},      {"12:00", "24:pernoita", 100},
        {"14:00", "24:pernoita", 75}, {"0:pernoita", "24:pernoita", 100}, {"0:pernoita", "20:00", 25},
        {"0:pernoita", "21:00", 50}, {"8:00", "", std::nullopt}, {"", "17:00", std::nullopt},
        {"oito", "17:00", 0}, // a pasted text with no hour earns nothing
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FolhaDiaria::Percentagem(QString::fromUtf8(c.saida), QString::fromUtf8(c.chegada)), c.p)
            << c.saida << " / " << c.chegada;
    // 25 %, 75 % and 100 % of 39,83 in cents, halves away from zero.
    EXPECT_EQ(FolhaDiaria::Valor(25, 3983), 996);
    // 3983 * 75 / 100 is 2987,25 and goes down to 2987; the 25 % above is 995,75 and goes up to
    // 996.
    EXPECT_EQ(FolhaDiaria::Valor(75, 3983), 2987);
    EXPECT_EQ(FolhaDiaria::Valor(100, 3983), 3983);
    // Any day may stand for its month: the 10th of February 2024 still gives all 29 days of a leap
    // year.
    EXPECT_EQ(FolhaDiaria::Dias(QDate(2024, 2, 10)).size(), 29u);
    // December is tried because the month after it falls in another year.
    EXPECT_EQ(FolhaDiaria::Dias(QDate(2024, 12, 1)).back().data, QDate(2024, 12, 31));
}

TEST(ImprimirAjudasCustoTest, TheSheetPrintsItsDaysTheTotalAsPrintedAndTheSignature)
{
    Linguagens2::CarregaTextos();
    // The logo switch is global, so its value is kept here and put back at the end of the test.
    const bool logotipo = LogotipoVisivel;
    LogotipoVisivel = false;
    std::vector<FolhaDiaria::Dia> dias = FolhaDiaria::Dias(QDate(2024, 3, 1));
    // The list counts from 0, so indexes 3, 4 and 5 are the 4th to the 6th of March. Each day
    // keeps its own date and gets a site and two hours.
    for (int i : {3, 4, 5})
        dias[std::size_t(i)] = {dias[std::size_t(i)].data, QStringLiteral("OBU-Obra Um | Braga"), QStringLiteral("8:00"), QStringLiteral("17:00")};
    dias[10] = {dias[10].data, QString(), QStringLiteral("8:00"), QStringLiteral("17:00")}; // no site: not printed
    dias[12] = {dias[12].data, QStringLiteral("OBU-Obra Um | Braga"), QStringLiteral("0:pernoita"), QStringLiteral("24:pernoita")};
    dias[13] = dias[12];
    // The copy brought the 13th's date with it, so the date is moved on to the 14th.
    dias[13].data = dias[12].data.addDays(1);
    const ImprimirAjudasCusto::Folha folha = ImprimirAjudasCusto::DaFolhaDiaria(QStringLiteral("Ana Silva"), QDate(2024, 3, 1), dias, 3983);
    // Three ordinary days and two whole ones; the day without a site is left out.
    ASSERT_EQ(folha.linhas.size(), 5u);
    EXPECT_EQ(folha.linhas[0][4], QStringLiteral("25 %"));
    EXPECT_EQ(folha.linhas[0][5], euros(996) + SimboloMoeda);
    EXPECT_EQ(folha.linhas[3][2], QStringLiteral("-"));
    EXPECT_EQ(folha.linhas[3][3], QStringLiteral("-"));
    // The total adds lines already rounded: 2988 + 7966 = 10954 cents. Three times 995,75 rounded
    // at the end would give 2987, and the sheet would not add up to what it shows.
    EXPECT_EQ(folha.totalCentimos, 3 * 996 + 2 * 3983) << "three 25 % days make 29,88, not 29,87";

    RecordingSurface s;
    ImprimirAjudasCusto::Imprimir(nullptr, s, folha);
    EXPECT_EQ(s.title(), QStringLiteral("2024-03"));
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("AJUDAS DE CUSTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ana Silva")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor (€)")));
    EXPECT_EQ(t.count(euros(996) + SimboloMoeda), 3);
    EXPECT_TRUE(t.contains(euros(3 * 996 + 2 * 3983) + SimboloMoeda));
    EXPECT_TRUE(t.contains(QStringLiteral("O Funcionário:")));
    // However many pages there are, the document is sent to the printer once.
    EXPECT_EQ(s.names().count(QStringLiteral("DoPrintDirect")), 1);
    EXPECT_EQ(s.pageCount(), 1);

    // Long enough to turn pages: every page has its header, and the total and the signature
    // are never drawn below the paper.
    ImprimirAjudasCusto::Folha longa = folha;
    // Grows the sheet from 5 to 20 lines, and the next insert makes 23. The lines come from folha
    // because a vector must not be given a range of itself to insert.
    for (int i = 0; i < 3; ++i)
        longa.linhas.insert(longa.linhas.end(), folha.linhas.begin(), folha.linhas.end());
    longa.linhas.insert(longa.linhas.end(), folha.linhas.begin(), folha.linhas.begin() + 3);
    RecordingSurface s2;
    ImprimirAjudasCusto::Imprimir(nullptr, s2, longa);
    // With no page at all the loop below would check nothing and still pass.
    ASSERT_GE(s2.pageCount(), 1);
    for (long p = 1; p <= s2.pageCount(); ++p)
        EXPECT_TRUE(s2.texts(p).contains(QStringLiteral("AJUDAS DE CUSTO"))) << p;
    // Argument 1 is the vertical position, which has to stay above the bottom edge on every page.
    for (const RecordingSurface::Call &c : s2.calls(QStringLiteral("TextOut")))
        EXPECT_LT(c.args[1].toDouble(), s2.PageHeight()) << c.toString().toStdString();
    LogotipoVisivel = logotipo;
}

// Adds works, monthly values and the list window to the personnel fixture. The logo is switched
// off for each test and restored before the base fixture is taken down.
class AjudasCustoTest : public FixtureRH
{
protected:
    void SetUp() override
    {
        FixtureRH::SetUp();
        Linguagens2::CarregaTextos();
        logotipo = LogotipoVisivel;
        LogotipoVisivel = false;
    }
    void TearDown() override
    {
        LogotipoVisivel = logotipo;
        FixtureRH::TearDown();
    }
    // Writes a site to the database at caminho(), not to the personnel one that valor() uses. An
    // empty locality is stored as null, and semAjudas marks a site that pays no allowances.
    void obraCom(const QString &codigo, const QString &localidade, bool activa, bool semAjudas = false)
    {
        db::Database base = db::Database::open(caminho());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, localidade, naoajudasdecusto) VALUES (?, ?, ?, ?)"),
                     {codigo, activa, localidade.isEmpty() ? db::Value() : db::Value(localidade), semAjudas});
    }
    // The caller owns the window, so deletion on close is switched off: otherwise closing it would
    // leave the unique_ptr with a freed object. The result can be null, which the tests assert
    // first.
    std::unique_ptr<frmAC> lista()
    {
        std::unique_ptr<frmAC> j(qobject_cast<frmAC *>(WindowRegistry::create(QStringLiteral("frmAC"))));
        if (j)
            j->setAttribute(Qt::WA_DeleteOnClose, false);
        return j;
    }
    // Finds an employee's grid row by identifier, starting below the heading in row 0; -1 means he
    // is not listed.
    static int linha(const frmAC &j, qint64 id)
    {
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            if (j.MSFG->TextMatrix(r, frmAC::ColId).toLongLong() == id)
                return r;
        return -1;
    }
    // The amount is in euros and dated in May 2024, the month of the register days: 80 here is the
    // 8000 cents expected on the sheet.
    void valor(qint64 id, double v)
    {
        db::Database base = db::Database::open(rh());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO ajudas (nome, dataajuda, valorajuda) VALUES (?, ?, ?)"), {id, db::Value(QDate(2024, 5, 1)), v});
    }
    bool logotipo = false;
};

TEST_F(AjudasCustoTest, TheMonthsSheetsComeFromTheRegistersDaysAway)
{
    obraCom(QStringLiteral("Obra A"), QStringLiteral("Braga"), true);
    obraCom(QStringLiteral("Obra B"), QStringLiteral("Porto"), true, true); // takes no allowances
    const QString a = RotuloObra::Codifica(QStringLiteral("Obra A")), b = RotuloObra::Codifica(QStringLiteral("Obra B"));
    const qint64 ana = empregado({});
    for (int dia : {6, 7, 8})
        registo(ana, QDate(2024, 5, dia), QStringLiteral("8"), a);
    // A fourth day away, but on the site that takes no allowances, so the sheet must show three
    // days and not four.
    registo(ana, QDate(2024, 5, 9), QStringLiteral("8"), b);
    // At 39,83 a day, one day cannot reach 150, whereas Ana's three can hold her 80.
    const qint64 rui = empregado({QStringLiteral("Rui Costa")}); // too much for his days
    registo(rui, QDate(2024, 5, 6), QStringLiteral("8"), a);
    const qint64 eva = empregado({QStringLiteral("Eva Lopes")}); // no day on a site
    valor(ana, 80);
    valor(rui, 150);
    valor(eva, 20);
    auto j = lista();
    ASSERT_TRUE(j);
    RecordingSurface *s = new RecordingSurface;
    // Doc owns the recorder and frees it at the next reset, so s is pointed at a new one for the
    // second run.
    j->Doc.reset(s);

    // The current employee only: his three days of A, the total his month's value.
    j->MSFG->setRow(linha(*j, ana));
    // No prints the selected employee alone; Yes, further down, goes through everyone.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Ana Silva"));
    ClicaBotao(j->UserControl11);
    EXPECT_EQ(s->names().count(QStringLiteral("DoPrintDirect")), 1);
    QStringList t = s->texts();
    EXPECT_EQ(t.count(QStringLiteral("Obra A  |  Braga")), 3);
    EXPECT_FALSE(t.join(QLatin1Char('\n')).contains(QStringLiteral("Obra B")));
    EXPECT_TRUE(t.contains(euros(8000) + SimboloMoeda));
    // Every scripted reply was used, so no expected question was skipped.
    EXPECT_TRUE(scriptedHost().drained());

    // Everyone: one sheet, and a message for each employee his days cannot carry.
    j->Doc.reset(s = new RecordingSurface);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Ana Silva"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Rui Costa"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Eva Lopes"));
    ClicaBotao(j->UserControl11);
    // Still one document: Rui and Eva get a message in place of a sheet.
    EXPECT_EQ(s->names().count(QStringLiteral("DoPrintDirect")), 1);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(AjudasCustoTest, TheDailySheetOffersTheRegisterSitesAndCarriesANightAway)
{
    obraCom(QStringLiteral("Obra A"), QStringLiteral("Braga"), true);
    obraCom(QStringLiteral("Obra C"), QStringLiteral("Faro"), true);
    obraCom(QStringLiteral("Obra D"), QString(), true); // no locality: never offered
    obraCom(QStringLiteral("Obra E"), QStringLiteral("Viseu"), false);
    const QString a = RotuloObra::Codifica(QStringLiteral("Obra A"));
    const qint64 ana = empregado({});
    registo(ana, QDate(2024, 5, 6), QStringLiteral("8"), a);
    registo(ana, QDate(2024, 5, 7), QStringLiteral("8"), a);
    const qint64 rui = empregado({QStringLiteral("Rui Costa")});
    auto j = lista();
    ASSERT_TRUE(j);

    j->MSFG->setRow(linha(*j, ana));
    ClicaBotao(j->UserControl12);
    auto *folha = qobject_cast<frmAC2 *>(WindowRegistry::find(QStringLiteral("frmAC2")));
    ASSERT_TRUE(folha);
    EXPECT_EQ(folha->estefuncionario, ana);
    // Takes over the window that the list opened. Being declared after j, it is destroyed before
    // the list.
    std::unique_ptr<frmAC2> dono(folha);
    folha->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(folha->windowTitle(), QStringLiteral("Ana Silva"));
    // A heading and the 31 days of May, so the row number is the day of the month.
    EXPECT_EQ(folha->MSFG->Rows(), 32);
    // Entry 0 is not a site. Obra C is active too, but Ana has register days only on Obra A, so
    // that is all she is offered.
    EXPECT_EQ(folha->Combo2->count(), 2);
    EXPECT_EQ(folha->Combo2->itemText(1), a + QStringLiteral(" | Braga"));

    // Site and hours of the 14th, then a night away: the 15th begins there.
    folha->MSFG->select(14, frmAC2::ColObra, 14, frmAC2::ColObra);
    folha->Combo2_Click(1);
    // A combo click fills the current cell, so the column is chosen before each one.
    folha->MSFG->setCol(frmAC2::ColSaida);
    folha->Combo1_Click(int(FolhaDiaria::Horas().indexOf(QStringLiteral("14:00"))));
    folha->MSFG->setCol(frmAC2::ColChegada);
    folha->Combo1_Click(int(FolhaDiaria::Horas().indexOf(QStringLiteral("24:pernoita"))));
    EXPECT_EQ(folha->MSFG->TextMatrix(14, frmAC2::ColPercentagem), QStringLiteral("75 %"));
    EXPECT_EQ(folha->MSFG->TextMatrix(15, frmAC2::ColSaida), QStringLiteral("0:pernoita"));
    EXPECT_EQ(folha->MSFG->TextMatrix(15, frmAC2::ColObra), a + QStringLiteral(" | Braga"));
    EXPECT_TRUE(folha->MSFG->TextMatrix(15, frmAC2::ColPercentagem).isEmpty()) << "the next row is not evaluated";
    // Only the 14th counts: 75 % of 39,83 is 29,87. The 15th has no arrival yet and adds nothing.
    EXPECT_EQ(folha->soma->text(), euros(2987) + SimboloMoeda);

    // The month's last day carries nothing over.
    folha->MSFG->select(31, frmAC2::ColChegada, 31, frmAC2::ColChegada);
    // There is no row 32 to receive the site and the night, and none may be added.
    folha->Combo1_Click(int(FolhaDiaria::Horas().indexOf(QStringLiteral("24:pernoita"))));
    EXPECT_EQ(folha->MSFG->Rows(), 32);

    // Ctrl+C / Ctrl+V: an hour pastes into an hour cell, never into the site or the date.
    int c = ui::vbKeyC, v = ui::vbKeyV;
    folha->MSFG->select(14, frmAC2::ColSaida, 14, frmAC2::ColSaida);
    folha->MSFG_KeyDown(c, ui::vbCtrlMask);
    folha->MSFG->select(16, frmAC2::ColObra, 16, frmAC2::ColObra);
    folha->MSFG_KeyDown(v, ui::vbCtrlMask);
    // The copied 14:00 must leave the site empty here and the date as it was below.
    EXPECT_TRUE(folha->MSFG->TextMatrix(16, frmAC2::ColObra).isEmpty());
    folha->MSFG->select(16, frmAC2::ColData, 16, frmAC2::ColData);
    folha->MSFG_KeyDown(v, ui::vbCtrlMask);
    EXPECT_EQ(folha->MSFG->TextMatrix(16, frmAC2::ColData), QStringLiteral("16/05/2024"));
    folha->MSFG->select(16, frmAC2::ColSaida, 16, frmAC2::ColSaida);
    folha->MSFG_KeyDown(v, ui::vbCtrlMask);
    EXPECT_EQ(folha->MSFG->TextMatrix(16, frmAC2::ColSaida), QStringLiteral("14:00"));

    // Printed: the days with a site and both hours.
    folha->MSFG->select(15, frmAC2::ColChegada, 15, frmAC2::ColChegada);
    folha->Combo1_Click(int(FolhaDiaria::Horas().indexOf(QStringLiteral("17:00"))));
    // With its arrival filled in, the 15th is evaluated at last: away since midnight and back at
    // 17:00 makes 25 %.
    EXPECT_EQ(folha->MSFG->TextMatrix(15, frmAC2::ColPercentagem), QStringLiteral("25 %"));
    auto *s = new RecordingSurface;
    folha->Doc.reset(s);
    ClicaBotao(folha->UserControl11);
    // The 14th and the 15th. The 16th has only a departure and the 31st only an arrival, so
    // neither is printed.
    EXPECT_EQ(s->texts().count(a + QStringLiteral(" | Braga")), 2);

    // Without register days the active works with a locality are offered.
    frmAC2 outra;
    // Opened directly, without the list: Rui has no register days, which brings in the other
    // source of sites.
    outra.Abre(rui, QStringLiteral("Rui Costa"), QDate(2024, 5, 1));
    QStringList itens;
    for (int i = 1; i < outra.Combo2->count(); ++i)
        itens << outra.Combo2->itemText(i);
    // Obra D is missing for want of a locality and Obra E because it is not active.
    EXPECT_EQ(itens, QStringList({QStringLiteral("Obra A | Braga"), QStringLiteral("Obra C | Faro")}));
}

// The control folder as the settings keep it, with or without its last separator: the sheet
// finds the personnel database either way.
TEST_F(AjudasCustoTest, TheDailySheetOffersTheSitesWhateverTheFolderEndsWith)
{
    obraCom(QStringLiteral("Obra A"), QStringLiteral("Braga"), true);
    const qint64 rui = empregado({QStringLiteral("Rui Costa")});
    PastaControlo = QDir(pasta).absolutePath();
    // Makes sure the path really lacks its last separator; otherwise this would only repeat the
    // usual case.
    ASSERT_FALSE(PastaControlo.endsWith(QLatin1Char('/')));
    frmAC2 folha;
    folha.Abre(rui, QStringLiteral("Rui Costa"), QDate(2024, 5, 1));
    ASSERT_EQ(folha.Combo2->count(), 2);
    EXPECT_EQ(folha.Combo2->itemText(1), QStringLiteral("Obra A | Braga"));
}

TEST_F(AjudasCustoTest, TheRecordsDateBoxesDropACalendar)
{
    const qint64 ana = empregado({});
    PastaControlo = pasta;
    frmACEditar editor;
    editor.setFuncionarioID(ana);
    editor.show();
    editor.Calendar1->mostra();
    EXPECT_TRUE(editor.Calendar1->calendario()->isVisible());
    EXPECT_EQ(editor.Calendar1->calendario()->selectedDate(), QDate(2010, 1, 4));
    // Choosing a day writes it to the box as day, month and year and closes the calendar.
    editor.Calendar1->escolhe(QDate(2011, 2, 3));
    EXPECT_EQ(editor.Text2->text(), QStringLiteral("03/02/2011"));
    EXPECT_FALSE(editor.Calendar1->calendario()->isVisible());
    // A box without a date opens on today.
    editor.Text2->clear();
    editor.Calendar1->mostra();
    // The comparison is with a fixed date, so it needs the program's clock held at 10 May 2024.
    EXPECT_EQ(editor.Calendar1->calendario()->selectedDate(), QDate(2024, 5, 10));
}

// The vacation panel's months read from day to day in the user's language.
TEST_F(AjudasCustoTest, TheVacationPanelsMonthsReadInTheUsersLanguage)
{
    const qint64 ana = empregado({});
    PastaControlo = pasta;
    // The language is set before the editor exists, so that its texts are composed in it.
    IdiomaActual = 2;
    frmACEditar editor;
    editor.setFuncionarioID(ana);
    editor.show();
    QStringList meses;
    // Twelve rows, 13 to 24, of which the blank ones are passed over.
    for (int r = 13; r <= 24; ++r)
        if (!editor.MSFG->TextMatrix(r, 0).trimmed().isEmpty())
            meses << editor.MSFG->TextMatrix(r, 0);
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // hand language 2 to the next one.
    IdiomaActual = 1;
    // Without a single month the loop would pass having compared nothing.
    ASSERT_FALSE(meses.isEmpty());
    for (const QString &m : meses) {
        EXPECT_TRUE(m.contains(QStringLiteral(" to "))) << m.toStdString();
        // The blanks around the word matter: a bare "a" would also be found inside the names of
        // months.
        EXPECT_FALSE(m.contains(QStringLiteral(" a "))) << m.toStdString();
    }
}
