#include "app/main/frmMain.h"

#include "budget/JanelasOrcamento.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QHash>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <array>
#include <limits>
#include <exception>
#include <optional>

namespace {

constexpr int CapitulosChave = Qt::UserRole;
constexpr int CapitulosIndice = Qt::UserRole + 2; // order of addition
constexpr int CapitulosImagem = Qt::UserRole + 3; // mark shown, 1 to 6
constexpr int CapitulosTextoMaximo = 400;

// The order number a chapter-tree key ends in, after its last ".".
qint64 capitulosNumeroChave(const QString &chave)
{
    return chave.mid(chave.lastIndexOf(QLatin1Char('.')) + 1).toLongLong();
}

QString capitulosTextoNo(const QString &descricao)
{
    if (descricao.isEmpty())
        return descricao;
    return QString(descricao.left(1).toUpper() + descricao.mid(1).toLower()).left(CapitulosTextoMaximo);
}

// A grid cell read as a whole number, as the lists write their order numbers.
std::optional<qint64> capitulosNumeroCelula(const QString &texto)
{
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(valor);
}

ui::FlexGrid *capitulosGrelha(QWidget *janela)
{
    return janela ? janela->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
}

} // namespace

// The nodes of the chapter tree in the order they were added, which is ascending order number.
static std::vector<QTreeWidgetItem *> capitulosNosPorIndice(QTreeWidget &arvore)
{
    std::vector<QTreeWidgetItem *> nos;
    for (QTreeWidgetItemIterator it(&arvore); *it; ++it)
        nos.push_back(*it);
    std::stable_sort(nos.begin(), nos.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return a->data(0, CapitulosIndice).toInt() < b->data(0, CapitulosIndice).toInt();
    });
    return nos;
}

void frmMain::CarregaResumoTreeView()
{
    TreeView2->clear();
    QWidget *activa = FormActivo();
    if (!activa || activa->objectName() == QLatin1String("frmRecursos"))
        return;

    const bool autos = activa->objectName() == QLatin1String("frmAutos");
    db::Database &base = autos ? DbAutos : DbOrcamento;
    // The nodes are made apart from the tree and given to it at once, each with its mark: a node
    // added to the tree, or changed in it, tells the view, and a long budget has thousands.
    QList<QTreeWidgetItem *> raizes;
    std::vector<QTreeWidgetItem *> nos;
    try {
        if (base.isOpen()) {
            // Only chapters are bold: the articles between them, most of a budget, are not read.
            // The rows either side of 0 are those of "bold <> 0", found through the index on
            // bold; walking the order's index would visit every article to test it.
            db::RowReader linhas(base, QStringLiteral(
                "SELECT descricao, bold, capitulo, ordem FROM Artigos WHERE bold > 0 OR bold < 0 ORDER BY +ordem, ID"));
            std::array<qint64, 3> ultimo{0, 0, 0}; // last chapter added at levels 0, 1 and 2
            static const char *const prefixos[] = {"root.", "child.", "child_child.", "child_child_child."};
            int indice = 0;
            QHash<QString, QTreeWidgetItem *> nosPorChave;
            while (linhas.next()) {
                if (!linhas.toBool(1))
                    continue;
                const qint64 nivel = linhas.toLong(2);
                if (nivel < 0 || nivel > 3)
                    continue;
                const qint64 ordem = linhas.toLong(3);
                const QString chave = QString::fromLatin1(prefixos[nivel]) + QString::number(ordem);
                QTreeWidgetItem *pai = nullptr;
                if (nivel > 0)
                    pai = nosPorChave.value(QString::fromLatin1(prefixos[nivel - 1]) + QString::number(ultimo[nivel - 1]));
                if (nivel < 3)
                    ultimo[nivel] = ordem;
                // A chapter whose parent has no node, or whose order number is taken, gets none.
                if ((nivel > 0 && !pai) || nosPorChave.contains(chave))
                    continue;
                auto *no = new QTreeWidgetItem;
                if (pai)
                    pai->addChild(no);
                else
                    raizes.append(no);
                nos.push_back(no);
                nosPorChave.insert(chave, no);
                no->setData(0, CapitulosChave, chave);
                no->setData(0, CapitulosIndice, ++indice);
                no->setText(0, capitulosTextoNo(linhas.toText(0)));
            }
        }
    } catch (const std::exception &erro) {
        qWarning() << "Chapter tree:" << erro.what();
    }
    // A chapter with sub-chapters shows them.
    for (QTreeWidgetItem *no : nos)
        MarcaCapitulo(*no, no->childCount() > 0);
    TreeView2->addTopLevelItems(raizes);
    {
        // The marks are already those of the open nodes: each opening need not mark them all again.
        const QSignalBlocker semMarcas(TreeView2);
        for (QTreeWidgetItem *no : nos)
            if (no->childCount() > 0)
                no->setExpanded(true);
    }
    ActualizarIconesResumo = false;
    if (ui::FlexGrid *grelha = (activa->objectName() == QLatin1String("frmArtigos") || autos) ? capitulosGrelha(activa) : nullptr)
        grelha->setFocus();
}

void frmMain::CarregaGruposTreeView(const ui::FlexGrid &grelha)
{
    TreeView2->clear();
    QString anterior;
    int indice = 0;
    for (int linha = 1; linha < grelha.Rows(); ++linha) {
        const QString texto = grelha.TextMatrix(linha, 1);
        if (texto == anterior)
            continue;
        auto *no = new QTreeWidgetItem(TreeView2);
        no->setData(0, CapitulosChave, QString(QStringLiteral("root.") + QString::number(linha)));
        no->setData(0, CapitulosIndice, ++indice);
        no->setText(0, texto);
        anterior = texto;
    }
}

void frmMain::RegistaSePrecoEstaCompleto()
{
    for (QTreeWidgetItem *no : capitulosNosPorIndice(*TreeView2))
        MarcaCapitulo(*no, no->isExpanded());
    ActualizarIconesResumo = false;
}

void frmMain::MarcaCapitulo(QTreeWidgetItem &no, bool aberto)
{
    const qint64 ordem = capitulosNumeroChave(no.data(0, CapitulosChave).toString());
    const bool incompleto = ordem >= 0 && ordem <= std::numeric_limits<int>::max() && CapitulosIncompletos[int(ordem)];
    int imagem;
    if (no.childCount() == 0)
        imagem = incompleto ? 2 : 1;
    else if (aberto)
        imagem = incompleto ? 5 : 4;
    else
        imagem = incompleto ? 6 : 3;
    no.setData(0, CapitulosImagem, imagem);
    no.setIcon(0, ImageList2.value(imagem - 1));
}

void frmMain::TreeView2_Expand(QTreeWidgetItem *)
{
    RegistaSePrecoEstaCompleto();
}

void frmMain::TreeView2_Collapse(QTreeWidgetItem *)
{
    RegistaSePrecoEstaCompleto();
}

void frmMain::TreeView2_NodeClick(QTreeWidgetItem *no)
{
    if (!no)
        return;
    const qint64 numero = capitulosNumeroChave(no->data(0, CapitulosChave).toString());
    QWidget *activa = FormActivo();
    ui::FlexGrid *grelha = capitulosGrelha(activa);
    if (!grelha)
        return;
    const QString nome = activa->objectName();

    int primeira = 1;
    int coluna = 3;
    int encontrada = -1;
    // Every search ends at the last grid row: a chapter no row carries leaves the grid as it is.
    if (nome == QLatin1String("frmArtigos") || nome == QLatin1String("frmResumo") || nome == QLatin1String("frmAutos2")
        || nome == QLatin1String("frmAutos")) {
        primeira = nome.startsWith(QLatin1String("frmAutos")) ? 2 : 1;
        for (int linha = primeira; linha < grelha->Rows(); ++linha)
            if (capitulosNumeroCelula(grelha->TextMatrix(linha, 1)) == numero) {
                encontrada = linha;
                break;
            }
    } else if (nome == QLatin1String("frmRecursos") || nome == QLatin1String("frmRecursosBD")
               || nome == QLatin1String("frmActividades") || nome == QLatin1String("frmActividBD")) {
        coluna = 2;
        for (int linha = 1; linha < grelha->Rows(); ++linha)
            if (grelha->TextMatrix(linha, 1) == no->text(0)) {
                encontrada = linha;
                break;
            }
    }
    if (encontrada < 0)
        return;

    const JanelaPrincipal::DesenhoSuspenso desenho(*this);
    try {
        const int posicaoAnterior = grelha->RowPos(grelha->Row());
        grelha->setRow(encontrada);
        grelha->setCol(coluna);
        grelha->setTopRow(encontrada);
        // The chapter row comes to rest at the first scroll position where it lies below the
        // place of the former current row, or the grid scrolls to its first data row.
        for (int candidata = encontrada; grelha->RowPos(grelha->Row()) <= posicaoAnterior && candidata >= primeira;
             --candidata)
            grelha->setTopRow(candidata);
        if (nome == QLatin1String("frmArtigos") && !grelha->RowIsVisible(encontrada))
            grelha->setTopRow(encontrada);
    } catch (const std::exception &erro) {
        qWarning() << "Chapter tree click:" << erro.what();
    }
}

// The chapter node a grid row lies in: the last node whose order number is not greater than the
// row's, or the first node when none is.
void frmMain::SeleccionaCapituloDaLinha(qint64 ordem)
{
    const std::vector<QTreeWidgetItem *> nos = capitulosNosPorIndice(*TreeView2);
    if (nos.empty())
        return;
    QTreeWidgetItem *escolhido = nos.front();
    for (auto it = nos.rbegin(); it != nos.rend(); ++it)
        if (capitulosNumeroChave((*it)->data(0, CapitulosChave).toString()) <= ordem) {
            escolhido = *it;
            break;
        }
    TreeView2->setCurrentItem(escolhido);
}
