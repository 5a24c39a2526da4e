// One call of a mission into the engine, as the trace keeps it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Resoruces/Script/define.h"
#include "host/mission_host.h"
#include "host/mission_operations.h"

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

// Each operation's arguments by the names of its parameters, made from the operation list:
// `call.As<op::AddEnemyShip>()->count`. A view holds copies of the numbers and positions, and
// its texts look into the call's own, so it lives no longer than the call. A parameter
// renamed, removed or moved in the list changes the view with it, so a reader that names it
// wrongly no longer builds; an argument missing from a call made by hand reads as zero or
// empty.
namespace call_detail {
inline int ReadINT(std::span<const CallValue> args, std::size_t i) {
  return i < args.size() ? static_cast<int>(args[i].integer) : 0;
}
inline double ReadREAL(std::span<const CallValue> args, std::size_t i) {
  return i < args.size() ? args[i].real : 0.0;
}
inline Position ReadPOS(std::span<const CallValue> args, std::size_t i) {
  return i < args.size() ? args[i].pos : Position{};
}
inline std::string_view ReadTEXT(std::span<const CallValue> args, std::size_t i) {
  return i < args.size() ? std::string_view(args[i].text) : std::string_view();
}
}  // namespace call_detail

namespace op {
// `Index` numbers the parameters, for a reader that needs an argument as the trace keeps it
// (with its family): `call.args.at(op::ShowTerop::Index::caption)`.
#define SORTIE_OP_PARAM(type, name, family) SORTIE_OP_CXX_TYPE(type) name{};
#define SORTIE_OP_INDEX(type, name, family) name,
#define SORTIE_OP_READ(type, name, family) view.name = call_detail::Read##type(args, i++);
#define SORTIE_OPERATION(id, name, kind, result, params)       \
  struct id {                                                  \
    static constexpr Operation kCode = Operation::id;          \
    SORTIE_OP_EACH(params)                                     \
    struct Index {                                             \
      enum : std::size_t { SORTIE_OP_INDEXES(params) kCount }; \
    };                                                         \
    static id From(std::span<const CallValue> args);           \
  };
#define SORTIE_OP_INDEXES(params) SORTIE_OP_IDX_A params(END, ~, ~)
#define SORTIE_OP_IDX_A(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_INDEX, (t, n, f), SORTIE_OP_IDX_B)
#define SORTIE_OP_IDX_B(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_INDEX, (t, n, f), SORTIE_OP_IDX_A)
#include "host/mission_operations.def"
#undef SORTIE_OP_PARAM
#undef SORTIE_OP_INDEXES
#undef SORTIE_OP_IDX_A
#undef SORTIE_OP_IDX_B
#undef SORTIE_OP_INDEX
#define SORTIE_OP_PARAM SORTIE_OP_READ
#define SORTIE_OPERATION(id, name, kind, result, params)                 \
  inline id id::From([[maybe_unused]] std::span<const CallValue> args) { \
    id view;                                                             \
    [[maybe_unused]] std::size_t i = 0;                                  \
    SORTIE_OP_EACH(params)                                               \
    return view;                                                         \
  }
#include "host/mission_operations.def"
#undef SORTIE_OP_PARAM
#undef SORTIE_OP_READ
}  // namespace op

struct HostCall {
  long frame = 0;
  Operation code = Operation::SetWait;  // the operation, its form counted (Operation's ids)
  std::vector<CallValue> args;
  std::optional<CallValue> result;
  // Queries answer and change nothing; the text timeline hides them unless asked.
  bool query = false;
  // SetWait: where the script waits, outermost first ("Mission0002 > PhaseTask_0001 >
  // Message > SetWaitOrExit(330)"). Known once the script has parked, so the run fills it in
  // after the call; empty for every other call and for a wait that did not park.
  std::string where;

  // The call's arguments by name when it is a call of `View`'s operation, else nothing:
  // `if (auto add = call.As<op::AddEnemyShip>()) placed += add->count;`.
  template <class View>
  std::optional<View> As() const {
    if (code != View::kCode) return std::nullopt;
    return View::From(args);
  }
  bool Is(Operation operation) const { return code == operation; }
  std::string_view Name() const { return OperationName(code); }
};

}  // namespace sortie
