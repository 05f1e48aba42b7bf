#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentBundle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ContentBundleTests {

constexpr auto Names = WellKnownEntryName::All();

std::string Name(int index) { return std::string(Names[static_cast<size_t>(index)].Name); }

StatusTriple Status(int32_t state, ResultCode code = ResultCode::None, EntryPhase phase = EntryPhase::Phase0) {
    return StatusTriple(static_cast<EntryState>(state), phase, code);
}

ContentBundle::StatusMap AllAbsent() {
    ContentBundle::StatusMap statuses;
    for (int32_t category = 0; category < 5; ++category) statuses.emplace(static_cast<ItemKind>(category), Status(0));
    return statuses;
}

StorageResult Result(int32_t kind, std::optional<ItemKind> category, std::optional<std::string> subject,
                     ResultCode code) {
    return StorageResult::Create(static_cast<ResultKind>(kind), category, std::move(subject), code);
}

class CountedSource : public SourceItem {
public:
    CountedSource(int64_t size, int* disposals) : size_(size), disposals_(disposals) {}
    int64_t Size() const override { return size_; }
    std::unique_ptr<Stream> OpenRead() override { return std::make_unique<MemoryStream>(); }
    void Dispose() override { ++*disposals_; }

private:
    int64_t size_;
    int* disposals_;
};

std::shared_ptr<ExpectedContent> Item(const std::string& name, char digest, int64_t size, int* disposals) {
    return ExpectedContent::Create(name, size, std::string(64, digest),
                                   std::make_unique<CountedSource>(size, disposals));
}

TEST(ContentBundleTest, CategoryStatesAndAbsenceTables) {
    struct StateCase {
        ItemKind category;
        int32_t state;
        bool allowed;
    };
    const StateCase states[] = {
        {ItemKind::Item0, 3, true},           {ItemKind::Item0, 2, false}, {ItemKind::Item1, 2, true},
        {ItemKind::Item1, 3, false},          {ItemKind::Item2, 1, true},  {ItemKind::Item3, 3, false},
        {ItemKind::Item4, 2, true},           {ItemKind::Item4, 3, false}, {ItemKind::Item4, 1, false},
        {static_cast<ItemKind>(5), 0, false},
    };
    for (const StateCase& c : states)
        EXPECT_EQ(ContentBundle::IsAllowedCategoryState(c.category, Status(c.state)), c.allowed)
            << static_cast<int>(c.category) << " " << c.state;

    struct AbsenceCase {
        ItemKind category;
        int32_t kind;
        int subject;
        ResultCode code;
        bool absence;
    };
    const AbsenceCase absences[] = {
        {ItemKind::Item0, 14, 0, ResultCode::Malformed, true},
        {ItemKind::Item0, 14, 1, ResultCode::Code12, true},
        {ItemKind::Item0, 14, 2, ResultCode::Code12, false},
        {ItemKind::Item1, 14, 2, ResultCode::Code12, true},
        {ItemKind::Item1, 14, 2, ResultCode::NotPresent, false},
        {ItemKind::Item0, 16, 1, ResultCode::NotPresent, true},
        {ItemKind::Item0, 16, 0, ResultCode::NotPresent, false},
        {ItemKind::Item2, 16, 4, ResultCode::Malformed, true},
        {ItemKind::Item2, 14, 3, ResultCode::Code12, true},
        {ItemKind::Item3, 14, 5, ResultCode::Malformed, true},
        // A pair with one half present is a failure to see, not an absence.
        {ItemKind::Item2, 18, 3, ResultCode::NotPresent, false},
        {ItemKind::Item2, 18, 4, ResultCode::NotPresent, false},
        {ItemKind::Item4, 14, 0, ResultCode::Code12, false},
    };
    for (const AbsenceCase& c : absences) {
        const StorageResult result = Result(c.kind, c.category, Name(c.subject), c.code);
        EXPECT_EQ(ContentBundle::IsExpectedAbsence(c.category, result), c.absence) << result.ToString();
    }
}

TEST(ContentBundleTest, RefusesStatusesAndFailuresThatDisagree) {
    const ContentBundle::ItemList noItems;
    const ContentBundle::FailureMap noFailures;
    const auto refused = [&](const ContentBundle::StatusMap& statuses, const ContentBundle::FailureMap& failures) {
        EXPECT_THROW(ContentBundle(statuses, failures, noItems), ArgumentError);
    };
    ContentBundle::StatusMap withoutFour = AllAbsent();
    withoutFour.erase(ItemKind::Item4);
    refused(withoutFour, noFailures);
    ContentBundle::StatusMap sixKeys = AllAbsent();
    sixKeys.emplace(static_cast<ItemKind>(5), Status(0));
    refused(sixKeys, noFailures);
    for (const auto& [category, state] : {std::pair{ItemKind::Item4, 3}, std::pair{ItemKind::Item1, 3}}) {
        ContentBundle::StatusMap statuses = AllAbsent();
        statuses.insert_or_assign(category, Status(state));
        refused(statuses, noFailures);
    }
    ContentBundle::StatusMap codedAbsence = AllAbsent();
    codedAbsence.insert_or_assign(ItemKind::Item1, Status(0, ResultCode::NotPresent));
    refused(codedAbsence, noFailures);
    ContentBundle::StatusMap blocked = AllAbsent();
    blocked.insert_or_assign(ItemKind::Item1, Status(0, ResultCode::None, EntryPhase::Phase1));
    refused(blocked, noFailures);

    ContentBundle::StatusMap failed = AllAbsent();
    failed.insert_or_assign(ItemKind::Item1, Status(1, ResultCode::Code12));
    // A failed state needs its failure, and a failure its failed state.
    refused(failed, noFailures);
    refused(AllAbsent(), {{ItemKind::Item1, Result(16, ItemKind::Item1, Name(2), ResultCode::Code12)}});
    // The category's own file reported missing is an absence, never a failure.
    refused(failed, {{ItemKind::Item1, Result(14, ItemKind::Item1, Name(2), ResultCode::Code12)}});
    refused(failed, {{ItemKind::Item1, Result(16, ItemKind::Item0, Name(2), ResultCode::Code12)}});
    refused(failed, {{ItemKind::Item1, Result(16, ItemKind::Item1, Name(2), ResultCode::NotPresent)}});
    EXPECT_THROW(ContentBundle(AllAbsent(), std::nullopt, noItems), ArgumentNullError);
    EXPECT_THROW(ContentBundle(AllAbsent(), noFailures, std::nullopt), ArgumentNullError);

    const ContentBundle accepted(
        failed, ContentBundle::FailureMap{{ItemKind::Item1, Result(16, ItemKind::Item1, Name(2), ResultCode::Code12)}},
        noItems);
    EXPECT_EQ(accepted.Registry().TryGet(ItemKind::Item1)->State(), EntryState::Failed);
    EXPECT_EQ(accepted.RecordedResults().size(), 1u);
}

TEST(ContentBundleTest, AHalfPresentPairIsAFailureInsideTheBundle) {
    ContentBundle::StatusMap statuses = AllAbsent();
    statuses.insert_or_assign(ItemKind::Item2, Status(1, ResultCode::NotPresent));
    const ContentBundle bundle(
        statuses,
        ContentBundle::FailureMap{{ItemKind::Item2, Result(18, ItemKind::Item2, Name(4), ResultCode::NotPresent)}},
        ContentBundle::ItemList{});
    EXPECT_EQ(bundle.Failures().at(ItemKind::Item2).Subject(), Name(4));
}

TEST(ContentBundleTest, KeepsTheFirstNamedOfOneContentAndDisposesTheCopies) {
    int disposals[3] = {};
    const auto later = Item("b.dat", 'a', 4, &disposals[0]);
    const auto first = Item("a.dat", 'a', 4, &disposals[1]);
    const auto other = Item("c.dat", 'b', 2, &disposals[2]);
    ContentBundle bundle(AllAbsent(), ContentBundle::FailureMap{}, ContentBundle::ItemList{later, other, first});
    const ContentBundle::ItemList items = bundle.Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], first);
    EXPECT_EQ(items[1], other);
    EXPECT_EQ(disposals[0], 1);
    EXPECT_EQ(disposals[1], 0);
    bundle.Dispose();
    bundle.Dispose();
    EXPECT_EQ(disposals[1], 1);
    EXPECT_EQ(disposals[2], 1);
    EXPECT_TRUE(bundle.Items().empty());
}

TEST(ContentBundleTest, ADigestWithTwoSizesRaisesBeforeAnyCopyIsDisposed) {
    int disposals = 0;
    // a.dat and b.dat are plain copies; c.dat shares b's digest with another size.
    const ContentBundle::ItemList items{Item("a.dat", 'a', 4, &disposals), Item("b.dat", 'a', 4, &disposals),
                                        Item("c.dat", 'a', 5, &disposals)};
    EXPECT_THROW(ContentBundle(AllAbsent(), ContentBundle::FailureMap{}, items), InvalidDataError);
    EXPECT_EQ(disposals, 0);
    const auto one = Item("a.dat", 'c', 1, &disposals);
    EXPECT_THROW(ContentBundle(AllAbsent(), ContentBundle::FailureMap{}, ContentBundle::ItemList{one, one}),
                 ArgumentError);
    EXPECT_THROW(ContentBundle(AllAbsent(), ContentBundle::FailureMap{}, ContentBundle::ItemList{nullptr}),
                 ArgumentError);
}

} // namespace ContentBundleTests
