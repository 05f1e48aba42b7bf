#pragma once

// Where and how the cell marker layer's state of one map is kept: a JSON
// file in the platform directory, under a folder named by the loaded
// content's id and version, named after the last part of the map
// package's name.
//
// Every name that goes into the path must be a single plain path
// component (no separators, "." or "..", no NUL), and the joined path must
// stay inside the platform directory: the names come from content and map
// packages. The file is read as untrusted: its size is capped, its values
// are type-checked.

#include "Veltor.Mods.Common/Editor/Layers/CellOverlaySaveState.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Veltor::Common {

class CellOverlayStore {
public:
    static constexpr std::string_view EditorFolder = "Editor";
    static constexpr std::string_view MarkerFolder = "Markers";
    static constexpr std::string_view FileSuffix = ".markers.json";
    static constexpr std::size_t MaxFileSize = 4u << 20;

    // The file of the map's state. ArgumentError naming the part that is
    // not a plain path component, or when the path leaves the directory.
    static std::filesystem::path StatePath(std::string_view platformDirectory, std::string_view contentId,
                                           std::string_view contentVersion, std::string_view packageName);

    // The file's text; Error when it cannot be read or is larger than
    // MaxFileSize.
    static std::string ReadText(const std::filesystem::path& path);
    // Writes the state to the path (folders made as needed) in one step.
    static void Write(const std::filesystem::path& path, const CellOverlaySaveState& state);

    static std::string ToJson(const CellOverlaySaveState& state);
    // FormatError for text that is not a saved state.
    static CellOverlaySaveState FromJson(std::string_view text);
};

} // namespace Veltor::Common
