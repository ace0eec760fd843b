#pragma once

#include <QString>

#include <optional>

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

// That the user holds an ordinary right, as a reader of the data it guards asks to be shown: a
// window gets one only by asking for the right, so it cannot read that data without asking.
class Concedido
{
public:
    const QString &campo() const { return m_campo; }

private:
    explicit Concedido(QString campo) : m_campo(std::move(campo)) {}
    friend std::optional<Concedido> Concede(const QString &campo);
    QString m_campo;
};
// The right campo, when the user holds it (TemAutorizacao); nothing otherwise.
std::optional<Concedido> Concede(const QString &campo);

} // namespace Direitos
