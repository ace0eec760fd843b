#pragma once

// The windows whose own texts are still written in Portuguese only (the translation check passes
// them over until each is moved to the text table; one translated is taken off the list).
inline constexpr const char *janelasPorTraduzir[] = {
    "frmControleEmpresa", "frmControleMensalGlobalPorObra", "frmMapaCompEmpresas", "frmMapaVersoes", "frmPlanoCapitulos", "frmPlanoCompras2",
};
