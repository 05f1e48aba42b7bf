#pragma once

// The logic of a bar of four buttons that set the state level (0 to 3) of
// the selected entities of the local participant: button i sets level i.
// A button is hidden (and disabled) while no selected own entity has a
// component that shows in the bar, and highlighted while one such enabled component is at
// its level. A click shows the new level at once on the enabled components
// and sends the level command for every component, enabled or not.
//
// What the selection offers is cached and rebuilt only when the selection's
// change count moves (the disabled queries rebuild; the highlights read the
// cache). Every button is optional; a present one without its overlay
// picture is BindViewportOverlay's NullReferenceError.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class StateLevelComponent;

class StateLevelBarLogic final : public WidgetLogic {
public:
    static constexpr std::array<std::string_view, 4> ButtonIds = {"STATE_LEVEL_0", "STATE_LEVEL_1", "STATE_LEVEL_2",
                                                                  "STATE_LEVEL_3"};
    static constexpr std::string_view LevelCommandName = "SetStateLevel";
    static constexpr std::string_view WorldArgument = "world";

    struct LevelPair {
        std::shared_ptr<SimEntity> Entity;
        StateLevelComponent* Component;
    };

    // NullReferenceError when the world keeps no selection.
    StateLevelBarLogic(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<StateLevelBarLogic> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<StateLevelBarLogic>(widget, world);
    }

    void BindButton(ClickableControl& button, int32_t level);
    // Rebuilds the pairs when the selection's change count moved.
    void RefreshSelection();
    // Shows the level at once and sends the level command for every pair.
    void SetLevel(int32_t level);
    // Owned by the local participant and in the world; a dead entity counts.
    bool IsOwnedEntity(const SimEntity& entity) const;

    const std::vector<LevelPair>& LevelPairs() const noexcept { return levelPairs_; }
    ClickableControl* Button(int32_t level) const noexcept { return buttons_.at(static_cast<size_t>(level)); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool IsHighlighted(int32_t level) const;

    SimulationWorld* world_;
    std::vector<LevelPair> levelPairs_;
    int32_t selectionStamp_ = 0;
    std::array<ClickableControl*, 4> buttons_{};
};

} // namespace Veltor::Common
