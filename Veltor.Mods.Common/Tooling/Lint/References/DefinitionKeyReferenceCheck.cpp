/*
 * Loads the declared keys from the merged definition files, then walks the configurations of each
 * descriptor and reports marked field values that are not among those keys. Run goes to the
 * CheckRules overload that takes the content; it gets the keys from DeclaredKeys and passes them
 * to the overload that takes a plain key list. That last overload touches no files, so a caller
 * that already holds a key list can use it directly.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/DefinitionKeyReferenceCheck.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/DefinitionKeyMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/MarkedFields.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

const std::vector<std::string>& DefinitionKeyReferenceCheck::KeyDefinitionFiles(const ContentManifest& manifest) {
    return manifest.FileList18();
}

void DefinitionKeyReferenceCheck::Run(const Report& onError, const Report&, const ContentContext& content,
                                      const RuleSet& rules) {
    CheckRules(onError, content, rules);
}

void DefinitionKeyReferenceCheck::CheckRules(const Report& onError, const ContentContext& content,
                                             const RuleSet& rules) {
    // Both pointers are dereferenced just below. Content lacking either one raises here, unlike
    // content with an empty file list, which goes on with no declared keys.
    if (content.Manifest() == nullptr || content.FileSystem() == nullptr)
        throw InvalidOperationError("The content has no manifest or file system to read the key definitions from.");
    CheckRules(onError, DeclaredKeys(*content.FileSystem(), KeyDefinitionFiles(*content.Manifest())), rules);
}

std::vector<std::string> DefinitionKeyReferenceCheck::DeclaredKeys(const ReadOnlyFileSystem& files,
                                                                   std::span<const std::string> list) {
    // Content without key definitions declares no keys; only files that are
    // listed must hold the section.
    if (list.empty()) return {};
    // The section is looked up once in the merged tree, not file by file, so a listed file may
    // lack it as long as another one supplies it.
    const TextNode root(SharedText(), LoadAndMergeTextFiles(files, list));
    const TextEntry& section = root.RequireEntry(SectionKey);
    // For KeyDefinitions > GroupA > KeyOne the outer loop meets GroupA and the inner loop adds
    // KeyOne; the group's own name is not added. Keys are copied into strings because the tree is
    // local to this method.
    std::vector<std::string> keys;
    for (const TextEntry& group : section.Node().Children())
        for (const TextEntry& key : group.Node().Children())
            if (key.Key()) keys.emplace_back(key.Key().View());
    return keys;
}

void DefinitionKeyReferenceCheck::CheckRules(const Report& onError, const std::vector<std::string>& declaredKeys,
                                             const RuleSet& rules) {
    // The list is searched from the front for each value, so its order and any repeats do not
    // matter. With an empty list every name held is an error.
    for (const auto& [name, descriptor] : rules.Descriptors())
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>())
            for (const auto& [field, marker] : MarkedFields<DefinitionKeyMarker>(configuration->Type()))
                // Every name the field holds: a later one is as much a reference as the first.
                for (const std::string& key : FieldReferenceValues(*configuration, *field, marker->ValueSelection))
                    if (std::find(declaredKeys.begin(), declaredKeys.end(), key) == declaredKeys.end())
                        onError(fmt::format("The key '{}' that {} uses in {} is not defined.", key, name,
                                            configuration->Type().Name()));
}

const TypeInfo& DefinitionKeyReferenceCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DefinitionKeyReferenceCheck>("DefinitionKeyReferenceCheck")
                                      .Interface<RulesLintCheck>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
