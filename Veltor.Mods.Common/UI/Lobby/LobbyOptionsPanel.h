#pragma once

// The lobby's game options page: a check box per on/off option and a
// choice button per option with values, of the lobby's current map, in rows
// cloned from two templates inside a scroll area. Every value shown is the
// session's, every change goes to the host as the option command; a click
// on a box shows the new state at once, before the host answers. When the
// lobby moves to another map the rows are built again on the next tick; a
// map whose rules are not loaded keeps the rows it had.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FrameCommandManager;
class LobbyOption;
class MapCacheEntry;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class LobbyContent;
class ScrollAreaControl;
struct LobbyOptionsAccess;

class LobbyOptionsPanel final : public WidgetLogic {
public:
    using MapGetter = std::function<const MapCacheEntry*()>;
    using DisabledTest = std::function<bool()>;
    using OptionPointer = std::shared_ptr<const LobbyOption>;

    static constexpr std::string_view ContainerId = "LOBBY_OPTIONS";
    static constexpr std::string_view CheckboxRowTemplateId = "CHECKBOX_ROW_TEMPLATE";
    static constexpr std::string_view DropdownRowTemplateId = "DROPDOWN_ROW_TEMPLATE";
    // A choice button's label is the button's id with this suffix.
    static constexpr std::string_view DropdownLabelSuffix = "_DESC";
    static constexpr std::string_view DescriptionSeparator = "\n";

    // Window arguments.
    static constexpr std::string_view ManagerArgument = "orderManager";
    static constexpr std::string_view MapArgument = "getMap";
    static constexpr std::string_view DisabledArgument = "configurationDisabled";
    static constexpr std::string_view ContentArgument = "lobbyContent";

    // InvalidCastError unless the widget is exactly a scroll area; the
    // lookup error for a missing container or template.
    LobbyOptionsPanel(WidgetNode& widget, FrameCommandManager& manager, MapGetter getMap,
                      DisabledTest configurationDisabled, LobbyContent& content);
    ~LobbyOptionsPanel() override;

    static std::unique_ptr<LobbyOptionsPanel> Create(WidgetNode& widget, FrameCommandManager& manager,
                                                     const MapGetter& getMap, const DisabledTest& configurationDisabled,
                                                     LobbyContent& content);

    // A map other than the one the rows show is taken, and the rows built
    // for it, on the next tick.
    void Tick() override;
    // Builds the rows for the current map.
    void Rebuild();

    // The visible options of the map, by display order (stable); none while
    // the map's rules are not loaded.
    std::optional<std::vector<OptionPointer>> OptionsOf(const MapCacheEntry& map) const;
    const MapCacheEntry* CurrentMap() const noexcept { return currentMap_; }

    using WidgetLogic::Dispose;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    ScrollAreaControl* scrollPanel_;
    WidgetNode* optionsContainer_;
    std::shared_ptr<WidgetNode> checkboxRowTemplate_;
    std::shared_ptr<WidgetNode> selectorRowTemplate_;
    MapGetter getMap_;
    LobbyContent* content_;
    std::shared_ptr<LobbyOptionsAccess> access_;
    const MapCacheEntry* currentMap_ = nullptr;
    int32_t containerTop_ = 0;
    // Lets a queued rebuild know the panel is still there.
    std::shared_ptr<LobbyOptionsPanel*> alive_;
};

} // namespace Veltor::Common
