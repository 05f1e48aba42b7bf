/*
 * Moves the translatable texts of the manifest's layout files into message files, one per folder
 * package. Run loads all files as editable records, walks each widget tree with CollectNodeTexts,
 * and lets PlanMessageFile build the messages and put references into the fields. A message's
 * definition id is made from the widget's type, the id of its context and its own id. The work has
 * three stages, loading, planning and writing, and they must not be interleaved: texts point into
 * the records, and no package is written before every package has a plan.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Translation/LayoutTextExtractCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TranslatableTextMarker.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/ExtractedMessages.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/TextFileRecord.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

struct TextReplacement {
    std::string_view From;
    std::string_view To;
};

constexpr std::array<std::string_view, 3> RemovedFromIds = {"'", "\"", " "};
constexpr std::string_view RemovedFromLowerIds = "_widget";
// Matched with their case and anywhere in the type name, so a longer name holding one of these
// words is shortened too.
constexpr std::array<TextReplacement, 7> TypeWordReplacements = {{{"LabelWithTooltip", "Label"},
                                                                  {"LabelWithHighlight", "Label"},
                                                                  {"ScrollPanel", "Panel"},
                                                                  {"DropDownButton", "Dropdown"},
                                                                  {"MenuButton", "Button"},
                                                                  {"ImageButton", "Button"},
                                                                  {"CheckboxButton", "Button"}}};
// Written escapes a layout text may hold besides the line break.
constexpr std::array<TextReplacement, 2> LayoutTextReplacements = {{{"\\t", "\t"}, {"\\\"", "\""}}};

std::string ReplacedAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop would not end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Splits at '_' and drops empty parts: "_ok__button" gives "ok" and "button". Setting `end` to the
// size when no '_' is left yields the last part and then ends the loop.
std::vector<std::string> IdParts(std::string_view id) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= id.size()) {
        const std::size_t end = std::min(id.find('_', start), id.size());
        if (end > start) parts.emplace_back(id.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool HoldsIdPart(const std::vector<std::string>& parts, std::string_view part) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

std::string JoinedParts(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += joined.empty() ? part : fmt::format("-{}", part);
    return joined;
}

// The texts of a package and the records they point into, kept together until the pass is written.
struct LayoutGroup {
    std::shared_ptr<FolderPackage> Package;
    ExtractionPass Pass;
    std::vector<ExtractedText> Texts;
};

} // namespace

// Lower-casing comes before "_widget" is removed, so OK_BUTTON_WIDGET gives "ok_button" whatever
// case the file uses.
std::string LayoutTextExtractCommand::RemoveAndLowerText(std::string_view text) {
    std::string result(text);
    for (std::string_view removed : RemovedFromIds) result = ReplacedAll(std::move(result), removed, "");
    return ReplacedAll(LowerAsciiText(std::move(result)), RemovedFromLowerIds, "");
}

// The words are replaced before lower-casing because the table is written in mixed case:
// LabelWithTooltip becomes Label, then "label".
std::string LayoutTextExtractCommand::MapAndLowerText(std::string_view text) {
    std::string result(text);
    for (const TextReplacement& replacement : TypeWordReplacements)
        result = ReplacedAll(std::move(result), replacement.From, replacement.To);
    return LowerAsciiText(std::move(result));
}

LayoutTextExtractCommand::FieldTable LayoutTextExtractCommand::BuildFieldTable(std::span<const TypeInfo* const> types) {
    return TranslatableFieldsOf(types, LayoutRegistry::WidgetClassSuffixes, WidgetNode::StaticType());
}

// Handles one widget and, by recursion, those below it. A key has the form Type@ID, the ID being
// optional. The context is the id handed down from above, or the widget's own id when its type is
// one of ContextWidgetTypes; the children then inherit that one. Entries are only pointed to here,
// and their values stay unchanged.
void LayoutTextExtractCommand::CollectNodeTexts(MutableTextEntry& node, const FieldTable& table,
                                                const std::optional<std::string>& contextId,
                                                std::vector<ExtractedText>& output) {
    const std::string_view key = node.Key.View();
    if (key.empty()) throw IndexOutOfRangeError();
    const std::size_t at = key.find('@');
    const std::string_view type = key.substr(0, at);
    const std::optional<std::string> ownId =
        at == std::string_view::npos ? std::nullopt : std::optional(RemoveAndLowerText(key.substr(at + 1)));
    std::optional<std::string> context = contextId;
    if (ownId && std::find(ContextWidgetTypes.begin(), ContextWidgetTypes.end(), type) != ContextWidgetTypes.end())
        context = ownId;

    struct Kept {
        MutableTextEntry* Field;
        std::string Attribute;
        std::string Text;
    };
    std::vector<Kept> kept;
    if (const auto fields = table.find(type); fields != table.end()) {
        for (MutableTextEntry& field : node.Node.Children) {
            if (!field.Key) continue;
            const std::string_view fieldName = field.Key.View().substr(0, field.Key.View().find('@'));
            // Field names must match exactly, and anything from '@' on in the field's key is
            // ignored.
            if (std::find(fields->second.begin(), fields->second.end(), fieldName) == fields->second.end()) continue;
            if (!field.Node.Value || !IsExtractableText(field.Node.Value.View())) continue;
            std::string value(field.Node.Value.View());
            // These escapes are resolved first; the written line break is left for MessageTextOf,
            // which also has to mark the text as a block.
            for (const TextReplacement& replacement : LayoutTextReplacements)
                value = ReplacedAll(std::move(value), replacement.From, replacement.To);
            kept.push_back({&field, MessageIdentifier(LowerAsciiText(fieldName)), MessageTextOf(value)});
        }
    }
    if (!kept.empty()) {
        // For Button@OK_BUTTON in the context "menu_panel", with a type that sets no context
        // itself: the type gives "button", the context adds "menu" and "panel", and the own id
        // adds "ok", its "button" repeating the type. The result is "button-menu-panel-ok".
        const std::string normalisedType = MapAndLowerText(type);
        std::string id = normalisedType;
        std::vector<std::string> contextParts;
        if (context && !context->empty()) {
            for (std::string& part : IdParts(*context))
                if (part != normalisedType) contextParts.push_back(std::move(part));
            if (!contextParts.empty()) id += fmt::format("{}{}", MessageIdSeparator, JoinedParts(contextParts));
        }
        if (ownId && !ownId->empty()) {
            // The own id adds just what is new. For a widget that is its own context all parts are
            // already there, so its id is not written twice.
            const std::vector<std::string> allContextParts = context ? IdParts(*context) : std::vector<std::string>();
            std::vector<std::string> own;
            for (std::string& part : IdParts(*ownId))
                if (part != normalisedType && !HoldsIdPart(allContextParts, part) && !HoldsIdPart(own, part))
                    own.push_back(std::move(part));
            if (!own.empty()) id += fmt::format("{}{}", MessageIdSeparator, JoinedParts(own));
        }
        id = MessageIdentifier(id);
        // All texts of a widget share the id, which lets PlanMessageFile make them attributes of
        // one message. The source file name stays empty here and is filled in by Run.
        for (Kept& text : kept)
            output.push_back({{}, id, std::move(text.Attribute), std::move(text.Text), {text.Field}});
    }
    // Widgets are looked for under the children key alone; other nested entries are not searched.
    for (MutableTextEntry& child : node.Node.Children)
        if (child.Key && child.Key.View() == LayoutRegistry::ChildrenKey)
            for (MutableTextEntry& widget : child.Node.Children)
                // Comment and blank lines kept by the parser name no widget.
                if (widget.Key) CollectNodeTexts(widget, table, context, output);
}

int LayoutTextExtractCommand::Run(UtilityContext& context, std::span<const std::string>) {
    context.Publish();
    ContentContext& content = context.Content();
    const FieldTable table = BuildFieldTable(context.Creator().AllTypes());
    const ContentManifest* manifest = content.Manifest();
    if (manifest == nullptr) throw ObjectDisposedError("the content package");
    ContentFileSystem& fileSystem = *content.FileSystem();

    // By the folder package that holds each file, in order of appearance.
    std::vector<LayoutGroup> groups;
    for (const std::string& name : manifest->LayoutFiles()) {
        std::shared_ptr<ContentPackage> holder;
        std::string inside;
        if (!FindContentFile(fileSystem, name, holder, inside))
            throw FileNotFoundError(fmt::format("The layout file '{}' does not exist.", ReportedText(name)));
        std::shared_ptr<FolderPackage> folder = AsFolderPackage(holder, name);
        // Packages are compared by pointer, so files count as one group when they share the same
        // package object.
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const LayoutGroup& g) { return g.Package == folder; });
        if (group == groups.end()) group = groups.insert(groups.end(), LayoutGroup{folder, {}, {}});
        // Records are filled in full before any text points into them.
        group->Pass.Records.push_back(TextFileRecord::Load(folder, inside, name));
    }
    for (LayoutGroup& group : groups) {
        for (TextFileRecord& record : group.Pass.Records) {
            std::vector<ExtractedText> found;
            for (MutableTextEntry& entry : record.Entries) {
                if (!entry.Key) continue;
                const std::string_view key = entry.Key.View();
                const std::size_t at = key.find('@');
                // The id of a top-level entry serves as context for its whole tree, until a widget
                // of a context type replaces it.
                const std::optional<std::string> contextId =
                    at == std::string_view::npos ? std::nullopt : std::optional(RemoveAndLowerText(key.substr(at + 1)));
                CollectNodeTexts(entry, table, contextId, found);
            }
            // Messages are grouped by this short name, so files of one package with the same last
            // name part count as one file in the group comments.
            const std::string source = LastNamePart(record.FileName);
            for (ExtractedText& text : found) {
                text.SourceFileName = source;
                group.Texts.push_back(std::move(text));
            }
        }
        // Without texts the plan stays empty, and writing the pass then leaves the package's files
        // alone.
        group.Pass.Plan = PlanMessageFile(group.Texts, group.Package, std::string(PackageMessageFileName));
    }

    // Planning can throw on clashing ids or unreadable messages; as it is finished for all groups
    // by now, such an error leaves every package unwritten.
    for (const LayoutGroup& group : groups) group.Pass.Write();
    return 0;
}

} // namespace Veltor::Common
