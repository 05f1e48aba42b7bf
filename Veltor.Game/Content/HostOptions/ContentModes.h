#pragma once

#include <cstdint>

namespace Veltor {

// How a hosted content context uses the process's shared state.
enum class ContentContextMode : int32_t {
    // Keeps a private copy of the content overrides and leaves the process's
    // translations alone (contexts that a tool or host opens beside the
    // running game).
    Private = 0,
    // Shares the cached overrides and initialises the translations, as the
    // game's own content does.
    Standard = 1,
};

// What the content's map cache does besides indexing the maps.
enum class MapCacheKind : int32_t {
    NoPreviews = 0,
    // Renders map previews on its own loader thread.
    Previews = 1,
};

constexpr bool IsDefined(ContentContextMode mode) noexcept {
    return mode == ContentContextMode::Private || mode == ContentContextMode::Standard;
}

constexpr bool IsDefined(MapCacheKind mode) noexcept {
    return mode == MapCacheKind::NoPreviews || mode == MapCacheKind::Previews;
}

} // namespace Veltor
