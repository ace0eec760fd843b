#pragma once

// What the cost-control database's computations return for the user, told by the windows: a
// failure on the file, the upkeep's messages and its offer to make a missing file, the works
// list's failure or warnings. The computations (costcontrol/data) say nothing themselves.

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/ModeloObras.h"
#include "platform/db/Database.h"

#include <QString>

#include <exception>
#include <vector>

namespace BaseControlo {

// Tells the user MensagemFalha's message; under the file's own name, where every window calls it.
void AvisaFalha(const std::exception &erro, const QString &caminho);

} // namespace BaseControlo

namespace AvisosControlo {

// Shows one message in its box (MsgBoxCentrada::Mostra: one with a once-a-session key only the
// first time); a message without a text tells nothing.
void Avisa(const BaseControlo::Mensagem &mensagem);
// Each message in order.
void Avisa(const std::vector<BaseControlo::Mensagem> &mensagens);
// The load's messages; whether the list loaded.
bool Avisa(const ModeloObras::Carga &carga);

// The works register's upkeep as its window runs it on opening (BaseControlo::ActualizaBaseControlo).
// A missing file is offered only to a user with the right "Empresa" (anyone else is told which
// file is missing): asked yes, it is made and brought up to date, and ficheiroCriado is true; a
// file that could not be made is said. A database missing on a server is said as the server's and
// never offered. Then the upkeep's messages, in order.
BaseControlo::Relatorio ActualizaBaseControlo(const QString &pastaControlo);

// A window's set as it runs it on opening, its messages told (BaseControlo::ActualizaConjunto).
BaseControlo::Relatorio ActualizaConjunto(const QString &pastaControlo, EsquemaControloCustos::Conjunto conjunto,
                                          BaseControlo::TabelasEmFalta emFalta = BaseControlo::TabelasEmFalta::Cria);

// A window's set on its open file, its messages told (BaseControlo::AdicionaEmFalta).
BaseControlo::Relatorio AdicionaEmFalta(db::Database &base, EsquemaControloCustos::Conjunto conjunto);

} // namespace AvisosControlo
