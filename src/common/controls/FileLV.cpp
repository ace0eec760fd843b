/*
 * Fills a tree widget with one folder's entries and passes the user's actions on to a host as
 * signals. setPath cleans the path and runs CarregaLista, which rebuilds the columns and entries
 * and then sorts them if asked. FileLVLista forwards mouse, key and drop events, while
 * FileLVDelegado puts BeforeLabelEdit and AfterLabelEdit around an edit of a name. Both helpers
 * hold a reference to the FileLV that owns them and read its settings at the moment of each event
 * or paint, so most setters need little more than a repaint. Nothing here renames a file or
 * changes folder.
 */
#include "common/controls/FileLV.h"

#include "common/CoresSistema.h"
#include "common/Linguagens2.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Remembers an entry's check state, so that a rename does not pass for a check.
constexpr int fileLVRoleMarcado = Qt::UserRole + 1;

// The companions a database leaves beside itself: the engine's journal and shared-memory files
// and the program's in-use marker.
const char *const fileLVSufixosBaseDados[] = {"-journal", "-wal", "-shm", "-lock"};

int fileLVEfeito(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    case Qt::LinkAction: return 4;
    default: return 0;
    }
}

} // namespace

// The list itself: it hands its mouse, key and drop events to the control after handling them,
// so that the host sees the selection and ItemType already updated.
class FileLVLista final : public QTreeWidget
{
public:
    FileLVLista(FileLV &dono, QWidget *parent) : QTreeWidget(parent), m_dono(dono) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QTreeWidget::mousePressEvent(event);
        emitRato(event, &FileLV::MouseDown);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QTreeWidget::mouseMoveEvent(event);
        emitRato(event, &FileLV::MouseMove);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // On a left click on an entry the base class raises itemClicked in here, so ItemType is
        // set and ItemClick is sent before MouseUp and Click.
        QTreeWidget::mouseReleaseEvent(event);
        emitRato(event, &FileLV::MouseUp);
        // Click follows the release of whichever button it was, over empty space too. In a double
        // click the second release comes after DblClick, so the host gets one more Click then.
        Q_EMIT m_dono.Click();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QTreeWidget::mouseDoubleClickEvent(event);
        Q_EMIT m_dono.DblClick();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const ui::KeyStroke tecla = ui::keyStroke(*event);
        int keyCode = tecla.keyCode;
        int shift = tecla.shift;
        // The host receives the codes by reference, and setting one to zero is the only change
        // with an effect: any other value is dropped and the list handles the original event. The
        // test below also looks at the original code, so a key that had code 0 from the start does
        // not pass for one the host handled.
        Q_EMIT m_dono.KeyDown(keyCode, shift);
        // A host that zeroes the key has handled it.
        if (tecla.keyCode != 0 && keyCode == 0) {
            event->accept();
            return;
        }
        // KeyPress comes second, and only for a key that yields a character; a host that zeroed
        // the key in KeyDown does not get it.
        if (tecla.charCode != 0) {
            int keyAscii = tecla.charCode;
            Q_EMIT m_dono.KeyPress(keyAscii);
            if (keyAscii == 0) {
                event->accept();
                return;
            }
        }
        QTreeWidget::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        const ui::KeyStroke tecla = ui::keyStroke(*event);
        int keyCode = tecla.keyCode;
        int shift = tecla.shift;
        Q_EMIT m_dono.KeyUp(keyCode, shift);
        QTreeWidget::keyReleaseEvent(event);
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // The base class is left out on purpose of type: it would test the data against the
        // formats its model accepts, whereas here any data is welcome while the mode is 1.
        if (m_dono.OLEDropMode() == 1)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (m_dono.OLEDropMode() == 1)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent *event) override
    {
        if (m_dono.OLEDropMode() != 1) {
            event->ignore();
            return;
        }
        int efeito = fileLVEfeito(event->proposedAction());
        const QPointF p = event->position();
        Q_EMIT m_dono.OLEDragDrop(event->mimeData(), efeito, ui::mouseButtonState(event->buttons()),
                                  ui::shiftState(event->modifiers()), float(ui::twips::fromPixelsX(int(p.x()))),
                                  float(ui::twips::fromPixelsY(int(p.y()))));
        event->acceptProposedAction();
    }

private:
    void emitRato(QMouseEvent *event, void (FileLV::*sinal)(int, int, float, float))
    {
        // A move event has no button of its own, so the buttons held down are reported. A press or
        // release reports the one that caused it, which on release is no longer among those held.
        const int botao = event->type() == QEvent::MouseMove ? ui::mouseButtonState(event->buttons())
                                                              : ui::mouseButtonOf(event->button());
        // The position is relative to the viewport, so y starts below the column headers. It is
        // cut to whole pixels before the conversion to twips.
        const QPointF p = event->position();
        Q_EMIT(m_dono.*sinal)(botao, ui::shiftState(event->modifiers()),
                               float(ui::twips::fromPixelsX(int(p.x()))), float(ui::twips::fromPixelsY(int(p.y()))));
    }

    FileLV &m_dono;
};

// Edits the names in place (first column only), asks the host before and after, and draws the
// grid lines when they are on.
class FileLVDelegado final : public QStyledItemDelegate
{
public:
    FileLVDelegado(FileLV &dono) : QStyledItemDelegate(&dono), m_dono(dono) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The column is tested first, so the host is not asked about the other three. A null
        // editor makes the view give up the edit.
        if (index.column() != 0 || !m_dono.antesDeEditar())
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *caixa = qobject_cast<QLineEdit *>(editor);
        if (!caixa)
            return;
        QString texto = caixa->text();
        // The host may change texto through the reference, and the changed text is what goes into
        // the entry. If it cancels, the model is not touched and the old name stays.
        if (m_dono.depoisDeEditar(texto))
            model->setData(index, texto, Qt::EditRole);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (m_dono.GridLines()) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Midlight));
            // Each cell draws just its bottom and right sides; its neighbours supply the other
            // two, so no line is drawn twice.
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->restore();
        }
    }

private:
    FileLV &m_dono;
};

FileLV::FileLV(QWidget *parent) : QWidget(parent)
{
    auto *lista = new FileLVLista(*this, this);
    m_lvList = lista;
    m_lvList->setObjectName(QStringLiteral("lvLIST"));
    m_lvList->setRootIsDecorated(false);
    m_lvList->setUniformRowHeights(true);
    m_lvList->setAllColumnsShowFocus(true);
    m_lvList->setItemDelegate(new FileLVDelegado(*this));
    m_lvList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvList->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_lvList->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_lvList->setAcceptDrops(true);
    m_lvList->viewport()->setAcceptDrops(true);
    // DropOnly takes drops but starts no drag from the list's entries. A later change of
    // OLEDropMode leaves this as it is, since the drag handlers check the mode themselves.
    m_lvList->setDragDropMode(QAbstractItemView::DropOnly);
    m_lvList->header()->setSectionsClickable(true);
    m_lvList->header()->setSectionsMovable(false);
    colocaColunas();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lvList);

    connect(m_lvList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { lvLIST_ItemClick(item); });
    connect(m_lvList->header(), &QHeaderView::sectionClicked, this, &FileLV::ColumnClick);
    connect(m_lvList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (!m_checkboxes || column != 0)
            return;
        const QVariant estado = item->data(0, Qt::CheckStateRole);
        if (estado != item->data(0, fileLVRoleMarcado)) {
            // This write raises itemChanged again. The state is stored before the signal goes out,
            // so the nested call finds both values equal and ItemCheck is sent once per change.
            item->setData(0, fileLVRoleMarcado, estado);
            Q_EMIT ItemCheck(item);
        }
    });
    aplicaCores();
}

QString FileLV::Tag(const QTreeWidgetItem *item)
{
    return item ? item->data(0, TagRole).toString() : QString();
}

void FileLV::setPath(const QString &path)
{
    QString p = path;
    // Several trailing separators go one by one: "C:\" ends as "C:", which CarregaLista completes
    // again, "//" ends as "/", and a lone "\" ends as the empty path.
    for (;;) {
        if (p.endsWith(u'\\'))
            p.chop(1);
        else if (p.size() > 1 && p.endsWith(u'/'))
            p.chop(1); // the root "/" is a folder of its own
        else
            break;
    }
    m_path = p;
    if (m_path.isEmpty()) {
        m_lvList->clear(); // the columns stay
        return;
    }
    CarregaLista();
}

void FileLV::colocaColunas()
{
    // This runs at each listing as well, so a width the user has dragged lasts until the folder is
    // next read. Widths are given in twips: 3000 are 200 pixels at 96 dpi.
    m_lvList->setColumnCount(4);
    m_lvList->setHeaderLabels({Linguagens2::Traduz(14005), Linguagens2::Traduz(14006), Linguagens2::Traduz(14007),
                               Linguagens2::Traduz(14008)});
    QHeaderView *cabecalho = m_lvList->header();
    m_lvList->setColumnWidth(0, ui::twips::toPixelsX(3000));
    m_lvList->setColumnWidth(1, ui::twips::toPixelsX(1400));
    m_lvList->setColumnWidth(2, ui::twips::toPixelsX(1000));
    m_lvList->setColumnWidth(3, cabecalho->defaultSectionSize());
}

void FileLV::CarregaLista()
{
    // One redraw at the end, however many entries the folder holds.
    m_lvList->setUpdatesEnabled(false);
    m_lvList->clear();
    colocaColunas();

    QString pasta = m_path;
    if (pasta.size() == 2 && pasta[1] == u':')
        pasta += u'/'; // a drive letter alone would name that drive's current folder
    const QFileInfo infoPasta(pasta);
    if (!infoPasta.isDir()) {
        // Each way out has to turn updates on again, or the list would stop repainting. A path
        // that is not a folder leaves it empty, without even the ".." entry.
        m_lvList->setUpdatesEnabled(true);
        return;
    }

    const QDir dir(pasta);
    // Hidden and system entries have to be asked for by name, or QDir leaves them out. The dot
    // entries are excluded because ".." is built by hand below. This order by name is the one
    // shown while Sorted is off.
    const QFileInfoList entradas =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::IgnoreCase);
    // All the names are gathered before any file is judged, because ficheiroEscondido has to find
    // a companion's database wherever it comes in the order.
    QStringList nomes;
    nomes.reserve(entradas.size());
    for (const QFileInfo &info : entradas)
        nomes << info.fileName();

    QFileIconProvider icones;
    QMimeDatabase tipos;
    const QIcon iconePasta = icones.icon(QFileIconProvider::Folder);
    const QString tipoPasta = tipos.mimeTypeForName(QStringLiteral("inode/directory")).comment();
    // Every entry can be edited as far as the flags go, ".." included; the host refuses an edit in
    // BeforeLabelEdit.
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;

    QList<QTreeWidgetItem *> itens;
    auto *sobe = new QTreeWidgetItem(QStringList{QStringLiteral(".."), QString(), QString(), QString()});
    sobe->setData(0, TagRole, QString::fromLatin1(TagSobe));
    sobe->setIcon(0, iconePasta);
    sobe->setFlags(flags);
    itens << sobe;
    // Two passes over the same entries put the folders ahead of the files. isDir follows symbolic
    // links, so a link to a folder is listed as a folder.
    for (const QFileInfo &info : entradas) {
        if (!info.isDir())
            continue;
        auto *item = new QTreeWidgetItem(QStringList{info.fileName(), textoData(info.lastModified()),
                                                     QString(), tipoPasta});
        item->setData(0, TagRole, QString::fromLatin1(TagPasta));
        item->setIcon(0, iconePasta);
        item->setFlags(flags);
        itens << item;
    }
    // A folder of proposals holds hundreds of files of a few kinds: each kind's type and icon are
    // looked up once per listing.
    QHash<QString, std::pair<QString, QIcon>> porExtensao;
    for (const QFileInfo &info : entradas) {
        if (info.isDir() || ficheiroEscondido(info.fileName(), nomes))
            continue;
        // Only the last suffix counts, in lower case: "a.PDF" and "b.pdf" share one lookup, and
        // "c.tar.gz" goes under "gz". A name without a suffix is looked up each time and replaces
        // the entry under the empty key.
        const QString extensao = info.suffix().toLower();
        auto tipo = porExtensao.find(extensao);
        if (tipo == porExtensao.end() || extensao.isEmpty()) {
            const std::pair<QString, QIcon> novo{tipos.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment(), icones.icon(info)};
            if (extensao.isEmpty())
                tipo = porExtensao.insert(QString(), novo); // the content decides, file by file
            else
                tipo = porExtensao.insert(extensao, novo);
        }
        auto *item = new QTreeWidgetItem(QStringList{info.fileName(), textoData(info.lastModified()), QString::number(info.size()),
                                                     tipo->first});
        item->setData(0, TagRole, QString::fromLatin1(TagFicheiro));
        item->setIcon(0, tipo->second);
        item->setFlags(flags);
        itens << item;
    }
    // The entries do not belong to the list yet, so setting their check states here raises no
    // itemChanged and the host gets no ItemCheck for a fresh listing.
    if (m_checkboxes) {
        for (QTreeWidgetItem *item : itens) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, fileLVRoleMarcado, item->data(0, Qt::CheckStateRole));
        }
    }
    m_lvList->addTopLevelItems(itens);
    // With Sorted on, this mixes "..", folders and files by their text; otherwise the order built
    // above stands.
    ordena();
    m_lvList->setUpdatesEnabled(true);
}

bool FileLV::ficheiroEscondido(const QString &name, const QStringList &namesInFolder)
{
    // The old engine's lock files and the drawing program's, by their exact lower-case names.
    if (name.endsWith(QLatin1String(".ldb")) || name.endsWith(QLatin1String(".vso")))
        return true;
    for (const char *sufixo : fileLVSufixosBaseDados) {
        // A companion is hidden only beside its database: "obra.db-wal" goes when the folder holds
        // "obra.db" or "OBRA.DB", but "notas-lock" stays if there is no "notas". The suffix itself
        // must match in case, and a file named just "-wal" stays because nothing is left before
        // it.
        const QLatin1String s(sufixo);
        if (name.size() > s.size() && name.endsWith(s)
            && namesInFolder.contains(name.chopped(s.size()), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString FileLV::textoData(const QDateTime &when)
{
    const QLocale local = QLocale::system();
    QString texto = local.toString(when.date(), QLocale::ShortFormat);
    // Midnight has to be exact to the millisecond for the time to be left out.
    if (when.time() != QTime(0, 0)) {
        // The long time form with its seconds, without the time zone some locales add.
        static const QRegularExpression fuso(QStringLiteral("\\s*t+"));
        QString formato = local.timeFormat(QLocale::LongFormat);
        // A format such as "HH:mm:ss t" becomes "HH:mm:ss". Where the zone comes first, the space
        // left in front is trimmed below.
        formato.remove(fuso);
        texto += u' ' + local.toString(when.time(), formato.trimmed());
    }
    return texto;
}

void FileLV::lvLIST_ItemClick(QTreeWidgetItem *item)
{
    // The ".." entry gets 1 just as a file does, so a host that must tell them apart reads Tag.
    ItemType = Tag(item) == QLatin1String(TagPasta) ? 0 : 1;
    Q_EMIT ItemClick(item);
}

QTreeWidgetItem *FileLV::SelectedItem() const
{
    const QList<QTreeWidgetItem *> seleccao = m_lvList->selectedItems();
    if (seleccao.isEmpty())
        return nullptr;
    // The current entry can be unselected, for instance after a Ctrl click that takes it out of a
    // multiple selection, so it counts only while selected; otherwise the first selected one is
    // returned.
    QTreeWidgetItem *actual = m_lvList->currentItem();
    return actual && actual->isSelected() ? actual : seleccao.first();
}

void FileLV::Refresh()
{
    m_lvList->viewport()->update();
}

QTreeWidgetItem *FileLV::GetFirstVisible() const
{
    // The point is in the viewport's coordinates; an empty list gives null.
    return m_lvList->itemAt(0, 0);
}

void FileLV::StartLabelEdit()
{
    // With nothing selected this does nothing. editItem does not depend on the edit triggers, so
    // it works with LabelEdit at 1 too, and BeforeLabelEdit is still raised when the editor is
    // created.
    if (QTreeWidgetItem *item = SelectedItem())
        m_lvList->editItem(item, 0);
}

bool FileLV::antesDeEditar()
{
    // Starting at 0 means that the edit goes ahead when no slot is connected; any other value from
    // the host cancels it.
    int cancela = 0;
    Q_EMIT BeforeLabelEdit(cancela);
    return cancela == 0;
}

bool FileLV::depoisDeEditar(QString &texto)
{
    int cancela = 0;
    Q_EMIT AfterLabelEdit(cancela, texto);
    return cancela == 0;
}

QHeaderView *FileLV::ColumnHeaders() const
{
    return m_lvList->header();
}

void FileLV::setBackColor(int colour)
{
    m_backColor = colour;
    aplicaCores();
}

void FileLV::setForeColor(int colour)
{
    m_foreColor = colour;
    aplicaCores();
}

void FileLV::aplicaCores()
{
    QPalette p = m_lvList->palette();
    // Base and Text come first because the hidden selection copies them below. For the same reason
    // a change of either colour has to run the whole method again.
    p.setColor(QPalette::Base, CorParaQColor(m_backColor));
    p.setColor(QPalette::Text, CorParaQColor(m_foreColor));
    // The visible highlight comes from the application's palette, since the list's own inactive
    // one may have been overwritten with the background by an earlier call.
    const QPalette geral = QApplication::palette();
    if (m_hideSelection) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, geral.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   geral.color(QPalette::Active, QPalette::HighlightedText));
    }
    m_lvList->setPalette(p);
}

int FileLV::BorderStyle() const
{
    // The frame itself holds the setting, so any style other than 0 reads back as 1.
    return m_lvList->frameShape() == QFrame::NoFrame ? 0 : 1;
}

void FileLV::setBorderStyle(int style)
{
    m_lvList->setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

int FileLV::Appearance() const
{
    return m_lvList->frameShadow() == QFrame::Plain ? 0 : 1;
}

void FileLV::setAppearance(int appearance)
{
    m_lvList->setFrameShadow(appearance == 0 ? QFrame::Plain : QFrame::Sunken);
}

void FileLV::setOLEDropMode(int mode)
{
    // Any mode other than 1 refuses drops, from the next drag event on.
    m_oleDropMode = mode;
}

bool FileLV::AllowColumnReorder() const
{
    return m_lvList->header()->sectionsMovable();
}

void FileLV::setAllowColumnReorder(bool allow)
{
    m_lvList->header()->setSectionsMovable(allow);
}

void FileLV::setCheckboxes(bool on)
{
    // Stored before the loop so that, when the boxes are turned off, the itemChanged handler
    // returns at once and clearing the states sends no ItemCheck.
    m_checkboxes = on;
    for (int i = 0; i < m_lvList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_lvList->topLevelItem(i);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setData(0, fileLVRoleMarcado, int(Qt::Unchecked));
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // The box is drawn for as long as the entry has check state data, so removing the flag
            // alone would leave it on screen.
            item->setData(0, Qt::CheckStateRole, QVariant());
            item->setData(0, fileLVRoleMarcado, QVariant());
        }
    }
}

bool FileLV::FullRowSelect() const
{
    return m_lvList->selectionBehavior() == QAbstractItemView::SelectRows;
}

void FileLV::setFullRowSelect(bool on)
{
    m_lvList->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void FileLV::setGridLines(bool on)
{
    m_gridLines = on;
    // The delegate asks for GridLines on each paint, so a repaint is enough.
    m_lvList->viewport()->update();
}

bool FileLV::HideColumnHeaders() const
{
    return m_lvList->isHeaderHidden();
}

void FileLV::setHideColumnHeaders(bool hide)
{
    m_lvList->setHeaderHidden(hide);
}

void FileLV::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    aplicaCores();
}

void FileLV::setLabelEdit(int mode)
{
    m_labelEdit = mode;
    m_lvList->setEditTriggers(mode == 0 ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
}

bool FileLV::MultiSelect() const
{
    return m_lvList->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void FileLV::setMultiSelect(bool on)
{
    m_lvList->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void FileLV::setSorted(bool on)
{
    // Turning sorting off does not bring the earlier order back; the entries stay as they are
    // until the folder is read again.
    m_sorted = on;
    ordena();
}

void FileLV::setSortKey(int column)
{
    m_sortKey = column;
    ordena();
}

void FileLV::setSortOrder(int order)
{
    m_sortOrder = order;
    ordena();
}

// The list sorts its entries by the text of one column, ".." included, only when asked to.
void FileLV::ordena()
{
    // This is a single sort, so a name edited later stays in its place until the next call. The
    // comparison is of text, which puts a size of 100 before one of 20. A key outside the four
    // columns, 0 to 3, is kept but sorts nothing.
    if (m_sorted && m_sortKey >= 0 && m_sortKey < m_lvList->columnCount())
        m_lvList->sortItems(m_sortKey, m_sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}
