// The password container, and the key/value files that are kept in it.
#include "core/storage/encrypted_container.h"
#include "core/storage/encrypted_file_persistence.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/reactive/app_events.h"
#include "storage_fixture.h"
#include "support/waiting.h"

#include <QMessageAuthenticationCode>

#include <openssl/evp.h>

namespace lumora {
namespace {

using Dictionary = QELDictionaryWithEncryptedFilePersistence;

// A second reading of the format that shares no code with the app's. Key derivation, chaining and padding are spelled
// out, and only the bare block cipher is borrowed.
namespace reference {

// The result has the length of the left operand, and the right one must be at least as long.
QByteArray operator^(QByteArray left, const QByteArray& right)
{
    for (qsizetype index = 0; index < left.size(); ++index)
        left[index] ^= right[index];
    return left;
}

// This is PBKDF2 with HMAC-SHA1. Each 20-byte block is the XOR of 10,000 chained hashes, the first
// taken over the salt and a four-byte block number that counts from one. Two blocks give 40 bytes,
// of which the first 32 make the AES-256 key.
QByteArray key(const QByteArray& password, const QByteArray& salt)
{
    QByteArray result;
    for (const char* blockNumber : {"00000001", "00000002"}) {
        QByteArray link = salt + QByteArray::fromHex(blockNumber);
        QByteArray block(20, 0);
        for (int round = 0; round < 10'000; ++round) {
            // Qt takes the message first and the key second, so the password is the key in every
            // round.
            link = QMessageAuthenticationCode::hash(link, password, QCryptographicHash::Sha1);
            block = block ^ link;
        }
        result += block;
    }
    return result.first(32);
}

QByteArray aesBlock(const QByteArray& key, QByteArray block, int encrypt)
{
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    EVP_CipherInit(cipher, EVP_aes_256_ecb(), reinterpret_cast<const uchar*>(key.data()), nullptr, encrypt);
    auto* bytes = reinterpret_cast<uchar*>(block.data());
    // ECB on exactly one block is the bare cipher, and EVP_Cipher leaves padding to the caller.
    // The same buffer serves as input and output.
    EVP_Cipher(cipher, bytes, bytes, 16);
    EVP_CIPHER_CTX_free(cipher);
    return block;
}

// The tag covers the whole body, header included. Its key comes from the same password but from
// the second salt, at offset 10, so it differs from the cipher key.
QByteArray tag(const QByteArray& body, const QByteArray& password)
{
    return QMessageAuthenticationCode::hash(body, key(password, body.mid(10, 8)), QCryptographicHash::Sha256);
}

QByteArray seal(QByteArray plaintext, const QByteArray& password)
{
    // The header takes 34 bytes: two fixed bytes, two salts of eight and an initialisation vector
    // of sixteen. Fixed salts are enough for a test and make the result repeatable.
    QByteArray body = QByteArray::fromHex("0301") + "key salt" + "tag salt" + "initialisation v";
    const QByteArray cipherKey = key(password, "key salt");
    // Padding is 1 to 16 bytes long. A text that already fills its last block gets a whole extra
    // one, so that the final byte can always be read as the padding's length.
    const int padding = 16 - plaintext.size() % 16;
    plaintext.append(padding, char(padding));
    for (qsizetype offset = 0; offset < plaintext.size(); offset += 16)
        body += aesBlock(cipherKey, plaintext.mid(offset, 16) ^ body.last(16), 1);
    return body + tag(body, password);
}

QByteArray open(const QByteArray& container, const QByteArray& password)
{
    const QByteArray body = container.chopped(32);
    EXPECT_EQ(body.first(2).toHex(), "0301");
    EXPECT_EQ(container.last(32), tag(body, password));
    const QByteArray cipherKey = key(password, body.mid(2, 8));
    QByteArray plaintext;
    for (qsizetype offset = 34; offset < body.size(); offset += 16)
        plaintext += aesBlock(cipherKey, body.mid(offset, 16), 0) ^ body.mid(offset - 16, 16);
    return plaintext.chopped(plaintext.back());
}

} // namespace reference

// Letters outside ASCII make sure that the app and the reference turn the password into the same
// bytes.
constexpr const char* kPassword = "blåbær";
constexpr double kSaveDelay = 0.2;

class EncryptedFiles : public testing::Test {
protected:
    void wait(double seconds)
    {
        clock.advance(seconds);
        settle();
    }

    // A new object has to read the file, so this shows what was saved and not what a live
    // dictionary holds in memory.
    QJsonObject stored(const char* password = kPassword) const
    {
        return Dictionary(path, password, kSaveDelay).dictionary();
    }

    const LogCapture log;
    ManualClock clock;
    const StoragePath path = Dictionary::suggestedFilePathForFileName("game");
};

TEST_F(EncryptedFiles, AnIndependentReadingOpensOurFilesAndWeOpenItsFiles)
{
    const QByteArray json = R"({"list":[1.5,true,null,{"name":"Åse"}],"score":12})";
    ASSERT_TRUE(files::write(reference::seal(json, kPassword), path));
    Dictionary dictionary(path, kPassword, kSaveDelay);
    EXPECT_EQ(dictionary.dictionary(), QJsonDocument::fromJson(json).object());

    dictionary.removeObjectForKey("score");
    // One second is well past the save delay of 0.2.
    wait(1);
    EXPECT_EQ(reference::open(files::read(path).value(), kPassword), R"({"list":[1.5,true,null,{"name":"Åse"}]})");
}

TEST_F(EncryptedFiles, EveryChangeToAContainerIsNoticed)
{
    const QByteArray container = encryptWithPassword("sixteen bytes...", kPassword).value();
    // Sixteen bytes of text are padded to 32, and 34 + 32 = 66 bytes of body are followed by the
    // 32-byte tag.
    EXPECT_EQ(container.size(), 66 + 32);
    // Salts and initialisation vector are new for each encryption, so equal input still gives a
    // different header.
    EXPECT_NE(encryptWithPassword("sixteen bytes...", kPassword).value().first(34), container.first(34));
    EXPECT_EQ(decryptWithPassword(container, kPassword).value(), "sixteen bytes...");

    EXPECT_FALSE(decryptWithPassword(container, "other"));
    // The offsets touch both leading bytes, the start of each salt and of the initialisation
    // vector, both ends of the cipher text and both ends of the tag. The same numbers serve as
    // lengths for cut-off containers, from empty to one byte short.
    for (const int offset : {0, 1, 2, 10, 18, 34, 65, 66, 97}) {
        QByteArray changed = container;
        changed[offset] ^= 1;
        EXPECT_FALSE(decryptWithPassword(changed, kPassword)) << offset;
        EXPECT_FALSE(decryptWithPassword(container.first(offset), kPassword)) << offset;
    }
}

TEST_F(EncryptedFiles, ABurstOfChangesIsSavedOnceItEndsEvenWithoutTheObject)
{
    {
        Dictionary dictionary(path, kPassword, kSaveDelay);
        for (int index = 0; index < 10; ++index) {
            dictionary.setObject(index, QString::number(index));
            // Each change comes 0.15 seconds after the last, within the delay of 0.2, and starts
            // the delay anew.
            wait(0.15);
        }
    }
    // Destroying the dictionary does not save at once. The pending save lives on and falls due 0.2
    // seconds after the last change, which the next wait passes.
    EXPECT_FALSE(path.exists());
    wait(0.1);
    EXPECT_EQ(stored().size(), 10);
}

TEST_F(EncryptedFiles, QuittingSavesWhatIsPending)
{
    Dictionary dictionary(path, kPassword, kSaveDelay);
    dictionary.setObject("last move", "state");
    // There is no wait after the notification, so the save must be finished when post returns.
    kApplicationWillTerminateNotification.post();
    EXPECT_EQ(stored(), (QJsonObject{{"state", "last move"}}));

    dictionary.removeAllObjects();
    kApplicationWillTerminateNotification.post();
    // An emptied dictionary is written as an empty object; the file is not deleted.
    EXPECT_EQ(decryptWithPassword(files::read(path).value(), kPassword).value(), "{}");
}

TEST_F(EncryptedFiles, AFailedSaveKeepsTheOldFileAndIsTriedAgainAtQuit)
{
    Dictionary dictionary(path, kPassword, kSaveDelay);
    dictionary.setObject(1, "small");
    wait(1);
    {
        const FullDisk disk(1000);
        dictionary.setObject(QString(5000, 'x'), "large");
        wait(1);
    }
    EXPECT_TRUE(log.contains("An error occured while saving encrypting data file"));
    EXPECT_EQ(stored().keys(), QStringList{"small"});
    // The disk has room again, and the change that failed to save is still pending, so both keys
    // reach the file.
    kApplicationWillTerminateNotification.post();
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(EncryptedFiles, AFileThatCannotBeDecryptedCountsAsEmptyAndIsNotDestroyed)
{
    const QByteArray original = encryptWithPassword(R"({"score": 12})", "the old password").value();
    ASSERT_TRUE(files::write(original, path));
    Dictionary dictionary(path, kPassword, kSaveDelay);
    EXPECT_TRUE(dictionary.dictionary().isEmpty());
    EXPECT_TRUE(log.contains("An error occured while decrypting data"));

    dictionary.setObject(1, "score");
    wait(1);
    EXPECT_EQ(stored(), (QJsonObject{{"score", 1}}));
    // Before the first save over it, the unreadable file is set aside under its own name in a
    // neighbouring folder, so the right password could still open it.
    EXPECT_EQ(files::read(path.parent().withExtension("unreadable") / "game").value(), original);
}

TEST_F(EncryptedFiles, ASetHoldsEachObjectOnceAndIsNoDictionary)
{
    QELSetWithEncryptedFilePersistence set(path, kPassword, kSaveDelay);
    for (const char* object : {"a", "b", "a", "c"})
        set.addObject(object);
    set.removeObject("b");
    // Removing an object that is not in the set breaks a precondition and asserts.
    EXPECT_THROW(set.removeObject("b"), AssertionFailure);
    wait(1);

    EXPECT_EQ(QELSetWithEncryptedFilePersistence(path, kPassword, kSaveDelay).objects(), (QJsonArray{"a", "c"}));
    // The file records which kind of collection it holds. Read as the wrong kind, it counts as
    // empty and the mismatch is logged.
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(log.contains("of kind 'dictionary', but was in fact of kind 'set'"));
}

TEST_F(EncryptedFiles, APageCannotNameAFileOutsideTheFolder)
{
    EXPECT_EQ(path.toString(), documentsFolder() + "/EncryptedDataWithNoICloudSync/game");
    // The empty name would mean the folder itself, and the others climb out of it or start from
    // the root. Each gives an invalid path, not a corrected one.
    for (const char* name : {"", "..", "../../Library/x", "/etc/x"})
        EXPECT_FALSE(Dictionary::suggestedFilePathForFileName(name).isValid()) << name;
}

} // namespace
} // namespace lumora
