/*
 * Looks up the sequence names held in marked configuration fields and reports those their image
 * lacks. Check lists the faction names once, has ImagesOf work out each descriptor's body images,
 * and hands the descriptor's components to CheckComponent; weapon projectiles follow in a loop of
 * their own. Both paths take their fields from one MarkedSequenceFields cache, explicit image
 * names from ImageFieldText and sequence names from FieldReferenceValues. A missing whole name is
 * an error, while a prefix without a match is only a warning.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/SequenceReferenceCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Mods.Common/Participants/FactionConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// Both pointers are borrowed from what TypeInfo returns; nothing here frees them.
struct MarkedSequenceField {
    const FieldInfo* Field;
    const SequenceReferenceMarker* Marker;
};

// The public fields of a class that take part, in declaration order, each
// with its first marker; worked out once per class and run.
class MarkedSequenceFields {
public:
    // The reference returned stays valid while further classes are added, because std::map does
    // not move its elements.
    const std::vector<MarkedSequenceField>& Of(const TypeInfo& type) {
        auto found = byType_.find(&type);
        if (found != byType_.end()) return found->second;
        std::vector<MarkedSequenceField> marked;
        const std::vector<const SequenceReferenceMarker*> markers = type.MarkersOf<SequenceReferenceMarker>();
        // A class without markers skips the walk over its fields, and its empty list is stored as
        // well, so it is not examined again.
        if (!markers.empty())
            for (const FieldInfo* field : type.AllFields()) {
                if (!field->IsPublic()) continue;
                for (const SequenceReferenceMarker* marker : markers)
                    if (marker->Field == field->Name()) {
                        marked.push_back({field, marker});
                        // Stopping here keeps a field from being listed twice when two markers
                        // name it.
                        break;
                    }
            }
        return byType_.emplace(&type, std::move(marked)).first->second;
    }

private:
    // Classes are told apart by the address of their TypeInfo, not by name.
    std::map<const TypeInfo*, std::vector<MarkedSequenceField>> byType_;
};

// The image field's text; none when it is empty.
std::string ImageFieldText(const Object& configuration, const SequenceReferenceMarker& marker) {
    const TypeInfo& type = configuration.Type();
    const FieldInfo* imageField = type.FindField(marker.ImageFieldName);
    if (imageField == nullptr)
        throw InvalidOperationError(fmt::format("{} has no image field '{}' for its field '{}'.", type.Name(),
                                                marker.ImageFieldName, marker.Field));
    const FieldValueType& valueType = imageField->ValueType();
    const void* value = imageField->Address(configuration);
    if (valueType.Kind == ValueKind::String) return *static_cast<const std::string*>(value);
    // An optional without a value reads as an empty text, so callers treat unset and empty alike.
    if (valueType.Kind == ValueKind::Optional && valueType.Element != nullptr &&
        valueType.Element->Kind == ValueKind::String)
        return valueType.HasValue(value) ? *static_cast<const std::string*>(valueType.Get(value)) : std::string();
    throw InvalidCastError(fmt::format("The image field '{}' of {} holds a {}, not a text.", marker.ImageFieldName,
                                       type.Name(), valueType.Name));
}

// An empty prefix would match any name, but FieldReferenceValues leaves empty names out before
// they get here.
bool AnyStartsWith(const std::vector<std::string>& names, std::string_view prefix) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return name.starts_with(prefix); });
}

std::vector<std::string> ImagesOf(const EntityDescriptor& descriptor, const std::vector<std::string>& keys) {
    std::vector<std::string> images;
    const SpriteBodyConfig* body = descriptor.ConfigsOfType<SpriteBodyConfig>().empty()
                                       ? nullptr
                                       : descriptor.ConfigsOfType<SpriteBodyConfig>().front();
    // Without a sprite body the list stays empty. Fields that rely on the body images are then
    // compared with nothing and give no report.
    if (body == nullptr) return images;
    auto add = [&images](std::string image) {
        // Lowering the case before the comparison makes different spellings of one image count
        // once: "Tank", "tank" and "Tank.Red" give "tank" and "tank.red".
        image = AsciiLowerCase(image);
        if (std::find(images.begin(), images.end(), image) == images.end()) images.push_back(std::move(image));
    };
    add(SpriteBodyConfig::ResolveKeyedOverride(*body, &descriptor, {}));
    for (const std::string& key : keys) add(SpriteBodyConfig::ResolveKeyedOverride(*body, &descriptor, key));
    return images;
}

// Each marked field first settles its list of images, then each name is tried in each image, so
// two names and three images can give up to six reports. The owner is the name shown in reports
// and, where the marker says so, also the image. The cache is the caller's, so that it can carry
// over from one component to the next.
void CheckComponent(const SequenceReferenceCheck::Report& onError, const SequenceReferenceCheck::Report& onWarning,
                    const ComponentConfig& configuration, const std::string& owner,
                    const std::vector<std::string>& bodyImages, const SequenceCache& sequences,
                    MarkedSequenceFields& markedFields) {
    const TypeInfo& type = configuration.Type();
    const std::vector<MarkedSequenceField>& marked = markedFields.Of(type);
    if (marked.empty()) return;
    const std::string component = ComponentName(type);
    for (const auto& [field, marker] : marked) {
        std::vector<std::string> images;
        // With no image field named, the body images are taken directly; ImageFieldText raises for
        // a field it cannot find, so it must not be asked here.
        if (marker->ImageFieldName.empty()) {
            images = bodyImages;
        } else {
            const std::string image = ImageFieldText(configuration, *marker);
            // The fallbacks for an empty image text have a fixed order: body, then owner, then
            // AllowEmptyImage, which decides between silence and an error. A marker with both
            // EmptyImageIsBody and EmptyImageIsOwner set therefore uses the body.
            if (image.empty() && marker->EmptyImageIsBody) {
                images = bodyImages;
            } else if (image.empty() && marker->EmptyImageIsOwner) {
                images.push_back(AsciiLowerCase(owner));
            } else if (image.empty()) {
                if (!marker->AllowEmptyImage)
                    onError(
                        fmt::format("{}.{}: the image field '{}' is empty.", owner, component, marker->ImageFieldName));
                // With no image there is nowhere to look the names up, so the field is left after
                // at most one report.
                continue;
            } else {
                images.push_back(AsciiLowerCase(image));
            }
        }
        for (const std::string& name : FieldReferenceValues(configuration, *field, marker->ValueSelection))
            for (const std::string& image : images) {
                // For a prefix, one sequence beginning with the name is enough: "idle" is met by
                // "idle-1", but not by "Idle-1", as the comparison is by exact case.
                if (marker->IsPrefix) {
                    if (!AnyStartsWith(sequences.SequenceNames(image), name))
                        onWarning(fmt::format("{}.{}.{}: no sequence starts with '{}' in the image '{}'.", owner,
                                              component, field->Name(), name, image));
                } else if (!sequences.HasSequence(image, name)) {
                    onError(fmt::format("{}.{}.{}: the sequence '{}' is missing from the image '{}'.", owner, component,
                                        field->Name(), name, image));
                }
            }
    }
}

} // namespace

void SequenceReferenceCheck::CheckConfiguration(const Report& onError, const Report& onWarning,
                                                const ComponentConfig& configuration, const std::string& owner,
                                                const std::vector<std::string>& bodyImages,
                                                const SequenceCache& sequences) {
    // This cache lasts for one call only, whereas Check shares one over the whole rule set.
    MarkedSequenceFields markedFields;
    CheckComponent(onError, onWarning, configuration, owner, bodyImages, sequences, markedFields);
}

void SequenceReferenceCheck::Run(const Report& onError, const Report& onWarning, const ContentContext&,
                                 const RuleSet& rules, const SequenceCache& sequences) {
    // All that the check reads comes from the rules and the sequences, so the content is not
    // passed on.
    Check(onError, onWarning, rules, sequences);
}

void SequenceReferenceCheck::Check(const Report& onError, const Report& onWarning, const RuleSet& rules,
                                   const SequenceCache& sequences) {
    MarkedSequenceFields markedFields;
    std::vector<std::string> keys;
    // Without a world descriptor the key list stays empty, and ImagesOf then gives only the image
    // shown with no faction. A name shared by two factions does no harm, since ImagesOf drops
    // repeated images.
    if (const EntityDescriptor* world = rules.Descriptors().TryGetValue("world"))
        for (const FactionConfig* faction : world->ConfigsOfType<FactionConfig>())
            keys.push_back(faction->InternalName);

    for (const auto& [key, descriptor] : rules.Descriptors()) {
        // Depends only on the descriptor and the keys, so it is worked out once and shared by all
        // the descriptor's components.
        const std::vector<std::string> bodyImages = ImagesOf(*descriptor, keys);
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>())
            CheckComponent(onError, onWarning, *configuration, descriptor->Name(), bodyImages, sequences, markedFields);
    }

    for (const auto& [weaponName, weapon] : rules.Weapons()) {
        // A null weapon and a weapon without a projectile are both passed over without a report.
        const ProjectileDefinition* projectile = weapon != nullptr ? weapon->projectile.get() : nullptr;
        if (projectile == nullptr) continue;
        // These fields come from the same cache the components used, so weapons whose projectiles
        // are of one class share a single entry.
        for (const auto& [field, marker] : markedFields.Of(projectile->Type())) {
            // A projectile has no sprite body to fall back on.
            const std::string imageText = ImageFieldText(*projectile, *marker);
            // EmptyImageIsBody and EmptyImageIsOwner are not consulted here: an empty image text
            // ends the field, with or without an error.
            if (imageText.empty()) {
                if (!marker->AllowEmptyImage)
                    onError(fmt::format("Weapon {}: the projectile's image field '{}' is empty.", weaponName,
                                        marker->ImageFieldName));
                continue;
            }
            const std::string image = AsciiLowerCase(imageText);
            // Only one image is in play, so each name gives at most one report, unlike in
            // CheckComponent.
            for (const std::string& name : FieldReferenceValues(*projectile, *field, marker->ValueSelection)) {
                if (marker->IsPrefix) {
                    if (!AnyStartsWith(sequences.SequenceNames(image), name))
                        onWarning(fmt::format(
                            "Weapon {}: projectile field {}: no sequence starts with '{}' in the image '{}'.",
                            weaponName, field->Name(), name, image));
                } else if (!sequences.HasSequence(image, name)) {
                    onError(
                        fmt::format("Weapon {}: projectile field {}: the sequence '{}' is missing from the image '{}'.",
                                    weaponName, field->Name(), name, image));
                }
            }
        }
    }
}

const TypeInfo& SequenceReferenceCheck::StaticType() {
    // The description is built on the first call and shared by later ones; a local static is
    // initialised once even if several threads arrive together.
    static const TypeInfo& info =
        TypeInfo::Describe<SequenceReferenceCheck>("SequenceReferenceCheck").Interface<SequenceLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
