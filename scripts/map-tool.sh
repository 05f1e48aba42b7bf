# Sourced by the map scripts: build_map_tool NAME compiles the map-writing
# tool whose C++ source comes on standard input into build/tools/NAME,
# against the default build's game library and the test map fixtures. The
# source may include "map-tool-prelude.h" (this folder) for what every
# such tool needs. Run after a default build (make build-default).
build_map_tool() {
  mkdir -p build/tools
  g++ -std=c++20 -O1 -I. -Itests -Iscripts -o "build/tools/$1" -x c++ - -x none \
    tests/TestSupport/Worlds/MapFixtures.cpp tests/TestSupport/Content/MemoryPackage.cpp \
    build/default/libVeltor.Game.a $(pkg-config --libs libzip libutf8proc lua5.4) -lfmt -lz -lcrypto -lcurl -lpthread
}
