/*
 * Pins three separate contracts: the file layer seam answers only while a Scope has a layer
 * installed, a digest record reports the first bad member in a set order, and the step hooks
 * refuse steps outside their enum. The seam and the hooks are reached through shared access
 * points, so each test must leave them as it found them.
 */
#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageValues/StepHook.h"
#include "Veltor.Mods.Yarv2/StorageValues/StepHookTwin.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace FileLayerSeamTests {

// Knows one name in its own spelling, and the kind-4 names by their ending.
class FakeFileLayer : public FileLayerSeam {
public:
    // Both spellings of the known name give back the one canonical form, so "known.dat" comes out
    // as "Known.dat".
    FileNameClass ClassifyFileName(std::string_view name) const override {
        if (name == "Known.dat" || name == "known.dat") return {true, std::string("Known.dat"), ItemKind::Item1};
        if (name.ends_with(".blob")) return {true, std::string(name), ItemKind::Item4};
        return {};
    }
    ValueOutcome<EntryTableCheck> FirstFailingEntry(int32_t planMode, const FileLayerState*, const Interruption&,
                                                    int32_t) const override {
        return ValueOutcome<EntryTableCheck>::Success({planMode, {}});
    }
};

TEST(FileLayerSeamTest, ScopedFakeAnswersAndNothingInstalledRaises) {
    EXPECT_THROW(FileLayerSeam::Installed(), InvalidOperationError);
    FakeFileLayer fake;
    {
        FileLayerSeam::Scope scope(fake);
        const FileLayerSeam& seam = FileLayerSeam::Installed();
        std::optional<std::string> canonical;
        // Starts as a kind that none of the lookups below gives, so each check proves that the
        // call set it.
        ItemKind kind = ItemKind::Item3;
        EXPECT_TRUE(seam.ClassifyName("known.dat", canonical, kind));
        EXPECT_EQ(canonical, "Known.dat");
        EXPECT_EQ(kind, ItemKind::Item1);
        EXPECT_TRUE(seam.ClassifyName("x.blob", canonical, kind));
        EXPECT_EQ(canonical, "x.blob");
        EXPECT_EQ(kind, ItemKind::Item4);
        // A miss overwrites both outputs, clearing "x.blob" and turning Item4 into Item0. Item0 is
        // also a real kind, so only the returned bool tells a miss from a match.
        EXPECT_FALSE(seam.ClassifyName("other", canonical, kind));
        EXPECT_FALSE(canonical.has_value());
        EXPECT_EQ(kind, ItemKind::Item0);
        EXPECT_EQ(seam.FirstFailingEntry(2, nullptr, {}, 0).Value().Kind, 2);
    }
    EXPECT_THROW(FileLayerSeam::Installed(), InvalidOperationError);
}

TEST(ContentDigestRecordTest, ChecksMembersInOrder) {
    const std::string a(64, 'a');
    const std::string b(64, '0');
    auto record = ContentDigestRecord::Create(2, a, b, 1);
    EXPECT_EQ(record->Kind(), 2);
    EXPECT_EQ(record->SecondDigest(), b);
    struct Case {
        int32_t kind;
        std::optional<std::string> first;
        std::optional<std::string> second;
        int32_t number;
        const char* param;
        bool range;
    };
    // The first row is wrong in kind, first digest and number, yet must name kind; the third has a
    // bad first digest and number and must name the digest. Upper-case hex is refused.
    const Case cases[] = {
        {0, std::string("bad"), a, 0, "kind", true},
        {3, a, a, 1, "kind", true},
        {1, std::string(64, 'A'), a, 0, "firstDigest", false},
        {1, a, std::nullopt, 1, "secondDigest", false},
        {1, a, std::string(65, 'a'), 1, "secondDigest", false},
        {1, a, a, 0, "number", true},
    };
    for (const Case& c : cases) {
        // Caught by hand because the parameter name is checked as well as the error type.
        try {
            ContentDigestRecord::Create(c.kind, c.first, c.second, c.number);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_TRUE(c.range) << c.param;
            EXPECT_EQ(e.ParamName(), c.param);
        } catch (const ArgumentError& e) {
            EXPECT_FALSE(c.range) << c.param;
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

TEST(StepHookTest, UndefinedStepRaisesWithOrWithoutHandler) {
    EXPECT_THROW(StepHook::Instance().Notify(static_cast<StoreStep>(9)), ArgumentOutOfRangeError);
    std::vector<StoreStep> seen;
    // The handler holds a reference to a local vector while the hook outlives this test, so it has
    // to be removed before the test returns.
    StepHook::Instance().SetHandler([&](StoreStep step) { seen.push_back(step); });
    StepHook::Instance().Notify(StoreStep::Flushed);
    EXPECT_THROW(StepHook::Instance().Notify(static_cast<StoreStep>(-1)), ArgumentOutOfRangeError);
    StepHook::Instance().SetHandler(nullptr);
    StepHook::Instance().Notify(StoreStep::Committed);
    // Neither the undefined step nor the one sent after removal reached the handler.
    EXPECT_EQ(seen, std::vector<StoreStep>{StoreStep::Flushed});
    EXPECT_NO_THROW(StepHookTwin::Instance().Notify(ReadStep::Decoded));
    EXPECT_THROW(StepHookTwin::Instance().Notify(static_cast<ReadStep>(3)), ArgumentOutOfRangeError);
}

} // namespace FileLayerSeamTests
