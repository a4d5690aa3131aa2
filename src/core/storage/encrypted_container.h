// The version-3 password container:
//
//     version (3) | options (1) | key salt (8) | HMAC salt (8) | IV (16) | AES-256-CBC ciphertext | HMAC-SHA256 (32)
//
// Both keys are derived with 10,000 rounds of PBKDF2 over HMAC-SHA1. The tag covers every byte before it.
#pragma once

#include "platform/base/error.h"

namespace lumora {

inline constexpr const char* kEncryptionErrorDomain = "EncryptionErrorDomain";
enum class EncryptionError { CipherFailed = 1, UnknownFormat = 2, WrongPasswordOrDamaged = 3 };

Result<QByteArray> encryptWithPassword(const QByteArray& plaintext, const QString& password);
Result<QByteArray> decryptWithPassword(const QByteArray& container, const QString& password);

} // namespace lumora
