// The boundary between a mission and the engine that plays it: the operation table `Mission`.
//
// A running mission drives the engine only through these operations, which
// host/mission_operations.def lists. Every value that crosses is an integer of a `define`
// family, a real, a text or a position; there are no error codes and no exceptions. Names are the
// table's own, misspellings included (SetDestoryTarget, SetPlayerNoPoermission,
// IsAllTargetDestory), because engine-side code and content are written against them.
#pragma once

#include <string_view>

#include "host/mission_operations.h"

namespace sortie {

// World coordinates. The bow of a ship points towards negative z.
struct Position {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  friend bool operator==(const Position&, const Position&) = default;
};

// What GetGameSceneWorkData gives: one number (a level, a rank, a mode, a count of living
// ships) or, for the *_SHIP_POS keys, a position. `number` is the first result either way
// (x of a position).
struct WorkData {
  double number = 0.0;
  Position pos{};
};

// One pure virtual member for each operation of host/mission_operations.def, in its order and
// with its parameters' names: `virtual void SetWait(int frames) = 0;`, ...,
// `virtual void DebugPrint(std::string_view text) = 0;`. What each one means is said there.
// host/default_host.h answers every one neutrally, for an engine that implements a few.
class MissionHost {
 public:
  virtual ~MissionHost() = default;

#define SORTIE_OPERATION(id, name, kind, result, params) \
  virtual SORTIE_OP_CXX_RESULT(result) name(SORTIE_OP_SIGNATURE(params)) = 0;
#include "host/mission_operations.def"
};

}  // namespace sortie
