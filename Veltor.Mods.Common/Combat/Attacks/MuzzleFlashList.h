#pragma once

// The muzzle flashes an attack shows where its passengers fire: each plays
// the mount's flash sequence once on the passenger's image, where it fired,
// and goes when the sequence ends.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class SpriteAnimation;
} // namespace Veltor

namespace Veltor::Common {

class SpriteImageSource;

class MuzzleFlashList {
public:
    struct Flash {
        std::unique_ptr<SpriteAnimation> Animation;
        Int3Position Position;
        ~Flash();
    };

    // The image a passenger's flash plays on: its sprites' image, or its
    // kind's name without any.
    static std::string PassengerImage(const SimEntity& passenger, SpriteImageSource* sprites);

    // Nothing while the world shows no sequences or the image is empty.
    void Add(const SimulationWorld& world, const std::string& image, const std::string& sequence, Int3Position at,
             TurnAngle yaw);
    // One step of every flash; a flash whose sequence ended goes.
    void Tick();
    RenderableList Renderables(const WorldDrawView& view, std::string_view paletteName) const;

    const std::vector<std::shared_ptr<Flash>>& Flashes() const noexcept { return flashes_; }
    bool Empty() const noexcept { return flashes_.empty(); }

private:
    std::vector<std::shared_ptr<Flash>> flashes_;
};

} // namespace Veltor::Common
