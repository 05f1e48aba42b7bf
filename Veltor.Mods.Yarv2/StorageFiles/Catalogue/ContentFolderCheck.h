#pragma once

// The check a person runs on a content folder: is it exactly the built-in
// catalogue's content of one kind? The folder is opened once as a directory
// root and every catalogued file below it read without following a link.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

// Success, or the run's failure: (27, 14) for a folder that does not open
// or content that differs, (25, 14) for a kind other than 1 and 2, (0, 0)
// once cancelled. IoError when a file changed while it was checked.
StorageOutcome CheckContentFolder(std::string_view absoluteFolder, int32_t kind, const CancellationSource* token);

} // namespace Veltor::Yarv2
