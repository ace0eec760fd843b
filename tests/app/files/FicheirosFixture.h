#pragma once

#include "app/FixturePrincipal.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "budget/JanelasOrcamento.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"

#include <QAction>
#include <QFile>

#include <memory>

// The main window started as on a first start (the example budget and test price database open),
// with the budget area's windows registered, for driving the file commands through the menus.
class FicheirosJanelaTest : public FixturePrincipal
{
protected:
    void SetUp() override
    {
        FixturePrincipal::SetUp();
        CaminhoAutos.clear();
        AdministradorBaseDados = false;
        registerBudgetWindows();
    }

    void TearDown() override
    {
        FixturePrincipal::TearDown();
        CaminhoAutos.clear();
        AdministradorBaseDados = false;
    }

    // Closes the main window as the user would and starts a new one: a restart of the program.
    frmMain &reinicia()
    {
        fecha();
        for (db::Database *base : {&DbOrcamento, &DbBaseDados})
            if (base->isOpen())
                base->close();
        return arranca();
    }

    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static qint64 linhas(db::Database &base, const QString &tabela)
    {
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + base.quotedTable(tabela)).toLong();
    }

    // Every row of a table as text, in ID order.
    static QStringList linhasComoTexto(db::Database &base, const QString &tabela)
    {
        QStringList todas;
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM ") + base.quotedTable(tabela)
                                              + QStringLiteral(" ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toText());
            todas << campos.join(QLatin1Char('|'));
        }
        return todas;
    }

    // The recent-files items the user sees, in menu order.
    QStringList recentesVisiveis() const
    {
        QStringList caminhos;
        for (int i = 1; i < int(principal->mnurecentfile.size()); ++i)
            if (principal->mnurecentfile[i] && principal->mnurecentfile[i]->isVisible())
                caminhos << principal->mnurecentfile[i]->data().toString();
        return caminhos;
    }

};
