/*
 * Keeps one optional stopped moment that Agora reads before falling back to the system clock; Hoje
 * takes its date from Agora.
 */
#include "common/Relogio.h"

namespace {

std::optional<QDateTime> &relogioParado()
{
    static std::optional<QDateTime> momento;
    return momento;
}

} // namespace

namespace Relogio {

QDateTime Agora()
{
    return relogioParado().value_or(QDateTime::currentDateTime());
}

QDate Hoje()
{
    return Agora().date();
}

void DefineAgora(std::optional<QDateTime> momento)
{
    relogioParado() = std::move(momento);
}

} // namespace Relogio
