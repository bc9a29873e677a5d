/*
 * Gives each GDI+ flat-API object kind a std::unique_ptr alias whose deleter calls the matching
 * flat delete or dispose function. The deleter picks that function by overload on the pointer's
 * type. A GpBitmap goes into an ImagePtr, because the flat API derives it from GpImage. ToGdip and
 * FromGdip copy rectangles between the toolkit's RectF and Gdiplus::RectF field by field.
 */
#pragma once
// The GDI+ flat API and owners that delete each GDI+ object exactly once.
#include <windows.h>
#include <objidl.h>
// The GDI+ headers expect min and max, which NOMINMAX removes.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <memory>

#include "toolkit/base/RectF.h"

namespace toolkit {

namespace gdip = Gdiplus::DllExports;
using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpImageAttributes;
using Gdiplus::GpPath;
using Gdiplus::GpPen;
using Gdiplus::GpRegion;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStatus;
using Gdiplus::GpStringFormat;

// std::unique_ptr never passes a null pointer to its deleter, so a failed GDI+ creation left in an
// owner calls no delete function.
struct GdipDeleter {
    void operator()(GpGraphics* p) const { gdip::GdipDeleteGraphics(p); }
    // Images and image attributes are released with the flat API's dispose functions, not its
    // delete functions.
    void operator()(GpImage* p) const { gdip::GdipDisposeImage(p); }
    void operator()(GpBrush* p) const { gdip::GdipDeleteBrush(p); }
    void operator()(GpPen* p) const { gdip::GdipDeletePen(p); }
    void operator()(GpPath* p) const { gdip::GdipDeletePath(p); }
    void operator()(GpRegion* p) const { gdip::GdipDeleteRegion(p); }
    void operator()(GpFont* p) const { gdip::GdipDeleteFont(p); }
    void operator()(GpFontFamily* p) const { gdip::GdipDeleteFontFamily(p); }
    void operator()(GpStringFormat* p) const { gdip::GdipDeleteStringFormat(p); }
    void operator()(GpImageAttributes* p) const { gdip::GdipDisposeImageAttributes(p); }
};

using GraphicsPtr = std::unique_ptr<GpGraphics, GdipDeleter>;
using ImagePtr = std::unique_ptr<GpImage, GdipDeleter>;
using BrushPtr = std::unique_ptr<GpBrush, GdipDeleter>;
using PenPtr = std::unique_ptr<GpPen, GdipDeleter>;
using PathPtr = std::unique_ptr<GpPath, GdipDeleter>;
using RegionPtr = std::unique_ptr<GpRegion, GdipDeleter>;
using FontPtr = std::unique_ptr<GpFont, GdipDeleter>;
using FontFamilyPtr = std::unique_ptr<GpFontFamily, GdipDeleter>;
using StringFormatPtr = std::unique_ptr<GpStringFormat, GdipDeleter>;
using ImageAttributesPtr = std::unique_ptr<GpImageAttributes, GdipDeleter>;

// Both rectangles hold x, y, width and height as floats, so the copy converts nothing and loses
// nothing.
inline Gdiplus::RectF ToGdip(const RectF& r) { return Gdiplus::RectF(r.x, r.y, r.width, r.height); }
inline RectF FromGdip(const Gdiplus::RectF& r) { return {r.X, r.Y, r.Width, r.Height}; }

}  // namespace toolkit
