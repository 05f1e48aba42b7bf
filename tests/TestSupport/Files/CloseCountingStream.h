#pragma once

// A read-only memory stream that counts how often it is closed, and may be
// made unseekable: for checking who closes a shared stream, and when.

#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

class CloseCountingStream : public MemoryStream {
public:
    explicit CloseCountingStream(std::vector<uint8_t> bytes, bool seekable = true)
        : MemoryStream(std::move(bytes), false), seekable_(seekable) {}
    explicit CloseCountingStream(std::string_view text, bool seekable = true)
        : CloseCountingStream(std::vector<uint8_t>(text.begin(), text.end()), seekable) {}

    bool CanSeek() const override { return seekable_ && MemoryStream::CanSeek(); }
    void Close() override {
        ++*Counter;
        MemoryStream::Close();
    }

    int Closes() const { return *Counter; }
    // Outlives the stream, for streams that are destroyed with their owner.
    std::shared_ptr<std::atomic<int>> Counter = std::make_shared<std::atomic<int>>(0);

private:
    bool seekable_;
};

} // namespace Veltor::Testing
