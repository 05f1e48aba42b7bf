#pragma once

// A network socket that reads a fixed byte sequence and keeps what is
// written to it. After the bytes its reads end (0), or, held open, wait
// for Shutdown as a silent peer would.
// Header only, so the fuzz targets can use it too.

#include "Veltor.Game/Network/Sockets/NetworkSocket.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace Veltor::Testing {

class ScriptedSocket final : public NetworkSocket {
public:
    // What a test can still look at after the connection dropped the socket.
    struct Record {
        std::mutex Lock;
        std::vector<uint8_t> Written;
        std::atomic<bool> ShutDown{false};
        std::atomic<bool> Destroyed{false};
    };

    ScriptedSocket(std::vector<uint8_t> input, IpEndPoint remote, bool holdOpen = false,
                   std::shared_ptr<Record> record = nullptr)
        : input_(std::move(input)), remote_(remote), holdOpen_(holdOpen),
          record_(record != nullptr ? std::move(record) : std::make_shared<Record>()) {}
    ~ScriptedSocket() override { record_->Destroyed = true; }

    using Stream::Read;
    using Stream::Write;
    int32_t Read(std::span<uint8_t> buffer) override {
        if (record_->ShutDown) return 0;
        if (position_ == input_.size() && holdOpen_) {
            record_->ShutDown.wait(false);
            return 0;
        }
        const std::size_t n = std::min(buffer.size(), input_.size() - position_);
        if (n > 0) std::memcpy(buffer.data(), input_.data() + position_, n);
        position_ += n;
        return static_cast<int32_t>(n);
    }
    void Write(std::span<const uint8_t> buffer) override {
        if (record_->ShutDown) throw IoError("The scripted socket is shut down");
        std::lock_guard guard(record_->Lock);
        record_->Written.insert(record_->Written.end(), buffer.begin(), buffer.end());
    }
    void Shutdown() noexcept override {
        record_->ShutDown = true;
        record_->ShutDown.notify_all();
    }
    IpEndPoint RemoteEndPoint() const override { return remote_; }

    const std::shared_ptr<Record>& Records() const noexcept { return record_; }

private:
    std::vector<uint8_t> input_;
    std::size_t position_ = 0;
    IpEndPoint remote_;
    bool holdOpen_;
    std::shared_ptr<Record> record_;
};

} // namespace Veltor::Testing
