#include "Veltor.Mods.Yarv2/StorageRecords/Planning/CommitPlanner.h"

#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"

#include "FakeFileLayerState.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Yarv2::Testing;
using namespace std::chrono_literals;

namespace CommitPlannerTests {

struct Store : ClockOwner {
    const StorageClock* Clock() const override { return clock.get(); }
    std::shared_ptr<ManualStorageClock> clock = std::make_shared<ManualStorageClock>(0);
};

StorageResult Result(ResultKind kind, ResultCode code, std::optional<ItemKind> value = {},
                     std::optional<std::string> subject = {}) {
    return StorageResult::Create(kind, value, std::move(subject), code);
}

const StatusTriple Done(EntryState::State3, EntryPhase::Phase2, ResultCode::None);

CommitPlanner::Items ItemsNamed(std::size_t count, int32_t flags = CommitItem::ContentFlag) {
    std::vector<std::optional<CommitItem>> items;
    for (std::size_t i = 0; i < count; ++i) items.push_back(CommitItem{fmt::format("item{:03}", count - i), flags});
    return items;
}

struct Planning : ::testing::Test {
    ValueOutcome<std::shared_ptr<const CommitPlan>> Plan(const CommitPlanner::Items& items) {
        return CommitPlanner::Plan(store, &state, items, deadline, &cancellation);
    }
    void ExpectFailure(const CommitPlanner::Items& items, const StorageResult& expected) {
        auto outcome = Plan(items);
        ASSERT_FALSE(outcome.Succeeded());
        EXPECT_EQ(outcome.Error(), expected) << outcome.Error().ToString();
    }

    Store store;
    Deadline deadline{store.clock, 0, 10ns};
    CancellationSource cancellation;
    FakeFileLayerState state;
    FakeEntryTables tables;
    FileLayerSeam::Scope scope{tables};
};

TEST_F(Planning, ItemCountsAndNames) {
    auto planned = Plan(ItemsNamed(256));
    ASSERT_TRUE(planned.Succeeded());
    const auto& items = planned.Value()->Items();
    EXPECT_EQ(items.size(), 256u);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                               [](const CommitItem& a, const CommitItem& b) { return a.Name < b.Name; }));

    const StorageResult refused = Result(ResultKind::Kind25, ResultCode::Code14);
    ExpectFailure(ItemsNamed(257), refused);
    ExpectFailure(std::nullopt, refused);
    ExpectFailure(std::vector<std::optional<CommitItem>>{CommitItem{"a", 1}, std::nullopt}, refused);
    ExpectFailure(std::vector<std::optional<CommitItem>>{CommitItem{"a", 1}, CommitItem{"a", 0}}, refused);
    EXPECT_TRUE(Plan(std::vector<std::optional<CommitItem>>{CommitItem{"a", 1}, CommitItem{"A", 0}}).Succeeded());
    // Too many items are refused before the deadline or the tables are read.
    store.clock->Set(100);
    ExpectFailure(ItemsNamed(257), refused);
    EXPECT_THROW(CommitPlanner::Plan(store, nullptr, ItemsNamed(257), deadline, nullptr), ArgumentNullError);
}

TEST_F(Planning, ContentAndInterruptions) {
    ExpectFailure(ItemsNamed(2, CommitItem::SecondStageFlag),
                  Result(ResultKind::Kind24, ResultCode::Code10, ItemKind::Item4));
    ExpectFailure(ItemsNamed(0), Result(ResultKind::Kind24, ResultCode::Code10, ItemKind::Item4));

    store.clock->Set(10);
    ExpectFailure(ItemsNamed(1), Result(ResultKind::DeadlineExpired, ResultCode::Expired));
    store.clock->Set(0);
    cancellation.Cancel();
    ExpectFailure(ItemsNamed(1), Result(ResultKind::Cancelled, ResultCode::None));
}

TEST_F(Planning, DeadlinesOfOtherClocksAndMissingEntries) {
    const StorageResult refused = Result(ResultKind::Kind25, ResultCode::Code15);
    auto other = std::make_shared<ManualStorageClock>(0);
    EXPECT_EQ(CommitPlanner::Plan(store, &state, ItemsNamed(1), Deadline(other, 0, 10ns), nullptr).Error(), refused);
    state.registry.States.erase(ItemKind::Item3);
    ExpectFailure(ItemsNamed(1), refused);
    EXPECT_TRUE(tables.calls.empty());
}

TEST_F(Planning, TableFailuresAreReturnedAsTheyCome) {
    const StorageResult blocked = Result(ResultKind::EntryTable, ResultCode::Code15, ItemKind::Item1, "manifest.dat");
    tables.failAt = 1;
    tables.failure = blocked;
    ExpectFailure(ItemsNamed(1), blocked);

    tables.failAt = 2;
    state.registry.States.insert_or_assign(ItemKind::Item2, Done);
    ExpectFailure(ItemsNamed(1, CommitItem::ContentFlag | CommitItem::SecondStageFlag), blocked);
    const std::vector<std::pair<int32_t, int32_t>> calls{{1, 0}, {1, 0}, {2, 2}};
    EXPECT_EQ(tables.calls, calls);
}

TEST_F(Planning, ModeFollowsEntry2AndTheSecondStage) {
    state.registry.States.insert_or_assign(ItemKind::Item2, Done);
    auto second = Plan(ItemsNamed(2, CommitItem::ContentFlag | CommitItem::SecondStageFlag));
    ASSERT_TRUE(second.Succeeded());
    EXPECT_EQ(second.Value()->Mode(), PlanMode::Mode2);
    EXPECT_EQ(second.Value()->Base().Kind, 2);
    EXPECT_EQ(second.Value()->States().at(ItemKind::Item2), Done);

    auto first = Plan(ItemsNamed(2));
    ASSERT_TRUE(first.Succeeded());
    EXPECT_EQ(first.Value()->Mode(), PlanMode::Mode1);
    EXPECT_EQ(first.Value()->Base().Kind, 1);
    EXPECT_EQ(first.Value()->States().at(ItemKind::Item2),
              StatusTriple(EntryState::State2, EntryPhase::Phase2, ResultCode::None));
    EXPECT_EQ(first.Value()->States().at(ItemKind::Item0), Done);
    EXPECT_EQ(first.Value()->States().at(ItemKind::Item4), Done);
}

TEST_F(Planning, HarmlessFailuresAreCarriedEntry0sDropped) {
    state.registry.States.insert_or_assign(ItemKind::Item1,
                                           StatusTriple(EntryState::Failed, EntryPhase::Phase0, ResultCode::Malformed));
    const StorageResult harmless = Result(ResultKind::Entry14, ResultCode::Malformed, ItemKind::Item1, "manifest.dat");
    state.results.insert_or_assign(ItemKind::Item1, harmless);
    state.results.insert_or_assign(ItemKind::Item0, Result(ResultKind::Kind38, ResultCode::None, ItemKind::Item0));
    auto planned = Plan(ItemsNamed(1));
    ASSERT_TRUE(planned.Succeeded());
    const std::map<ItemKind, StorageResult> expected{{ItemKind::Item1, harmless}};
    EXPECT_EQ(planned.Value()->Results(), expected);

    // A failure that is not harmless makes no plan, and is answered, not raised.
    state.results.insert_or_assign(ItemKind::Item1,
                                   Result(ResultKind::Frame, ResultCode::Malformed, ItemKind::Item1, "manifest.dat"));
    ExpectFailure(ItemsNamed(1), Result(ResultKind::Kind25, ResultCode::Code15));
}

TEST_F(Planning, StatesNoPlanCanHoldAreAnsweredNotRaised) {
    const StorageResult refused = Result(ResultKind::Kind25, ResultCode::Code15);
    // Entry 2 written but not finished, with a second stage item: mode 1,
    // which takes no second stage item then.
    state.registry.States.insert_or_assign(ItemKind::Item2,
                                           StatusTriple(EntryState::State2, EntryPhase::Phase2, ResultCode::None));
    ExpectFailure(ItemsNamed(1, CommitItem::ContentFlag | CommitItem::SecondStageFlag), refused);
    EXPECT_TRUE(Plan(ItemsNamed(1)).Succeeded());

    // Entry 4 is set done, so a failure it recorded has no failed entry to
    // belong to.
    state.results.insert_or_assign(ItemKind::Item4, Result(ResultKind::Kind38, ResultCode::None, ItemKind::Item4));
    ExpectFailure(ItemsNamed(1), refused);
}

TEST(CommitPlanTest, ConstructionRefusesInOrder) {
    const StatusTriple fresh(EntryState::State0, EntryPhase::Phase0, ResultCode::None);
    const std::map<ItemKind, StatusTriple> states{{ItemKind::Item0, Done},
                                                  {ItemKind::Item1, fresh},
                                                  {ItemKind::Item2, fresh},
                                                  {ItemKind::Item3, fresh},
                                                  {ItemKind::Item4, Done}};
    const std::map<ItemKind, StorageResult> results;
    const EntryTableCheck base{1, {}};
    const std::vector<std::optional<CommitItem>> items{CommitItem{"a", 1}, CommitItem{"b", 2}};
    ASSERT_NO_THROW(CommitPlan::Create(PlanMode::Mode1, base, states, results, items));

    auto without = [&](ItemKind entry) {
        auto copy = states;
        copy.erase(entry);
        return copy;
    };
    auto with = [&](ItemKind entry, StatusTriple triple) {
        auto copy = states;
        copy.insert_or_assign(entry, triple);
        return copy;
    };
    const StatusTriple failed(EntryState::Failed, EntryPhase::Phase0, ResultCode::Malformed);
    struct Case {
        const char* name;
        const char* param;
        std::function<void()> create;
    };
    const Case cases[] = {
        {"mode", "mode", [&] { CommitPlan::Create(static_cast<PlanMode>(3), base, states, results, items); }},
        {"no base", "base", [&] { CommitPlan::Create(PlanMode::Mode1, std::nullopt, states, results, items); }},
        {"base kind", "base", [&] { CommitPlan::Create(PlanMode::Mode2, base, states, results, items); }},
        {"no states", "states", [&] { CommitPlan::Create(PlanMode::Mode1, base, std::nullopt, results, items); }},
        {"entry missing", "states",
         [&] { CommitPlan::Create(PlanMode::Mode1, base, without(ItemKind::Item3), results, items); }},
        {"entry blocked", "states",
         [&] { CommitPlan::Create(PlanMode::Mode1, base, with(ItemKind::Item0, fresh), results, items); }},
        {"no results", "results", [&] { CommitPlan::Create(PlanMode::Mode1, base, states, std::nullopt, items); }},
        {"failed entry without result", "results",
         [&] { CommitPlan::Create(PlanMode::Mode1, base, with(ItemKind::Item1, failed), results, items); }},
        {"result without failed entry", "results",
         [&] {
             CommitPlan::Create(
                 PlanMode::Mode1, base, states,
                 std::map<ItemKind, StorageResult>{{ItemKind::Item1, Result(ResultKind::Entry14, ResultCode::Malformed,
                                                                            ItemKind::Item1, "manifest.dat")}},
                 items);
         }},
        {"no items", "items", [&] { CommitPlan::Create(PlanMode::Mode1, base, states, results, std::nullopt); }},
        {"empty items", "items",
         [&] { CommitPlan::Create(PlanMode::Mode1, base, states, results, std::vector<std::optional<CommitItem>>{}); }},
        {"too many items", "items",
         [&] { CommitPlan::Create(PlanMode::Mode1, base, states, results, ItemsNamed(257)); }},
        {"absent item", "items",
         [&] {
             CommitPlan::Create(PlanMode::Mode1, base, states, results,
                                std::vector<std::optional<CommitItem>>{CommitItem{"a", 1}, std::nullopt});
         }},
        {"unsorted", "items",
         [&] {
             CommitPlan::Create(PlanMode::Mode1, base, states, results,
                                std::vector<std::optional<CommitItem>>{CommitItem{"b", 1}, CommitItem{"a", 1}});
         }},
        {"no content", "items",
         [&] {
             CommitPlan::Create(PlanMode::Mode1, base, states, results,
                                std::vector<std::optional<CommitItem>>{CommitItem{"a", 2}});
         }},
        {"mode 2 without second stage", "items",
         [&] {
             CommitPlan::Create(PlanMode::Mode2, EntryTableCheck{2, {}}, with(ItemKind::Item2, Done), results,
                                std::vector<std::optional<CommitItem>>{CommitItem{"a", 1}});
         }},
        {"mode 1 second stage on entry 2 in state 2", "items",
         [&] {
             CommitPlan::Create(
                 PlanMode::Mode1, base,
                 with(ItemKind::Item2, StatusTriple(EntryState::State2, EntryPhase::Phase2, ResultCode::None)), results,
                 items);
         }},
    };
    for (const Case& c : cases) {
        try {
            c.create();
            ADD_FAILURE() << c.name;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.name;
        }
    }
}

} // namespace CommitPlannerTests
