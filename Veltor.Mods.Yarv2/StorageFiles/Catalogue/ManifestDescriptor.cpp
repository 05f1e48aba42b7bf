/*
 * Accepts a described manifest only if its format, fixed parts and tail parts are exactly those
 * ManifestFormat holds for the content's kind. Each list first passes CheckSortedTextList and is
 * then compared or parsed; only the paths may vary. The lists are copied after the last check has
 * passed.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestDescriptor.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestChecks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

// Only whether each text parses matters; the segments are thrown away. An empty list would give
// true, but the callers' non-empty check has refused it by then.
bool AllPathsParse(const std::vector<std::string>& list) {
    for (const std::string& text : list) {
        std::optional<std::vector<std::string>> segments;
        if (!PathSegments::TryParse(std::string_view(text), segments)) return false;
    }
    return true;
}

} // namespace

ManifestDescriptor::ManifestDescriptor(std::shared_ptr<const ContentDigestRecord> content,
                                       std::shared_ptr<const void> payload, FormatPair format,
                                       const std::vector<std::string>& fixedParts,
                                       const std::vector<std::string>& tailParts, const std::vector<std::string>& paths)
    : content_(std::move(content)), payload_(std::move(payload)) {
    if (!payload_) throw ArgumentNullError("payload");
    if (!content_) throw ArgumentNullError("content");
    const int32_t kind = content_->Kind();
    // The range test comes first because PairFor raises its own error, naming "kind", for other
    // values.
    if ((kind != 1 && kind != 2) || format != ManifestFormat::PairFor(kind))
        throw ArgumentError("The format does not belong to the content's kind.", "format");

    // Strict order is off because the expected lists are not ascending: "rules" stands before
    // "classic-rules".
    CheckSortedTextList(fixedParts, "fixedParts", true, false);
    if (fixedParts != ManifestFormat::PartsFor(kind) || !AllPathsParse(fixedParts))
        throw ArgumentError("The fixed parts are not those of the content's kind.", "fixedParts");
    CheckSortedTextList(tailParts, "tailParts", true, true);
    if (tailParts != ManifestFormat::TailParts())
        throw ArgumentError("The tail parts are not the manifest's tail parts.", "tailParts");
    CheckSortedTextList(paths, "paths", true, true);
    if (!AllPathsParse(paths)) throw ArgumentError("A path is not a relative path.", "paths");

    format_ = std::move(format);
    fixedParts_ = ReadOnlyTextCopy(fixedParts);
    tailParts_ = ReadOnlyTextCopy(tailParts);
    paths_ = ReadOnlyTextCopy(paths);
}

} // namespace Veltor::Yarv2
