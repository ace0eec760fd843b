/*
 * Drives the register window through its own widgets, by double-click, list choice, drag, month
 * step and close, and then reads the result back from the databases over separate connections.
 * Each test starts with one site and one employee, Ana, who stands in grid row 2. An entry writes
 * the day at once and notes its month in MesesAlterados; the monthly totals in the control file
 * are posted later, when that month is left or the window closes. Message boxes are answered by
 * scriptedHost, so an expected message has to be queued before the action that raises it.
 */
#include "hr/FixtureRH.h"

#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "hr/data/EntradaDias.h"
#include "hr/register/frmACRegistos.h"
#include "hr/register/frmACRegistosFeriados.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "common/Globais.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QScrollBar>

#include <memory>

using ui::MsgAnswer;

namespace {
// The part before the hyphen is what a grid cell shows; the whole label is what a day's record
// stores.
const QString kRotuloObraA = QStringLiteral("OBA-Obra A");
}

// Today is Friday 10/05/2024: the register opens on May 2024, whose grid runs from 23/4 on.
class frmACRegistosEntradaTest : public FixtureRH
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the site and the employee are added to the data it
        // prepares.
        FixtureRH::SetUp();
        obra(QStringLiteral("Obra A"), true);
        ana = empregado({});
    }

    // Returns null if the window refuses to open. Deletion on close is switched off because the
    // unique_ptr owns the window: otherwise close() would delete it too, and tests could not look
    // at it afterwards.
    std::unique_ptr<frmACRegistos> abre()
    {
        std::unique_ptr<frmACRegistos> j(qobject_cast<frmACRegistos *>(WindowRegistry::create(QStringLiteral("frmACRegistos"))));
        if (j)
            j->setAttribute(Qt::WA_DeleteOnClose, false);
        return j;
    }
    // Day columns follow the fixed ones and start at the first day shown: 6/5 is 13 days after
    // 23/4, hence PrimeiraColunaDia + 13.
    static int coluna(const frmACRegistos &j, const QDate &d)
    {
        return RegistoMes::PrimeiraColunaDia + int(j.mes().periodo.primeiroDia.daysTo(d));
    }
    static void escolhe(QComboBox *lista, const QString &texto)
    {
        // A failed ASSERT leaves this helper only; the calling test goes on.
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is sent by hand to reach the window's handler.
        Q_EMIT lista->activated(i);
    }
    // Double-clicks Ana's day, which lays the lists over it.
    static void abreDia(frmACRegistos &j, const QDate &d)
    {
        // The cell has to be current before the signal, as DblClick carries no position.
        j.MSFG->setRow(2);
        j.MSFG->setCol(coluna(j, d));
        Q_EMIT j.MSFG->DblClick();
    }
    static void arrasta(frmACRegistos &j, const QDate &de, const QDate &ate)
    {
        // The selection gives the drag its start and end; releasing button 1 is what makes the
        // window act on it.
        j.MSFG->select(2, coluna(j, de), 2, coluna(j, ate));
        Q_EMIT j.MSFG->MouseUp(1, 0, 0, 0);
    }
    // Reads what was stored, not what the grid shows. No value means that the day has no row; an
    // erased day has a row with empty hours and site.
    std::optional<EntradaDias::Dia> dia(const QDate &d)
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return EntradaDias::LeDia(base, ana, d);
    }
    // A digest of the whole control file: if it is unchanged, the file's contents are unchanged
    // too.
    QByteArray resumoControlo() const
    {
        QFile f(caminho());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    double horasMensal(const QDate &mes)
    {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        // The range is half open, from the first of the month up to but not including the first of
        // the next, so any date within the month matches.
        return base.scalar(QStringLiteral("SELECT custosmohoras FROM ObrasMensal WHERE obra = ? AND data >= ? AND data < ?"),
                           {QStringLiteral("Obra A"), db::Value(mes), db::Value(mes.addMonths(1))})
            .toDouble();
    }

    qint64 ana = 0;
};

TEST_F(frmACRegistosEntradaTest, TheSeletoresWriteTheDay)
{
    auto j = abre();
    ASSERT_TRUE(j);
    const QDate segunda(2024, 5, 6), sexta(2024, 5, 10);
    abreDia(*j, segunda);
    EXPECT_TRUE(j->Combo1->isVisibleTo(j.get()));
    EXPECT_FALSE(j->Combo1->isEditable());
    // Hours need a site: refused, the lists stay open.
    j->Combo1->setCurrentIndex(0);
    escolhe(j->Combo2, QStringLiteral("8"));
    EXPECT_FALSE(dia(segunda));
    EXPECT_TRUE(j->Combo2->isVisibleTo(j.get()));
    // The 8 is still selected from the refused attempt, so choosing the site completes the pair
    // and the day is written.
    escolhe(j->Combo1, kRotuloObraA);
    ASSERT_TRUE(dia(segunda));
    EXPECT_EQ(dia(segunda)->horas, QStringLiteral("8"));
    EXPECT_EQ(dia(segunda)->obra, kRotuloObraA);
    EXPECT_EQ(j->MSFG->TextMatrix(2, coluna(*j, segunda)), QStringLiteral("OBA\n8"));
    EXPECT_FALSE(j->Combo1->isVisibleTo(j.get()));
    EXPECT_EQ(j->MSFG->Col(), coluna(*j, segunda));
    EXPECT_TRUE(j->MesesAlterados.contains(QDate(2024, 5, 1)));

    // Reopened on a filled day, the lists show what it holds; the empty entry erases it.
    abreDia(*j, segunda);
    EXPECT_EQ(j->Combo2->currentText(), QStringLiteral("8"));
    escolhe(j->Combo2, QString());
    // Erasing keeps the row and empties it; the dereference relies on that.
    EXPECT_EQ(dia(segunda)->horas, QString());

    // An unjustified absence on a Friday takes the weekend after it.
    abreDia(*j, sexta);
    // Only the code before the hyphen is stored. The absence needs no site, and 11/5 and 12/5
    // receive it as well, while Monday 13/5 stays without a row.
    escolhe(j->Combo2, QStringLiteral("Fin-Falta Injustificada"));
    for (const QDate &d : {sexta, sexta.addDays(1), sexta.addDays(2)}) {
        ASSERT_TRUE(dia(d));
        EXPECT_EQ(dia(d)->horas, QStringLiteral("Fin"));
        EXPECT_EQ(dia(d)->obra, QString());
    }
    EXPECT_FALSE(dia(sexta.addDays(3)));
}

TEST_F(frmACRegistosEntradaTest, ADragFillsWorkingDaysAndAnEmptyStartErases)
{
    const QDate sexta(2024, 5, 10), terca(2024, 5, 14);
    registo(ana, sexta, QStringLiteral("7,5"), kRotuloObraA);
    auto j = abre();
    ASSERT_TRUE(j);
    // The first day is the source: its 7,5 and its site are copied to Monday 13/5 and Tuesday
    // 14/5, and the weekend between them is skipped.
    arrasta(*j, sexta, terca);
    EXPECT_FALSE(dia(sexta.addDays(1)));
    EXPECT_FALSE(dia(sexta.addDays(2)));
    for (const QDate &d : {sexta.addDays(3), terca}) {
        ASSERT_TRUE(dia(d));
        EXPECT_EQ(dia(d)->horas, QStringLiteral("7,5"));
        EXPECT_EQ(dia(d)->obra, kRotuloObraA);
    }
    EXPECT_EQ(j->MSFG->Col(), coluna(*j, terca));

    // Data on the Sunday: asked once; the Sunday keeps its data either way.
    registo(ana, QDate(2024, 5, 19), QStringLiteral("Fjs"));
    // The record was written behind the window's back, so the month is reloaded before the drag
    // has to notice it.
    j->Actualizar();
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(6770));
    arrasta(*j, terca, QDate(2024, 5, 20));
    EXPECT_EQ(dia(QDate(2024, 5, 19))->horas, QStringLiteral("Fjs"));
    EXPECT_EQ(dia(QDate(2024, 5, 20))->horas, QStringLiteral("7,5"));

    // A drag to the left changes nothing.
    arrasta(*j, QDate(2024, 5, 21), sexta);
    EXPECT_FALSE(dia(QDate(2024, 5, 21)));

    // From an empty day: No keeps everything, Yes empties every day, weekends included.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(6771));
    // 9/5 has no record, which turns the drag into an erasure and brings up the question.
    arrasta(*j, QDate(2024, 5, 9), QDate(2024, 5, 20));
    EXPECT_EQ(dia(terca)->horas, QStringLiteral("7,5"));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(6771));
    arrasta(*j, QDate(2024, 5, 9), QDate(2024, 5, 20));
    // The rows must exist and be empty, even on 11/5, 12/5 and 18/5, which had none before:
    // erasing writes an empty record there too.
    for (QDate d = sexta; d <= QDate(2024, 5, 20); d = d.addDays(1)) {
        ASSERT_TRUE(dia(d)) << d.toString().toStdString();
        EXPECT_TRUE(dia(d)->horas.isEmpty() && dia(d)->obra.isEmpty());
    }
}

TEST_F(frmACRegistosEntradaTest, OnlyAChangedMonthIsPostedWhenLeftOrClosed)
{
    registo(ana, QDate(2024, 5, 6), QStringLiteral("8"), kRotuloObraA);
    const QByteArray antes = resumoControlo();
    {
        auto j = abre();
        ASSERT_TRUE(j);
        // One month on and back again, so that leaving a month and closing are both tried with
        // nothing entered.
        j->VScroll1->setValue(j->VScroll1->value() + 1);
        j->VScroll1->setValue(j->VScroll1->value() - 1);
        j->close();
    }
    EXPECT_EQ(resumoControlo(), antes) << "months only looked at";

    auto j = abre();
    abreDia(*j, QDate(2024, 5, 7));
    escolhe(j->Combo2, QStringLiteral("8"));
    escolhe(j->Combo1, kRotuloObraA);
    j->VScroll1->setValue(j->VScroll1->value() + 1);
    // The posting sums the whole month and not just the new entry: 8 hours recorded on 6/5 before
    // opening and 8 entered on 7/5.
    EXPECT_EQ(horasMensal(QDate(2024, 5, 1)), 16);
    EXPECT_TRUE(j->MesesAlterados.isEmpty());

    // A failure says so, and the window still closes.
    j->VScroll1->setValue(j->VScroll1->value() - 1);
    abreDia(*j, QDate(2024, 5, 8));
    escolhe(j->Combo2, QStringLiteral("8"));
    escolhe(j->Combo1, kRotuloObraA);
    {
        // The month's row exists since the posting above, so the next one is an update, which this
        // trigger aborts. The entry of 8/5 would have brought the total to 24.
        db::Database base = db::Database::open(caminho());
        base.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON ObrasMensal BEGIN "
                                          "SELECT RAISE(ABORT, 'recusado'); END"));
    }
    // Only the opening of the message is expected here; the cause it gives is checked below.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6773).left(30));
    EXPECT_TRUE(j->close());
    EXPECT_EQ(horasMensal(QDate(2024, 5, 1)), 16);
    // The cause is said in the user's language, never in the engine's words.
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    EXPECT_TRUE(scriptedHost().asked().back().text.contains(Linguagens2::Traduz(7606)));
    EXPECT_FALSE(scriptedHost().asked().back().text.contains(QStringLiteral("recusado")));
}

TEST_F(frmACRegistosEntradaTest, CopiesTheNameCountersAndPayPeriodAsText)
{
    registo(ana, QDate(2024, 5, 6), QStringLiteral("7,5"), kRotuloObraA);
    auto j = abre();
    ASSERT_TRUE(j);
    // The copy has a heading line, an empty line and one line for each employee, with tabs between
    // fields. The line break inside a cell becomes a space, so that it cannot split a row.
    const QStringList linhas = j->TextoCopia().split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Nome (1 operários)\tDias (26/4 a 25/5)\t")));
    EXPECT_TRUE(linhas[1].isEmpty());
    const QStringList celulas = linhas[2].split(QLatin1Char('\t'));
    // Name, seven counters, 26/4 to 25/5: the 25th is a Saturday, the grid's last column.
    ASSERT_EQ(celulas.size(), 1 + 7 + 30);
    EXPECT_EQ(celulas[0], QStringLiteral("Ana Silva"));
    // Eight fields come before the days, and 6/5 is ten days after 26/4.
    EXPECT_EQ(celulas[8 + 10], QStringLiteral("OBA 7,5")) << "6/5 is the period's 11th day";
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("\t25/5  S"))) << "the last column ends the line";
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6772));
    j->Copiar();
}

TEST_F(frmACRegistosEntradaTest, TheHolidayMarkerWritesOnOkOnly)
{
    const QDate dia(2024, 5, 30);
    auto registo = abre(); // the marker works in the register's control folder
    ASSERT_TRUE(registo);
    // Opens the marker on the day, picks holiday (Option2) or ordinary day (Option1), and leaves
    // by Ok or Cancel. The result tells whether the day was marked as a holiday on opening, so a
    // call reveals what the one before it stored.
    auto marcador = [&](bool ok, bool feriado) {
        std::unique_ptr<ChildWindow> w(WindowRegistry::create(QStringLiteral("frmACRegistosFeriados")));
        auto *f = qobject_cast<frmACRegistosFeriados *>(w.get());
        f->setProperty("estadata", dia);
        // Read before the next line changes the choice.
        const bool estava = f->Option2->isChecked();
        (feriado ? f->Option2 : f->Option1)->setChecked(true);
        if (ok)
            f->Ok_Click();
        else
            ClicaBotao(f->Cancelar);
        return estava;
    };
    auto linhas = [&] {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM Feriados")).toLong();
    };
    marcador(false, true);
    EXPECT_EQ(linhas(), 0) << "Cancel on a new day";
    EXPECT_FALSE(marcador(true, true));
    EXPECT_TRUE(feriados().contains(dia));
    EXPECT_TRUE(marcador(true, false)) << "reopened: the mark stored";
    // Marking the day as ordinary rewrites its row and does not add or remove one.
    EXPECT_EQ(linhas(), 1);
    EXPECT_FALSE(feriados().contains(dia));
}

TEST_F(frmACRegistosEntradaTest, TheVacationRightTakesWholeDaysOnly)
{
    auto j = abre();
    ASSERT_TRUE(j);
    // Null when Ana has no row for 2024, which tells a refused entry from a stored zero.
    auto direitoGravado = [&]() -> db::Value {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT diasdeferias FROM direitoaferias WHERE reffuncionario = ? AND ano = 2024"), {ana});
    };
    // Edits Ana's entitlement in column 15: F2 opens the text box over the cell, and losing the
    // focus stores the text unless EdicaoCancelada is set. The flag is cleared afterwards so that
    // it does not cancel the next edit.
    auto escreve = [&](const QString &texto, bool esc) {
        j->MSFG->select(2, 15, 2, 15);
        int f2 = ui::vbKeyF2;
        j->MSFG_KeyDown(f2, 0);
        j->TXT->setText(texto);
        EdicaoCancelada = esc;
        j->TXT_LostFocus();
        EdicaoCancelada = false;
    };
    escreve(QStringLiteral("22"), true);
    EXPECT_TRUE(direitoGravado().isNull()) << "Esc writes nothing";
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6775).left(20));
    escreve(QStringLiteral("abc"), false);
    EXPECT_TRUE(direitoGravado().isNull()) << "no row for a non-number";
    escreve(QStringLiteral("22,5"), false);
    // The comma is read as the decimal separator, and a half goes to the even neighbour: 22.5
    // becomes 22, as 23.5 would become 24.
    EXPECT_EQ(direitoGravado().toLong(), 22) << "a half to the even day";
    escreve(QStringLiteral("25"), false);
    EXPECT_EQ(direitoGravado().toLong(), 25);
    EXPECT_EQ(j->MSFG->TextMatrix(2, 15), QStringLiteral("25"));
}

TEST_F(frmACRegistosEntradaTest, TheSalaryMapPrintsBothViews)
{
    Empregado escritorio;
    escritorio.nome = QStringLiteral("Berta");
    escritorio.naoOperario = true;
    escritorio.vliquido = 1200.0;
    empregado(escritorio);
    {
        db::Database base = db::Database::open(rh());
        // Ana was added without a salary, and an employee without one has no line in the salaries.
        base.execute(fixtureDoor(), QStringLiteral("UPDATE funcionarios SET vliquido = 900 WHERE id = ?"), {ana});
    }
    auto j = abre();
    ASSERT_TRUE(j);
    auto *superficie = new RecordingSurface;
    // The window takes ownership of the surface; the raw pointer stays usable for reading the
    // texts while j is alive.
    j->Doc.reset(superficie);
    ClicaBotao(j->ImprimirSalarios);
    const QStringList t = superficie->texts();
    // The non-workers are printed before the workers although the window shows the workers, and
    // the view must be the workers' again afterwards.
    EXPECT_LT(t.indexOf(QStringLiteral("Berta")), t.indexOf(QStringLiteral("Ana Silva")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL")));
    EXPECT_EQ(j->vista(), RegistoMes::Vista::Operarios);
}

TEST_F(frmACRegistosEntradaTest, TooltipsNameTheCodeOrTheSite)
{
    auto j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->DicaCelula(QStringLiteral("Cfe")), QStringLiteral("Trabalhou no Feriado"));
    EXPECT_EQ(j->DicaCelula(QStringLiteral("Fjs")), QStringLiteral("falta justificada"));
    // The site's code is looked up among the sites to give its full name, with the hours kept on
    // the second line. Text that is neither a code nor a site comes back unchanged.
    EXPECT_EQ(j->DicaCelula(QStringLiteral("OBA\n8")), QStringLiteral("Obra A: \n8"));
    EXPECT_EQ(j->DicaCelula(QStringLiteral("xyz")), QStringLiteral("xyz"));
}
