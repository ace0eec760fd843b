// The favourites of the open budget in the main window's drop-down list.

#include "app/files/Favoritos.h"
#include "app/main/frmMain.h"

#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>

#include <exception>

namespace {

// insertItem and itemData use Qt::UserRole by default for an entry's data; reading the id under
// another role would find nothing.
constexpr int kFavoritosIdPapel = Qt::UserRole;
constexpr int kFavoritosBloqueado = 506;
constexpr int kFavoritosRetirar = 5143;
// Characters kept from the end of a folder path when it is added to the visible list, as the end
// tells folders apart best.
constexpr int kFavoritosMostradosPasta = 38;

// The list hides itself when it loses the focus.
class FavoritosPerdeFoco final : public QObject
{
public:
    FavoritosPerdeFoco(frmMain &principal, QObject *parent) : QObject(parent), m_principal(principal) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Its own drop-down taking the keyboard is no loss of focus: the list stays to be chosen from.
        const auto *combo = qobject_cast<QComboBox *>(watched);
        // An open drop-down view counts as still being in the list. Without this test, opening the
        // list would hide it before a choice could be made.
        const bool lista = combo && combo->view() && combo->view()->isVisible();
        if (event->type() == QEvent::FocusOut && !lista
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            m_principal.Combo2_LostFocus();
        // The event is passed on, so the combo box still does its own focus handling.
        return QObject::eventFilter(watched, event);
    }

private:
    frmMain &m_principal;
};

// Inserts into both lists at the same position. Row n of caminhos holds the path for row n of
// visivel, so an insertion into one alone would shift the paths against the entries.
void favoritosInsere(QComboBox *visivel, QComboBox *caminhos, int posicao, const QString &texto, const QString &caminho,
                     qint64 id)
{
    visivel->insertItem(posicao, texto, id);
    caminhos->insertItem(posicao, caminho);
}

// The chosen document: its folder as a code relative to the budget, and its name.
bool EscolheFicheiroFavorito(QString &codigo, QString &ficheiro)
{
    // Cleared first, so a cancelled choice returns false with both outputs empty.
    codigo.clear();
    ficheiro.clear();
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(false, CaminhoOrcamento, Linguagens2::Traduz(17733),
                                                                     Linguagens2::Traduz(17734));
    if (escolhido.isEmpty())
        return false;
    const QFileInfo fi(QDir::fromNativeSeparators(escolhido));
    QString pasta = fi.path();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The folder is passed with forward slashes and a closing slash, whatever form the dialog
    // returned.
    codigo = Favoritos::CodigoPasta(QDir::fromNativeSeparators(CaminhoOrcamento), pasta);
    ficheiro = fi.fileName();
    return true;
}

} // namespace

void frmMain::CarregaFavoritos()
{
    // This method can run again to reload the lists. The property makes the connection and the
    // filter a one-time step; a second connection would run Combo2_Click twice for each choice.
    if (!Combo2->property("bvxFavoritosLigado").toBool()) {
        Combo2->setProperty("bvxFavoritosLigado", true);
        // Exceptions are caught here because they must not travel through Qt's signal delivery.
        // The list is hidden before the message, as Combo2_Click did not reach its own end.
        connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int indice) {
            try {
                Combo2_Click(indice);
            } catch (const std::exception &erro) {
                qWarning() << "Favourite" << indice << "failed:" << erro.what();
                Combo2->setVisible(false);
                MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou);
            }
        });
        m_filtroFavoritos = new FavoritosPerdeFoco(*this, Combo2);
        Combo2->installEventFilter(m_filtroFavoritos);
    }

    Combo2->clear();
    Combo3->clear();
    Combo2->setVisible(false);
    // Fixed entries get an empty path and no id; the missing id is what later tells them from
    // stored favourites.
    for (const QString &entrada : Favoritos::EntradasFixas()) {
        Combo2->addItem(entrada);
        Combo3->addItem(QString());
    }
    if (!DbOrcamento.isOpen() || !DbOrcamento.hasTable(QStringLiteral("Favoritos")))
        return;
    try {
        for (const Favoritos::Favorito &f : Favoritos::Ler(DbOrcamento)) {
            // indice is the row the favourite follows. With 8 rows in the list, indice 7 inserts
            // at position 8, the end, while 8 or a negative value is skipped. Each insertion moves
            // the later rows down, so the reading order affects where entries land.
            if (f.indice < 0 || f.indice + 1 > Combo2->count())
                continue;
            favoritosInsere(Combo2, Combo3, f.indice + 1, Favoritos::TextoLista(f), f.caminho, f.id);
        }
    } catch (const std::exception &erro) {
        // A failed read is only logged, and the fixed entries stay usable.
        qWarning() << "The favourites could not be read:" << erro.what();
    }
}

// Handles a chosen row: the two adding entries are recognised by their text, stored favourites by
// their id. The paths shown here end by hiding the list.
void frmMain::Combo2_Click(int indice)
{
    const QString texto = Combo2->itemText(indice);
    const QVariant id = Combo2->itemData(indice, kFavoritosIdPapel);
    const bool adiciona = texto == Favoritos::AdicionarFicheiro || texto == Favoritos::AdicionarPasta;
    if (!DbOrcamento.isOpen() || indice < 0) {
        Combo2_LostFocus();
        return;
    }
    // A locked budget refuses additions here and removals further down, but its favourites can
    // still be opened.
    if (adiciona && OrcamentoBloqueado) {
        Combo2_LostFocus();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFavoritosBloqueado));
        return;
    }

    if (texto == Favoritos::AdicionarFicheiro) {
        QString codigo;
        QString ficheiro;
        if (EscolheFicheiroFavorito(codigo, ficheiro)) {
            // Stored before it is listed, so a failed write leaves no entry without a record.
            // Choosing row 3 stores 3 and shows the favourite at row 4, the place CarregaFavoritos
            // computes on reloading.
            const qint64 novo = Favoritos::Acrescenta(DbOrcamento, codigo, ficheiro, indice);
            favoritosInsere(Combo2, Combo3, indice + 1, ficheiro, codigo, novo);
        }
    } else if (texto == Favoritos::AdicionarPasta) {
        const std::optional<QString> escolhida = ui::dialogHost().pickFolder(QStringLiteral("Escolher Pasta"), QString());
        if (escolhida && !escolhida->isEmpty()) {
            // Keeps the part before the first null character, in case the picked text carries one.
            const QString pasta = escolhida->section(QChar(0), 0, 0);
            const qint64 novo = Favoritos::Acrescenta(DbOrcamento, pasta, pasta, indice);
            // The visible text is shortened, while the second list and the database keep the whole
            // path: of 50 characters, the last 38 are shown.
            favoritosInsere(Combo2, Combo3, indice + 1, pasta.right(kFavoritosMostradosPasta), pasta, novo);
        }
    } else if (id.isValid()) {
        // Only stored favourites open, and only as documents or folders: the group titles and
        // separators open nothing.
        std::optional<Favoritos::Favorito> escolhido;
        // Read again from the database, so the stored data decides what opens. If the id is no
        // longer there, nothing happens.
        for (const Favoritos::Favorito &f : Favoritos::Ler(DbOrcamento))
            if (f.id == id.toLongLong())
                escolhido = f;
        if (escolhido) {
            bool aberto = false;
            if (escolhido->pasta()) {
                aberto = shell::openFolder(fs::localPath(escolhido->caminho));
            } else {
                // A document's folder was stored as a code relative to the budget and is decoded
                // against the current budget path. An empty result counts as not opened, without
                // trying the file name alone.
                const QString pasta = Favoritos::DescodificaPasta(QDir::fromNativeSeparators(CaminhoOrcamento), escolhido->caminho);
                aberto = !pasta.isEmpty() && shell::openDocument(fs::localPath(pasta + escolhido->ficheiro));
            }
            if (!aberto) {
                Combo2->setVisible(false);
                const int resposta = MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFavoritosRetirar), MsgBoxCentrada::Aviso | MsgBoxCentrada::SimNao);
                if (resposta == MsgBoxCentrada::Sim) {
                    if (OrcamentoBloqueado) {
                        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFavoritosBloqueado));
                    } else {
                        // The record goes first, then the same row in both lists, which keeps them
                        // aligned. If the removal throws, the entry stays listed.
                        Favoritos::Retira(DbOrcamento, escolhido->id);
                        Combo2->removeItem(indice);
                        Combo3->removeItem(indice);
                    }
                }
            }
        }
    }
    Combo2_LostFocus();
}

void frmMain::Combo2_LostFocus()
{
    Combo2->setVisible(false);
}
