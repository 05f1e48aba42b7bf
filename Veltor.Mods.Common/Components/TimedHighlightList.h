#pragma once

// The timed highlights of the world entity: positions the player's view is
// pointed at for a while (under-attack notices, delayed notifications). An
// entry's condition is asked once, when the entry is added: when it holds,
// the entry's position becomes the list's current one. The entry is kept
// either way, with its two values (a colour and a duration, as the adders
// hand them).

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Veltor::Common {

class TimedHighlightList final : public Object {
public:
    struct Entry {
        Int3Position Position;
        int32_t ValueA = 0;
        int32_t ValueB = 0;
        int32_t Id = 0;
    };

    // ArgumentNullError for a missing condition. Returns the entry's id
    // (counted from 1), for Remove.
    int32_t Add(const std::function<bool()>& condition, Int3Position position, int32_t valueA, int32_t valueB);
    // Drops the entry of that id; false when there is none. The current
    // position stays as it is.
    bool Remove(int32_t id);

    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    // The position of the newest entry whose condition held; none before.
    const std::optional<Int3Position>& Current() const noexcept { return current_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<Entry> entries_;
    std::optional<Int3Position> current_;
    int32_t lastId_ = 0;
};

} // namespace Veltor::Common
