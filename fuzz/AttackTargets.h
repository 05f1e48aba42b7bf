#pragma once

// The targets the attack command fuzzers choose from by one byte: none, an
// enemy, an ally, the subject itself, a destroyed unit, a frozen image of
// the enemy (its owner known or not), terrain on the map and terrain off
// it; and the command names they send.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include "RunTwiceAlike.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Fuzzing {

struct AttackTargets {
    // Once the world has started: two units of the kind (one enemy, one
    // ally), a third destroyed, and the viewer's image of the enemy.
    void Prepare(Common::Testing::RulesWorld& w, const std::string& kind) {
        enemy = w.Described(kind, w.enemy);
        ally = w.Described(kind, w.ally);
        SimEntity* destroyed = w.Described(kind, w.enemy);
        gone = CommandTarget::Entity(destroyed->shared_from_this());
        destroyed->Destroy();
        // An image needs a cell its viewer has explored.
        int eye = 0;
        const ProjectedMapCoord cells[] = {{3, 3}};
        w.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{3, 3}});
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        image = std::make_shared<FrozenImage>(enemy->shared_from_this(), nullptr, cells, *w.viewer, false);
        w.visibility->RemoveSource(&eye);
        image->SetShown(true);
        image->Refresh();
        w.frozen->Add(image);
        enemyOwner = w.enemy;
    }

    CommandTarget Of(uint8_t code, SimEntity& subject) {
        switch (code % 9) {
        case 0: return CommandTarget::None;
        case 1: return CommandTarget::Entity(enemy->shared_from_this());
        case 2: return CommandTarget::Entity(ally->shared_from_this());
        case 3: return CommandTarget::Entity(subject.shared_from_this());
        case 4: return gone;
        case 5: return CommandTarget::Frozen(image);
        case 6: image->SetOwner(code >= 128 ? nullptr : enemyOwner); return CommandTarget::Frozen(image);
        case 7: return CommandTarget::Position(Int3Position(1024 + code * 16, 1024 + code * 8, 0));
        default: return CommandTarget::Position(Int3Position(-40000 + code * 999, 90000, -5000));
        }
    }

    static std::string CommandName(uint8_t code) {
        static const char* const names[] = {"Attack", "ForceAttack", "Stop", "Move", ""};
        return names[code % 5];
    }

    SimEntity* enemy = nullptr;
    SimEntity* ally = nullptr;
    CommandTarget gone;
    std::shared_ptr<FrozenImage> image;
    ParticipantObject* enemyOwner = nullptr;
};

} // namespace Veltor::Fuzzing
