// The operation list (host/mission_operations.def) and what is made of it: the hosts that
// pass calls on (tracing, recording) agree with it on every operation, the default host
// answers every one neutrally and is a base an engine overrides only a few operations of.
// (The C table's layout is checked against the list where it is forwarded, capi/sortie_capi.cpp;
// the Chrome trace's names and arguments in report/trace_writers.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/default_host.h"
#include "host/mission_driver.h"
#include "host/mission_operations.h"
#include "host/module_tree.h"
#include "host/recording_host.h"
#include "sim/tracing_host.h"

namespace sortie {
namespace {

template <class T>
T Sample();
template <>
int Sample<int>() {
  return 1;
}
template <>
double Sample<double>() {
  return 0.5;
}
template <>
Position Sample<Position>() {
  return {1, 2, 3};
}
template <>
std::string_view Sample<std::string_view>() {
  return "text";
}

// Each operation called with sample arguments, in the list's order.
#define SORTIE_OP_PARAM(type, name, family) \
  const SORTIE_OP_CXX_TYPE(type) name = Sample<SORTIE_OP_CXX_TYPE(type)>();
#define SORTIE_OPERATION(id, name, kind, result, params) \
  [](MissionHost& host) {                                \
    SORTIE_OP_EACH(params)                               \
    host.name(SORTIE_OP_NAMES(params));                  \
  },
const std::function<void(MissionHost&)> kCallEach[] = {
#include "host/mission_operations.def"
};
#undef SORTIE_OP_PARAM

CallValue::Kind KindOf(ParamType type) {
  switch (type) {
    case ParamType::Int:
      return CallValue::Kind::Int;
    case ParamType::Real:
      return CallValue::Kind::Real;
    case ParamType::Pos:
      return CallValue::Kind::Pos;
    case ParamType::Text:
      return CallValue::Kind::Text;
  }
  return CallValue::Kind::Int;
}

TEST(OperationList, ListsTheTableOnceWithUniqueIds) {
  ASSERT_EQ(kOperationCount, 65);
  ASSERT_EQ(std::size(kCallEach), static_cast<std::size_t>(kOperationCount));
  for (int i = 0; i < kOperationCount; ++i) {
    EXPECT_EQ(static_cast<int>(kOperations[i].id), i);
    for (int j = 0; j < i; ++j)
      EXPECT_NE(kOperations[i].idName, kOperations[j].idName);
  }
  EXPECT_EQ(OperationName(Operation::GetGameSceneWorkDataOf), "GetGameSceneWorkData");
  EXPECT_EQ(OperationOf(Operation::StartHomePositionSettingArrival).params.size(), 2U);
}

// Every operation through the recorder and the tracer: the trace names it as the list does,
// with the list's arguments, kinds and families, marks only questions as queries and gives a
// result exactly where the operation gives one; the recorder counts and hashes every call.
TEST(OperationList, TracingAndRecordingHostsAgreeWithTheList) {
  DefaultHost live;
  RecordingHost recorder(live);
  const long frame = 7;
  TracingHost tracer(recorder, frame);
  std::uint64_t lastHash = recorder.CallHash();
  for (int i = 0; i < kOperationCount; ++i) {
    const OperationInfo& info = kOperations[i];
    SCOPED_TRACE(std::string(info.idName));
    tracer.ClearCalls();
    kCallEach[i](tracer);
    ASSERT_EQ(tracer.Calls().size(), 1U);
    const HostCall& call = tracer.Calls()[0];
    EXPECT_EQ(call.code, info.id);
    EXPECT_EQ(call.Name(), info.name);
    EXPECT_EQ(call.frame, frame);
    EXPECT_EQ(call.query, info.kind == OperationKind::Question);
    ASSERT_EQ(call.args.size(), info.params.size());
    for (std::size_t a = 0; a < info.params.size(); ++a) {
      const OperationParam& param = info.params[a];
      SCOPED_TRACE(std::string(param.name));
      EXPECT_EQ(call.args[a].kind, KindOf(param.type));
      if (param.family.how == ParamFamily::How::Plain) {
        EXPECT_FALSE(call.args[a].family.has_value());
      } else {
        // Key 1 (MISSION_RANK) is no position key: a group, of ShipGroup.
        ASSERT_TRUE(call.args[a].family.has_value());
        EXPECT_EQ(*call.args[a].family, param.family.family);
      }
    }
    ASSERT_EQ(call.result.has_value(), info.result != ResultType::Void);
    if (info.result == ResultType::Truth) {
      EXPECT_EQ(call.result->family, Family::Truth);
    } else if (info.result == ResultType::Index) {
      EXPECT_FALSE(call.result->family.has_value());
    } else if (info.result == ResultType::Real) {
      EXPECT_EQ(call.result->kind, CallValue::Kind::Real);
    }
    EXPECT_EQ(recorder.Calls(), static_cast<std::uint64_t>(i + 1));
    EXPECT_NE(recorder.CallHash(), lastHash);
    lastHash = recorder.CallHash();
  }
  EXPECT_EQ(recorder.Log().Count(), 10U);  // the ten operations that answer
}

// Distinct arguments, so that a view that read a parameter from another's place would differ.
template <class T>
T Distinct(int n);
template <>
int Distinct<int>(int n) {
  return 100 + n;
}
template <>
double Distinct<double>(int n) {
  return n + 0.25;
}
template <>
Position Distinct<Position>(int n) {
  return {static_cast<double>(n), -static_cast<double>(n), 2.0 * n};
}
template <>
std::string_view Distinct<std::string_view>(int n) {
  static const std::string kTexts[] = {"t0", "t1", "t2", "t3", "t4", "t5",
                                       "t6", "t7", "t8", "t9", "t10"};
  return kTexts[n];
}

std::size_t ParamCount(Operation operation) {
  return OperationOf(operation).params.size();
}

// Each operation called with distinct arguments, and its view checked against them by name.
#define SORTIE_OP_PARAM(type, name, family)                                      \
  const SORTIE_OP_CXX_TYPE(type) name = Distinct<SORTIE_OP_CXX_TYPE(type)>(++n); \
  checks.push_back([name](const View& v) { EXPECT_EQ(v.name, name) << #name; });
#define SORTIE_OPERATION(id, name, kind, result, params)                              \
  [](TracingHost& host) {                                                             \
    using View = op::id;                                                              \
    [[maybe_unused]] int n = 0;                                                       \
    std::vector<std::function<void(const View&)>> checks;                             \
    SORTIE_OP_EACH(params)                                                            \
    host.name(SORTIE_OP_NAMES(params));                                               \
    const HostCall& call = host.Calls().back();                                       \
    const std::optional<View> view = call.As<View>();                                 \
    ASSERT_TRUE(view.has_value());                                                    \
    EXPECT_EQ(View::Index::kCount, ParamCount(Operation::id));                        \
    for (const auto& check : checks)                                                  \
      check(*view);                                                                   \
    EXPECT_EQ(call.As<op::SetWait>().has_value(), call.Is(Operation::SetWait));       \
    EXPECT_EQ(call.As<op::DebugPrint>().has_value(), call.Is(Operation::DebugPrint)); \
  },
const std::function<void(TracingHost&)> kViewEach[] = {
#include "host/mission_operations.def"
};
#undef SORTIE_OP_PARAM

// A call's view gives each argument under its parameter's name, for its own operation (each
// form of an operation with an optional argument its own) and for no other.
TEST(OperationList, ArgumentViewsNameEveryParameterOfTheirOwnOperation) {
  DefaultHost live;
  const long frame = 0;
  TracingHost tracer(live, frame);
  for (int i = 0; i < kOperationCount; ++i) {
    SCOPED_TRACE(std::string(kOperations[i].idName));
    kViewEach[i](tracer);
  }
  tracer.StartHomePositionSetting(60);
  EXPECT_FALSE(tracer.Calls().back().As<op::StartHomePositionSettingArrival>().has_value());
  EXPECT_EQ(tracer.Calls().back().As<op::StartHomePositionSetting>()->count, 60);
  // A call made by hand with fewer arguments than its operation takes reads zero and empty.
  HostCall shortCall;
  shortCall.code = Operation::ShowMessage;
  shortCall.args = {CallValue::Int(MESSAGE_BOTTOM)};
  const auto message = shortCall.As<op::ShowMessage>();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->place, MESSAGE_BOTTOM);
  EXPECT_TRUE(message->textEn.empty() && message->textJp.empty());
}

// The recorder's answer codes: a save holds them, so each operation that answers keeps its own.
TEST(OperationList, AnswerCodesKeepTheirNumbers) {
  const std::pair<Operation, int> codes[] = {
      {Operation::IsEnd, 1},
      {Operation::IsMissionStartWaiting, 2},
      {Operation::IsAllTargetDestory, 3},
      {Operation::IsPhaseTimeOver, 4},
      {Operation::IsIntoLocateArea, 5},
      {Operation::AddEnemyShip, 6},
      {Operation::AddFriendlyShip, 7},
      {Operation::GetSystemInfo, 8},
      {Operation::GetGameSceneWorkData, 9},
      {Operation::GetGameSceneWorkDataOf, 10},
  };
  ASSERT_EQ(kAnswerOps, 10);
  for (const auto& [operation, number] : codes) {
    AnswerOp code{};
    ASSERT_TRUE(AnswersOf(operation, &code)) << OperationName(operation);
    EXPECT_EQ(static_cast<int>(code), number) << OperationName(operation);
    EXPECT_EQ(OperationOfAnswer(code), operation);
    EXPECT_EQ(AnswerOpName(code), OperationName(operation));
  }
  EXPECT_FALSE(AnswersOf(Operation::SetWait));
}

// What each operation answers, as engines and missions rely on it: a placement the index of its
// first ship, a question a truth value, and so on; every other operation nothing.
TEST(OperationList, EachOperationAnswersItsOwnKind) {
  const std::map<std::string_view, ResultType> answers = {
      {"IsEnd", ResultType::Truth},
      {"IsMissionStartWaiting", ResultType::Truth},
      {"GetSystemInfo", ResultType::Real},
      {"GetGameSceneWorkData", ResultType::Work},
      {"GetGameSceneWorkDataOf", ResultType::Work},
      {"AddEnemyShip", ResultType::Index},
      {"AddFriendlyShip", ResultType::Index},
      {"IsAllTargetDestory", ResultType::Truth},
      {"IsPhaseTimeOver", ResultType::Truth},
      {"IsIntoLocateArea", ResultType::Truth},
  };
  for (const OperationInfo& info : kOperations) {
    const auto answer = answers.find(info.idName);
    EXPECT_EQ(info.result, answer == answers.end() ? ResultType::Void : answer->second)
        << info.idName;
  }
  // Through the tracer, a placement's answer is a ship's index, written as a number.
  DefaultHost live;
  const long frame = 0;
  TracingHost tracer(live, frame);
  tracer.AddEnemyShip(SHIP_ID_1002, 3, {0, 0, -800}, 0, FLEET_FORMATION_RANDOM,
                      SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  ASSERT_EQ(tracer.Calls().size(), 1U);
  ASSERT_TRUE(tracer.Calls()[0].result.has_value());
  EXPECT_EQ(tracer.Calls()[0].result->kind, CallValue::Kind::Int);
  EXPECT_FALSE(tracer.Calls()[0].result->family.has_value());
}

TEST(OperationList, GroupOrIndexIsAnIndexForPositionKeys) {
  DefaultHost live;
  const long frame = 0;
  TracingHost tracer(live, frame);
  tracer.GetGameSceneWorkData(ENEMY_SHIP_NUM, SHIP_GROUP_01);
  tracer.GetGameSceneWorkData(ENEMY_SHIP_POS, 1);
  ASSERT_EQ(tracer.Calls().size(), 2U);
  EXPECT_EQ(tracer.Calls()[0].args[1].family, Family::ShipGroup);
  EXPECT_FALSE(tracer.Calls()[1].args[1].family.has_value());
  EXPECT_EQ(tracer.Calls()[1].result->kind, CallValue::Kind::Pos);
}

TEST(DefaultHost, AnswersEveryQuestionNeutrally) {
  DefaultHost host;
  EXPECT_EQ(host.IsEnd(), FALSE);
  EXPECT_EQ(host.IsMissionStartWaiting(), FALSE);
  EXPECT_EQ(host.IsAllTargetDestory(), FALSE);
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
  EXPECT_EQ(host.IsIntoLocateArea(0), FALSE);
  EXPECT_EQ(host.GetSystemInfo(SYSTEM_INFO_SCREEN_ASPECT), 0.0);
  EXPECT_EQ(host.GetGameSceneWorkData(PLAYER_SHIP_POS).pos, Position{});
  EXPECT_EQ(host.GetGameSceneWorkData(ENEMY_SHIP_NUM, SHIP_GROUP_ALL).number, 0.0);
  EXPECT_EQ(host.AddEnemyShip(SHIP_ID_1001, 5, {}, 100, 0, SHIP_GROUP_01, 0), 0);
  EXPECT_EQ(host.AddFriendlyShip(SHIP_ID_0001, 5, {}, 100, 0, SHIP_GROUP_01, 0), 0);
}

// A tiny engine: five operations of its own, the rest the default host's. It keeps count of
// the enemies it placed and removed, ends the mission once it has completed, and plays the
// practice battle to its end.
class FiveOperationEngine final : public DefaultHost {
 public:
  int IsEnd() override { return completedAt >= 0 ? TRUE : FALSE; }
  void CallbackMissionCompete() override {
    if (completedAt < 0) completedAt = frame;
  }
  int AddEnemyShip(int, int count, Position, double, int, int, int) override {
    const int first = placed;
    placed += count;
    living += count;
    return first;
  }
  void KillShip(int side, int, int) override {
    if (side == SIDE_FLEET_ENEMY) living = 0;
  }
  WorkData GetGameSceneWorkData(int key, int) override {
    // Three of every wave fall as soon as it arrives, which beats it.
    return {key == ENEMY_SHIP_NUM ? static_cast<double>(living > 3 ? living - 3 : living) : 0.0,
            {}};
  }

  long frame = 0;
  long completedAt = -1;
  int placed = 0;
  int living = 0;
};

TEST(DefaultHost, EngineOverridingFiveOperationsPlaysMission0002ToCompletion) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), "Mission0002", error);
  ASSERT_NE(entry, nullptr) << error;
  ASSERT_NE(entry->load, nullptr);
  FiveOperationEngine engine;
  const auto module = entry->load(engine);
  MissionDriver driver(*module);
  ScriptThread::State state = driver.Start();
  for (engine.frame = 1; state != ScriptThread::State::Faulted && engine.completedAt < 0 &&
                         engine.frame < 60L * 60 * 10;
       ++engine.frame) {
    state = driver.Step();
  }
  ASSERT_NE(state, ScriptThread::State::Faulted) << module->Thread().Fault();
  EXPECT_GE(engine.completedAt, 0) << "Mission0002 did not complete";
  EXPECT_EQ(engine.placed, 15);  // three waves of five
}

}  // namespace
}  // namespace sortie
