#pragma once

// What the map cache's entries need of the content context: its file
// system, the language of its translations (the manifest's kind text), the
// parsed files of its rule list, the rule sets of a map entry and the two
// rule objects of a map's rules. The two rule objects are the rules
// module's: it names how they are made; without makers a map has none.

#include "Veltor.Game/Map/MapEntryServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class ContentContext;

class ContentMapEntryContent final : public MapEntryContent {
public:
    struct RuleObjectMakers {
        // The rule object made from a map's merged rules (null when no
        // node of them makes one).
        std::function<std::shared_ptr<const Object>(RuleObject which, const std::vector<TextEntry>& rules)> Make;
        // The default rule set's object, for maps without rules.
        std::function<std::shared_ptr<const Object>(RuleObject which)> Default;
    };

    // The context must outlive the content view.
    explicit ContentMapEntryContent(ContentContext& context, RuleObjectMakers makers = {});

    ContentFileSystem* FileSystem() const override;
    std::string Language() const override;
    std::vector<std::vector<TextEntry>> BaseRuleFiles() const override;
    std::shared_ptr<const Object> MakeRuleObject(RuleObject which, const std::vector<TextEntry>& rules) const override;
    std::shared_ptr<const Object> DefaultRuleObject(RuleObject which) const override;
    // The content's rule set overridden by the sections, which fill the
    // rule set's tables in their order (descriptors, C, B1, B2, A, raw
    // entries), with the entry as the file view. The rule set needs a tile
    // set: without a terrain set given, the entry's own. InvalidOperationError
    // without the content's rules subsystem; ArgumentError for more
    // sections than tables.
    std::shared_ptr<const MapRules> CreateRules(const MapEntry& entry, const std::optional<std::string>& terrainSetId,
                                                const std::vector<const TextNode*>& sections) const override;

private:
    ContentContext* context_;
    RuleObjectMakers makers_;
};

} // namespace Veltor
