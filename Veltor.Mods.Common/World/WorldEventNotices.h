#pragma once

// Answers three world events with a notice for everyone watching, in the
// viewer's faction's variant, and an optional text line: the world has
// loaded (not while a saved game is caught up), a participant left and the
// match ended (neither during a replay). A component of the world entity.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class WorldEventNoticesConfig;

class WorldEventNotices final : public Object,
                                public WorldLoadedListener,
                                public ParticipantLeftListener,
                                public GameOverListener {
public:
    // The sound set whose notifications the notices are.
    static constexpr std::string_view NoticeCategory = "Speech";

    explicit WorldEventNotices(const WorldEventNoticesConfig& config) : config_(config) {}

    void OnFirstEvent(SimulationWorld& world);
    void OnSecondEvent(SimulationWorld& world);
    void OnThirdEvent(SimulationWorld& world);

    void WorldLoaded(SimulationWorld& world) override { OnFirstEvent(world); }
    void ParticipantLeft(SimEntity& entity, ParticipantObject& participant) override;
    void GameOver(SimulationWorld& world) override { OnThirdEvent(world); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static void Give(SimulationWorld& world, const std::string& notice, const std::string& text);

    const WorldEventNoticesConfig& config_;
};

} // namespace Veltor::Common
