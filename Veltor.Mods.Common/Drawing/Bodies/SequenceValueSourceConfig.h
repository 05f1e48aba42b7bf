#pragma once

// Reads the facing count of a named sequence of an entity kind's image (the
// image its sprite body shows for a faction), so that a kind's facings can
// follow its art rather than a number in the rules:
//
//     SequenceValueSource:
//         SequenceName: idle

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

class SequenceValueSourceConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultSequenceName = "idle";

    std::string SequenceName{DefaultSequenceName};

    // The facings of SequenceName of the kind's image for the faction.
    // ContentError naming the descriptor for an empty SequenceName or a kind
    // without a sprite body; the sequences' error for an image or sequence
    // they lack.
    int32_t Value(const EntityDescriptor& descriptor, const SequenceCache& sequences, std::string_view faction) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SequenceValueSource final : public ConditionalComponent {
public:
    explicit SequenceValueSource(const SequenceValueSourceConfig& config) : ConditionalComponent(&config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
