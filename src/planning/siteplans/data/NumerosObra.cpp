#include "planning/siteplans/data/NumerosObra.h"

#include "common/Globais.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/office/ProjectPlan.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QDir>

namespace planocompras {

QString CaminhoPlanoObra(const QString &pastaObras, const QString &link)
{
    const QString guardado = link.trimmed();
    if (guardado.isEmpty() || pastaObras.trimmed().isEmpty())
        return {};
    // An older row may hold the full path: only what lies inside the works folder is taken.
    if (const std::optional<QString> dentro = fs::relativeInside(pastaObras, guardado))
        return fs::localPath(fs::joinPath(pastaObras, *dentro));
    if (QDir::isAbsolutePath(guardado) || guardado.startsWith(QLatin1Char('\\')) || guardado.contains(QLatin1Char(':')))
        return {};
    const QString junto = fs::joinPath(pastaObras, guardado);
    if (!fs::relativeInside(pastaObras, junto))
        return {};
    for (const QString &parte : QString(guardado).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/')))
        if (parte == QLatin1String(".."))
            return {};
    return fs::localPath(junto);
}

std::unique_ptr<office::ProjectPlan> LePlanoObra(const QString &link)
{
    if (const QString pasta = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras")); !pasta.isEmpty())
        PastaObras = pasta;
    const QString caminho = CaminhoPlanoObra(PastaObras, link);
    if (caminho.isEmpty())
        return nullptr;
    auto plano = std::make_unique<office::ProjectPlan>();
    if (plano->open(caminho) != office::PlanOpen::Opened) {
        qInfo() << "the plan of a work could not be opened:" << caminho;
        return nullptr;
    }
    return plano;
}

NumerosObra NumerosObra::calcula(db::Database &base, const QString &obra, const office::ProjectPlan *plano, const QDate &hoje)
{
    NumerosObra figuras;
    if (!plano || !plano->isOpen())
        return figuras;
    figuras.disponivel = true;
    figuras.compras = ClassificaCompras(*plano, hoje);
    const QDateTime fim = plano->projectFinish();
    if (fim.isValid())
        figuras.f1 = fim.date();
    if (const std::optional<QDateTime> f2 = plano->rescheduledFinish(hoje))
        figuras.f2 = f2->date();
    planosemanal::AtrasosCompras compras;
    if (figuras.compras.atrasoConsultasCompras() >= 0)
        compras.consultasCompras = figuras.compras.atrasoConsultasCompras();
    compras.compras = ComprasObra::Lista(figuras.compras.comprasAtrasadas);
    figuras.atrasos = planosemanal::RegistarAtrasosObras(base, obra, figuras.f1, figuras.f2, compras, hoje);
    return figuras;
}

} // namespace planocompras
