#pragma once
// Moving a control (module BaseAccess): the monthly worksheets switch between their monthly and their
// totalled layout with it.
namespace platform::forms {
class ControlBase;
}

// Top and left always; width and height only when greater than 0 (0 or less keeps the control's own).
// All in twips.
void UbicarControl(platform::forms::ControlBase& control, int top, int left, int width, int height);
