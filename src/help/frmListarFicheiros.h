#pragma once

#include "common/ChildWindow.h"

#include <QString>

class CommandB;
class QTreeWidget;
class QTreeWidgetItem;
namespace print {
class PrintSurface;
}

// A folder (a work's supplies folder, one supply's folder) as a tree of all its folders and
// files: files open with their programs, folders in the file manager, the tree prints, and a
// "Fornecimentos" folder takes the folder of a new supply with its "processo".
class frmListarFicheiros final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmListarFicheiros(QWidget *parent = nullptr);

    QTreeWidget *TreeView1 = nullptr;
    CommandB *Imprimir = nullptr;
    CommandB *Sair = nullptr;

    // The tag of a node: its kind ("FOLDER" or "FILE"), a line break and its full path.
    static constexpr int PapelEtiqueta = Qt::UserRole + 1;

    void Form_Load();
    void EscolhePasta();
    void CreateFolderTreeView(QTreeWidget &TVX, const QString &TopFolderName, bool ShowFullPaths, bool ShowFiles,
                              bool ItemDescriptionToTag);
    void NovoFornecimento(const QString &Pasta);
    void AbrirPasta(const QString &Pasta);
    void abrirFicheiro(const QString &ficheiro);
    void treeview1_keydown(int KeyCode, int Shift);
    // The right button released over a node: it becomes the selected one and its menu shows.
    void TreeView1_MouseUp(QTreeWidgetItem *no);
    void TreeView1_DblClick();
    void Imprimir_Click();
    // Draws the tree on a surface, as the printout does.
    void ImprimeArvore(print::PrintSurface &superficie);

    // The menu of the last right click, as it was shown (tests read it).
    QStringList ItensMenu;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void adicionaSubpastas(QTreeWidgetItem &no, const QString &pasta, int profundidade, bool ShowFullPaths,
                           bool ShowFiles, bool ItemDescriptionToTag);
    void imprimeCabecalho(print::PrintSurface &s);
    void imprimeLinha(print::PrintSurface &s, const QString &texto, double x = 0);
    void imprimeNo(print::PrintSurface &s, QTreeWidgetItem &no);
    void imprimeFilhos(print::PrintSurface &s, QTreeWidgetItem &no);
    void novaPagina(print::PrintSurface &s);

    bool m_carregada = false;
    QString CabecalhoImpressao;
    int Indentacao = 0;
    int PassoIndentacao = 10;
    double m_y = 0;
    long m_alturaLinha = 0;
    long m_larguraZona = 0;
};
