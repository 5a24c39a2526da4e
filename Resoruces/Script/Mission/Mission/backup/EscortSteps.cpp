/*
 * Sets an escort battle's goals, then tells the calling mission each time it asks whether the
 * escort is lost or another wave is due, and gives new groups their markers and AI. No state of
 * its own is kept here, so the caller must count the waves sent.
 */
#include "Resoruces/Script/Mission/Mission/backup/EscortSteps.h"

namespace sortie::script {

namespace {

// Decides which AI form SetGroupsAi uses; an id not listed here gets the ordinary form.
bool IsTargetGroup(int group) {
  return group == SHIP_GROUP_TARGET_01 || group == SHIP_GROUP_TARGET_02 ||
         group == SHIP_GROUP_TARGET_03;
}

}  // namespace

void EscortSteps::SetEscortGoals(std::span<const int> targetGroups, int frames) {
  for (const int group : targetGroups) {
    Mission->SetDestoryTarget(group, TRUE);
  }
  Mission->ShowDestoryTargetNavi(0);
  Mission->SetEscortTarget(SHIP_GROUP_FRIENDLY_01, TRUE);
  Mission->ShowEscortTargetNavi(0);
  // Counted in frames, 60 to the second: 7200 gives two minutes.
  Mission->SetLastPhaseTime(frames);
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
  // Both limits are strict and either suffices: with fewestTargets 3 and fewestEnemies 5, 3
  // targets among 4 enemies bring a wave, 3 among 5 do not.
  return wavesSent < rule.maxWaves &&
         (targetNum < rule.fewestTargets || enemyNum < rule.fewestEnemies);
}

void EscortSteps::MarkNewTargets(std::span<const int> targetGroups, int ships) {
  for (const int group : targetGroups) {
    Mission->SetDestoryTarget(group, TRUE);
  }
  Mission->AddDestoryTargetNavi(ships);
}

void EscortSteps::SetGroupsAi(std::span<const GroupAi> groups) {
  for (const GroupAi& ai : groups) {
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

}  // namespace sortie::script
