// Every widget of the engine layer, for code that builds screens.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
