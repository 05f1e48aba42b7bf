#pragma once

// Included by the one source of a target whose format carries whole files
// (maps, archives, replays): its inputs may grow to 64 KiB unless the
// command line sets -max_len. Defines the target's LLVMFuzzerInitialize.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::AllowInputsUpTo(argc, argv, Veltor::Fuzzing::LargeInput);
    return 0;
}
