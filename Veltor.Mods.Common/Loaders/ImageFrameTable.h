#pragma once

// The palettes of an image's frames: a palette per frame where one was
// given, else the file's.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Veltor::Common {

class ImageFrameTable final : public Object {
public:
    using Palette = std::vector<uint32_t>;

    ImageFrameTable(std::optional<Palette> filePalette, std::optional<std::map<int32_t, Palette>> framePalettes)
        : filePalette_(std::move(filePalette)), framePalettes_(std::move(framePalettes)) {}

    // The frame's palette, else the file's; false when neither exists.
    bool TryGetOrDefault(int32_t frame, const Palette*& palette) const {
        palette = filePalette_ ? &*filePalette_ : nullptr;
        if (framePalettes_)
            if (auto found = framePalettes_->find(frame); found != framePalettes_->end()) palette = &found->second;
        return palette != nullptr;
    }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ImageFrameTable>("ImageFrameTable");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::optional<Palette> filePalette_;
    std::optional<std::map<int32_t, Palette>> framePalettes_;
};

} // namespace Veltor::Common
