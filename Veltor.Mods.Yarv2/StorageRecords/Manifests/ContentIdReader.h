#pragma once

// Reads the identifier that an entry's content carries. The file layer
// knows the content's structure; the manifest builder only asks. The
// reader leaves the stream it reads open.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

namespace Veltor::Yarv2 {

class ContentIdReader {
public:
    virtual ~ContentIdReader() = default;

    // Whether the content has the structure the reader expects.
    virtual bool HasExpectedStructure() = 0;
    // The identifier; only asked after HasExpectedStructure said yes.
    virtual StorageId ReadId() = 0;

protected:
    ContentIdReader() = default;
    ContentIdReader(const ContentIdReader&) = default;
    ContentIdReader& operator=(const ContentIdReader&) = default;
};

} // namespace Veltor::Yarv2
