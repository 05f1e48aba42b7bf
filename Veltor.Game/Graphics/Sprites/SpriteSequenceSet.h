#pragma once

// The sequences of one image, as the content's sequence loader made them
// from the image's definition.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class SpriteSequenceBase;

class SpriteSequenceSet {
public:
    virtual ~SpriteSequenceSet() = default;

    virtual bool HasSequence(std::string_view name) const = 0;
    // Null when the image has no sequence of that name.
    virtual std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view name) const = 0;
    // In definition order.
    virtual std::vector<std::string> SequenceNames() const = 0;
};

} // namespace Veltor
