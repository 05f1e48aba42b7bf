/*
 * Checks the values that storage calls report with: how a StorageResult is built, compared, hashed
 * and printed, and how the status triple and the two outcome types guard their parts. Make
 * supplies a valid baseline result, so a test states just the members it varies and compares whole
 * results. Refusals are told apart by exception type, and by parameter name where the order of the
 * checks matters.
 */
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerResults.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageException.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace StorageResultTests {

// The defaults alone form a valid result with no value and no subject. The parameters do not
// follow Create's order, which is kind, value, subject, code.
StorageResult Make(std::optional<ItemKind> value = {}, std::optional<std::string> subject = {},
                   ResultKind kind = ResultKind::Frame, ResultCode code = ResultCode::DigestMismatch) {
    return StorageResult::Create(kind, value, std::move(subject), code);
}

// Equal values must hash alike, and std::hash has to give the same number as Hash(). Nothing here
// demands that unequal results hash differently, as collisions are allowed.
TEST(StorageResultTest, EqualResultsHashAlikeAndEachMemberCounts) {
    StorageResult a = Make();
    EXPECT_EQ(a, Make());
    EXPECT_EQ(a.Hash(), Make().Hash());
    EXPECT_EQ(std::hash<StorageResult>{}(a), a.Hash());
    // Each entry differs from the baseline in exactly one member: kind, value, subject, then code.
    // An equality that skipped a member would fail at that member's entry.
    const StorageResult others[] = {
        Make({}, {}, ResultKind::Kind30),
        Make(ItemKind::Item0),
        Make({}, "file"),
        Make({}, {}, ResultKind::Frame, ResultCode::Malformed),
    };
    for (const StorageResult& other : others) EXPECT_NE(a, other) << other.ToString();
    // An absent value is not the value 0, in equality and in hashing input.
    EXPECT_NE(Make(ItemKind::Item0), Make());
    EXPECT_EQ(Make(ItemKind::Item2, "f"), Make(ItemKind::Item2, "f"));
}

TEST(StorageResultTest, CreateRefusesInOrder) {
    // An undefined kind is reported before the bad subject.
    try {
        // Both the kind (7) and the subject ("a/b") are bad, so the parameter name in the error
        // shows which check ran first.
        StorageResult::Create(static_cast<ResultKind>(7), {}, std::string("a/b"), ResultCode::None);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "kind");
    }
    // A cast lets numbers without an enumerator into the enum type, so Create has to test the
    // range of the value and the code itself.
    EXPECT_THROW(Make(static_cast<ItemKind>(5)), ArgumentOutOfRangeError);
    EXPECT_THROW(Make({}, {}, ResultKind::Frame, static_cast<ResultCode>(1)), ArgumentOutOfRangeError);
    // A subject that is given must be a plain name: empty text, the two dot names and a control
    // byte are refused. Handlers are tried in order, so the range error is named ahead of
    // ArgumentError to be told apart from it.
    for (const char* bad : {"", ".", "..", "a\x01"}) {
        try {
            // Wrapping the text makes the subject present even when it is empty. That differs from
            // the default {}, which means no subject and is accepted.
            Make({}, std::string(bad));
            FAIL() << bad;
        } catch (const ArgumentOutOfRangeError&) {
            FAIL() << bad;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "subject");
        }
    }
}

TEST(StorageResultTest, TextFormNamesEveryMember) {
    EXPECT_EQ(fmt::format("{}", Make(ItemKind::Item4, "blob")),
              "StorageResult { Kind = Frame, Value = Item4, Subject = blob, Code = DigestMismatch }");
    // Absent members print as nothing after the equals sign, but their names stay, so the text
    // keeps its four fields.
    EXPECT_EQ(Make().ToString(), "StorageResult { Kind = Frame, Value = , Subject = , Code = DigestMismatch }");
}

TEST(StorageResultTest, FixedFactories) {
    struct Case {
        StorageResult result;
        ResultKind kind;
        ResultCode code;
    };
    // The factory's name does not always match the enumerators it yields: Kind25Code gives Code15,
    // and Kind31Code18 gives Lease with Conflict. The table is what callers can rely on.
    const Case cases[] = {
        {StorageResult::Kind25Code15(), ResultKind::Kind25, ResultCode::Code15},
        {StorageResult::Kind25Code(), ResultKind::Kind25, ResultCode::Code15},
        {StorageResult::Kind27Code14(), ResultKind::Kind27, ResultCode::Code14},
        {StorageResult::Kind27Code12(), ResultKind::Kind27, ResultCode::Code12},
        {StorageResult::Kind39Code0(), ResultKind::Kind39, ResultCode::None},
        {StorageResult::Kind31Code18(), ResultKind::Lease, ResultCode::Conflict},
        {FileLayerResults::Kind25Code14(), ResultKind::Kind25, ResultCode::Code14},
        {FileLayerResults::Kind38Code0(), ResultKind::Kind38, ResultCode::None},
        {FileLayerResults::Kind0Code0(), ResultKind::Cancelled, ResultCode::None},
        {FileLayerResults::Kind25(ResultCode::NotPresent), ResultKind::Kind25, ResultCode::NotPresent},
    };
    for (const Case& c : cases) {
        // Comparing with a result made without value and subject also proves that the factories
        // leave both absent.
        EXPECT_EQ(c.result, Make({}, {}, c.kind, c.code));
    }
    // Fail carries all four members into Error(). WithKindAndCode fills in two, so its error
    // equals the fixed result of the same kind and code.
    auto failed = StorageResult::Fail<int32_t>(ResultKind::EntryTable, ItemKind::Item1, "f", ResultCode::Code15);
    EXPECT_EQ(failed.Error(), Make(ItemKind::Item1, "f", ResultKind::EntryTable, ResultCode::Code15));
    auto plain = StorageResult::WithKindAndCode<int32_t>(ResultKind::Kind27, ResultCode::Code14);
    EXPECT_EQ(plain.Error(), StorageResult::Kind27Code14());
}

TEST(StorageResultTest, FileLayerBuildersRaiseOrRecord) {
    try {
        // Raise reports through an exception that carries the whole result, whereas AddTo below
        // files the result in a map and returns.
        FileLayerResults::Raise(ResultKind::Kind25, ItemKind::Item3, std::string("x"), ResultCode::Code14);
        FAIL();
    } catch (const StorageException& e) {
        EXPECT_EQ(e.Result(), Make(ItemKind::Item3, "x", ResultKind::Kind25, ResultCode::Code14));
    }
    std::map<ItemKind, StorageResult> results;
    FileLayerResults::AddTo(results, ResultKind::EntryTable, ItemKind::Item2, std::string("y"), ResultCode::Code15);
    ASSERT_EQ(results.count(ItemKind::Item2), 1u);
    EXPECT_EQ(results.at(ItemKind::Item2).Subject(), "y");
    // The item kind is the map's key, so AddTo cannot file a record without one and refuses it as
    // null.
    EXPECT_THROW(FileLayerResults::AddTo(results, ResultKind::EntryTable, {}, {}, ResultCode::None), ArgumentNullError);
}

TEST(StatusTripleTest, MembersCheckedInOrder) {
    EXPECT_NO_THROW(StatusTriple(EntryState::Failed, EntryPhase::Phase0, ResultCode::None));
    EXPECT_NO_THROW(StatusTriple(EntryState::State2, EntryPhase::Phase2, ResultCode::None));
    EXPECT_NO_THROW(StatusTriple(EntryState::State3, EntryPhase::Phase2, ResultCode::None));
    try {
        // All three members are undefined numbers, and the error names the state, so that one is
        // checked first. The two checks further down make the earlier members valid to reach the
        // phase and then the code.
        StatusTriple(static_cast<EntryState>(4), static_cast<EntryPhase>(9), static_cast<ResultCode>(1));
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "state");
    }
    EXPECT_THROW(StatusTriple(EntryState::State0, static_cast<EntryPhase>(3), ResultCode::None),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(StatusTriple(EntryState::State0, EntryPhase::Phase0, static_cast<ResultCode>(20)),
                 ArgumentOutOfRangeError);
    StatusTriple t(EntryState::Failed, EntryPhase::Phase0, ResultCode::NotPresent);
    EXPECT_EQ(t, StatusTriple(EntryState::Failed, EntryPhase::Phase0, ResultCode::NotPresent));
    EXPECT_EQ(t.Hash(), StatusTriple(EntryState::Failed, EntryPhase::Phase0, ResultCode::NotPresent).Hash());
    EXPECT_NE(t, StatusTriple(EntryState::Failed, EntryPhase::Phase1, ResultCode::NotPresent));
}

TEST(OutcomeTest, EachSideReadsOnlyItsOwnPart) {
    StorageOutcome ok = StorageOutcome::Success();
    EXPECT_TRUE(ok.Succeeded());
    // Reading the wrong side throws instead of handing back an empty result, so callers must ask
    // Succeeded() first.
    EXPECT_THROW(ok.Error(), InvalidOperationError);
    EXPECT_THROW(StorageOutcome::Failure(std::nullopt), ArgumentNullError);
    StorageOutcome failed = StorageOutcome::Failure(Make());
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_EQ(failed.Error(), Make());

    auto value = ValueOutcome<int32_t>::Success(5);
    EXPECT_EQ(value.Value(), 5);
    EXPECT_THROW(value.Error(), InvalidOperationError);
    // No null test applies to a value type: zero is a value.
    auto zero = ValueOutcome<int32_t>::Success(0);
    EXPECT_TRUE(zero.Succeeded());
    EXPECT_EQ(zero.Value(), 0);
    auto none = ValueOutcome<int32_t>::Failure(Make());
    EXPECT_THROW(none.Value(), InvalidOperationError);
    EXPECT_EQ(none.Error(), Make());
    EXPECT_THROW(ValueOutcome<int32_t>::Failure(std::nullopt), ArgumentNullError);
    // For a pointer type a null success is refused, unlike the zero above.
    EXPECT_THROW(ValueOutcome<std::shared_ptr<const int>>::Success(nullptr), ArgumentNullError);
}

} // namespace StorageResultTests
