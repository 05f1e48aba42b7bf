/*
 * Feeds EntryWalk a scripted sequence of steps and checks what it collects, which limits it
 * enforces and how failures come back. ScriptedSource is both the source and its enumerator: the
 * walk opens it, then draws steps from a vector until the end step, a failure or an exception. It
 * counts disposals, which shows that an opened enumerator is disposed once and one that never
 * opened not at all.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryWalk.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/WalkErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/WriteBudget.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace EntryWalkTests {

// One scripted step: what the enumerator answers, or what it raises.
struct Scripted {
    // May stay empty only when raise throws or failure is set, because Next reads it last and
    // without a check.
    std::optional<WalkStep> step;
    std::optional<StorageResult> failure;
    // Runs before the answer and receives the walk's own tracker, so a script can change the
    // counts behind the walk's back.
    std::function<void(WriteBudget&)> meddle;
    std::function<void()> raise;
};

Scripted Entry(std::string path, std::optional<int64_t> size = std::nullopt) {
    return {WalkStep{WalkStep::EntryKind, WalkEntry{std::move(path), size}}, {}, {}, {}};
}
Scripted Step(int32_t kind) { return {WalkStep{kind, {}}, {}, {}, {}}; }
Scripted End() { return Step(WalkStep::EndKind); }
// The callable has to throw: the entry carries no step, so returning normally would leave Next
// with nothing to answer.
Scripted Raises(std::function<void()> raise) { return {{}, {}, {}, std::move(raise)}; }

class ScriptedSource : public WalkEntrySource, public WalkEnumerator {
public:
    explicit ScriptedSource(std::vector<Scripted> script) : script_(std::move(script)) {}

    ValueOutcome<std::shared_ptr<WalkEnumerator>> Open(WriteBudget& tracker, const CancellationSource*) override {
        // Kept for the scripts' meddle functions. The pointer is borrowed, so the tracker must
        // live as long as steps are drawn.
        tracker_ = &tracker;
        if (openFailure) return ValueOutcome<std::shared_ptr<WalkEnumerator>>::Failure(*openFailure);
        // Sharing ownership with an empty pointer gives a pointer that owns nothing. The walk can
        // drop it without deleting this object, which some tests keep on the stack.
        return ValueOutcome<std::shared_ptr<WalkEnumerator>>::Success(
            std::shared_ptr<WalkEnumerator>(std::shared_ptr<void>(), this));
    }
    ValueOutcome<WalkStep> Next(const CancellationSource*) override {
        EXPECT_FALSE(disposed) << "a step after the disposal";
        // The position moves on before the step acts, and at() throws std::out_of_range if the
        // walk asks for more steps than the script holds.
        const Scripted& next = script_.at(position_++);
        if (next.meddle) next.meddle(*tracker_);
        if (next.raise) next.raise();
        if (next.failure) return ValueOutcome<WalkStep>::Failure(*next.failure);
        return ValueOutcome<WalkStep>::Success(*next.step);
    }
    // A counter and not a flag, so that a second disposal shows as 2.
    void Dispose() override { ++disposed; }

    int disposed = 0;
    std::optional<StorageResult> openFailure;

private:
    std::vector<Scripted> script_;
    std::size_t position_ = 0;
    WriteBudget* tracker_ = nullptr;
};

// Stands at 0 and is not advanced by these tests, so no outcome here depends on elapsed time.
const std::shared_ptr<const StorageClock> Clock = std::make_shared<ManualStorageClock>(0);

StorageResult Result(ResultKind kind, ResultCode code) {
    return StorageResult::Create(kind, std::nullopt, std::nullopt, code);
}

// A path of that many parts.
std::string PathOfDepth(int depth) {
    // Starts from the last part and puts directories in front: depth 1 gives "e" and depth 3 gives
    // "d/d/e".
    std::string path = "e";
    for (int i = 1; i < depth; ++i) path = "d/" + path;
    return path;
}

TEST(EntryWalk, CollectsEveryEntryInOrderWhenTheTotalsAgree) {
    // Exactly at the limit and accepted; the table of failures below uses one part more.
    const std::string deepest = PathOfDepth(EntryWalk::MaxDepth);
    ScriptedSource source({Entry("a", 3), Entry("b/c"), Entry(deepest, 0), End()});
    const WalkResult result = EntryWalk::Collect(&source, Clock, nullptr, {});
    ASSERT_TRUE(result.Succeeded()) << result.Error().ToString();
    // An unknown size stays unknown and is kept apart from a size of 0.
    EXPECT_EQ(result.Entries(), (std::vector<WalkEntry>{{"a", 3}, {"b/c", std::nullopt}, {deepest, 0}}));
    EXPECT_EQ(source.disposed, 1);
    ScriptedSource empty({End()});
    EXPECT_TRUE(EntryWalk::Collect(&empty, Clock, nullptr, {}).Entries().empty());
}

TEST(EntryWalk, EachWayAWalkFailsDisposesTheEnumeratorOnce) {
    // Charges the walk's tracker with an entry the walk did not collect. The totals then disagree,
    // and the walk fails in the same way whether this happens during an entry or at the end step.
    const auto extra = [](WriteBudget& tracker) {
        tracker.Begin(1, 5);
        tracker.Commit(1, 5);
    };
    struct Case {
        const char* name;
        std::vector<Scripted> script;
        StorageResult expected;
    };
    // Breaking a limit gives SequenceLimit, for example MaxTotalSize followed by 1 more. A failed
    // step is passed on unchanged, while InvalidDataError and IoError are turned into results of
    // their own.
    const Case cases[] = {
        {"a step of no known kind", {Entry("a"), Step(2)}, WalkErrors::Create(8, 7)},
        {"a negative kind", {Step(-1)}, WalkErrors::Create(8, 7)},
        {"an entry the tracker counted besides",
         {Scripted{Entry("a").step, {}, extra, {}}, End()},
         WalkErrors::Create(8, 5)},
        {"a count the tracker kept at the end",
         {Entry("a", 1), Scripted{End().step, {}, extra, {}}},
         WalkErrors::Create(8, 5)},
        {"a path too deep",
         {Entry(PathOfDepth(EntryWalk::MaxDepth + 1))},
         Result(ResultKind::SequenceLimit, ResultCode::None)},
        {"a negative size", {Entry("a", -1)}, Result(ResultKind::SequenceLimit, ResultCode::None)},
        {"more than the total size",
         {Entry("a", EntryWalk::MaxTotalSize), Entry("b", 1)},
         Result(ResultKind::SequenceLimit, ResultCode::None)},
        {"a failed step",
         {Entry("a"), Scripted{{}, Result(ResultKind::Frame, ResultCode::Malformed), {}, {}}},
         Result(ResultKind::Frame, ResultCode::Malformed)},
        {"a step with malformed data", {Raises([] { throw InvalidDataError("bad"); })}, WalkErrors::Create(9, 12)},
        {"a source that could not be read", {Raises([] { throw IoError("gone"); })}, WalkErrors::Create(39, 0)},
    };
    for (const Case& c : cases) {
        ScriptedSource source(c.script);
        const WalkResult result = EntryWalk::Collect(&source, Clock, nullptr, {});
        ASSERT_FALSE(result.Succeeded()) << c.name;
        EXPECT_EQ(result.Error(), c.expected) << c.name << ": " << result.Error().ToString();
        EXPECT_EQ(source.disposed, 1) << c.name;
    }
}

TEST(EntryWalk, TheEntryCountIsBounded) {
    // MaxEntries entries and then one more. Their sizes are 0, so the limit on the total size
    // cannot be what stops the walk.
    std::vector<Scripted> script(EntryWalk::MaxEntries, Entry("a", 0));
    script.push_back(Entry("a", 0));
    ScriptedSource source(script);
    const WalkResult result = EntryWalk::Collect(&source, Clock, nullptr, {});
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Error(), Result(ResultKind::SequenceLimit, ResultCode::None));
}

TEST(EntryWalk, TheTaskFaultsOnMissingArgumentsCancellationAndErrorsItDoesNotTurnIntoResults) {
    // Turns the way a task faults into a string that can be compared. An exception of another type
    // would escape and fail the test.
    const auto faultOf = [](const std::shared_ptr<StoreTask<WalkResult>>& task) -> std::string {
        try {
            task->Result();
        } catch (const ArgumentNullError& error) {
            return error.ParamName();
        } catch (const OperationCanceledError&) {
            return "cancelled";
        } catch (const std::logic_error& error) {
            return error.what();
        }
        return "no fault";
    };
    // Both arguments are missing, and the source is the one reported, so it is checked ahead of
    // the clock.
    EXPECT_EQ(faultOf(EntryWalk::CollectAsync(nullptr, nullptr, nullptr)), "source");
    auto source = std::make_shared<ScriptedSource>(std::vector<Scripted>{End()});
    EXPECT_EQ(faultOf(EntryWalk::CollectAsync(source, nullptr, nullptr)), "clock");
    CancellationSource cancelled;
    cancelled.Cancel();
    EXPECT_EQ(faultOf(EntryWalk::CollectAsync(source, Clock, &cancelled)), "cancelled");
    // The cancellation came before the start, so no enumerator was left to dispose.
    EXPECT_EQ(source->disposed, 0);
    auto raising =
        std::make_shared<ScriptedSource>(std::vector<Scripted>{Raises([] { throw std::logic_error("odd"); })});
    // A logic error reaches the caller as it was thrown and does not become a failed result, yet
    // the enumerator is still disposed.
    EXPECT_EQ(faultOf(EntryWalk::CollectAsync(raising, Clock, nullptr)), "odd");
    EXPECT_EQ(raising->disposed, 1);
    // A source that refuses to open has no enumerator to dispose.
    auto refusing = std::make_shared<ScriptedSource>(std::vector<Scripted>{});
    // The script is empty, so a walk that asked for a step after the refusal would fault instead
    // of returning this result.
    refusing->openFailure = Result(ResultKind::Lease, ResultCode::Conflict);
    const WalkResult refused = EntryWalk::CollectAsync(refusing, Clock, nullptr)->Result();
    ASSERT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.Error(), Result(ResultKind::Lease, ResultCode::Conflict));
    EXPECT_EQ(refusing->disposed, 0);
}

} // namespace EntryWalkTests
} // namespace Veltor::Yarv2
