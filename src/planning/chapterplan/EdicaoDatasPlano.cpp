/*
 * Recalculates one row's start, finish and duration texts after one of those cells is edited. The
 * edited column decides what is derived: a new start or duration gives a new finish, a new finish
 * gives a new duration. Work is done on a copy that replaces the caller's cells only on success,
 * so an error code means the row is unchanged.
 */
#include "planning/chapterplan/EdicaoDatasPlano.h"

#include "common/FuncoesPublicasDatas.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/schedule/DatasProjecto.h"

#include <optional>

namespace planning {

namespace {

// A whole number of days, 0 or more, small enough to count with.
std::optional<qint64> leDuracao(const QString &texto)
{
    const QString t = texto.trimmed();
    // Nine digits keep the value under 1,000,000,000, so the conversion below cannot overflow.
    // "12" passes; "-1", "1.5" and blanks do not.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

// A typed date; nothing for a text that is none.
std::optional<QDate> leData(const QString &texto)
{
    const QDate d = leDataPlano(texto);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

ErroDatas RecalculaDatas(int coluna, DatasCelulas &d, const QDate &inicioProjecto)
{
    DatasCelulas r = d;
    try {
        switch (coluna) {
        case ColInicio: {
            std::optional<QDate> inicio = leData(r.inicio);
            // An unreadable start, or one before the project's, falls back to the project start.
            // Without a valid project start, a readable date stands and an unreadable one ends in
            // the error below.
            if (!inicio || (inicioProjecto.isValid() && *inicio < inicioProjecto))
                inicio = inicioProjecto;
            if (!inicio->isValid())
                return ErroDatas::InicioInvalido;
            // A row without a duration counts none.
            const qint64 duracao = leDuracao(r.duracao).value_or(0);
            r.inicio = ModeloPlanoCapitulos::textoData(*inicio);
            r.fim = ModeloPlanoCapitulos::textoData(FuncoesPublicas::SomaDiasUteis(duracao, *inicio));
            break;
        }
        case ColFim: {
            const std::optional<QDate> fim = leData(r.fim);
            if (!fim)
                return ErroDatas::FimInvalido;
            const std::optional<QDate> inicio = leData(r.inicio);
            if (!inicio)
                return ErroDatas::InicioInvalido;
            int duracao = FuncoesPublicas::ContaDiasUteis(*inicio, *fim);
            r.fim = ModeloPlanoCapitulos::textoData(*fim);
            // The count is not negative for every finish before the start (a day before a working
            // start counts 0), so the dates themselves decide.
            if (duracao < 0 || *fim < *inicio) {
                // A finish typed as the 8th against a start on the 10th becomes the 10th, with
                // duration 0.
                r.fim = ModeloPlanoCapitulos::textoData(*inicio);
                duracao = 0;
            }
            r.duracao = QString::number(duracao);
            break;
        }
        case ColDuracao: {
            const std::optional<qint64> duracao = leDuracao(r.duracao);
            if (!duracao)
                return ErroDatas::DuracaoInvalida;
            const std::optional<QDate> inicio = leData(r.inicio);
            if (!inicio)
                return ErroDatas::InicioInvalido;
            // Writing the number back normalises the text: " 007 " becomes "7".
            r.duracao = QString::number(*duracao);
            r.fim = ModeloPlanoCapitulos::textoData(FuncoesPublicas::SomaDiasUteis(*duracao, *inicio));
            break;
        }
        default: return ErroDatas::Nenhum;
        }
    } catch (const FuncoesPublicas::DataForaDoIntervalo &) {
        return ErroDatas::ForaDoIntervalo;
    }
    d = r;
    return ErroDatas::Nenhum;
}

} // namespace planning
