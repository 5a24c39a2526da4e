// One call of a mission into the engine, as the trace keeps it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Resoruces/Script/define.h"
#include "host/mission_host.h"

namespace sortie {

// An argument or a result. An integer of an enumeration family carries the family that the
// operation's parameter takes, so that writers can name it (numbers overlap across families).
struct CallValue {
  enum class Kind { Int, Real, Text, Pos };
  Kind kind = Kind::Int;
  std::optional<Family> family;
  long long integer = 0;
  double real = 0.0;
  Position pos{};
  std::string text;

  static CallValue Int(long long v, std::optional<Family> f = std::nullopt) {
    CallValue c;
    c.kind = Kind::Int;
    c.integer = v;
    c.family = f;
    return c;
  }
  static CallValue Real(double v) {
    CallValue c;
    c.kind = Kind::Real;
    c.real = v;
    return c;
  }
  static CallValue Text(std::string_view v) {
    CallValue c;
    c.kind = Kind::Text;
    c.text = std::string(v);
    return c;
  }
  static CallValue At(Position v) {
    CallValue c;
    c.kind = Kind::Pos;
    c.pos = v;
    return c;
  }
};

struct HostCall {
  long frame = 0;
  std::string_view op;  // the operation's name; "DebugPrint" for the debug log
  std::vector<CallValue> args;
  std::optional<CallValue> result;
  // Queries answer and change nothing; the text timeline hides them unless asked.
  bool query = false;
  // SetWait: where the script waits, outermost first ("Mission0002 > PhaseTask_0001 >
  // Message > SetWaitOrExit(330)"). Known once the script has parked, so the run fills it in
  // after the call; empty for every other call and for a wait that did not park.
  std::string where;
};

}  // namespace sortie
