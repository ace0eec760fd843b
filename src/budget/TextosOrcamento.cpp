/*
 * Picks one of the budget windows' messages and returns it in the current language, with its %1
 * still in place for the caller to fill.
 */
#include "budget/TextosOrcamento.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"

namespace TextosOrcamento {

QString Traduz(Texto texto)
{
    const char *entrada = "";
    switch (texto) {
    // The four languages must stay in this order, and no text may contain a ";" of its own, since
    // that would shift the languages after it.
    case ExpressaoInvalida:
        entrada = "Não é possível calcular «%1». O valor guardado mantém-se.;"
                  "«%1» cannot be calculated. The stored value is kept.;"
                  "No es posible calcular «%1». Se mantiene el valor guardado.;"
                  "Impossible de calculer «%1». La valeur enregistrée est conservée.";
        break;
    case CicloActividades:
        entrada = "Há actividades que se contêm a si próprias:\n%1\nO preço destas actividades não conta a ligação que "
                  "fecha o ciclo. Corrija a composição.;"
                  "Some activities contain themselves:\n%1\nThe price of these activities leaves out the link that "
                  "closes the loop. Please correct the composition.;"
                  "Hay actividades que se contienen a sí mismas:\n%1\nEl precio de estas actividades no cuenta el "
                  "enlace que cierra el ciclo. Corrija la composición.;"
                  "Certaines activités se contiennent elles-mêmes :\n%1\nLe prix de ces activités ne compte pas le "
                  "lien qui ferme la boucle. Corrigez la composition.";
        break;
    }
    // The literals hold accented letters and are decoded as UTF-8 before the language's field is
    // taken.
    return Linguagens2::CampoDoIdioma(QString::fromUtf8(entrada), IdiomaActual);
}

} // namespace TextosOrcamento
