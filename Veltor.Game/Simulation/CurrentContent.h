#pragma once

// The one process-wide slot of the content that is loaded right now, for the
// code that needs the content without being handed it (the loaders a utility
// command runs). A utility command publishes its content here before it
// works; everything else only reads the slot, without a lock.

namespace Veltor {

class WorldContent;

class CurrentContent {
public:
    CurrentContent() = delete;

    // The published content, or null before the first publish.
    static WorldContent* Get() noexcept;
    // Stores the content after a full memory barrier, so that a reader that
    // sees the new pointer also sees everything written before the call.
    static void Publish(WorldContent* content) noexcept;
    // Empties the slot when it still holds the content (a content that is
    // going away calls it, so that nothing reads it once it is freed).
    static void ClearIf(const WorldContent* content) noexcept;
};

} // namespace Veltor
