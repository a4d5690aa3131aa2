/*
 * Seals bytes with a password and opens them again. Encryption fills a header with random salts
 * and an initialization vector, runs the cipher, and appends a tag computed over header and
 * ciphertext. Decryption goes the other way: it checks the format, then the tag, and only then
 * runs the cipher. The header is handed from function to function because it carries the salts
 * from which both keys are derived.
 */
#include "core/storage/encrypted_container.h"

#include <QMessageAuthenticationCode>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace lumora {

namespace {

constexpr char kVersion = 3;
constexpr char kKeysFromPassword = 1;
constexpr int kSaltSize = 8;
constexpr int kBlockSize = 16;
constexpr int kKeySize = 32;
constexpr int kTagSize = 32;
constexpr int kKeyDerivationRounds = 10'000;

// Two single bytes come first, so the offsets are 2, 10 and 18, and the header is 34 bytes long.
constexpr int kKeySaltOffset = 2;
constexpr int kTagSaltOffset = kKeySaltOffset + kSaltSize;
constexpr int kIvOffset = kTagSaltOffset + kSaltSize;
constexpr int kHeaderSize = kIvOffset + kBlockSize;

// The numbers are the ones that EVP_CipherInit_ex() expects for its direction.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

unsigned char* writableBytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

tl::unexpected<Error> fail(EncryptionError code, const QString& reason)
{
    return failure({kEncryptionErrorDomain, int(code), reason, reason});
}

// The offset selects the salt, and with it which of the two keys comes out. `header` may be longer
// data that merely begins with the header. Each call runs all the rounds, so encrypting costs two
// derivations.
Result<QByteArray> deriveKey(const QString& password, const QByteArray& header, int saltOffset)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(kKeySize, 0);
    if (!PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), int(secret.size()), bytes(header) + saltOffset, kSaltSize,
            kKeyDerivationRounds, kKeySize, writableBytes(key)))
        return fail(EncryptionError::CipherFailed, "Could not derive a key");
    return key;
}

Result<QByteArray> tagFor(const QByteArray& headerAndCiphertext, const QString& password)
{
    return deriveKey(password, headerAndCiphertext, kTagSaltOffset).map([&](const QByteArray& key) {
        return QMessageAuthenticationCode::hash(headerAndCiphertext, key, QCryptographicHash::Sha256);
    });
}

Result<QByteArray> runCipher(
    Direction direction, const QByteArray& input, const QByteArray& header, const QString& password)
{
    const auto key = deriveKey(password, header, kKeySaltOffset);
    if (!key)
        return key;

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, and 32 become
    // 48. The result is cut to the size actually written.
    QByteArray output(input.size() + kBlockSize, 0);
    int size = 0;
    int lastBlockSize = 0;
    const bool succeeded = cipher
        && EVP_CipherInit_ex(
            cipher.get(), EVP_aes_256_cbc(), nullptr, bytes(*key), bytes(header) + kIvOffset, int(direction))
        && EVP_CipherUpdate(cipher.get(), writableBytes(output), &size, bytes(input), int(input.size()))
        && EVP_CipherFinal_ex(cipher.get(), writableBytes(output) + size, &lastBlockSize);
    if (!succeeded)
        return fail(EncryptionError::CipherFailed, "The cipher refused the data");
    return output.first(size + lastBlockSize);
}

} // namespace

Result<QByteArray> encryptWithPassword(const QByteArray& plaintext, const QString& password)
{
    QByteArray header(kHeaderSize, 0);
    header[0] = kVersion;
    header[1] = kKeysFromPassword;
    // One call fills the 32 bytes of both salts and the vector. The same text and password
    // therefore give a different container each time.
    if (RAND_bytes(writableBytes(header) + kKeySaltOffset, kHeaderSize - kKeySaltOffset) != 1)
        return fail(EncryptionError::CipherFailed, "No random bytes are available");

    const auto ciphertext = runCipher(Direction::Encrypt, plaintext, header, password);
    if (!ciphertext)
        return ciphertext;
    const QByteArray body = header + *ciphertext;
    return tagFor(body, password).map([&](const QByteArray& tag) -> QByteArray { return body + tag; });
}

Result<QByteArray> decryptWithPassword(const QByteArray& container, const QString& password)
{
    // The least is 34 + 16 + 32 = 82 bytes, since even empty text is padded to a full block. The
    // size is tested first, so the two bytes can be read.
    if (container.size() < kHeaderSize + kBlockSize + kTagSize || container[0] != kVersion
        || container[1] != kKeysFromPassword)
        return fail(EncryptionError::UnknownFormat, "The data is not a version-3 password container");

    // Nothing is decrypted before the tag has vouched for it.
    const QByteArray body = container.chopped(kTagSize);
    const auto tag = tagFor(body, password);
    if (!tag)
        return tag;
    // The comparison takes the same time wherever the bytes differ. A wrong password derives
    // another tag key, so it cannot be told from damaged data.
    if (CRYPTO_memcmp(tag->constData(), container.constData() + body.size(), kTagSize) != 0)
        return fail(EncryptionError::WrongPasswordOrDamaged, "The password is wrong or the data has been changed");
    // `body` also serves as the header, because just its first 34 bytes are used as such.
    return runCipher(Direction::Decrypt, body.sliced(kHeaderSize), body, password);
}

} // namespace lumora
