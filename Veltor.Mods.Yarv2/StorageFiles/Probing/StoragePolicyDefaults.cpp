/*
 * Holds the name sets, the extensions and the default policy in one constant object. Each accessor
 * goes through Built, whose first call makes the whole object and whose later calls return the
 * same one. The references handed out stay good until static objects are destroyed at program
 * exit.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicyDefaults.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"

namespace Veltor::Yarv2 {

namespace {

constexpr int64_t KiB = 1024;
constexpr int64_t MiB = 1024 * KiB;
constexpr int64_t GiB = 1024 * MiB;

// Built in one place and in one order, on first use of any of them.
struct Defaults {
    StoragePolicyDefaults::NameSet required{
        "rules.dat",     "art.dat",     "sound.snd",    "speech.snd", "theme.snd", "units.pal", "terrain.pal",
        "interface.pal", "cameo.dat",   "missions.dat", "maps.dat",   "tiles.dat", "fonts.dat", "cursors.dat",
        "effects.dat",   "sidebar.dat", "loading.dat",  "menu.dat",   "text.dat"};
    StoragePolicyDefaults::NameSet pair{"local.dat", "local-copy.dat"};
    // Repeats the 19 required names and adds four, so a name added to the required set must be
    // added here too if this is to remain a superset.
    StoragePolicyDefaults::NameSet extended{
        "rules.dat",   "art.dat",       "sound.snd",   "speech.snd",   "theme.snd",   "units.pal",
        "terrain.pal", "interface.pal", "cameo.dat",   "missions.dat", "maps.dat",    "tiles.dat",
        "fonts.dat",   "cursors.dat",   "effects.dat", "sidebar.dat",  "loading.dat", "menu.dat",
        "text.dat",    "movies.dat",    "extra.map",   "extra.pal",    "extra.snd"};
    // Copies the namespace's own AcceptedExtensions list, not the accessor of the same name below,
    // which returns this set.
    StoragePolicyDefaults::NameSet extensions{AcceptedExtensions.begin(), AcceptedExtensions.end()};
    // The parts check their limits while this is built, so a zero here would throw out of
    // whichever accessor is called first. The casts lose nothing: the largest value, 8 * MiB, is
    // 8,388,608.
    StoragePolicy policy{
        PolicyPart1(64, 1, 8, 64 * MiB, 64 * MiB, 96 * MiB, 100),
        PolicyPart2(4096, 16 * MiB, 64 * MiB, 4096, 32 * MiB, 100),
        PolicyPart3(static_cast<int32_t>(8 * MiB), static_cast<int32_t>(128 * KiB), 64, 262'144, 65'536),
        PolicyPart4(8, static_cast<int32_t>(128 * KiB), 262'144, 16 * MiB, 8 * MiB, 262'144, 512 * MiB, 8 * GiB),
        PolicyPart5(static_cast<int32_t>(4 * MiB), static_cast<int32_t>(64 * KiB), 16, 384 * MiB, 256 * MiB),
    };
};

const Defaults& Built() {
    // A local static is initialised once even when several threads arrive together; the others
    // wait for it.
    static const Defaults defaults;
    return defaults;
}

} // namespace

const StoragePolicyDefaults::NameSet& StoragePolicyDefaults::RequiredNames() { return Built().required; }
const StoragePolicyDefaults::NameSet& StoragePolicyDefaults::PairNames() { return Built().pair; }
const StoragePolicyDefaults::NameSet& StoragePolicyDefaults::ExtendedNames() { return Built().extended; }
const StoragePolicyDefaults::NameSet& StoragePolicyDefaults::AcceptedExtensions() { return Built().extensions; }
const StoragePolicy& StoragePolicyDefaults::DefaultPolicy() { return Built().policy; }

} // namespace Veltor::Yarv2
