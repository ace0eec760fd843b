/*
 * Builds the text in one pass: the price engine supplies the article's lines, the sort puts them
 * in display order, each becomes one formatted line, and the direct price comes last. The sort
 * works on the caller's vector in place. An article without lines or direct price gives an empty
 * text.
 */
#include "budget/composition/ResumoComposicao.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <QStringList>

#include <algorithm>

namespace {

// Names and categories are cut to this many characters in the text.
constexpr int kResumoLargura = 30;

QString resumoLinha(const QString &codigo, const MotorPrecos::LinhaActividade &l)
{
    namespace Texto = ListaArtigosTexto;
    // Engine prices are in the base currency, so they are divided here. The total uses the
    // unrounded unit price: 0.333 at quantity 3 is formatted from 0.999, not from three times the
    // rounded figure.
    const double unitario = l.preco / DivisorMoeda;
    return codigo + QLatin1Char('-') + l.nome.left(kResumoLargura) + QStringLiteral(": ") + Texto::Simples(l.quantidade) + l.unidade
           + QLatin1Char('*') + Texto::Moeda(unitario) + QLatin1Char('=') + Texto::Moeda(unitario * l.quantidade);
}

} // namespace

void OrdenaPorGrupoENome(std::vector<MotorPrecos::LinhaActividade> &linhas)
{
    // Stable, so lines equal in kind, group and name keep the engine's order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const MotorPrecos::LinhaActividade &a, const MotorPrecos::LinhaActividade &b) {
        if (a.actividade != b.actividade)
            return a.actividade;
        if (a.grupo != b.grupo)
            return a.grupo < b.grupo;
        return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    });
}

QString ResumoComposicao(db::Database base, qint64 artigo, double precoDirecto, const QString &categoria,
                         TabelasOrcamento::Conjunto conjunto, std::vector<MotorPrecos::Ciclo> *ciclos)
{
    MotorPrecos motor(base, conjunto);
    std::vector<MotorPrecos::LinhaActividade> linhas = motor.LinhasArtigo(artigo);
    OrdenaPorGrupoENome(linhas);
    QStringList texto;
    for (const MotorPrecos::LinhaActividade &l : linhas) {
        // A resource of type 2 takes text 3003; a type outside 0 to 4 gives no code, and its line
        // begins with the dash.
        const QString codigo = l.actividade ? QStringLiteral("Ac")
                               : l.tipo >= 0 && l.tipo <= 4 ? Linguagens2::Traduz(3001 + l.tipo)
                                                            : QString();
        texto << resumoLinha(codigo, l);
    }
    // The direct price always with two decimals, whatever the currency shows.
    if (precoDirecto > 0)
        texto << QStringLiteral("PD-") + categoria.left(kResumoLargura) + QStringLiteral(": ")
                     + FuncoesPublicas::FormataNumero(precoDirecto, 2);
    // Read only after LinhasArtigo has priced the lines, since that is when the engine meets the
    // loops.
    if (ciclos)
        *ciclos = motor.Ciclos();
    return texto.join(QStringLiteral("\r\n"));
}
