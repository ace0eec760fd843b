#pragma once

#include "common/ChildWindow.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

// "Gestão de Obras": a menu at the pointer of the active sites under planning control, the
// director's own or, for a user with the right to edit the works, all of them grouped by
// director. The chosen site becomes the current one and its budget and planning open. The window
// is never seen: it only owns the menu, shown as soon as the window is.
class PopUpDirecaoObra : public ChildWindow
{
    Q_OBJECT

public:
    // A site of the menu: its command number (10, 20, …), whether a separator stands before it,
    // and what its choice hands on.
    struct ItemObra
    {
        int comando = 0;
        bool separadorAntes = false;
        QString obra;
        QString link;     // the site's plan file, a local path; empty when none is linked
        QString director; // empty when the site has none
    };
    static constexpr int ComandoTodas = 9;

    PopUpDirecaoObra();

    // The menu's sites: every active planned site grouped by director (todas), or those of
    // proprias in code order. Blank codes and "Obra" are left out and take no number.
    static std::vector<ItemObra> ObrasDoMenu(db::Database &controlo, bool todas, const QStringList &proprias);
    // Whether the menu lists every site: the right to edit the works and the user's choice.
    static bool VerTodas();

    // Builds and shows the menu, then acts on the choice.
    Q_INVOKABLE void MostraPoPupDirecaoObra();

signals:
    // The chosen site, as the main window opens it.
    void ObraEscolhida(const QString &estaobra, const QString &estelink, const QString &EsteDirObra);

protected:
    void showEvent(QShowEvent *evento) override;
};
