#pragma once

// The user-interface layouts of the loaded content: the data-tree files of
// the manifest's LayoutFiles section, read once. Every top-level entry of
// those files defines one widget tree:
//
//     Container@main-menu:            # class ContainerWidget, Id and name "main-menu"
//         Width: WINDOW_WIDTH
//         Logic: MainMenu             # logic class MainMenuLogic
//             Music: intro            # its settings
//         Children:
//             Container@buttons:
//                 ClickThrough: false
//
// The key is a widget class name without its "Widget" suffix (or, for the
// rules' controls, its "Control" suffix; a class with neither is named
// whole), optionally followed by '@' and the definition name (which is also the widget's Id);
// a key without '@' is its own definition name. The entry's other children
// set the widget's described fields of the same names; the Children entry
// holds the child widgets.
//
// Layout text is outside input: widgets are made only from the described
// WidgetNode classes of the content's code modules, through the object
// creator, and building stops at the nesting depth the data-tree parser
// allows.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class LayoutContent;
class WidgetNode;

class LayoutRegistry final : public WidgetLoader {
public:
    // The key's class part names the class with one of these appended, or
    // as it stands: the first that names a widget class is made.
    static constexpr std::array<std::string_view, 2> WidgetClassSuffixes = {"Widget", "Control"};
    // The entry whose children are the child widgets.
    static constexpr std::string_view ChildrenKey = "Children";
    // Widgets nest at most this deep: each level takes two levels of text
    // (the widget and its Children entry).
    static constexpr int32_t MaxWidgetDepth = IndentedTextParser::MaxDepth / 2;

    // Reads every layout file of the content's manifest, in order, through
    // its file system. A definition name that two entries share is a
    // ContentError naming the later key and its location; the errors of
    // opening and parsing a file propagate. The content must outlive the
    // registry.
    explicit LayoutRegistry(LayoutContent& content);

    // Definition name to its entry, in file order.
    const OrderedMap<std::string, TextEntry>& Definitions() const noexcept { return definitions_; }
    LayoutContent& Context() const noexcept { return *context_; }

    // The class part of the layout key that names the widget class: its name
    // less the first of WidgetClassSuffixes it ends with; none when it ends
    // with none of them (or is nothing but the suffix).
    static std::optional<std::string_view> LayoutKeyOf(std::string_view className);

    // Build with the definition of that name; InvalidDataError naming it
    // when there is none.
    std::shared_ptr<WidgetNode> BuildByName(WidgetArgs& args, WidgetNode* parent, std::string_view name);
    // Builds the widget tree of the entry and attaches it to the parent,
    // when one is given:
    //  - args without WidgetArgKeys::Content are copied and the copy gets
    //    the registry's content; otherwise args is used (and changed)
    //    itself;
    //  - the widget is made (CreateWidget), attached, given its Id from the
    //    key and its fields from the entry's children, its layout formulas
    //    compiled (a faulty one is a ContentError naming the widget and the
    //    entry's location) and its bounds computed, then Initialize;
    //  - the child widgets are built, attached and post-initialised in
    //    order;
    //  - PostInitialize runs with the Logic entry's children under
    //    WidgetArgKeys::LogicSettings (removed again afterwards).
    // The errors of making the widgets, of their field texts and of their
    // initialisation propagate; what was built and attached before stays
    // attached.
    std::shared_ptr<WidgetNode> Build(WidgetArgs& args, WidgetNode* parent, const TextEntry& entry);
    // A new widget of the class the key names, without fields or children.
    // A key naming no WidgetNode class is a ContentError naming it.
    std::unique_ptr<WidgetNode> CreateWidget(std::string_view key, const WidgetArgs& args);

    // The definition name of a key: the text after the first '@', or the
    // whole key.
    static std::string_view DefinitionName(std::string_view key) noexcept;

    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        return BuildByName(args, parent, id);
    }

private:
    std::shared_ptr<WidgetNode> BuildAt(WidgetArgs& args, WidgetNode* parent, const TextEntry& entry, int32_t depth);
    std::unique_ptr<WidgetNode> CreateWidgetAt(std::string_view key, const WidgetArgs& args,
                                               const TextLocation* location);

    OrderedMap<std::string, TextEntry> definitions_;
    LayoutContent* context_;
};

} // namespace Veltor
