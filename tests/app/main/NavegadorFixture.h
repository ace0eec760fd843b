#pragma once

#include "app/FixturePrincipal.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

// A window that exists only in these tests: a form name, a kind, a caption and a grid MSFG whose
// column 1 holds order numbers, as the program's lists have. What the frame reads of a list
// (NRegistos, vista, ...) is set on it as a property.
class NavegadorJanelaTeste : public ChildWindow
{
public:
    NavegadorJanelaTeste(const QString &nome, const QString &tipo, const QString &legenda)
        : ChildWindow(nome)
    {
        setTag(tipo);
        setWindowTitle(legenda);
        MSFG = new ui::FlexGrid(this);
        MSFG->setObjectName(QStringLiteral("MSFG"));
        MSFG->setCols(4);
        MSFG->setRows(1);
        auto *coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->addWidget(MSFG);
        resize(600, 400);
    }

    ui::FlexGrid *MSFG = nullptr;
};

// The main window started on a first start with no window of any area registered; the tests
// open their own windows in its work area.
class NavegadorTest : public FixturePrincipal
{
protected:
    frmMain &arranca()
    {
        FixturePrincipal::arranca();
        principal->resize(1200, 800);
        QCoreApplication::processEvents();
        return *principal;
    }

    // Opens a new test window of that form name, kind and caption as the active child window.
    NavegadorJanelaTeste *abre(const QString &nome, const QString &tipo, const QString &legenda = {})
    {
        const QString titulo = legenda.isEmpty() ? nome : legenda;
        WindowRegistry::registerWindow(nome, tipo, WindowRegistry::Policy::New,
                                       [nome, tipo, titulo] { return new NavegadorJanelaTeste(nome, tipo, titulo); });
        auto *janela = static_cast<NavegadorJanelaTeste *>(WindowRegistry::open(nome));
        QCoreApplication::processEvents();
        return janela;
    }

    static void activa(frmMain &m, QWidget *janela)
    {
        m.MDIArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(janela->parentWidget()));
        QCoreApplication::processEvents();
    }

    static QTreeWidgetItem *no(const QTreeWidget &arvore, const QString &chave)
    {
        return frmMain::NoPorChave(arvore, chave);
    }

    // The keys of a tree's nodes, parents before children.
    static QStringList chaves(const QTreeWidget &arvore)
    {
        QStringList todas;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&arvore)); *it; ++it)
            todas << (*it)->data(0, Qt::UserRole).toString();
        return todas;
    }
};
