// The operation table as C++ sees it, made from host/mission_operations.def: the operations'
// codes, a constexpr table of their names, kinds, results and parameters (for traces, tools
// and tests), and the walkers that expand a line's parameter sequence in the hosts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "host/define_values.h"

// ---- Walkers over a parameter sequence `(INT, frames, None)(INT, arrival, ShipAdd)` ---------
//
// Each walker goes along the sequence two macros at a time (A calls B for the next element, B
// calls A), which the preprocessor allows where it would refuse a macro calling itself; the
// sequence is closed by an element of type END, which stops the walk.
//
//   SORTIE_OP_SIGNATURE(params)  int frames, int arrival     (a declaration's parameters)
//   SORTIE_OP_TYPES(params)      int, int                    (unnamed: nothing unused)
//   SORTIE_OP_NAMES(params)      frames, arrival             (a call's arguments)
//   SORTIE_OP_EACH(params)       SORTIE_OP_PARAM(INT, frames, None) SORTIE_OP_PARAM(...)
//                                for a SORTIE_OP_PARAM(type, name, family) of the includer's
// and SORTIE_OP_CXX_TYPE(INT) int, SORTIE_OP_CXX_RESULT(TRUTH) int.

#define SORTIE_OP_CXX_TYPE(type) SORTIE_OP_CXX_TYPE_##type
#define SORTIE_OP_CXX_TYPE_INT int
#define SORTIE_OP_CXX_TYPE_REAL double
#define SORTIE_OP_CXX_TYPE_POS ::sortie::Position
#define SORTIE_OP_CXX_TYPE_TEXT std::string_view
#define SORTIE_OP_CXX_RESULT(result) SORTIE_OP_CXX_RESULT_##result
#define SORTIE_OP_CXX_RESULT_VOID void
#define SORTIE_OP_CXX_RESULT_TRUTH int
#define SORTIE_OP_CXX_RESULT_INDEX int
#define SORTIE_OP_CXX_RESULT_REAL double
#define SORTIE_OP_CXX_RESULT_WORK ::sortie::WorkData

// An element goes on to `item` and then to the walker's next macro; END stops.
#define SORTIE_OP_STEP_INT SORTIE_OP_STEP
#define SORTIE_OP_STEP_REAL SORTIE_OP_STEP
#define SORTIE_OP_STEP_POS SORTIE_OP_STEP
#define SORTIE_OP_STEP_TEXT SORTIE_OP_STEP
#define SORTIE_OP_STEP(item, element, next) item element next
#define SORTIE_OP_STEP_END(item, element, next)

#define SORTIE_OP_SIGNATURE(params) SORTIE_OP_SIG_0 params(END, ~, ~)
#define SORTIE_OP_SIG_0(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_SIG_FIRST, (t, n, f), SORTIE_OP_SIG_A)
#define SORTIE_OP_SIG_A(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_SIG_NEXT, (t, n, f), SORTIE_OP_SIG_B)
#define SORTIE_OP_SIG_B(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_SIG_NEXT, (t, n, f), SORTIE_OP_SIG_A)
#define SORTIE_OP_SIG_FIRST(t, n, f) SORTIE_OP_CXX_TYPE_##t n
#define SORTIE_OP_SIG_NEXT(t, n, f) , SORTIE_OP_CXX_TYPE_##t n

#define SORTIE_OP_TYPES(params) SORTIE_OP_TYP_0 params(END, ~, ~)
#define SORTIE_OP_TYP_0(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_TYP_FIRST, (t, n, f), SORTIE_OP_TYP_A)
#define SORTIE_OP_TYP_A(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_TYP_NEXT, (t, n, f), SORTIE_OP_TYP_B)
#define SORTIE_OP_TYP_B(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_TYP_NEXT, (t, n, f), SORTIE_OP_TYP_A)
#define SORTIE_OP_TYP_FIRST(t, n, f) SORTIE_OP_CXX_TYPE_##t
#define SORTIE_OP_TYP_NEXT(t, n, f) , SORTIE_OP_CXX_TYPE_##t

#define SORTIE_OP_NAMES(params) SORTIE_OP_NAM_0 params(END, ~, ~)
#define SORTIE_OP_NAM_0(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_NAM_FIRST, (t, n, f), SORTIE_OP_NAM_A)
#define SORTIE_OP_NAM_A(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_NAM_NEXT, (t, n, f), SORTIE_OP_NAM_B)
#define SORTIE_OP_NAM_B(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_NAM_NEXT, (t, n, f), SORTIE_OP_NAM_A)
#define SORTIE_OP_NAM_FIRST(t, n, f) n
#define SORTIE_OP_NAM_NEXT(t, n, f) , n

#define SORTIE_OP_EACH(params) SORTIE_OP_EACH_A params(END, ~, ~)
#define SORTIE_OP_EACH_A(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_PARAM, (t, n, f), SORTIE_OP_EACH_B)
#define SORTIE_OP_EACH_B(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_PARAM, (t, n, f), SORTIE_OP_EACH_A)

// A host's declaration of every operation, for a class that implements them all:
//   #define SORTIE_OPERATION SORTIE_OP_OVERRIDE
//   #include "host/mission_operations.def"
#define SORTIE_OP_OVERRIDE(id, name, kind, result, params) \
  SORTIE_OP_CXX_RESULT(result) name(SORTIE_OP_SIGNATURE(params)) override;

namespace sortie {

// The operations by id, in the list's order.
enum class Operation : std::uint8_t {
#define SORTIE_OPERATION(id, name, kind, result, params) id,
#include "host/mission_operations.def"
};
inline constexpr int kOperationCount = 0
#define SORTIE_OPERATION(id, name, kind, result, params) +1
#include "host/mission_operations.def"
    ;

enum class OperationKind : std::uint8_t { Run, Question, Order };
enum class ParamType : std::uint8_t { Int, Real, Pos, Text };
enum class ResultType : std::uint8_t { Void, Truth, Index, Real, Work };

// What names an integer parameter in a trace.
struct ParamFamily {
  enum class How : std::uint8_t {
    Plain,  // a number
    Named,  // a member of `family`
    ByKey,  // `family` (ShipGroup), but an index where the first argument is a *_SHIP_POS key
  };
  How how = How::Plain;
  Family family = Family::Truth;
  friend constexpr bool operator==(const ParamFamily&, const ParamFamily&) = default;
};

// The families as the list's lines name them.
namespace param_family {
#define SORTIE_PARAM_FAMILY(family, list) \
  inline constexpr ParamFamily family{ParamFamily::How::Named, ::sortie::Family::family};
SORTIE_FAMILIES(SORTIE_PARAM_FAMILY)
#undef SORTIE_PARAM_FAMILY
inline constexpr ParamFamily None{};
inline constexpr ParamFamily GroupOrIndex{ParamFamily::How::ByKey, ::sortie::Family::ShipGroup};
}  // namespace param_family

struct OperationParam {
  ParamType type = ParamType::Int;
  std::string_view name;
  ParamFamily family;
};

struct OperationInfo {
  Operation id;
  std::string_view idName;  // the C table's member
  std::string_view name;    // the table's name, as the trace writes it
  OperationKind kind;
  ResultType result;
  std::span<const OperationParam> params;
};

namespace operation_detail {
#define SORTIE_OP_KIND_RUN ::sortie::OperationKind::Run
#define SORTIE_OP_KIND_QUESTION ::sortie::OperationKind::Question
#define SORTIE_OP_KIND_ORDER ::sortie::OperationKind::Order
#define SORTIE_OP_RESULT_VOID ::sortie::ResultType::Void
#define SORTIE_OP_RESULT_TRUTH ::sortie::ResultType::Truth
#define SORTIE_OP_RESULT_INDEX ::sortie::ResultType::Index
#define SORTIE_OP_RESULT_REAL ::sortie::ResultType::Real
#define SORTIE_OP_RESULT_WORK ::sortie::ResultType::Work
#define SORTIE_OP_PTYPE_INT ::sortie::ParamType::Int
#define SORTIE_OP_PTYPE_REAL ::sortie::ParamType::Real
#define SORTIE_OP_PTYPE_POS ::sortie::ParamType::Pos
#define SORTIE_OP_PTYPE_TEXT ::sortie::ParamType::Text
#define SORTIE_OP_PARAM(t, n, f) OperationParam{SORTIE_OP_PTYPE_##t, #n, param_family::f},
#define SORTIE_OPERATION(id, name, kind, result, params)                                \
  inline constexpr std::array<OperationParam, 0 SORTIE_OP_COUNT(params)> k##id##Params{ \
      {SORTIE_OP_EACH(params)}};
#define SORTIE_OP_COUNT(params) SORTIE_OP_CNT_A params(END, ~, ~)
#define SORTIE_OP_CNT_A(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_CNT_ONE, (t, n, f), SORTIE_OP_CNT_B)
#define SORTIE_OP_CNT_B(t, n, f) SORTIE_OP_STEP_##t(SORTIE_OP_CNT_ONE, (t, n, f), SORTIE_OP_CNT_A)
#define SORTIE_OP_CNT_ONE(t, n, f) +1
#include "host/mission_operations.def"
#undef SORTIE_OP_PARAM
}  // namespace operation_detail

// Every operation, by its Operation code.
inline constexpr OperationInfo kOperations[] = {
#define SORTIE_OPERATION(id, name, kind, result, params) \
  OperationInfo{Operation::id,                           \
                #id,                                     \
                #name,                                   \
                SORTIE_OP_KIND_##kind,                   \
                SORTIE_OP_RESULT_##result,               \
                operation_detail::k##id##Params},
#include "host/mission_operations.def"
};
static_assert(std::size(kOperations) == kOperationCount);

constexpr const OperationInfo& OperationOf(Operation op) {
  return kOperations[static_cast<int>(op)];
}
constexpr std::string_view OperationName(Operation op) {
  return OperationOf(op).name;
}

}  // namespace sortie
