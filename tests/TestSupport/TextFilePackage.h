/*
 * Stands in for a content package by serving name-to-text pairs given at construction. Nothing
 * changes the map afterwards, so listing, lookup and streams agree for the object's whole life.
 */
#pragma once

#include "Veltor.Game/Content/ContentPackage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

// A read-only package of text files held in memory. Dispose only counts.
class TextFilePackage final : public ContentPackage {
public:
    explicit TextFilePackage(std::map<std::string, std::string> files, std::string name = "memory")
        : files_(std::move(files)), name_(std::move(name)) {}

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override;
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    // Names match exactly, including case.
    bool Contains(std::string_view name) const override { return files_.count(std::string(name)) != 0; }
    // No file here opens as a nested package, whatever its name.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    // The files stay readable after this; the count lets a test check how often the package was
    // disposed.
    void Dispose() override { ++disposals_; }

    int Disposals() const noexcept { return disposals_; }

private:
    std::map<std::string, std::string> files_;
    std::string name_;
    int disposals_ = 0;
};

} // namespace Veltor::Testing
