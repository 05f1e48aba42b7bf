#pragma once

// Every sprite sequence the rules name must exist in the image it will be
// looked up in. Two kinds of configuration are walked: each descriptor's
// component configurations, and each weapon's projectile. A field takes part
// when its class carries a SequenceReferenceMarker naming it (the first such
// marker counts); the marker says where the image comes from and whether the
// names are whole sequence names or prefixes.
//
// A descriptor's images, without an image field, are those its first sprite
// body shows: with no faction, then under each faction of the world
// descriptor's FactionConfigs, each image once. Image names are looked up in
// lower case; sequence names and prefixes as the rules spell them.
//
// Nothing is caught: a marker naming no field, an image field that is not
// text, or a sequence set that does not know an image raises out of Run
// (the runner reports it), after the reports made so far.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/SequenceLintCheck.h"

#include <string>
#include <vector>

namespace Veltor {
class ComponentConfig;
} // namespace Veltor

namespace Veltor::Common {

class SequenceReferenceCheck final : public Object, public SequenceLintCheck {
public:
    void Run(const Report& onError, const Report& onWarning, const ContentContext& content, const RuleSet& rules,
             const SequenceCache& sequences) override;

    // The check itself.
    static void Check(const Report& onError, const Report& onWarning, const RuleSet& rules,
                      const SequenceCache& sequences);
    // One component configuration of the entity type `owner`, whose sprite
    // body shows bodyImages: what Check reports of it.
    static void CheckConfiguration(const Report& onError, const Report& onWarning, const ComponentConfig& configuration,
                                   const std::string& owner, const std::vector<std::string>& bodyImages,
                                   const SequenceCache& sequences);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
