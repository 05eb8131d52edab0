#pragma once
// The forms layer in one include: the form base, the controls, control arrays and the blocking services.
#include "platform/forms/Control.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
