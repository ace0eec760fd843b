#pragma once

#include <QString>

// Codes and passwords the program only has to recognise are kept as a salted hash: a random salt
// and a slow key derivation over it, written as one line of text that carries its own method and
// strength, so a stronger one can follow without breaking what is stored.
namespace secrets {

// A new salted hash of secret: "pbkdf2-sha256$iterations$salt$hash", salt and hash in base64.
QString hashSecret(const QString &secret);

// Whether secret is the one that was hashed into stored. False for a stored text that is not a
// hash of ours, and for an empty one.
bool matchesHash(const QString &secret, const QString &stored);

} // namespace secrets
