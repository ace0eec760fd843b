#include "layout/FigurasEstado.h"

#include "app/main/frmMain.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace FigurasEstado {

namespace {

// Every number a window shows in its grids and labels, and the total of each grid column: the
// strip may tell the sum of a column whose rows the window lists.
std::vector<double> figurasNumeros(const QWidget &janela)
{
    std::vector<double> numeros;
    const auto le = [](const QString &texto) { return FuncoesPublicas::LeMoedaSistema(texto.trimmed()); };
    for (const ui::FlexGrid *g : janela.findChildren<const ui::FlexGrid *>())
        for (int c = 0; c < g->Cols(); ++c) {
            double total = 0;
            for (int r = 0; r < g->Rows(); ++r)
                if (const std::optional<double> n = le(g->TextMatrix(r, c))) {
                    numeros.push_back(*n);
                    if (r >= g->FixedRows())
                        total += *n;
                }
            numeros.push_back(total);
        }
    for (const QLabel *l : janela.findChildren<const QLabel *>())
        if (const std::optional<double> n = le(l->text()))
            numeros.push_back(*n);
    return numeros;
}

} // namespace

QStringList SemIgualNaJanela(frmMain &m, QWidget &janela, const QWidget *origem)
{
    for (QMdiSubWindow *moldura : m.MDIArea->subWindowList())
        if (moldura->widget() == &janela)
            m.MDIArea->setActiveSubWindow(moldura);
    m.TextoStatusBar();
    const QString estado = m.LabelPicS2->text();
    const QString simbolo = FuncoesPublicas::FormataMoedaSistema(0, 0).remove(QRegularExpression(QStringLiteral("[0-9\\s]")));
    if (simbolo.isEmpty() || !estado.contains(simbolo))
        return {};
    std::vector<double> numeros = figurasNumeros(janela);
    if (origem)
        for (double n : figurasNumeros(*origem))
            numeros.push_back(n);
    QStringList sem;
    // An amount of the strip: digits with their grouping and decimals, just before the currency.
    static const QRegularExpression montante(QStringLiteral("(-?[0-9][0-9\\s.,\\x{00A0}\\x{202F}]*)\\s*$"));
    for (const QString &parte : estado.split(simbolo)) {
        const QRegularExpressionMatch fim = montante.match(parte);
        if (!fim.hasMatch())
            continue;
        const QString texto = fim.captured(1).trimmed();
        // Nothing listed adds up to nothing, in any currency: a zero needs no figure beside it.
        const std::optional<double> valor = FuncoesPublicas::LeMoedaSistema(texto);
        if (!valor || *valor == 0)
            continue;
        const qsizetype virgula = std::max(texto.lastIndexOf(QLatin1Char(',')), texto.lastIndexOf(QLatin1Char('.')));
        const bool temCasas = virgula >= 0 && texto.size() - virgula - 1 != 3;
        const int casas = temCasas ? int(texto.size() - virgula - 1) : 0;
        const bool igual = std::any_of(numeros.begin(), numeros.end(), [&](double n) {
            return FuncoesPublicas::FormataMoedaSistema(n, casas) == FuncoesPublicas::FormataMoedaSistema(*valor, casas);
        });
        if (!igual)
            sem << QStringLiteral("%1: \"%2 %3\" of \"%4\"").arg(janela.objectName(), texto, simbolo, estado.simplified());
    }
    return sem;
}

} // namespace FigurasEstado
