#pragma once

// The process's address database: the game host describes a joining
// client's address with the country it finds there. Without a database
// every description is none. A lookup that fails (a damaged file) is
// logged and answers none; it never stops the host.

#include "Veltor.Game/Network/Sockets/IpAddress.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class IpCountryDatabase;

class AddressLookup {
public:
    static constexpr std::string_view LogChannel = "geoip";

    // Opens the file at the path as the database and keeps it for the rest
    // of the process. Without a file nothing changes (false); a file that is
    // no database is logged and leaves the current one in place (false).
    static bool Initialize(const std::filesystem::path& path);
    // Puts a database in place (none removes it); for the host's set-up and
    // for tests.
    static void SetDatabase(std::shared_ptr<const IpCountryDatabase> database);
    static std::shared_ptr<const IpCountryDatabase> Database();

    // The country of the address; none without a database, for an address
    // no range holds, and after a failed lookup.
    static std::optional<std::string> Describe(const IpAddress& address);
};

} // namespace Veltor
