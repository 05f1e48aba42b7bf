#pragma once

// The directory creation of path mode: one level only, as in descriptor
// mode, with the parent and the new directory proved by the identity of
// what their full paths open. The directory is made through the handle of
// the parent that was proved.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <string>

namespace Veltor::Yarv2 {

class StorageRoot;

StorageOutcome PathEnsureDirectory(const StorageRoot& root, const std::string& relativePath,
                                   const CancellationSource* token, bool& created);

} // namespace Veltor::Yarv2
