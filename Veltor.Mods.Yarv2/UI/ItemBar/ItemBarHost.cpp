/*
 * Keeps the current host pointer in a function-local static that starts null, shared by the getter
 * and setter.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarHost.h"

namespace Veltor::Yarv2 {

namespace {

ItemBarHost*& CurrentItemBarHost() {
    static ItemBarHost* host = nullptr;
    return host;
}

} // namespace

ItemBarHost* ItemBarHost::Current() noexcept { return CurrentItemBarHost(); }

void ItemBarHost::SetCurrent(ItemBarHost* host) noexcept { CurrentItemBarHost() = host; }

} // namespace Veltor::Yarv2
