/*
 * Gives a table of a mission definition's fields, through which code can go over the record
 * without naming its members. Each row ties a member to its key and, for some integers, to the
 * name of the family their values come from.
 */
#include "host/mission_definition.h"

namespace sortie {

// The pointer is unnamed and never read: only its type matters, so a null pointer serves as well
// as a real one.
std::span<const RecordField<MissionDefinition>> FieldsOf(const MissionDefinition*) {
  using M = MissionDefinition;
  // Static because the returned span only points at the rows, which must outlive the call. The
  // rows keep the order of the struct's members, and a new member needs its own row here to be
  // seen through the span.
  static const RecordField<M> fields[] = {
      Field<&M::id>("id", "MissionId"),
      Field<&M::missionLv>("missionLv"),
      Field<&M::missionType>("missionType", "MissionType"),
      Field<&M::missionCategory>("missionCategory", "MissionCategory"),
      Field<&M::subMissionFlag>("subMissionFlag", "Truth"),
      Field<&M::sortOrder>("sortOrder"),
      Field<&M::comingSoonFlag>("comingSoonFlag", "Truth"),
      Field<&M::missionLabel_jp>("missionLabel_jp"),
      Field<&M::missionLabel_en>("missionLabel_en"),
      Field<&M::missionTitle_jp>("missionTitle_jp"),
      Field<&M::missionTitle_en>("missionTitle_en"),
      Field<&M::missionImagePath>("missionImagePath"),
      Field<&M::missionDescription_jp>("missionDescription_jp"),
      Field<&M::missionDescription_en>("missionDescription_en"),
      // Keyed by GamePoint kind.
      Field<&M::missionBonus>("missionBonus", "GamePoint"),
      Field<&M::fieldID>("fieldID", "FieldId"),
      Field<&M::missionDiffTable>("missionDiffTable"),
      Field<&M::homePositionSettingFlag>("homePositionSettingFlag", "Truth"),
      Field<&M::playerFleetShipNum>("playerFleetShipNum"),
      Field<&M::showPlayerLv>("showPlayerLv"),
      Field<&M::showClearMissionID>("showClearMissionID", "MissionId"),
      Field<&M::playPlayerLv>("playPlayerLv"),
      Field<&M::playClearMissionID>("playClearMissionID", "MissionId"),
      Field<&M::playClearMissionRank>("playClearMissionRank"),
      Field<&M::playWeek>("playWeek"),
      Field<&M::usePlayCost>("usePlayCost"),
      Field<&M::missionTorpedoMixRate>("missionTorpedoMixRate"),
      Field<&M::missionAttackValRate>("missionAttackValRate"),
  };
  return fields;
}

}  // namespace sortie
