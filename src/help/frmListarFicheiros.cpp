/*
 * Reads a folder chosen by the user into a tree of subfolders and files, from which entries can be
 * opened, a new supply folder made and the listing printed. Each node built by EscolhePasta
 * carries a label with its kind and full path; the context menu and the double click act on that
 * label, not on the text shown. Right clicks and Escape reach the window through eventFilter.
 * Printing walks the same tree, with the page position and the indentation held in members that
 * the print methods share.
 */
#include "help/frmListarFicheiros.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/PopUp.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace tw = ui::twips;

namespace {

// The first text takes the refused name as its argument, the second the path that could not be
// made; the third takes none.
constexpr int listarTextoNomeRecusado = 6088;
constexpr int listarTextoPastaNaoCriada = 6089;
constexpr int listarTextoPrograma = 6090;

// Depth 1 is a folder directly under the root. Deeper than 4 gives an invalid colour, which
// adicionaSubpastas reads as "leave the default".
QColor listarCorProfundidade(int profundidade)
{
    switch (profundidade) {
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(255, 0, 0);
    case 3:
        return QColor(0, 255, 0);
    case 4:
        return QColor(0, 255, 255);
    default:
        return {};
    }
}

// Splits a label into kind and path at the first line break: "FILE\r\n/a/b.txt" gives "FILE" and
// "/a/b.txt". A null node or a label without a break gives two empty strings, on which the callers
// do nothing.
std::pair<QString, QString> listarEtiqueta(const QTreeWidgetItem *no)
{
    const QString etiqueta = no ? no->data(0, frmListarFicheiros::PapelEtiqueta).toString() : QString();
    const qsizetype quebra = etiqueta.indexOf(QStringLiteral("\r\n"));
    if (quebra < 0)
        return {};
    return {etiqueta.left(quebra), etiqueta.mid(quebra + 2)};
}

// Writes the label that listarEtiqueta reads back. The kind must hold no line break, and its
// spelling is compared literally by the menu and the double click.
void listarPoeEtiqueta(QTreeWidgetItem &no, const char *tipo, const QString &caminho)
{
    no.setData(0, frmListarFicheiros::PapelEtiqueta, QString(QString::fromLatin1(tipo) + QStringLiteral("\r\n") + caminho));
}

// A supply's name becomes one folder inside the chosen one: nothing that climbs out of it,
// makes a deeper path or that the file systems the works folders live on refuse.
bool listarNomeAceite(const QString &nome)
{
    const QString n = nome.trimmed();
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..") || n.contains(QLatin1String("..")))
        return false;
    for (const QChar c : n)
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    // Windows drops a dot at the end of a name, so the folder made would differ from the name
    // asked for. Blanks at the ends are trimmed here, and NovoFornecimento must trim the same way
    // before using the name.
    return !n.endsWith(QLatin1Char('.'));
}

// The entries of a folder, by name; links are listed by nobody and followed by nobody.
QFileInfoList listarEntradas(const QString &pasta, QDir::Filters tipo)
{
    // Leaving links out also keeps the recursion finite: a link to a folder above itself would be
    // read without end. Hidden and system entries are listed.
    return QDir(pasta).entryInfoList(tipo | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden | QDir::System,
                                     QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

} // namespace

frmListarFicheiros::frmListarFicheiros(QWidget *parent)
    : ChildWindow(QStringLiteral("frmListarFicheiros"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(7200));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // Mouse events arrive at the tree's viewport and key events at the tree itself, so the filter
    // has to sit on both.
    TreeView1->viewport()->installEventFilter(this);
    TreeView1->installEventFilter(this);
    CommandB::Propriedades botao;
    botao.BackColor = RGB(228, 232, 237);
    Imprimir = new CommandB(botao, this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Imprimir->setCaption(Linguagens2::Traduz(110));
    Sair = new CommandB(botao, this);
    Sair->setObjectName(QStringLiteral("Sair"));
    Sair->setCaption(Linguagens2::Traduz(204));
    resize(tw::toPixelsX(7000), tw::toPixelsY(8000));

    connect(Imprimir, &CommandB::Click, this, [this] { Imprimir_Click(); });
    connect(Sair, &CommandB::Click, this, [this] { close(); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
}

void frmListarFicheiros::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    if (!m_carregada) {
        // Set before loading, so that a show event arriving while the folder dialog is open does
        // not ask a second time.
        m_carregada = true;
        Form_Load();
    }
}

void frmListarFicheiros::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    EscolhePasta();
}

void frmListarFicheiros::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    // The lower limit of 2000 twips keeps the tree's size positive in a tiny window: at least 1700
    // by 800. The 1200 taken off the height leave room for the buttons.
    const int largura = std::max(2000, tw::width(*this));
    const int altura = std::max(2000, tw::height(*this));
    tw::move(*TreeView1, 0, 0, largura - 300, altura - 1200);
    BarraBotoes::Coloca(*this, {Imprimir, Sair});
}

void frmListarFicheiros::EscolhePasta()
{
    const std::optional<QString> pasta = ui::dialogHost().pickFolder(Linguagens2::Traduz(380), {});
    // Without a choice the present tree stays as it is; on the first show that means an empty one.
    if (!pasta || pasta->isEmpty())
        return;
    CreateFolderTreeView(*TreeView1, *pasta, false, true, true);
}

// Replaces the whole tree, deleting the old nodes, so no pointer to one may be used afterwards.
// The first level is read here, so that progress can be counted in its folders; adicionaSubpastas
// reads everything below it. Folders come before files on every level.
void frmListarFicheiros::CreateFolderTreeView(QTreeWidget &TVX, const QString &TopFolderName, bool ShowFullPaths,
                                              bool ShowFiles, bool ItemDescriptionToTag)
{
    TVX.clear();
    const QFileInfo raizInfo(TopFolderName);
    const QString caminho = raizInfo.absoluteFilePath();
    // The root of a drive or file system has no file name, so its full path stands in.
    const QString nome = raizInfo.fileName().isEmpty() ? caminho : raizInfo.fileName();
    setWindowTitle(nome);
    auto *raiz = new QTreeWidgetItem(&TVX, {ShowFullPaths ? caminho : nome});
    if (ItemDescriptionToTag)
        listarPoeEtiqueta(*raiz, "FOLDER", caminho);

    // A big supplies folder takes a while: the progress shows its first-level folders read.
    const QFileInfoList primeiras = listarEntradas(caminho, QDir::Dirs);
    // Repainting is off while the nodes are added. It must be turned on again below, so a return
    // in between would leave the tree frozen.
    TVX.setUpdatesEnabled(false);
    int feitas = 0;
    for (const QFileInfo &sub : primeiras) {
        auto *no = new QTreeWidgetItem(raiz, {ShowFullPaths ? sub.absoluteFilePath() : sub.fileName()});
        if (ItemDescriptionToTag) {
            listarPoeEtiqueta(*no, "FOLDER", sub.absoluteFilePath());
            no->setForeground(0, listarCorProfundidade(1));
        }
        adicionaSubpastas(*no, sub.absoluteFilePath(), 2, ShowFullPaths, ShowFiles, ItemDescriptionToTag);
        JanelaPrincipal::MostraProgresso(++feitas, int(primeiras.size()));
    }
    JanelaPrincipal::MostraProgresso(0, 0);
    if (ShowFiles) {
        for (const QFileInfo &f : listarEntradas(caminho, QDir::Files)) {
            auto *no = new QTreeWidgetItem(raiz, {ShowFullPaths ? f.absoluteFilePath() : f.fileName()});
            if (ItemDescriptionToTag)
                listarPoeEtiqueta(*no, "FILE", f.absoluteFilePath());
        }
    }
    TVX.setUpdatesEnabled(true);
    raiz->setExpanded(true);
}

// Adds the contents of one folder and calls itself for each subfolder with the depth raised by
// one. Under a chosen folder Top, the path a/b/c shows a in blue (1), b in red (2) and c in green
// (3); files keep the default colour.
void frmListarFicheiros::adicionaSubpastas(QTreeWidgetItem &no, const QString &pasta, int profundidade, bool ShowFullPaths,
                                           bool ShowFiles, bool ItemDescriptionToTag)
{
    for (const QFileInfo &sub : listarEntradas(pasta, QDir::Dirs)) {
        auto *filho = new QTreeWidgetItem(&no, {ShowFullPaths ? sub.absoluteFilePath() : sub.fileName()});
        if (ItemDescriptionToTag) {
            listarPoeEtiqueta(*filho, "FOLDER", sub.absoluteFilePath());
            if (const QColor cor = listarCorProfundidade(profundidade); cor.isValid())
                filho->setForeground(0, cor);
        }
        adicionaSubpastas(*filho, sub.absoluteFilePath(), profundidade + 1, ShowFullPaths, ShowFiles, ItemDescriptionToTag);
    }
    if (!ShowFiles)
        return;
    for (const QFileInfo &f : listarEntradas(pasta, QDir::Files)) {
        auto *ficheiro = new QTreeWidgetItem(&no, {ShowFullPaths ? f.absoluteFilePath() : f.fileName()});
        if (ItemDescriptionToTag)
            listarPoeEtiqueta(*ficheiro, "FILE", f.absoluteFilePath());
    }
}

// Builds the context menu for the clicked node, which is null when the click fell beside the
// entries.
void frmListarFicheiros::TreeView1_MouseUp(QTreeWidgetItem *no)
{
    if (!no)
        return;
    TreeView1->setCurrentItem(no);
    // These are copies, not references into the node: NovoFornecimento can rebuild the tree and
    // delete the node while the path is still in use.
    const auto [tipo, caminho] = listarEtiqueta(no);
    if (tipo.isEmpty())
        return;
    QMenu menu(this);
    QAction *novo = menu.addAction(Linguagens2::Traduz(9565));
    novo->setObjectName(QStringLiteral("mnunovofornecimento"));
    QAction *pasta = menu.addAction(Linguagens2::Traduz(9566));
    pasta->setObjectName(QStringLiteral("mnuabrirpasta"));
    QAction *ficheiro = menu.addAction(Linguagens2::Traduz(9567));
    ficheiro->setObjectName(QStringLiteral("mnuabrirficheiro"));
    const bool ePasta = tipo == QLatin1String("FOLDER");
    // Offered on a folder with exactly this name, capitals included; the path's last part decides,
    // not the text shown.
    novo->setVisible(ePasta && QFileInfo(caminho).fileName() == QLatin1String("Fornecimentos"));
    pasta->setVisible(ePasta);
    ficheiro->setVisible(!ePasta);
    ItensMenu.clear();
    for (QAction *a : menu.actions())
        if (a->isVisible())
            ItensMenu << a->text();

    // The actions belong to the local menu, so the choice has to be compared before the method
    // ends. A result that is none of the three does nothing.
    QAction *escolha = PopUp::Executa(menu);
    if (escolha == novo)
        NovoFornecimento(caminho);
    else if (escolha == pasta)
        AbrirPasta(caminho);
    else if (escolha == ficheiro)
        abrirFicheiro(caminho);
}

// Makes a supply's folder with its "processo" folder inside, then has the user choose the folder
// to list again. An empty name makes nothing and goes straight to that choice; a refused name or a
// failed creation leaves the tree untouched.
void frmListarFicheiros::NovoFornecimento(const QString &Pasta)
{
    const QString nome = MsgBoxCentrada::PedeTexto(Linguagens2::Traduz(9568), QString(), QString());
    if (!nome.isEmpty()) {
        if (!listarNomeAceite(nome)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(listarTextoNomeRecusado).arg(nome));
            return;
        }
        const QString fornecimento = QDir(Pasta).filePath(nome.trimmed());
        const QString processo = QDir(fornecimento).filePath(QStringLiteral("processo"));
        // Creates both levels in one call, and also succeeds when they already exist, so a supply
        // entered twice is no error.
        if (!QDir().mkpath(processo)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(listarTextoPastaNaoCriada).arg(QDir::toNativeSeparators(processo)));
            return;
        }
    }
    // The tree does not follow changes on disk; a new folder shows up once the listing is read
    // again.
    EscolhePasta();
}

void frmListarFicheiros::AbrirPasta(const QString &Pasta)
{
    shell::openFolder(Pasta);
}

// The menu and the double click both open files through here, so the check for programs holds for
// both.
void frmListarFicheiros::abrirFicheiro(const QString &ficheiro)
{
    // A list of a supplier's files is no place to start programs from.
    if (shell::isProgram(ficheiro)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(listarTextoPrograma));
        return;
    }
    shell::openDocument(ficheiro);
}

void frmListarFicheiros::TreeView1_DblClick()
{
    QTreeWidgetItem *no = TreeView1->currentItem();
    if (!no) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9569), MsgBoxCentrada::Ok, windowTitle());
        return;
    }
    const auto [tipo, caminho] = listarEtiqueta(no);
    // Folders are left to the tree, which expands or collapses them on a double click by itself.
    if (tipo == QLatin1String("FILE"))
        abrirFicheiro(caminho);
}

void frmListarFicheiros::treeview1_keydown(int KeyCode, int)
{
    if (KeyCode == ui::vbKeyEscape)
        close();
}

bool frmListarFicheiros::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == TreeView1->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        auto *rato = static_cast<QMouseEvent *>(evento);
        if (rato->button() == Qt::RightButton) {
            // The event comes from the viewport, so its position is already in the coordinates
            // itemAt expects.
            TreeView1_MouseUp(TreeView1->itemAt(rato->position().toPoint()));
            return true;
        }
    }
    if (objecto == TreeView1 && evento->type() == QEvent::KeyPress) {
        const ui::KeyStroke toque = ui::keyStroke(*static_cast<QKeyEvent *>(evento));
        if (toque.keyCode == ui::vbKeyEscape) {
            treeview1_keydown(toque.keyCode, toque.shift);
            return true;
        }
    }
    return ChildWindow::eventFilter(objecto, evento);
}

// ---- Printout ----------------------------------------------------------------------------

void frmListarFicheiros::Imprimir_Click()
{
    if (TreeView1->topLevelItemCount() == 0)
        return;
    std::unique_ptr<print::PrintSurface> superficie = print::createTarget(print::TargetPreview);
    if (!superficie)
        return;
    superficie->WindowOwner(this);
    superficie->WindowTitle(windowTitle());
    ImprimeArvore(*superficie);
    superficie->DoPrintDirect();
}

// Prepares the state the other print methods share, then prints from the root down. The line
// height must be measured before the header, which advances by it.
void frmListarFicheiros::ImprimeArvore(print::PrintSurface &s)
{
    QTreeWidgetItem *raiz = TreeView1->topLevelItem(0);
    if (!raiz)
        return;
    s.DocBegin();
    s.SetFont(QStringLiteral("Arial"), 100, 0);
    long largura = 0;
    s.GetTextExtent(QStringLiteral("Abc"), largura, m_alturaLinha);
    // The names start 14 average letters from the left, a letter being a third of "Abc". A width
    // of 300 gives 100 a letter and a start at 1400; the minimum of 1 keeps it above zero.
    m_larguraZona = 14 * std::max(1L, largura / 3);
    CabecalhoImpressao = QLatin1Char('(') + raiz->text(0) + QLatin1Char(')');
    Indentacao = 0;
    s.Page(1);
    m_y = 0;
    imprimeCabecalho(s);
    imprimeNo(s, *raiz);
    Indentacao = 0;
}

// Writes at the shared position and moves it down one line; an empty text just moves it. It does
// not watch the page's end, which imprimeNo does before each node.
void frmListarFicheiros::imprimeLinha(print::PrintSurface &s, const QString &texto, double x)
{
    if (!texto.isEmpty())
        s.TextOut(x, m_y, texto);
    m_y += m_alturaLinha;
}

// Takes seven lines: two blank, the root's name in brackets and four blank.
void frmListarFicheiros::imprimeCabecalho(print::PrintSurface &s)
{
    imprimeLinha(s, {});
    imprimeLinha(s, {});
    imprimeLinha(s, CabecalhoImpressao + QString(9, QLatin1Char(' ')));
    for (int i = 0; i < 4; ++i)
        imprimeLinha(s, {});
}

// Leaves the indentation alone, so a listing cut by the page's end goes on at the same depth.
void frmListarFicheiros::novaPagina(print::PrintSurface &s)
{
    s.Page(s.Page() + 1);
    m_y = 0;
    imprimeCabecalho(s);
}

void frmListarFicheiros::imprimeNo(print::PrintSurface &s, QTreeWidgetItem &no)
{
    PassoIndentacao = 10;
    // Asks for room for five lines. On a page 1000 high with lines of 100, a node at 500 still
    // fits and one at 501 starts a new page.
    if (m_y + 5 * m_alturaLinha > s.PageHeight())
        novaPagina(s);
    imprimeLinha(s, {});
    QString nome = no.text(0);
    // An extension of up to four letters after a name of more than five goes: Relatorio.docx prints as Relatorio.
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // Positions count from 1 here. Notas.txt has its dot at 6 and loses the extension; Nota.txt,
    // with the dot at 5, keeps it, and so does Relatorio.xhtml with its five letters.
    if (ponto + 1 > 5 && ponto + 1 > nome.size() - 5)
        nome = nome.left(ponto);
    // Compared after the extension is cut, so desktop.ini is left out as well. Its blank line
    // stays, and the children of a folder so named still print.
    if (nome != QLatin1String("desktop") && nome != QLatin1String("Folder"))
        imprimeLinha(s, QString(Indentacao, QLatin1Char(' ')) + nome, double(m_larguraZona));
    imprimeFilhos(s, no);
}

// Prints the children one step further in and undoes the step afterwards. The first-level names
// stand at 10 and their contents at 20. Coming back to 10 means a first-level folder is finished,
// so the next entry starts a new page; coming back to 20 leaves a blank line. A node without
// children returns at once and causes neither.
void frmListarFicheiros::imprimeFilhos(print::PrintSurface &s, QTreeWidgetItem &no)
{
    if (no.childCount() == 0)
        return;
    Indentacao += PassoIndentacao;
    if (Indentacao == 20)
        imprimeLinha(s, {});
    for (int i = 0; i < no.childCount(); ++i)
        imprimeNo(s, *no.child(i));
    Indentacao -= PassoIndentacao;
    if (Indentacao == 10)
        novaPagina(s);
    else if (Indentacao == 20)
        imprimeLinha(s, {});
}
