#pragma once

// Receives the participant's placement commands on its own entity. It does
// not place at once: each of the three placement commands queues a
// PlacementCompletionTask for the end of the frame, after every component
// has ticked. When a placement lets the local participant build more kinds
// of things than before, the task raises the new-options flag, and some
// frames later the component speaks its notice to the owner. The flag and
// the counts are the local device's own and play no part in the
// simulation.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class PlacementCommandComponentConfig final : public ComponentConfig {
public:
    // Frames between the flag going up and the notice.
    int32_t NoticeDelay = 10;
    // The spoken notice; none when empty.
    std::string NewOptionsNotice = "NewOptions";

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PlacementCommandComponent final : public Object, public CommandReceiver, public TickingComponent {
public:
    // The three placement commands; the task treats any other that reaches
    // it as a single placement. The target text names the descriptor, the
    // extra data is the producer's ID, bits 31..20 of the extra cell a
    // variant number (from 1; 0 for none) and the target the cell.
    static constexpr std::string_view LinePlacementCommand = "PlaceLine";
    static constexpr std::string_view PlugPlacementCommand = "PlacePlug";
    static constexpr std::string_view SinglePlacementCommand = "PlaceStructure";
    static constexpr std::string_view NotificationChannel = "Speech";

    explicit PlacementCommandComponent(const PlacementCommandComponentConfig& config) : config_(config) {}

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    // Speaks the notice once the flag has been up for the delay, then lowers
    // it.
    void Tick(SimEntity& entity) override;

    bool NewOptions() const noexcept { return newOptions_; }
    void SetNewOptions() noexcept { newOptions_ = true; }
    int32_t FramesWaited() const noexcept { return framesWaited_; }

    // 0 unless the participant is the world's local one; else the number of
    // distinct descriptors that the production queues of its entities list
    // as unlocked.
    static int32_t CountBuildableOptions(const ParticipantObject* participant);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PlacementCommandComponentConfig& config_;
    bool newOptions_ = false;
    int32_t framesWaited_ = 0;
};

} // namespace Veltor::Common
