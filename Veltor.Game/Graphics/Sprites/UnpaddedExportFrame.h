#pragma once

// A frame that asks to be exported at its own (trimmed) size rather than
// placed on its whole frame canvas: a loader's frame type implements it
// beside ImageFrame when its format says so.

namespace Veltor {

class UnpaddedExportFrame {
public:
    virtual ~UnpaddedExportFrame() = default;
    virtual bool ExportsWithoutPadding() const = 0;

protected:
    UnpaddedExportFrame() = default;
    UnpaddedExportFrame(const UnpaddedExportFrame&) = default;
    UnpaddedExportFrame& operator=(const UnpaddedExportFrame&) = default;
};

} // namespace Veltor
