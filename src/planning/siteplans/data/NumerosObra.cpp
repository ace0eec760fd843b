/*
 * Turns a work's stored link into an open plan, and open plans into the figures kept for each
 * work. LePlanoObra opens only what CaminhoPlanoObra accepts as lying inside the works folder.
 * calcula and calculaVarias both judge a plan through numerosDoPlano, which touches no database,
 * then hand its dates and late purchases to the delay register, whose answer fills atrasos. A null
 * or closed plan skips the register and leaves disponivel false.
 */
#include "planning/siteplans/data/NumerosObra.h"

#include "common/Globais.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/office/ProjectPlan.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QDir>

#include <map>

namespace planocompras {

QString CaminhoPlanoObra(const QString &pastaObras, const QString &link)
{
    const QString guardado = link.trimmed();
    if (guardado.isEmpty() || pastaObras.trimmed().isEmpty())
        return {};
    // An older row may hold the full path: only what lies inside the works folder is taken.
    if (const std::optional<QString> dentro = fs::relativeInside(pastaObras, guardado))
        return fs::localPath(fs::joinPath(pastaObras, *dentro));
    // An absolute path that gets here lies outside the works folder. The other two tests catch
    // forms QDir can take for relative, such as "C:plano.mpp", or "\\servidor\obras" where the
    // backslash is no separator.
    if (QDir::isAbsolutePath(guardado) || guardado.startsWith(QLatin1Char('\\')) || guardado.contains(QLatin1Char(':')))
        return {};
    const QString junto = fs::joinPath(pastaObras, guardado);
    if (!fs::relativeInside(pastaObras, junto))
        return {};
    // A ".." part is refused even where the joined path would end inside the folder, as in
    // "A/../B/plano.mpp". Backslashes are turned in a copy first, so that "A\..\B" splits into the
    // same parts.
    for (const QString &parte : QString(guardado).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/')))
        if (parte == QLatin1String(".."))
            return {};
    return fs::localPath(junto);
}

std::unique_ptr<office::ProjectPlan> LePlanoObra(const QString &link)
{
    // The assignment outlasts this call: PastaObras is not a local. An empty setting leaves the
    // value it already had.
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

namespace {

// The figures of a plan that is there, before the delay register is written: its purchases judged
// on hoje, its finish before and after the progress update, and what is late.
NumerosObra numerosDoPlano(const office::ProjectPlan &plano, const QDate &hoje, planosemanal::AtrasosCompras &compras)
{
    NumerosObra figuras;
    figuras.disponivel = true;
    figuras.compras = ClassificaCompras(plano, hoje);
    const QDateTime fim = plano.projectFinish();
    if (fim.isValid())
        figuras.f1 = fim.date();
    if (const std::optional<QDateTime> f2 = plano.rescheduledFinish(hoje))
        figuras.f2 = f2->date();
    // A negative delay is not handed on, so consultasCompras keeps its default; zero is handed on.
    if (figuras.compras.atrasoConsultasCompras() >= 0)
        compras.consultasCompras = figuras.compras.atrasoConsultasCompras();
    compras.compras = ComprasObra::Lista(figuras.compras.comprasAtrasadas);
    return figuras;
}

} // namespace

NumerosObra NumerosObra::calcula(db::Database &base, const QString &obra, const office::ProjectPlan *plano, const QDate &hoje)
{
    if (!plano || !plano->isOpen())
        return {};
    planosemanal::AtrasosCompras compras;
    NumerosObra figuras = numerosDoPlano(*plano, hoje, compras);
    // Runs after numerosDoPlano, which fills the f1, f2 and compras passed here.
    figuras.atrasos = planosemanal::RegistarAtrasosObras(base, obra, figuras.f1, figuras.f2, compras, hoje);
    return figuras;
}

std::vector<NumerosObra> NumerosObra::calculaVarias(db::Database &base, const std::vector<std::pair<QString, const office::ProjectPlan *>> &obras,
                                                    const QDate &hoje, const std::vector<db::AheadRead> &seguintes)
{
    std::vector<NumerosObra> figuras(obras.size());
    std::vector<planosemanal::PedidoAtrasos> pedidos;
    // Position in obras of each request. With three works and no plan for the second, it holds 0
    // and 2, and the second answer of the register goes to figuras[2].
    std::vector<std::size_t> comPlano;
    // A plan several works share is judged once: its figures are the plan's and the day's alone.
    std::map<const office::ProjectPlan *, std::pair<NumerosObra, planosemanal::AtrasosCompras>> julgados;
    for (std::size_t i = 0; i < obras.size(); ++i) {
        const auto &[obra, plano] = obras[i];
        if (!plano || !plano->isOpen())
            continue;
        planosemanal::PedidoAtrasos p;
        p.obra = obra;
        // The key is the plan's address: two objects read from the same file are judged
        // separately.
        auto visto = julgados.find(plano);
        if (visto == julgados.end()) {
            planosemanal::AtrasosCompras compras;
            NumerosObra n = numerosDoPlano(*plano, hoje, compras);
            visto = julgados.emplace(plano, std::make_pair(std::move(n), std::move(compras))).first;
        }
        // Copied, not moved: the entry may serve a later work with the same plan.
        figuras[i] = visto->second.first;
        p.compras = visto->second.second;
        p.f1 = figuras[i].f1;
        p.f2 = figuras[i].f2;
        pedidos.push_back(std::move(p));
        comPlano.push_back(i);
    }
    std::vector<planosemanal::NumerosAtrasos> atrasos = planosemanal::RegistarAtrasosVarias(base, pedidos, hoje, seguintes);
    // Relies on the register answering one entry per request, in the order of pedidos. Works
    // without a plan keep their default figures.
    for (std::size_t k = 0; k < comPlano.size(); ++k)
        figuras[comPlano[k]].atrasos = std::move(atrasos[k]);
    return figuras;
}

} // namespace planocompras
