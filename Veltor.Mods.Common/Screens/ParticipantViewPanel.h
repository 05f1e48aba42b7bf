#pragma once

// The match screen's participant area: the local participant's widgets, or
// the observer's without a local participant, with the two widgets every
// viewer gets below them. Once the local participant's outcome is decided
// the view switches to the observer's after the participant's match-end
// delay. When the match ends the top window closes (unless it is the match
// screen itself), the second area empties, the outcome video plays and the
// view's menu button opens the menu by itself.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ParticipantViewPanel final : public WidgetLogic {
public:
    // The frame child, the participant area and the second area in it, and
    // the view container in the participant area.
    static constexpr std::string_view FrameId = "PARTICIPANT_FRAME";
    static constexpr std::string_view ParticipantAreaId = "PARTICIPANT_AREA";
    static constexpr std::string_view SecondAreaId = "SECOND_AREA";
    static constexpr std::string_view ViewContainerId = "VIEW_CONTAINER";
    // What is loaded.
    static constexpr std::string_view ParticipantWidgetId = "PARTICIPANT_VIEW";
    static constexpr std::string_view ObserverWidgetId = "OBSERVER_VIEW";
    static constexpr std::string_view FirstCommonWidgetId = "PARTICIPANT_AREA_NOTICES";
    static constexpr std::string_view SecondCommonWidgetId = "PARTICIPANT_AREA_TIMERS";
    // The menu button a loaded view may hold.
    static constexpr std::string_view MenuButtonId = "MENU_BUTTON";
    static constexpr std::string_view WorldArgument = "world";

    // NullReferenceError for a missing frame, area or view container.
    ParticipantViewPanel(WidgetNode& widget, SimulationWorld& world);
    ~ParticipantViewPanel() override;
    ParticipantViewPanel(const ParticipantViewPanel&) = delete;
    ParticipantViewPanel& operator=(const ParticipantViewPanel&) = delete;

    static std::unique_ptr<ParticipantViewPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ParticipantViewPanel>(widget, world);
    }

    // Schedules the observer switch once the local participant's outcome is
    // decided (only with a local participant).
    void Tick() override;

    bool WatchesOutcome() const noexcept { return watchesOutcome_; }
    bool SwitchScheduled() const noexcept { return done_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    void MatchEnded();

    WidgetNode* widget_;
    SimulationWorld& world_;
    WidgetNode* secondArea_;
    WidgetNode* viewContainer_;
    bool watchesOutcome_ = false;
    bool done_ = false;
    // The world's own entity: the handler goes only while the world lives.
    std::weak_ptr<SimEntity> worldToken_;
    std::optional<EventHandlerId> endHandler_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
