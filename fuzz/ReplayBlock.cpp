// Bytes as a replay file to the information block reader: it never raises,
// whatever the file holds, and a block it returns writes back to the same
// bytes it was read from. The stream reader on the same bytes raises only the
// engine's errors.

#include "Veltor.Game/Network/ReplayInfoBlock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/LogSink.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.Game/Support/MemoryStream.h"

#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Veltor::Fuzzing::QuietSink;

using Veltor::Fuzzing::Check;

const std::filesystem::path& FilePath() {
    static const std::filesystem::path path = [] {
        Veltor::InstallLogSink(std::make_shared<QuietSink>());
        return std::filesystem::temp_directory_path() / ("veltor-fuzz-replay-" + std::to_string(::getpid()));
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path& path = FilePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::optional<Veltor::ReplayInfoBlock> block = Veltor::ReplayInfoBlock::TryReadFromFile(path);
    if (block) {
        Veltor::MemoryStream written;
        block->Write(written);
        const std::vector<uint8_t>& bytes = written.Bytes();
        // A block whose size field matches its text and whose text was read
        // as it stands (well-formed UTF-8) is the file's tail, byte for byte.
        const std::string& text = block->InfoText();
        Check(size >= 20);
        int32_t sizeField = 0;
        std::memcpy(&sizeField, data + size - 8, 4);
        if (static_cast<int64_t>(text.size()) + 4 == sizeField) {
            const uint8_t* tail = data + size - bytes.size();
            if (std::memcmp(tail + 12, text.data(), text.size()) == 0)
                Check(std::memcmp(tail, bytes.data(), bytes.size()) == 0);
        }
    }

    try {
        Veltor::MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
        Veltor::ReplayInfoBlock::FromStream(stream, std::nullopt);
    } catch (const Veltor::Error&) {
    }
    return 0;
}
