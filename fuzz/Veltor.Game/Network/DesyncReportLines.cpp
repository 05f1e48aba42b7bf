// Bytes as what peers put into a desync report: the player's, an owner's
// and an entity's names and a synced member's name and text (split at zero
// bytes), then orders as they arrive from the network, read record after
// record. The sync history's record of the frame holds them; the report on
// it keeps every line one line (no control byte in any, so that no name can
// forge a line of the report's own), has one line per entry, member and
// order, and ends with its three closing lines.

#include "Veltor.Game/Network/ClientFrameEntry.h"
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Sync/DesyncReport.h"
#include "Veltor.Game/Network/Sync/SyncFrameRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DesyncReportLines {

using namespace Veltor;

constexpr int32_t ReportedFrame = 5;
constexpr std::size_t MaxOrders = 16;

SyncMemberValues OneMember(std::string_view name, std::string_view text) {
    SyncMemberValues values;
    values.Names = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{std::string(name)});
    values.Texts = SyncValueList(1);
    values.Texts.Set(0, std::string(text));
    return values;
}

bool OneLine(const std::string& line) {
    return std::none_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace DesyncReportLines

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using namespace DesyncReportLines;
    using Fuzzing::Check;
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    DesyncReportEnvironment environment;
    environment.PlayerName = Fuzzing::TakePart(rest);
    const std::string owner(Fuzzing::TakePart(rest));
    const std::string entity(Fuzzing::TakePart(rest));
    const std::string memberName(Fuzzing::TakePart(rest));
    const std::string memberText(Fuzzing::TakePart(rest));
    environment.LocalClientIsAdmin = !owner.empty() && owner.front() % 2 == 0;
    environment.LocalClientIndex = entity.empty() ? std::nullopt : std::optional<int32_t>(entity.front());

    std::array<SyncFrameRecord, 7> ring;
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i].Frame = static_cast<int32_t>(i) + ReportedFrame;
    SyncFrameRecord& record = ring[0];
    record.ComponentEntries.push_back(
        SyncComponentEntry{7, entity, owner, "Health", 1, OneMember(memberName, memberText)});
    record.EffectEntries.push_back(SyncEffectEntry{"Smoke", 2, OneMember(memberText, memberName)});
    SpanReadStream orders(std::span(reinterpret_cast<const uint8_t*>(rest.data()), rest.size()));
    while (orders.Position() < orders.Length() && record.Orders.size() < MaxOrders) {
        std::optional<CommandRecord> order;
        if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<EndOfStreamError, FormatError>>(
                [&] { order = CommandRecordReader::Read(nullptr, orders); }))
            break;
        if (order)
            record.Orders.push_back(ClientFrameEntry{static_cast<int32_t>(record.Orders.size()), *order}.ToString());
    }

    const std::vector<std::string> lines = DesyncReport::Lines(ring, ReportedFrame, environment);
    for (const std::string& line : lines) Check(OneLine(line));
    const std::size_t expected =
        (environment.LocalClientIsAdmin ? 1 : 0) + 4 + 1 + 2 + 1 + 2 + 1 + record.Orders.size() + 3;
    Check(lines.size() == expected);
    const std::string closing = "Out of sync in frame " + std::to_string(ReportedFrame);
    Check(lines[lines.size() - 3] == "----" && lines[lines.size() - 2] == closing);
    Check(std::count(lines.begin(), lines.end(), closing) == 1);

    const std::string file =
        DesyncReport::FileName(std::chrono::system_clock::time_point(), environment.LocalClientIndex);
    Check(OneLine(file) && file.find('/') == std::string::npos);
    Check(DesyncReport::ChannelName(file) + std::string(DesyncReport::FileNameSuffix) == file);
    return 0;
}
