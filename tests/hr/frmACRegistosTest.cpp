/*
 * Checks what the register window shows: its columns, lists, totals, colours and headings on
 * opening, after stepping through months and after changing the view, and the cases in which it
 * must not open. Data is stored through the fixture first, the window is opened on it, and grid
 * cells are compared with the text a user would see. Rows 0 and 1 are headings, so employees start
 * at row 2, and day columns start at RegistoMes::PrimeiraColunaDia. Language and regional settings
 * outlive a window, so tests that change them put them back.
 */
#include "hr/FixtureRH.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "hr/register/frmACRegistos.h"
#include "platform/ui/FlexGrid.h"
#include "support/CabecalhosCortados.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <memory>

class frmACRegistosTest : public FixtureRH
{
protected:
    // Null stands for a window that refused to open, which the last test relies on. Without
    // deletion on close, the unique_ptr stays the sole owner.
    std::unique_ptr<frmACRegistos> abre()
    {
        std::unique_ptr<frmACRegistos> j(qobject_cast<frmACRegistos *>(WindowRegistry::create(QStringLiteral("frmACRegistos"))));
        if (j)
            j->setAttribute(Qt::WA_DeleteOnClose, false);
        return j;
    }
    // Steps the month from the one shown, as the arrows of the stepper do.
    static void passa(frmACRegistos &j, int meses)
    {
        // Moving one step at a time makes the window go through each month in between; a single
        // larger setValue would be one change.
        for (int i = 0; i < std::abs(meses); ++i)
            j.VScroll1->setValue(j.VScroll1->value() + (meses > 0 ? 1 : -1));
    }
    static QStringList itens(const QComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // Counts from the first day shown, so for May 2024 the column of 2/5 is nine after that of
    // 23/4.
    static int coluna(const frmACRegistos &j, const QDate &d) { return RegistoMes::PrimeiraColunaDia + int(j.mes().periodo.primeiroDia.daysTo(d)); }
};

TEST_F(frmACRegistosTest, OpensOnTodaysMonthAndStepsOneMonthAtATime)
{
    obra(QStringLiteral("Ponte Nova do Rio"), true);
    obra(QStringLiteral("Obra"), true);
    obra(QStringLiteral(" "), true);
    obra(QStringLiteral("Armazém"), false);
    auto j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->MesActual, QDate(2024, 5, 1));
    // Eight days of April and 25 of May.
    EXPECT_EQ(j->MSFG->Cols(), RegistoMes::PrimeiraColunaDia + 33) << "23/4 to Saturday 25/5";
    EXPECT_EQ(j->MSFG->TextMatrix(0, RegistoMes::PrimeiraColunaDia), QStringLiteral("23/4  T"));
    EXPECT_EQ(j->MSFG->TextMatrix(0, 3), QStringLiteral("Horas\n(26/4 a 25/5)"));
    EXPECT_EQ(j->MSFG->TextMatrix(0, 1), QStringLiteral("Nome (0 operários)"));
    // The sites named Obra and blank are active but get no entry, and the inactive Armazém is held
    // back until Check1 is clicked. The first entry is the empty one.
    EXPECT_EQ(itens(j->Combo1), (QStringList{QString(), QStringLiteral("PNR-Ponte Nova do Rio")}));
    // The first 7 entries are those offered without hours, and 26 hour values follow, beginning
    // with 0,5 at index 7.
    EXPECT_EQ(j->Combo2->count(), 7 + 26);
    EXPECT_EQ(j->Combo2->itemText(7), QStringLiteral("0,5"));
    j->Check1->click();
    EXPECT_EQ(itens(j->Combo1).size(), 3) << "every site, the inactive one included";

    // May 2017 offers sites and hours; April 2017, before the register began, codes only.
    passa(*j, -(2024 - 2017) * 12);
    EXPECT_EQ(j->MesActual, QDate(2017, 5, 1));
    EXPECT_EQ(j->MSFG->Cols(), RegistoMes::PrimeiraColunaDia + 35);
    EXPECT_GT(j->Combo1->count(), 1);
    EXPECT_EQ(j->Combo2->count(), 33);
    passa(*j, -1);
    EXPECT_EQ(j->MSFG->Cols(), RegistoMes::PrimeiraColunaDia + 38);
    EXPECT_EQ(j->Combo1->count(), 0);
    EXPECT_EQ(j->Combo2->count(), 7);
    EXPECT_EQ(j->Label1->text(), Linguagens2::FormataData(QDate(2017, 4, 1), QStringLiteral("MMM/yyyy")));

    // Only the codes in the non-workers' view, for any month.
    passa(*j, 12);
    j->Option3->click();
    EXPECT_EQ(j->Combo1->count(), 0);
    EXPECT_EQ(j->Combo2->count(), 7);
    // A width of zero hides the hours column, which has no use in this view.
    EXPECT_EQ(j->MSFG->ColWidth(3), 0);
}

TEST_F(frmACRegistosTest, ShowsEachEmployeesMonthAndTheTotals)
{
    Empregado e;
    e.vliquido = 1000.0;
    e.duodecimos = true;
    const qint64 ana = empregado(e);
    diasUteis(ana, QDate(2024, 5, 1), QStringLiteral("8"), QStringLiteral("PNR-Ponte Nova do Rio"));
    // 2/5 already holds 8 hours, so the day now has two records.
    registo(ana, QDate(2024, 5, 2), QStringLiteral("Fin"));
    direito(ana, 2024, 22);
    Empregado b;
    b.nome = QStringLiteral("Bruno Costa");
    const qint64 bruno = empregado(b);
    registo(bruno, QDate(2024, 5, 6), QStringLiteral("FER"));

    auto j = abre();
    ASSERT_TRUE(j);
    ui::FlexGrid &g = *j->MSFG;
    // Two heading rows and two employees; the cells read below need them.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Nome (2 operários)"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("Ana Silva"));
    EXPECT_EQ(g.TextMatrix(2, coluna(*j, QDate(2024, 5, 3))), QStringLiteral("PNR\n8"));
    EXPECT_EQ(g.TextMatrix(2, coluna(*j, QDate(2024, 5, 2))), QStringLiteral("Fin"));
    const int uteis = j->mes().diasUteisPeriodo;
    EXPECT_EQ(g.TextMatrix(2, 2), QString::number(uteis)) << "two records of a day both count; the one read last shows";
    EXPECT_EQ(g.TextMatrix(2, 6), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(2, 15), QStringLiteral("22"));
    EXPECT_EQ(g.TextMatrix(3, 7), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(3, 12), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(2, 11), QStringLiteral("04/01/2010"));
    ASSERT_TRUE(g.cellStyle(2, 16));
    EXPECT_EQ(g.cellStyle(2, 16)->backColor, RegistoMes::Cores::Duodecimos);
    // A cell without a style of its own gives -1, which is not a colour: it fails the check for
    // red here and passes the check for not red below.
    EXPECT_EQ(g.cellStyle(3, 1) ? g.cellStyle(3, 1)->foreColor : -1, RegistoMes::Cores::Vermelho) << "Bruno left days unrecorded";
    EXPECT_NE(g.cellStyle(2, 1) ? g.cellStyle(2, 1)->foreColor : -1, RegistoMes::Cores::Vermelho);
    // The salary and two twelfths of it, 1166.67. The Fin on 2/5 takes nothing off.
    const double valor = 1000.0 * 7 / 6;
    EXPECT_EQ(g.TextMatrix(2, 16), FuncoesPublicas::FormataNumero(valor, 2));
    EXPECT_EQ(j->Label3->text(), QStringLiteral("Total salários: ") + FuncoesPublicas::FormataMoedaSistema(valor, 2));
    // Bruno has no salary and so no line in the list.
    EXPECT_EQ(j->Salarios.size(), 1u);
    EXPECT_DOUBLE_EQ(j->TotalHorasMes, 8.0 * uteis);

    // Saves pictures of the window at two sizes when the variable gives a path prefix, for example
    // prefix-1024.png. Nothing is checked here, and a normal run skips it.
    if (qEnvironmentVariableIsSet("BREVANTIX_GRAB")) {
        for (const QSize &tamanho : {QSize(1024, 768), QSize(1920, 1080)}) {
            j->resize(tamanho);
            j->show();
            QCoreApplication::processEvents();
            j->grab().save(qEnvironmentVariable("BREVANTIX_GRAB") + QStringLiteral("-%1.png").arg(tamanho.width()));
        }
    }

    // A file that stops answering: the month stays, with its days, and the user is told.
    QFile::setPermissions(rh(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(rh());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1002) + QStringLiteral(":\n") + QDir::toNativeSeparators(rh()));
    j->Actualizar();
    EXPECT_EQ(j->MesActual, QDate(2024, 5, 1));
    // Only the heading rows are left: the employees go, while the month and its day columns stay,
    // as these come from the calendar and not from the file.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(0, RegistoMes::PrimeiraColunaDia), QStringLiteral("23/4  T"));

}

TEST_F(frmACRegistosTest, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    empregado({});
    for (const int idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "language " << idioma);
        // Set before the window is created, so that its headings are made in this language.
        IdiomaActual = float(idioma);
        auto j = abre();
        ASSERT_TRUE(j);
        j->show();
        // The window's size on a 1024 x 768 screen.
        j->resize(820, 560);
        // Lets Qt carry out the pending layout, so that the widths measured are those of the new
        // size.
        QApplication::processEvents();
        // Comparing the joined names with an empty string makes a failure list the headings that
        // were cut.
        EXPECT_EQ(CabecalhosCortados(*j->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
        j->close();
    }
    IdiomaActual = 1;
}

TEST_F(frmACRegistosTest, TheWagesTotalReadsAsMoneyWithItsSymbolApart)
{
    // The destructor puts the settings back even when an ASSERT leaves the test early. Declared
    // before the window, it runs after the window is gone.
    struct Regiao
    {
        Regiao() { FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal)); }
        ~Regiao() { FuncoesPublicas::setRegionalSettings(std::nullopt); }
    } regiao;
    auto j = abre();
    ASSERT_TRUE(j);
    const QString total = j->Label3->text();
    // The locale data decides whether a plain or a no-break space stands before the symbol, so
    // both are accepted.
    EXPECT_TRUE(total.endsWith(QStringLiteral("0,00 €")) || total.endsWith(QStringLiteral("0,00\u00A0€"))) << total.toStdString();
}

TEST_F(frmACRegistosTest, NoRightOrNoFileNoWindow)
{
    concede(QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6763));
    EXPECT_FALSE(abre());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6763));
    // Form_Load is called on a window built directly, not through WindowRegistry, so the refusal
    // has to come from the window itself.
    EXPECT_FALSE(frmACRegistos().Form_Load()) << "the window itself asks, whatever opened it";

    // The right is given back so that the missing file is the one reason left for refusing.
    concede(QStringLiteral("1"));
    QFile::remove(rh());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1002) + QStringLiteral(":\n") + QDir::toNativeSeparators(rh()));
    EXPECT_FALSE(abre());
    // SQLite creates a missing file when it is opened with its default flags, so a careless open
    // would leave an empty database behind.
    EXPECT_FALSE(QFile::exists(rh())) << "opening never creates";
}
