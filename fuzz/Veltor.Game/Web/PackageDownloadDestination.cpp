// Bytes as a package's destination key: the check answers a place inside
// the content folder or refuses with a ContentError, nothing else.

#include "Veltor.Game/Web/DownloadPackageTask.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    const std::string key(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path root = "/nonexistent-fuzz-root/content";
    try {
        const auto destination = Veltor::DownloadPackageTask::ResolveDestination(key, {root});
        const std::filesystem::path relative = destination.Path.lexically_relative(root);
        Veltor::Fuzzing::Check(!relative.empty() && *relative.begin() != "..");
        Veltor::Fuzzing::Check(!destination.FileName.empty());
        for (const std::string& part : destination.Directories) Veltor::Fuzzing::Check(part != ".." && !part.empty());
    } catch (const Veltor::ContentError&) {
    }
    return 0;
}
