#pragma once

#include <QString>

// The user's rights as the firm's rights store holds them (section "Autorizacoes"), never the
// user's own settings file. Every area asks here before it shows or runs what a right guards.
namespace Direitos {

// The user's stored value of a right; empty when none can be read.
QString LeDireito(const QString &campo);
// An ordinary right: granted when its value is the whole number 1.
bool TemAutorizacao(const QString &campo);
// A flag right (a firm's access, the commercial menu): granted for any non-zero number or "True".
bool TemAutorizacaoBooleana(const QString &campo);

// A rights expression: groups joined by "," must all hold; each group holds when one of its
// rights joined by "|" does; a right written "?Name" is a flag right.
bool CumpreDireitos(const QString &expressao);

} // namespace Direitos
