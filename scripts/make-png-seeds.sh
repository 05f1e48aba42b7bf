#!/usr/bin/env bash
# Writes the seed corpus of the PNG reader's fuzz target: a few small images
# made by the engine's own encoder. Run after a default build
# (make build-default); it overwrites fuzz/corpus/PngRead/seed-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus/PngRead
mkdir -p "$out" build/tools
g++ -std=c++20 -O1 -I. -o build/tools/make-png-seeds -x c++ - -x none \
  build/default/libVeltor.Game.a -lfmt -lz -lcrypto <<'CPP'
#include "Veltor.Game/Graphics/RawImage.h"
#include <string>
#include <vector>
using namespace Veltor;
int main(int, char** argv) {
    const std::string dir = argv[1];
    RawImage::TextMetadata text;
    text.Add("Title", "seed");
    RawImage(std::vector<uint8_t>{0, 1, 2, 1, 0, 2}, RawImageFormat::Indexed8, 3, 2,
             {ArgbColor(0xFF000000), ArgbColor(0x80FF8000), ArgbColor(0x00FFFFFF)}, text)
        .Save(dir + "/seed-indexed.png");
    RawImage(std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, RawImageFormat::Rgb24, 2, 2)
        .Save(dir + "/seed-rgb.png");
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 4 * 4; ++i) rgba.push_back(static_cast<uint8_t>(i * 37));
    RawImage(rgba, RawImageFormat::Rgba32, 4, 4, {}, text).Save(dir + "/seed-rgba.png");
    RawImage(std::vector<uint8_t>{1, 2, 3, 4}, RawImageFormat::Bgra32, 1, 1).Save(dir + "/seed-bgra.png");
}
CPP
build/tools/make-png-seeds "$out"
ls -l "$out"
