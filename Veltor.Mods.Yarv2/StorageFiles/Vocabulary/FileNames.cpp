#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <algorithm>
#include <array>
#include <string>

namespace Veltor::Yarv2 {

namespace {

// Folded once: a name is classified on every scan and every record check.
struct FoldedVocabulary {
    std::array<std::string, 6> names;
    std::array<std::string, 4> extensions;
};

const FoldedVocabulary& Folded() {
    static const FoldedVocabulary folded = [] {
        FoldedVocabulary made;
        const auto known = WellKnownEntryName::All();
        for (std::size_t i = 0; i < known.size(); ++i) made.names[i] = FoldCaseInvariant(known[i].Name);
        for (std::size_t i = 0; i < AcceptedExtensions.size(); ++i)
            made.extensions[i] = FoldCaseInvariant(AcceptedExtensions[i]);
        return made;
    }();
    return folded;
}

} // namespace

FileNameClass ClassifyFileName(std::string_view name) {
    const FoldedVocabulary& folded = Folded();
    const std::string foldedName = FoldCaseInvariant(name);
    const auto known = WellKnownEntryName::All();
    for (std::size_t i = 0; i < known.size(); ++i)
        if (folded.names[i] == foldedName)
            return {true, std::string(known[i].Name), static_cast<ItemKind>(known[i].Category)};
    const std::string_view extension = ExtensionOf(foldedName);
    if (!extension.empty() &&
        std::find(folded.extensions.begin(), folded.extensions.end(), extension) != folded.extensions.end())
        return {true, std::string(name), ItemKind::Item4};
    return {};
}

std::string_view ExtensionOf(std::string_view name) noexcept {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

} // namespace Veltor::Yarv2
