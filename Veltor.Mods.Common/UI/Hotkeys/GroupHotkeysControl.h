#pragma once

// An invisible widget of the match screen that turns the numbered group
// keys into operations on the local player's control groups. Five families
// of keys, one key per group each: select the group (pressed twice quickly
// it also brings the group into view), make it from the selection, add the
// selection to it, add it to the selection, and bring it into view. The key
// of family k for group i is the binding named prefix k followed by i + 1
// in two digits ("SelectGroup01"). For each group the families are tried in
// that order, so a key bound twice acts through the first family only.
//
//     GroupHotkeys@groups:
//         SelectGroupPrefix: SelectGroup
//         CreateGroupPrefix: CreateGroup
//         AddToGroupPrefix: AddToGroup
//         CombineWithGroupPrefix: CombineWithGroup
//         JumpToGroupPrefix: JumpToGroup

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class KeyBindingLookup;
class TextNode;
class Viewport;
} // namespace Veltor

namespace Veltor::Common {

class ControlGroups;

class GroupHotkeysControl final : public WidgetNode {
public:
    static constexpr int32_t FamilyCount = 5;
    // The layout argument it is made from: the shown world's renderer.
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // More groups than this is a content fault: no keys are made for them.
    static constexpr int32_t MaxGroupCount = 100;
    // The definition's keys of the five prefixes, in family order.
    static constexpr std::array<std::string_view, FamilyCount> PrefixKeys = {
        "SelectGroupPrefix", "CreateGroupPrefix", "AddToGroupPrefix", "CombineWithGroupPrefix", "JumpToGroupPrefix"};

    // The groups and the view must outlive the control; the bindings are
    // the current ones when none are given. The group count is taken now.
    GroupHotkeysControl(ControlGroups& groups, Viewport& view, std::shared_ptr<const KeyBindingLookup> bindings = {});

    // Layout fields: the five prefixes, in family order (no defaults).
    std::string SelectGroupPrefix;
    std::string CreateGroupPrefix;
    std::string AddToGroupPrefix;
    std::string CombineWithGroupPrefix;
    std::string JumpToGroupPrefix;
    std::array<const std::string*, FamilyCount> FamilyPrefixes() const noexcept {
        return {&SelectGroupPrefix, &CreateGroupPrefix, &AddToGroupPrefix, &CombineWithGroupPrefix, &JumpToGroupPrefix};
    }

    int32_t GroupCount() const noexcept { return groupCount_; }

    // The binding name of family k (0-based) and group index i.
    static std::string BindingName(std::string_view prefix, int32_t group);

    // The binding names a definition (a GroupHotkeys node) uses for that
    // many groups, family by family; every missing prefix is reported
    // (naming the widget and the key) and then none are listed. A count
    // below 0 or above MaxGroupCount is a ContentError naming the widget,
    // and so is a prefix key given twice (the data tree's duplicate key).
    static std::vector<std::string> ListBindingNames(std::string_view widgetName, int32_t groupCount,
                                                     const TextNode& definition,
                                                     const std::function<void(const std::string&)>& report);

    // Looks the five families' keys up. ContentError naming the widget for
    // more than MaxGroupCount groups.
    void Initialize(WidgetArgs& args) override;
    // IndexOutOfRangeError for a key press before Initialize made the keys.
    bool HandleKey(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void BringIntoView(int32_t group);

    ControlGroups* groups_;
    Viewport* view_;
    std::shared_ptr<const KeyBindingLookup> bindings_;
    int32_t groupCount_;
    std::array<std::vector<KeyChordRef>, FamilyCount> keys_;
};

} // namespace Veltor::Common
