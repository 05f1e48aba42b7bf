/*
 * Checks which state triples an entry may be in under each plan mode, and which storage results
 * count as benign for an entry. The first two tests run the rule functions over literal tables;
 * the third checks the predicate objects that bring a mode, or a map of recorded states, to such a
 * decision. Both predicates answer in the negative: true means blocked, or not benign.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/EntryAdmission.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace EntryAdmissionTests {

StatusTriple Triple(int32_t state, int32_t phase, ResultCode code = ResultCode::None) {
    return StatusTriple(static_cast<EntryState>(state), static_cast<EntryPhase>(phase), code);
}

TEST(EntryAdmissionTest, IsAllowedStateFollowsTheEntryRules) {
    constexpr auto M1 = PlanMode::Mode1;
    constexpr auto M2 = PlanMode::Mode2;
    constexpr auto C5 = ResultCode::SizeMismatch;
    struct Case {
        int32_t entry;
        StatusTriple triple;
        PlanMode mode;
        bool allowed;
    };
    // The same triple is judged by entry and mode: (2, 2) is allowed for entry 2 in mode 1, but
    // refused for entry 2 in mode 2 and for entries 3 and 4. In mode 1 entry 2 needs phase 0 in
    // state 0 but phase 2 in state 2, so (2, 0) fails there although it passes for entry 1.
    const Case cases[] = {
        // Entries 0 and 4: finished only.
        {0, Triple(3, 2), M1, true},
        {0, Triple(3, 2, C5), M1, false},
        {0, Triple(1, 0, C5), M1, false},
        {4, Triple(3, 2), M2, true},
        {4, Triple(3, 0), M1, false},
        {4, Triple(2, 2), M1, false},
        {0, Triple(3, 1), M1, false},
        // Entries 1 and 3: phase 0 and not finished; a failed one keeps its code.
        {1, Triple(1, 0, C5), M1, true},
        {1, Triple(0, 1), M1, false},
        {1, Triple(0, 0), M2, true},
        {1, Triple(2, 0), M1, true},
        {1, Triple(2, 0, C5), M1, false},
        {1, Triple(3, 0), M1, false},
        {3, Triple(2, 2), M1, false},
        {3, Triple(1, 2, C5), M1, false},
        // Entry 2 in mode 2: finished only.
        {2, Triple(3, 2), M2, true},
        {2, Triple(2, 2), M2, false},
        {2, Triple(1, 0, C5), M2, false},
        // Entry 2 in mode 1, state by state.
        {2, Triple(0, 0), M1, true},
        {2, Triple(0, 2), M1, false},
        {2, Triple(1, 0, C5), M1, true},
        {2, Triple(1, 2, C5), M1, false},
        {2, Triple(2, 2), M1, true},
        {2, Triple(2, 0), M1, false},
        {2, Triple(3, 2), M1, false},
        {2, Triple(0, 1), M1, false},
        // No such entry.
        {5, Triple(0, 0), M1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAllowedState(static_cast<ItemKind>(c.entry), c.triple, c.mode), c.allowed)
            << "entry " << c.entry << " " << c.triple.ToString() << " mode " << static_cast<int>(c.mode);
    }
}

TEST(EntryAdmissionTest, IsBenignResultKnowsTheHarmlessFailures) {
    auto result = [](ResultKind kind, ResultCode code, std::optional<std::string> subject) {
        return StorageResult::Create(kind, {}, std::move(subject), code);
    };
    constexpr auto K14 = ResultKind::Entry14;
    constexpr auto K16 = ResultKind::Entry16;
    constexpr auto K18 = ResultKind::Entry18;
    constexpr auto C7 = ResultCode::Malformed;
    constexpr auto C12 = ResultCode::Code12;
    constexpr auto C13 = ResultCode::NotPresent;
    struct Case {
        int32_t entry;
        StorageResult result;
        bool benign;
    };
    // A code counts only together with its kind: for entry 2, C7 is benign under K14 but not under
    // K16, where C13 is. The subject must also fit the entry, so store.lock passes for entry 3 and
    // fails for entry 1.
    const Case cases[] = {
        {1, result(K14, C7, "manifest.dat"), true},
        {1, result(K14, C12, "manifest.dat"), true},
        {1, result(K14, C13, "manifest.dat"), false},
        {1, result(K14, C7, "store.lock"), false},
        {1, result(K14, C7, std::nullopt), false},
        {3, result(K14, C12, "store.lock"), true},
        {2, result(K14, C7, "maps"), true},
        {2, result(K14, C7, "packages"), true},
        {0, result(K14, C7, "manifest.dat"), false},
        {4, result(K14, C7, "maps"), false},
        {2, result(K18, C12, "maps"), false},
        {2, result(K18, C13, "packages"), true},
        {2, result(K16, C13, "maps"), true},
        {2, result(K16, C7, "packages"), false},
        {2, result(K16, ResultCode::None, "maps"), false},
        {1, result(K16, C13, "maps"), false},
        {4, result(K16, C13, "maps"), false},
        {2, result(ResultKind::Frame, C13, "maps"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBenignResult(static_cast<ItemKind>(c.entry), c.result), c.benign)
            << "entry " << c.entry << " " << c.result.ToString();
}

TEST(EntryAdmissionTest, PredicatesBindModeAndStates) {
    const EntryBlockedPredicate blocked{PlanMode::Mode2};
    const StatusTriple finished = Triple(3, 2);
    // A null state blocks just as an unfinished one does. The open triple below would be allowed
    // for this entry in mode 1.
    EXPECT_TRUE(blocked(ItemKind::Item2, nullptr));
    EXPECT_FALSE(blocked(ItemKind::Item2, &finished));
    const StatusTriple open = Triple(0, 0);
    EXPECT_TRUE(blocked(ItemKind::Item2, &open));

    const std::map<ItemKind, StatusTriple> states{{ItemKind::Item1, Triple(1, 0, ResultCode::Malformed)}};
    const ResultNotBenignPredicate notBenign{&states};
    // Kind and subject are a pair that the table above accepts for entry 1 with either code used
    // here, so what varies is the item kind and the recorded state.
    auto result = [](std::optional<ItemKind> value, ResultCode code) {
        return StorageResult::Create(ResultKind::Entry14, value, std::string("manifest.dat"), code);
    };
    EXPECT_FALSE(notBenign(ItemKind::Item1, result(ItemKind::Item1, ResultCode::Malformed)));
    // A result must exist, name an item, and name the very item asked about; this call and the
    // next two each break one of these.
    EXPECT_TRUE(notBenign(ItemKind::Item1, std::nullopt));
    EXPECT_TRUE(notBenign(ItemKind::Item1, result(std::nullopt, ResultCode::Malformed)));
    EXPECT_TRUE(notBenign(ItemKind::Item1, result(ItemKind::Item2, ResultCode::Malformed)));
    // The state records another code than the result.
    EXPECT_TRUE(notBenign(ItemKind::Item1, result(ItemKind::Item1, ResultCode::Code12)));
    // Item3 has no row in states, so there is no recorded code for the result to agree with.
    EXPECT_TRUE(notBenign(ItemKind::Item3, result(ItemKind::Item3, ResultCode::Malformed)));
}

} // namespace EntryAdmissionTests
