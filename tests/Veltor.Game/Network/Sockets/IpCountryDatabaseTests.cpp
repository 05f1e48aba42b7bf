/*
 * Builds small country databases in memory, looks addresses up in them and checks answers and
 * errors. A database has one table for IPv4 and one for IPv6; a row gives the first address of a
 * range and its country, and the range runs up to the next row, with a closing row to end the last
 * one. AddressLookup wraps one shared database and turns a failed lookup into log lines and an
 * empty answer. That database outlives a test, so it is cleared at the end.
 */
#include "Veltor.Game/Network/Sockets/AddressLookup.h"
#include "Veltor.Game/Network/Sockets/IpCountryDatabase.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/CountryDatabaseWriter.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Veltor {
namespace IpCountryDatabaseTests {

using Number = IpCountryDatabase::AddressNumber;

using DatabaseWriter = Testing::CountryDatabaseWriter;

Number V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return DatabaseWriter::V4(a, b, c, d); }

IpAddress Address(const char* text) { return *IpAddress::TryParse(text); }

// Each table is given as its rows and then its closing address, IPv4 first. "Mapped" covers the
// 2^32 addresses from ::ffff:0:0; the row after it starts one past that block, so there is no
// country from there up to 2001::.
std::vector<uint8_t> Sample() {
    DatabaseWriter writer;
    return writer.Write(
        {{0, "-"}, {V4(10, 0, 0, 0), "Testland"}, {V4(10, 0, 1, 0), "Otherland"}, {V4(11, 0, 0, 0), "-"}},
        V4(255, 255, 255, 255),
        {{0, "-"},
         {Number(0xFFFF) << 32, "Mapped"},
         {(Number(0xFFFF) << 32) + (Number(1) << 32), "-"},
         {Number(0x2001) << 112, "Sixland"}},
        ~Number(0));
}

TEST(IpCountryDatabaseTest, RangeStartsBelongToTheirOwnRange) {
    IpCountryDatabase database(Sample());
    EXPECT_EQ(database.DatabaseDate(), (IpCountryDatabase::Date{2026, 12, 19}));
    // The closing row is not counted. The false argument selects the IPv4 table, and rows are
    // numbered from 0, so row 1 starts at 10.0.0.0.
    EXPECT_EQ(database.RowCount(false), 4u);
    EXPECT_EQ(database.ReadRowAddress(1, false), V4(10, 0, 0, 0));
    EXPECT_EQ(database.LookupCountry(Address("10.0.0.0")), "Testland");
    EXPECT_EQ(database.LookupCountry(Address("10.0.0.255")), "Testland");
    EXPECT_EQ(database.LookupCountry(Address("10.0.1.0")), "Otherland");
    EXPECT_EQ(database.LookupCountry(Address("10.255.255.255")), "Otherland");
    // The no-country marker, and the closing row's start itself, give none.
    EXPECT_EQ(database.LookupCountry(Address("9.9.9.9")), std::nullopt);
    EXPECT_EQ(database.LookupCountry(Address("11.0.0.0")), std::nullopt);
    EXPECT_EQ(database.LookupCountry(Address("255.255.255.255")), std::nullopt);
}

TEST(IpCountryDatabaseTest, IPv4AndItsMappedFormUseDifferentTables) {
    IpCountryDatabase database(Sample());
    EXPECT_EQ(database.LookupCountry(Address("10.0.0.1")), "Testland");
    // The mapped form is looked up as a 128-bit number and not turned back into 10.0.0.1.
    EXPECT_EQ(database.LookupCountry(Address("::ffff:10.0.0.1")), "Mapped");
    EXPECT_EQ(database.LookupCountry(Address("2001:db8::1")), "Sixland");
    EXPECT_EQ(database.LookupCountry(Address("::1")), std::nullopt);
}

TEST(IpCountryDatabaseTest, TheStreamIsReadFromItsPosition) {
    std::vector<uint8_t> bytes = {9, 9, 9};
    std::vector<uint8_t> sample = Sample();
    bytes.insert(bytes.end(), sample.begin(), sample.end());
    MemoryStream stream(bytes, false);
    // The table positions inside the sample were written for a file that begins at byte 0. The
    // lookup finds its rows only if they are counted from where reading started, here byte 3.
    stream.SetPosition(3);
    EXPECT_EQ(IpCountryDatabase(stream).LookupCountry(Address("10.0.1.7")), "Otherland");
}

TEST(IpCountryDatabaseTest, WrongTypesAndDamagedFilesAreErrors) {
    DatabaseWriter writer;
    writer.Type = 2;
    EXPECT_THROW(IpCountryDatabase(writer.Write({}, 0, {}, 0)), InvalidDataError);
    EXPECT_THROW(IpCountryDatabase(std::vector<uint8_t>(20, 1)), EndOfStreamError);

    // A row count past the table, and a country record past the end, read
    // nothing outside the data.
    std::vector<uint8_t> bytes = Sample();
    // Bytes 5 to 8 hold the IPv4 row count, lowest byte first, so the file now claims 0x7FFFFFFF
    // rows.
    bytes[5] = 0xFF;
    bytes[6] = 0xFF;
    bytes[7] = 0xFF;
    bytes[8] = 0x7F;
    EXPECT_THROW(IpCountryDatabase(bytes).LookupCountry(Address("200.0.0.1")), EndOfStreamError);
    DatabaseWriter dangling;
    // Constructed outside the check: this damage goes unnoticed until a lookup follows the row to
    // its country record.
    IpCountryDatabase broken(dangling.Write({{0, ""}}, V4(255, 255, 255, 255), {}, 0));
    EXPECT_THROW(broken.LookupCountry(Address("1.2.3.4")), EndOfStreamError);
    // A table position of 0 lies before the file.
    std::vector<uint8_t> zero = Sample();
    zero[9] = zero[10] = zero[11] = zero[12] = 0;
    EXPECT_THROW(IpCountryDatabase(zero).LookupCountry(Address("1.2.3.4")), EndOfStreamError);
}

TEST(IpCountryDatabaseTest, TheClosingRowOnlyBoundsTheLastRange) {
    // The bytes after the IPv4 closing row (the IPv6 closing row, all ones)
    // would read as a row starting at 255.255.255.255: a search that took
    // the closing row for a range would answer its record for 3.0.0.0.
    DatabaseWriter writer;
    IpCountryDatabase database(writer.Write({{V4(1, 0, 0, 0), "Only"}}, V4(2, 0, 0, 0), {}, ~Number(0)));
    EXPECT_EQ(database.LookupCountry(Address("1.2.3.4")), "Only");
    EXPECT_EQ(database.LookupCountry(Address("2.0.0.0")), std::nullopt);
    EXPECT_EQ(database.LookupCountry(Address("3.0.0.0")), std::nullopt);
    EXPECT_EQ(database.LookupCountry(Address("0.0.0.1")), std::nullopt);
}

TEST(AddressLookupTest, DescribesAddressesFromTheOpenedFileAndLogsFailures) {
    Testing::TempDirectory directory;
    AddressLookup::SetDatabase(nullptr);
    EXPECT_FALSE(AddressLookup::Initialize(directory.Path() / "missing.bin"));
    EXPECT_EQ(AddressLookup::Describe(Address("10.0.0.1")), std::nullopt);

    const auto path = directory.Path() / "countries.bin";
    {
        // The inner block destroys the stream, which closes the file before Initialize opens it.
        std::vector<uint8_t> bytes = Sample();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_TRUE(AddressLookup::Initialize(path));
    EXPECT_EQ(AddressLookup::Describe(Address("10.0.0.1")), "Testland");

    // Created only now, so that messages from the steps above are not counted. The failed lookup
    // logs two lines, the first naming the address.
    Testing::CapturedLog log;
    DatabaseWriter dangling;
    AddressLookup::SetDatabase(
        std::make_shared<const IpCountryDatabase>(dangling.Write({{0, ""}}, V4(255, 255, 255, 255), {}, 0)));
    EXPECT_EQ(AddressLookup::Describe(Address("1.2.3.4")), std::nullopt);
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "geoip: The address lookup of 1.2.3.4 failed.");
    AddressLookup::SetDatabase(nullptr);
}

} // namespace IpCountryDatabaseTests
} // namespace Veltor
