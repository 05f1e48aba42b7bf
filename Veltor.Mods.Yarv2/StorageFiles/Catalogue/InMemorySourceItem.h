#pragma once

// A file's bytes held in memory, with its name and a tag of the caller's.
// Its read streams read the held bytes themselves and keep them alive, so
// disposing the item while a stream is read loses nothing.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/NamedSourceItem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class InMemorySourceItem final : public NamedSourceItem {
public:
    // ArgumentError naming "name" for a name ValidateSafeName refuses.
    InMemorySourceItem(std::string name, std::vector<uint8_t> bytes, std::shared_ptr<const void> tag = nullptr);

    const std::string& Name() const override { return name_; }
    const std::shared_ptr<const void>& Tag() const noexcept { return tag_; }
    // 0 once disposed.
    int64_t Size() const override;
    // A read-only stream over the held bytes; ObjectDisposedError once
    // disposed.
    std::unique_ptr<Stream> OpenRead() override;
    void Dispose() override;

private:
    std::atomic<std::shared_ptr<const std::vector<uint8_t>>> bytes_;
    std::string name_;
    std::shared_ptr<const void> tag_;
};

} // namespace Veltor::Yarv2
