#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// The program's clock. Every "now" and "today" a window stamps, compares or shows comes from
// here, never from the system directly, so that a test can set the day and the hour.
namespace Relogio {

QDateTime Agora();
QDate Hoje();

// Tests stop the clock at a moment; nullopt gives it back to the system.
void DefineAgora(std::optional<QDateTime> momento);

} // namespace Relogio
