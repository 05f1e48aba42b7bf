// The first migration path's first twelve rules and the rule of our own
// that uses every node operation, over a small mod and its map (see
// MigrationChains.h).

#include "MigrationChains.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::MigrationChains::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::MigrationChains::Run(data, size, 0, 0, 12, true);
    return 0;
}
