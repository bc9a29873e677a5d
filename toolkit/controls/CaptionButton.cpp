#include "toolkit/controls/CaptionButton.h"

#include "toolkit/base/Image.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr int kTransitionMs = 60;
constexpr int kEnterFrames = 3;
constexpr int kLeaveFrames = 4;

constexpr int kCloseWidth = 39;
constexpr int kButtonWidth = 28;
// Cells stand side by side, each followed by one transparent column; a glyph is taken from row 2,
// 19 rows high.
constexpr float kGlyphTop = 2;
constexpr float kGlyphHeight = 19;

// x of the normal cell of each kind; the hot and pressed cells follow one cell apart.
struct GlyphCells {
    int kind;
    bool maximised;
    int normalX;
};
constexpr GlyphCells kCells[] = {
    {kCaptionButtonClose, false, 0},       {kCaptionButtonMaximise, false, 120}, {kCaptionButtonMaximise, true, 207},
    {kCaptionButtonMinimise, false, 294},  {kCaptionButtonMenu, false, 381},     {kCaptionButtonSkin, false, 468},
    {kCaptionButtonFeedback, false, 555},  {kCaptionButtonSettings, false, 642},
};

int StateColumn(int state) {
    switch (state) {
    case kCaptionStateNormal:
    case 3:
    case -1:
        return 0;
    case kCaptionStateHot:
        return 1;
    case kCaptionStatePressed:
        return 2;
    default:
        return -1;
    }
}

}  // namespace

int CaptionButtonWidth(int kind) { return kind == kCaptionButtonClose ? kCloseWidth : kButtonWidth; }

RectF CaptionGlyphCell(int kind, int state, bool maximised) {
    const int column = StateColumn(state);
    if (column < 0) return RectF{};
    const bool restore = kind == kCaptionButtonMaximise && maximised;
    for (const GlyphCells& cells : kCells) {
        if (cells.kind != kind || cells.maximised != restore) continue;
        const int width = CaptionButtonWidth(kind);
        return RectF{static_cast<float>(cells.normalX + column * (width + 1)), kGlyphTop, static_cast<float>(width),
                     kGlyphHeight};
    }
    return RectF{};
}

Handle CaptionButton::Create(ElementParent parent, int x, int y, int width, int height, int buttonKind,
                             const CaptionButtonOptions& options) {
    kind = buttonKind;
    state = kCaptionStateNormal;
    RectF rect;
    MakeRectF(x, y, width, height, rect);
    return Element::Create(parent, rect, kKindCaptionButton, options.visible.value_or(1),
                           {.interactive = 0, .transitionInterval = kTransitionMs});
}

void CaptionButton::Paint(int newState, bool force, int frames) {
    if (newState == state && !force) return;
    Transition(frames);
    PaintContext context;
    if (!BeginElementPaint(*this, context)) return;
    const RectF cell = CaptionGlyphCell(kind, newState, IsZoomed(EP_WINDOW) != FALSE);
    GpImage* glyphs = CaptionGlyphs();
    if (glyphs && cell.width > 0) {
        const RectF destination{0, 0, context.rect.width, context.rect.height};
        DrawImagePart(context.graphics, glyphs, destination, &cell);
    }
    EndElementPaint(*this, context);
    state = newState;
}

// Posted, so that the action follows the current message: a close goes through the host's message
// callback and closing animation like any other WM_CLOSE.
void CaptionButton::Click() {
    if (EP_DISABLED != 0) return;
    HWND window = GetWindow();
    switch (kind) {
    case kCaptionButtonClose:
        PostMessageW(window, WM_CLOSE, 0, 0);
        break;
    case kCaptionButtonMaximise:
        PostMessageW(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
        break;
    case kCaptionButtonMinimise:
        if (!IsIconic(window)) PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    default:
        break;  // the owner's click callback acts on the other kinds
    }
}

LRESULT CaptionButton::OnMessage(UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_DESTROY:
        kind = 0;
        state = kCaptionStateNormal;
        break;
    case WM_PAINT:
        Paint(kCaptionStateNormal, true);
        break;
    case WM_LBUTTONDOWN:
        Paint(kCaptionStatePressed);
        break;
    case WM_LBUTTONUP:
        Paint(kCaptionStateHot);
        break;
    case EM_MOUSEENTER:
        Paint(kCaptionStateHot, false, kEnterFrames);
        break;
    case EM_MOUSELEAVE:
        Paint(kCaptionStateNormal, false, kLeaveFrames);
        break;
    case EM_CLICK:
        Click();
        break;
    case EM_QUERYCAPTURE:
        return 0;  // takes the capture on a press although it is not interactive
    case EM_MOVED:
        // The glyph follows maximise and restore once the caption layout has moved the button.
        if (kind == kCaptionButtonMaximise) Paint(kCaptionStateNormal, true);
        break;
    default:
        break;
    }
    return -1;
}

}  // namespace toolkit
