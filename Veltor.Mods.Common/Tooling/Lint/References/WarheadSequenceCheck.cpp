/*
 * For each warhead field that a marker covers, gathers the sequence names it holds, then the image
 * text from the sibling field, and looks the names up in that image. The steps run from names to
 * image to sequences, and each one can end the work on that field, so a fault is reported at the
 * earliest step that shows it. Exact names that are missing give errors, unmatched prefixes give
 * warnings.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/WarheadSequenceCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// Reads the image text through the type description, raising when the marker's image field is
// absent or not text.
std::string WarheadImageText(const Object& warhead, const SequenceReferenceMarker& marker) {
    const FieldInfo* field = warhead.Type().FindField(marker.ImageFieldName);
    // The kind must be tested first: Address gives an untyped pointer, and the cast below is only
    // valid for a std::string.
    if (field == nullptr || field->ValueType().Kind != ValueKind::String)
        throw InvalidOperationError(fmt::format("{} has no text field '{}' for the images of its field '{}'.",
                                                warhead.Type().Name(), marker.ImageFieldName, marker.Field));
    return *static_cast<const std::string*>(field->Address(warhead));
}

} // namespace

void WarheadSequenceCheck::Run(const Report& onError, const Report& onWarning, const ContentContext&,
                               const RuleSet& rules, const SequenceCache& sequences) {
    Check(onError, onWarning, rules, sequences);
}

void WarheadSequenceCheck::Check(const Report& onError, const Report& onWarning, const RuleSet& rules,
                                 const SequenceCache& sequences) {
    const std::vector<std::string> defined = sequences.ImageNames();
    for (const auto& [weaponName, weapon] : rules.Weapons()) {
        // Null weapons and null warheads are passed over without a report.
        if (weapon == nullptr) continue;
        for (const std::shared_ptr<WarheadDefinition>& warhead : weapon->warheads) {
            if (warhead == nullptr) continue;
            const TypeInfo& type = warhead->Type();
            const std::vector<const SequenceReferenceMarker*> markers = type.MarkersOf<SequenceReferenceMarker>();
            for (const FieldInfo* field : type.AllFields()) {
                // Markers are matched by field name and the first match wins. Walking the fields
                // rather than the markers means a marker whose Field matches none of them has no
                // effect.
                const auto marker = std::find_if(markers.begin(), markers.end(),
                                                 [&](const auto* m) { return m->Field == field->Name(); });
                if (marker == markers.end()) continue;
                // A warhead that names no sequence shows nothing, whatever its image.
                const std::vector<std::string> names =
                    FieldReferenceValues(*warhead, *field, (*marker)->ValueSelection);
                // Because this comes before the image is read, a marker with a wrong image field
                // raises only once some warhead names a sequence in the marked field.
                if (names.empty()) continue;
                const std::string imageText = WarheadImageText(*warhead, **marker);
                // An empty image ends the work on this field whether or not it was reported, as
                // there is nothing to look the names up in.
                if (imageText.empty()) {
                    if (!(*marker)->AllowEmptyImage)
                        onError(fmt::format("Weapon {}: warhead {}: the image field '{}' is empty.", weaponName,
                                            type.Name(), (*marker)->ImageFieldName));
                    continue;
                }
                const std::string image = AsciiLowerCase(imageText);
                // Stopping here gives one error for the image instead of a further one for every
                // sequence name.
                if (std::find(defined.begin(), defined.end(), image) == defined.end()) {
                    onError(fmt::format("Weapon {}: warhead {} field {}: the image '{}' has no sequence definitions.",
                                        weaponName, type.Name(), (*marker)->ImageFieldName, image));
                    continue;
                }
                // Names are passed on as written; only the image name was lower-cased.
                for (const std::string& name : names) {
                    if ((*marker)->IsPrefix) {
                        // A prefix stands for a family of sequences, so one match is enough:
                        // "explode" is met by "explode1". An empty prefix matches as soon as the
                        // image has any sequence.
                        const std::vector<std::string> known = sequences.SequenceNames(image);
                        if (std::none_of(known.begin(), known.end(),
                                         [&](const std::string& n) { return n.starts_with(name); }))
                            onWarning(fmt::format(
                                "Weapon {}: warhead {} field {}: no sequence starts with '{}' in the image '{}'.",
                                weaponName, type.Name(), field->Name(), name, image));
                    } else if (!sequences.HasSequence(image, name)) {
                        onError(fmt::format(
                            "Weapon {}: warhead {} field {}: the sequence '{}' is missing from the image '{}'.",
                            weaponName, type.Name(), field->Name(), name, image));
                    }
                }
            }
        }
    }
}

const TypeInfo& WarheadSequenceCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WarheadSequenceCheck>("WarheadSequenceCheck").Interface<SequenceLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
