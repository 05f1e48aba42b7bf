// A native library a test backend module lists in its manifest.

extern "C" __attribute__((visibility("default"))) int VeltorTestNativeValue() { return 42; }
