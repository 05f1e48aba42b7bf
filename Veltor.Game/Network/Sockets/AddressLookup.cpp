/*
 * Holds one address database for the whole process in an atomic slot and answers country queries
 * from it. Opening a file or handing over a database replaces the pointer in that slot; a query
 * loads the pointer once and works on what it got. The slot is the only state shared between
 * callers.
 */
#include "Veltor.Game/Network/Sockets/AddressLookup.h"

#include "Veltor.Game/Network/Sockets/IpCountryDatabase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <atomic>
#include <system_error>

namespace Veltor {

namespace {

std::atomic<std::shared_ptr<const IpCountryDatabase>>& Current() {
    static std::atomic<std::shared_ptr<const IpCountryDatabase>> database;
    return database;
}

} // namespace

bool AddressLookup::Initialize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    try {
        FileStream stream(path, FileOpenMode::Read);
        // The file is read and its header checked before the store, so a constructor that raises
        // never touches the slot.
        Current().store(std::make_shared<const IpCountryDatabase>(stream));
        return true;
    } catch (const Error& e) {
        WriteLogLine(LogChannel,
                     fmt::format("The address database {} could not be opened: {}", path.string(), e.what()));
        return false;
    }
}

void AddressLookup::SetDatabase(std::shared_ptr<const IpCountryDatabase> database) {
    Current().store(std::move(database));
}

std::shared_ptr<const IpCountryDatabase> AddressLookup::Database() { return Current().load(); }

std::optional<std::string> AddressLookup::Describe(const IpAddress& address) {
    // This copy keeps the database alive until the lookup ends, even if another thread replaces it
    // in the slot meanwhile.
    std::shared_ptr<const IpCountryDatabase> database = Current().load();
    if (database == nullptr) return std::nullopt;
    try {
        return database->LookupCountry(address);
    } catch (const Error& e) {
        WriteLogLine(LogChannel, fmt::format("The address lookup of {} failed.", address.ToString()));
        WriteLogLine(LogChannel, e.what());
        return std::nullopt;
    }
}

} // namespace Veltor
