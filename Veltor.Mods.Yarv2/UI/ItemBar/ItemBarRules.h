#pragma once

// Which items a bar may show, and the selection a bar of a mode really
// shows once unknown, disallowed and repeated names are gone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ItemBarRules {
public:
    ItemBarRules() = delete;

    // Only in large mode, for the fixed pair.
    static bool IsFixed(std::string_view name, bool large);
    static bool IsRemovable(std::string_view name, bool large) { return !IsFixed(name, large); }
    // The known names in input order, without the large-mode exclusions in
    // large mode, or without the migrated item in small mode.
    static std::vector<std::string> FilterAllowed(const std::vector<std::string>& names, bool large);
    // FilterAllowed without repeats (first kept). In large mode, a selection
    // saved before version 3 gets the migrated item after its anchor (or at
    // the end), then the fixed pair is appended where missing.
    static std::vector<std::string> Normalize(const std::vector<std::string>& names, bool large, int32_t version);
};

} // namespace Veltor::Yarv2
