#pragma once

// The one check a map-folder name of a manifest passes before the engine
// opens, mounts or creates anything for it. Manifests come with content
// that anyone may have written, so a name may not climb out with "..", an
// absolute folder is taken only inside the support directory or where it
// already exists, and only a missing folder inside the support directory
// is created. Containment is decided on canonical paths, component by
// component, so "/home/u/maps-other" is not inside "/home/u/maps" and a
// link out of the support directory does not count as inside it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Veltor {

class MapFolderPath {
public:
    enum class Use : uint8_t {
        Skip,
        // Open the name through the content file system.
        Open,
        // Create the (missing) directory first, then open it.
        CreateAndOpen,
    };

    struct Decision {
        Use Action = Use::Skip;
        // The name with its directory token expanded.
        std::string Path;
        // Why a name is skipped, for the log.
        std::string Reason;
    };

    // `name` is the table's name without its leading '~'. A name with '|'
    // is a content name: opened, never created. Any other name has its
    // directory token expanded; a relative result is left to the content
    // file system, an absolute one follows the support-directory rule.
    static Decision Check(std::string_view name, std::string_view supportDirectory);

    // Whether a segment of the name, as written, is "..": segments end at
    // '/', '\\' and '|'.
    static bool HasParentSegment(std::string_view name) noexcept;

    // Whether the path lies inside the root or is the root, comparing the
    // components of both made canonical (as far as they exist).
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root);
};

} // namespace Veltor
