// Marker behaviour of a riverside community's dressing; it does nothing by itself.
#pragma once

#include "platform/core/behaviour.h"

/// Empty behaviour of the communities' scene objects.
class Comunidades : public engine::BehaviourOf<Comunidades> {};
