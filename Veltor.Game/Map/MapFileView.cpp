/*
 * Answers file-system calls by forwarding them to the wrapped map, so lookup order and failures
 * are the map's own and nothing is cached here.
 */
#include "Veltor.Game/Map/MapFileView.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor {

std::unique_ptr<Stream> MapFileView::Open(std::string_view name) const { return map_->OpenFile(name); }

bool MapFileView::TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const {
    return map_->TryOpenFile(name, stream);
}

bool MapFileView::Exists(std::string_view name) const { return map_->FileExists(name); }

} // namespace Veltor
