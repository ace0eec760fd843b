/*
 * Feeds the shared summary window with the lines of one reference's table in the budget file. The
 * table name comes from the editor that opened the window, or from CaminhoAutos without one, and a
 * table that fails validation or cannot be read gives an empty summary.
 */
#include "reports/frmResumoAutos2.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/Twips.h"
#include "reports/TabelaAutos.h"
#include "reports/frmAutos2.h"

#include <QDebug>

#include <algorithm>

std::vector<LinhaAuto> frmResumoAutos2::LeLinhas()
{
    const auto *autos = qobject_cast<const frmAutos2 *>(editor.data());
    const QString tabela = autos ? autos->tabela() : CaminhoAutos;
    try {
        if (TabelaAutos::TabelaValida(DbOrcamento, tabela))
            return LinhasAutos::Le(DbOrcamento, tabela);
    } catch (const std::exception &erro) {
        qWarning() << "The summary of" << tabela << "could not be read:" << erro.what();
    }
    return {};
}

bool frmResumoAutos2::LinhasDoOrcamento() const
{
    const auto *autos = qobject_cast<const frmAutos2 *>(editor.data());
    // With no editor to ask, the lines are taken to be the budget's own.
    return !autos || autos->estareferencia == 0;
}

QString frmResumoAutos2::LegendaTotalAutos(int n) const
{
    return Linguagens2::Traduz(217) + QString::number(n) + QLatin1Char(':');
}

void frmResumoAutos2::Posiciona()
{
    // A main window 5000 wide would give 4000, so the minimum of 6000 applies.
    ui::twips::move(*this, LarguraPrincipal * 0.1 + EsquerdaPrincipal, AlturaPrincipal * 0.1 + TopoPrincipal,
                    std::max(LarguraPrincipal * 0.8, 6000.0), std::max(AlturaPrincipal * 0.8, 4000.0));
}
