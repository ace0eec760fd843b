#pragma once

// AES for protected documents, from the system's crypto library. Keys of 16 or 32 bytes.

#include <QByteArray>

namespace pdf::aes {

// CBC over data with the given 16-byte IV; with padding, PKCS#7, else data must be whole blocks.
// Throws std::runtime_error when the library fails.
QByteArray EncryptCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &data, bool padding);
// One 16-byte block under a 32-byte key, without chaining.
QByteArray EncryptBlock(const QByteArray &key, const QByteArray &block);

} // namespace pdf::aes
