/*
 * Moves the shared OpacidadeJanela by 35 a call and applies it as a fraction of 255.
 */
#include "common/controls/Esvanecimento.h"

#include "common/Globais.h"

#include <QWidget>

namespace Esvanecimento {

bool PassoEntrada(QWidget &janela)
{
    OpacidadeJanela += 35;
    if (OpacidadeJanela < 255) {
        janela.setWindowOpacity(OpacidadeJanela / 255.0);
        return false;
    }
    // From 0, the seventh step gives 245 and the eighth 280, brought back to 255 here.
    OpacidadeJanela = 255;
    janela.setWindowOpacity(1.0);
    return true;
}

bool PassoSaida(QWidget &janela)
{
    OpacidadeJanela -= 35;
    if (OpacidadeJanela > 0) {
        janela.setWindowOpacity(OpacidadeJanela / 255.0);
        return false;
    }
    return true;
}

} // namespace Esvanecimento
