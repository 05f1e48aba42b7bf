/*
 * Tests small data types that are filled from tab-indented text, together with a colour shift
 * built from such a config and calls put off to a shared queue. NodeOf turns text into a node; the
 * field loader or a holder's own Initialize then reads it. The tests look at defaults, at values
 * read, and at what remains after refused input.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Data/DeferredCalls.h"
#include "Veltor.Mods.Common/Data/SectionedRecord.h"
#include "Veltor.Mods.Common/Data/SmallHolders.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"
#include "Veltor.Mods.Common/Data/ValueHolders.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShift.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShiftTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace DataClassesTests {

TextNode NodeOf(const std::string& text) {
    std::vector<TextEntry> entries = ParseTextString(text, "test", true);
    // Only the first top-level entry is used, and at() throws if the text gave none. The node is
    // returned by value, so it outlives the local list.
    return entries.at(0).Node();
}

// Keeps the arguments of the last call and counts the calls, so a test can tell one shift from
// several.
struct RecordingTarget final : ColourShiftTarget {
    void AddShift(std::string_view name, float hue, float saturation, float value, float minHue,
                  float maxHue) override {
        // The parameter hides the member of the same name, hence this->.
        this->name = name;
        shift = {hue, saturation, value, minHue, maxHue};
        ++calls;
    }
    std::string name;
    std::vector<float> shift;
    int calls = 0;
};

TEST(ColourShiftTest, AimsTheBandAtTheColourRelativeToTheReference) {
    ColourShiftConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config, NodeOf("Shift:\n\tTargetName: player\n\tColour: 00FF00\n"));
    EXPECT_FLOAT_EQ(config.MinHue, 0.29f);
    EXPECT_FLOAT_EQ(config.ReferenceValue, 0.95f);
    std::unique_ptr<ColourShift> shift = config.Create();
    // The shift refers to the config and does not copy it, so the config has to outlive the shift.
    EXPECT_EQ(&shift->Config(), &config);
    RecordingTarget target;
    shift->ApplyTo(target);
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(target.name, "player");
    ASSERT_EQ(target.shift.size(), 5u);
    // Hue and saturation are passed as differences, about 0.0033 and 0.075 here, but value as a
    // ratio, 1 / 0.95 or about 1.053. The band limits go through unchanged.
    EXPECT_FLOAT_EQ(target.shift[0], 1.0f / 3.0f - 0.33f); // pure green has hue 1/3
    EXPECT_FLOAT_EQ(target.shift[1], 1.0f - 0.925f);
    EXPECT_FLOAT_EQ(target.shift[2], 1.0f / 0.95f);
    EXPECT_FLOAT_EQ(target.shift[3], 0.29f);
    EXPECT_FLOAT_EQ(target.shift[4], 0.37f);
}

TEST(SectionedRecordTest, LoadsSectionsAndBothLists) {
    SectionedRecord record;
    TypedObjectLoader::LoadFieldsFromTextNode(record, NodeOf("Record:\n"
                                                             "\tSections:\n"
                                                             "\t\talpha:\n"
                                                             "\t\t\tValues: 1, 2\n"
                                                             "\t\t\tTags: a\n"
                                                             "\t\tbeta:\n"
                                                             "\tNumbers: 3, 4, 5\n"
                                                             "\tNames: x, y\n"));
    ASSERT_EQ(record.Sections.Count(), 2u);
    EXPECT_EQ(record.Sections.Find("alpha")->Values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(record.Sections.Find("alpha")->Tags, std::vector<std::string>{"a"});
    // A section with no content still gets an entry, with empty lists.
    EXPECT_TRUE(record.Sections.Find("beta")->Values.empty());
    EXPECT_EQ(record.Numbers, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(record.Names, (std::vector<std::string>{"x", "y"}));

    SectionedRecord empty;
    TypedObjectLoader::LoadFieldsFromTextNode(empty, NodeOf("Record:\n"));
    EXPECT_TRUE(empty.Sections.Empty());
    EXPECT_TRUE(empty.Numbers.empty());

    SectionedRecord bad;
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(bad, NodeOf("Record:\n\tNumbers: 1, two\n")), Error);
    // A repeated section key is an error; the second does not overwrite the first.
    EXPECT_THROW(SectionedRecord::LoadSections(NodeOf("Record:\n\tSections:\n\t\ta:\n\t\ta:\n")), ArgumentError);
}

TEST(ValueHoldersTest, ReadTheirValueFromTheNodeText) {
    IntValueHolderA a;
    a.Initialize(NodeOf("A: 12\n"));
    EXPECT_EQ(a.Value(), 12);
    ByteValueHolder b(200);
    EXPECT_EQ(b.Value(), 200);
    b.Initialize(NodeOf("B: 255\n"));
    EXPECT_EQ(b.Value(), 255);
    // One above the largest byte. Both refused inputs leave the holder at 255, so the range is
    // tested before the value is stored.
    EXPECT_THROW(b.Initialize(NodeOf("B: 256\n")), ArgumentOutOfRangeError);
    EXPECT_THROW(b.Initialize(NodeOf("B: -1\n")), ArgumentOutOfRangeError);
    EXPECT_EQ(b.Value(), 255);
    ReferenceValueHolderB r;
    r.Initialize(NodeOf("R: tank\n"));
    EXPECT_EQ(r.Value(), "tank");
    EXPECT_EQ(FlagListHolder(true).Flags, std::vector<bool>{true});

    SpanValueHolder span({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(span.Value().size(), 7u);
    span.Initialize(NodeOf("S: 7, 6, 5, 4, 3, 2, 1\n"));
    EXPECT_EQ(span.Value(), (std::vector<int32_t>{7, 6, 5, 4, 3, 2, 1}));
    // The holder takes exactly seven numbers. After the refused pair the front is still 7 and not
    // 1, so nothing was partly written.
    EXPECT_THROW(span.Initialize(NodeOf("S: 1, 2\n")), ArgumentError);
    EXPECT_EQ(span.Value().front(), 7);
    PairValueHolder pair;
    // Reads child nodes by field name, unlike the holders above, which read the node's own text.
    pair.Initialize(NodeOf("P:\n\tPair: 3, 4\n\tValue: 5\n"));
    EXPECT_EQ(pair.Pair, Int2Pair(3, 4));
    EXPECT_EQ(pair.Value, 5);
}

TEST(TextDefaultsTest, FieldsKeepTheirDefaultsUnlessGiven) {
    TwoTextDefaults two;
    // Only Subtitle is given, so the loader must leave the other two fields at their defaults.
    TypedObjectLoader::LoadFieldsFromTextNode(two, NodeOf("T:\n\tSubtitle: Second\n"));
    EXPECT_EQ(two.Title, "Untitled");
    EXPECT_EQ(two.Subtitle, "Second");
    EXPECT_EQ(two.Description, "No description.");
    SixTextDefaults six;
    six.SetRevision(4);
    EXPECT_EQ(six.Revision(), 4);
    EXPECT_EQ(six.Version, "1.0");
}

struct Counter final : DeferredCallTarget {
    void RunDeferred() override { ++runs; }
    int runs = 0;
};

TEST(DeferredCallsTest, CallsRunWhenTheQueueIsDrained) {
    // The queue is shared by the whole process, so the test begins with a fresh one and replaces
    // it again at the end, keeping calls from passing between tests.
    ReplaceSharedDelayedActionQueue();
    auto counter = std::make_shared<Counter>();
    QueueObjectCall(counter);
    QueueCall(counter);
    EXPECT_EQ(counter->runs, 0);
    RunDueDelayedActions();
    // One run for each way of queueing; neither ran before the drain.
    EXPECT_EQ(counter->runs, 2);
    // Null is refused when queueing, where the caller is still known, and not later at the drain.
    EXPECT_THROW(QueueObjectCall(nullptr), ArgumentNullError);
    EXPECT_THROW(QueueCall(nullptr), ArgumentNullError);
    ReplaceSharedDelayedActionQueue();
}

} // namespace DataClassesTests
} // namespace Veltor::Common
