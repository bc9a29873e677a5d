#pragma once
// The plain push button (element kind 2): it looks exactly as ButtonBase paints it.
#include "toolkit/controls/ButtonBase.h"

namespace toolkit {

class Button : public ButtonBase {
public:
    Button() = default;
    ~Button() override { DestroyOnRelease(); }

    int PaintBackgroundHook(PaintContext& context, int paintState) override;
    int PaintContentHook(PaintContext& context, int paintState, RectF& textRect, RectF& iconRect) override;
    LRESULT OnMessageHook(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace toolkit
