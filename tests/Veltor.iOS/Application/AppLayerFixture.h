/*
 * Base fixture that points process-wide application objects at a temporary folder and fixed
 * answers before a test, and clears the console sink, language override and picker answer after
 * it. The sink holds a pointer to the fixture, so a derived TearDown has to call this one. The
 * bundle paths are not put back, as each SetUp assigns them anew.
 */
#pragma once

// Captures the console, empties the main queue and resets the shared
// view-model objects around each test of the application layer.

#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.iOS/UIKit/AppBundle.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/DocumentPicker.h"
#include "Veltor.iOS/UIKit/MainQueue.h"
#include "Veltor.iOS/UIKit/PreferredLanguages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

namespace Veltor::iOS::Testing {

class AppLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Work left by an earlier test runs before the sink is set, so its lines stay out of this
        // test's list.
        MainQueue::DrainAll();
        Console::SetSinkForTesting([this](const std::string& line) {
            std::lock_guard lock(linesLock_);
            lines_.push_back(line);
        });
        PreferredLanguages::SetOverrideForTesting(std::vector<std::string>{"en-GB"});
        UiDocumentPickerViewController::SetAnswer({});
        AppBundle::Main().ResourcePath = (temp_.Path() / "bundle").string();
        AppBundle::Main().DocumentsDirectory = (temp_.Path() / "documents").string();
        std::filesystem::create_directories(AppBundle::Main().ResourcePath);
    }
    void TearDown() override {
        // Drained while the sink is still set, so the last posted work can log into the list.
        MainQueue::DrainAll();
        Console::SetSinkForTesting(nullptr);
        PreferredLanguages::SetOverrideForTesting(std::nullopt);
        UiDocumentPickerViewController::SetAnswer({});
    }

    // Returns a copy, so the caller can walk it without holding the lock.
    std::vector<std::string> Lines() {
        std::lock_guard lock(linesLock_);
        return lines_;
    }
    bool HasLineContaining(const std::string& text) {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Drains the main queue until the condition holds (workers post to it).
    template <class Condition>
    bool DrainUntil(Condition condition) {
        // Sleeps only when the queue was empty. If nothing arrives it gives up after 2000 sleeps
        // of 2 ms, a little over 4 s.
        for (int i = 0; i < 2000 && !condition(); ++i) {
            if (MainQueue::Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    Veltor::Testing::TempDirectory temp_;

private:
    std::mutex linesLock_;
    std::vector<std::string> lines_;
};

} // namespace Veltor::iOS::Testing
