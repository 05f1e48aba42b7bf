#pragma once

// The file layer's vocabulary of file names: the six well-known names
// (compared ignoring case, answered in the table's spelling) and the names
// with one of the four accepted extensions (category 4, kept as they are).

#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"

#include <array>
#include <string_view>

namespace Veltor::Yarv2 {

// The accepted extensions, compared ignoring case.
inline constexpr std::array<std::string_view, 4> AcceptedExtensions{".dat", ".map", ".pal", ".snd"};

// Known with the table's spelling and category, known as category 4 with
// the name itself, or not known (category 0).
FileNameClass ClassifyFileName(std::string_view name);
// From the last '.' to the end, the dot included; empty without a dot.
std::string_view ExtensionOf(std::string_view name) noexcept;

} // namespace Veltor::Yarv2
