/*
 * Runs escort battles: it sets the goals, places fortresses and attackers, and checks once a
 * second whether reinforcements are due and whether enough escorted ships remain. In the supply
 * escorts, PhaseTask_0001 plays the opening, sets the goals and hands checkEscortShip to
 * DestroyTargets, which learns of a defeat through the returned SecondResult. The two share
 * `addEnemyCount`. `openingShip` must be set before the task starts, and the knobs are held by
 * reference, so they must outlive the mission.
 */
#include "Resoruces/Script/MissionSteps/EscortSteps.h"

namespace sortie::script {

namespace {

bool IsTargetGroup(int group) {
  return group == SHIP_GROUP_TARGET_01 || group == SHIP_GROUP_TARGET_02 ||
         group == SHIP_GROUP_TARGET_03;
}

}  // namespace

// `frames` runs at 60 per second, so 18000 gives five minutes.
void EscortSteps::SetEscortGoals(std::span<const int> targetGroups, int frames) {
  MarkTargets(targetGroups);
  Mission->SetEscortTarget(SHIP_GROUP_FRIENDLY_01, TRUE);
  Mission->ShowEscortTargetNavi(0);
  Mission->SetLastPhaseTime(frames);
}

// Adds one ship per call; a mission with two fortresses calls it twice, and both join the same
// escorted group.
int EscortSteps::PlaceFortress(int shipId, const BattleArea& area) {
  return Mission->AddFriendlyShip(shipId, 1, area.pos(), area.radius, FLEET_FORMATION_RANDOM,
                                  SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
}

void EscortSteps::FortressesUnderAttack(std::span<const FleetBatch> attackers,
                                        std::span<const GroupAi> attackerAi) {
  Mission->SetFriendlyAI(SHIP_GROUP_FRIENDLY_01, FRIENDLY_AI_STAND);
  // Friendly ships take their attack mode under the player's side, told apart by their group.
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, ATTACK_MODE_NORMAL);
  PlaceBatches(attackers, FLEET_FORMATION_RANDOM_Y, SHIP_ADD_NORMAL);
  SetGroupsAi(attackerAi);
}

ScriptTask<SecondResult> EscortSteps::checkEscortDestroy(int time, const TextPair& fortressLost) {
  (void)time;
  SecondResult result;
  result.fail = co_await EscortLost(1, fortressLost);  // lost when none is left
  co_return result;
}

bool EscortSteps::WaveComes(int wavesSent, const WaveRule& rule,
                            std::span<const int> targetGroups) {
  int targetNum = 0;
  for (const int group : targetGroups) {
    targetNum += EnemyCount(group);
  }
  const int enemyNum = EnemyCount(SHIP_GROUP_ALL);
  // Both comparisons are strict. With the rule {3, 3, 3} and one wave sent, 2 targets among 9
  // enemies bring a wave, while 3 targets among 9 do not. After the third wave the first test
  // blocks any more.
  return wavesSent < rule.maxWaves &&
         (targetNum < rule.fewestTargets || enemyNum < rule.fewestEnemies);
}

// `ships` is the total over all the groups, not a number per group.
void EscortSteps::MarkNewTargets(std::span<const int> targetGroups, int ships) {
  for (const int group : targetGroups) {
    Mission->SetDestoryTarget(group, TRUE);
  }
  Mission->AddDestoryTargetNavi(ships);
}

void EscortSteps::SetGroupsAi(std::span<const GroupAi> groups) {
  for (const GroupAi& ai : groups) {
    // Any group outside the three target groups gets the plain form.
    if (IsTargetGroup(ai.group)) {
      SetEnemyTargetDefaultAI(ai.group, ai.area, ai.speed, ai.attackMode);
    } else {
      SetEnemyDefaultAI(ai.group, ai.area, ai.speed, ai.attackMode);
    }
  }
}

void EscortSteps::AnnounceWave() {
  Mission->ShowMessageType(MESSAGE_BOTTOM, MESSAGE_TYPE_ENEMY_REINFORCEMENT_WARP);
}

ScriptTask<void> SupplyEscortSteps::PhaseTask_0001() {
  co_await WaitForStart();
  EventModeOn();

  // The camera follows the opening ship and starts from beside it.
  Mission->SetEventCameraLookAtShip(knobs_.openingSide, openingShip, 480);
  // The position is read once, so both camera points stay fixed around where the ship was at this
  // moment, even if it moves on.
  const Position at = Mission->GetGameSceneWorkData(knobs_.openingPosition, openingShip).pos;
  Mission->SetEventCameraPos(
      {at.x + knobs_.cameraFrom.x, at.y + knobs_.cameraFrom.y, at.z + knobs_.cameraFrom.z}, 0);
  Mission->SetEventCameraPos(
      {at.x + knobs_.cameraTo.x, at.y + knobs_.cameraTo.y, at.z + knobs_.cameraTo.z}, 480);
  co_await SetWaitOrExit(5);
  co_await Message(knobs_.attacked);
  co_await SetWaitOrExit(300);

  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  Mission->StartHomePositionSetting(HomePostionSettingWait, SHIP_ADD_WARP_OUT);
  co_await WaitForStart();

  SetEscortGoals(knobs_.targetGroups, knobs_.phaseTime);
  Mission->ShowTerop(TEROP_TYPE_ESCORT_START, 50);  // half of the supply fleet must survive
  co_await SetWaitOrExit(TeropWaitTime);
  for (const TextPair& text : knobs_.briefing) {
    co_await Message(text);
  }

  // Must be zero before the loop: checkEscortShip recognises the first wave by it, and a leftover
  // count would hold back the new targets and use up waves.
  addEnemyCount = 0;
  co_await DestroyTargets(&SupplyEscortSteps::checkEscortShip);

  co_await Remnant(10);
  co_await Withdrawal();
  for (const TextPair& text : knobs_.thanks) {
    co_await Message(text);
  }
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> SupplyEscortSteps::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

ScriptTask<SecondResult> SupplyEscortSteps::checkEscortShip(int time) {
  (void)time;
  if (WaveComes(addEnemyCount, knobs_.waveRule, knobs_.targetGroups)) {
    // Later waves bring escorts alone, so the number of targets to destroy stops growing after the
    // first.
    if (addEnemyCount == 0) {
      // One marker for each target ship placed (debug mode halves each batch).
      MarkNewTargets(knobs_.targetGroups, PlaceBatches(knobs_.firstWaveTargets,
                                                       FLEET_FORMATION_RANDOM, SHIP_ADD_WARP_OUT));
    }
    PlaceBatches(knobs_.waveEscorts, FLEET_FORMATION_RANDOM, SHIP_ADD_WARP_OUT);
    SetGroupsAi(knobs_.waveAi);
    AnnounceWave();
    // Raised only after the placements, since the first-wave test above reads the old value.
    ++addEnemyCount;
  }
  SecondResult result;
  // Runs every second, wave or not. With 10 supply ships the bound is 5: five survivors carry on,
  // four fail the mission.
  result.fail = co_await EscortLost(knobs_.escortMax / 2, knobs_.fleetLost);
  co_return result;
}

}  // namespace sortie::script
