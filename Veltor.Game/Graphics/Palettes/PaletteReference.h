#pragma once

// A draw item's palette: a row of a palette bank, by name.

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class PaletteBank;
class PaletteView;

class PaletteReference {
public:
    // The bank must outlive the reference (the world presenter owns both).
    PaletteReference(std::string name, int32_t index, std::shared_ptr<const PaletteView> palette, PaletteBank& bank)
        : bank_(&bank), name_(std::move(name)), palette_(std::move(palette)), index_(index) {}

    PaletteBank& Bank() const noexcept { return *bank_; }
    const std::string& Name() const noexcept { return name_; }
    const std::shared_ptr<const PaletteView>& Palette() const noexcept { return palette_; }
    void SetPalette(std::shared_ptr<const PaletteView> palette) { palette_ = std::move(palette); }
    int32_t Index() const noexcept { return index_; }

    // The palette's row carries shader parameters.
    bool HasParameters() const;

private:
    PaletteBank* bank_;
    std::string name_;
    std::shared_ptr<const PaletteView> palette_;
    int32_t index_;
};

} // namespace Veltor
