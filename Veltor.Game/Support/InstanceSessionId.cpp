/*
 * Builds the identity on the first call from four random draws, each zero-padded to eight digits;
 * concurrent first callers wait.
 */
#include "Veltor.Game/Support/InstanceSessionId.h"

#include <fmt/format.h>

#include <random>

namespace Veltor {

const std::string& InstanceSessionId() {
    static const std::string id = [] {
        std::random_device device;
        std::string text;
        for (int i = 0; i < 4; ++i) text += fmt::format("{:08x}", static_cast<uint32_t>(device()));
        return text;
    }();
    return id;
}

} // namespace Veltor
