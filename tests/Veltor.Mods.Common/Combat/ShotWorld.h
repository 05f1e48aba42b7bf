#pragma once

// What the flying shots' tests share: a warhead that keeps every impact,
// and a world part that offers the sprite sequences of a small image set
// ("shell" with "idle", "open" and "fly"; "smoke" with "a" and "b"), as a
// shown world's presenter does.

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"

#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

#include "../Helpers/OfferedSequences.h"
#include "CombatWorld.h"
#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

class ShotSequences : public OfferedSequences {
public:
    ShotSequences()
        : OfferedSequences("shell:\n    idle:\n        Length: 2\n    open:\n        Length: 2\n"
                           "    fly:\n        Length: 3\n"
                           "smoke:\n    a:\n        Length: 2\n    b:\n        Length: 2\n") {}
};

// A world with a firer of the viewer at the muzzle, enemy victims placed
// before the start, and a weapon whose one warhead logs every impact.
class ShotTest : public ::testing::Test {
protected:
    // Adds a victim of 1000 hit points and a round body of radius 100.
    void Victim(const std::string& name, Int3Position at) {
        VictimKind kind;
        kind.at = at;
        AddVictimKind(w_, name, kind);
        victimNames_.push_back(name);
    }
    // Shown: the world offers the test sprite sequences.
    void Start(Int3Position muzzle, bool shown = false) {
        muzzle_ = muzzle;
        if (shown) w_.worldParts.push_back([this] { return sequences_.Part(); });
        w_.Start();
        for (const std::string& name : victimNames_) victims_.push_back(w_.Described(name, w_.enemy));
        firer_ = w_.Unit(w_.viewer, muzzle);
        // The viewer sees the whole map, so that shots are drawn.
        std::vector<MapCoord> all;
        for (int32_t v = 0; v < w_.World().Map()->Height(); ++v)
            for (int32_t u = 0; u < w_.World().Map()->Width(); ++u) all.emplace_back(u, v);
        w_.visibility->AddSource(&sight_, VisionSourceKind::Vision, all);
        w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
        auto log = std::make_shared<ImpactLog>(&w_.World());
        log_ = log.get();
        weapon_.warheads.push_back(log);
    }
    ProjectileArgs Shot(Int3Position aim, TurnAngle facing = TurnAngle(0)) const {
        ProjectileArgs args;
        args.Weapon = &weapon_;
        args.Firer = firer_->shared_from_this();
        args.Source = muzzle_;
        args.PassiveTarget = aim;
        args.Facing = facing;
        return args;
    }
    // Adds the shot to the world; it stays valid until it removes itself.
    template <class T>
    T& Add(std::unique_ptr<T> shot) {
        T& held = *shot;
        w_.World().AddEffect(std::move(shot));
        return held;
    }
    // Ticks until the first impact, at most limit ticks: the tick it came
    // on, or -1.
    int32_t RunToImpact(int32_t limit = 40) {
        const std::size_t before = log_->Hits.size();
        for (int32_t tick = 1; tick <= limit; ++tick) {
            w_.World().Tick();
            if (log_->Hits.size() > before) return tick;
        }
        return -1;
    }
    template <class T>
    int32_t CountEffects() {
        int32_t count = 0;
        for (const auto& effect : w_.World().Effects())
            count += dynamic_cast<const T*>(effect.get()) != nullptr ? 1 : 0;
        return count;
    }

    ShotSequences sequences_;
    RulesWorld w_;
    WeaponDefinition weapon_;
    std::vector<std::string> victimNames_;
    std::vector<SimEntity*> victims_;
    SimEntity* firer_ = nullptr;
    ImpactLog* log_ = nullptr;
    Int3Position muzzle_{};
    int sight_ = 0;
};

} // namespace Veltor::Common::Testing
