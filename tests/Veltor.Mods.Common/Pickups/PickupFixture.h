/*
 * Supplies the recorders and the start-up order that the pickup tests share. A test adds its
 * descriptors first and then calls Begin, which starts the world, looks up the notice recorder and
 * builds the ally's participant entity with its registry and account. The pointers to these are
 * null until then. At places entities afterwards, since it needs the running world.
 */
#pragma once

// A world for the pickup tests: boxes are built from descriptors the test
// adds, the world entity records the notices, and the ally's participant
// entity has an entry registry whose satisfied names the test sets.

#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include "../Helpers/RulesWorld.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Keeps what was sent instead of playing it. The participant is dropped, so a test sees how many
// notices went out but not to whom.
class PickupNotices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject&, std::string_view channel, std::string_view name,
                          std::string_view) override {
        spoken.push_back(std::string(channel) + ":" + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject&, std::string_view text) override {
        shown.push_back(std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PickupNotices>("PickupNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> spoken;
    std::vector<std::string> shown;
};

class PickupEntries final : public Object, public EntryRegistry {
public:
    void Add(const std::string&, const std::vector<std::string>&, int32_t, EntryRegistryListener&) override {}
    void RemoveFor(const std::string&) override {}
    // True when each name is in satisfied, hence also for an empty list.
    bool ForEachMatching(const std::vector<std::string>& names) const override {
        return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return satisfied.contains(n); });
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PickupEntries>("PickupEntries").Interface<EntryRegistry>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::set<std::string> satisfied;
};

struct PickupWorld : RulesWorld {
    // Starts the world with the descriptors added before.
    void Begin() {
        // Queued before Start so that the world entity already has the recorder when it is looked
        // up.
        worldParts.push_back([] { return std::make_unique<PickupNotices>(); });
        Start();
        notices = World().WorldEntity()->GetOrDefault<PickupNotices>();
        std::vector<std::unique_ptr<Object>> own;
        own.push_back(std::make_unique<PickupEntries>());
        // The account needs an entity when it is constructed, before the participant entity
        // exists, so a unit of the ally takes that role.
        SimEntity* holder = Unit(ally, Int3Position(512, 512, 0));
        own.push_back(std::make_unique<ResourceAccount>(&accountConfig, *holder));
        // Taken before the vector is moved away; the move hands on the owning pointers but leaves
        // the account at its address.
        account = static_cast<ResourceAccount*>(own.back().get());
        ally->BuildParticipantEntity(std::move(own));
        entries = ally->ParticipantEntity()->GetOrDefault<PickupEntries>();
    }
    // An entity of the descriptor at the position.
    SimEntity* At(const std::string& name, Int3Position at, ParticipantObject* owner = nullptr) {
        TypeIndexedSet none;
        auto e = World().CreateEntityInWorld(name, none);
        e->SetOwner(owner);
        // The descriptor must provide a Spot, as SpotConfig does; the position given here replaces
        // the one its factory set.
        e->Get<Spot>().at = at;
        return File(e, owner);
    }

    PickupNotices* notices = nullptr;
    PickupEntries* entries = nullptr;
    ResourceAccountConfig accountConfig;
    ResourceAccount* account = nullptr;
};

inline std::shared_ptr<ComponentConfig> SpotConfig() {
    return std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2560, 2560, 0)); });
}

} // namespace Veltor::Common::Testing
