// Bytes as a replay file to the information block reader: it never raises,
// whatever the file holds, and a block it returns writes back to the same
// bytes it was read from. The stream reader on the same bytes raises only its
// documented errors. The file is an anonymous memory file reached through its
// descriptor, so nothing is left behind in any folder, even when a run stops.

#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Veltor::Fuzzing::Check;

// The memory file and the path that opens it; made once per run.
struct ReplayFile {
    int descriptor = -1;
    std::filesystem::path path;
};

const ReplayFile& File() {
    static const ReplayFile file = [] {
        ReplayFile made;
        made.descriptor = ::memfd_create("veltor-fuzz-replay", 0);
        Check(made.descriptor >= 0);
        made.path = "/proc/self/fd/" + std::to_string(made.descriptor);
        return made;
    }();
    return file;
}

void Fill(const ReplayFile& file, const uint8_t* data, std::size_t size) {
    Check(::ftruncate(file.descriptor, 0) == 0);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::pwrite(file.descriptor, data + written, size - written, static_cast<off_t>(written));
        Check(n > 0);
        written += static_cast<std::size_t>(n);
    }
}

// A wrong marker, version or size; a block cut short; text that is no
// data-tree text.
using BlockErrors =
    Veltor::Fuzzing::ErrorKinds<Veltor::InvalidOperationError, Veltor::EndOfStreamError, Veltor::ContentError>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    const ReplayFile& file = File();
    Fill(file, data, size);

    std::optional<Veltor::ReplayInfoBlock> block = Veltor::ReplayInfoBlock::TryReadFromFile(file.path);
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

    Veltor::MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
    Veltor::Fuzzing::Attempt<BlockErrors>([&] { Veltor::ReplayInfoBlock::FromStream(stream, std::nullopt); });
    return 0;
}
