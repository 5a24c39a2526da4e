// Module `define`: the named values that every module and the host share.
//
// The values themselves are the runtime's (host/define_values.h), so that the engine's
// contract can name them without reaching into the content; every module includes this file
// and sees them as before: `TRUE`, `SIDE_FLEET_ENEMY`, `SHIP_GROUP_TARGET_01`, `Family`, ...
#pragma once

#include "host/define_values.h"  // IWYU pragma: export
