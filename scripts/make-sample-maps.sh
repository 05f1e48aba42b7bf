#!/usr/bin/env bash
# Writes the sample package's shell map (content/sample/maps/shell): a
# blank 16 x 16 map of grass (tile 1 of the sample's tile set, which the
# tests' tile set shares as its default tile), saved by GridMap::Save with
# its text part, binary cell data and preview image. Run after a default
# build (make build-default); it overwrites the map's files.
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/sample/maps/shell
mkdir -p build/tools
g++ -std=c++20 -O1 -I. -Itests -o build/tools/make-sample-maps -x c++ - -x none \
  tests/TestSupport/MapFixtures.cpp tests/TestSupport/MemoryPackage.cpp \
  build/default/libVeltor.Game.a $(pkg-config --libs libzip libutf8proc) -lfmt -lz -lcrypto -lpthread <<'CPP'
#include "Veltor.Game/Content/FolderPackage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "TestSupport/MapFixtures.h"
#include <filesystem>
#include <memory>
#include <string>
using namespace Veltor;
int main(int, char** argv) {
    const std::string dir = argv[1];
    std::filesystem::remove_all(dir);
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(content, content.tileSet, 16, 16);
    map->SetBounds(MapCoord(1, 1), MapCoord(14, 14));
    map->TileSetId = "sample";
    map->Title = "Shell";
    map->SecondaryText = "The Veltor developers";
    map->HeaderText = "A blank sample map";
    map->Save(std::make_shared<FolderPackage>(dir));
    return 0;
}
CPP
build/tools/make-sample-maps "$out"
ls -l "$out"
