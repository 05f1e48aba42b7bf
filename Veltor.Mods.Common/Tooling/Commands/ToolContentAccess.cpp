#include "Veltor.Mods.Common/Tooling/Commands/ToolContentAccess.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

std::shared_ptr<const RuleSet> DefaultRulesOf(ContentContext& content) {
    std::shared_ptr<const RuleSet> rules = std::dynamic_pointer_cast<const RuleSet>(content.LazyValueA());
    if (rules == nullptr) throw InvalidOperationError("The content's default rules are not a rule set.");
    return rules;
}

GraphicsContent& SequenceGraphicsOf(const ContentContext& content) {
    const GraphicsContent* graphics = content.Graphics();
    if (graphics == nullptr) throw InvalidOperationError("The content offers no graphics to read sequences from.");
    // The sequence set only asks the content to show its load progress.
    return const_cast<GraphicsContent&>(*graphics);
}

SequenceCacheRelease::~SequenceCacheRelease() {
    try {
        sequences_->Dispose();
    } catch (...) {
        // Nothing was drawn from the sheets; a failed release loses nothing.
    }
}

} // namespace Veltor::Common
