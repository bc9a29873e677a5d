// The caption of a borderless host window: its icon, its title and its caption buttons, made by
// Attach from the caption flags, placed after every render, and the title kept to the window's.
#include "toolkit/base/Colour.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/host/CaptionLayout.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowStyles.h"

namespace toolkit {
namespace {

constexpr int kTitleCreateLeft = 0;
constexpr int kTitleCreateTop = 9;
constexpr int kTitleCreateHeight = 18;
constexpr Argb kTitleColour = ColourToArgb(0xFFFFFF, 250);
constexpr int kTitleTrimming = 3;  // an ellipsis character
constexpr int kTitleEffect = 3;    // shadow

}  // namespace

void HostWindow::CreateCaptionParts() {
    if (HP_CAPTIONFLAGS & kCaptionIcon) {
        HP_CAPTIONICON.CreateFromIcon(HP_WINDOW, kCaptionIconLeft, kCaptionIconTop, kCaptionIconSize,
                                      kCaptionIconSize, GetWindowIcon(HP_WINDOW));
        // A press on the icon drags the window like the background does.
        HP_CAPTIONICON.Interactive(0);
    }
    if (HP_CAPTIONFLAGS & kCaptionTitle)
        HP_TITLE.Create(HP_WINDOW, kTitleCreateLeft, kTitleCreateTop, 0, kTitleCreateHeight, GetWindowTitle(HP_WINDOW),
                        {.textColour = kTitleColour,
                         .wordWrap = 0,
                         .autoContrast = 1,
                         .trimming = kTitleTrimming,
                         .textEffect = kTitleEffect});
    FreeCaptionButtons();
    for (const CaptionButtonPlace& place : CaptionButtonsAtCreation(HP_SIZE.cx, HP_CAPTIONFLAGS)) {
        auto button = std::make_unique<CaptionButton>();
        button->Create(HP_WINDOW, place.x, kCaptionButtonTop, place.width, kCaptionButtonHeight, place.kind);
        HP_CAPTIONBUTTONS.push_back(std::move(button));
    }
}

void HostWindow::FreeCaptionButtons() {
    for (const auto& button : HP_CAPTIONBUTTONS) button->Destroy();
    HP_CAPTIONBUTTONS.clear();
}

void HostWindow::LayoutCaption() {
    const CaptionPlaces places =
        LayoutCaptionPlaces(HP_SIZE.cx, HP_CAPTIONFLAGS, static_cast<int>(HP_CAPTIONBUTTONS.size()));
    for (size_t i = 0; i < HP_CAPTIONBUTTONS.size(); ++i)
        HP_CAPTIONBUTTONS[i]->Move(places.buttonX[i], kCaptionButtonTop, std::nullopt, std::nullopt, 0);
    if (places.hasTitle && HP_TITLE.IsCreated())
        HP_TITLE.Move(Trunc(places.title.x), Trunc(places.title.y), Trunc(places.title.width),
                      Trunc(places.title.height), 0);
}

// A double click on the caption maximises the window, or restores it, and then the system's move
// loop takes the mouse as on any press on the caption.
void HostWindow::ToggleMaximisedByCaption() {
    systemMouse.toggleMaximised(HP_WINDOW);
    systemMouse.dragWindow(HP_WINDOW);
}

// The title label follows every title the window accepts.
LRESULT HostWindow::OnSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = PassOn(WM_SETTEXT, wParam, lParam);
    if (answer == TRUE && (HP_CAPTIONFLAGS & kCaptionTitle) && HP_TITLE.IsCreated())
        HP_TITLE.TextW(CopyWideString(reinterpret_cast<const wchar_t*>(lParam)));
    return answer;
}

}  // namespace toolkit
