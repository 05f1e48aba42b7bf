/*
 * Checks the parts with which two peers of a check run are configured and recognise each other.
 * Launch values become MatchCheckOptions, an identity is cut into short names and put together
 * again, and a peer's game is found by a server name built from the run, the token and the build.
 * The helpers supply one valid set of values, and most cases change a single value of it, so a
 * failure points to that value. The source of discovered games is shared state that outlives a
 * call, so the test that sets it also resets it.
 */
#include "Veltor.Game/Network/MatchCheck/MatchCheckOptions.h"
#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"
#include "Veltor.Game/Network/MatchCheck/MatchIdentity.h"
#include "Veltor.Game/Network/MatchCheck/PeerGame.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace Veltor {
namespace MatchCheckTests {

// The values have to pass the format checks themselves: 32 hexadecimal digits for the run and the
// tokens, 64 for the build. The two tokens differ because equal ones are refused.
const std::string RunId = "0123456789abcdef0123456789abcdef";
const std::string OwnToken = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const std::string PeerToken = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
const std::string Build(64, 'c');

// A key that is not in the map is answered with nullopt and a key with an empty text with that
// text, so both cases can be tested apart.
MatchCheckOptions Read(std::map<std::string, std::string> values) {
    return MatchCheckOptions::FromLookup([&](std::string_view key) -> std::optional<std::string> {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
}

// A complete client setup from which the tests change or erase single entries. The blanks around
// the mode are deliberate, since it must still be read as a client. Port, frame target and timeout
// are left out so that their defaults show.
std::map<std::string, std::string> Client() {
    return {{"CheckMode", " client "},   {"CheckEndpoint", "127.0.0.1:4321"}, {"CheckBuildIdentity", Build},
            {"CheckRunIdentity", RunId}, {"CheckOwnToken", OwnToken},         {"CheckPeerToken", PeerToken},
            {"CheckRunName", "nightly"}};
}

TEST(MatchCheckOptionsTest, ReadsLaunchValuesWithDefaultsAndClamps) {
    EXPECT_FALSE(Read({}).Valid);
    // With no mode, or an empty one, no check was asked for. That is not valid, but it is no error
    // either, so the error text stays empty.
    EXPECT_EQ(Read({}).Error, "");
    EXPECT_EQ(Read({{"CheckMode", ""}}).Error, "");

    MatchCheckOptions client = Read(Client());
    ASSERT_TRUE(client.Valid) << client.Error;
    EXPECT_EQ(client.Mode, 2);
    // An endpoint is given, so the client does not need to discover one.
    EXPECT_EQ(client.Discover, 0);
    EXPECT_EQ(client.Port, 1234);
    EXPECT_EQ(client.FrameTarget, 100);
    EXPECT_EQ(client.TimeoutSeconds, 120);
    EXPECT_EQ(client.MapName, MatchCheckOptions::DefaultMapName);
    std::optional<EndpointList> endpoints;
    ASSERT_TRUE(client.TryGetEndpoint(endpoints));
    EXPECT_EQ(endpoints->ToString(), "127.0.0.1:4321");

    // A pointer to member lets one loop check different fields. A number outside the range is
    // moved to its nearest limit, so port 0 becomes 1 and 70000 becomes 65535. A text that does
    // not read as a number gives the default, so "abc" leaves port 1234. 99999999999 does not fit
    // 32 bits and therefore gives the default 100 instead of an upper limit, while -3 is read and
    // raised to 25.
    const struct {
        const char* Key;
        const char* Value;
        int32_t MatchCheckOptions::*Field;
        int32_t Expected;
    } clamps[] = {
        {"CheckPort", "0", &MatchCheckOptions::Port, 1},
        {"CheckPort", "70000", &MatchCheckOptions::Port, 65535},
        {"CheckPort", "abc", &MatchCheckOptions::Port, 1234},
        {"CheckPort", " +99 ", &MatchCheckOptions::Port, 99},
        {"CheckTimeout", "5", &MatchCheckOptions::TimeoutSeconds, 15},
        {"CheckFrameTarget", "99999999999", &MatchCheckOptions::FrameTarget, 100},
        {"CheckFrameTarget", "-3", &MatchCheckOptions::FrameTarget, 25},
        {"CheckMode", "1", &MatchCheckOptions::Mode, 1},
        {"CheckMode", "HOST", &MatchCheckOptions::Mode, 1},
        {"CheckDiscover", "yes", &MatchCheckOptions::Discover, 1},
    };
    for (const auto& test : clamps) {
        SCOPED_TRACE(std::string(test.Key) + "=" + test.Value);
        // Each row starts from a new valid set, so no value carries over from the row before.
        auto values = Client();
        values[test.Key] = test.Value;
        MatchCheckOptions options = Read(values);
        ASSERT_TRUE(options.Valid) << options.Error;
        EXPECT_EQ(options.*test.Field, test.Expected);
    }

    // Without endpoint and discover value, a client discovers.
    auto discovering = Client();
    discovering.erase("CheckEndpoint");
    EXPECT_EQ(Read(discovering).Discover, 1);
    EXPECT_TRUE(Read(discovering).Valid);
}

TEST(MatchCheckOptionsTest, TheFirstProblemDecidesTheOneError) {
    // Each row replaces one value of the valid set. A mode of "0" is refused although "1" is read
    // as the host, so only the numbers of real roles count.
    const struct {
        const char* Key;
        const char* Value;
        const char* Error;
    } cases[] = {
        {"CheckMode", "referee", "The check mode \"referee\" is neither Host nor Client."},
        {"CheckMode", "0", "The check mode \"0\" is neither Host nor Client."},
        {"CheckDiscover", "maybe", "The discover value \"maybe\" is neither Yes nor No."},
        {"CheckEndpoint", "127.0.0.1", "The check endpoint \"127.0.0.1\" is no host and port."},
        {"CheckBuildIdentity", "c", "The build identity must be 64 hexadecimal digits."},
        {"CheckOwnToken", "g", "The run identity and both tokens must be 32 hexadecimal digits each."},
        // Equal tokens are refused even though both are valid.
        {"CheckPeerToken", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "The own token and the peer token must differ."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Key);
        auto values = Client();
        values[test.Key] = test.Value;
        MatchCheckOptions options = Read(values);
        EXPECT_FALSE(options.Valid);
        // The mode falls back to 0 even in rows where the mode itself was fine, so refused options
        // never carry a role.
        EXPECT_EQ(options.Mode, 0);
        EXPECT_EQ(options.Error, test.Error);
    }
}

TEST(MatchCheckTextTest, RunNamesEndpointsAndDigests) {
    // Characters that a run name may not hold are dropped, so " a b/c " becomes "abc". If nothing
    // is left of a given name, the default name is used. A missing or blank name gets a generated
    // one of 15 characters instead, without slash, colon or blank.
    EXPECT_EQ(NormaliseRunName(" a b/c "), "abc");
    EXPECT_EQ(NormaliseRunName("!?/"), DefaultRunName);
    const std::string timed = NormaliseRunName(std::nullopt);
    EXPECT_EQ(timed.size(), 15u);
    EXPECT_EQ(timed.find_first_of("/: "), std::string::npos);
    EXPECT_EQ(NormaliseRunName("  ").size(), 15u);

    std::string host;
    int32_t port = 0;
    // The brackets only separate an IPv6 address from its port and are not part of the host. Port
    // 0 is refused, as is a text without a port.
    EXPECT_TRUE(ParseEndpointText("[::1]:80", host, port));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 80);
    EXPECT_FALSE(ParseEndpointText("host", host, port));
    EXPECT_FALSE(ParseEndpointText("host:0", host, port));
    EXPECT_FALSE(ParseEndpointText("", host, port));

    // The short form is the start of the full hash. With 64 digits it is the whole hash, with 3
    // the digest of "abc" gives "ba7". Lengths of 0 and 65 throw instead of being moved into the
    // range.
    EXPECT_EQ(ShortHexDigest("", 64), HashHexOfText(""));
    EXPECT_EQ(ShortHexDigest("abc", 3), "ba7");
    EXPECT_THROW(ShortHexDigest("abc", 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ShortHexDigest("abc", 65), ArgumentOutOfRangeError);
    EXPECT_TRUE(IsHexText(std::optional<std::string>("aF09"), 4));
    // A missing text is not hexadecimal, even where the expected length is 0.
    EXPECT_FALSE(IsHexText(std::optional<std::string>(), 0));
    EXPECT_FALSE(IsHexText(std::optional<std::string>("aF0g"), 4));
    // The length stays at 20 characters even when all four parts are empty.
    EXPECT_EQ(PeerServerName("", "", "", "").size(), 20u);
    EXPECT_TRUE(NamesAgreeAll(true, true, true, "x", "x", "x"));
    // Empty names do not agree although they are equal, and a false flag decides against names
    // that are equal.
    EXPECT_FALSE(NamesAgree(true, "", "", ""));
    EXPECT_FALSE(NamesAgree(false, "x", "x", "x"));
}

TEST(MatchCheckTextTest, TheBuildIdentityFollowsNamesAndBytes) {
    Testing::TempDirectory root;
    EXPECT_THROW(ComputeBuildIdentity(" "), ArgumentError);
    // A directory without any rule files has an identity too, the hash of an empty text. A blank
    // path is refused instead.
    EXPECT_EQ(ComputeBuildIdentity(root.Path()), HashHexOfText(""));
    const auto rules = root / "content" / "sample" / "rules";
    std::filesystem::create_directories(rules / "deep");
    Testing::WriteFileText(rules / "a.yaml", "A: 1\n");
    Testing::WriteFileText(rules / "deep" / "b.yaml", "B: 2\n");
    Testing::WriteFileText(rules / "notes.txt", "not counted");
    // For each rule file the hash takes the path relative to the root with forward slashes, a zero
    // byte, the content and another zero byte. The zero bytes mark where a path ends and its
    // content begins. They are appended as single characters, because a zero inside a literal
    // would end the text there. "a.yaml" comes before "deep/b.yaml", and the text file is left
    // out.
    const std::string expected = HashHexOfText(std::string("content/sample/rules/a.yaml") + '\0' + "A: 1\n" + '\0' +
                                               "content/sample/rules/deep/b.yaml" + '\0' + "B: 2\n" + '\0');
    EXPECT_EQ(ComputeBuildIdentity(root.Path()), expected);
    // The new content has the same length, so only a hash over the bytes themselves can notice the
    // change.
    Testing::WriteFileText(rules / "a.yaml", "A: 2\n");
    const std::string changed = ComputeBuildIdentity(root.Path());
    EXPECT_NE(changed, expected);
    // The bytes stay the same here and only the name changes, which must give another identity as
    // well.
    std::filesystem::rename(rules / "a.yaml", rules / "c.yaml");
    EXPECT_NE(ComputeBuildIdentity(root.Path()), changed);
}

// Builds the canonical text and parses it again, so the fields hold the normalised values. A text
// that does not parse fails the test with the parser's message, but an identity is still returned.
MatchIdentity Identity(int32_t role, const std::string& token, const char* instance) {
    MatchIdentity identity;
    std::string error;
    EXPECT_TRUE(
        MatchIdentity::ParseCanonical(MatchIdentity::Canonical(role, RunId, token, Build, instance), identity, error))
        << error;
    return identity;
}

TEST(MatchIdentityTest, TheCandidateNamesDecodeBackInAnyOrder) {
    // The instance is given in braces and upper case and comes back in lower case with hyphens
    // only.
    const MatchIdentity host = Identity(1, OwnToken, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    EXPECT_EQ(host.InstanceText, "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    EXPECT_EQ(host.Canonical().size(), 161u);
    EXPECT_THROW(MatchIdentity::Canonical(3, RunId, OwnToken, Build, host.InstanceText), ArgumentError);
    EXPECT_THROW(MatchIdentity::Canonical(1, RunId, OwnToken, Build, "not a guid"), ArgumentError);

    std::vector<std::string> names = host.CandidateNames();
    // A name of 16 characters carries 8 characters of the canonical text. 161 characters fill 20
    // names and leave one over, which makes 21.
    ASSERT_EQ(names.size(), 21u);
    for (const std::string& name : names) EXPECT_EQ(name.size(), 16u);
    // After the role letter come two hexadecimal digits for the index and two for the count: 00 is
    // the first part and 15 stands for 21 parts.
    EXPECT_EQ(names[0].substr(0, 5), "H0015");
    // The fixed seed gives the same order on every run with the same standard library.
    std::mt19937 random(7);
    std::shuffle(names.begin(), names.end(), random);
    // An exact repeat of a part and a name that is no identity name at all must not disturb the
    // decoding.
    names.push_back(names[3]);
    names.push_back("someone else");
    MatchIdentity decoded;
    std::string error;
    ASSERT_TRUE(MatchIdentity::DecodePairing(names, RunId, decoded, error)) << error;
    EXPECT_EQ(decoded, host);

    // A missing part only means that the identity is not complete yet. The result is false, but
    // the error stays empty, unlike for names that contradict each other.
    std::vector<std::string> twenty = host.CandidateNames();
    twenty.pop_back();
    EXPECT_FALSE(MatchIdentity::DecodePairing(twenty, RunId, decoded, error));
    EXPECT_EQ(error, "");

    std::vector<std::string> damaged = host.CandidateNames();
    // The replacement always differs from the character that stood there, whatever the checksum of
    // the name was.
    damaged[5][15] = damaged[5][15] == '0' ? '1' : '0';
    EXPECT_FALSE(MatchIdentity::DecodePairing(damaged, RunId, decoded, error));
    EXPECT_EQ(error, "The checksum of an identity name does not match.");

    std::vector<std::string> conflicting = host.CandidateNames();
    std::string other = conflicting[2];
    // Part 2 is now present twice with different data. The conflict is reported, not the checksum,
    // although the changed copy kept its old one.
    other[6] = other[6] == 'a' ? 'b' : 'a';
    conflicting.push_back(other);
    EXPECT_FALSE(MatchIdentity::DecodePairing(conflicting, RunId, decoded, error));
    EXPECT_EQ(error, "Two identity names carry different data as part 2.");

    std::vector<std::string> mixed = host.CandidateNames();
    // A name of the other role, from the same run and with the same number of parts, is enough to
    // refuse the whole list.
    mixed.push_back(Identity(2, PeerToken, "00000000-0000-0000-0000-000000000001").CandidateNames()[1]);
    EXPECT_FALSE(MatchIdentity::DecodePairing(mixed, RunId, decoded, error));
    EXPECT_EQ(error, "The identity names disagree on their role or their number.");
}

TEST(MatchIdentityTest, PairNamesDependOnTheOrder) {
    // The two instances are written without hyphens and in parentheses, which are accepted like
    // the form with braces.
    const MatchIdentity host = Identity(1, OwnToken, "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    const MatchIdentity client = Identity(2, PeerToken, "(00000000-0000-0000-0000-000000000001)");
    const std::string ab = MatchIdentity::ExpectedPairName(host, client);
    const std::string ba = MatchIdentity::ExpectedPairName(client, host);
    EXPECT_EQ(ab.size(), 16u);
    EXPECT_EQ(ba.size(), 16u);
    EXPECT_NE(ab, ba);
    // The pair name belongs to the first identity given, so swapping the two gives a different
    // name and neither can pass for the other.
    EXPECT_EQ(ab.substr(0, 2), "PH");
    EXPECT_TRUE(MatchIdentity::IsExpectedPairName(ab, host, client));
    EXPECT_FALSE(MatchIdentity::IsExpectedPairName(ba, host, client));
    MatchIdentity stranger = client;
    // Two identities of different runs cannot form a pair, so the call throws instead of giving a
    // name.
    stranger.RunIdentity = std::string(32, 'f');
    EXPECT_THROW(MatchIdentity::ExpectedPairName(host, stranger), ArgumentError);

    int32_t role = 0, index = 0, count = 0;
    std::string data;
    // The last part holds the single character left over and is filled up with seven zeros to the
    // usual 8.
    ASSERT_TRUE(MatchIdentity::ParseNameChunk(host.CandidateNames()[20], RunId, role, index, count, data));
    EXPECT_EQ(role, 1);
    EXPECT_EQ(index, 20);
    EXPECT_EQ(count, 21);
    EXPECT_EQ(data, host.Canonical().substr(160) + "0000000");
    EXPECT_FALSE(MatchIdentity::ParseNameChunk("X0015HABCDEF0123", RunId, role, index, count, data));
    // The index 15 is 21 in decimal. With 21 parts the last index is 20, so this name lies just
    // past the end.
    EXPECT_FALSE(MatchIdentity::ParseNameChunk("H1515HABCDEF0123", RunId, role, index, count, data));
    // The name is valid here and it is the run identity that is refused.
    EXPECT_FALSE(MatchIdentity::ParseNameChunk(host.CandidateNames()[0], "short", role, index, count, data));
}

TEST(PeerGameTest, FindsTheOneGameOfTheRun) {
    const std::string name = PeerServerName("nightly", RunId, PeerToken, Build);
    auto announcement = [&](const std::string& server, const std::string& address) {
        return "Game:\n\tName: " + server + "\n\tAddress: " + address + "\n";
    };
    // The list mixes entries the search has to pass over, an unreadable text, a foreign server
    // name and an empty address, with two entries for the game it looks for. Both of those
    // announce the same address, so they count as one game.
    std::vector<DiscoveredEntry> games = {
        {"svc-a", "not: [valid"},
        {"svc-b", announcement("someone else", "127.0.0.1:1")},
        {"svc-c", announcement(name, "127.0.0.1:4321")},
        {"127.0.0.1:4321", announcement(name, "127.0.0.1:4321") + "\tInstance: 00000000-0000-0000-0000-0000000000aa\n"},
        {"svc-d", announcement(name, "")},
    };
    PeerGame game;
    std::string error;
    ASSERT_TRUE(FindPeerGame("nightly", RunId, PeerToken, Build, &games, game, error));
    EXPECT_EQ(game.PeerText(), "127.0.0.1:4321");
    // The entry whose key is the announced address wins although "svc-c" comes earlier in the
    // list. Only that entry names an instance.
    EXPECT_EQ(game.Game().Key, "127.0.0.1:4321") << "the direct reply is preferred";
    EXPECT_EQ(game.Token(), PeerToken);
    EXPECT_EQ(game.InstanceText(), "00000000-0000-0000-0000-0000000000aa");

    // The same server name under a second address leaves open which game is meant, so the search
    // fails with an error instead of choosing one.
    games.push_back({"svc-e", announcement(name, "127.0.0.1:9999")});
    EXPECT_FALSE(FindPeerGame("nightly", RunId, PeerToken, Build, &games, game, error));
    EXPECT_EQ(error, "Two games of the check run \"nightly\" announce different addresses.");

    // Without a list the search asks this source. The function refers to the local list, so it has
    // to be removed again before the list goes out of scope.
    SetDiscoveredGamesSource([&] { return std::vector<DiscoveredEntry>{games[2]}; });
    EXPECT_TRUE(FindPeerGame("nightly", RunId, PeerToken, Build, nullptr, game, error));
    SetDiscoveredGamesSource(nullptr);
    EXPECT_FALSE(FindPeerGame("nightly", RunId, PeerToken, Build, nullptr, game, error));
    // With no source there is simply nothing found, which is not an error.
    EXPECT_EQ(error, "");
}

} // namespace MatchCheckTests
} // namespace Veltor
