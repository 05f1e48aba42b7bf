// Data-tree text as a world view definition and as a group keys definition:
// their key binding names come out, or a documented refusal. The world
// view's names are its two prefixes numbered from 1 up to a bounded count;
// the group keys' are five prefixes for a group count taken from the input's
// length, refused above the limit or for a prefix key given twice. Every
// missing prefix is reported once.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/UI/Hotkeys/GroupHotkeysControl.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Common::WorldViewportControl;
    using Fuzzing::Check;
    Fuzzing::SilenceLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>(
            [&] { entries = ParseTextString(text, SharedText("viewport.yaml"), true); }))
        return 0;
    const TextNode definition(SharedText(), entries);
    int32_t reports = 0;
    std::vector<std::string> names;
    const auto groupCount = static_cast<int32_t>(size % 128);
    int32_t groupReports = 0;
    std::vector<std::string> groupNames;
    const bool listed = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        groupNames = Common::GroupHotkeysControl::ListBindingNames(
            "groups", groupCount, definition, [&](const std::string& message) {
                Check(message.find("'groups'") != std::string::npos);
                ++groupReports;
            });
    });
    // A prefix key given twice is refused as any duplicate key is.
    bool duplicated = false;
    for (std::string_view key : Common::GroupHotkeysControl::PrefixKeys) {
        int32_t given = 0;
        for (const TextEntry& entry : definition.Children()) given += entry.Key() == key ? 1 : 0;
        duplicated = duplicated || given > 1;
    }
    Check(listed == (groupCount <= Common::GroupHotkeysControl::MaxGroupCount && !duplicated));
    Check(groupReports <= Common::GroupHotkeysControl::FamilyCount);
    Check(groupNames.empty() || (groupReports == 0 && groupNames.size() == static_cast<std::size_t>(5 * groupCount)));
    for (const std::string& name : groupNames) Check(name.size() >= 2 && name.back() >= '0' && name.back() <= '9');
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
            names = WorldViewportControl::ListBindingNames("world", definition, [&](const std::string& message) {
                Check(message.find("'world'") != std::string::npos);
                ++reports;
            });
        }))
        return 0;
    Check(reports <= 2);
    Check(names.size() <= static_cast<std::size_t>(2 * WorldViewportControl::MaxBookmarkCount));
    for (const std::string& name : names) Check(!name.empty() && name.back() >= '0' && name.back() <= '9');
    return 0;
}
