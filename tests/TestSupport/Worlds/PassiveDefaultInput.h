#pragma once

// Gives a world the passive input mode as its default input mode (from a
// small manifest of its own) and the game settings, so that tests can enter
// and leave input modes. Keep it alive as long as the world.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <memory>

namespace Veltor {
class GameSettings;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Testing {

class PassiveDefaultInput {
public:
    void Use(SimulationWorld& world, const GameSettings& settings);

private:
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
};

} // namespace Veltor::Testing
