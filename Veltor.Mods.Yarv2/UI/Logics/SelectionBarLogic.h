#pragma once

// The logic of the second game's selection bar: one button per numbered
// group of the world's ControlGroups (GroupIdPrefix and the number from 1),
// seven buttons that select, centre or ungroup, and three that switch the
// world's input mode. It binds the buttons once; the work happens in the
// callbacks, and each successful one ends with the bar's click sound.
//
// A group button is lit while the selection is exactly that group. A click
// recalls the group, and a double tap recalls it and centres the view on
// it; the held keys change that: Shift adds the group to the selection,
// Ctrl stores the selection as the group, Ctrl with Shift adds the
// selection to the group, and Alt centres as the double tap does. With the
// assisted controls on (InterfaceSwitches) and no key held, a click on an
// empty group stores the own selected entities into it, or, with none,
// plays the error sound.
//
// Every button is optional; the bar's widget and its descendants are
// searched by id.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleEntitiesHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleOrderedEntitiesHotkey.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class Object;
class SimEntity;
class SimulationWorld;
class Viewport;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {
class ControlGroups;
class SelectionSet;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class SelectionBarLogic final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // The interface values naming the two sounds.
    static constexpr std::string_view ClickSoundKey = "SelectionBarClickSound";
    static constexpr std::string_view ErrorSoundKey = "SelectionBarErrorSound";

    static constexpr std::string_view GroupIdPrefix = "GROUP_";
    enum FixedButton : int32_t {
        SelectAllButton = 0,
        SelectSameKindButton,
        CycleOwnButton,
        CentreButton,
        NextOfKindButton,
        LastEventButton,
        RemoveFromGroupsButton,
        FixedButtonCount
    };
    static constexpr std::array<std::string_view, FixedButtonCount> FixedButtonIds = {
        "SELECT_ALL",    "SELECT_SAME_KIND", "CYCLE_BASES",       "CENTRE_SELECTION",
        "NEXT_GATHERER", "JUMP_TO_EVENT",    "REMOVE_FROM_GROUPS"};
    // The three mode buttons: selling, the click on allied entities, and
    // forced attack.
    static constexpr std::string_view SellModeId = "SELL_MODE";
    static constexpr std::string_view AlliedClickModeId = "ALLIED_CLICK_MODE";
    static constexpr std::string_view ForceAttackModeId = "FORCE_ATTACK_MODE";

    // What a group button's click does (see PressMode).
    enum PressKind : int32_t { ByModifiers = 0, StoreIntoEmpty = 1, RecallGroup = 2, RefuseEmpty = 3 };

    // NullReferenceError when the world keeps no selection.
    SelectionBarLogic(WidgetNode& bar, SimulationWorld& world, WorldRenderer& renderer);
    static std::unique_ptr<SelectionBarLogic> Create(WidgetNode& bar, SimulationWorld& world, WorldRenderer& renderer);

    // ByModifiers with the assisted controls off or any key held; otherwise
    // RecallGroup for a group with members, StoreIntoEmpty for an empty one
    // while an own entity is selected, else RefuseEmpty.
    static int32_t PressMode(bool assist, bool modifiersHeld, bool groupEmpty, bool ownSelected) noexcept;

    bool IsGroupSelected(int32_t group) const;
    void ActivateGroup(int32_t group, bool jump);

    void SelectAllOfKind();
    void SelectSameKind();
    void CycleOwn();
    void CentreOnSelection();
    void SelectNextOfKind();
    void JumpToLastEvent();
    void RemoveFromGroups();
    void PlayClick() const;

    // Read from the interface values when the logic is made.
    std::string ClickSound;
    std::string ErrorSound;
    // Where the bar's sounds go: by default the interface sounds of the
    // world's rules, for the local participant.
    std::function<void(const std::string& name)> PlaySound;
    // What the next-of-kind button steps through (by default the
    // gatherers) and what the cycle button cycles (by default the
    // producing structures), as the cycling keys do.
    Common::CycleEntitiesHotkey::Kinds NextKinds = Common::CycleEntitiesHotkey::DefaultKinds();
    Common::CycleOrderedEntitiesHotkey::Kinds CycleKinds = Common::CycleOrderedEntitiesHotkey::DefaultKinds();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    using ModeFactory = std::function<std::unique_ptr<Object>()>;
    using ModeTest = bool (*)(const Object*);

    void BindButton(WidgetNode& root, std::string_view id, std::function<void()> action,
                    std::function<bool()> disabled);
    void BindToggle(WidgetNode& root, std::string_view id, ModeTest isMode, ModeFactory make);
    Common::ControlGroups* Groups() const;
    bool AnySelected(const std::function<bool(const SimEntity&)>& test) const;
    void PlayError() const;

    SimulationWorld* world_;
    WorldRenderer* renderer_;
    Common::SelectionSet* selection_;
    Viewport* viewport_;
};

} // namespace Veltor::Yarv2
