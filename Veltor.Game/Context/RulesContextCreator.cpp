#include "Veltor.Game/Context/RulesContextCreator.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapFileView.h"

#include <algorithm>

namespace Veltor {

namespace {

// The builds change nothing of the context but its lazy values, which are
// its own business.
ContentContext& Mutable(const ContentContext& context) { return const_cast<ContentContext&>(context); }

// A section that names no files (an empty value) and holds no entries.
bool AddsNothing(const TextNode* section) noexcept {
    return section == nullptr || (section->Value().View().empty() && section->Children().empty());
}

} // namespace

RulesContextCreator::RulesContextCreator(RuleSetMakers makers) : makers_(std::move(makers)) {}

std::shared_ptr<const GridShape> RulesContextCreator::Shape(const ContentContext&) const {
    std::call_once(shapeOnce_, [this] { shape_ = std::make_shared<const GridShape>(TextNode()); });
    return shape_;
}

std::shared_ptr<const MapRules> RulesContextCreator::BuildDefaultRules(const ContentContext& context) const {
    return RuleSet::CreateDefault(Mutable(context), makers_);
}

std::shared_ptr<const MapRules> RulesContextCreator::CreateDefaultRules(const ContentContext& context,
                                                                        std::string_view tileSetId) const {
    return RuleSet::WithTileSet(Mutable(context), tileSetId);
}

std::shared_ptr<const MapRules> RulesContextCreator::CreateMapRules(const ContentContext& context, const GridMap& map,
                                                                    std::string_view tileSetId,
                                                                    const MapContent::RuleSections& sections) const {
    // A map without a package and without rules of its own (a blank one being
    // made) reads the content's files alone, which the defaults were built
    // from: its rule set shares the defaults' tables instead of loading every
    // rules file again.
    if (map.Package == nullptr && std::all_of(sections.begin(), sections.end(), &AddsNothing))
        return RuleSet::WithTileSet(Mutable(context), tileSetId);
    const RuleSet::Overrides overrides{sections[0], sections[1], sections[2], sections[3], sections[4], sections[5]};
    MapFileView files(map);
    return RuleSet::CreateForMap(Mutable(context), files, tileSetId, overrides, makers_);
}

void RulesContextCreator::PrepareLoadedMap(const ContentContext&, GridMap&) const {}

} // namespace Veltor
