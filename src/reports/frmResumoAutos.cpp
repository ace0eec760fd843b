#include "reports/frmResumoAutos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Twips.h"
#include "reports/JanelaAutos.h"

#include <QDebug>
#include <QMdiSubWindow>

std::vector<LinhaAuto> frmResumoAutos::LeLinhas()
{
    // The editor of the open file, whose report the figures follow and whose grid the printout
    // offers for the choice of articles.
    if (!editor)
        editor = qobject_cast<JanelaAutos *>(WindowRegistry::find(QStringLiteral("frmAutos")));
    try {
        if (DbAutos.isOpen())
            return LinhasAutos::LeFicheiro(DbAutos);
    } catch (const std::exception &erro) {
        qWarning() << "frmResumoAutos: the measurement file could not be read:" << erro.what();
    }
    return {};
}

QString frmResumoAutos::LegendaTotalAutos(int n) const
{
    // The caption already ends in a colon.
    return Linguagens2::Traduz(217) + QString::number(n);
}

void frmResumoAutos::Posiciona()
{
    ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000, AlturaPrincipal > 0 ? AlturaPrincipal : 9000);
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
}
