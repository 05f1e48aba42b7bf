// A module whose build identifier the storage tests read twice: from its
// file and, once loaded, from memory. It is linked with an MD5 build
// identifier, which is exactly the 16 bytes of a module version identifier.

extern "C" __attribute__((visibility("default"))) int VeltorTestModuleValue() { return 7; }
