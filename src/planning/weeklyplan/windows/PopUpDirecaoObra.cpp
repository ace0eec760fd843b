#include "planning/weeklyplan/windows/PopUpDirecaoObra.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/grid/PopUp.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/Direitos.h"
#include "firm/ObrasDirector.h"
#include "platform/db/RowReader.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QMetaObject>

#include <exception>

namespace {

const QString kPopUpAplicacao = QStringLiteral("VidAdud");
const QString kPopUpSeccao = QStringLiteral("Autorizacoes");
const QString kPopUpVerTodas = QStringLiteral("Obras-VerTodasAsObras");

} // namespace

PopUpDirecaoObra::PopUpDirecaoObra() : ChildWindow(QStringLiteral("PopUpDirecaoObra"))
{
    // Only its menu is ever seen.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(1, 1);
}

bool PopUpDirecaoObra::VerTodas()
{
    // The choice is the user's preference; it counts only while the right holds.
    return Direitos::TemAutorizacao(QStringLiteral("Obras-editardados"))
           && settings::GetSetting(kPopUpAplicacao, kPopUpSeccao, kPopUpVerTodas, QStringLiteral("0")).trimmed().toInt() == 1;
}

std::vector<PopUpDirecaoObra::ItemObra> PopUpDirecaoObra::ObrasDoMenu(db::Database &controlo, bool todas, const QStringList &proprias)
{
    db::Params params{true, true};
    QString sql = QStringLiteral("SELECT obra, linkproject, donoobra FROM Obras WHERE estado = ? AND controleplaneamento = ?");
    if (todas)
        sql += QStringLiteral(" ORDER BY donoobra, obra");
    else
        sql += QStringLiteral(" AND ") + ObrasDirector::CondicaoObras(QStringLiteral("obra"), proprias, params) + QStringLiteral(" ORDER BY obra");
    std::vector<ItemObra> itens;
    db::RowReader r(controlo, sql, params);
    while (r.next()) {
        const QString obra = r.toText(0);
        if (obra.trimmed().isEmpty() || obra.compare(QLatin1String("obra"), Qt::CaseInsensitive) == 0)
            continue;
        ItemObra item;
        item.comando = 10 * int(itens.size() + 1);
        item.obra = obra;
        const QString link = r.toText(1);
        if (!link.trimmed().isEmpty())
            if (const std::optional<QString> plano = PastasFornecimentos::CaminhoPlano(PastaObras, link))
                item.link = fs::localPath(*plano);
        item.director = r.toText(2);
        // Each director's sites stand together, a separator between one director and the next.
        item.separadorAntes = todas && !itens.empty() && item.director != itens.back().director;
        itens.push_back(item);
    }
    return itens;
}

void PopUpDirecaoObra::MostraPoPupDirecaoObra()
{
    bool direito = false, todas = false;
    try {
        direito = Direitos::TemAutorizacao(QStringLiteral("Obras-editardados"));
        todas = VerTodas();
    } catch (const std::exception &erro) {
        // Rights that cannot be read (a server that turned the login away) are said, and no menu
        // is shown: nothing escapes from the event that asked for it.
        qWarning() << "PopUpDirecaoObra: the user's rights could not be read:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Aviso);
        return;
    }
    std::vector<ItemObra> itens;
    try {
        db::Database controlo = BaseControlo::Abre(PastaControlo);
        itens = ObrasDoMenu(controlo, todas, ListaObrasDirector);
    } catch (const std::exception &erro) {
        qWarning() << "PopUpDirecaoObra: the planned sites could not be read:" << erro.what();
        // A server that turned the login away is said; without the works register otherwise the
        // menu lists no site.
        if (const std::optional<QString> recusada = Linguagens2::TextoEntradaRecusada(erro)) {
            MsgBoxCentrada::MostraMensagem(*recusada, MsgBoxCentrada::Aviso);
            return;
        }
    }
    QMenu menu;
    menu.setObjectName(QStringLiteral("PopUpDirecaoObra"));
    if (direito) {
        QAction *a = menu.addAction(Linguagens2::Traduz(8009));
        a->setCheckable(true);
        a->setChecked(todas);
        a->setData(ComandoTodas);
    }
    menu.addSeparator();
    for (const ItemObra &item : itens) {
        if (item.separadorAntes)
            menu.addSeparator();
        menu.addAction(item.obra)->setData(item.comando);
    }
    // Where its opener puts it (under the menu-bar item it came from), or at the pointer.
    const QAction *escolha = PopUp::Executa(menu, property("lugarMenu").toPoint());
    const int comando = escolha ? escolha->data().toInt() : 0;
    if (comando == ComandoTodas) {
        settings::SaveSetting(kPopUpAplicacao, kPopUpSeccao, kPopUpVerTodas, todas ? QStringLiteral("0") : QStringLiteral("1"));
        return;
    }
    for (const ItemObra &item : itens) {
        if (item.comando != comando)
            continue;
        emit ObraEscolhida(item.obra, item.link, item.director);
        if (QWidget *principal = ui::dialogParent())
            QMetaObject::invokeMethod(principal, "PopDirecaoObraAbrePlaneamento", Qt::DirectConnection, Q_ARG(QString, item.obra),
                                      Q_ARG(QString, item.link), Q_ARG(QString, item.director));
        return;
    }
}

void PopUpDirecaoObra::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // The menu comes once the modal showing has begun, and the window closes with it; a window
    // its opener has already put away shows nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible())
                return;
            MostraPoPupDirecaoObra();
            close();
        },
        Qt::QueuedConnection);
}
