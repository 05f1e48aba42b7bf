#pragma once

// Something a list brush may list (a resource's preview, say): it decides
// whether it fits the brush's subject where the brush stands, given the
// world renderer, the subject's name and what the brush's lookup found
// there (a name, none when empty, and an amount).

#include <cstdint>
#include <string_view>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class EditorCandidate {
public:
    virtual ~EditorCandidate() = default;
    virtual bool Accepts(const WorldRenderer& renderer, std::string_view subject, std::string_view found,
                         int32_t amount) const = 0;
};

} // namespace Veltor::Common
