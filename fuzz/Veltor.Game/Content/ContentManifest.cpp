// Bytes as a package of two files, a manifest and the file it may include
// (split at the first NUL byte), read as a content manifest: nothing may
// crash or hang, the only failures are the documented errors, and the owned
// files of a manifest that reads are valid, unique full names in order.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"
#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class TwoFiles final : public Veltor::ContentPackage {
public:
    explicit TwoFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    std::string Name() const override { return "fuzz"; }
    std::vector<std::string> Contents() const override { return {"manifest.yaml", "part.yaml"}; }
    std::unique_ptr<Veltor::Stream> GetStream(std::string_view name) const override {
        auto it = files_.find(std::string(name));
        if (it == files_.end()) return nullptr;
        return std::make_unique<Veltor::MemoryStream>(std::vector<uint8_t>(it->second.begin(), it->second.end()),
                                                      false);
    }
    bool Contains(std::string_view name) const override { return files_.count(std::string(name)) != 0; }
    std::shared_ptr<Veltor::ContentPackage> OpenPackage(std::string_view, Veltor::ContentFileSystem*) override {
        return nullptr;
    }
    void Dispose() override {}

private:
    std::map<std::string, std::string> files_;
};

// Bad content (the parser's and the loader's errors among it), a missing
// section, and a path the manifest's lists refuse.
using ManifestErrors =
    Veltor::Fuzzing::AnyOf<Veltor::Fuzzing::DataTreeErrors,
                           Veltor::Fuzzing::ErrorKinds<Veltor::InvalidDataError, Veltor::ArgumentError>>;

[[noreturn]] void Fail(const char* what, const std::string& name) {
    std::fprintf(stderr, "%s: %s\n", what, name.c_str());
    std::abort();
}

// The bytes' first line as a path for both path validators: a path they
// take has no empty or reserved segment and does not start with '/'.
void CheckPathValidators(std::string_view path) {
    auto segmentsSound = [](std::string_view p) {
        if (p.empty() || p.front() == '/') return false;
        for (std::size_t start = 0;;) {
            std::size_t slash = p.find('/', start);
            if (Veltor::ContentPathRules::IsEmptyOrReservedSegment(
                    p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
                return false;
            if (slash == std::string_view::npos) return true;
            start = slash + 1;
        }
    };
    if (Veltor::Fuzzing::Attempt<Veltor::Fuzzing::ErrorKinds<Veltor::ContentError>>([&] {
            Veltor::ContentPathRules::ValidateManifestPath(path, Veltor::TextLocation{"fuzz", 1});
        }) &&
        !segmentsSound(path))
        Fail("include path with an empty or reserved segment accepted", std::string(path));
    if (Veltor::Fuzzing::Attempt<Veltor::Fuzzing::ErrorKinds<Veltor::ContentError>>(
            [&] { Veltor::ContentPathRules::ValidateRelativePath(path); }) &&
        !segmentsSound(path))
        Fail("relative path with an empty or reserved segment accepted", std::string(path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckPathValidators(std::string_view(bytes).substr(0, bytes.find('\n')));
    std::size_t split = bytes.find('\0');
    std::map<std::string, std::string> files = {{"manifest.yaml", bytes.substr(0, split)}};
    if (split != std::string::npos) files["part.yaml"] = bytes.substr(split + 1);
    std::optional<Veltor::ContentManifest> manifest;
    if (!Veltor::Fuzzing::Attempt<ManifestErrors>(
            [&] { manifest.emplace("fuzz", std::make_shared<TwoFiles>(std::move(files)), "manifest.yaml"); }))
        return 0;
    // The owned files are valid full names: checking one raises nothing.
    const std::vector<std::string>& owned = manifest->OwnedFiles();
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (!owned[i].starts_with(Veltor::ContentPathRules::PackageRoot)) Fail("owned file outside the root", owned[i]);
        Veltor::ContentPathRules::ValidateRelativePath(owned[i]);
        if (i > 0 && Veltor::ContentPathRules::ManifestOrder(owned[i - 1], owned[i]) >= 0)
            Fail("owned files out of order or repeated", owned[i]);
    }
    return 0;
}
