/*
 * Builds the rules, the sequence cache and the entities that overlay tests draw with. The rules
 * callback handed to the shown world captures this object and reads the sprite config and the
 * listed parts from it, while the constructor body fills in the image name, the sequence text and
 * the cache. After that Make creates entities, Spot reaches their position part and TickSprites
 * moves their animations on.
 */
#pragma once

// A shown world for the overlay components of the sprite body: the image
// "tank" (and "hatch", "shadow") with the sequences the overlays play, and
// one kind "thing": a spot, a sprite body and the configurations the test
// lists, in that order. Change the configurations before the first Make.

#include "Veltor.Game/Graphics/SequenceCache.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Rendering/SpriteBody.h"
#include "Veltor.Mods.Common/Rendering/SpriteBodyConfig.h"

#include "ShownEffectWorld.h"
#include "SpriteBodyWorld.h"

#include <memory>
#include <vector>

namespace Veltor::Testing {

struct SpriteOverlayWorld {
    explicit SpriteOverlayWorld(std::vector<std::shared_ptr<ComponentConfig>> parts)
        : parts_(std::move(parts)), shown([this](DescriptorTable& rules) {
              // The factory reads shown.sequences when it runs, not when it is added, since the
              // cache is only set at the end of this constructor.
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<BodyTestSequences>(shown.sequences);
                        }});
              // The spot config comes first because Spot() takes component 0 of the entity.
              std::vector<std::shared_ptr<ComponentConfig>> configs{
                  std::make_shared<FactoryConfig>(Makes<BodyTestSpot>()), sprites};
              configs.insert(configs.end(), parts_.begin(), parts_.end());
              rules.AddConfigs("thing", std::move(configs));
          }) {
        sprites->Image = "tank";
        // Each heavy- sequence has the length of its plain twin (idle 4, move 2, linked 5), so a
        // frame index stays in range when one replaces the other.
        shown.graphics.files.Set("sequences.yaml", "tank:\n"
                                                   "    idle:\n        Length: 4\n"
                                                   "    heavy-idle:\n        Length: 4\n"
                                                   "    make:\n        Length: 3\n"
                                                   "    move:\n        Length: 2\n"
                                                   "    heavy-move:\n        Length: 2\n"
                                                   "    active:\n        Length: 2\n"
                                                   "    lights:\n        Length: 3\n"
                                                   "    linked:\n        Length: 5\n"
                                                   "    heavy-linked:\n        Length: 5\n"
                                                   "hatch:\n"
                                                   "    open:\n        Length: 3\n"
                                                   "    loop:\n        Length: 2\n"
                                                   "    close:\n        Length: 2\n"
                                                   "shadow:\n"
                                                   "    idle:\n        Length: 2\n");
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
    }

    SimulationWorld& World() { return shown.World(); }
    // Keeps a shared pointer to the entity, so it stays alive even when the caller drops the
    // returned one.
    std::shared_ptr<SimEntity> Make(const TypeIndexedSet& inits = TypeIndexedSet{}) {
        std::shared_ptr<SimEntity> entity = World().CreateEntity(true, "thing", inits);
        entities.push_back(entity);
        return entity;
    }
    BodyTestSpot& Spot(const SimEntity& entity) { return *TypeCast<BodyTestSpot>(entity.Components()[0].get()); }
    // The sprite body ticks every registered animation.
    void TickSprites(SimEntity& entity, int n = 1) {
        // Only this entity's body ticks; the world's own tick is not run.
        for (int i = 0; i < n; ++i) entity.Get<Common::SpriteBody>().Tick(entity);
    }

    // Declared before shown, as is parts_, because the callback given to shown's constructor uses
    // both. Members are initialised in the order of declaration.
    std::shared_ptr<Common::SpriteBodyConfig> sprites = std::make_shared<Common::SpriteBodyConfig>();

private:
    std::vector<std::shared_ptr<ComponentConfig>> parts_;

public:
    ShownEffectWorld shown;
    // Declared after shown, so these pointers are released before the world goes.
    std::vector<std::shared_ptr<SimEntity>> entities;
};

} // namespace Veltor::Testing
