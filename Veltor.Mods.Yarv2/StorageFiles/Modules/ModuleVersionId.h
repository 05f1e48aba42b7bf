#pragma once

// The version identifier of a program module: the first 16 bytes of the
// build identifier its linker wrote into a note of the module file, which
// changes with every build. A module file is only ever read as bytes to
// find it, never loaded; the identifiers of the modules already loaded are
// read from their notes in memory.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Veltor::Yarv2 {

using ModuleVersionId = std::array<uint8_t, 16>;

// The identifier in a module file. InvalidDataError for a stream that
// cannot read or seek, bytes that are no module file, a module without a
// build identifier of at least 16 bytes, and an all-zero identifier. Every
// read is checked against the file's length and a size limit, so no
// length a file claims makes it read outside what it holds.
ModuleVersionId ReadModuleVersionId(Stream& stream);

// The identifier in a block of notes as the module file or the loaded
// module holds them, notes aligned to `alignment` bytes; none when no
// build identifier note of at least 16 bytes is among them. Never reads
// outside the block.
std::optional<ModuleVersionId> FindBuildIdInNotes(std::span<const uint8_t> notes, std::size_t alignment,
                                                  bool bigEndian);

// The identifier of the loaded module whose file is named so (the main
// program by the name of its executable); none when no loaded module has
// that name. InvalidDataError when two loaded modules of that name have
// different identifiers.
std::optional<ModuleVersionId> FindLoadedModuleVersionId(std::string_view fileName);

} // namespace Veltor::Yarv2
