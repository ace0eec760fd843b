#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The quality system's management e-mails that windows of other areas start: the weekly works
// status e-mails and the e-mail of the works with open complaints. The management indicators
// build and send them, and the site dashboard gives each work's purchase figures; while a part
// is missing, the commands that would send stay disabled.

namespace RelatorioObrasEmail {

// A work of the works register as the e-mails read it.
struct Obra
{
    QString obra;
    QString linkproject; // the plan file, as the register stores it
    QString donoobra;    // the site director
};

// What the dashboard leaves for one work. A plan that cannot be read, or that lists no purchases,
// gives atrasoConsultasCompras -1; the three texts are names each followed by "; ".
struct Figuras
{
    double atrasoConsultasCompras = -1;
    QString comprasAtrasadas;
    QString consultasAtrasadas;
    QString comprasProximaSemana;
    double numConsultasAtrasadas = -1;
    double ppcMedio = 0;
    double ppcMedio6Semanas = 0;
    double desvioPlanoActual = 0;
    double diasParaTerminarPrazo = 0;
    QString aviso; // what the reading of the work's delays has to tell the user; empty when nothing
};

using CalculoFiguras = std::function<Figuras(const Obra &obra, const QDate &hoje)>;
// Sends the e-mails: the general report only, or each work's to its director first (asking
// before each when confirmaCada).
using Envio = std::function<void(bool apenasGeral, bool confirmaCada)>;

// The dashboard's area sets the figures, the indicators the sending; empty functions take them away.
void DefineFiguras(CalculoFiguras calculo);
void DefineEnvio(Envio envio);
bool FigurasDisponiveis();
// Both are set.
bool Disponivel();
// The figures of one work; the no-plan figures while none are set.
Figuras CalculaFiguras(const Obra &obra, const QDate &hoje);
// Sends; nothing while either part is missing.
void Envia(bool apenasGeral, bool confirmaCada);

} // namespace RelatorioObrasEmail

namespace EmailReclamacoes {

// Sends the e-mail; true when it went out (the user has been told why when it did not).
using Envio = std::function<bool()>;

// The indicators set it at start-up; an empty function takes it away.
void DefineEnvio(Envio envio);
bool Disponivel();
// False while none is set.
bool Envia();

} // namespace EmailReclamacoes
