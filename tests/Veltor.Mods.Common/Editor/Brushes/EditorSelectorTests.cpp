/*
 * Tests the parts of the editor brushes and of EditorObjectAction that work on supplied sources
 * and don't need a full tool world. The action copies a state table and totals it, the list brush
 * looks up a value and lists the candidates that accept the result, and the value brush picks a
 * table entry by its number. Small fakes supply the data and record what they are asked, so the
 * tests can check call counts and arguments as well as results. In each case Init has to come
 * before the results are read.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorCandidate.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorListBrush.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorObjectAction.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorValueBrush.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace EditorSelectorTests {

// The table is public so that a test can change it after Init and see whether the action kept its
// own copy.
class FixedState final : public EditorStateSource {
public:
    StateTable EditorState() const override { return table; }
    StateTable table;
};

TEST(EditorObjectAction, ValueSpanIsGivenMinusTakenWrapping) {
    // The result is the first number minus the second, so {5, 7} gives -2. The last two rows leave
    // the 32-bit range and must wrap: INT32_MIN - 1 becomes INT32_MAX, and INT32_MAX + 1 becomes
    // INT32_MIN. Plain signed subtraction would be undefined behaviour there.
    const struct {
        EditorStateTally value;
        int32_t span;
    } cases[] = {{{5, 7}, -2}, {{7, 5}, 2}, {{0, 0}, 0}, {{INT32_MIN, 1}, INT32_MAX}, {{INT32_MAX, -1}, INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(EditorObjectAction::ValueSpan(&c.value), c.span);
    EXPECT_THROW(EditorObjectAction::ValueSpan(nullptr), NullReferenceError);
}

TEST(EditorObjectAction, InitCopiesTheTableAndDescribesItsTotal) {
    const Veltor::Testing::MemoryFileSystem files({{"editor.ftl", "editor-action-clear-state = Cleared { $count }\n"}});
    const std::vector<std::string> list = {"editor.ftl"};
    // Localization is one shared object, so this setup stays in place for whatever runs later in
    // the same process.
    Localization::Shared().Initialize("en", list, files);
    FixedState state;
    state.table.Set(1, {5, 7});
    state.table.Set(4, {10, 0});
    EditorObjectAction action;
    action.Init(&state);
    // Set after Init on purpose: if the action read the live table, the count would be 3 and the
    // total 108.
    state.table.Set(9, {100, 0});

    EXPECT_EQ(action.Source(), &state);
    EXPECT_EQ(action.Saved().Count(), 2u);
    // The spans add up: (5 - 7) + (10 - 0) = -2 + 10 = 8.
    EXPECT_EQ(action.Total(), 8);
    // Looking for the text and the number separately guards the comparison below, which could also
    // pass if both sides gave the same fallback for a missing message.
    EXPECT_NE(action.Description().find("Cleared"), std::string::npos);
    EXPECT_NE(action.Description().find('8'), std::string::npos);
    EXPECT_EQ(action.Description(),
              LocalizeText(EditorObjectAction::DescriptionKey, {EditorObjectAction::CountArgument, int32_t{8}}));

    const FixedState none;
    EditorObjectAction empty;
    empty.Init(&none);
    EXPECT_EQ(empty.Total(), 0);
    EXPECT_THROW(EditorObjectAction().Init(nullptr), NullReferenceError);
}

// Accepts when the found name is its own and the amount reaches its floor;
// counts the questions.
class Candidate final : public EditorCandidate {
public:
    Candidate(std::string name, int32_t floor) : name(std::move(name)), floor(floor) {}
    bool Accepts(const WorldRenderer& renderer, std::string_view subject, std::string_view found,
                 int32_t amount) const override {
        // The views are copied into strings because the text they point at may be gone by the time
        // the test reads the question.
        asked.push_back({&renderer, std::string(subject), std::string(found), amount});
        return found == name && amount >= floor;
    }
    struct Question {
        const WorldRenderer* renderer;
        std::string subject;
        std::string found;
        int32_t amount;
    };
    std::string name;
    int32_t floor;
    mutable std::vector<Question> asked;
};

// Returns the same found result whatever value it is asked about, and records the number of
// lookups and the last value. The tests change found to steer which candidates are accepted.
class CandidateRow final : public EditorCandidateSource {
public:
    std::vector<std::shared_ptr<const EditorCandidate>> Candidates() const override { return candidates; }
    int32_t StartValue() const override { return 42; }
    Found Lookup(int32_t value) const override {
        ++lookups;
        lookedUp = value;
        return found;
    }
    std::vector<std::shared_ptr<const EditorCandidate>> candidates;
    Found found{"ore", 3};
    mutable int lookups = 0;
    mutable int32_t lookedUp = 0;
};

TEST(EditorListBrush, RefreshesListTheAcceptedCandidatesOnceInSourceOrder) {
    Veltor::Testing::PresentationFixture shown(WorldKind::MapEditing);
    auto ore = std::make_shared<Candidate>("ore", 1);
    auto gem = std::make_shared<Candidate>("gem", 0);
    auto richOre = std::make_shared<Candidate>("ore", 5);
    auto anyOre = std::make_shared<Candidate>("ore", 0);
    CandidateRow source;
    source.candidates = {ore, gem, richOre, anyOre};

    EditorListBrush brush;
    brush.Init(source, "gold", *shown.renderer);
    // Init has already refreshed once, so this is the second pass; that is why two lookups and two
    // questions to ore are expected below.
    brush.RefreshCandidates();

    EXPECT_EQ(brush.Value(), 42);
    EXPECT_EQ(source.lookedUp, 42);
    EXPECT_EQ(source.lookups, 2);
    // The lookup gives "ore" with 3. Floors 1 and 0 accept it, floor 5 is too high and gem has the
    // wrong name. Each match is listed once despite two passes, so a refresh replaces the list and
    // doesn't add to it.
    EXPECT_EQ(brush.Listed(), (EditorListBrush::CandidateList{ore, anyOre}));
    ASSERT_EQ(ore->asked.size(), 2u);
    const Candidate::Question& q = ore->asked.back();
    EXPECT_EQ(q.renderer, shown.renderer.get());
    EXPECT_EQ(q.subject, "gold");
    EXPECT_EQ(q.found, "ore");
    EXPECT_EQ(q.amount, 3);

    // An amount of 0 still meets gem's floor of 0, while the ore candidates drop out by name.
    source.found = {"gem", 0};
    brush.RefreshCandidates();
    EXPECT_EQ(brush.Listed(), (EditorListBrush::CandidateList{gem}));
    EXPECT_THROW(brush.AcceptsCandidate("ore", 1)(nullptr), NullReferenceError);
    // A brush that was never given a source throws on refresh and doesn't just list nothing.
    EXPECT_THROW(EditorListBrush().RefreshCandidates(), NullReferenceError);
}

class ValueEntry final : public EditorBrushEntry {
public:
    explicit ValueEntry(uint16_t value) : value(value) {}
    uint16_t BrushValue() const override { return value; }
    uint16_t value;
};

class EntryTable final : public EditorBrushTable {
public:
    const Entries& BrushEntries() const override { return entries; }
    Entries entries;
};

TEST(EditorValueBrush, HasBrushValueComparesAllSixteenBits) {
    const struct {
        uint16_t brush;
        uint16_t entry;
        // 0 against 0x100 would match if only the low byte were compared, and 0 against 0x8000 if
        // the top bit were dropped. 0x1234 against 0x1235 differs in the lowest bit.
        bool matches;
    } cases[] = {{0, 0, true}, {0, 0x100, false}, {0, 0x8000, false}, {0xFFFF, 0xFFFF, true}, {0x1234, 0x1235, false}};
    for (const auto& c : cases) {
        const EditorBrushTable::Entry pair{"t", std::make_shared<ValueEntry>(c.entry)};
        EXPECT_EQ(EditorValueBrush::HasBrushValue(c.brush)(&pair), c.matches) << c.brush << " " << c.entry;
    }
    // A named entry without a value behind it must throw, as must a null entry pointer, and
    // neither may count as a mere mismatch.
    const EditorBrushTable::Entry hollow{"t", nullptr};
    EXPECT_THROW(EditorValueBrush::HasBrushValue(0)(&hollow), NullReferenceError);
    EXPECT_THROW(EditorValueBrush::HasBrushValue(0)(nullptr), NullReferenceError);
}

TEST(EditorValueBrush, InitSelectsTheFirstEntryOfItsValue) {
    Veltor::Testing::PresentationFixture shown(WorldKind::MapEditing);
    EntryTable table;
    auto sand = std::make_shared<ValueEntry>(7);
    auto cliff = std::make_shared<ValueEntry>(300);
    auto otherCliff = std::make_shared<ValueEntry>(300);
    table.entries.Set("sand", sand);
    table.entries.Set("cliff", cliff);
    table.entries.Set("cliff-2", otherCliff);

    EditorValueBrush brush;
    brush.Init(table, 300, *shown.renderer);
    EXPECT_EQ(brush.Value(), 300);
    // Both cliffs have the value 300, so the check compares pointers to tell which one was chosen.
    EXPECT_EQ(brush.Selected(), cliff);
    EXPECT_TRUE(brush.Preview().empty());
    // The table holds 7 and 300 but no 8, and a value without an entry is an error, not an empty
    // selection.
    EXPECT_THROW(brush.Init(table, 8, *shown.renderer), InvalidOperationError);
}

} // namespace EditorSelectorTests
} // namespace Veltor::Common
