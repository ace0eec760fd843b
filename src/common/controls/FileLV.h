#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QDateTime;
class QHeaderView;
class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

// The file list: one folder's contents in four columns, an entry ".." for the folder above, then
// the sub-folders, then the files. It fills itself whenever Path is set and does not navigate:
// its host reads ItemType and SelectedItem on the events below and sets Path.
class FileLV : public QWidget
{
    Q_OBJECT

public:
    // The tags of the entries, held in the first column under TagRole.
    static constexpr int TagRole = Qt::UserRole;
    static constexpr const char *TagSobe = "SOBE";
    static constexpr const char *TagPasta = "FOLDER";
    static constexpr const char *TagFicheiro = "FILE";

    explicit FileLV(QWidget *parent = nullptr);

    // Set on every entry click, before ItemClick: 0 a folder, 1 the ".." entry or a file.
    int ItemType = 0;

    // The folder shown, never with a trailing separator (a root "/" stays). Setting it, even to
    // the same value, reads the folder again; the empty text empties the list.
    QString Path() const { return m_path; }
    void setPath(const QString &path);

    // The list's entries (topLevelItem, topLevelItemCount, clear); the entry's text is its
    // name, Tag() its tag.
    QTreeWidget *ListItems() const { return m_lvList; }
    // The selected entry, or null.
    QTreeWidgetItem *SelectedItem() const;
    static QString Tag(const QTreeWidgetItem *item);
    // Repaints without reading the folder again.
    void Refresh();
    QTreeWidgetItem *GetFirstVisible() const;
    // Starts editing the selected entry's name; the host renames on AfterLabelEdit.
    void StartLabelEdit();
    QHeaderView *ColumnHeaders() const;

    // What the list passes through. Colours are packed RGB values or system colours.
    int BackColor() const { return m_backColor; }
    void setBackColor(int colour);
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int colour);
    // 0 none, 1 a single line.
    int BorderStyle() const;
    void setBorderStyle(int style);
    // 0 flat, 1 sunken.
    int Appearance() const;
    void setAppearance(int appearance);
    // 0 no drops, 1 drops raise OLEDragDrop; a new list takes drops.
    int OLEDropMode() const { return m_oleDropMode; }
    void setOLEDropMode(int mode);
    bool AllowColumnReorder() const;
    void setAllowColumnReorder(bool allow);
    bool Checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);
    bool FullRowSelect() const;
    void setFullRowSelect(bool on);
    bool GridLines() const { return m_gridLines; }
    void setGridLines(bool on);
    bool HideColumnHeaders() const;
    void setHideColumnHeaders(bool hide);
    // The selection is hidden while the list has no focus.
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    // 0 automatic: a click on the selected entry edits its name; 1 manual: only StartLabelEdit.
    int LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(int mode);
    bool MultiSelect() const;
    void setMultiSelect(bool on);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool on);
    int SortKey() const { return m_sortKey; }
    void setSortKey(int column);
    // 0 ascending, 1 descending.
    int SortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);

    // The date text of the list: short date, then the time unless it is exactly midnight.
    static QString textoData(const QDateTime &when);
    // Files beside a database that are the engine's or the program's own, not the user's.
    static bool ficheiroEscondido(const QString &name, const QStringList &namesInFolder);

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);
    void AfterLabelEdit(int &Cancel, QString &NewString);
    void BeforeLabelEdit(int &Cancel);
    void ColumnClick(int column);
    void ItemCheck(QTreeWidgetItem *item);
    void ItemClick(QTreeWidgetItem *item);
    // Dropped data; x and y in twips over the list. Effect is what the host did with them.
    void OLEDragDrop(const QMimeData *Data, int &Effect, int Button, int Shift, float x, float y);

private:
    friend class FileLVDelegado;
    friend class FileLVLista;

    void CarregaLista();
    void colocaColunas();
    void ordena();
    void aplicaCores();
    bool antesDeEditar();
    bool depoisDeEditar(QString &texto);
    void lvLIST_ItemClick(QTreeWidgetItem *item);

    QTreeWidget *m_lvList = nullptr;
    QString m_path;
    int m_backColor = int(0x80000005);
    int m_foreColor = int(0x80000008);
    int m_oleDropMode = 1;
    bool m_checkboxes = false;
    bool m_gridLines = false;
    bool m_hideSelection = true;
    int m_labelEdit = 0;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = 0;
};
