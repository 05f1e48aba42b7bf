#!/usr/bin/env bash
# Writes the seed corpus of the strict zip reader's fuzz target: small
# archives within the default zip limits, written by the tests' byte-level
# zip writer (stored and deflated entries, an archive inside an archive, a
# comment). Run after a default build (make build-default); it overwrites
# fuzz/corpus/StrictZipRead/seed-*.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus/StrictZipRead
mkdir -p "$out" build/tools
g++ -std=c++20 -O1 -I. -Itests -o build/tools/make-zip-seeds -x c++ - -x none \
  tests/TestSupport/Files/RawZipWriter.cpp tests/TestSupport/Files/ZipTestArchive.cpp \
  $(pkg-config --libs libzip) -lz <<'CPP'
#include "TestSupport/Files/RawZipWriter.h"
#include <fstream>
#include <string>
#include <vector>
using namespace Veltor::Testing;
static void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}
int main(int, char** argv) {
    const std::string dir = argv[1];
    std::vector<uint8_t> one = WriteRawZip({RawZipEntry::Make("rules.txt", "Unit:\n\tHP: 100\n")});
    Save(dir + "/seed-one.zip", one);
    RawZipEnd commented;
    commented.Comment = "packed for the tests";
    Save(dir + "/seed-many.zip",
         WriteRawZip({RawZipEntry::Make("a.txt", "alpha alpha alpha", true), RawZipEntry::Make("B.bin", std::string(300, 'b'), true),
                      RawZipEntry::Make("empty", "")},
                     commented));
    Save(dir + "/seed-nested.zip", WriteRawZip({RawZipEntry::Make("inner.zip", std::string(one.begin(), one.end())),
                                                RawZipEntry::Make("note.txt", "note", true)}));
}
CPP
build/tools/make-zip-seeds "$out"
