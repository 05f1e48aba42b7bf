/*
 * Serves a package from a map of texts, beside a separate list of names that Contents reports.
 * Update can change the map without the list, and Dispose leaves both in place.
 */
#include "TestSupport/Content/MemoryPackage.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

namespace Veltor::Testing {

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

MemoryPackage::MemoryPackage(std::string name, std::map<std::string, std::string> files,
                             std::vector<std::string>* disposals)
    : name_(std::move(name)), files_(std::move(files)), disposals_(disposals) {
    // Walks the member, since the parameter has been moved from; the map's order makes the list
    // sorted by name.
    for (const auto& [file, text] : files_) listed_.push_back(file);
}

std::unique_ptr<Stream> MemoryPackage::GetStream(std::string_view name) const {
    auto it = files_.find(std::string(name));
    if (it == files_.end()) return nullptr;
    return std::make_unique<MemoryStream>(Bytes(it->second), false);
}

std::shared_ptr<ContentPackage> MemoryPackage::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    std::unique_ptr<Stream> stream = GetStream(name);
    // A missing file and a null file system both give null, without an exception.
    if (!stream || fileSystem == nullptr) return nullptr;
    std::shared_ptr<ContentPackage> package;
    if (fileSystem->TryParsePackage(stream, name, package)) return package;
    stream->Close();
    return nullptr;
}

void MemoryPackage::Update(std::string_view name, std::span<const uint8_t> bytes) {
    updates.emplace_back(name);
    // Must run before the text is stored: afterwards the name would be found and a new file never
    // listed. Replacing a file that is present adds no second entry.
    if (listUpdates && files_.count(std::string(name)) == 0) listed_.emplace_back(name);
    files_[std::string(name)] = std::string(bytes.begin(), bytes.end());
}

void MemoryPackage::Dispose() {
    // Counting and recording come before the throw, so a dispose that fails still shows in both.
    ++disposeCount;
    if (disposals_ != nullptr) disposals_->push_back(name_);
    if (failOnDispose) throw InvalidOperationError("dispose failed: " + name_);
}

} // namespace Veltor::Testing
