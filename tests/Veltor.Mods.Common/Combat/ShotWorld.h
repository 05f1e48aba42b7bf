#pragma once

// What the flying shots' tests share: a warhead that keeps every impact,
// and a world part that offers the sprite sequences of a small image set
// ("shell" with "idle", "open" and "fly"; "smoke" with "a" and "b"), as a
// shown world's presenter does.

#include "Veltor.Game/Graphics/SequenceCache.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/ImpactArgs.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WarheadDefinition.h"
#include "Veltor.Mods.Common/Combat/ImpactSpriteSequences.h"

#include "TestSupport/CountedSequences.h"
#include "TestSupport/TestFrames.h"

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {

class ImpactLog final : public WarheadDefinition {
public:
    struct Hit {
        CommandTarget Target;
        ImpactArgs Args;
        int64_t Frame = 0;
    };
    explicit ImpactLog(const SimulationWorld* world = nullptr) : world_(world) {}
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override {
        Hits.push_back({target, args, world_ != nullptr ? static_cast<int64_t>(world_->FrameNumber()) : 0});
    }
    std::vector<Hit> Hits;

private:
    const SimulationWorld* world_;
};

class ShotSequences {
public:
    ShotSequences() {
        graphics_.sequenceLoader = &loader_;
        graphics_.sequenceFiles = {"sequences.yaml"};
        graphics_.files.Set("sequences.yaml", "shell:\n    idle:\n        Length: 2\n    open:\n        Length: 2\n"
                                              "    fly:\n        Length: 3\n"
                                              "smoke:\n    a:\n        Length: 2\n    b:\n        Length: 2\n");
        cache_ = std::make_unique<SequenceCache>(graphics_.Files(), graphics_, nullptr, nullptr);
    }
    const SequenceCache& Cache() const { return *cache_; }

    // The world part to add to a test world's parts.
    std::unique_ptr<Object> Part() const { return std::make_unique<Offer>(*cache_); }

private:
    class Offer final : public Object, public ImpactSpriteSequences {
    public:
        explicit Offer(const SequenceCache& cache) : cache_(&cache) {}
        const SequenceCache& Sequences() const override { return *cache_; }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info =
                TypeInfo::Describe<Offer>("ShotTestSequences").Interface<ImpactSpriteSequences>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }

    private:
        const SequenceCache* cache_;
    };

    ::Veltor::Testing::TestGraphicsContent graphics_;
    ::Veltor::Testing::CountedLoader loader_;
    std::unique_ptr<SequenceCache> cache_;
};

} // namespace Veltor::Common::Testing
