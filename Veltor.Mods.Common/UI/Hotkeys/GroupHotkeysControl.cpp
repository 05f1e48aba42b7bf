/*
 * Maps families of keys, one key per control group in each, to actions on the control groups and
 * the view. Initialize builds the binding names from the family prefixes and stores a key
 * reference for each family and group; HandleKey then walks those references and runs the first
 * action that matches. ListBindingNames derives the same names from a layout definition without
 * creating the control, so both go through BindingName and the same count check. Initialize must
 * run before keys arrive.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/GroupHotkeysControl.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Both ends are allowed: 0 gives a control that handles no keys.
void CheckGroupHotkeyCount(std::string_view widgetName, int32_t count) {
    if (count < 0 || count > GroupHotkeysControl::MaxGroupCount)
        throw ContentError(fmt::format("The group keys '{}' are asked for {} groups: give from 0 to {}.", widgetName,
                                       count, GroupHotkeysControl::MaxGroupCount));
}

// Without bindings the reference yields the invalid chord, which HandleKey skips, so callers need
// no null check of their own.
KeyChordRef GroupHotkeyBinding(const std::shared_ptr<const KeyBindingLookup>& bindings, const std::string& name) {
    if (bindings == nullptr) return KeyChordRef([] { return KeyChord::Invalid; });
    return bindings->Get(name);
}

} // namespace

GroupHotkeysControl::GroupHotkeysControl(ControlGroups& groups, Viewport& view,
                                         std::shared_ptr<const KeyBindingLookup> bindings)
    : groups_(&groups), view_(&view), bindings_(std::move(bindings)), groupCount_(groups.GroupCount()) {
    // A null argument means the bindings in force when the control is built.
    if (bindings_ == nullptr) bindings_ = KeyBindingLookup::Current();
}

// Groups count from 0 in the code and from 1 in binding names, padded to two digits: with the
// prefix Select, group 0 gives Select01 and group 9 gives Select10.
std::string GroupHotkeysControl::BindingName(std::string_view prefix, int32_t group) {
    return fmt::format("{}{:02}", prefix, group + 1);
}

// Names are listed family by family, each with its groups in ascending order. A missing or empty
// prefix is passed to the report callback, if there is one, and makes the whole result empty.
std::vector<std::string> GroupHotkeysControl::ListBindingNames(std::string_view widgetName, int32_t groupCount,
                                                               const TextNode& definition,
                                                               const std::function<void(const std::string&)>& report) {
    CheckGroupHotkeyCount(widgetName, groupCount);
    std::array<std::string_view, FamilyCount> prefixes{};
    bool complete = true;
    for (int32_t k = 0; k < FamilyCount; ++k) {
        if (const TextEntry* entry = definition.EntryWithKey(PrefixKeys[k])) prefixes[k] = entry->Node().Value().View();
        // The loop goes on after a missing prefix, so one call reports each of them.
        if (!prefixes[k].empty()) continue;
        complete = false;
        if (report)
            report(fmt::format("The group keys '{}' have no {}: the binding names of that family are unknown.",
                               widgetName, PrefixKeys[k]));
    }
    std::vector<std::string> names;
    if (!complete) return names;
    names.reserve(static_cast<size_t>(FamilyCount) * static_cast<size_t>(groupCount));
    for (std::string_view prefix : prefixes)
        for (int32_t i = 0; i < groupCount; ++i) names.push_back(BindingName(prefix, i));
    return names;
}

// The base is initialized first. The count is checked before any key reference is made, so a bad
// count throws with the key lists untouched.
void GroupHotkeysControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    CheckGroupHotkeyCount(Label(), groupCount_);
    const auto prefixes = FamilyPrefixes();
    for (int32_t k = 0; k < FamilyCount; ++k) {
        // Clearing first keeps a repeated call from appending a second set of keys behind the old
        // ones.
        keys_[k].clear();
        for (int32_t i = 0; i < groupCount_; ++i)
            keys_[k].push_back(GroupHotkeyBinding(bindings_, BindingName(*prefixes[k], i)));
    }
}

void GroupHotkeysControl::BringIntoView(int32_t group) {
    std::vector<SimEntity*> members;
    for (SimEntity* entity : groups_->EntitiesInGroup(group)) members.push_back(entity);
    view_->CentreOnEntities(members);
}

bool GroupHotkeysControl::HandleKey(const KeyboardInput& input) {
    // Only the key going down counts; releases and other kinds are left to other widgets.
    if (input.Kind != KeyInputKind::Down || groupCount_ < 1) return false;
    // Family is the index into keys_, in the order of FamilyPrefixes(). The size check throws a
    // readable error when the list is shorter than the group count, as it is before Initialize. An
    // invalid chord never matches.
    const auto pressed = [&](int32_t family, int32_t group) {
        const std::vector<KeyChordRef>& familyKeys = keys_[family];
        if (static_cast<size_t>(group) >= familyKeys.size())
            throw IndexOutOfRangeError(fmt::format("The group keys {} have no key {} of family {}: {} groups, {} keys.",
                                                   Label(), group + 1, family + 1, groupCount_, familyKeys.size()));
        const KeyChordRef& key = familyKeys[static_cast<size_t>(group)];
        return key.GetValue().IsValid() && key.IsActivatedBy(input);
    };
    // All families of one group are tried before the next group, and the first match returns. If
    // two actions share a chord, the lower group wins, and within a group the earlier test.
    for (int32_t i = 0; i < groupCount_; ++i) {
        if (pressed(0, i)) {
            groups_->SelectGroup(i);
            // The first tap has already selected the group; a second or later tap selects it again
            // and also moves the view to it.
            if (input.TapCount >= 2) BringIntoView(i);
            return true;
        }
        if (pressed(1, i)) {
            groups_->CreateGroup(i);
            return true;
        }
        if (pressed(2, i)) {
            groups_->AddSelectionToGroup(i);
            return true;
        }
        if (pressed(3, i)) {
            groups_->CombineSelectionWithGroup(i);
            return true;
        }
        // Moves the view only; the selection stays as it was.
        if (pressed(4, i)) {
            BringIntoView(i);
            return true;
        }
    }
    return false;
}

namespace {

// From a layout: the groups the shown world's entity keeps, and the
// renderer's view.
std::unique_ptr<GroupHotkeysControl> MakeGroupHotkeysControl(WorldRenderer& renderer) {
    SimEntity* worldEntity = renderer.World().WorldEntity();
    // A world without an entity and an entity without control groups end in the same error, since
    // the constructor needs a reference to the groups.
    ControlGroups* groups = worldEntity != nullptr ? worldEntity->GetOrDefault<ControlGroups>() : nullptr;
    if (groups == nullptr) throw ContentError("The group keys need a world whose entity keeps control groups.");
    // No bindings are passed here, so the constructor's default for them applies.
    return std::make_unique<GroupHotkeysControl>(*groups, renderer.Viewport());
}

} // namespace

const TypeInfo& GroupHotkeysControl::StaticType() {
    using T = GroupHotkeysControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("GroupHotkeysControl")
                                      .Base<WidgetNode>()
                                      .Field("SelectGroupPrefix", &T::SelectGroupPrefix)
                                      .Field("CreateGroupPrefix", &T::CreateGroupPrefix)
                                      .Field("AddToGroupPrefix", &T::AddToGroupPrefix)
                                      .Field("CombineWithGroupPrefix", &T::CombineWithGroupPrefix)
                                      .Field("JumpToGroupPrefix", &T::JumpToGroupPrefix)
                                      .Constructor({RendererArgument}, &MakeGroupHotkeysControl);
    return info;
}

} // namespace Veltor::Common
