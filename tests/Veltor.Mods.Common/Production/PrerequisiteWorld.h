/*
 * Supplies the setting for tests that watch prerequisites change. Descriptors are added to the
 * inner world first, then Start() builds it and looks up the registry, and only then can Make()
 * create entities that the registry may react to.
 */
#pragma once

// A rules world whose viewer carries a PrerequisiteRegistry, with entities
// made from descriptors for a chosen owner, and a watcher that writes down
// what it is told.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

#include "../Helpers/RulesWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

struct RecordingWatcher final : EntryRegistryListener {
    std::vector<std::string> Log;
    void SwitchOn(const std::string& key) override { Log.push_back("Available " + key); }
    void SwitchOff(const std::string& key) override { Log.push_back("Unavailable " + key); }
    void Hidden(const std::string& key) override { Log.push_back("Hidden " + key); }
    void Shown(const std::string& key) override { Log.push_back("Shown " + key); }
    // Hands over the log and leaves it empty, so each call returns just what was reported since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(Log, {}); }
};

struct PrerequisiteWorld {
    PrerequisiteWorld() {
        w.viewerFaction = "allies";
        // The lambda holds this and runs later, so the struct must not be copied or moved.
        w.viewerParts.push_back([this] { return std::make_unique<PrerequisiteRegistry>(w.World()); });
    }
    void Start() {
        w.Start();
        registry = w.viewer->ParticipantEntity()->GetOrDefault<PrerequisiteRegistry>();
    }
    SimEntity& Make(const std::string& descriptor, ParticipantObject* owner, std::shared_ptr<Object> extra = nullptr) {
        TypeIndexedSet inits;
        if (extra != nullptr) inits.Add(std::move(extra));
        inits.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w.World().CreateEntity(true, descriptor, inits);
        // The stored pointer keeps the entity alive after the local one goes, which keeps the
        // returned reference valid.
        w.kept.push_back(e);
        return *e;
    }
    RulesWorld w;
    // Null until Start() has run.
    PrerequisiteRegistry* registry = nullptr;
};

} // namespace Veltor::Common::Testing
