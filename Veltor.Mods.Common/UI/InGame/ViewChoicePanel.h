#pragma once

// The logic of the view choice panel: two choice buttons pick whose view of
// the match is shown (no participant first, then the world's participants
// by name) and which view mode applies, both kept in the world's
// WorldViewService. The panel shows only while the service is enabled, and
// not at all in a world without the service.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ListRowControl;
class WorldViewService;

class ViewChoicePanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ParticipantButtonId = "VIEW_PARTICIPANT";
    static constexpr std::string_view ModeButtonId = "VIEW_MODE";
    static constexpr std::string_view ListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr int32_t RowHeight = 30;
    static constexpr std::string_view NoParticipantText = "Nobody";
    static constexpr std::array<std::string_view, 2> ModeNames = {"Normal", "Alternate"};

    // What the callbacks share: the service, the two buttons (owned by the
    // widget tree) and the two option lists.
    struct State {
        WorldViewService* Service = nullptr;
        ChoiceButtonControl* ParticipantButton = nullptr;
        std::vector<ParticipantObject*> Participants;
        ChoiceButtonControl* ModeButton = nullptr;
        std::array<int32_t, 2> Modes = {0, 1};
    };

    // NullReferenceError for a missing choice button.
    ViewChoicePanel(WidgetNode& widget, SimulationWorld& world);
    ~ViewChoicePanel() override;

    static std::unique_ptr<ViewChoicePanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ViewChoicePanel>(widget, world);
    }

    // The panel's visibility and the two buttons' press handlers.
    static void Install(WidgetNode& widget, const std::shared_ptr<State>& state);
    // None first, then the world's participants ordered by name.
    static std::vector<ParticipantObject*> ParticipantOptions(const SimulationWorld& world);
    static void OpenParticipantList(const std::shared_ptr<State>& state);
    static void OpenModeList(const std::shared_ptr<State>& state);
    static std::shared_ptr<ListRowControl> ParticipantRow(const std::shared_ptr<State>& state,
                                                          ParticipantObject* option, const WidgetNode& rowTemplate);
    static std::shared_ptr<ListRowControl> ModeRow(const std::shared_ptr<State>& state, int32_t mode,
                                                   const WidgetNode& rowTemplate);
    static std::string ModeName(int32_t mode);

    // Null in a world without the service.
    const std::shared_ptr<State>& Shared() const noexcept { return state_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
