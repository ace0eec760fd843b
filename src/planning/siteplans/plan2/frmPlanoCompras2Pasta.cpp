// The purchase folder in the second purchase plan's panel: the folder shown with its consultation
// files (the list file made when missing and read into the consultations, a consultation workbook
// imported once), the button that creates or opens it, and the list of its files with its
// commands, menu and drops.

#include "planning/siteplans/plan2/frmPlanoCompras2.h"

#include "common/CommandB.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/controls/FileLV.h"
#include "common/grid/PopUp.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "firm/DefinicoesPrograma.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/data/FicheirosConsulta.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "purchasing/maps/MarcadorMapa.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTreeWidgetItem>

#include <exception>

using planocompras::LinhaPlanoCompras;
using planocompras::ResultadoFicheiro;
using planocompras::TipoLinha;

namespace {

// Text ids for Linguagens2::Traduz. All but kPlano2LivroNaoEliminado are completed with .arg, so
// their texts need a %1 in each language or the name is missing from the message.
constexpr int kPlano2PastaCriada = 6624;
constexpr int kPlano2Eliminar = 6628;
constexpr int kPlano2OrigemDesaparecida = 6632;
constexpr int kPlano2FicheiroFalhou = 6633;
constexpr int kPlano2ForaDaPasta = 6634;
constexpr int kPlano2NomeExiste = 6635;
constexpr int kPlano2ListaConsultas = 6875;
constexpr int kPlano2LivroIlegivel = 6876;
constexpr int kPlano2LivroNaoEliminado = 6877;
constexpr int kPlano2Substituir = 6878;
constexpr int kPlano2NaoCopiado = 6879;
constexpr int kPlano2DentroDeSi = 6880;
constexpr int kPlano2Programa = 6618;
constexpr int kPlano2NaoAbre = 6622;
constexpr int kPlano2NomeInvalido = 6584;

} // namespace

// Resets the list, button and m_raiz first, so an early return leaves nothing of the purchase
// shown before. With no folder stored the button keeps text 9440. A stored folder that is not on
// disk gives text 8146 over an empty list. An existing one is listed and its consultation files
// are read.
void frmPlanoCompras2::carregapasta()
{
    FileLV *lista = Painel->FileLV1;
    lista->setPath(QString());
    Pasta->setCaption(Linguagens2::Traduz(9440));
    Pasta->setEnabled(LinhaModelo(m_linha) != nullptr);
    m_raiz.clear();
    const QString pasta = Painel->estapasta;
    if (pasta.isEmpty()) {
        Painel->Label7->setText(Linguagens2::Traduz(8144));
        Timer1_Timer();
        return;
    }
    const bool existe = QFileInfo(pasta).isDir();
    // The list file starts from the consultations the file holds.
    if (existe && fs::findInFolder(pasta, planocompras::FicheiroListaConsultas).isEmpty())
        GravaControloConsultas();
    // Pasta_Click compares this caption to choose between opening and creating, so the text is
    // state as well as label.
    Pasta->setCaption(Linguagens2::Traduz(8146));
    if (existe) {
        // Set after the list file was written, so this reading of the folder already includes it.
        // m_raiz is taken back from the list, since FileLV1_DblClick compares it with the list's
        // own Path().
        lista->setPath(pasta);
        m_raiz = lista->Path();
        Painel->Label7->setText(Linguagens2::Traduz(8144) + QFileInfo(m_raiz).fileName());
        LeControloConsultas();
    } else {
        Painel->Label7->setText(Linguagens2::Traduz(8144));
    }
    // Must follow LeControloConsultas: the import is refused when row 1 has a supplier, and that
    // test has to see the suppliers the list file brought in.
    if (existe && !fs::findInFolder(pasta, planocompras::FicheiroLivroConsultas).isEmpty())
        ImportaControloConsultas();
    // Records the signature of the folder just shown, so the next tick does not read it again.
    Timer1_Timer();
}

// The key joins purchase and folder, and each avisada member remembers just the last one: after a
// warning for A and then for B, A is told again. Reading and writing the list file share
// m_listaAvisada, so a purchase warned for one stays quiet for the other.
void frmPlanoCompras2::AvisaUmaVez(QString &avisada, const QString &texto)
{
    const QString chave = QString::number(Painel->esterecurso) + QLatin1Char('|') + Painel->estapasta;
    if (avisada == chave)
        return;
    // Stored before the message is shown, so a call arriving meanwhile returns at the test above.
    avisada = chave;
    Mensagem(texto);
}

// Lays the list file over the consultations already in the grid. No list file, or an unreadable
// one, leaves the grid as it was.
void frmPlanoCompras2::LeControloConsultas()
{
    const QString pasta = Painel->estapasta;
    const QString ficheiro = fs::findInFolder(pasta, planocompras::FicheiroListaConsultas);
    if (ficheiro.isEmpty())
        return;
    const std::optional<std::vector<planocompras::LinhaLida>> linhas = planocompras::LeListaConsultas(pasta);
    if (!linhas) {
        // The grid keeps the consultations the database holds.
        AvisaUmaVez(m_listaAvisada, Linguagens2::Traduz(kPlano2ListaConsultas).arg(QDir::toNativeSeparators(ficheiro)));
        return;
    }
    // Row 0 is the heading and the grid is not enlarged here: with Rows() at 4, a file of five
    // lines fills rows 1 to 3 and the other two lines are not shown.
    ui::FlexGrid *grelha = Painel->MSFG;
    // Line n is grid row n: an empty line keeps its row as the database filled it.
    for (int n = 1; n <= int(linhas->size()) && n < grelha->Rows(); ++n) {
        const planocompras::LinhaLida &l = (*linhas)[std::size_t(n - 1)];
        if (l.vazia)
            continue;
        // A line read without a request value keeps the one the grid has; the supplier is replaced
        // on each line that is not empty.
        if (l.pedido)
            grelha->setTextMatrix(n, frmControleComprasEditar::ColPedido, *l.pedido);
        grelha->setTextMatrix(n, frmControleComprasEditar::ColFornecedor, l.fornecedor);
    }
    Painel->AjustaAlturasConsultas();
}

// Also returns false, without a message, when the purchase has no folder on disk.
// ImportaControloConsultas relies on the result before it deletes the workbook.
bool frmPlanoCompras2::GravaControloConsultas()
{
    const QString pasta = Painel->estapasta;
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return false;
    const ui::FlexGrid *grelha = Painel->MSFG;
    // Empty rows are passed too: element n - 1 must stay grid row n, the numbering
    // LeControloConsultas reads back by.
    std::vector<planocompras::LinhaListaConsultas> linhas;
    for (int r = 1; r < grelha->Rows(); ++r)
        linhas.push_back({grelha->TextMatrix(r, frmControleComprasEditar::ColPedido),
                          grelha->TextMatrix(r, frmControleComprasEditar::ColFornecedor)});
    const fs::WriteResult r = planocompras::GravaListaConsultas(pasta, linhas);
    if (r)
        return true;
    AvisaUmaVez(m_listaAvisada, FalhaEscrita::ComRazao(Linguagens2::Traduz(kPlano2ListaConsultas)
                                                           .arg(QDir::toNativeSeparators(QDir(pasta).filePath(planocompras::FicheiroListaConsultas))),
                                                       r));
    return false;
}

// Moves a workbook's consultations into the grid, then into the list file, and only then removes
// the workbook. A failure at any step leaves the workbook in the folder.
void frmPlanoCompras2::ImportaControloConsultas()
{
    const QString pasta = Painel->estapasta;
    const QString livro = fs::findInFolder(pasta, planocompras::FicheiroLivroConsultas);
    ui::FlexGrid *grelha = Painel->MSFG;
    // A purchase with consultations already takes nothing from a workbook, and the workbook,
    // never read, stays where someone put it.
    if (livro.isEmpty() || grelha->Rows() < 2 || !grelha->TextMatrix(1, frmControleComprasEditar::ColFornecedor).isEmpty())
        return;
    std::vector<planocompras::EntradaLivro> entradas;
    try {
        entradas = planocompras::LeLivroConsultas(livro);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCompras2: the consultation workbook could not be read:" << erro.what();
        AvisaUmaVez(m_livroAvisado, Linguagens2::Traduz(kPlano2LivroIlegivel).arg(QDir::toNativeSeparators(livro)));
        return;
    }
    // Counts the heading row. Eight entries need 9 rows, numbered 0 to 8; a grid of exactly 9
    // would have no free row left, so it grows as well, to 9 + LinhasVazias.
    const int precisas = 1 + int(entradas.size());
    if (grelha->Rows() <= precisas)
        grelha->setRows(precisas + frmControleComprasEditar::LinhasVazias);
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const planocompras::EntradaLivro &e = entradas[i];
        if (e.fornecedor.isEmpty())
            continue;
        // The row follows the entry's position, not the number written: if entry 1 has no
        // supplier, entry 2 still goes to row 3 and row 2 is left as it was.
        const int r = int(i) + 1;
        grelha->setTextMatrix(r, frmControleComprasEditar::ColFornecedor, e.fornecedor);
        grelha->setTextMatrix(r, frmControleComprasEditar::ColPedido, e.pedido);
        grelha->setTextMatrix(r, frmControleComprasEditar::ColObs, e.observacoes);
    }
    Painel->AjustaAlturasConsultas();
    // Deleted only once its rows are in the list file.
    if (!GravaControloConsultas())
        return;
    // Calls back into carregapasta, which called this method. The nesting ends there because the
    // workbook is no longer found, and the list is shown without it.
    if (QFile::remove(livro) && !QFileInfo::exists(livro)) {
        carregapasta();
        return;
    }
    AvisaUmaVez(m_livroNaoEliminado, Linguagens2::Traduz(kPlano2LivroNaoEliminado));
}

// Opens the folder when the caption says there is one; otherwise creates it, for a purchase row
// only, and shows the purchase again so the panel takes up the new path.
void frmPlanoCompras2::Pasta_Click()
{
    if (Pasta->Caption() == Linguagens2::Traduz(8146)) {
        Painel->AbrePasta();
        return;
    }
    const LinhaPlanoCompras *l = LinhaModelo(m_linha);
    if (!l || l->tipo != TipoLinha::Compra)
        return;
    // Copied because l is not used after ObtemPastaCompra; the row is looked up again below to get
    // the path it now holds.
    const QString nome = l->nome;
    if (!ObtemPastaCompra(nome, m_linha))
        return;
    const QString caminho = LinhaModelo(m_linha)->caminhoPasta;
    // Said only once the folder is there.
    if (caminho.isEmpty() || !QFileInfo(caminho).isDir()) {
        Mensagem(Linguagens2::Traduz(kPlano2FicheiroFalhou).arg(nome));
        return;
    }
    Mensagem(Linguagens2::Traduz(kPlano2PastaCriada).arg(QFileInfo(caminho).fileName()));
    EditarCompra();
}

// ---- The file list ----------------------------------------------------------------------------

FileLV *frmPlanoCompras2::ListaFicheiros() const
{
    return Painel->FileLV1;
}

// Refreshes the list only when the folder's content changed. The file commands call it directly
// too, so their result shows without waiting for a tick. Same folder and signature: nothing
// happens. Another folder: only its signature is noted. Same folder with another signature: the
// list is read again.
void frmPlanoCompras2::Timer1_Timer()
{
    FileLV *lista = ListaFicheiros();
    const QString pasta = lista->Path();
    if (pasta.isEmpty()) {
        // Forgotten so that the same folder, shown again later, counts as newly shown.
        m_pastaAssinada.clear();
        m_assinatura = {};
        return;
    }
    const planocompras::AssinaturaPasta agora = planocompras::Assinatura(pasta);
    if (pasta == m_pastaAssinada && agora == m_assinatura)
        return;
    const bool primeira = pasta != m_pastaAssinada;
    m_pastaAssinada = pasta;
    m_assinatura = agora;
    // The list was just read for a folder it has only now shown.
    if (!primeira)
        lista->setPath(pasta);
}

// Acts by the entry's tag: the climbing entry goes up one level, a folder is entered, anything
// else is opened as a document. After each move Timer1_Timer notes the new folder's signature.
void frmPlanoCompras2::FileLV1_DblClick()
{
    FileLV *lista = ListaFicheiros();
    const QTreeWidgetItem *item = lista->SelectedItem();
    const QString caminho = lista->Path();
    if (!item || caminho.isEmpty())
        return;
    const QString tag = FileLV::Tag(item);
    if (tag.compare(QLatin1String(FileLV::TagSobe), Qt::CaseInsensitive) == 0) {
        // The list climbs back to the purchase folder, never above it.
        if (caminho.compare(m_raiz, Qt::CaseInsensitive) != 0)
            lista->setPath(QFileInfo(caminho).absolutePath());
        Timer1_Timer();
        return;
    }
    const QString entrada = QDir(caminho).filePath(item->text(0));
    if (tag == QLatin1String(FileLV::TagPasta)) {
        lista->setPath(entrada);
        Timer1_Timer();
        return;
    }
    // Documents open with the user's programs; a program in a purchase folder is never run.
    if (shell::isProgram(entrada)) {
        Mensagem(Linguagens2::Traduz(kPlano2Programa).arg(item->text(0)));
        return;
    }
    // A comparison map opens in a new instance of this program, which places its window by this;
    // an empty marker of an earlier version first says what it is, or the desktop takes it for text.
    if (item->text(0).contains(QLatin1String(".mcp"), Qt::CaseInsensitive)) {
        DefinicoesPrograma::GravaTexto(QStringLiteral("moverjanela"), QStringLiteral("True"));
        MarcadorMapa::Completa(entrada);
    }
    if (!shell::openDocument(entrada))
        Mensagem(Linguagens2::Traduz(kPlano2NaoAbre).arg(QDir::toNativeSeparators(entrada)));
}

// Copies into the folder the list shows now, which may be a subfolder. The callback asks about
// replacing a name, and failures are gathered into one message, one name per line, instead of a
// message for each.
void frmPlanoCompras2::FileLV1_OLEDragDrop(const QStringList &caminhos)
{
    const QString destino = ListaFicheiros()->Path();
    if (destino.isEmpty() || caminhos.isEmpty())
        return;
    const std::vector<planocompras::FalhaCopia> falhas = planocompras::CopiaEntradas(
        caminhos, destino, [this](const QString &nome) { return Pergunta(Linguagens2::Traduz(kPlano2Substituir).arg(nome)); });
    if (!falhas.empty()) {
        QStringList nomes;
        for (const planocompras::FalhaCopia &f : falhas)
            nomes << (f.dentroDeSi ? Linguagens2::Traduz(kPlano2DentroDeSi).arg(f.nome) : f.nome);
        Mensagem(Linguagens2::Traduz(kPlano2NaoCopiado).arg(QStringLiteral("\r\n") + nomes.join(QStringLiteral("\r\n"))));
    }
    Timer1_Timer();
}

// Turns a file command's result into a message; Feito and Nada stay silent. With no default label,
// a compiler that checks enum switches can point out a new result not handled here.
void frmPlanoCompras2::ResultadoComando(ResultadoFicheiro resultado, const QString &nome)
{
    switch (resultado) {
    case ResultadoFicheiro::Feito:
    case ResultadoFicheiro::Nada:
        break;
    case ResultadoFicheiro::OrigemDesaparecida:
        Mensagem(Linguagens2::Traduz(kPlano2OrigemDesaparecida).arg(nome));
        break;
    case ResultadoFicheiro::NomeInvalido:
        Mensagem(Linguagens2::Traduz(kPlano2NomeInvalido).arg(nome));
        break;
    case ResultadoFicheiro::JaExiste:
        Mensagem(Linguagens2::Traduz(kPlano2NomeExiste).arg(nome));
        break;
    case ResultadoFicheiro::ForaDaRaiz:
        Mensagem(Linguagens2::Traduz(kPlano2ForaDaPasta).arg(nome));
        break;
    case ResultadoFicheiro::Falhou:
        Mensagem(Linguagens2::Traduz(kPlano2FicheiroFalhou).arg(nome));
        break;
    }
}

std::unique_ptr<QMenu> frmPlanoCompras2::PopUpFileLV()
{
    // The window is the parent but the caller owns the menu; a QMenu destroyed first takes itself
    // off its parent, so it is not deleted twice.
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("mnupopup"));
    const QTreeWidgetItem *item = ListaFicheiros()->SelectedItem();
    // With the climbing entry selected, copy and delete are disabled, while paste and the two
    // create items depend on the folder shown.
    const bool entrada = item && FileLV::Tag(item) != QLatin1String(FileLV::TagSobe);
    const bool pasta = !ListaFicheiros()->Path().isEmpty();
    const auto item_ = [&](const char *nome, const QString &texto, bool activo, void (frmPlanoCompras2::*faz)()) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setEnabled(activo);
        // faz and nome are captured by value because the action fires after this method has
        // returned; nome points to a string literal, which outlives the menu.
        connect(a, &QAction::triggered, this, [this, faz, nome] { GuardaEvento(objectName(), nome, [&] { (this->*faz)(); }); });
    };
    item_("mnucopiar", Linguagens2::Traduz(151), entrada && FileLV::Tag(item) == QLatin1String(FileLV::TagFicheiro),
          &frmPlanoCompras2::mnucopiar_Click);
    item_("mnucolar", Linguagens2::Traduz(152), pasta && !ACopiar.isEmpty(), &frmPlanoCompras2::mnucolar_Click);
    menu->addSeparator()->setObjectName(QStringLiteral("s1"));
    item_("mnueliminar", Linguagens2::Traduz(315), entrada, &frmPlanoCompras2::mnueliminar_Click);
    menu->addSeparator()->setObjectName(QStringLiteral("s2"));
    item_("mnucriarpasta", Linguagens2::Traduz(9445), pasta, &frmPlanoCompras2::mnucriarpasta_Click);
    menu->addSeparator()->setObjectName(QStringLiteral("s3"));
    item_("mnuficheirotexto", Linguagens2::Traduz(9446), pasta, &frmPlanoCompras2::mnuficheirotexto_Click);
    return menu;
}

void frmPlanoCompras2::FileLV1_MouseUp(int Button)
{
    if (Button == 2)
        MostraPoPup();
}

void frmPlanoCompras2::MostraPoPup()
{
    // The menu lives while it is shown; the copy state stays with the window.
    const std::unique_ptr<QMenu> menu = PopUpFileLV();
    // Shown as every pop-up menu is (at the pointer, or by the tests' executor); a chosen item
    // runs its own action.
    PopUp::Executa(*menu);
}

// Keeps just the name and folder, so the file is looked for when pasted and the user may change
// folder in between. With no file selected, the earlier copy state remains.
void frmPlanoCompras2::mnucopiar_Click()
{
    const QTreeWidgetItem *item = ListaFicheiros()->SelectedItem();
    if (!item || FileLV::Tag(item) != QLatin1String(FileLV::TagFicheiro))
        return;
    ACopiar = item->text(0);
    ACopiar_Folder = ListaFicheiros()->Path();
}

void frmPlanoCompras2::mnucolar_Click()
{
    const QString destino = ListaFicheiros()->Path();
    if (ACopiar.isEmpty() || destino.isEmpty())
        return;
    // The copy state is not cleared, so the same file can be pasted again elsewhere.
    ResultadoComando(planocompras::ColaFicheiro(ACopiar_Folder, ACopiar, destino), ACopiar);
    Timer1_Timer();
}

void frmPlanoCompras2::mnueliminar_Click()
{
    // The entry selected now, by its tag: never the ".." entry, never outside the purchase folder.
    const QTreeWidgetItem *item = ListaFicheiros()->SelectedItem();
    if (!item)
        return;
    // Copied before the question: should the list be read again while it is open, item may no
    // longer exist, and it is not used afterwards.
    const QString nome = item->text(0);
    if (FileLV::Tag(item) == QLatin1String(FileLV::TagSobe)) {
        Mensagem(Linguagens2::Traduz(kPlano2ForaDaPasta).arg(nome));
        return;
    }
    if (!Pergunta(Linguagens2::Traduz(kPlano2Eliminar).arg(nome)))
        return;
    ResultadoComando(planocompras::EliminaEntrada(m_raiz, ListaFicheiros()->Path(), nome), nome);
    Timer1_Timer();
}

void frmPlanoCompras2::mnucriarpasta_Click()
{
    const QString pasta = ListaFicheiros()->Path();
    if (pasta.isEmpty())
        return;
    // The free name serves only a failure message. ResultadoComando ignores it on Feito, so it
    // does not matter that C++ may work it out before or after the folder is made.
    ResultadoComando(planocompras::CriaNovaPasta(pasta), planocompras::NomePastaLivre(pasta));
    Timer1_Timer();
}

void frmPlanoCompras2::mnuficheirotexto_Click()
{
    const QString pasta = ListaFicheiros()->Path();
    if (pasta.isEmpty())
        return;
    ResultadoComando(planocompras::CriaDocumentoTexto(pasta), planocompras::NomeDocumentoLivre(pasta));
    Timer1_Timer();
}

// Keys bypass the menu's enabled states, which is why each command checks selection and folder
// itself. Shift is compared exactly, so Ctrl+Shift+C copies nothing.
void frmPlanoCompras2::FileLV1_KeyDown(int &KeyCode, int &Shift)
{
    if (KeyCode == ui::vbKeyF2 && Shift == 0)
        ListaFicheiros()->StartLabelEdit();
    else if (KeyCode == ui::vbKeyDelete && Shift == 0)
        mnueliminar_Click();
    else if (KeyCode == ui::vbKeyC && Shift == ui::vbCtrlMask)
        mnucopiar_Click();
    else if (KeyCode == ui::vbKeyV && Shift == ui::vbCtrlMask)
        mnucolar_Click();
}

// The selected item still carries the old name here, and novo is the typed one. Any result but
// Feito, Nada included, cancels the edit.
void frmPlanoCompras2::FileLV1_AfterLabelEdit(int &Cancel, QString &novo)
{
    const QTreeWidgetItem *item = ListaFicheiros()->SelectedItem();
    if (!item)
        return;
    const QString nome = item->text(0);
    const ResultadoFicheiro r = planocompras::RenomeiaEntrada(m_raiz, ListaFicheiros()->Path(), nome, novo);
    if (r != ResultadoFicheiro::Feito) {
        Cancel = 1;
        // Names whichever name is at fault: renaming a.txt to an existing b.txt reports b.txt,
        // while a vanished source reports a.txt.
        ResultadoComando(r, r == ResultadoFicheiro::NomeInvalido || r == ResultadoFicheiro::JaExiste ? novo : nome);
    }
    Timer1_Timer();
}
