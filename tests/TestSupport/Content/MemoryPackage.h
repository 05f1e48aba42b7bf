#pragma once

#include "Veltor.Game/Content/Packages/WritableContentPackage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

// A package of files held in memory. Contents lists the files it was made
// with; files added later with Update are served but not listed, like a
// writable package changed after it was mounted, unless listUpdates is set
// (then new files join the list, like files written to a folder). Every
// Update's name is recorded in `updates`. Streams are read-only
// memory streams. Dispose counts its calls, records the package's name in
// `disposals` when given, and raises InvalidOperationError when
// failOnDispose is set.
class MemoryPackage final : public WritableContentPackage {
public:
    MemoryPackage(std::string name, std::map<std::string, std::string> files,
                  std::vector<std::string>* disposals = nullptr);

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override { return listed_; }
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override { return files_.count(std::string(name)) != 0; }
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    void Update(std::string_view name, std::span<const uint8_t> bytes) override;
    void Delete(std::string_view name) override { files_.erase(std::string(name)); }
    void Dispose() override;

    int disposeCount = 0;
    bool failOnDispose = false;
    bool listUpdates = false;
    std::vector<std::string> updates;

private:
    std::string name_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> listed_;
    std::vector<std::string>* disposals_;
};

inline std::shared_ptr<MemoryPackage> Package(std::string name, std::map<std::string, std::string> files) {
    return std::make_shared<MemoryPackage>(std::move(name), std::move(files));
}

// The text's bytes.
std::vector<uint8_t> Bytes(std::string_view text);

} // namespace Veltor::Testing
