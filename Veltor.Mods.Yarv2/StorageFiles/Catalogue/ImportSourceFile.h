#pragma once

// Copying one file the platform offers into a local target. Everything
// about the offered file is checked before the target exists: its size,
// its extension and its stream. The target is made new, never opened
// through a link nor truncated: a target that exists already is an error
// and stays as it was.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/NamedSourceItem.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

// What an import copies with.
class ImportContext {
public:
    virtual ~ImportContext() = default;
    // Copies size bytes from the source into the new target; the result is
    // the import's.
    virtual int32_t CopyContent(Stream& source, int64_t size, Stream& target) = 0;
};

// The plain copy: exactly size bytes, then flushed; 0, or 1 when the source
// ends early.
class StreamCopyImportContext final : public ImportContext {
public:
    int32_t CopyContent(Stream& source, int64_t size, Stream& target) override;
};

inline constexpr int64_t MaxImportedFileBytes = 33554432;
// Compared ignoring case.
inline constexpr std::array<std::string_view, 3> ImportableExtensions{".dat", ".map", ".snd"};

// ArgumentNullError naming "context" or "source"; InvalidDataError for a
// reported size outside 1 to 32 MiB, another extension, or a stream that is
// not readable and seekable at position 0 with the reported length;
// ArgumentError naming "targetPath" for an empty one. Missing directories
// of the target are made with mode 0700, the target itself new with mode
// 0600 (IoError when it exists or cannot be made). The copy's result.
int32_t ImportSourceFile(ImportContext* context, NamedSourceItem* source, std::string_view targetPath);

} // namespace Veltor::Yarv2
