#pragma once

#include <QString>

// The administrator's access code that opens the advanced settings. It is an installation
// setting kept only as a salted hash (setting "Settings" "CodigoAdministrador"); until one is
// stored, the code is the program's default one.
namespace OpcoesCodigoAcesso {

extern const QString ChaveCodigo;

// Whether codigo is the administrator's code, exactly (case, blanks and every character).
bool CodigoCorrecto(const QString &codigo);

// Asks for the code, what is typed hidden; true only when the right code was given. A wrong code
// or a cancelled prompt says nothing.
bool PedeCodigoAdministrador();

} // namespace OpcoesCodigoAcesso
