/*
 * Keeps a map from file name to text behind the content package interface, filled once by the
 * constructor and looked up by exact name.
 */
#pragma once

#include "Veltor.Game/Content/ContentPackage.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

// A content package of text files held in memory, to mount on a
// ContentFileSystem.
class MemoryPackage final : public ContentPackage {
public:
    explicit MemoryPackage(std::map<std::string, std::string> files) : files_(std::move(files)) {}

    std::string Name() const override { return "memory"; }
    std::vector<std::string> Contents() const override;
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    // The view is copied into a string because the map's default comparison takes only its own key
    // type.
    bool Contains(std::string_view name) const override { return files_.count(std::string(name)) != 0; }
    // Null for every name, since nothing here nests.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override {}

private:
    std::map<std::string, std::string> files_;
};

} // namespace Veltor::Testing
