#pragma once

// Where one descriptor of a production queue's catalogue stands: shown in
// the full listing, and unlocked (its prerequisites are met, so it may be
// queued). Entries start listed and locked until the prerequisite registry
// reports.

namespace Veltor::Common {

struct CatalogEntryState {
    bool Listed = true;
    bool Unlocked = false;
};

} // namespace Veltor::Common
