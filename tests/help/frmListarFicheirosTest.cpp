/*
 * Builds a small folder tree on disk and checks how the file listing window shows it, which menu
 * each node gets, what a double click opens and how the tree is printed. The window asks for its
 * folder while opening, so abre() scripts that answer first. The document opener and the menu
 * executor are replaced by lambdas of the fixture: opened paths are collected in a list and the
 * menu entry is picked by its text. The tests call the window's handlers directly and look nodes
 * up by name.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "help/JanelasAjuda.h"
#include "help/frmListarFicheiros.h"
#include "platform/shell/Shell.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Creates the missing parent folders and a one-byte file. A failed ASSERT_TRUE leaves only this
// function, so the calling test would carry on.
void listarCriaFicheiro(const QString &caminho, QFileDevice::Permissions extra = {})
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // The extra permissions are added to those the file has, so the owner keeps reading and
    // writing.
    if (extra.toInt() != 0)
        f.setPermissions(f.permissions() | extra);
}

class frmListarFicheirosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        registerHelpWindows(QStringLiteral("1.0.0"));
        raiz = pasta.path(QStringLiteral("Obra 12"));
        // Five levels of folders, files at each, given out of order.
        listarCriaFicheiro(raiz + QStringLiteral("/zeta.txt"));
        listarCriaFicheiro(raiz + QStringLiteral("/Fornecimentos/Betao/Proposta.pdf"));
        // Fornecimentos is level 1, Betao 2, then 2, 3 and 4 are levels 3 to 5: one level more
        // than there are colours.
        listarCriaFicheiro(raiz + QStringLiteral("/Fornecimentos/Betao/2/3/4/fundo.xlsx"));
        listarCriaFicheiro(raiz + QStringLiteral("/Fornecimentos/desktop.ini"));
        listarCriaFicheiro(raiz + QStringLiteral("/alfa/Orcamento.xlsx"));
        listarCriaFicheiro(raiz + QStringLiteral("/alfa/backup.tar.gz"));
        listarCriaFicheiro(raiz + QStringLiteral("/alfa/a.txt"));
        // An empty folder whose name merely begins like Fornecimentos: it must not get that
        // folder's menu, nor a page break in the printout.
        QDir().mkpath(raiz + QStringLiteral("/fornecimentos2"));
        // A listing that followed this link would come back to raiz again and again.
        QFile::link(raiz, raiz + QStringLiteral("/alfa/volta")); // a loop back to the top
        // Reports success without starting a program, so the tests can count what would have been
        // opened.
        shell::setDocumentOpener([this](const QString &c) {
            abertos << c;
            return true;
        });
        // Plays the user's click: the visible entry whose text equals escolha is chosen. Without a
        // match it returns nullptr, as a menu does when dismissed.
        PopUp::DefineExecutorMenu([this](QMenu &menu) -> QAction * {
            for (QAction *a : menu.actions())
                if (a->isVisible() && a->text() == escolha)
                    return a;
            return nullptr;
        });
    }

    void TearDown() override
    {
        // Both lambdas capture this fixture, so they must be taken out before it is destroyed.
        PopUp::DefineExecutorMenu({});
        shell::setDocumentOpener({});
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
    }

    // The folder answer is queued before open(), because the window asks for it while loading.
    frmListarFicheiros *abre()
    {
        scriptedHost().expectFolder(raiz, QStringLiteral("Selecione a pasta do fornecimento"));
        auto *janela = qobject_cast<frmListarFicheiros *>(WindowRegistry::open(QStringLiteral("frmListarFicheiros")));
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // Looks among direct children only. A null parent gives null, so lookups can be nested and a
    // missing level shows up as a null result.
    static QTreeWidgetItem *no(QTreeWidgetItem *pai, const QString &nome)
    {
        for (int i = 0; pai && i < pai->childCount(); ++i)
            if (pai->child(i)->text(0) == nome)
                return pai->child(i);
        return nullptr;
    }

    // Names in the order shown, which is what the sorting checks compare. The parent must not be
    // null.
    static QStringList filhos(QTreeWidgetItem *pai)
    {
        QStringList nomes;
        for (int i = 0; i < pai->childCount(); ++i)
            nomes << pai->child(i)->text(0);
        return nomes;
    }

    TempDir pasta;
    QString raiz;
    QString escolha;
    QStringList abertos;
};


TEST_F(frmListarFicheirosTest, TheTreeListsFoldersBeforeFilesByNameColouredByDepthWithoutFollowingLinks)
{
    frmListarFicheiros *janela = abre();
    QTreeWidgetItem *topo = janela->TreeView1->topLevelItem(0);
    ASSERT_NE(topo, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Obra 12"));
    // Case is ignored: a plain character comparison would put Fornecimentos before alfa. The file
    // comes last because folders go first, whatever their names.
    EXPECT_EQ(filhos(topo), (QStringList{"alfa", "Fornecimentos", "fornecimentos2", "zeta.txt"}));
    QTreeWidgetItem *alfa = no(topo, QStringLiteral("alfa"));
    EXPECT_EQ(filhos(alfa), (QStringList{"a.txt", "backup.tar.gz", "Orcamento.xlsx"})); // the link is not there
    QTreeWidgetItem *betao = no(no(topo, QStringLiteral("Fornecimentos")), QStringLiteral("Betao"));
    QTreeWidgetItem *n2 = no(betao, QStringLiteral("2"));
    QTreeWidgetItem *n3 = no(n2, QStringLiteral("3"));
    QTreeWidgetItem *n4 = no(n3, QStringLiteral("4"));
    EXPECT_EQ(filhos(betao), (QStringList{"2", "Proposta.pdf"}));
    EXPECT_EQ(alfa->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_EQ(betao->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(n2->foreground(0).color(), QColor(0, 255, 0));
    EXPECT_EQ(n3->foreground(0).color(), QColor(0, 255, 255));
    EXPECT_EQ(n4->foreground(0).style(), Qt::NoBrush); // fifth level: the default colour
    EXPECT_EQ(no(n4, QStringLiteral("fundo.xlsx"))->foreground(0).style(), Qt::NoBrush);
    // The node carries its kind and its absolute path in one string, parted by a line break.
    EXPECT_EQ(no(alfa, QStringLiteral("a.txt"))->data(0, frmListarFicheiros::PapelEtiqueta).toString(),
              QStringLiteral("FILE\r\n") + QFileInfo(raiz + QStringLiteral("/alfa/a.txt")).absoluteFilePath());
}

TEST_F(frmListarFicheirosTest, TheMenuFollowsTheNodeUnderThePointerAndNewSuppliesAreCheckedNames)
{
    frmListarFicheiros *janela = abre();
    QTreeWidgetItem *topo = janela->TreeView1->topLevelItem(0);
    QTreeWidgetItem *fornecimentos = no(topo, QStringLiteral("Fornecimentos"));

    // escolha is not set yet, so these three calls fill ItensMenu without carrying out an entry.
    janela->TreeView1_MouseUp(fornecimentos);
    EXPECT_EQ(janela->TreeView1->currentItem(), fornecimentos);
    EXPECT_EQ(janela->ItensMenu, (QStringList{"Novo fornecimento", "Abrir Pasta"}));
    janela->TreeView1_MouseUp(no(topo, QStringLiteral("fornecimentos2")));
    EXPECT_EQ(janela->ItensMenu, QStringList{"Abrir Pasta"});
    janela->TreeView1_MouseUp(no(topo, QStringLiteral("zeta.txt")));
    EXPECT_EQ(janela->ItensMenu, QStringList{"Abrir Ficheiro"});

    escolha = QStringLiteral("Novo fornecimento");
    // A step to the parent, both kinds of separator and a colon: each name is refused with a
    // message that repeats it.
    for (const char *mau : {"../x", "a/b", "a\\b", "con:1"}) {
        scriptedHost().expectInput(QString::fromLatin1(mau), QStringLiteral("Fornecimento/Subempreitada"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QString::fromLatin1(mau));
        // The node is looked up again for each call and not kept, so a tree rebuilt by the handler
        // leaves no stale pointer here.
        janela->TreeView1_MouseUp(no(janela->TreeView1->topLevelItem(0), QStringLiteral("Fornecimentos")));
    }
    // "../x" taken from Fornecimentos would land in raiz/x, and "a/b" would have created
    // Fornecimentos/a.
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("/Fornecimentos/a")));

    scriptedHost().expectInput(QStringLiteral("Loja 3"), QStringLiteral("Fornecimento/Subempreitada"));
    // After creating the supply the window asks again which folder to list; nullopt answers that
    // none was chosen.
    scriptedHost().expectFolder(std::nullopt, QStringLiteral("Selecione a pasta do fornecimento"));
    janela->TreeView1_MouseUp(no(janela->TreeView1->topLevelItem(0), QStringLiteral("Fornecimentos")));
    // A new supply is more than its own folder: a processo folder is created inside it.
    EXPECT_TRUE(QFileInfo(raiz + QStringLiteral("/Fornecimentos/Loja 3/processo")).isDir());

    // An empty answer creates nothing and still asks for the folder to list.
    scriptedHost().expectInput(QString(), QStringLiteral("Fornecimento/Subempreitada"));
    scriptedHost().expectFolder(std::nullopt, QStringLiteral("Selecione a pasta do fornecimento"));
    janela->TreeView1_MouseUp(no(janela->TreeView1->topLevelItem(0), QStringLiteral("Fornecimentos")));
}

TEST_F(frmListarFicheirosTest, DocumentsOpenButProgramsNeverStart)
{
    // Made before abre(), since the tree is read when the window opens.
    listarCriaFicheiro(raiz + QStringLiteral("/instalar.sh"), QFileDevice::ExeOwner);
    frmListarFicheiros *janela = abre();
    QTreeWidgetItem *topo = janela->TreeView1->topLevelItem(0);
    // The double-click handler takes the tree's current item, so the item is set before each call.
    janela->TreeView1->setCurrentItem(no(topo, QStringLiteral("zeta.txt")));
    janela->TreeView1_DblClick();
    janela->TreeView1->setCurrentItem(no(topo, QStringLiteral("instalar.sh")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("programas"));
    janela->TreeView1_DblClick();
    janela->TreeView1->setCurrentItem(no(topo, QStringLiteral("alfa"))); // a folder: nothing
    janela->TreeView1_DblClick();
    // Three double clicks, one document: the script and the folder never reached the opener.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().endsWith(QStringLiteral("zeta.txt")));
}

TEST_F(frmListarFicheirosTest, ThePrintoutIndentsCutsExtensionsAndBreaksAfterEachFirstLevelFolder)
{
    frmListarFicheiros *janela = abre();
    RecordingSurface s;
    janela->ImprimeArvore(s);
    const QStringList textos = s.texts();
    EXPECT_EQ(textos.first(), QStringLiteral("(Obra 12)         "));
    EXPECT_TRUE(textos.contains(QStringLiteral("Obra 12")));
    // Each level indents by ten blanks: alfa at level 1 has 10, its files 20, and fundo.xlsx, six
    // levels down, 60.
    EXPECT_TRUE(textos.contains(QString(10, QLatin1Char(' ')) + QStringLiteral("alfa")));
    EXPECT_TRUE(textos.contains(QString(20, QLatin1Char(' ')) + QStringLiteral("Orcamento")));
    // Only the last extension is cut, so backup.tar.gz keeps its ".tar".
    EXPECT_TRUE(textos.contains(QString(20, QLatin1Char(' ')) + QStringLiteral("backup.tar")));
    EXPECT_TRUE(textos.contains(QString(20, QLatin1Char(' ')) + QStringLiteral("a.txt")));
    EXPECT_TRUE(textos.contains(QString(60, QLatin1Char(' ')) + QStringLiteral("fundo")));
    // With its extension cut, desktop.ini would print as "desktop", so that is the text that must
    // be absent.
    for (const QString &t : textos)
        EXPECT_FALSE(t.trimmed() == QLatin1String("desktop")) << t.toStdString();
    // alfa and Fornecimentos have contents: each ends its page; a short name keeps its dot.
    EXPECT_EQ(s.pageCount(), 3);
    // Pages count from 1. Page 1 ends after alfa and page 2 after Fornecimentos; the empty
    // fornecimentos2 causes no break, which leaves zeta.txt on page 3.
    EXPECT_TRUE(s.texts(1).contains(QString(10, QLatin1Char(' ')) + QStringLiteral("alfa")));
    EXPECT_TRUE(s.texts(2).contains(QString(10, QLatin1Char(' ')) + QStringLiteral("Fornecimentos")));
    EXPECT_TRUE(s.texts(3).contains(QString(10, QLatin1Char(' ')) + QStringLiteral("zeta.txt")));
    const auto escritas = s.calls(QStringLiteral("TextOut"));
    // Entry 1 is the second text written, and argument 0 its horizontal position: 14 character
    // widths from the edge.
    EXPECT_EQ(escritas.at(1).args.at(0).toDouble(), 14.0 * RecordingSurface::CharWidth);
}

} // namespace
