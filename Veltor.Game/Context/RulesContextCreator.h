#pragma once

// The rules subsystem of loaded content: builds the content's default rule
// set and the rule sets of its maps as RuleSets, with the makers it is given
// for the table items and the tile sets. The application registers one in
// the ContentRuntime (ContentRuntime::Rules).

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/ContentRuleSets.h"

#include <memory>
#include <mutex>

namespace Veltor {

class RulesContextCreator final : public ContentRuleSets {
public:
    explicit RulesContextCreator(RuleSetMakers makers = {});

    const RuleSetMakers& Makers() const noexcept { return makers_; }

    // The grid geometry every map of the content uses (the defaults).
    std::shared_ptr<const GridShape> Shape(const ContentContext& context) const override;
    std::shared_ptr<const MapRules> BuildDefaultRules(const ContentContext& context) const override;
    std::shared_ptr<const MapRules> CreateDefaultRules(const ContentContext& context,
                                                       std::string_view tileSetId) const override;
    // The sections in the map's order: descriptors, C, B1, B2, A, raw
    // entries. The files are the map's (its package first, then the
    // content's).
    std::shared_ptr<const MapRules> CreateMapRules(const ContentContext& context, const GridMap& map,
                                                   std::string_view tileSetId,
                                                   const MapContent::RuleSections& sections) const override;
    // No configuration of the rules takes part in map loading yet.
    void PrepareLoadedMap(const ContentContext& context, GridMap& map) const override;

private:
    RuleSetMakers makers_;
    mutable std::once_flag shapeOnce_;
    mutable std::shared_ptr<const GridShape> shape_;
};

} // namespace Veltor
