#pragma once

// The logic of the developer view overlay's selector: two choice buttons
// pick which of the world entity's overlay sources the overlay follows
// (none first, then the sources by name) and which of its two modes
// applies, both kept in the world's WorldViewService. The panel shows only
// while the overlay is enabled.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ListRowControl;
class ViewOverlaySource;
class WorldViewService;

class ViewChoicePanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view SourceButtonId = "VIEW_SOURCE";
    static constexpr std::string_view ModeButtonId = "VIEW_MODE";
    static constexpr std::string_view ListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr int32_t RowHeight = 30;
    static constexpr std::string_view NoSourceText = "None";
    static constexpr std::array<std::string_view, 2> ModeNames = {"Normal", "Alternate"};

    // What the callbacks share: the service, the two buttons (owned by the
    // widget tree) and the two option lists.
    struct State {
        WorldViewService* Service = nullptr;
        ChoiceButtonControl* SourceButton = nullptr;
        std::vector<const ViewOverlaySource*> Sources;
        ChoiceButtonControl* ModeButton = nullptr;
        std::array<int32_t, 2> Modes = {0, 1};
    };

    // NullReferenceError for a missing choice button or a world entity
    // without the service.
    ViewChoicePanel(WidgetNode& widget, SimulationWorld& world);
    ~ViewChoicePanel() override;

    static std::unique_ptr<ViewChoicePanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ViewChoicePanel>(widget, world);
    }

    // The panel's visibility and the two buttons' press handlers.
    static void Install(WidgetNode& widget, const std::shared_ptr<State>& state);
    // None first, then the world entity's overlay sources ordered by name.
    static std::vector<const ViewOverlaySource*> SourceOptions(const SimEntity& worldEntity);
    static std::vector<const ViewOverlaySource*> SourceOptions(std::vector<const ViewOverlaySource*> sources);
    static void OpenSourceList(const std::shared_ptr<State>& state);
    static void OpenModeList(const std::shared_ptr<State>& state);
    // NullReferenceError for a row template without its label.
    static std::shared_ptr<ListRowControl> SourceRow(const std::shared_ptr<State>& state,
                                                     const ViewOverlaySource* option, const WidgetNode& rowTemplate);
    static std::shared_ptr<ListRowControl> ModeRow(const std::shared_ptr<State>& state, int32_t mode,
                                                   const WidgetNode& rowTemplate);
    static std::string ModeName(int32_t mode);

    const std::shared_ptr<State>& Shared() const noexcept { return state_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
