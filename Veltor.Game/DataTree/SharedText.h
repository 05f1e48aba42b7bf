#pragma once

// A text of the data tree (a key, value, comment or source name) that may be
// absent. It is immutable and its characters are shared between copies, so
// that a StringPool can make the equal texts of thousands of entries one
// instance and copying an entry copies no characters. Absent and empty are
// different texts; equality compares the characters (ordinal), and an absent
// text equals only an absent one.
//
// A text is one pointer to a counted block (a tree holds hundreds of
// thousands of texts, so its entries stay small); the block is on the heap,
// or in a SharedTextArena when a pool made it. Copies may be made and dropped
// from any thread.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {

class SharedTextArena;

class SharedText {
public:
    SharedText() noexcept = default;
    SharedText(std::string text);
    SharedText(std::string_view text) : SharedText(std::string(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    SharedText(const SharedText& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) block_->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText(other).Swap(*this);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText(std::move(other)).Swap(*this);
        return *this;
    }
    ~SharedText() {
        if (block_ != nullptr) Release(block_);
    }

    bool HasValue() const noexcept { return block_ != nullptr; }
    explicit operator bool() const noexcept { return block_ != nullptr; }
    // The characters; empty when the text is absent.
    std::string_view View() const noexcept { return block_ ? std::string_view(block_->Text) : std::string_view(); }
    // Null when absent.
    const std::string* Get() const noexcept { return block_ ? &block_->Text : nullptr; }
    // True when absent or empty.
    bool IsNullOrEmpty() const noexcept { return !block_ || block_->Text.empty(); }
    // True when both are the same instance (or both absent).
    bool SameInstance(const SharedText& other) const noexcept { return block_ == other.block_; }

    void Swap(SharedText& other) noexcept { std::swap(block_, other.block_); }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
        if (a.block_ == b.block_) return true;
        if (!a.block_ || !b.block_) return false;
        return a.block_->Text == b.block_->Text;
    }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept {
        return a.block_ && std::string_view(a.block_->Text) == b;
    }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept { return a == std::string_view(b); }
    friend bool operator==(const SharedText& a, const char* b) noexcept { return a == std::string_view(b); }

private:
    friend class SharedTextArena;

    struct Block {
        std::atomic<uint32_t> Refs;
        SharedTextArena* Arena; // null when the block is on the heap
        std::string Text;
    };

    explicit SharedText(Block* block) noexcept : block_(block) {}

    static void Release(Block* block) noexcept {
        // A sole owner has no one to race with, so it skips the atomic step.
        if (block->Refs.load(std::memory_order_acquire) == 1 ||
            block->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Destroy(block);
    }
    static void Destroy(Block* block) noexcept;

    Block* block_ = nullptr;
};

// Writes the text quoted, or (absent).
std::ostream& operator<<(std::ostream& out, const SharedText& text);

} // namespace Veltor
