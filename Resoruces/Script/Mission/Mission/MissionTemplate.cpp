// MissionTemplate: the skeleton from which mission modules are made. It has ten phase triples
// that chain one to the next; the task of phase 1 waits for the start and never finishes, and
// the others are empty. Its header carries neutral values. It is not a mission of the game's
// list.
#include <memory>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"

namespace sortie::script {

namespace {

// Only the factory at the end of the file creates this class, because the unnamed namespace hides
// it from other source files. StartMission is its one override; the phase methods are plain
// members that are reached through the pointers in kPhases. They have to be public, since that
// table stands outside the class and takes their addresses. A method added here therefore does
// nothing until a row of kPhases names it.
class MissionTemplate final : public CommonFunction {
 public:
  explicit MissionTemplate(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();
  ScriptTask<void> PhaseStart_0003();
  ScriptTask<void> PhaseTask_0003();
  ScriptTask<void> PhaseFinish_0003();
  ScriptTask<void> PhaseStart_0004();
  ScriptTask<void> PhaseTask_0004();
  ScriptTask<void> PhaseFinish_0004();
  ScriptTask<void> PhaseStart_0005();
  ScriptTask<void> PhaseTask_0005();
  ScriptTask<void> PhaseFinish_0005();
  ScriptTask<void> PhaseStart_0006();
  ScriptTask<void> PhaseTask_0006();
  ScriptTask<void> PhaseFinish_0006();
  ScriptTask<void> PhaseStart_0007();
  ScriptTask<void> PhaseTask_0007();
  ScriptTask<void> PhaseFinish_0007();
  ScriptTask<void> PhaseStart_0008();
  ScriptTask<void> PhaseTask_0008();
  ScriptTask<void> PhaseFinish_0008();
  ScriptTask<void> PhaseStart_0009();
  ScriptTask<void> PhaseTask_0009();
  ScriptTask<void> PhaseFinish_0009();
  ScriptTask<void> PhaseStart_0010();
  ScriptTask<void> PhaseTask_0010();
  ScriptTask<void> PhaseFinish_0010();

 protected:
  // Examples of a mission's own values, for the mission made from the template.
  [[maybe_unused]] static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1041, 1, SHIP_ID_1042, 2,
                                                               SHIP_ID_1043, 3, SHIP_ID_1044, 4};
  // A flat list of pairs, a ship id followed by its number, so eight ints describe four entries.
  // Code that walks it has to step by two, and a new entry must add both values or every later
  // pair shifts.
  [[maybe_unused]] static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                                               SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  // Unlike the two tables this is an ordinary member, so each mission object has its own copy.
  BattleArea mainBattleFieldPos{0, -500, -7500, 2000};
};

// Each row ties a phase number to its start, task and finish, in that order. The number is the one
// given to ChainPhase, so a new phase needs its three methods, a row here and a ChainPhase call in
// the phase before it. The table has static storage and so outlives every mission object that is
// built with it.
const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &MissionTemplate::PhaseStart_0001, &MissionTemplate::PhaseTask_0001,
                          &MissionTemplate::PhaseFinish_0001),
    CommonFunction::Phase(2, &MissionTemplate::PhaseStart_0002, &MissionTemplate::PhaseTask_0002,
                          &MissionTemplate::PhaseFinish_0002),
    CommonFunction::Phase(3, &MissionTemplate::PhaseStart_0003, &MissionTemplate::PhaseTask_0003,
                          &MissionTemplate::PhaseFinish_0003),
    CommonFunction::Phase(4, &MissionTemplate::PhaseStart_0004, &MissionTemplate::PhaseTask_0004,
                          &MissionTemplate::PhaseFinish_0004),
    CommonFunction::Phase(5, &MissionTemplate::PhaseStart_0005, &MissionTemplate::PhaseTask_0005,
                          &MissionTemplate::PhaseFinish_0005),
    CommonFunction::Phase(6, &MissionTemplate::PhaseStart_0006, &MissionTemplate::PhaseTask_0006,
                          &MissionTemplate::PhaseFinish_0006),
    CommonFunction::Phase(7, &MissionTemplate::PhaseStart_0007, &MissionTemplate::PhaseTask_0007,
                          &MissionTemplate::PhaseFinish_0007),
    CommonFunction::Phase(8, &MissionTemplate::PhaseStart_0008, &MissionTemplate::PhaseTask_0008,
                          &MissionTemplate::PhaseFinish_0008),
    CommonFunction::Phase(9, &MissionTemplate::PhaseStart_0009, &MissionTemplate::PhaseTask_0009,
                          &MissionTemplate::PhaseFinish_0009),
    CommonFunction::Phase(10, &MissionTemplate::PhaseStart_0010, &MissionTemplate::PhaseTask_0010,
                          &MissionTemplate::PhaseFinish_0010),
};

// Both the header and the table live until the program ends, so the base class may refer to them
// for as long as the mission exists. The array carries its own length, so adding a row needs no
// change here.
MissionTemplate::MissionTemplate(MissionHost& host)
    : CommonFunction(host, "Mission/Mission/MissionTemplate", MissionTemplateHeader(), kPhases) {}

// Opens the mission and names the first phase. Everything after that is driven by the finish
// methods, each of which names its successor.
ScriptTask<void> MissionTemplate::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);
  // Nothing is awaited here, so this statement is what makes the body a coroutine. Without it the
  // function would be an ordinary one that runs off its end without returning its ScriptTask,
  // which is undefined behaviour. The same holds for every phase method below that ends in
  // co_return.
  co_return;
}

// The place for a phase's one-time setup. The missions built on the shared escort and pursuit
// steps place their fleets in this method, so that the ships exist before the task points a camera
// at them or counts them.
ScriptTask<void> MissionTemplate::PhaseStart_0001() {
  ReportPhaseStart();
  co_return;
}

// Waits for the start, then returns without finishing: an unchanged template stays in phase 1,
// called on every tick, until the engine ends the mission.
ScriptTask<void> MissionTemplate::PhaseTask_0001() {
  // Requested before the wait, so it does not depend on the start having come. The supply escort
  // does it the other way round and asks for its music only after the opening event.
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  co_await WaitForStart();
}

// Reports the end of the phase and then names the one to follow. A finish that chains to nothing
// ends the mission, as the finishes of the shared escort and pursuit missions do.
ScriptTask<void> MissionTemplate::PhaseFinish_0001() {
  ReportPhaseFinish();
  ChainPhase(2);
  co_return;
}

// From here to phase 10 the pattern repeats: the start reports, the task is empty, and the finish
// reports and chains to the next number. A mission that needs only four phases would leave out
// ChainPhase(5) in PhaseFinish_0004; nothing would then lead to phases 5 to 10.
ScriptTask<void> MissionTemplate::PhaseStart_0002() {
  ReportPhaseStart();
  co_return;
}

// Has no step that could end the phase. As with phase 1, returning is not the same as finishing,
// so a mission that gets this far needs real steps here before it can go on to phase 3.
ScriptTask<void> MissionTemplate::PhaseTask_0002() {
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseFinish_0002() {
  ReportPhaseFinish();
  ChainPhase(3);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0003() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0003() {
  co_return;
}

// The order of play comes from these ChainPhase numbers and not from the order of the methods in
// the file. To pass over phase 4, for instance, this call would name 5.
ScriptTask<void> MissionTemplate::PhaseFinish_0003() {
  ReportPhaseFinish();
  ChainPhase(4);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0004() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0004() {
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseFinish_0004() {
  ReportPhaseFinish();
  ChainPhase(5);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0005() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0005() {
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseFinish_0005() {
  ReportPhaseFinish();
  ChainPhase(6);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0006() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0006() {
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseFinish_0006() {
  ReportPhaseFinish();
  ChainPhase(7);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0007() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0007() {
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseFinish_0007() {
  ReportPhaseFinish();
  ChainPhase(8);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0008() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0008() {
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseFinish_0008() {
  ReportPhaseFinish();
  ChainPhase(9);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0009() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0009() {
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseFinish_0009() {
  ReportPhaseFinish();
  ChainPhase(10);
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseStart_0010() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> MissionTemplate::PhaseTask_0010() {
  co_return;
}

// Chains to an eleventh phase, which a mission made from the template defines; while it
// defines none, the mission ends here.
ScriptTask<void> MissionTemplate::PhaseFinish_0010() {
  ReportPhaseFinish();
  // The last row of kPhases is number 10, so an eleventh phase needs a row there as well as its
  // three methods.
  ChainPhase(11);
  co_return;
}

}  // namespace

// Stands outside the unnamed namespace so that other source files can read the mission's data
// without creating the mission.
const MissionDefinition& MissionTemplateHeader() {
  // Built once, on the first call, and shared by every later caller, so the returned reference
  // stays valid. Designated initialisers must follow the order in which MissionDefinition declares
  // its fields, so a new entry has to go in at its declared place. The three pieces of the
  // Japanese description have no commas between them and join into one string; a comma there would
  // break the initialiser.
  static const MissionDefinition header{
      .id = MISSION_0000,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = INVALID,
      .missionLabel_jp = "TEMPLATE MISSION",
      .missionLabel_en = "TEMPLATE MISSION",
      .missionTitle_jp = "MISSION テンプレート",
      .missionTitle_en = "MISSION TEMPLETE",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "ミッションの説明を三行までで書く。\n"
          "二行目。\n"
          "三行目。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_MATERIAL, 2}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_NONE,
      .usePlayCost = 0,
  };
  return header;
}

// Each call makes a separate mission object that belongs to the caller, while the header and the
// phase table are shared by them all. The caller sees it only as a MissionModule.
std::unique_ptr<MissionModule> LoadMissionTemplate(MissionHost& host) {
  return std::make_unique<MissionTemplate>(host);
}

}  // namespace sortie::script
