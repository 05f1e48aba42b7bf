#pragma once

// The application's root view controller: landscape only with the status
// bar hidden, a status line over the background picture, the set-up
// overlay, the launch action that waits for the first landscape layout,
// and the view's size and safe area reported to the engine after every
// layout. A failed engine start replaces the overlay with the error text.

#include "Veltor.iOS/Application/SetupStatus.h"
#include "Veltor.iOS/Application/SetupTexts.h"
#include "Veltor.iOS/UIKit/UiButton.h"
#include "Veltor.iOS/UIKit/UiLabel.h"
#include "Veltor.iOS/UIKit/UiViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Veltor::iOS {

class ViewController final : public UiViewController {
public:
    static const UiColor CardBackground;
    static const UiColor BorderColour;
    static const UiColor TitleColour;
    static const UiColor HeadingColour;
    static const UiColor PresentColour;
    static const UiColor MissingColour;
    static const UiColor ButtonBackground;
    static const UiColor SystemTextColour;
    static const UiColor ViewBackground;
    // In the overlay's order: the first game's three files, then the
    // second's.
    static constexpr std::array<std::size_t, 6> OverlayFileOrder = {0, 1, 4, 2, 3, 5};
    static constexpr const char* SecondGroupHeading = "Second game";
    static constexpr const char* ErrorFontName = "Menlo-Regular";
    // Below the bundle's resource folder.
    static constexpr std::array<const char*, 4> BackgroundImageParts = {"sample", "art", "setup", "background.png"};

    // ArgumentNullError for no texts.
    explicit ViewController(std::shared_ptr<const SetupTexts> texts);

    const SetupTexts& Texts() const noexcept { return *texts_; }
    const std::shared_ptr<UiLabel>& StatusLabel() const noexcept { return statusLabel_; }
    const std::shared_ptr<UiView>& OverlayView() const noexcept { return overlay_; }
    void ClearOverlayView() noexcept { overlay_.reset(); }
    bool LaunchPosted() const noexcept { return launchPosted_; }

    std::function<void()> PendingLaunch;
    void SetPendingLaunch(std::function<void()> action) {
        PendingLaunch = std::move(action);
        TryRunPendingLaunch();
    }
    void TryRunPendingLaunch();

    void ShowOverlay(const SetupStatus& status, std::function<void()> primary, std::function<void()> secondary);
    void ShowStartError();
    // The same for an engine that stopped on a fatal error after it had
    // started; nothing on the console (the caller says it there).
    void ShowRunError();
    // The start error for a mistake in the content: its message in place
    // of the advice to restart, and nothing on the console (the caller says
    // it there once).
    void ShowContentMistake(const std::string& message);
    // What the overlay showed last; null before the first overlay.
    const std::shared_ptr<const SetupStatus>& LastStatus() const noexcept { return lastStatus_; }

    bool PrefersStatusBarHidden() const override { return true; }
    int PreferredInterfaceOrientationForPresentation() const override { return 3; }
    int SupportedInterfaceOrientations() const override { return 24; }
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    void ViewDidLayoutSubviews() override;

    static std::shared_ptr<UiLabel> MakeFileRow(const std::string& fileName, bool present);
    static std::shared_ptr<UiLabel> MakeLabel(const std::string& text, const std::string& style, const UiColor& colour);
    static std::shared_ptr<UiButton> MakeButton(const std::string& title, std::function<void()> action);
    // The rule both the layout report and the launch use: nearest whole
    // point, ties to even, at least 1.
    static int32_t RoundPoints(double value);

private:
    void ShowStartErrorText(const std::string& text);
    void AddBackgroundImage();

    std::shared_ptr<UiLabel> statusLabel_;
    std::shared_ptr<const SetupTexts> texts_;
    std::shared_ptr<UiView> overlay_;
    std::shared_ptr<const SetupStatus> lastStatus_;
    bool launchPosted_ = false;
};

} // namespace Veltor::iOS
