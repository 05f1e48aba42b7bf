#pragma once

// The commands of a frame packet, read lazily: nothing is read until the
// sequence is walked, and each walk (a second one, or one on another
// thread) starts afresh at the packet's first byte with a cursor of its own.
// Records that read as nothing (an unknown form, a command whose subject is
// gone) are skipped. A record cut short by the end of the data raises
// EndOfStreamError from the step that reached it.

#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>

namespace Veltor {

class SimulationWorld;

class FramePacketReader {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CommandRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const CommandRecord*;
        using reference = const CommandRecord&;

        Iterator() = default;
        const CommandRecord& operator*() const { return *current_; }
        const CommandRecord* operator->() const { return &*current_; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const noexcept { return !current_.has_value(); }

    private:
        friend class FramePacketReader;
        Iterator(FramePacketPtr packet, SimulationWorld* world);

        FramePacketPtr packet_;
        SimulationWorld* world_ = nullptr;
        std::unique_ptr<SpanReadStream> stream_;
        std::optional<CommandRecord> current_;
    };

    // The packet is kept alive by the sequence and by each walk.
    FramePacketReader(FramePacketPtr packet, SimulationWorld* world) noexcept
        : packet_(std::move(packet)), world_(world) {}

    Iterator begin() const { return Iterator(packet_, world_); }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    FramePacketPtr packet_;
    SimulationWorld* world_;
};

} // namespace Veltor
