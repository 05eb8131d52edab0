/*
 * Moves a control, then resizes it where asked.
 */
#include "common/BaseAccess.h"

#include "platform/forms/Control.h"

void UbicarControl(platform::forms::ControlBase& control, int top, int left, int width, int height) {
    control.setTop(top);
    control.setLeft(left);
    // Tested separately: width 0 with height 300 changes only the height.
    if (width > 0) control.setWidth(width);
    if (height > 0) control.setHeight(height);
}
