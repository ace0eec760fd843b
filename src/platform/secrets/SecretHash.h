#pragma once

#include <QString>

// Codes and passwords the program only has to recognise are kept as a salted hash: a random salt
// and a slow key derivation over it, written as one line of text that carries its own method and
// strength, so a stronger one can follow without breaking what is stored.
namespace secrets {

// A new salted hash of secret: "pbkdf2-sha256$iterations$salt$hash", salt and hash in base64.
QString hashSecret(const QString &secret);

// The iterations new hashes are made with (600,000 unless a test lowered it). Stored hashes are
// checked with the count they carry.
int hashIterations();
// Tests only: makes new hashes cheaper, so that a test does not spend seconds on each one;
// 0 goes back to the program's own count.
void setHashIterationsForTests(int iterations);

// Whether secret is the one that was hashed into stored. False for a stored text that is not a
// hash of ours, and for an empty one.
bool matchesHash(const QString &secret, const QString &stored);

} // namespace secrets
