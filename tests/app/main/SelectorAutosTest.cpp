/*
 * Tests the main window's report selector, a combo box and a scroll bar that both follow the
 * global AutoActual. Each test opens a small editor window under the name frmAutos, fills the
 * selector with CarregaComboAutos() and then reads the controls, the global and the refreshes the
 * editor noted.
 */
#include "app/FixturePrincipal.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The measurement-file editor as the selector sees it: its two grids, its refresh and the report
// numbers it publishes when it comes to the front.
class EditorAutosSelector final : public ChildWindow
{
    Q_OBJECT

public:
    EditorAutosSelector() : ChildWindow(QStringLiteral("frmAutos"))
    {
        for (const char *nome : {"MSFG", "MSFG2"}) {
            // The selector writes the current report's label in cells (0, 13) and (0, 14) of
            // MSFG2, so the grid needs at least 15 columns.
            auto *g = new ui::FlexGrid(this);
            g->setObjectName(QString::fromLatin1(nome));
            g->setCols(20);
            g->setRows(3);
        }
    }
    // Notes AutoActual as it stands at the call, so a refresh asked for before the global is
    // updated would show the old number.
    Q_INVOKABLE void Actualizar() { refrescos.push_back(AutoActual); }
    Q_INVOKABLE void PublicaAuto() { UltimoAuto = ultimo; }

    int ultimo = 0;
    std::vector<int> refrescos; // the report each refresh was asked for
};

class SelectorAutosTest : public FixturePrincipal
{
protected:
    // The number is set after the window has opened; until then PublicaAuto() would publish 0.
    EditorAutosSelector &editor(int ultimo)
    {
        WindowRegistry::registerWindow(QStringLiteral("frmAutos"), QString(), WindowRegistry::Policy::Shared,
                                       [] { return new EditorAutosSelector(); });
        auto *e = qobject_cast<EditorAutosSelector *>(WindowRegistry::open(QStringLiteral("frmAutos")));
        e->ultimo = ultimo;
        return *e;
    }
    static QStringList itens(const QComboBox &c)
    {
        QStringList v;
        for (int i = 0; i < c.count(); ++i)
            v << c.itemText(i);
        return v;
    }
};

// With 3 as the last report the list runs to 4. The scroll bar holds the report number itself
// while the combo box counts from 0, so report 2 is bar value 2 and index 1.
TEST_F(SelectorAutosTest, ListsTheReportsUpToTheNextOneAndPullsTheScrollBarBack)
{
    frmMain &m = arranca();
    EditorAutosSelector &e = editor(3);
    AutoActual = 2;
    m.CarregaComboAutos();
    EXPECT_EQ(itens(*m.Combo1), (QStringList{"Auto1", "Auto2", "Auto3", "Auto4"}));
    EXPECT_EQ(m.Combo1->currentText(), QStringLiteral("Auto2"));
    EXPECT_EQ(m.HScroll1->value(), 2);
    EXPECT_TRUE(m.Combo1->isVisible());

    e.refrescos.clear();
    m.HScroll1->setValue(6);
    EXPECT_EQ(m.HScroll1->value(), 4);
    EXPECT_EQ(AutoActual, 4);
    EXPECT_EQ(e.refrescos, std::vector<int>{4}) << "nothing is refreshed for the value 6";
    EXPECT_EQ(m.Combo1->currentText(), QStringLiteral("Auto4"));
    auto *grelha = e.findChild<ui::FlexGrid *>(QStringLiteral("MSFG2"));
    EXPECT_EQ(grelha->TextMatrix(0, 13), QStringLiteral("Auto4"));
    EXPECT_EQ(grelha->TextMatrix(0, 14), QStringLiteral("Auto4"));

    // Picking the item already selected changes nothing.
    e.refrescos.clear();
    m.Combo1_Click(3);
    EXPECT_TRUE(e.refrescos.empty());
}

TEST_F(SelectorAutosTest, TheFirstChangeRefreshesTheEditorToo)
{
    frmMain &m = arranca();
    EditorAutosSelector &e = editor(1);
    AutoActual = 1;
    m.CarregaComboAutos();
    e.refrescos.clear();
    m.Combo1->setCurrentIndex(1);
    EXPECT_EQ(e.refrescos, std::vector<int>{2});
    EXPECT_EQ(AutoActual, 2);
}

// One past the last report would be 51, but the list ends at 50, and a current report of 80 is
// brought down to 50.
TEST_F(SelectorAutosTest, TheListStopsAtFiftyAndAReportOutsideItIsBroughtWithin)
{
    frmMain &m = arranca();
    editor(50);
    AutoActual = 80;
    m.CarregaComboAutos();
    EXPECT_EQ(m.Combo1->count(), 50);
    EXPECT_EQ(AutoActual, 50);
    EXPECT_EQ(m.Combo1->currentText(), QStringLiteral("Auto50"));
}

TEST_F(SelectorAutosTest, TheItemsAreInTheUsersLanguage)
{
    frmMain &m = arranca();
    editor(1);
    // The language is a global that outlives the test, so it is put back as soon as the list is
    // filled.
    const float idioma = IdiomaActual;
    IdiomaActual = 2;
    AutoActual = 1;
    m.CarregaComboAutos();
    IdiomaActual = idioma;
    EXPECT_EQ(itens(*m.Combo1), (QStringList{"Certif.1", "Certif.2"}));
}

} // namespace

#include "SelectorAutosTest.moc"
