/*
 * Turns match modes into their words and back; parsing compares against the naming function, so
 * both directions agree.
 */
#include "Veltor.Mods.Common/Tooling/HeadlessMatchMode.h"

namespace Veltor::Common {

std::string_view HeadlessMatchModeName(HeadlessMatchMode mode) noexcept {
    switch (mode) {
    case HeadlessMatchMode::Local: return "local";
    case HeadlessMatchMode::Loopback: return "loopback";
    case HeadlessMatchMode::Replay: return "replay";
    }
    return "local";
}

std::optional<HeadlessMatchMode> ParseHeadlessMatchMode(std::string_view text) noexcept {
    // Case counts: "Local" gives none. A new mode must join this list to be parsed.
    for (HeadlessMatchMode mode : {HeadlessMatchMode::Local, HeadlessMatchMode::Loopback, HeadlessMatchMode::Replay})
        if (HeadlessMatchModeName(mode) == text) return mode;
    return std::nullopt;
}

} // namespace Veltor::Common
