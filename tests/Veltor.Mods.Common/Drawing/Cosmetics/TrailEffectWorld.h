/*
 * Runs one entity in a world and reports the sprite effects that each tick adds. The constructor
 * takes factories for the components under test and places them behind a fixed position and a
 * fixed heading. The entity is created on the first call of Mover, Spot or Facing, and later calls
 * return the same one. A test moves it through Spot or Facing, calls TickAndCount and looks at the
 * results with Fresh.
 */
#pragma once

// A shown world for the trail, death and ground-contact tests: the world
// entity offers the sprite sequences of "fx" (and "tank"), and the kind
// "mover" stands at a settable point with a settable facing, with the
// components the test hands it.

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include "../../Helpers/RulesWorld.h"
#include "../Bodies/SpriteBodyWorld.h"

#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Common::TrailEffectTesting {

// Has no turn speed and refuses to turn, so the facing changes only when something sets it.
class Heading final : public Object, public FacingMover {
public:
    TurnAngle Facing() const override { return facing; }
    void SetFacing(TurnAngle f) override { facing = f; }
    TurnAngle TurnSpeed() const override { return TurnAngle(0); }
    bool CanTurnNow() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Heading>("TrailTestHeading").Interface<FacingMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle facing;
};

struct TrailEffectWorld {
    using Factory = std::function<std::unique_ptr<Object>(EntityInitContext&)>;

    // The factories are copied into the lambda, so they do not depend on how long the
    // constructor's argument lives.
    explicit TrailEffectWorld(std::vector<Factory> parts)
        : shown([this, parts](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<Veltor::Testing::BodyTestSequences>(shown.sequences);
                        }});
              // The order matters: Spot() expects the position at index 0 and Facing() the heading
              // at index 1.
              std::vector<Factory> all{
                  [](EntityInitContext&) -> std::unique_ptr<Object> {
                      return std::make_unique<Testing::Spot>(Int3Position(2560, 2560, 0));
                  },
                  [](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<Heading>(); }};
              // Appended last, so that the tested parts do not move those two indexes.
              for (const Factory& part : parts) all.push_back(part);
              rules.Add("mover", all);
          }) {
        // The text must be in place before the cache below is built over these files.
        shown.graphics.files.Set("sequences.yaml", "fx:\n"
                                                   "    puff:\n        Length: 3\n"
                                                   "    die:\n        Length: 3\n"
                                                   "    die-fire:\n        Length: 3\n"
                                                   "    die-ice:\n        Length: 3\n"
                                                   "    gone:\n        Length: 3\n");
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
    }

    // Ticking the world does not create the mover, so a test that needs it present from the first
    // tick calls this beforehand.
    SimEntity& Mover() {
        if (mover == nullptr) mover = shown.World().CreateEntity(true, "mover", TypeIndexedSet{});
        return *mover;
    }
    Testing::Spot& Spot() { return *TypeCast<Testing::Spot>(Mover().Components()[0].get()); }
    Heading& Facing() { return *TypeCast<Heading>(Mover().Components()[1].get()); }

    // The effects added at the end of the last tick (they have not started).
    std::vector<const PositionedSpriteEffect*> Fresh() {
        // The pointers belong to the world's effects, so use them before a later tick can remove
        // an effect.
        std::vector<const PositionedSpriteEffect*> fresh;
        for (const std::unique_ptr<WorldEffect>& e : shown.World().Effects())
            if (const auto* sprite = dynamic_cast<const PositionedSpriteEffect*>(e.get()))
                if (!sprite->Started()) fresh.push_back(sprite);
        return fresh;
    }
    // Ticks the world once and counts the effects it added.
    std::size_t TickAndCount() {
        // An effect from an earlier tick has started by the time this tick ends, so it is not
        // counted twice.
        shown.World().Tick();
        return Fresh().size();
    }

    Veltor::Testing::ShownEffectWorld shown;
    // Declared after the world, so this reference is released first.
    std::shared_ptr<SimEntity> mover;
};

} // namespace Veltor::Common::TrailEffectTesting
