/*
 * Checks the validation done when a manifest's records are constructed: content digests, the
 * descriptor with its format, parts and paths, the header's identifiers, and the value holder. The
 * helpers make valid records, and the tests then change an argument and look at the name of the
 * parameter that was refused. Records build on each other, from content digest to descriptor to
 * header, so a header test needs a valid descriptor first.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestChecks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestHeader.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ValueHolder.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ManifestRecordsTests {

const std::string DigestA(64, 'a');
const std::string DigestB(64, '0');

std::shared_ptr<const ContentDigestRecord> Content(int32_t kind) {
    return ContentDigestRecord::Create(kind, DigestA, DigestB, 1);
}

// Everything but the paths is taken from the kind and is valid, so a refusal through this helper
// with a good kind comes from the paths. The constructor's exception passes through to the caller.
std::shared_ptr<const ManifestDescriptor> Descriptor(int32_t kind, std::vector<std::string> paths = {"a", "b/c"}) {
    return std::make_shared<ManifestDescriptor>(Content(kind), std::make_shared<int>(1), ManifestFormat::PairFor(kind),
                                                ManifestFormat::PartsFor(kind), ManifestFormat::TailParts(), paths);
}

// Returns the parameter name of the ArgumentError raised. If the action raises nothing, the fixed
// text matches no parameter name and the comparison fails with a clear message; other exception
// types are not caught here.
std::string ParamOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ArgumentError& error) {
        return error.ParamName();
    }
    return "(nothing raised)";
}

TEST(ManifestDescriptorTest, DigestsMustBeLowerCase) {
    // One upper-case letter among 64 is enough for a refusal, and it is tried in each of the two
    // digest positions.
    std::string upper = DigestA;
    upper[10] = 'A';
    EXPECT_THROW(ContentDigestRecord::Create(1, upper, DigestB, 1), ArgumentError);
    EXPECT_THROW(ContentDigestRecord::Create(1, DigestA, upper, 1), ArgumentError);
}

TEST(ManifestDescriptorTest, PathsMustBeStrictlyAscendingByBytesAndDistinctIgnoringCase) {
    // Order goes by byte value: "B" (0x42) comes before "a" (0x61), and a two-byte letter starting
    // with 0xC3 comes after both. An empty list, an empty path and a ".." segment are refused as
    // well.
    const struct {
        std::vector<std::string> paths;
        bool accepted;
    } cases[] = {
        {{"b", "a"}, false},
        {{"a", "A"}, false},
        {{"B", "a"}, true},
        {{"a", "a"}, false},
        {{}, false},
        {{"a", ""}, false},
        {{"a/../b"}, false},
        {{"a", "b/c", "\xc3\xa9"}, true},
        {{"Z", "a", "\xc3\xa9"}, true},
    };
    for (const auto& c : cases) {
        // The empty list has no front element, so it needs its own label.
        SCOPED_TRACE(c.paths.empty() ? std::string("(empty)") : c.paths.front() + "...");
        if (c.accepted) {
            EXPECT_EQ(Descriptor(1, c.paths)->Paths(), c.paths);
        } else {
            EXPECT_EQ(ParamOf([&] { Descriptor(1, c.paths); }), "paths");
        }
    }
}

// Each construction has one argument that does not fit the kind or is null, and the others are
// valid. The reported name therefore tells which check refused it.
TEST(ManifestDescriptorTest, EachPartOfTheKindIsChecked) {
    auto payload = std::make_shared<int>(1);
    const auto& parts1 = ManifestFormat::PartsFor(1);
    const auto& parts2 = ManifestFormat::PartsFor(2);
    const std::vector<std::string> paths{"a"};
    EXPECT_EQ(ParamOf([&] {
                  ManifestDescriptor(Content(1), payload, ManifestFormat::PairFor(1), parts2,
                                     ManifestFormat::TailParts(), paths);
              }),
              "fixedParts");
    EXPECT_EQ(ParamOf([&] {
                  ManifestDescriptor(Content(1), payload, ManifestFormat::PairFor(2), parts1,
                                     ManifestFormat::TailParts(), paths);
              }),
              "format");
    EXPECT_EQ(
        ParamOf([&] { ManifestDescriptor(Content(2), payload, ManifestFormat::PairFor(2), parts2, {"other"}, paths); }),
        "tailParts");
    EXPECT_EQ(ParamOf([&] {
                  ManifestDescriptor(Content(1), nullptr, ManifestFormat::PairFor(1), parts1,
                                     ManifestFormat::TailParts(), paths);
              }),
              "payload");
    EXPECT_EQ(ParamOf([&] {
                  ManifestDescriptor(nullptr, payload, ManifestFormat::PairFor(1), parts1, ManifestFormat::TailParts(),
                                     paths);
              }),
              "content");
    // 1 and 2 are accepted elsewhere in these tests; a value just outside on either side throws
    // instead of giving a default.
    EXPECT_THROW(ManifestFormat::PairFor(3), ArgumentOutOfRangeError);
    EXPECT_THROW(ManifestFormat::PartsFor(0), ArgumentOutOfRangeError);
}

TEST(ManifestDescriptorTest, KeepsCopiesOfTheListsItWasGiven) {
    std::vector<std::string> paths{"a", "b"};
    ManifestDescriptor descriptor(Content(2), std::make_shared<int>(1), ManifestFormat::PairFor(2),
                                  ManifestFormat::PartsFor(2), ManifestFormat::TailParts(), paths);
    // Changing the caller's vector after construction would turn the paths into "z", "b", "c" if
    // the descriptor merely referred to it.
    paths.push_back("c");
    paths[0] = "z";
    EXPECT_EQ(descriptor.Paths(), (std::vector<std::string>{"a", "b"}));
}

TEST(ManifestIdentifierTest, IdentifiersAreShortLowerCaseWordsWithDigitsAndDashes) {
    // The length limit is 32 bytes, with 33 refused; upper case, underscore, space and letters
    // outside ASCII are refused too.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {std::string(32, 'a'), true},
        {std::string(33, 'a'), false},
        {"", false},
        {"a-1", true},
        {"aBc", false},
        {"a_b", false},
        {"a b", false},
        {"\xc3\xa9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidIdentifier(c.text), c.valid) << c.text;
}

TEST(ManifestIdentifierTest, TheRequiredIdentifierMustBeListedOnce) {
    const std::string required(ManifestFormat::FormatName);
    // The descriptor is valid each time, so a failure can come from the identifiers alone.
    const auto header = [&](std::vector<std::string> identifiers) {
        return ManifestHeader(Descriptor(1), identifiers);
    };
    EXPECT_EQ(header({"aa", required, "zz"}).Identifiers(), (std::vector<std::string>{"aa", required, "zz"}));
    // Listed twice, it is already a repeat for the list check (the same
    // parameter, the repeat message).
    try {
        CheckIdentifierList(std::vector<std::string>{required, required}, required);
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "identifiers");
        // A missing identifier is reported under the same parameter name, so the message is what
        // tells a repeat apart.
        EXPECT_NE(std::string(error.what()).find("repeats"), std::string::npos) << error.what();
    }
    // In turn: the required identifier is missing, another one has an upper-case letter, another
    // one has an underscore, and the list is empty.
    const std::vector<std::vector<std::string>> refused{{"aa"}, {"Aa", required}, {required, "a_b"}, {}};
    for (const auto& list : refused) EXPECT_EQ(ParamOf([&] { header(list); }), "identifiers");
    EXPECT_THROW(ManifestHeader(nullptr, {required}), ArgumentNullError);
}

// Null is refused at construction, so code that has a ValueHolder need not test its value for
// null.
TEST(ManifestIdentifierTest, AValueHolderNeedsAValue) {
    EXPECT_THROW(ValueHolder(nullptr), ArgumentNullError);
    EXPECT_NE(ValueHolder(std::make_shared<int>(3)).Value(), nullptr);
}

} // namespace ManifestRecordsTests
