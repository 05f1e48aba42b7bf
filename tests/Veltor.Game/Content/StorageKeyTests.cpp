/*
 * Covers storage keys, made of an id and a digest, and what is built on them. The first tests
 * settle which ids and digests form a key and how the default key differs from an unspecified one.
 * The path tests show how a key changes the place and name of stored files, and the file name test
 * fixes the limits by bytes and by kinds of characters. At the end a key is compared with recorded
 * texts, which gives a result code rather than a yes or no.
 */
#include "Veltor.Game/Content/StorageKey.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace StorageKeyTests {

// A valid digest of 64 lower-case hexadecimal digits, used wherever the digest itself is not under
// test.
const std::string Digest(64, 'a');

TEST(StorageKey, IdsAndDigestsAreChecked) {
    for (const std::string& id : {std::string("a"), std::string(32, 'z'), std::string("my-mod-2")})
        EXPECT_EQ(StorageKey(id, Digest).Id(), id);
    for (const std::string& id :
         {std::string(), std::string(33, 'a'), std::string("Mod"), std::string("a_b"), std::string("a.b")})
        EXPECT_THROW(StorageKey(id, Digest), ArgumentError) << id;
    // One character too short, one too long, then 64 characters whose last is an upper-case or a
    // non-hexadecimal letter.
    for (const std::string& digest :
         {std::string(63, '0'), std::string(65, '0'), std::string(63, '0') + "A", std::string(63, '0') + "g"})
        EXPECT_THROW(StorageKey("id", digest), ArgumentError) << digest;
    try {
        StorageKey::ValidateSubName("Sub");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), StorageKey::ParameterName);
    }
}

TEST(StorageKey, DefaultAndUnspecifiedKeys) {
    EXPECT_TRUE(StorageKey::Default().IsSpecified());
    EXPECT_TRUE(StorageKey::Default().IsDefault());
    EXPECT_EQ(StorageKey::Default().Id(), "");
    EXPECT_FALSE(StorageKey().IsSpecified());
    EXPECT_NE(StorageKey(), StorageKey::Default()) << "equal texts but different flags";
    EXPECT_NE(StorageKey().Hash(), StorageKey::Default().Hash());
    EXPECT_TRUE(StorageKey("id", Digest).IsSpecified());
    EXPECT_EQ(StorageKey("id", Digest), StorageKey("id", Digest));
    EXPECT_EQ(StorageKey("id", Digest).Hash(), StorageKey("id", Digest).Hash());
    // An unspecified key has no path at all, while the default key maps to the plain root in the
    // next test.
    EXPECT_THROW(StorageKey::KeyPath("/data", "replays", StorageKey()), ArgumentError);
}

TEST(StorageKey, PathsAreBuiltOnlyFromValidParts) {
    StorageKey key("mod", Digest);
    EXPECT_EQ(StorageKey::KeyPath("/data", "replays", StorageKey::Default()), "/data");
    // Sub name, id and digest are joined without a separator into one folder name: "replays" +
    // "mod" + digest.
    EXPECT_EQ(StorageKey::KeyPath("/data", "replays", key), "/data/replaysmod" + Digest);
    EXPECT_EQ(StorageKey::CombinePathA("/data", "replays", "a.bin", StorageKey::Default()),
              "/data/files/replays/a.bin");
    EXPECT_EQ(StorageKey::CombinePathB("/data", "replays", "a.bin", key), "/data/replaysmod" + Digest + "/cache/a.bin");
    EXPECT_EQ(StorageKey::CombineName("/data", "s", StorageKey::Default()), "/data/storage.dat");
    EXPECT_EQ(StorageKey::CombineName("/data", "s", key), "/data/smod" + Digest + "/keyed-storage.dat");
    // With the default key the sub name goes into the file name, as in "state-s.dat"; with a real
    // key it is already part of the folder, so the file is just "state.dat".
    EXPECT_EQ(StorageKey::CombineNameWithSub("/data", "s", StorageKey::Default()), "/data/state-s.dat");
    EXPECT_EQ(StorageKey::CombineNameWithSub("/data", "s", key), "/data/smod" + Digest + "/state.dat");

    for (const char* root : {"", "   ", "/a|b"}) EXPECT_THROW(StorageKey::KeyPath(root, "s", key), ArgumentError);
    // The length 4 keeps the zero byte in the middle; a plain literal would arrive as "/a".
    EXPECT_THROW(StorageKey::KeyPath(std::string("/a\0b", 4), "s", key), ArgumentError);
    EXPECT_THROW(StorageKey::KeyPath("/data", "../x", key), ArgumentError);
    EXPECT_THROW(StorageKey::CombinePathA("/data", "s", "../x", key), ArgumentError);
    // The root is checked even for the default key.
    EXPECT_THROW(StorageKey::KeyPath("", "s", StorageKey::Default()), ArgumentError);
}

TEST(StorageKey, FileNames) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The length limit counts bytes. Names must be well-formed UTF-8 in composed form, and control
    // characters and line separators are refused even when they take two or three bytes, such as
    // U+0085 and U+2028. Of the names made of dots, "." and ".." are refused while "..." is an
    // ordinary name.
    Case cases[] = {
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"with space.txt", true},
        {"caf\xC3\xA9.txt", true},                  // é precomposed (form C)
        {"cafe\xCC\x81.txt", false},                // e + combining acute (form D)
        {"\xC3\xA9" + std::string(126, 'x'), true}, // 128 bytes
        {std::string(127, '\xC3'), false},          // ill-formed
        {"", false},
        {".", false},
        {"..", false},
        {"...", true},
        {"a/b", false},
        {"a\\b", false},
        {"a|b", false},
        {"a*b", false},
        {"tab\there", false},
        {"nel\xC2\x85", false},
        {"ls\xE2\x80\xA8", false},
        {"ps\xE2\x80\xA9", false},
        {"del\x7F", false},
        {std::string("nul\0", 4), false},
        {"\xF0\x9F\x8E\xAE game", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StorageKey::IsValidFileName(c.name), c.valid) << c.name;
        if (!c.valid) {
            EXPECT_THROW(StorageKey::ValidateFileName(c.name), ArgumentError) << c.name;
        }
    }
    // 255 bytes of UTF-8 pass and 256 do not, however many characters they are.
    std::string accents;
    // 127 accents of 2 bytes are 254 bytes, so one "x" gives 255 and two give 256.
    for (int i = 0; i < 127; ++i) accents += "\xC3\xA9";
    EXPECT_TRUE(StorageKey::IsValidFileName("x" + accents));
    EXPECT_FALSE(StorageKey::IsValidFileName("xx" + accents));
}

TEST(SourceReference, ComparesKeysWithRecordedTexts) {
    StorageKey key("mod", Digest);
    std::string other(64, 'b');
    struct Case {
        const StorageKey* key;
        std::optional<std::string_view> id, digest;
        int32_t expected;
    };
    StorageKey unspecified;
    // Code 0 is a match, 1 means that just one side is the default, 2 that the key or the record
    // cannot be compared, 3 that the ids differ and 4 that only the digests differ. Two absent
    // texts stand for the default key; with one absent the record is unusable.
    Case cases[] = {
        {&unspecified, std::nullopt, std::nullopt, 2},
        {&StorageKey::Default(), std::nullopt, std::nullopt, 0},
        {&key, std::nullopt, std::nullopt, 1},
        {&StorageKey::Default(), "mod", Digest, 1},
        {&key, "other", Digest, 3},
        {&key, "mod", Digest, 0},
        {&key, "mod", other, 4},
        {&key, "mod", std::nullopt, 2},
        {&key, "", Digest, 2},
        // Texts that form no valid key (an upper-case id, a short digest).
        {&key, "Mod", Digest, 2},
        {&StorageKey::Default(), "mod", "abc", 2},
    };
    for (const Case& c : cases) {
        // The static and the member form must give the same code for each case.
        EXPECT_EQ(SourceReference::CompareWith(*c.key, c.id, c.digest), c.expected);
        EXPECT_EQ(c.key->CompareWith(c.id, c.digest), c.expected);
    }
}

} // namespace StorageKeyTests
} // namespace Veltor
