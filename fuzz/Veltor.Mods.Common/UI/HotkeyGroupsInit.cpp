// Bytes as the groups of the hotkeys settings page (data-tree text: group
// keys with a Types child), given to the page's set-up over a small set of
// bindings. Only the documented errors may come out: the parser's and the
// loader's errors for text or a type set that does not read (a conversion
// error names its group). A page that sets up lists a group only for an
// entry with types, each binding row at most once under a group header,
// and selects the first row.

#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/HotkeySettingsPanel.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "FuzzSupport.h"
#include "TestSupport/Widgets/FixedWidthLabelFace.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Widgets/WidgetParts.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using P = HotkeySettingsPanel;
using Fuzzing::Check;

// Attack and Camera each carry two categories and share World, so a binding can be reached by more
// than one name, which gives the row check at the end something to catch. Camera has no contexts
// and Plain has no children at all, so set-up also meets bindings with parts left out.
constexpr const char* HotkeyGroupsBindings = "Attack: A\n"
                                             "\tCategories: Orders, World\n"
                                             "\tContexts: World\n"
                                             "Chat: T\n"
                                             "\tCategories: Interface\n"
                                             "\tContexts: Menu, World\n"
                                             "Camera: C\n"
                                             "\tCategories: DesktopCamera, World\n"
                                             "Plain:\n";

// Builds a new page for each input, because set-up fills the list and an earlier input's rows
// would upset the checks. The header and the row sit inside the list as templates, and every id
// comes from the panel's own constants, so the page follows them when they change.
std::shared_ptr<ContainerWidget> HotkeyGroupsPage() {
    using Veltor::Testing::AddWidgetPart;
    auto page = std::make_shared<ContainerWidget>();
    auto list = AddWidgetPart<ScrollAreaControl>(*page, P::ListId, {0, 0, 300, 300});
    auto header = AddWidgetPart<ContainerWidget>(*list, P::HeaderTemplateId, {0, 0, 280, 20});
    AddWidgetPart<TextLabelControl>(*header, P::HeaderLabelId, {0, 0, 280, 20});
    auto row = AddWidgetPart<ContainerWidget>(*list, P::RowTemplateId, {0, 0, 280, 20});
    AddWidgetPart<TextLabelControl>(*row, P::RowLabelId, {0, 0, 100, 20});
    AddWidgetPart<ClickableControl>(*row, P::RowKeyButtonId, {100, 0, 180, 20});
    AddWidgetPart<ContainerWidget>(*page, P::NoMatchId);
    AddWidgetPart<ContainerWidget>(*page, P::SomeMatchId);
    AddWidgetPart<TextInputControl>(*page, P::SearchId, {310, 0, 200, 20});
    // These labels share one rectangle; the checks read ids and the selection, not positions.
    for (std::string_view id : {P::SelectionLabelId, P::ConflictLabelId, P::DefaultLabelId, P::ReadOnlyLabelId})
        AddWidgetPart<TextLabelControl>(*page, id, {310, 30, 200, 20});
    AddWidgetPart<KeyBindingEntryControl>(*page, P::CaptureId, {310, 60, 120, 20});
    for (std::string_view id : {P::ResetButtonId, P::ClearButtonId, P::TakeOverButtonId})
        AddWidgetPart<ClickableControl>(*page, id, {440, 60, 40, 20});
    return page;
}

} // namespace

// Runs in three stages: read the text, set the page up, then compare the list with the input.
// libFuzzer calls this many times in one process, so the costly fixtures are static and whatever
// an input can change is local.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    // The order of these statics matters: the registry's initialiser uses the texts, the face and
    // the file system, so they must be declared before it.
    static Veltor::Testing::MemoryFileSystem texts{{"hotkeys.ftl", ""}};
    static Veltor::Testing::FixedWidthLabelFace face;
    static ContentFileSystem fileSystem("fuzz", nullptr, {});
    static std::unique_ptr<KeyBindingRegistry> registry = [] {
        const std::vector<std::string> files = {"hotkeys.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        LabelFonts::Install(&face);
        // The package must be mounted before the registry is built, since the registry is given
        // keys.yaml by name from this file system.
        fileSystem.Mount(Veltor::Testing::Package("keys", {{"keys.yaml", HotkeyGroupsBindings}}));
        const std::vector<std::string> keyFiles = {"keys.yaml"};
        return std::make_unique<KeyBindingRegistry>(fileSystem, nullptr, keyFiles);
    }();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { entries = ParseTextString(text, "groups", true); })) return 0;
    auto arguments = std::make_shared<WidgetLogicSettings>();
    // The root node has no text of its own; the parsed entries are its children, so each top-level
    // key stands for a group.
    arguments->Set(std::string(P::GroupsKey), TextNode(SharedText(), entries));

    // Only membership matters here, so a key given twice counts once, and an entry without a key
    // can name no group.
    std::set<std::string> typed;
    for (const TextEntry& entry : entries)
        if (entry.Key()) typed.insert(std::string(entry.Key().View()));

    std::shared_ptr<ContainerWidget> page = HotkeyGroupsPage();
    std::unique_ptr<P> panel;
    try {
        // Instead of opening a window, this callback runs the init it is handed at once on the
        // page, so an error raised there during construction reaches the catch below.
        panel = std::make_unique<P>([&](const std::string&, const std::string&, auto init, auto) { init(*page); },
                                    "HOTKEYS", "hotkeys", *registry, arguments);
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
        // A conversion error names the group it came from.
        if (std::string_view(error.what()).starts_with("Field '")) {
            // With no keys in the input the loop leaves this false, so a conversion error that has
            // no group to name fails the check.
            bool named = false;
            for (const std::string& key : typed)
                named = named || std::string_view(error.what()).find(key) != std::string_view::npos;
            Check(named);
        }
        return 0;
    }

    for (const auto& [key, types] : panel->Groups()) Check(typed.count(key) != 0);
    const auto* list = page->GetById<ScrollAreaControl>(P::ListId);
    // Holds the binding names seen since the last header. Header, Attack, header, Attack passes
    // because the second header clears the set; header, Attack, Attack fails because the second
    // insert reports a duplicate.
    std::set<std::string> underHeader;
    bool first = true;
    for (const auto& child : list->Children()) {
        // Headers in the list keep the template's id, while a row's id is its binding's name; the
        // walk tells them apart by this.
        if (child->Id == std::string(P::HeaderTemplateId)) {
            underHeader.clear();
            continue;
        }
        Check(child->Id.has_value() && underHeader.insert(*child->Id).second);
        // Only the first row of the whole list is compared with the selection, not the first under
        // each header.
        if (first) Check(panel->Selected() != nullptr && panel->Selected()->Name() == *child->Id);
        first = false;
    }
    // If first is still true, the walk met no row, and then nothing may be selected.
    Check(!first || panel->Selected() == nullptr);
    return 0;
}
