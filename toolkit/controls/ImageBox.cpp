/*
 * Implements the picture element's creation, picture replacement, frame playback and painting.
 * Create, CreateFromIcon and SetImage run on the window's thread: they decode the bytes (or
 * convert the icon) into picture_, count the frames and read the frame delays. Paint draws the
 * current frame. For more than one frame it restarts the element's timer with the delay of the
 * frame just shown, so each WM_TIMER leads to the next Paint. While transitionEffect records a
 * picture transition, timer messages are ignored until EM_TRANSITIONEND clears it. WM_DESTROY
 * stops the timer and frees the picture and its bytes.
 */
#include "toolkit/controls/ImageBox.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "toolkit/base/WinOwners.h"
#include "toolkit/controls/ImageFrames.h"
#include "toolkit/draw/Border.h"
#include "toolkit/element/ElementTimer.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/NineGrid.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

// GDI+'s time dimension of animated pictures.
constexpr GUID kFrameDimensionTime = {0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
constexpr PROPID kFrameDelayProperty = 0x5100;
constexpr WORD kPropertyLong = 4;
constexpr WORD kPropertySignedLong = 9;

// Frames, and milliseconds per frame, of a SetImage transition when its options leave them out.
constexpr int kDefaultTransitionFrames = 5;
constexpr int kDefaultTransitionMs = 60;


// The picture's frame delays, in hundredths of a second; empty when it has none.
std::vector<std::int32_t> ReadFrameDelays(GpImage* image) {
    // Every early return gives an empty list. Callers either replace it by one default delay or
    // leave it to FrameDelayMs, which gives the default to frames beyond the list.
    std::vector<std::int32_t> delays;
    UINT size = 0;
    // GDI+ reports the size of the whole property item, header and value together; a size smaller
    // than the header cannot hold a readable item.
    if (!image || gdip::GdipGetPropertyItemSize(image, kFrameDelayProperty, &size) != Gdiplus::Ok ||
        size < sizeof(Gdiplus::PropertyItem))
        return delays;
    std::vector<std::uint8_t> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (gdip::GdipGetPropertyItem(image, kFrameDelayProperty, size, item) != Gdiplus::Ok) return delays;
    const bool longs = (item->type == kPropertyLong && item->length > 0) || item->type == kPropertySignedLong;
    if (!longs || !item->value) return delays;
    // The value lies in the same buffer; never read past what GDI+ filled.
    const auto* first = static_cast<const std::uint8_t*>(item->value);
    const auto* end = buffer.data() + buffer.size();
    if (first < buffer.data() || first > end) return delays;
    const size_t available = static_cast<size_t>(end - first);
    // length counts bytes. It is capped at what the buffer holds and cut down to whole 32-bit
    // entries, so a length of 12 gives 3 delays and a length of 10 gives 2.
    const size_t count = std::min<size_t>(item->length, available) / sizeof(std::int32_t);
    delays.resize(count);
    std::memcpy(delays.data(), first, count * sizeof(std::int32_t));
    return delays;
}

// A 32-bit ARGB picture of the icon: over the colour bitmap's own pixels when they carry alpha,
// so that soft edges stay soft, otherwise through GDI+'s own icon conversion.
GpImage* PictureFromIcon(HICON icon) {
    // GetIconInfo hands back its own colour and mask bitmaps; the two wrappers below hold them
    // until the function returns.
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return nullptr;
    const GdiBitmap colour(info.hbmColor);
    const GdiBitmap mask(info.hbmMask);
    BITMAP bitmap{};
    GpBitmap* source = nullptr;
    ImagePtr sourceOwner;
    std::vector<std::uint32_t> pixels;
    // A monochrome icon has no colour bitmap and goes straight to the GDI+ conversion below.
    if (colour && GetObjectW(colour.Get(), sizeof bitmap, &bitmap) != 0 && bitmap.bmWidth > 0 && bitmap.bmHeight > 0) {
        BITMAPINFO dib{};
        dib.bmiHeader.biSize = sizeof dib.bmiHeader;
        dib.bmiHeader.biWidth = bitmap.bmWidth;
        dib.bmiHeader.biHeight = -bitmap.bmHeight;  // top-down
        dib.bmiHeader.biPlanes = 1;
        dib.bmiHeader.biBitCount = 32;
        dib.bmiHeader.biCompression = BI_RGB;
        // One 32-bit value per pixel, width times height, filled row by row from the top.
        pixels.resize(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
        const WindowDc screen;
        const int rows =
            GetDIBits(screen.Get(), colour.Get(), 0, bitmap.bmHeight, pixels.data(), &dib, DIB_RGB_COLORS);
        bool alpha = false;
        // Alpha counts only when the bitmap is 32 bits deep, every row was read and at least one
        // pixel has a non-zero alpha byte. An icon whose alpha bytes are all 0 relies on its mask
        // and takes the GDI+ path instead.
        if (bitmap.bmBitsPixel == 32 && rows == bitmap.bmHeight)
            for (const std::uint32_t p : pixels) alpha = alpha || (p >> 24) != 0;
        // The GDI+ bitmap uses pixels in place, with a stride of 4 bytes per pixel, so it is valid
        // only while this function runs.
        if (alpha && gdip::GdipCreateBitmapFromScan0(bitmap.bmWidth, bitmap.bmHeight, bitmap.bmWidth * 4,
                                                     PixelFormat32bppARGB,
                                                     reinterpret_cast<BYTE*>(pixels.data()), &source) == Gdiplus::Ok)
            sourceOwner.reset(source);
    }
    // Taken when the colour bitmap is missing, unreadable or without alpha, or when the bitmap
    // over the pixels could not be made.
    if (!sourceOwner) {
        if (gdip::GdipCreateBitmapFromHICON(icon, &source) != Gdiplus::Ok) return nullptr;
        sourceOwner.reset(source);
    }
    // Drawing the source onto a fresh canvas of the same size gives a picture with its own pixels.
    // That picture outlives both the pixel vector and sourceOwner, which free theirs on return.
    const int width = ImageWidth(source), height = ImageHeight(source);
    ArgbCanvas canvas = MakeArgbCanvas(width, height);
    if (!canvas.graphics) return nullptr;
    gdip::GdipSetInterpolationMode(canvas.graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
    gdip::GdipDrawImageRectI(canvas.graphics.get(), source, 0, 0, width, height);
    // The caller owns the returned picture; StoreIconSettings puts it into picture_, which frees
    // it.
    return canvas.bitmap.release();
}

}  // namespace

ImageBox::~ImageBox() {
    // The frame timer and the picture end on the window's thread, which may be drawing it.
    DestroyOnRelease();
    ReleasePicture();
}

// Both forms store their settings and create the element in one step on the window's thread.
template <class Setup>
Handle ImageBox::CreateWith(ElementParent parent, int x, int y, int width, int height, int visible,
                            const Setup& setup) {
    // setup stores the settings before Element::Create runs, so they are in place when the element
    // comes into being; the box is created as interactive.
    return RunOnWindowThread(parent.window, [&] {
        setup();
        RectF rect;
        MakeRectF(x, y, width, height, rect);
        return Element::Create(parent, rect, kKindImageBox, visible, {.interactive = 1});
    });
}

Handle ImageBox::Create(ElementParent parent, int x, int y, int width, int height, std::span<const std::uint8_t> bytes,
                        const ImageBoxOptions& options) {
    return CreateWith(parent, x, y, width, height, options.visible.value_or(1), [&] { StoreSettings(bytes, options); });
}

Handle ImageBox::CreateFromIcon(ElementParent parent, int x, int y, int width, int height, HICON icon,
                                const IconBoxOptions& options) {
    return CreateWith(parent, x, y, width, height, options.visible.value_or(1),
                      [&] { StoreIconSettings(icon, options); });
}

void ImageBox::ReleasePicture() { ReleaseImage(picture_); }

void ImageBox::TakePicture(std::span<const std::uint8_t> bytes) {
    // The old picture goes first, before imageBytes is overwritten, because the picture is decoded
    // from those bytes and kept with them.
    ReleasePicture();
    imageBytes.assign(bytes.begin(), bytes.end());
    ImageFromBytesKept(imageBytes, false, picture_);
}

void ImageBox::CountFrames() {
    UINT count = 0;
    // A picture without a time dimension, or a failing count call, leaves count at 0.
    if (picture_.image) gdip::GdipImageGetFrameCount(picture_.image, &kFrameDimensionTime, &count);
    frameCount = static_cast<int>(count);
    // So a still picture counts one frame, and only a box without a picture keeps 0.
    if (frameCount == 0 && picture_.image) frameCount = 1;
    // Playback starts again from frame 1 after every new picture.
    currentFrame = frameCount > 0 ? 1 : 0;
}

void ImageBox::StoreSettings(std::span<const std::uint8_t> bytes, const ImageBoxOptions& options) {
    TakePicture(bytes);
    playing = options.playing.value_or(0);
    borderColour = options.border.value_or(0);
    // CountFrames must follow TakePicture, because it reads the new picture.
    CountFrames();
    drawMode = options.drawMode.value_or(kImageStretch);
    backColour = options.backColour.value_or(0);
    frameDelays = ReadFrameDelays(picture_.image);
    // A picture without delay data still gets one entry, the default of 10 hundredths.
    if (frameDelays.empty()) frameDelays = {kDefaultFrameDelay};
    fixZeroDelays = options.fixZeroDelays.value_or(0);
    gridCentre = options.gridCentre.value_or(RECT{});
    // No transition runs at creation, so the first timer messages are not ignored.
    transitionEffect = -1;
    // Runs after the default is put in; that default is never 0, so only delays read from the
    // picture can change.
    if (fixZeroDelays != 0) FixZeroDelays(frameDelays);
}

void ImageBox::StoreIconSettings(HICON icon, const IconBoxOptions& options) {
    ReleasePicture();
    imageBytes.clear();
    picture_.image = PictureFromIcon(icon);
    // An icon picture never plays and has one default delay. With its single frame, Paint never
    // starts a timer for it.
    playing = 0;
    borderColour = options.border.value_or(0);
    CountFrames();
    drawMode = options.drawMode.value_or(kImageStretch);
    backColour = options.backColour.value_or(0);
    frameDelays = {kDefaultFrameDelay};
    fixZeroDelays = 0;
    gridCentre = RECT{};
    transitionEffect = -1;
}

std::vector<std::uint8_t> ImageBox::SetImage(std::span<const std::uint8_t> bytes, const SetImageOptions& options) {
    // On the window's thread, so that the old picture is never freed under a paint drawing it.
    return RunOnWindowThread(EP_WINDOW, [&] {
        // Empty bytes change nothing, not even the transition effect, and give back the stored
        // bytes.
        if (bytes.empty()) return imageBytes;
        const int effect = options.effect.value_or(-1);
        // Recorded even when -1. A value of -1 also ends the pause of the frame timer that an
        // earlier transition set.
        transitionEffect = effect;
        // -1 is no effect of the element's: a later transition keeps the one it has.
        if (effect != -1) TransitionEffect(effect);
        TakePicture(bytes);
        CountFrames();
        // Unlike at creation, an empty list stays empty here; FrameDelayMs then gives every frame
        // the default delay.
        frameDelays = ReadFrameDelays(picture_.image);
        if (fixZeroDelays != 0) FixZeroDelays(frameDelays);
        if (options.redraw.value_or(1) != 0) {
            if (effect != -1)
                Transition(options.frames.value_or(kDefaultTransitionFrames),
                           options.interval.value_or(kDefaultTransitionMs));
            Repaint();
        }
        return imageBytes;
    });
}

int ImageBox::Play(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) {
            // Any given value, 0 included, rewinds to frame 1; Paint also keeps showing frame 1
            // while playing is 0.
            currentFrame = frameCount > 0 ? 1 : 0;
            playing = *value;
            Repaint();
        }
        return playing;
    });
}

Argb ImageBox::BackColour(std::optional<Argb> colour) { return Property(backColour, colour); }

LRESULT ImageBox::OnMessage(UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_PAINT:
    case EM_SHOWN:
        Paint();
        break;
    case WM_TIMER:
        // The frame timer keeps running while a new picture slides in; the animation resumes at
        // the paint that follows.
        if (transitionEffect != -1) break;
        // Without playback there is nothing to advance, so the timer is stopped here instead of
        // being left to fire.
        if (playing == 0 || frameCount == 0) KillTimer(EP_WINDOW, Self());
        else Paint();
        break;
    case WM_DESTROY:
        // Playing or not, a painted animation has a timer that would outlive the box otherwise.
        KillTimer(EP_WINDOW, Self());
        // Zero frames and a zero flag also make a late timer message stop the timer instead of
        // painting.
        currentFrame = frameCount = playing = fixZeroDelays = 0;
        ReleasePicture();
        frameDelays.clear();
        imageBytes.clear();
        break;
    case EM_TRANSITIONEND:
        // With the transition over, the next timer message paints frames again.
        EP_TRANSITION_FRAMES = 0;
        transitionEffect = -1;
        break;
    default:
        break;
    }
    return -1;
}

void ImageBox::DrawPicture(GpGraphics* graphics, float width, float height) {
    GpImage* image = picture_.image;
    const RectF whole{0, 0, width, height};
    // A grid centre with no width or no height, such as {10, 10, 10, 30}, falls back to natural
    // size at the top-left corner.
    const bool emptyGrid = gridCentre.right <= gridCentre.left || gridCentre.bottom <= gridCentre.top;
    switch (drawMode) {
    case kImageNatural:
        DrawImageAt(graphics, image, whole);
        break;
    case kImageStretch:
        DrawImagePart(graphics, image, whole);
        break;
    case kImageCentred:
        DrawImageAt(graphics, image, whole, 1);
        break;
    case kImageNineGrid:
        if (emptyGrid) {
            DrawImageAt(graphics, image, whole);
        } else {
            const RectF centre{static_cast<float>(gridCentre.left), static_cast<float>(gridCentre.top),
                               static_cast<float>(gridCentre.right - gridCentre.left),
                               static_cast<float>(gridCentre.bottom - gridCentre.top)};
            DrawNineGrid(graphics, image, whole, centre);
        }
        break;
    // An unknown draw mode draws no picture; the back colour and the border still appear.
    default:
        break;
    }
}

void ImageBox::Paint() {
    // Without a window a frame timer would become a timer of the thread.
    if (!IsCreated()) return;
    if (EP_DISABLED != 0) {
        // A disabled box keeps its last look; the animation only counts on.
        ++currentFrame;
        return;
    }
    // A frame number past the count is reset to 1; it is left there by the last frame or by the
    // counting of a disabled box. A stopped picture always shows frame 1.
    if ((currentFrame != 0 && currentFrame > frameCount) || playing == 0) currentFrame = 1;
    const int shown = currentFrame;

    PaintContext context;
    if (BeginElementPaint(*this, context)) {
        GpGraphics* graphics = context.graphics;
        const float w = EP_RECT.width, h = EP_RECT.height;
        const RectF whole{0, 0, w, h};
        // The layers are drawn in order, each over the one before: back colour, picture, border,
        // focus cue.
        if (backColour != 0) FillSolidRect(graphics, whole, backColour);
        if (picture_.image) {
            // A still picture has no frame to select; an index it does not have changes nothing.
            const UINT index = static_cast<UINT>(frameCount > 1 ? shown - 1 : shown);
            gdip::GdipImageSelectActiveFrame(picture_.image, &kFrameDimensionTime, index);
            DrawPicture(graphics, w, h);
        }
        if (borderColour != 0) DrawBorder(graphics, whole, borderColour);
        // The dashed cue shows while the host's key focus is on this box.
        if (GetKeyFocusElement(EP_HOST) == Self()) DrawBorder(graphics, whole, kBorderDashed);
        EndElementPaint(*this, context);
    }

    // Only an animated picture starts the timer. The running one is stopped first, so each paint
    // leaves exactly one timer, with one interval.
    if (frameCount > 1) {
        KillTimer(EP_WINDOW, Self());
        // The next frame follows the one just drawn. With delays {5, 20}, showing frame 2 of 2
        // sets currentFrame to 1 and starts a 200 ms timer, since frame 2 stays for its own 20
        // hundredths.
        currentFrame = NextFrame(shown, frameCount, playing != 0);
        // The frame on screen now stays for its own delay.
        frameTimerMs = FrameDelayMs(frameDelays, shown);
        StartElementTimer(EP_WINDOW, Self(), frameTimerMs);
    } else {
        // A still picture only counts on; the next paint puts it back to 1, because 2 exceeds its
        // single frame.
        ++currentFrame;
    }
}

}  // namespace toolkit
