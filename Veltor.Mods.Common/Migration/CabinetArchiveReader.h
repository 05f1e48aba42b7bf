#pragma once

// A single-volume cabinet in its plain form: no reserved areas, no chained
// cabinets, every folder MSZIP compressed (each data block one deflate
// stream that may refer to the folder's earlier output). Entries are
// extracted one at a time by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class CabinetArchiveReader {
public:
    static constexpr std::string_view Signature = "MSCF";

    struct Folder {
        uint32_t FirstBlockOffset = 0;
        uint16_t BlockCount = 0;
    };
    struct File {
        uint32_t Size = 0;
        uint32_t FolderOffset = 0; // within the folder's uncompressed data
        uint16_t FolderIndex = 0;
        std::string Name;
    };
    // A percentage, 0 to 100.
    using Progress = std::function<void(int32_t)>;

    // Reads the header and both tables; the stream stays with the reader.
    // InvalidDataError for another signature, header flags (reserved areas,
    // chained cabinets) or a folder not MSZIP compressed; the stream's
    // errors for a truncated table.
    explicit CabinetArchiveReader(std::unique_ptr<Stream> stream);
    ~CabinetArchiveReader();

    std::vector<std::string> EntryNames() const;
    const std::vector<File>& Files() const noexcept { return files_; }

    // Writes the first entry of that name to the output. KeyNotFoundError
    // naming it when there is none; IndexOutOfRangeError for a folder index
    // outside the table; InvalidDataError for corrupt deflate data, a block
    // shorter than its signature, or a file the folder's blocks do not fully
    // produce (what was written stays).
    void ExtractFile(std::string_view name, Stream& output, const Progress& progress = {});

private:
    std::unique_ptr<Stream> stream_;
    std::vector<Folder> folders_;
    std::vector<File> files_;
};

} // namespace Veltor::Common
