#pragma once

// Makes the end of a run happen once and in order: begun, then reported,
// then closed.

namespace Veltor::Yarv2 {

class CompletionLatch {
public:
    bool Begun() const noexcept { return begun_; }
    void SetBegun(bool value) noexcept { begun_ = value; }
    bool Reported() const noexcept { return reported_; }
    void SetReported(bool value) noexcept { reported_ = value; }
    bool Closed() const noexcept { return closed_; }
    void SetClosed(bool value) noexcept { closed_ = value; }

    // True, and begun, the first time; false afterwards and once closed.
    bool TryBegin() noexcept;
    // InvalidOperationError before TryBegin.
    void MarkReported();
    // InvalidOperationError before MarkReported.
    void MarkClosed();

private:
    bool begun_ = false;
    bool reported_ = false;
    bool closed_ = false;
};

} // namespace Veltor::Yarv2
