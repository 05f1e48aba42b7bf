/*
 * Cuts one cursor's frames out of an image file as its definition node asks, and rejects numbers
 * that do not read or do not fit the file. The constructor does all the work, and its order
 * matters: the file's frames are fetched before the length is settled, because * is resolved
 * against their number.
 */
#include "Veltor.Game/Graphics/Interface/CursorSequence.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/FrameCache.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

// Null for an absent key, which lets the caller keep the field's default.
const TextNode* Child(const TextNode& node, std::string_view key) {
    const TextEntry* entry = node.EntryWithKey(key);
    return entry != nullptr ? &entry->Node() : nullptr;
}

int32_t ReadInteger(const std::string& cursor, const TextNode& value, std::string_view key) {
    int32_t result = 0;
    if (!InvariantText::TryParseInt32(value.Value().View(), result))
        throw ContentError(fmt::format("The cursor '{}' has {} '{}', which is not a whole number.", cursor, key,
                                       value.Value().View()));
    return result;
}

} // namespace

CursorSequence::CursorSequence(FrameCache& frames, std::string name, std::string_view image, std::string paletteName,
                               const TextNode& node)
    : name_(std::move(name)), paletteName_(std::move(paletteName)) {
    // Use name_ from here on; the name parameter has been moved from.
    if (const TextNode* start = Child(node, StartKey)) start_ = ReadInteger(name_, *start, StartKey);
    FrameLoader::Frames all = frames.Get(image);
    const auto total = static_cast<int64_t>(all.size());
    // A negative start skips nothing.
    const int64_t skipped = std::clamp<int64_t>(start_, 0, total);
    const TextNode* length = Child(node, LengthKey);
    const TextNode* end = Child(node, EndKey);
    std::string_view lengthKey = LengthKey;
    // A * under either key wins over a number under the other, and a numeric Length wins over End.
    // With 10 frames and Start 3, * gives 7.
    if ((length != nullptr && length->Value() == AllFramesValue) || (end != nullptr && end->Value() == AllFramesValue))
        length_ = static_cast<int32_t>(total - skipped);
    else if (length != nullptr)
        length_ = ReadInteger(name_, *length, LengthKey);
    else if (end != nullptr) {
        // End is exclusive: Start 2 and End 6 give 4 frames, 2 to 5. An End below Start gives a
        // negative length, which the copy turns into no frames.
        length_ = ReadInteger(name_, *end, EndKey) - start_;
        lengthKey = EndKey;
    }
    if (total < start_)
        throw ContentError(fmt::format("The cursor '{}' starts at frame {} ({}) of '{}', which has {} frames.", name_,
                                       start_, StartKey, image, total));
    // The whole file is compared with the length, so frames before the
    // start count too; the copy below never reads past the file.
    if (total < length_)
        throw ContentError(fmt::format("The cursor '{}' wants {} frames ({}) of '{}', which has {}.", name_, length_,
                                       lengthKey, image, total));
    // With 10 frames, Start 8 and Length 5, two frames are taken while length_ stays 5, so
    // Length() can exceed the size of Frames().
    const int64_t taken = std::clamp<int64_t>(length_, 0, total - skipped);
    frames_.assign(all.begin() + skipped, all.begin() + skipped + taken);
    if (const TextNode* x = Child(node, HotspotXKey)) hotspotX_ = ReadInteger(name_, *x, HotspotXKey);
    if (const TextNode* y = Child(node, HotspotYKey)) hotspotY_ = ReadInteger(name_, *y, HotspotYKey);
}

} // namespace Veltor
