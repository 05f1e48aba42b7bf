#pragma once

// Fetches a data-tree document for a panel and loads its leading entry into
// the panel's settings, or shows the panel's failure text when the document
// cannot be had or starts with another key. The document is read on a
// worker; everything that touches the panel (loading the settings object,
// the slot, the message and the widths) happens on the game thread.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class CompletionTask;
class Object;
class TextNode;
class WebTaskRunner;

// The panel side; called on the game thread only.
class SettingsRecordOwner {
public:
    virtual ~SettingsRecordOwner() = default;
    virtual std::string BaseAddress() const = 0;
    virtual std::string DocumentName() const = 0;
    // The key the document's first entry must have.
    virtual std::string SettingsKey() const = 0;
    // The settings object read from the entry's node (its loader's errors).
    virtual std::unique_ptr<Object> LoadSettings(const TextNode& node) const = 0;
    virtual bool HasSettings() const = 0;
    virtual void SetSettings(std::unique_ptr<Object> settings) = 0;
    virtual void Refresh() = 0;
    // The text's width in the panel's font, and the margin widget's left edge.
    virtual int32_t MeasureText(const std::string& text) const = 0;
    virtual int32_t MarginLeft() const = 0;
    // Shows the message; the panel and its two widgets take the width.
    virtual void ShowFailure(const std::string& message, int32_t width) = 0;
};

class FetchSettingsRecordTask {
public:
    static constexpr std::string_view LogChannel = "web";
    static constexpr std::string_view FailureKey = "settings-record-unavailable";

    // Reads the owner's address on this (the game) thread. ArgumentNullError
    // without clients or owner.
    FetchSettingsRecordTask(HttpClientFactory clients, std::shared_ptr<SettingsRecordOwner> owner,
                            int64_t maxAnswerBytes = 256 * 1024);

    const std::string& Address() const noexcept { return address_; }

    void Run();

    static std::shared_ptr<CompletionTask> Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                 std::shared_ptr<SettingsRecordOwner> owner);

private:
    HttpClientFactory clients_;
    std::shared_ptr<SettingsRecordOwner> owner_;
    std::string address_;
    std::string key_;
    int64_t maxAnswerBytes_;
};

} // namespace Veltor
