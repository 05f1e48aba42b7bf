/*
 * Tests the undo history with edits that write to a log instead of touching a map. Loading a world
 * puts a marker entry with id 0 at the bottom of the undo stack, and the tests then add, undo,
 * redo and jump from there. They compare the calls made on the edits, the events raised, and the
 * ids and statuses on the two stacks. Each test has its own history, so its first edit gets id 1.
 */
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/History/MapOpenedEdit.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditHistoryTests {

// Writes every call into a shared log as "<name>.<call>".
class LoggedEdit final : public IUndoableEdit {
public:
    // Keeps a reference to the log. The fixture destroys its log before the history that holds the
    // edits, which works because destroying an edit writes nothing.
    LoggedEdit(std::string name, std::vector<std::string>& log, bool failExecute = false)
        : name_(std::move(name)), log_(log), failExecute_(failExecute) {}
    void Execute() override {
        if (failExecute_) throw std::runtime_error("execute failed");
        log_.push_back(name_ + ".execute");
    }
    void Reapply() override { log_.push_back(name_ + ".reapply"); }
    void Revert() override { log_.push_back(name_ + ".revert"); }
    const std::string& Description() const override { return name_; }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool failExecute_;
};

struct HistoryFixture : ::testing::Test {
    void SetUp() override {
        ::Veltor::Testing::MemoryFileSystem files({{"editor.ftl", "notification-opened-map = Opened the map\n"}});
        const std::vector<std::string> list = {"editor.ftl"};
        // Has to come before WorldLoaded, since the marker's description is expected to be the
        // text of this message.
        Localization::Shared().Initialize("en", list, files);
        history.AddEntryAdded(
            [this](const EditHistory::EntryPtr& e) { events.push_back("added " + std::to_string(e->Id)); });
        history.AddEntryDiscarded(
            [this](const EditHistory::EntryPtr& e) { events.push_back("discarded " + e->Edit->Description()); });
        history.AddHistoryChanged([this] { events.push_back("changed"); });
        history.WorldLoaded(world);
        events.clear();
    }

    std::shared_ptr<LoggedEdit> Edit(const std::string& name) { return std::make_shared<LoggedEdit>(name, log); }

    std::vector<int32_t> Ids(const std::vector<EditHistory::EntryPtr>& stack) const {
        std::vector<int32_t> ids;
        for (const auto& e : stack) ids.push_back(e->Id);
        return ids;
    }
    // Lists the undo stack from the bottom up, then the redo stack, so undone entries come after
    // the Current one.
    std::vector<EditEntryStatus> Statuses() const {
        std::vector<EditEntryStatus> s;
        for (const auto& e : history.UndoStack) s.push_back(e->Status);
        for (const auto& e : history.RedoStack) s.push_back(e->Status);
        return s;
    }

    SimulationWorld world{WorldKind::MapEditing};
    EditHistory history;
    std::vector<std::string> log;
    std::vector<std::string> events;
};

using S = EditEntryStatus;

TEST_F(HistoryFixture, LoadSeedsTheMarkerAndLeavesTheMapUnmodified) {
    ASSERT_EQ(history.UndoStack.size(), 1u);
    const auto& marker = *history.UndoStack.back();
    EXPECT_EQ(marker.Id, 0);
    EXPECT_EQ(marker.Status, S::Current);
    EXPECT_EQ(marker.Edit->Description(), "Opened the map");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.IsModified());

    // Undo on the marker and Redo with nothing reverted do nothing at all.
    history.Undo();
    history.Redo();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(history.Modified);
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Current}));
}

// Current marks the top of the undo stack: Undo passes it from A to the marker and Redo gives it
// back. Redo calls Reapply, not Execute. Add raises only the added event, while Undo and Redo each
// raise changed.
TEST_F(HistoryFixture, AddUndoAndRedoMoveEntriesAndStatuses) {
    history.Add(Edit("A"));
    EXPECT_EQ(Ids(history.UndoStack), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Statuses(), (std::vector<S>{S::History, S::Current}));
    EXPECT_TRUE(history.IsModified());
    EXPECT_TRUE(history.CanUndo());

    history.Undo();
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Current, S::Undone}));
    // Back at the marker with a change waiting to be redone: still modified.
    EXPECT_TRUE(history.IsModified());
    EXPECT_TRUE(history.CanRedo());

    history.Redo();
    EXPECT_EQ(Statuses(), (std::vector<S>{S::History, S::Current}));
    EXPECT_EQ(log, (std::vector<std::string>{"A.execute", "A.revert", "A.reapply"}));
    EXPECT_EQ(events, (std::vector<std::string>{"added 1", "changed", "changed"}));

    // Saving clears the flag; the stacks stay.
    history.Modified = false;
    EXPECT_FALSE(history.IsModified());
    EXPECT_EQ(history.UndoStack.size(), 2u);
}

// A, B and C get ids 1, 2 and 3: dropping A and B does not free their numbers. B was reverted
// before A, so A, the latest reverted, is discarded first, and both go before C is announced.
TEST_F(HistoryFixture, AddDropsRevertedChangesNewestFirstAndNeverReusesIds) {
    history.Add(Edit("A"));
    history.Add(Edit("B"));
    history.Undo();
    history.Undo();
    events.clear();
    history.Add(Edit("C"));
    EXPECT_EQ(events, (std::vector<std::string>{"discarded A", "discarded B", "added 3"}));
    EXPECT_EQ(Ids(history.UndoStack), (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(history.RedoStack.empty());
}

// The target stays applied in both directions: UndoTo(1) reverts C and B but keeps entry 1, and
// RedoTo(2) reapplies B and stops there. Listeners get one changed event for each step, not one
// for the jump.
TEST_F(HistoryFixture, JumpsStepOneChangeAtATime) {
    history.Add(Edit("A"));
    history.Add(Edit("B"));
    history.Add(Edit("C"));
    log.clear();
    events.clear();

    history.UndoTo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C.revert", "B.revert"}));
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));

    log.clear();
    history.RedoTo(2);
    EXPECT_EQ(log, (std::vector<std::string>{"B.reapply"}));
    history.UndoTo(1);
    log.clear();
    history.RedoTo(3);
    EXPECT_EQ(log, (std::vector<std::string>{"B.reapply", "C.reapply"}));
    EXPECT_EQ(Statuses(), (std::vector<S>{S::History, S::History, S::History, S::Current}));

    log.clear();
    history.UndoTo(0);
    EXPECT_EQ(log, (std::vector<std::string>{"C.revert", "B.revert", "A.revert"}));
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Current, S::Undone, S::Undone, S::Undone}));
}

// No entry has id 42, so UndoTo runs down to the marker, which stays, and RedoTo runs until the
// redo stack is empty.
TEST_F(HistoryFixture, JumpsToAnIdOffTheirWayStopAtTheEnd) {
    history.Add(Edit("A"));
    history.Add(Edit("B"));
    history.UndoTo(42);
    EXPECT_EQ(Ids(history.UndoStack), (std::vector<int32_t>{0}));
    history.RedoTo(42);
    EXPECT_EQ(Ids(history.UndoStack), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(history.RedoStack.empty());
}

// Add must run the edit before it drops the redo stack or takes an id; otherwise a failing edit
// would cost the user the undone A. NextId is 2 because the marker took 0, A took 1 and the failed
// adds took none.
TEST_F(HistoryFixture, FailingOrMissingEditLeavesTheStacksAlone) {
    history.Add(Edit("A"));
    history.Undo();
    EXPECT_THROW(history.Add(std::make_shared<LoggedEdit>("bad", log, true)), std::runtime_error);
    EXPECT_THROW(history.Add(nullptr), NullReferenceError);
    EXPECT_EQ(Ids(history.UndoStack), (std::vector<int32_t>{0}));
    EXPECT_EQ(Ids(history.RedoStack), (std::vector<int32_t>{1}));
    EXPECT_EQ(history.NextId, 2);
}

} // namespace EditHistoryTests
} // namespace Veltor::Common
