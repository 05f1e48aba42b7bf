/*
 * Answers from the in-memory map, so names are listed in sorted order.
 */
#include "TestSupport/TextFilePackage.h"

#include "Veltor.Game/Support/MemoryStream.h"

namespace Veltor::Testing {

std::vector<std::string> TextFilePackage::Contents() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : files_) names.push_back(name);
    return names;
}

// An unknown name gives null. Otherwise the text is copied, so the stream doesn't point into the
// map.
std::unique_ptr<Stream> TextFilePackage::GetStream(std::string_view name) const {
    auto it = files_.find(std::string(name));
    if (it == files_.end()) return nullptr;
    return std::make_unique<MemoryStream>(std::vector<uint8_t>(it->second.begin(), it->second.end()), false);
}

} // namespace Veltor::Testing
