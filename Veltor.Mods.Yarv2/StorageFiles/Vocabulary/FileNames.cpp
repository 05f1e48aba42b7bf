#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <string>

namespace Veltor::Yarv2 {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) { return FoldCaseInvariant(a) == FoldCaseInvariant(b); }

} // namespace

FileNameClass ClassifyFileName(std::string_view name) {
    for (const WellKnownEntryName& known : WellKnownEntryName::All())
        if (SameIgnoringCase(known.Name, name))
            return {true, std::string(known.Name), static_cast<ItemKind>(known.Category)};
    const std::string_view extension = ExtensionOf(name);
    for (std::string_view accepted : AcceptedExtensions)
        if (!extension.empty() && SameIgnoringCase(accepted, extension))
            return {true, std::string(name), ItemKind::Item4};
    return {};
}

std::string_view ExtensionOf(std::string_view name) noexcept {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

} // namespace Veltor::Yarv2
