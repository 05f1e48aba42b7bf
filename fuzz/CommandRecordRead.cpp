// Bytes to the command record reader, record after record, once through a
// world and once without: both take the same bytes and fail alike. Every
// record read writes back to bytes that read and write again unchanged.

#include "Veltor.Game/Network/CommandRecord.h"
#include "Veltor.Game/Network/CommandRecordReader.h"
#include "Veltor.Game/Network/CommandRecordWriter.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/LogSink.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.Game/Support/SpanReadStream.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace Veltor;

class QuietSink final : public LogSink {
public:
    void Write(std::string_view, std::string_view) override {}
};

void Check(bool condition) {
    if (!condition) std::abort();
}

// A world whose entities have the IDs 0 to 3, so that small IDs resolve.
SimulationWorld& World() {
    static const std::unique_ptr<SimulationWorld> world = [] {
        InstallLogSink(std::make_shared<QuietSink>());
        auto w = std::make_unique<SimulationWorld>();
        for (int i = 0; i < 4; ++i) w->CreateEntityInWorld("unit");
        return w;
    }();
    return *world;
}

// Writes the record, reads the bytes back and checks that they write again
// to the same bytes.
void CheckStable(const CommandRecord& record, SimulationWorld* world) {
    std::vector<uint8_t> first = CommandRecordWriter::Write(record);
    SpanReadStream stream(first);
    std::optional<CommandRecord> again = CommandRecordReader::Read(world, stream);
    Check(again.has_value());
    Check(stream.Position() == static_cast<int64_t>(first.size()));
    Check(CommandRecordWriter::Write(*again) == first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    SimulationWorld& world = World();
    std::span<const uint8_t> bytes(data, size);
    SpanReadStream with(bytes);
    SpanReadStream without(bytes);
    while (with.Position() < with.Length()) {
        std::optional<CommandRecord> a;
        std::optional<CommandRecord> b;
        bool failedWith = false;
        bool failedWithout = false;
        try {
            a = CommandRecordReader::Read(&world, with);
        } catch (const Error&) {
            failedWith = true;
        }
        try {
            b = CommandRecordReader::Read(nullptr, without);
        } catch (const Error&) {
            failedWithout = true;
        }
        Check(failedWith == failedWithout);
        if (failedWith) break;
        Check(with.Position() == without.Position());
        if (a) CheckStable(*a, &world);
        if (b) CheckStable(*b, nullptr);
        // Only a missing subject drops a record that reads without a world.
        if (b && !a) Check(b->Form() == CommandRecord::FullForm);
        if (a) Check(b.has_value());
    }
    return 0;
}
