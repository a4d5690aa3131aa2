/*
 * Stores, reads and removes secrets through Keychain, once with a private keyring behind it and
 * once on a private bus that offers no such service. Making a fresh Keychain for a call shows what
 * outlives the object, while keeping one shows what it remembers by itself.
 */
#include "platform/net/keychain.h"

#include "keyring/private_keyring.h"
#include "platform/base/files.h"
#include "support/log_capture.h"
#include "support/printers.h"

namespace lumora {

namespace {

// A new Keychain knows nothing of the others, like that of the next launch.
TEST(Keychain, KeepsSecretsInTheSecretServiceFromOneRunToTheNext)
{
    const PrivateKeyring keyring;
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end after "tok".
    const QByteArray secret("tok\0en \xff of the reader", 22);
    EXPECT_EQ(Keychain().read("lumora", "token"), std::nullopt);

    ASSERT_TRUE(Keychain().write("lumora", "token", "old"));
    ASSERT_TRUE(Keychain().write("lumora", "token", secret));
    ASSERT_TRUE(Keychain().write("other", "token", "someone else's"));
    EXPECT_EQ(Keychain().read("lumora", "token"), secret);
    EXPECT_FALSE(readFile(keyring.folder() + "/keyrings/login.keyring").value().contains(secret.toBase64()));

    ASSERT_TRUE(Keychain().remove("lumora", "token"));
    // Removing what is already gone counts as success.
    EXPECT_TRUE(Keychain().remove("lumora", "token"));
    EXPECT_EQ(Keychain().read("lumora", "token"), std::nullopt);
    // The same account name under another service is a separate entry.
    EXPECT_EQ(Keychain().read("other", "token"), "someone else's");
}

TEST(Keychain, WithoutAServiceSecretsLastForTheRunWithOneWarning)
{
    const PrivateBus busWithoutServices;
    const LogCapture log;
    Keychain keychain;

    ASSERT_TRUE(keychain.write("lumora", "token", "s3cret"));
    EXPECT_EQ(keychain.read("lumora", "token"), "s3cret");
    // Both the write and the read had to do without the service, yet the warning came once.
    EXPECT_EQ(log.text().count("No Secret Service"), 1);
    // The secret lived in the other object, so a new one finds nothing.
    EXPECT_EQ(Keychain().read("lumora", "token"), std::nullopt);

    ASSERT_TRUE(keychain.remove("lumora", "token"));
    EXPECT_EQ(keychain.read("lumora", "token"), std::nullopt);
}

} // namespace

} // namespace lumora
