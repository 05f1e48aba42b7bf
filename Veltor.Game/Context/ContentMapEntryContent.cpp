/*
 * Answers a map entry's questions from the content context it points to, reading the context anew
 * at each call and caching nothing. Rule objects come from the makers given at construction,
 * whereas whole rule sets are built by RuleSet with the makers of the runtime's rules subsystem.
 */
#include "Veltor.Game/Context/ContentMapEntryContent.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

ContentMapEntryContent::ContentMapEntryContent(ContentContext& context, RuleObjectMakers makers)
    : context_(&context), makers_(std::move(makers)) {}

ContentFileSystem* ContentMapEntryContent::FileSystem() const { return context_->FileSystem(); }

std::string ContentMapEntryContent::Language() const {
    const ContentManifest* manifest = context_->Manifest();
    // Without a manifest the language is empty, not an error.
    return manifest != nullptr ? std::string(manifest->KindText()) : std::string();
}

std::vector<std::vector<TextEntry>> ContentMapEntryContent::BaseRuleFiles() const {
    return context_->ManifestListValues();
}

std::shared_ptr<const Object> ContentMapEntryContent::MakeRuleObject(RuleObject which,
                                                                     const std::vector<TextEntry>& rules) const {
    // Calling an empty std::function would throw, so a missing maker is read as no rule object.
    return makers_.Make ? makers_.Make(which, rules) : nullptr;
}

std::shared_ptr<const Object> ContentMapEntryContent::DefaultRuleObject(RuleObject which) const {
    return makers_.Default ? makers_.Default(which) : nullptr;
}

std::shared_ptr<const MapRules>
ContentMapEntryContent::CreateRules(const MapEntry& entry, const std::optional<std::string>& terrainSetId,
                                    const std::vector<const TextNode*>& sections) const {
    // Six matches the overrides filled below; a seventh section is refused rather than silently
    // dropped.
    if (sections.size() > 6)
        throw ArgumentError(fmt::format("A rule set takes six map sections, not {}.", sections.size()), "sections");
    // The result is null both when the runtime has no rules and when they are of another type.
    const auto* rules = dynamic_cast<const RulesContextCreator*>(context_->Runtime().Rules.get());
    if (rules == nullptr)
        throw InvalidOperationError(
            fmt::format("The content {} has no rules subsystem to build the rules of the map {}.",
                        context_->PackageId(), entry.Uid()));
    // Missing trailing sections become null: with three sections, at(0) to at(2) give them and
    // at(3) to at(5) give null.
    auto at = [&](std::size_t i) { return i < sections.size() ? sections[i] : nullptr; };
    const RuleSet::Overrides overrides{at(0), at(1), at(2), at(3), at(4), at(5)};
    // A given id wins even when it is an empty string; only an absent one falls back to the entry.
    const std::string tileSet = terrainSetId ? *terrainSetId : entry.TerrainSetId();
    return RuleSet::CreateForMap(*context_, entry, tileSet, overrides, rules->Makers());
}

} // namespace Veltor
