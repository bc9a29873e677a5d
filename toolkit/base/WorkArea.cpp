#include "toolkit/base/WorkArea.h"

#include <windows.h>

namespace toolkit {

void GetWorkArea(WorkArea& area) {
    RECT rect{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0)) return;
    area.left = rect.left;
    area.top = rect.top;
    area.width = rect.right - rect.left;
    area.height = rect.bottom - rect.top;
}

}  // namespace toolkit
