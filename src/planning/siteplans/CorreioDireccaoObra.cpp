#include "planning/siteplans/CorreioDireccaoObra.h"

#include "common/Globais.h"
#include "common/registos/RelatoriosGestao.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/data/NumerosObra.h"
#include "planning/siteplans/DialogosRelatorioObra.h"
#include "planning/siteplans/RelatoriosObra.h"
#include "platform/office/ProjectPlan.h"

namespace relatoriosobra {

RelatorioObrasEmail::Figuras FigurasEmailObra(const RelatorioObrasEmail::Obra &obra, const QDate &hoje)
{
    const std::unique_ptr<office::ProjectPlan> plano = planocompras::LePlanoObra(obra.linkproject);
    // The dashboard stamps a done step's missing completion date before judging: the same here,
    // on the copy read, so that the figures agree without writing the file.
    if (plano)
        planocompras::CarimbaConclusoes(*plano, hoje);
    db::Database base = BaseControlo::Abre(PastaControlo);
    const planocompras::NumerosObra figuras = planocompras::NumerosObra::calcula(base, obra.obra, plano.get(), hoje);
    // A site without a plan mails no PPC.
    const Indicadores semanas = figuras.disponivel ? FigurasGraficos(base, obra.obra, figuras.compras, hoje, false).indicadores : Indicadores{};
    const planocompras::ComprasObra &compras = figuras.compras;
    RelatorioObrasEmail::Figuras f;
    f.aviso = figuras.atrasos.aviso;
    f.atrasoConsultasCompras = compras.atrasoConsultasCompras();
    f.comprasAtrasadas = planocompras::ComprasObra::Lista(compras.comprasAtrasadas);
    f.consultasAtrasadas = planocompras::ComprasObra::Lista(compras.consultasAtrasadas);
    f.comprasProximaSemana = planocompras::ComprasObra::Lista(compras.comprasProximaSemana);
    f.numConsultasAtrasadas = compras.numeroConsultasAtrasadas();
    f.ppcMedio = semanas.ppcMedio;
    f.ppcMedio6Semanas = semanas.ppcMedio6Semanas;
    f.desvioPlanoActual = figuras.atrasos.indDesvioPlanoActual();
    f.diasParaTerminarPrazo = figuras.atrasos.indDiasParaTerminarPrazo();
    return f;
}

void RegistaEmailsGestao()
{
    RelatorioObrasEmail::DefineFiguras(FigurasEmailObra);
    // The indicators register before the planning windows; without them the dialogs stay disabled.
    if (RelatorioObrasEmail::Disponivel())
        DefineEnvioRelatorioObras([](bool apenasGeral, bool confirmaCada) { RelatorioObrasEmail::Envia(apenasGeral, confirmaCada); });
    if (RelatoriosGestao::Disponivel())
        DefineEnvioRelatorioSemanal([](const QString &html, const QString &destinatario) -> std::optional<QString> {
            // The weekly mail has told the user why when it did not go.
            if (RelatoriosGestao::Registados().enviaSemanal(html, destinatario))
                return std::nullopt;
            return QString();
        });
}

} // namespace relatoriosobra
