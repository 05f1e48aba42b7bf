/*
 * Builds a whole simulation world in the constructor of ObjectivesWorld, from the table of
 * descriptors up to the participants' own entities. Tests then call methods on a list, which reach
 * ObjectiveLog on that participant's entity and OutcomeRecord on the world entity, and both leave
 * text to compare. Work put off by the lists stays in the shared queue until RunDelayed is called.
 * The world and its parts are given addresses of other members, so the order in which the members
 * are declared matters.
 */
#pragma once

// A small map world for the objective tests, with a command manager that
// takes every command and a world entity that records notices: participants
// "a" and "b" are allies, "c" their enemy. Each participant's own entity carries an
// IndexedEntryList of one shared configuration and an observer that writes
// every entry and outcome call to one log. The shared delayed-action queue
// is a fresh one for every fixture.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/ObjectiveObservers.h"

#include "../Helpers/NoticeLog.h"
#include "../Helpers/RulesWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Counts commands and does nothing else with them, so an issued command has no effect on the
// world. The remaining answers are fixed: no replay, frame 0 and no lobby options.
class TakingManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override { ++Issued; }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    int Issued = 0;
};

// The world entity's record of every outcome set, "<participant> <outcome>".
class OutcomeRecord final : public Object, public ParticipantOutcomeListener {
public:
    void OutcomeChanged(SimulationWorld&, ParticipantObject& p) override {
        // Reads the outcome from the participant during the call, so it must be set before
        // listeners are told. A win is written as 1 and a loss as 2.
        Seen.push_back(p.InternalName() + " " + std::to_string(p.Outcome()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OutcomeRecord>("ObjectiveTestOutcomes").Interface<ParticipantOutcomeListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> Seen;
};

// Entry calls and outcome calls share one log, so a test can check that an entry's line precedes
// the outcome it causes. Entries read like "a completed 2", outcomes like "a won".
class ObjectiveLog final : public Object, public ObjectiveEntryObserver, public ParticipantOutcomeObserver {
public:
    explicit ObjectiveLog(std::vector<std::string>& log) : log_(&log) {}
    void OnEntryAdded(ParticipantObject& p, int32_t i) override { Write(p, "added", i); }
    void OnEntryCompleted(ParticipantObject& p, int32_t i) override { Write(p, "completed", i); }
    void OnEntryFailed(ParticipantObject& p, int32_t i) override { Write(p, "failed", i); }
    void OnParticipantWon(ParticipantObject& p) override { log_->push_back(p.InternalName() + " won"); }
    void OnParticipantLost(ParticipantObject& p) override { log_->push_back(p.InternalName() + " lost"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ObjectiveLog>("ObjectiveTestLog")
                                          .Interface<ObjectiveEntryObserver>()
                                          .Interface<ParticipantOutcomeObserver>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Write(ParticipantObject& p, const char* what, int32_t index) {
        log_->push_back(p.InternalName() + " " + what + " " + std::to_string(index));
    }
    std::vector<std::string>* log_;
};

// Must stay at the address where it was built: the lists are given the address of config, the log
// parts that of log, and the world that of manager.
struct ObjectivesWorld {
    // Components each participant's entity gets after its list and log.
    using ExtraParts = std::function<std::vector<std::unique_ptr<Object>>(ParticipantObject&, IndexedEntryList&)>;

    explicit ObjectivesWorld(IndexedEntryListConfig listConfig = {}, ExtraParts extra = {},
                             std::vector<int32_t> teams = {0, 0, 0})
        : config(listConfig), table(WorldTable()), lookup(table), content(lookup),
          owned(std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(content, 8, 8, "1,1,6,6"), &manager,
                                                  WorldKind::Match)),
          world(*owned) {
        // Drops actions left by an earlier fixture, so that Delayed counts only what this world
        // has queued.
        ReplaceSharedDelayedActionQueue();
        notices = &world.WorldEntity()->Get<NoticeLog>();
        outcomes = &world.WorldEntity()->Get<OutcomeRecord>();
        std::vector<std::unique_ptr<ParticipantObject>> all;
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            ParticipantSetup setup;
            setup.InternalName = names[i];
            setup.DisplayName = names[i];
            // Gives a bit 1, b bit 2 and c bit 4. The masks set below are built from these, so
            // changing the order of the names changes who is allied with whom.
            setup.OwnMask = 1ULL << i;
            // Throws when fewer than three teams are given.
            setup.Team = teams.at(static_cast<std::size_t>(i));
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
        }
        // Taken before the vector is moved into the world. The objects themselves do not move, so
        // the pointers remain valid afterwards.
        a = all[0].get();
        b = all[1].get();
        c = all[2].get();
        a->SetAlliedMask(2);
        b->SetAlliedMask(1);
        a->SetHostileMask(4);
        b->SetHostileMask(4);
        // 3 is a's bit 1 together with b's bit 2, so c is hostile to both.
        c->SetHostileMask(3);
        world.SetParticipants(std::move(all), a);
        for (ParticipantObject* p : {a, b, c}) {
            auto list = std::make_unique<IndexedEntryList>(&config, p);
            // Ownership of the list passes to the parts in the next step; this reference still
            // lets the extra parts be built around it.
            IndexedEntryList& kept = *list;
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::move(list));
            parts.push_back(std::make_unique<ObjectiveLog>(log));
            if (extra)
                for (auto& more : extra(*p, kept)) parts.push_back(std::move(more));
            // Entities are built one after another, so while the extra parts for a are made, b and
            // c have no entity or list yet.
            p->BuildParticipantEntity(std::move(parts));
        }
    }

    // The participant's entity must already carry its list, since the result is dereferenced
    // unchecked.
    static IndexedEntryList& List(ParticipantObject* p) { return *EntryListOf(p); }
    // Runs what the queue holds that is due by then.
    static void RunDelayed(int32_t afterMilliseconds) {
        // The clock itself is not moved. Actions due later than the given time stay in the queue.
        SharedDelayedActionQueue()->RunDue(NowMilliseconds() + afterMilliseconds);
    }
    static std::size_t Delayed() { return SharedDelayedActionQueue()->Count(); }

    // Static because the constructor calls it while the members are still being set up. The
    // constructor later fetches both parts from the world entity, so this descriptor has to name
    // them.
    static ReadOnlyLookup::Table WorldTable() {
        ReadOnlyLookup::Table t;
        t.Set("world", EntityDescriptor::FromConfigs(
                           "world", {std::make_shared<MadeBy>([] { return std::make_unique<NoticeLog>(); }),
                                     std::make_shared<MadeBy>([] { return std::make_unique<OutcomeRecord>(); })}));
        return t;
    }

    // One object for all three lists, so a change made here after construction is not limited to
    // one participant.
    IndexedEntryListConfig config;
    std::vector<std::string> log;
    TakingManager manager;
    ReadOnlyLookup::Table table;
    ReadOnlyLookup lookup;
    ::Veltor::Testing::DescriptorMapContent content;
    // Declared after everything the world is built from and therefore destroyed first. The
    // reference below is bound to it and must come after it.
    std::unique_ptr<SimulationWorld> owned;
    SimulationWorld& world;
    NoticeLog* notices = nullptr;
    OutcomeRecord* outcomes = nullptr;
    // Not owned; the world holds the participants, so these are valid only as long as it exists.
    ParticipantObject* a = nullptr;
    ParticipantObject* b = nullptr;
    ParticipantObject* c = nullptr;
};

} // namespace Veltor::Common::Testing
