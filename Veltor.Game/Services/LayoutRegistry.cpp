/*
 * Reads the layout definitions once and builds widget trees from them on request. The constructor
 * fills the definition map; BuildByName looks an entry up there, Build makes sure the arguments
 * carry the content, and BuildAt makes one widget and recurses into its children. The same
 * argument set travels down the whole tree, so what one widget changes in it is seen by the
 * widgets built later.
 */
#include "Veltor.Game/Services/LayoutRegistry.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

namespace Veltor {

LayoutRegistry::LayoutRegistry(LayoutContent& content) : context_(&content) {
    StringPool pool;
    for (const std::string& fileName : content.Manifest().LayoutFiles()) {
        std::unique_ptr<Stream> stream = content.FileSystem().Open(fileName);
        // One string pool serves all the files, so the parser can share equal texts between them.
        std::vector<TextEntry> entries = ParseTextStream(*stream, SharedText(fileName), true, &pool);
        stream->Close();
        for (TextEntry& entry : entries) {
            // The key is a view into the entry's text, so the name is copied into its own string
            // before the entry is moved into the map.
            std::string_view key = entry.Key().View();
            std::string name(DefinitionName(key));
            if (definitions_.Contains(name))
                throw ContentError(
                    fmt::format("Duplicate layout '{}' defined at {}", key, entry.Location().ToString()));
            definitions_.Add(std::move(name), std::move(entry));
        }
    }
}

// Container@main-menu gives main-menu, and Container gives Container. Only the first '@' splits,
// so A@b@c gives b@c.
std::string_view LayoutRegistry::DefinitionName(std::string_view key) noexcept {
    std::size_t at = key.find('@');
    return at == std::string_view::npos ? key : key.substr(at + 1);
}

std::shared_ptr<WidgetNode> LayoutRegistry::BuildByName(WidgetArgs& args, WidgetNode* parent, std::string_view name) {
    const TextEntry* entry = definitions_.Find(name);
    if (entry == nullptr) throw InvalidDataError(fmt::format("No layout named '{}' is defined.", name));
    return Build(args, parent, *entry);
}

std::shared_ptr<WidgetNode> LayoutRegistry::Build(WidgetArgs& args, WidgetNode* parent, const TextEntry& entry) {
    if (args.Contains(WidgetArgKeys::Content)) return BuildAt(args, parent, entry, 0);
    // The copy keeps the content argument out of the caller's set, but changes made by the widgets
    // then do not reach the caller either.
    WidgetArgs withContent(args);
    withContent.Set(std::string(WidgetArgKeys::Content), context_);
    return BuildAt(withContent, parent, entry, 0);
}

// The steps run in a fixed order. Fields are set before the formulas are compiled, and the bounds
// are computed before Initialize. The children come after that, so they are built under a parent
// that already has its bounds, and PostInitialize sees the finished subtree. Depth starts at 0, so
// MaxWidgetDepth levels pass and the next one throws.
std::shared_ptr<WidgetNode> LayoutRegistry::BuildAt(WidgetArgs& args, WidgetNode* parent, const TextEntry& entry,
                                                    int32_t depth) {
    // Parsed text cannot nest deeper than this; entries made in code must
    // not take the recursion further either.
    if (depth >= MaxWidgetDepth)
        throw ContentError(
            fmt::format("The layout {} nests widgets more than {} levels deep.", entry.ToString(), MaxWidgetDepth));
    std::string_view key = entry.Key().View();
    std::shared_ptr<WidgetNode> widget = CreateWidgetAt(key, args, &entry.Location());
    if (parent != nullptr) parent->AddChild(widget);

    std::size_t at = key.find('@');
    if (at != std::string_view::npos)
        TypedObjectLoader::LoadMemberFromText(*widget, WidgetNode::IdField, key.substr(at + 1));
    for (const TextEntry& field : entry.Node().Children()) {
        // Entries without a key set no field, and Children is handled below. Logic is loaded here
        // like other fields, by its value; its nested settings are gathered later.
        if (!field.Key() || field.Key().View() == ChildrenKey) continue;
        TypedObjectLoader::LoadMemberFromText(*widget, field.Key().View(), field.Node().Value().View());
    }
    try {
        widget->CompileLayout();
    } catch (const FormatError& e) {
        throw ContentError(fmt::format("The layout of the widget {} at {} has a faulty formula: {}", widget->Label(),
                                       entry.Location().ToString(), e.what()));
    }
    // The bounds come from the compiled formulas, so this cannot move above CompileLayout.
    widget->ComputeBounds(args);
    widget->Initialize(args);

    for (const TextEntry& children : entry.Node().Children()) {
        if (!children.Key() || children.Key().View() != ChildrenKey) continue;
        for (const TextEntry& child : children.Node().Children())
            if (child.Key()) BuildAt(args, widget.get(), child, depth + 1);
    }

    // Stays null without a Logic entry; the scope below is opened all the same.
    std::shared_ptr<const WidgetLogicSettings> settings;
    if (const TextEntry* logic = entry.Node().EntryWithKey(WidgetNode::LogicField))
        settings = std::make_shared<const WidgetLogicSettings>(logic->Node().ToDictionary());
    // Opened only after the children are built, so a child's PostInitialize does not see its
    // parent's settings. The scope must last until this widget's PostInitialize returns.
    WidgetArgScope logicSettings(args, WidgetArgKeys::LogicSettings, settings);
    widget->PostInitialize(args);
    return widget;
}

std::unique_ptr<WidgetNode> LayoutRegistry::CreateWidget(std::string_view key, const WidgetArgs& args) {
    return CreateWidgetAt(key, args, nullptr);
}

// ContainerWidget gives Container, while Widget alone gives none because nothing would be left of
// it. The result is a view into className and lives no longer than its text.
std::optional<std::string_view> LayoutRegistry::LayoutKeyOf(std::string_view className) {
    for (std::string_view suffix : WidgetClassSuffixes)
        if (className.size() > suffix.size() && className.ends_with(suffix))
            return className.substr(0, className.size() - suffix.size());
    return std::nullopt;
}

// For Foo@x the names FooWidget, FooControl and Foo are tried in this order, and the first that is
// a widget class is made. A class that exists but is no widget does not end the search.
std::unique_ptr<WidgetNode> LayoutRegistry::CreateWidgetAt(std::string_view key, const WidgetArgs& args,
                                                           const TextLocation* location) {
    std::string_view typeName = key.substr(0, key.find('@'));
    ObjectCreator& creator = context_->Creator();
    // Only widget classes are made from layout keys: a name that reaches any
    // other class is refused before an object exists.
    // A widget class whose name carries neither suffix (the participant
    // icon strips) is named as it stands, after the suffixed forms.
    std::vector<std::string> tried;
    for (std::string_view suffix : WidgetClassSuffixes) tried.push_back(fmt::format("{}{}", typeName, suffix));
    tried.emplace_back(typeName);
    for (const std::string& className : tried) {
        const TypeInfo* type = creator.FindType(className);
        if (type != nullptr && type->Is(WidgetNode::StaticType()))
            return creator.CreateObject<WidgetNode>(className, args);
    }
    std::vector<std::string> quoted;
    for (const std::string& className : tried) quoted.push_back(fmt::format("'{}'", className));
    // The last name is taken off the list so that the message reads "'A', 'B' or 'C'".
    const std::string last = quoted.back();
    quoted.pop_back();
    throw ContentError(fmt::format("Unknown widget type '{}' (no widget class {} or {}) in the layout key '{}'{}.",
                                   typeName, fmt::join(quoted, ", "), last, key,
                                   location != nullptr ? " at " + location->ToString() : std::string()));
}

} // namespace Veltor
