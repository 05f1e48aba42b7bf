#pragma once

// Where the web services are and how much of their answers is read. Every
// address is a setting; out of the box they all point at this machine, so
// nothing leaves it until an installation names its own services.

#include <cstdint>
#include <string>

namespace Veltor {

struct WebServiceSettings {
    // The profile service: the key's fingerprint is appended to it.
    std::string ProfileServiceAddress = "http://127.0.0.1:8340/profile/";
    // The map repository's details query and download prefixes.
    std::string MapRepositoryAddress = "http://127.0.0.1:8340/maps/";
    std::string MapDownloadAddress = "http://127.0.0.1:8340/maps/download/";
    // The master server's list of games; the server list adds its query.
    std::string ServerListAddress = "http://127.0.0.1:8340/games";
    // The main menu's news document, and the file in the support folder
    // that keeps its last copy (one path component).
    std::string NewsAddress = "http://127.0.0.1:8340/news";
    std::string NewsCacheFile = "news.yaml";
    // Caps on answer bodies; a larger answer fails its operation.
    int64_t MaxProfileAnswerBytes = 64 * 1024;
    int64_t MaxDetailsAnswerBytes = 8 * 1024 * 1024;
    int64_t MaxMapFileBytes = 256 * 1024 * 1024;
};

} // namespace Veltor
