#pragma once

// Compares the message keys the content uses with those its message files
// define. A message defines its id when it has no attributes, else
// "<id>.<attribute>" for each attribute. Uses come from the fields that a
// MessageKeyMarker names: those of each descriptor's component
// configurations and each weapon's warheads, and (for the package) the
// message key lists of the layout files; for a map also its rules and the
// Translate calls of the scripts that the world descriptor's Scripts field
// lists (see ScriptMessageScan).
//
// Reported: problems met while collecting (warnings); keys used but
// defined nowhere (a warning per use); messages no use names (warnings,
// only in the package files some use draws on: the engine's code looks up
// the rest); variables the code passes that the message never
// references (errors); keys a map defines again (warnings); and marked
// fields that no collector reads (errors). A map without message overrides
// is not checked. Parse errors and repeated ids are MessageFileCheck's.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/MapLintCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageUseReport.h"
#include "Veltor.Mods.Common/Tooling/Lint/PackageLintCheck.h"

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class FieldInfo;
class ReadOnlyFileSystem;
class RuleSet;
class TextEntry;
namespace FluentSyntax {
struct Pattern;
}
} // namespace Veltor

namespace Veltor::Common {

class MessageKeyCheck final : public Object, public PackageLintCheck, public MapLintCheck {
public:
    using Report = PackageLintCheck::Report;
    using HandledFields = std::set<const FieldInfo*>;
    using LocationMaker = std::function<std::string(const Object& object)>;
    using FileFilter = std::function<bool(std::string_view file)>;

    // Between a message id and an attribute id in a key.
    static constexpr std::string_view AttributeSeparator = ".";
    // The child of a layout entry whose children's keys are message keys.
    static constexpr std::string_view MessageKeysKey = "MessageKeys";
    // Layout entries not walked: inheritance lines and removed entries.
    static constexpr std::string_view SkippedKey = "Inherits";
    static constexpr std::string_view SkippedValue = "~";
    static constexpr std::string_view LayoutLocation = "a layout file";

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content) override;
    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const GridMap& map) override;

    static void RunPackage(const Report& onError, const Report& onWarning, const ContentContext& content);
    static void RunMap(const Report& onError, const Report& onWarning, const ContentContext& content,
                       const GridMap& map);

    static MessageUseReport BuildRulesReport(const RuleSet& rules);
    static MessageUseReport BuildMapReport(const GridMap& map, const Report& onWarning);
    static std::pair<MessageUseReport, HandledFields> BuildPackageReport(const ContentContext& content);

    // The marked fields of the objects' class T (the type given), for each
    // object in order.
    static void CollectFromObjects(MessageUseReport& report, HandledFields& handled, const TypeInfo& type,
                                   std::span<const Object* const> objects, const LocationMaker& location);
    static void CollectFromTextEntries(MessageUseReport& report, std::span<const TextEntry> entries);

    // The keys the files define; warns of unused messages of the files the
    // filter accepts and checks every message's variables.
    static std::set<std::string, std::less<>> CollectDefinedKeys(std::span<const std::string> files,
                                                                 const ReadOnlyFileSystem& opener,
                                                                 const MessageUseReport& report,
                                                                 const FileFilter& filter, const Report& onError,
                                                                 const Report& onWarning);
    static void CheckVariables(const FluentSyntax::Pattern& pattern, std::string_view messageId,
                               std::optional<std::string_view> attributeId, std::string_view file,
                               const MessageUseReport& report, const Report& onError, const Report& onWarning);
    static void WarnUnused(std::string_view messageId, std::optional<std::string_view> attributeId,
                           std::string_view file, const MessageUseReport& report, const Report& onWarning);

    static std::string KeyOf(std::string_view messageId, std::optional<std::string_view> attributeId);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
