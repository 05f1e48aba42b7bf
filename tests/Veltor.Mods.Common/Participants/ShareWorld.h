#pragma once

// The objectives world with a share-of-providers condition on every
// participant (of the shared configuration, which a test sets before it
// builds the world): a and b are allies, c their enemy, and each keeps one
// entity in the game. Provider() adds a provider of an owner.

#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantKeeper.h"
#include "Veltor.Mods.Common/Participants/ShareOfProviders.h"
#include "Veltor.Mods.Common/Participants/ShareProvider.h"

#include "ObjectivesFixture.h"

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {

class ShareKeeper final : public Object, public ParticipantKeeper {
public:
    bool CountsForAlternative() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ShareKeeper>("ShareTestKeeper").Interface<ParticipantKeeper>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct ShareWorld : ObjectivesWorld {
    ShareWorld() : ObjectivesWorld({}, Extra(*this)) {
        NotificationLog::Reset();
        for (ParticipantObject* p : {a, b, c}) Own(p, std::make_unique<ShareKeeper>());
        log.clear();
    }
    static ExtraParts Extra(ShareWorld& self) {
        return [&self](ParticipantObject& p, IndexedEntryList& list) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<ShareOfProviders>(&self.shareConfig, self.world, &p, list, false));
            parts.push_back(std::make_unique<ParticipantExperience>());
            return parts;
        };
    }
    static ShareOfProviders& Share(ParticipantObject* p) { return p->ParticipantEntity()->Get<ShareOfProviders>(); }
    SimEntity* Own(ParticipantObject* owner, std::unique_ptr<Object> part) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(part));
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        e->SetOwner(owner);
        kept.push_back(e);
        return e.get();
    }
    SimEntity* Provider(ParticipantObject* owner) { return Own(owner, std::make_unique<ShareProvider>(nullptr)); }
    void TickA(int times = 1) {
        for (int i = 0; i < times; ++i) Share(a).Tick(*a->ParticipantEntity());
    }

    // Read by the factories while the base is built.
    static inline ShareOfProvidersConfig shareConfig;
    std::vector<std::shared_ptr<SimEntity>> kept;
};

} // namespace Veltor::Common::Testing
