#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutCheck.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "../../StorageRecords/Planning/FakeFileLayerState.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Yarv2::Testing;

namespace LayoutCheckTests {

constexpr auto Names = WellKnownEntryName::All();
const std::string W1(Names[0].Name);
const std::string W2(Names[1].Name);
const std::string W4(Names[3].Name);
const std::string W5(Names[4].Name);

StatusTriple Triple(int32_t state, int32_t phase, ResultCode code = ResultCode::None) {
    return StatusTriple(static_cast<EntryState>(state), static_cast<EntryPhase>(phase), code);
}

// Every category complete and unblocked.
FakeFileLayerState CompleteState() {
    FakeFileLayerState state;
    for (auto& [entry, triple] : state.registry.States) triple = Triple(3, 0);
    return state;
}

StorageResult EntryResult(int32_t category, const std::string& subject, ResultCode code) {
    return StorageResult::Create(ResultKind::EntryTable, static_cast<ItemKind>(category), subject, code);
}

TEST(LayoutCheckTest, WellKnownNamesAreSafeAndDistinct) {
    const int32_t categories[] = {0, 0, 1, 2, 2, 3};
    for (std::size_t i = 0; i < Names.size(); ++i) {
        EXPECT_EQ(Names[i].Category, categories[i]);
        EXPECT_NO_THROW(ValidateSafeName(Names[i].Name, "name"));
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(Names[i].Name, Names[j].Name);
    }
    EXPECT_EQ(LayoutCheck::EntryTable(PlanMode::Mode1),
              (std::vector<LayoutTableEntry>{{0, Names[0].Name}, {0, Names[1].Name}}));
    EXPECT_EQ(LayoutCheck::EntryTable(PlanMode::Mode2).size(), 4u);
}

TEST(LayoutCheckTest, CompleteEntriesGiveTheWholeTablesLayout) {
    const FakeFileLayerState state = CompleteState();
    LayoutOutcome first = LayoutCheck::CheckKind1(&state, {});
    ASSERT_TRUE(first.Succeeded());
    ASSERT_EQ(first.Value()->EntryList().size(), 2u);
    for (const auto& entry : first.Value()->EntryList()) {
        EXPECT_EQ(entry->TargetName(), entry->Name());
        EXPECT_TRUE(entry->IsRequired());
    }
    EXPECT_EQ(first.Value()->EntryList()[1]->Name(), W2);

    int polls = 0;
    LayoutOutcome additions = LayoutCheck::CheckKind2Additions(&state, [&] {
        ++polls;
        return std::optional<StorageResult>();
    });
    ASSERT_TRUE(additions.Succeeded());
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(additions.Value()->EntryList().size(), 4u);
    EXPECT_EQ(additions.Value()->Kind(), PlanMode::Mode2);

    // A start past the end walks nothing.
    FakeFileLayerState broken;
    broken.registry.States.clear();
    EXPECT_TRUE(FirstFailingEntry(PlanMode::Mode1, &broken, {}, 2).Succeeded());
    EXPECT_TRUE(FirstFailingEntry(PlanMode::Mode2, &broken, {}, 7).Succeeded());
    EXPECT_FALSE(LayoutCheck::CheckFrom(PlanMode::Mode1, &broken).Succeeded());
}

TEST(LayoutCheckTest, EachFindingIsAnsweredAtItsEntry) {
    const StorageResult recordedW2 =
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item0, W2, ResultCode::Malformed);
    const StorageResult recordedW1 =
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item0, W1, ResultCode::Code12);
    const StorageResult polled = StorageResult::Create(ResultKind::Cancelled, {}, {}, ResultCode::None);
    struct Case {
        const char* name;
        StatusTriple category0;
        std::optional<StorageResult> recorded;
        bool poll;
        std::optional<StorageResult> failure;
    };
    const Case cases[] = {
        {"complete", Triple(3, 0), std::nullopt, false, std::nullopt},
        // The phase blocks, whatever the state.
        {"blocked", Triple(3, 1), std::nullopt, false, EntryResult(0, W1, ResultCode::Code15)},
        {"blocked finished", Triple(3, 2), std::nullopt, false, EntryResult(0, W1, ResultCode::Code15)},
        {"failed, nothing recorded", Triple(1, 0, ResultCode::Malformed), std::nullopt, false,
         EntryResult(0, W1, ResultCode::NotPresent)},
        {"failed at the second name", Triple(1, 0, ResultCode::Malformed), recordedW2, false,
         EntryResult(0, W2, ResultCode::Malformed)},
        {"failed at the first name", Triple(1, 0, ResultCode::Code12), recordedW1, false,
         EntryResult(0, W1, ResultCode::Code12)},
        {"present only", Triple(2, 0), std::nullopt, false, EntryResult(0, W1, ResultCode::NotPresent)},
        {"absent", Triple(0, 0), std::nullopt, false, EntryResult(0, W1, ResultCode::NotPresent)},
        {"polled", Triple(3, 0), std::nullopt, true, polled},
    };
    for (const Case& c : cases) {
        FakeFileLayerState state = CompleteState();
        state.registry.States.insert_or_assign(ItemKind::Item0, c.category0);
        if (c.recorded) state.results.insert_or_assign(ItemKind::Item0, *c.recorded);
        LayoutPoll poll;
        if (c.poll) poll = [&] { return std::optional<StorageResult>(polled); };
        LayoutOutcome outcome = LayoutCheck::CheckKind1(&state, poll);
        ASSERT_EQ(outcome.Succeeded(), !c.failure) << c.name;
        if (c.failure) {
            EXPECT_EQ(outcome.Error(), *c.failure) << c.name << ": " << outcome.Error().ToString();
        }
    }
    // The category-2 entries are checked too in kind 2.
    FakeFileLayerState state = CompleteState();
    state.registry.States.insert_or_assign(ItemKind::Item2, Triple(1, 0, ResultCode::Malformed));
    state.results.insert_or_assign(
        ItemKind::Item2, StorageResult::Create(ResultKind::Entry16, ItemKind::Item2, W5, ResultCode::Malformed));
    EXPECT_TRUE(LayoutCheck::CheckKind1(&state, {}).Succeeded());
    EXPECT_EQ(LayoutCheck::CheckFrom(PlanMode::Mode2, &state).Error(), EntryResult(2, W5, ResultCode::Malformed));
}

TEST(LayoutCheckTest, BadArgumentsRaise) {
    const FakeFileLayerState state = CompleteState();
    EXPECT_THROW(FirstFailingEntry(static_cast<PlanMode>(3), &state, {}, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(FirstFailingEntry(PlanMode::Mode1, nullptr, {}, 0), ArgumentNullError);
    EXPECT_THROW(FirstFailingEntry(PlanMode::Mode1, &state, {}, -1), ArgumentOutOfRangeError);
}

TEST(LayoutRecordsTest, EntriesAndLayoutsMatchTheTable) {
    struct EntryCase {
        int32_t category;
        std::optional<std::string> name;
        std::optional<std::string> target;
        bool required;
        const char* param;
    };
    const EntryCase entryCases[] = {
        {1, W1, W1, true, "category"},       {3, W1, W1, true, "category"},
        {0, std::nullopt, W1, true, "name"}, {0, W1, std::string("a/b"), true, "targetName"},
        {0, W1, W2, true, "targetName"},     {2, W4, W4, false, "isRequired"},
    };
    for (const EntryCase& c : entryCases) {
        try {
            LayoutEntry::Create(c.category, c.name, c.target, c.required);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    auto entry = [](int32_t category, const std::string& name) {
        return LayoutEntry::Create(category, name, name, true);
    };
    EXPECT_NO_THROW(KindLayout::Create(PlanMode::Mode1, KindLayout::Entries{entry(0, W1), entry(0, W2)}));
    const std::optional<KindLayout::Entries> refused[] = {
        std::nullopt,
        KindLayout::Entries{entry(0, W1), nullptr},
        KindLayout::Entries{entry(0, W1)},
        KindLayout::Entries{entry(0, W2), entry(0, W1)},
        KindLayout::Entries{entry(0, W1), entry(0, W2), entry(2, W4)},
    };
    for (const auto& entries : refused) {
        try {
            KindLayout::Create(PlanMode::Mode1, entries);
            ADD_FAILURE() << (entries ? entries->size() : 0);
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "entries");
        }
    }
    EXPECT_THROW(KindLayout::Create(static_cast<PlanMode>(0), KindLayout::Entries{}), ArgumentOutOfRangeError);
}

} // namespace LayoutCheckTests
