#pragma once

// Something the file layer reads content from: it knows its size, opens a
// fresh read stream on request and gives back what it holds when disposed.

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class SourceItem : public Disposable {
public:
    virtual int64_t Size() const = 0;
    virtual std::unique_ptr<Stream> OpenRead() = 0;
};

} // namespace Veltor::Yarv2
