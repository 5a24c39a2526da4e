#include "sim/tracing_host.h"

#include <cmath>

namespace sortie {

namespace {

using F = Family;
CallValue I(long long v, std::optional<Family> family = std::nullopt) {
  return CallValue::Int(v, family);
}
CallValue R(double v) {
  return CallValue::Real(v);
}
CallValue T(std::string_view v) {
  return CallValue::Text(v);
}
CallValue P(Position v) {
  return CallValue::At(v);
}

bool IsPositionKey(int key) {
  return key == PLAYER_SHIP_POS || key == ENEMY_SHIP_POS || key == FRIENDLY_SHIP_POS;
}

// Whether a long long holds the number's whole part (converting a number beyond that range, an
// infinity or NaN to an integer is undefined).
bool FitsLongLong(double x) {
  return x >= -0x1p63 && x < 0x1p63;
}

CallValue WorkDataResult(int key, const WorkData& data) {
  if (IsPositionKey(key)) return P(data.pos);
  if (!FitsLongLong(data.number)) return R(data.number);
  if (key == PLAYER_OPERATION_MODE_TYPE) {
    return I(static_cast<long long>(data.number), F::OperationMode);
  }
  if (std::floor(data.number) == data.number) return I(static_cast<long long>(data.number));
  return R(data.number);
}

// The arguments as the trace keeps them: an integer with the family that names it.
CallValue Arg(int v, ParamFamily family) {
  return family.how == ParamFamily::How::Plain ? I(v) : I(v, family.family);
}
CallValue Arg(double v, ParamFamily) {
  return R(v);
}
CallValue Arg(Position v, ParamFamily) {
  return P(v);
}
CallValue Arg(std::string_view v, ParamFamily) {
  return T(v);
}

}  // namespace

HostCall& TracingHost::Add(Operation op, std::initializer_list<CallValue> args) {
  const OperationInfo& info = OperationOf(op);
  HostCall& call = calls_.emplace_back();
  call.frame = frame_;
  call.code = op;
  call.args.assign(args.begin(), args.end());
  // A group or an index: an index where the first argument is a position key.
  for (std::size_t i = 0; i < info.params.size(); ++i) {
    if (info.params[i].family.how == ParamFamily::How::ByKey &&
        IsPositionKey(static_cast<int>(call.args[0].integer))) {
      call.args[i].family.reset();
    }
  }
  call.query = info.kind == OperationKind::Question;
  return call;
}

void TracingHost::Record(Operation op, std::initializer_list<CallValue> args) {
  const HostCall& call = Add(op, args);
  if (observer_) observer_(call);
}

void TracingHost::Record(Operation op, std::initializer_list<CallValue> args, int result) {
  HostCall& call = Add(op, args);
  call.result = OperationOf(op).result == ResultType::Truth ? I(result, F::Truth) : I(result);
  if (observer_) observer_(call);
}

void TracingHost::Record(Operation op, std::initializer_list<CallValue> args, double result) {
  HostCall& call = Add(op, args);
  call.result = R(result);
  if (observer_) observer_(call);
}

void TracingHost::Record(Operation op, std::initializer_list<CallValue> args,
                         const WorkData& result) {
  HostCall& call = Add(op, args);
  call.result = WorkDataResult(static_cast<int>(call.args[0].integer), result);
  if (observer_) observer_(call);
}

// Each operation passes the call on and records it: orders and steps of the run before they
// reach the inner host (so the trace keeps the mission's order), operations that answer
// after, with their answer.
#define SORTIE_OP_PARAM(type, name, family) Arg(name, param_family::family),
#define SORTIE_TRACE_VOID(id, name, params)                     \
  if (!Skip()) Record(Operation::id, {SORTIE_OP_EACH(params)}); \
  inner_.name(SORTIE_OP_NAMES(params));
#define SORTIE_TRACE_ANSWER(id, name, params)                      \
  const auto r = inner_.name(SORTIE_OP_NAMES(params));             \
  if (!Skip()) Record(Operation::id, {SORTIE_OP_EACH(params)}, r); \
  return r;
#define SORTIE_TRACE_TRUTH SORTIE_TRACE_ANSWER
#define SORTIE_TRACE_INDEX SORTIE_TRACE_ANSWER
#define SORTIE_TRACE_REAL SORTIE_TRACE_ANSWER
#define SORTIE_TRACE_WORK SORTIE_TRACE_ANSWER
#define SORTIE_OPERATION(id, name, kind, result, params)                        \
  SORTIE_OP_CXX_RESULT(result) TracingHost::name(SORTIE_OP_SIGNATURE(params)) { \
    SORTIE_TRACE_##result(id, name, params)                                     \
  }
#include "host/mission_operations.def"
#undef SORTIE_TRACE_VOID
#undef SORTIE_TRACE_ANSWER
#undef SORTIE_TRACE_TRUTH
#undef SORTIE_TRACE_INDEX
#undef SORTIE_TRACE_REAL
#undef SORTIE_TRACE_WORK
#undef SORTIE_OP_PARAM

}  // namespace sortie
