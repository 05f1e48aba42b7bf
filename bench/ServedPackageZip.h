#pragma once

// A stored zip of 64 MiB of random bytes, served as /package.zip by an
// in-process server on this machine: the download benchmarks fetch it. Made
// once, on first use, for the whole program.

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "ZipBenchArchive.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace VeltorBench {

struct ServedPackageZip {
    static constexpr std::size_t PayloadSize = 64u << 20;

    ServedPackageZip() {
        std::vector<uint8_t> data(PayloadSize);
        std::mt19937 random(5);
        for (uint8_t& b : data) b = static_cast<uint8_t>(random());
        ZipBench::ArchiveWriter writer;
        writer.Add("data.bin", data, data, false);
        const std::vector<uint8_t> archive = writer.Finish();
        body.assign(archive.begin(), archive.end());
        server.Server().Get("/package.zip", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/zip");
        });
        server.Start();
    }

    static ServedPackageZip& Shared() {
        static ServedPackageZip served;
        return served;
    }

    std::string body;
    Veltor::Testing::LoopbackHttpServer server;
};

} // namespace VeltorBench
