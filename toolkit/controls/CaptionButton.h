#pragma once
// The caption button: one of the small glass buttons at the top right of a borderless host window.
// Close, maximise/restore and minimise act on the window themselves; the four further kinds only
// show their glyph, and the owner reacts to their clicks through the host's click callback, where
// every caption button arrives with element kind 1.
//
// A caption button is not interactive, so it never takes the focus, but it takes the mouse capture
// on a press (it answers EM_QUERYCAPTURE). Its look comes from a cell of the toolkit's glyph strip
// (CaptionGlyphs); without the strip it draws nothing and still works. The host makes its caption
// buttons when it attaches and frees them when it detaches; everything runs on the window's thread.
#include <windows.h>

#include <optional>

#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/element/Element.h"

namespace toolkit {

// The caption bit a button stands for.
enum CaptionButtonKind : int {
    kCaptionButtonClose = 4,
    kCaptionButtonMaximise = 8,  // shows restore while the window is maximised
    kCaptionButtonMinimise = 16,
    kCaptionButtonMenu = 32,      // a small box with a downward triangle
    kCaptionButtonSkin = 64,      // a shirt
    kCaptionButtonFeedback = 128, // a speech bubble
    kCaptionButtonSettings = 256, // a gear
};

enum CaptionButtonState : int {
    kCaptionStateNormal = 0,
    kCaptionStateHot = 1,
    kCaptionStatePressed = 2,
};

// Every caption button is this high, at this y.
inline constexpr int kCaptionButtonTop = 7;
inline constexpr int kCaptionButtonHeight = 19;

// 39 for the close button, 28 for every other kind.
int CaptionButtonWidth(int kind);

// The strip cell a button of the kind shows in the state (states 0, 3 and -1 the normal cell, 1 the
// hot, 2 the pressed one); kind 8 takes the restore cells while the window is maximised. An empty
// rectangle for any other state or kind.
RectF CaptionGlyphCell(int kind, int state, bool maximised);

// Arguments of CaptionButton::Create; absent ones take the defaults noted.
struct CaptionButtonOptions {
    std::optional<int> visible{};  // 1
};

class CaptionButton : public Element {
public:
    CaptionButton() = default;
    ~CaptionButton() override { DestroyOnRelease(); }

    // ---- Fields, readable through a handle.
    int kind = 0;                     // CaptionButtonKind; 0 once destroyed
    int state = kCaptionStateNormal;  // the look last painted

    // Creates the button on a window with an attached host, or under a created element; gives the
    // handle, or 0 when the parent is neither.
    Handle Create(ElementParent parent, int x, int y, int width, int height, int kind,
                  const CaptionButtonOptions& options = {});
    int GetKind() const { return kind; }

    // Paints the look of the state, changing over `frames` transition frames (0: at once). Nothing
    // when the state is the one painted last, unless forced.
    void Paint(int newState, bool force = false, int frames = 0);

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Click();
};

}  // namespace toolkit
