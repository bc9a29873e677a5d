/*
 * Each hook declines: a zero keeps the look-table background and the focus cue, and -1 passes
 * every message on.
 */
#include "toolkit/controls/Button.h"

namespace toolkit {

int Button::PaintBackgroundHook(PaintContext&, int) { return 0; }
int Button::PaintContentHook(PaintContext&, int, RectF&, RectF&) { return 0; }
LRESULT Button::OnMessageHook(UINT, WPARAM, LPARAM) { return -1; }

}  // namespace toolkit
