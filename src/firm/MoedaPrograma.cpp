#include "firm/MoedaPrograma.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "firm/DefinicoesPrograma.h"

#include <algorithm>

namespace MoedaPrograma {

namespace {

struct MoedaLocalConhecida
{
    const char *simbolo;
    double unidadesPorEuro; // 0: the euro itself
    bool local;
};

// Rates in local units per euro. A system's "$" is not among them: the sign names the escudo as
// well as every dollar, so it tells nothing of the currency the firm's own figures (its cost
// sheets, its guarantees, shown as typed) are in, and the budgets stay in the chosen currency,
// the one those windows show.
const MoedaLocalConhecida moedasConhecidas[] = {
    {"€", 0, false},
    {"Kz", 660, true},
    {"MTn", 83, true},
    {"CFA", 665.3, true},
    {"R$", 6.08, true},
};

} // namespace

void DefineCambios()
{
    EscudosPorEuro = 200.482;
    EscudosPorDolar = EscudosPorEuro / 1.115;
}

void AplicaMoeda(const QString &tipoCambio, const QString &simboloSistema, int decimaisSistema)
{
    // "True" is how an older version stored the euro; any other unknown text (only an edited
    // settings file holds one) is read as the default, the euro, too.
    const bool conhecido = tipoCambio == QLatin1String("0") || tipoCambio == QLatin1String("1")
                           || tipoCambio == QLatin1String("2");
    TipoMoeda = conhecido ? tipoCambio : QStringLiteral("1");
    DecimaisMoeda = std::max(decimaisSistema, 0);
    if (TipoMoeda == QLatin1String("0")) {
        DivisorMoeda = 1;
        SimboloMoeda = QStringLiteral(" $");
    } else if (TipoMoeda == QLatin1String("1")) {
        DivisorMoeda = EscudosPorEuro;
        SimboloMoeda = QStringLiteral(" €");
    } else if (TipoMoeda == QLatin1String("2")) {
        DivisorMoeda = EscudosPorDolar;
        SimboloMoeda = QStringLiteral(" $");
    }
    MoedaLocal = false;
    for (const MoedaLocalConhecida &moeda : moedasConhecidas) {
        if (simboloSistema != QString::fromUtf8(moeda.simbolo))
            continue;
        DivisorMoeda = moeda.unidadesPorEuro == 0 ? EscudosPorEuro : EscudosPorEuro / moeda.unidadesPorEuro;
        // Figures divided by this currency's rate are in this currency, and say so: the amounts
        // other windows show as typed (guarantees, the cost sheet) carry the same sign.
        SimboloMoeda = QLatin1Char(' ') + QString::fromUtf8(moeda.simbolo);
        if (moeda.local) {
            DecimaisMoeda = 2;
            MoedaLocal = true;
        }
        break;
    }
}

int DecimaisMoedaSistema()
{
    const QLocale local = FuncoesPublicas::regionalSettings();
    QString texto = local.toCurrencyString(0.123456789);
    texto.remove(local.currencySymbol());
    // Every blank the locale may put between the figure and its sign, the no-break ones too.
    texto.removeIf([](QChar c) { return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F); });
    bool lido = false;
    const double valor = local.toDouble(texto, &lido);
    if (!lido)
        return 0;
    const QString simples = QString::number(valor, 'g', 15);
    const qsizetype ponto = simples.indexOf(QLatin1Char('.'));
    return ponto < 0 ? 0 : int(simples.size() - ponto - 1);
}

void DefineMoedaArranque()
{
    AplicaMoeda(DefinicoesPrograma::LeTexto(QStringLiteral("TipoCambio"), QStringLiteral("1")),
                FuncoesPublicas::ObtemSimboloMoeda(), DecimaisMoedaSistema());
}

void AplicaOpcaoMoeda(int opcao)
{
    switch (opcao) {
    case 1:
        DecimaisMoeda = 0;
        SimboloMoeda = QStringLiteral(" $");
        DivisorMoeda = 1;
        TipoMoeda = QStringLiteral("0");
        break;
    case 2:
        DecimaisMoeda = 2;
        SimboloMoeda = QStringLiteral(" €");
        DivisorMoeda = EscudosPorEuro;
        TipoMoeda = QStringLiteral("1");
        break;
    case 3:
        DecimaisMoeda = 2;
        SimboloMoeda = QStringLiteral(" $");
        DivisorMoeda = EscudosPorDolar;
        TipoMoeda = QStringLiteral("2");
        break;
    default:
        break;
    }
}

} // namespace MoedaPrograma
