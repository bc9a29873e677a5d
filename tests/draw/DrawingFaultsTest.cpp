// Drawing that cannot be done as asked draws nothing, rather than something else.
#include <gtest/gtest.h>

#include "tests/support/DrawTestSupport.h"
#include "tests/support/ImportSpy.h"
#include "toolkit/draw/NineGrid.h"
#include "toolkit/element/Composition.h"

namespace toolkit {
namespace {

using testing_support::InkBox;
using testing_support::MakeBitmap;

// The picture is 30 by 30.
TEST(NineGridCentre, ACentreCellOutsideThePictureDrawsNothing) {
    const ImagePtr picture = MakeBitmap(30, 30, 0xFFFF0000);
    testing_support::SharpCanvas canvas(100, 80);
    const RectF destination{5, 5, 90, 70};
    // Each centre leaves the picture: the right edge reaches 40, the bottom reaches 35, x or y is
    // negative, the width is negative, or the height 40 runs past the picture.
    for (const RectF centre : {RectF{10, 10, 30, 10}, RectF{10, 25, 10, 10}, RectF{-5, 10, 10, 10},
                               RectF{10, -1, 10, 10}, RectF{10, 10, -3, 10}, RectF{10, 10, 10, 40}}) {
        SCOPED_TRACE(::testing::PrintToString(centre));
        // Cleared for every case so that ink from an earlier case cannot fail a later one.
        canvas.Clear(0);
        DrawNineGrid(canvas.Graphics(), picture.get(), destination, centre);
        canvas.Flush();
        EXPECT_TRUE(InkBox(canvas).Empty());
    }
    // A centre on the picture's edges is inside it.
    canvas.Clear(0);
    // A centre exactly as large as the picture still counts as inside, so it draws.
    DrawNineGrid(canvas.Graphics(), picture.get(), destination, RectF{0, 0, 30, 30});
    canvas.Flush();
    EXPECT_FALSE(InkBox(canvas).Empty());
}

// Stands in for the GDI+ call that sets a colour matrix, and refuses every request with
// GenericError.
Gdiplus::GpStatus WINGDIPAPI RefuseColorMatrix(GpImageAttributes*, Gdiplus::ColorAdjustType, BOOL,
                                               const Gdiplus::ColorMatrix*, const Gdiplus::ColorMatrix*,
                                               Gdiplus::ColorMatrixFlags) {
    return Gdiplus::GenericError;
}

TEST(OpacityDrawing, ARefusedOpacityMatrixDrawsNothingRatherThanOpaque) {
    const ImagePtr picture = MakeBitmap(30, 30, 0xFFFF0000);
    testing_support::SharpCanvas canvas(60, 40);
    // The spy redirects the gdiplus.dll import of GdipSetImageAttributesColorMatrix to the
    // refusing function above.
    testing_support::ImportSpy spy("gdiplus.dll", "GdipSetImageAttributesColorMatrix",
                                   reinterpret_cast<void*>(&RefuseColorMatrix));
    ASSERT_TRUE(spy.Installed());
    // Both calls ask for opacity 128, which needs the matrix. With it refused, neither the element
    // bitmap nor the nine-grid may draw the picture fully opaque instead.
    DrawElementBitmap(canvas.Graphics(), static_cast<GpBitmap*>(picture.get()), RectF{0, 0, 30, 30}, 128);
    DrawNineGrid(canvas.Graphics(), picture.get(), RectF{30, 0, 30, 30}, RectF{10, 10, 10, 10}, 128);
    canvas.Flush();
    EXPECT_TRUE(InkBox(canvas).Empty());
}

}  // namespace
}  // namespace toolkit
