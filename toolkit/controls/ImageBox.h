#pragma once
// The picture element: one picture from encoded bytes (any format GDI+ decodes) or from an icon,
// drawn at natural size, stretched, centred or as a nine-grid over an optional back colour and
// under an optional border. An animated picture plays its frames on the element's own timer
// (identifier = the element's handle, forwarded by the host as WM_TIMER), each frame staying for
// its own delay. Replacing the picture can slide or fade to the new one.
//
// The box owns its bytes, the decoded picture and the stream and memory GDI+ reads the frames
// from. Setters may be called from any thread: they, and everything that touches the picture, run
// on the window's thread, so a paint never draws a picture that is being freed.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/Image.h"
#include "toolkit/base/RectF.h"
#include "toolkit/element/Element.h"

namespace toolkit {

enum ImageDrawMode : int {
    kImageNatural = 0,   // natural size at the top-left corner
    kImageStretch = 1,   // over the whole element
    kImageCentred = 2,   // natural size, centred
    kImageNineGrid = 3,  // the grid centre stretches, the edges keep their size
};

// Arguments of ImageBox::Create; absent ones take the defaults noted.
struct ImageBoxOptions {
    std::optional<int> playing{};        // 0
    std::optional<Argb> backColour{};    // 0: none
    std::optional<int> fixZeroDelays{};  // 0; non-zero: frame delays of 0 become 10
    std::optional<int> drawMode{};       // kImageStretch
    std::optional<RECT> gridCentre{};    // empty; in picture pixels, for kImageNineGrid
    std::optional<Argb> border{};        // 0: none; 1-4 a border style, else an outline colour
    std::optional<int> visible{};        // 1
};

// Arguments of ImageBox::CreateFromIcon.
struct IconBoxOptions {
    std::optional<Argb> backColour{};  // 0
    std::optional<int> drawMode{};     // kImageStretch
    std::optional<Argb> border{};      // 0
    std::optional<int> visible{};      // 1
};

// Arguments of ImageBox::SetImage.
struct SetImageOptions {
    std::optional<int> effect{};    // -1: no transition; else the element's transition effect
    std::optional<int> frames{};    // 5
    std::optional<int> interval{};  // 60 ms
    std::optional<int> redraw{};    // 1; 0: the new picture shows at the next paint
};

class ImageBox : public Element {
public:
    ImageBox() = default;
    ~ImageBox() override;

    // ---- Fields, readable through a handle.
    std::vector<std::uint8_t> imageBytes;  // empty for a picture made from an icon
    int playing = 0;
    Argb borderColour = 0;
    int currentFrame = 0;  // the frame to show next, from 1; 0 without a picture
    int frameCount = 0;    // 1 for a still picture, 0 without one
    Argb backColour = 0;
    std::vector<std::int32_t> frameDelays;  // hundredths of a second, one per frame
    int drawMode = kImageStretch;
    int fixZeroDelays = 0;
    RECT gridCentre{};
    int transitionEffect = -1;  // of the last SetImage; -1 when no picture transition runs
    unsigned frameTimerMs = 0;  // the interval the frame timer was last started with

    // Creates the box on a window with an attached host, or under a created element; gives the
    // handle, or 0 when the parent is neither. Bytes GDI+ cannot decode leave the box without a
    // picture; it still draws its back colour and border.
    Handle Create(ElementParent parent, int x, int y, int width, int height, std::span<const std::uint8_t> bytes,
                  const ImageBoxOptions& options = {});
    // The same with a picture made from the icon, keeping its per-pixel alpha. The icon stays the
    // caller's.
    Handle CreateFromIcon(ElementParent parent, int x, int y, int width, int height, HICON icon,
                          const IconBoxOptions& options = {});

    // Replaces the picture (nothing for empty bytes) and repaints, playing the transition when an
    // effect is given. Gives a copy of the stored bytes.
    std::vector<std::uint8_t> SetImage(std::span<const std::uint8_t> bytes, const SetImageOptions& options = {});
    // Given: starts again from the first frame, playing or not, and repaints. The playing flag.
    int Play(std::optional<int> value = std::nullopt);
    // Given: stored and repainted. The back colour.
    Argb BackColour(std::optional<Argb> colour = std::nullopt);

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Draws the current frame and schedules the next one.
    void Paint();

    GpImage* Picture() const { return picture_.image; }

private:
    template <class Setup>
    Handle CreateWith(ElementParent parent, int x, int y, int width, int height, int visible, const Setup& setup);
    void StoreSettings(std::span<const std::uint8_t> bytes, const ImageBoxOptions& options);
    void StoreIconSettings(HICON icon, const IconBoxOptions& options);
    void TakePicture(std::span<const std::uint8_t> bytes);
    void CountFrames();
    void ReleasePicture();
    void DrawPicture(GpGraphics* graphics, float width, float height);

    KeptImage picture_;  // released with the box, on WM_DESTROY and when replaced
};

}  // namespace toolkit
