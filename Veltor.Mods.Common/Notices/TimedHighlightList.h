#pragma once

// The timed highlights of the world entity: markers that notices, effects
// and scripts raise at world positions for the radar to show for a while.
// A marker's condition is asked once, when it is added: when it holds, the
// marker's position becomes LastPosition (where "jump to the last event"
// goes). The marker is kept either way. Markers shrink and spin each tick
// and end after their duration; callers that replace their marker keep the
// handle Add returns and Remove it. Cosmetic state, not hashed.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Notices/TimedHighlight.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class TimedHighlightListConfig;

class TimedHighlightList final : public Object, public TickingComponent {
public:
    // With the default sizes and spin.
    TimedHighlightList();
    // The configuration must outlive the list.
    explicit TimedHighlightList(const TimedHighlightListConfig& config);

    // ArgumentNullError for a missing condition.
    std::shared_ptr<TimedHighlight> Add(const std::function<bool()>& condition, Int3Position position, ArgbColor colour,
                                        int32_t duration);
    // Takes the marker out before its time; nothing for null or a marker
    // not in the list. LastPosition stays as it is.
    void Remove(const TimedHighlight* marker);

    // Each marker lives one tick more; those whose duration is reached end.
    void Tick(SimEntity& entity) override;
    void Tick();

    // In the order added.
    const std::vector<std::shared_ptr<TimedHighlight>>& Markers() const noexcept { return markers_; }
    const std::optional<Int3Position>& LastPosition() const noexcept { return lastPosition_; }
    const TimedHighlightListConfig& Config() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TimedHighlightListConfig* config_;
    std::vector<std::shared_ptr<TimedHighlight>> markers_;
    std::optional<Int3Position> lastPosition_;
};

} // namespace Veltor::Common
