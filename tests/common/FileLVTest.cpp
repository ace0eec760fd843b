/*
 * Points FileLV lists at temporary folders and checks the rows they show and the signals they
 * raise. The helpers in the unnamed namespace write files, read a column back, find a row by name
 * and click a row. Files are created first, then setPath reads the folder, and the rows are
 * inspected through ListItems(), where column 0 holds the name. Mouse, drop and key events are
 * sent straight to the widgets, so tests that click a row size and show the list beforehand.
 */
#include "common/controls/FileLV.h"
#include "common/Linguagens2.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE returns only from this helper: a file that cannot be opened fails the test, but the
// caller carries on. Leaving the scope closes f, so the bytes are written before the folder is
// listed.
void fileLVEscreve(const QString &path, const QByteArray &bytes = "12345")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QStringList fileLVColuna(const FileLV &lista, int coluna)
{
    QStringList out;
    for (int i = 0; i < lista.ListItems()->topLevelItemCount(); ++i)
        out << lista.ListItems()->topLevelItem(i)->text(coluna);
    return out;
}

// The match is exact and case-sensitive, and nullptr means that no row has the name. The item
// belongs to the tree, so look it up again after the list is refilled.
QTreeWidgetItem *fileLVEntrada(const FileLV &lista, const QString &nome)
{
    for (int i = 0; i < lista.ListItems()->topLevelItemCount(); ++i)
        if (lista.ListItems()->topLevelItem(i)->text(0) == nome)
            return lista.ListItems()->topLevelItem(i);
    return nullptr;
}

// Makes a whole click from a press and a release at the centre of the row. visualItemRect answers
// in viewport coordinates, so both events go to the viewport and not to the tree.
void fileLVClica(FileLV &lista, QTreeWidgetItem *item)
{
    QWidget *vista = lista.ListItems()->viewport();
    const QPoint p = lista.ListItems()->visualItemRect(item).center();
    QMouseEvent carrega(QEvent::MouseButtonPress, QPointF(p), vista->mapToGlobal(QPointF(p)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent larga(QEvent::MouseButtonRelease, QPointF(p), vista->mapToGlobal(QPointF(p)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vista, &carrega);
    QApplication::sendEvent(vista, &larga);
}

} // namespace

TEST(FileLV, PathLosesTrailingSeparatorsButKeepsTheRoot)
{
    TempDir dir;
    FileLV lista;
    const struct { QString dado; QString guardado; } casos[] = {
        {dir.path() + QStringLiteral("\\\\"), dir.path()},
        {dir.path() + QStringLiteral("//"), dir.path()},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("C:\\"), QStringLiteral("C:")},
        {QString(), QString()},
    };
    for (const auto &caso : casos) {
        lista.setPath(caso.dado);
        EXPECT_EQ(lista.Path(), caso.guardado) << caso.dado.toStdString();
    }
    lista.setPath(QStringLiteral("/"));
    EXPECT_GT(lista.ListItems()->topLevelItemCount(), 1) << "the root is listed";
}

// Folders come before files and each group is sorted without regard to case, so A-compras precedes
// b-obras and W.LDB falls between solto-lock and z.txt.
TEST(FileLV, ListsUpThenFoldersThenFilesAndHidesLockAndJournalFiles)
{
    TempDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("b-obras"));
    QDir(dir.path()).mkdir(QStringLiteral("A-compras"));
    // Of these eleven files six must vanish: the four companions of a.bvx, plus x.ldb and y.vso,
    // which go by extension alone. W.LDB stays, so that check is case-sensitive.
    for (const char *nome : {"z.txt", "a.bvx", "a.bvx-journal", "a.bvx-wal", "a.bvx-shm", "a.bvx-lock",
                             "x.ldb", "y.vso", "W.LDB", "solto-lock", "c.bdd-journal"})
        fileLVEscreve(dir.path(QString::fromLatin1(nome)));

    FileLV lista;
    lista.setPath(dir.path());
    // A companion whose database is not beside it is an ordinary file and stays listed.
    EXPECT_EQ(fileLVColuna(lista, 0), (QStringList{"..", "A-compras", "b-obras", "a.bvx", "c.bdd-journal",
                                                   "solto-lock", "W.LDB", "z.txt"}));
}

// Takes one row of each kind. Columns 1 to 3 hold date, size and type; the way up leaves all three
// blank, a folder only the size.
TEST(FileLV, EntriesCarryTagsDatesSizesAndTypes)
{
    // The headings are the text table's, read as the program reads it at its start.
    Linguagens2::CarregaTextos();
    TempDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("pasta"));
    fileLVEscreve(dir.path(QStringLiteral("nota.txt")), "12345");

    FileLV lista;
    lista.setPath(dir.path());
    ASSERT_EQ(lista.ListItems()->topLevelItemCount(), 3);
    EXPECT_EQ(lista.ListItems()->headerItem()->text(0), QStringLiteral("Nome"));
    EXPECT_EQ(lista.ListItems()->headerItem()->text(3), QStringLiteral("Tipo"));

    const QTreeWidgetItem *sobe = lista.ListItems()->topLevelItem(0);
    EXPECT_EQ(FileLV::Tag(sobe), QStringLiteral("SOBE"));
    EXPECT_TRUE(sobe->text(1).isEmpty() && sobe->text(2).isEmpty() && sobe->text(3).isEmpty());

    const QTreeWidgetItem *pasta = fileLVEntrada(lista, QStringLiteral("pasta"));
    ASSERT_TRUE(pasta);
    EXPECT_EQ(FileLV::Tag(pasta), QStringLiteral("FOLDER"));
    EXPECT_FALSE(pasta->text(1).isEmpty());
    EXPECT_TRUE(pasta->text(2).isEmpty());
    EXPECT_FALSE(pasta->text(3).isEmpty());

    const QTreeWidgetItem *nota = fileLVEntrada(lista, QStringLiteral("nota.txt"));
    ASSERT_TRUE(nota);
    EXPECT_EQ(FileLV::Tag(nota), QStringLiteral("FILE"));
    EXPECT_EQ(nota->text(2), QStringLiteral("5"));
    EXPECT_FALSE(nota->text(3).isEmpty());

    // Midnight counts as a date without a time, so textoData returns just the short date. At
    // 14:03:22 the seconds are shown, and no other part of that value contains 22.
    const QDateTime meiaNoite(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_EQ(FileLV::textoData(meiaNoite), QLocale::system().toString(meiaNoite.date(), QLocale::ShortFormat));
    EXPECT_TRUE(FileLV::textoData(QDateTime(QDate(2024, 3, 5), QTime(14, 3, 22))).contains(QStringLiteral("22")));
}

// An empty folder shows one row, the way up. The new file makes it two after setPath runs with the
// same path, so an unchanged path must not skip the reading.
TEST(FileLV, SettingThePathAgainReadsTheFolderAndEmptyOrMissingClearsIt)
{
    TempDir dir;
    FileLV lista;
    lista.setPath(dir.path());
    EXPECT_EQ(lista.ListItems()->topLevelItemCount(), 1);
    fileLVEscreve(dir.path(QStringLiteral("novo.pdf")));
    lista.setPath(lista.Path());
    EXPECT_EQ(lista.ListItems()->topLevelItemCount(), 2);

    // Clearing removes the rows but has to keep the four columns. A folder that does not exist is
    // treated like an empty path.
    lista.setPath(QString());
    EXPECT_EQ(lista.ListItems()->topLevelItemCount(), 0);
    EXPECT_EQ(lista.ListItems()->columnCount(), 4);

    lista.setPath(dir.path(QStringLiteral("nao-existe")));
    EXPECT_EQ(lista.ListItems()->topLevelItemCount(), 0);
    EXPECT_EQ(lista.ListItems()->columnCount(), 4);
}

TEST(FileLV, ClickSetsItemTypeBeforeItemClickAndDoubleClickReachesTheHost)
{
    TempDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    fileLVEscreve(dir.path(QStringLiteral("f.txt")));
    FileLV lista;
    lista.resize(500, 300);
    lista.setPath(dir.path());
    lista.show();

    // Starts at -1, which neither a folder (0) nor a file (1) gives, so reading 0 proves that the
    // signal fired and that ItemType was already set.
    int tipoNoEvento = -1;
    QObject::connect(&lista, &FileLV::ItemClick, [&](QTreeWidgetItem *) { tipoNoEvento = lista.ItemType; });
    fileLVClica(lista, fileLVEntrada(lista, QStringLiteral("sub")));
    EXPECT_EQ(lista.ItemType, 0);
    EXPECT_EQ(tipoNoEvento, 0);
    EXPECT_EQ(lista.SelectedItem()->text(0), QStringLiteral("sub"));
    fileLVClica(lista, fileLVEntrada(lista, QStringLiteral("f.txt")));
    EXPECT_EQ(lista.ItemType, 1);
    // A click on the way up leaves ItemType at the value set by the file clicked before it.
    fileLVClica(lista, fileLVEntrada(lista, QStringLiteral("..")));
    EXPECT_EQ(lista.ItemType, 1);

    int duplos = 0;
    QObject::connect(&lista, &FileLV::DblClick, [&] { ++duplos; });
    QWidget *vista = lista.ListItems()->viewport();
    const QPoint p = lista.ListItems()->visualItemRect(fileLVEntrada(lista, QStringLiteral("sub"))).center();
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(p), vista->mapToGlobal(QPointF(p)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vista, &duplo);
    EXPECT_EQ(duplos, 1);
}

TEST(FileLV, DroppedFilesReachTheHost)
{
    FileLV lista;
    lista.resize(300, 200);
    lista.show();
    QStringList recebidos;
    QObject::connect(&lista, &FileLV::OLEDragDrop,
                     [&](const QMimeData *dados, int &, int, int, float, float) {
                         for (const QUrl &url : dados->urls())
                             recebidos << url.toLocalFile();
                     });
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/proposta.pdf"))});
    // QApplication hands a drop to the widget that accepted the drag enter, so the enter event has
    // to go first.
    QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lista.ListItems()->viewport(), &entrada);
    QDropEvent largada(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lista.ListItems()->viewport(), &largada);
    EXPECT_EQ(recebidos, QStringList{QStringLiteral("/tmp/proposta.pdf")});
}

TEST(FileLV, HostDecidesBeforeAndAfterANameIsEdited)
{
    TempDir dir;
    fileLVEscreve(dir.path(QStringLiteral("f.txt")));
    FileLV lista;
    lista.resize(500, 300);
    lista.setPath(dir.path());
    lista.show();
    lista.ListItems()->setCurrentItem(fileLVEntrada(lista, QStringLiteral("f.txt")));

    int recusa = 1;
    // The lambda holds recusa by reference, so setting it to 0 further down changes the host's
    // answer without connecting again. With 1 no editor is created.
    QObject::connect(&lista, &FileLV::BeforeLabelEdit, [&](int &cancela) { cancela = recusa; });
    lista.StartLabelEdit();
    EXPECT_FALSE(lista.ListItems()->viewport()->findChild<QLineEdit *>());

    recusa = 0;
    QString proposto;
    QObject::connect(&lista, &FileLV::AfterLabelEdit, [&](int &cancela, QString &novo) {
        proposto = novo;
        cancela = 1; // the host could not rename the file
    });
    lista.StartLabelEdit();
    auto *caixa = lista.ListItems()->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(caixa);
    caixa->setText(QStringLiteral("g.txt"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(caixa, &enter);
    QApplication::processEvents(); // the editor commits through a queued call
    EXPECT_EQ(proposto, QStringLiteral("g.txt"));
    // Since cancela came back as 1, the row keeps its old name although g.txt was proposed.
    EXPECT_TRUE(fileLVEntrada(lista, QStringLiteral("f.txt")));
}
