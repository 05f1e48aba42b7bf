#pragma once

// Every name a DefinitionKeyMarker field of a descriptor's configuration
// holds must be a key the content's key definitions declare. The key
// definitions are the data-tree files of the manifest's key-definition list
// (FileList18), merged in order; the declared keys are the entries two
// levels below their top-level KeyDefinitions entry (the level between
// groups them). Names compare exactly. Only errors; a definition file that
// does not read, or listed files without a KeyDefinitions entry, raise out
// of the run; content that lists no definition files declares no keys.
// Only a rules check: a map's check is handed no content to read the
// definitions from; the lint run checks each map's own rule set with this
// kind.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentManifest;
class ReadOnlyFileSystem;
} // namespace Veltor

namespace Veltor::Common {

class DefinitionKeyReferenceCheck final : public Object, public RulesLintCheck {
public:
    static constexpr std::string_view SectionKey = "KeyDefinitions";
    static const std::vector<std::string>& KeyDefinitionFiles(const ContentManifest& manifest);

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;

    static void CheckRules(const Report& onError, const ContentContext& content, const RuleSet& rules);
    static void CheckRules(const Report& onError, const std::vector<std::string>& declaredKeys, const RuleSet& rules);
    static std::vector<std::string> DeclaredKeys(const ReadOnlyFileSystem& files, std::span<const std::string> list);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
