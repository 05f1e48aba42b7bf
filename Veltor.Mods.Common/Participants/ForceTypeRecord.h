#pragma once

// What the statistics panels show of one entity type a participant fields:
// the type, the icon to draw it with (the image the owner's faction draws
// the type with, and the producible's icon sequence and palette), the
// producible's two display values, the palette order of the first queue
// kind that builds it, and how many the participant has (Fielded, kept by
// the StatisticsContribution components).

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
class ReadOnlyLookup;
class SimulationWorld;
class SpriteAnimation;
}

namespace Veltor::Common {

class ProducibleConfig;

class ForceTypeRecord {
public:
    // A null descriptor (a key the rules lack) gives a record of nothing but
    // its count. The rules, when given, are searched for the queue kinds.
    ForceTypeRecord(const EntityDescriptor* descriptor, const ParticipantObject* owner, const ReadOnlyLookup* rules);

    const EntityDescriptor* Descriptor() const noexcept { return descriptor_; }
    const std::string& IconImage() const noexcept { return iconImage_; }
    const std::string& IconSequence() const noexcept { return iconSequence_; }
    const std::string& IconPalette() const noexcept { return iconPalette_; }
    const ProducibleConfig* Producible() const noexcept { return producible_; }
    int32_t DisplayValue() const noexcept { return displayValue_; }
    int32_t PaletteOrder() const noexcept { return paletteOrder_; }
    // The lowest palette order of the rules' production queue kinds that
    // build the type; 0 when none does.
    int32_t QueueOrder() const noexcept { return queueOrder_; }
    // The icon as the panels draw it, with IconPalette: the icon image
    // playing the icon sequence. Null for a type that is not producible,
    // in a world that shows no sprites (a server, a tool), or when the
    // image has no such sequence.
    std::unique_ptr<SpriteAnimation> MakeIcon(const SimulationWorld& world) const;

    int32_t Fielded = 0;

private:
    const EntityDescriptor* descriptor_;
    std::string iconImage_;
    std::string iconSequence_;
    std::string iconPalette_;
    const ProducibleConfig* producible_ = nullptr;
    int32_t displayValue_ = 0;
    int32_t paletteOrder_ = 0;
    int32_t queueOrder_ = 0;
};

} // namespace Veltor::Common
