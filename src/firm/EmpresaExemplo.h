#pragma once

#include "firm/BasesFirma.h"
#include "platform/db/ServerOpensKept.h"

#include <QString>

#include <functional>
#include <optional>

// The example firm a first start sets up beside the example budget, in the user's data folder:
// the group's first firm with its folders, its configuration, in which the user running the
// program holds every right, and one work whose folder holds a copy of the example budget. It is
// the firm in use until the user points the program at the firm's shared folders; a firm the
// settings already name is never touched.
namespace EmpresaExemplo {

// The example work's code, and the name of its folder and cost file.
extern const QString CodigoObra;

// The example firm's folder in the data folder.
QString Pasta();

// When the settings name no control folder, or only the example's, makes what is missing of the
// example firm and makes it the group's first firm and the firm in use; orcamentoExemplo is the
// budget its work gets a copy of (none when it is missing), and preenche, given the firm's folder,
// makes the files of its modules. A firm made anew is built out of sight and takes its name only
// when whole, so that a start stopped half-way leaves no example at all and the next start makes
// it again. Answers false, having touched nothing, when the settings name another firm. A folder
// or file that cannot be made throws (a file is never left half-made). With a server as lugar the
// firm's shared databases are made there, and its settings name that server once it is whole;
// its folders, work and documents stay files.
bool Prepara(const QString &orcamentoExemplo, const std::function<void(const QString &pasta)> &preenche = {},
             const BasesFirma::Lugar &lugar = {});

// The question Prepara asks of the firm's server whether its databases are there, where the
// settings name the example firm, made, on a server: a start's login may ask it ahead.
std::optional<db::ThereAskedAhead::Question> PerguntaBases();

} // namespace EmpresaExemplo
