/*
 * Checks the two texts exchanged when a client joins, the HandshakeRequest and the
 * HandshakeResponse. Both are written as indented text by Serialize and read back by Parse, and a
 * storage key travels in them as two separate parts, KeyId and KeyName. The tests cover what is
 * written when parts are missing, how sparse or unreadable texts are treated and which order the
 * fields keep. They also show that a password can be removed from a response or directly from its
 * text, for example before it is recorded.
 */
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace HandshakeTests {

// 64 hexadecimal digits, so that it can serve as the name part of a storage key.
const std::string Digest(64, 'a');

// Finds an entry by the start of its line, either at the very beginning of the text or behind a
// tab at any depth. The search does not ask for a colon, so a longer entry name with the same
// start matches too.
bool HasLine(const std::string& text, const std::string& prefix) {
    return text.find("\t" + prefix) != std::string::npos || text.rfind(prefix, 0) == 0;
}

TEST(SourceReference, SplitsKeysIntoParts) {
    StorageKey local("mod", Digest);
    StorageKey unspecified;
    // Both are filled beforehand, so the checks show that old values are overwritten, with nullopt
    // for the default key.
    std::optional<std::string> id = "x", name = "y";
    SourceReference::TryGetParts(local, id, name);
    EXPECT_EQ(id, "mod");
    EXPECT_EQ(name, Digest);
    SourceReference::TryGetParts(StorageKey::Default(), id, name);
    EXPECT_EQ(id, std::nullopt);
    EXPECT_EQ(name, std::nullopt);
    // A key that was never set is not the default key and is refused instead of being split.
    EXPECT_THROW(SourceReference::TryGetParts(unspecified, id, name), ArgumentError);
}

TEST(HandshakeRequest, RoundTripsAndComparesItsKey) {
    HandshakeRequest request;
    request.ContentId = "sample";
    request.ContentVersion = "1.2";
    request.AuthToken = "dG9rZW4=";
    std::string text = request.Serialize();
    EXPECT_EQ(text.rfind("Handshake", 0), 0u);
    EXPECT_FALSE(HasLine(text, "KeyId"));
    EXPECT_FALSE(HasLine(text, "KeyName"));

    HandshakeRequest read = HandshakeRequest::Parse(text, "request");
    EXPECT_EQ(read.ContentId, "sample");
    EXPECT_EQ(read.ContentVersion, "1.2");
    EXPECT_EQ(read.AuthToken, "dG9rZW4=");
    EXPECT_EQ(read.KeyId, std::nullopt);
    // The comparison gives 0 for the same key and 1 for a different one. A request without key
    // parts stands for the default key.
    EXPECT_EQ(read.CompareWith(StorageKey::Default()), 0);
    EXPECT_EQ(read.CompareWith(StorageKey("mod", Digest)), 1);

    // One part alone causes both lines to be written, so the text never holds half a key.
    request.KeyName = Digest;
    text = request.Serialize();
    EXPECT_TRUE(HasLine(text, "KeyId"));
    EXPECT_TRUE(HasLine(text, "KeyName"));
    request.KeyId = "mod";
    EXPECT_EQ(HandshakeRequest::Parse(request.Serialize(), "request").CompareWith(StorageKey("mod", Digest)), 0);
    // A peer's upper-case id forms no valid key: code 2, not an error.
    request.KeyId = "MOD";
    EXPECT_EQ(HandshakeRequest::Parse(request.Serialize(), "request").CompareWith(StorageKey("mod", Digest)), 2);

    // The first entry is read, whatever its key.
    EXPECT_EQ(HandshakeRequest::Parse("Other\n\tContentId: x\nHandshake\n\tContentId: y\n", "r").ContentId, "x");
    // An empty text has no first entry to read, and an indented first line has no entry to belong
    // to. Both raise an error.
    EXPECT_THROW(HandshakeRequest::Parse("", "empty request"), FormatError);
    EXPECT_THROW(HandshakeRequest::Parse("\tContentId: x\n", "bad request"), Error);
}

TEST(HandshakeResponse, RoundTripsWithItsClient) {
    SessionClient client;
    client.Name = "Ann";
    client.PreferredValue = 6;
    client.AssignedValue = 6;
    client.ChoiceText = std::string(SessionClient::DefaultChoiceText);
    HandshakeResponse response =
        HandshakeResponse::ForJoin("sample", "1.2", StorageKey("mod", Digest), "secret", "print", "sig", client);
    // The host accepts only the current protocol; the plain default would be
    // refused on every join.
    EXPECT_EQ(response.ProtocolNumber, HandshakeResponse::CurrentProtocolNumber);
    EXPECT_EQ(response.ProtocolNumber, 23);
    EXPECT_EQ(response.KeyId, "mod");
    EXPECT_EQ(response.KeyName, Digest);

    std::string text = response.Serialize();
    // The saved fields in their fixed order.
    std::size_t last = 0;
    // Each position has to lie behind the one before, so the test fails if a field is missing or
    // has moved. The tab and the colon in the search keep a name from matching inside a longer
    // one.
    for (std::string_view name : HandshakeResponse::SavedFieldNames) {
        std::size_t at = text.find("\t" + std::string(name) + ":");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    HandshakeResponse read = HandshakeResponse::Parse(text, "response");
    EXPECT_EQ(read.ContentId, "sample");
    EXPECT_EQ(read.ContentVersion, "1.2");
    EXPECT_EQ(read.KeyId, "mod");
    EXPECT_EQ(read.KeyName, Digest);
    EXPECT_EQ(read.Password, "secret");
    EXPECT_EQ(read.Fingerprint, "print");
    EXPECT_EQ(read.Signature, "sig");
    EXPECT_EQ(read.ProtocolNumber, 23);
    ASSERT_TRUE(read.Client);
    EXPECT_EQ(read.Client->Name, "Ann");
    EXPECT_EQ(read.Client->PreferredValue, 6);
    EXPECT_EQ(read.Client->ChoiceText, SessionClient::DefaultChoiceText);
    // Writing the parsed response again has to give the same text, which also catches a field that
    // was lost or changed without its own check above.
    EXPECT_EQ(read.Serialize(), text);

    // The default key has no parts, so neither entry is written.
    HandshakeResponse plain = HandshakeResponse::ForJoin("sample", "1.2", StorageKey::Default(), std::nullopt,
                                                         std::nullopt, std::nullopt, SessionClient());
    EXPECT_FALSE(HasLine(plain.Serialize(), "KeyId"));
    EXPECT_FALSE(HasLine(plain.Serialize(), "KeyName"));
    plain.KeyId = "mod";
    EXPECT_TRUE(HasLine(plain.Serialize(), "KeyName"));
    // A key that was never set cannot be sent, unlike the default key, which leaves both entries
    // out.
    EXPECT_THROW(
        HandshakeResponse::ForJoin("s", "v", StorageKey(), std::nullopt, std::nullopt, std::nullopt, SessionClient()),
        ArgumentError);
}

TEST(HandshakeResponse, ParsesSparseTexts) {
    // Without a client entry the client has its defaults; without a number
    // the protocol is the old default, which the host refuses.
    HandshakeResponse read = HandshakeResponse::Parse("Handshake\n\tContentId: x\nOther: 1\n", "response");
    EXPECT_EQ(read.ContentId, "x");
    EXPECT_EQ(read.ProtocolNumber, HandshakeResponse::DefaultProtocolNumber);
    ASSERT_TRUE(read.Client);
    EXPECT_EQ(read.Client->State, ClientState::NotReady);
    EXPECT_EQ(read.Client->StatusB, -1);
    // An empty text is accepted here and gives a response with a default client, while the request
    // refuses one.
    EXPECT_TRUE(HandshakeResponse::Parse("", "empty").Client);
    EXPECT_THROW(HandshakeResponse::Parse("Handshake\n\tProtocolNumber: many\n", "response"), Error);

    // Whatever a field's conversion raises, a peer's answer that does not
    // read is a FormatError naming the entry's line.
    for (const char* text : {"Handshake\n\tContentId: x\nClient:\n\tIsAdmin:\n",
                             "Handshake\n\tContentId: x\n\tProtocolNumber: 99999999999\n"}) {
        // The types are caught separately so that any other Error is reported together with its
        // text. The message has to start its place with "response:", the source name given to
        // Parse.
        try {
            (void)HandshakeResponse::Parse(text, "response");
            ADD_FAILURE() << text << ": no error";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find("response:"), std::string::npos) << error.what();
        } catch (const Error& error) {
            ADD_FAILURE() << text << ": " << error.what();
        }
    }
}

TEST(HandshakeResponse, RedactsThePassword) {
    HandshakeResponse response = HandshakeResponse::ForJoin("sample", "1.2", StorageKey::Default(), "hunter2", "print",
                                                            std::nullopt, SessionClient());
    EXPECT_TRUE(response.HasPassword());
    // The result is a separate response. The first one keeps its password, and its text is what
    // gets redacted below.
    HandshakeResponse redacted = response.WithoutPassword();
    EXPECT_FALSE(redacted.HasPassword());
    EXPECT_EQ(redacted.Fingerprint, "print");
    EXPECT_EQ(redacted.ProtocolNumber, 23);

    std::string text = response.Serialize();
    // This works on the text and gives the rewritten text back. No result means that the text held
    // no password, so a caller has to keep the old text in that case.
    std::optional<std::string> recorded = HandshakeResponse::RedactPassword(text, "recorded");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->find("hunter2"), std::string::npos);
    HandshakeResponse read = HandshakeResponse::Parse(*recorded, "recorded");
    EXPECT_EQ(read.Password, std::nullopt);
    EXPECT_EQ(read.ContentId, "sample");
    EXPECT_EQ(read.Fingerprint, "print");

    // Nothing to redact: the text may be kept as it is.
    EXPECT_EQ(HandshakeResponse::RedactPassword(redacted.Serialize(), "recorded"), std::nullopt);
}

} // namespace HandshakeTests
} // namespace Veltor
