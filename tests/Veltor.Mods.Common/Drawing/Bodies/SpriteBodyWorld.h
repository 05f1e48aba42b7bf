/*
 * Builds a small world from component configs, sequence text and entity kinds, so that a test can
 * adjust the configs, call Unit and look at the resulting body. The kinds are registered as
 * factories that use the configs when an entity is created, not when the struct is built.
 * BodyTestSpot supplies position and health, and a test steers it by writing its fields.
 * Components reach the sequence cache through BodyTestSequences, which looks the cache up on each
 * call.
 */
#pragma once

// A shown world for the sprite body tests: the image "tank" with a default
// loop, damage-state variants and one-shot sequences, offered to the rules
// components through the world entity, and "unit" entities with a sprite
// body (and, when given, a body animation) standing at a settable point.

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

#include "../../Effects/ShownEffectWorld.h"

#include <memory>

namespace Veltor::Testing {

// ApplyDamage does nothing, so damageState changes when a test writes it, and writing it notifies
// no component. State 32 counts as dead.
class BodyTestSpot final : public Object, public PositionSource, public HealthSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<BodyTestSpot>("BodyTestSpot").Interface<PositionSource>().Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return {}; }
    Int3Position CenterPosition() const override { return at; }
    bool IsDead() const override { return damageState == 32; }
    int32_t DamageState() const override { return damageState; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}

    Int3Position at{1536, 1536, 0};
    int32_t damageState = 1;
};

class BodyTestSequences final : public Object, public Common::ImpactSpriteSequences {
public:
    explicit BodyTestSequences(const std::unique_ptr<SequenceCache>& cache) : cache_(&cache) {}
    const SequenceCache& Sequences() const override { return **cache_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<BodyTestSequences>("BodyTestSequences").Interface<Common::ImpactSpriteSequences>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Points at the owning pointer rather than at the cache, so this object may be made before the
    // cache and follows a later assignment. The cache must be set by the first call of Sequences,
    // and the owner must outlive this object.
    const std::unique_ptr<SequenceCache>* cache_;
};

struct SpriteBodyWorld {
    SpriteBodyWorld()
        : shown([this](DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<BodyTestSequences>(shown.sequences);
                        }});
              // The spot is the first component in both kinds, because Spot() takes component 0
              // without searching.
              rules.Add("unit", {Makes<BodyTestSpot>(), [this](EntityInitContext& c) { return sprites->Create(c); }});
              rules.Add("bodied", {Makes<BodyTestSpot>(), [this](EntityInitContext& c) { return sprites->Create(c); },
                                   [this](EntityInitContext& c) { return body->Create(c); }});
          }) {
        // Of the tank sequences, idle alone has heavy and light variants, so a damaged body has no
        // variant of make, fire or drive to change to.
        shown.graphics.files.Set("sequences.yaml", "tank:\n"
                                                   "    idle:\n        Length: 4\n"
                                                   "    heavy-idle:\n        Length: 4\n"
                                                   "    light-idle:\n        Length: 4\n"
                                                   "    make:\n        Length: 3\n"
                                                   "    fire:\n        Length: 2\n"
                                                   "    drive:\n        Length: 5\n"
                                                   "fx:\n"
                                                   "    loop:\n        Length: 4\n");
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
    }

    // "unit": a spot and a sprite body; "bodied": also the body animation.
    std::shared_ptr<SimEntity> Unit(const std::string& kind = "unit", const TypeIndexedSet& inits = TypeIndexedSet{}) {
        std::shared_ptr<SimEntity> entity = shown.World().CreateEntity(true, kind, inits);
        // Keeps the entity alive for the life of the fixture, even if the test drops the returned
        // pointer.
        entities.push_back(entity);
        return entity;
    }
    BodyTestSpot& Spot(const SimEntity& entity) { return *TypeCast<BodyTestSpot>(entity.Components()[0].get()); }

    // Change before the first Unit.
    std::shared_ptr<Common::SpriteBodyConfig> sprites = std::make_shared<Common::SpriteBodyConfig>();
    std::shared_ptr<Common::BodyAnimationConfig> body = std::make_shared<Common::BodyAnimationConfig>();
    // Declared after the configs, which its factories use, and before the entities, which are
    // therefore released first. The factories capture this, so the struct must stay where it was
    // constructed.
    ShownEffectWorld shown;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

} // namespace Veltor::Testing
