/*
 * Encrypts bytes with AES through OpenSSL. EncryptCbc and EncryptBlock only choose the cipher and
 * the padding; run does the whole job in one pass, with a context made and freed per call.
 */
#include "pdf/filters/PdfAes.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace pdf::aes {

namespace {

QByteArray run(const EVP_CIPHER *cipher, const QByteArray &key, const QByteArray &iv, const QByteArray &data,
               bool padding)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                 &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 20 bytes become 32 and 32 become 48; without it the size
    // stays the same.
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char *>(iv.constData());
    // The chain stops at the first failure, so a null context does not reach the later calls. The
    // final step also fails when padding is off and data ends inside a block.
    if (!context || EVP_EncryptInit_ex(context.get(), cipher, nullptr, k, v) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0) != 1
        || EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                             reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()))
               != 1
        || EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(out.data()) + written, &tail) != 1)
        throw std::runtime_error("AES encryption failed");
    out.truncate(written + tail);
    return out;
}

} // namespace

QByteArray EncryptCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &data, bool padding)
{
    return run(key.size() == 16 ? EVP_aes_128_cbc() : EVP_aes_256_cbc(), key, iv, data, padding);
}

QByteArray EncryptBlock(const QByteArray &key, const QByteArray &block)
{
    return run(EVP_aes_256_ecb(), key, QByteArray(), block, false);
}

} // namespace pdf::aes
