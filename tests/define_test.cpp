// The shared constants: fixed numbers, distinct members within a family, and the names kept
// even where a platform header defines TRUE and FALSE as macros.
#define TRUE 1
// Both macros must come before define.h is included, because the header has to parse and keep its
// own names while they are in effect.
#define FALSE 0
#include "Resoruces/Script/define.h"

#include <gtest/gtest.h>

#include <set>

#include "host/define_names.h"

namespace sortie {
namespace {

// These are compile-time checks, so a changed constant stops the build instead of failing when the
// test runs.
TEST(Define, FixedNumbersAndOverlapsAcrossFamilies) {
  static_assert(TRUE == 1 && FALSE == 0 && INVALID == -1);
  static_assert(PHASE_NONE == INVALID);
  // Both are 1, so a number alone does not identify a name; lookups need the family too.
  static_assert(BGM_NO_LOOP == BGM_BATTLE_01);
  static_assert(FORCE_01 == 0 && SIDE_FLEET_PLAYER == 0 && PHASE_START == 0 && BGM_MAIN_MENU == 0 &&
                SE_WARP == 0);
  // The combined effect is the bitwise OR of two flags, so it must change along with either of
  // them.
  static_assert(IMAGE_TEROP_EFFECT_BLINK_ADD ==
                (IMAGE_TEROP_EFFECT_ADD | IMAGE_TEROP_EFFECT_BLINK));
  static_assert(NAVI_POINT_0 == 0);
  static_assert(SHIP_GROUP_01 == 1 && SHIP_GROUP_02 == 2);  // groups placed by plain number
  static_assert(BGM_LOOP == 999 && SE_TORPEDO_EXPLOSION == 13);
  static_assert(SHIP_ID_1005 == 1005 && SHIP_ID_0149 == 149);
}

// The cast relies on the families being numbered from 0 without gaps. Inserting a value already in
// the set returns false, so the message names the later duplicate.
TEST(Define, MembersOfEachFamilyAreDistinct) {
  for (int i = 0; i < kFamilyCount; ++i) {
    const auto family = static_cast<Family>(i);
    std::set<int> values;
    for (const NamedValue& member : FamilyMembers(family)) {
      EXPECT_TRUE(values.insert(member.value).second)
          << FamilyName(family) << ": " << member.name << " repeats " << member.value;
    }
  }
}

TEST(Define, NoMissionIdIsMissionNoneAndMission0030IsItsOwn) {
  for (const NamedValue& member : FamilyMembers(Family::MissionId)) {
    // MISSION_NONE is skipped by name, since it would otherwise be compared with itself.
    if (member.name != "MISSION_NONE") {
      EXPECT_NE(member.value, MISSION_NONE) << member.name;
    }
  }
  EXPECT_NE(MISSION_0030, MISSION_0025);
}

TEST(Define, NamesAreFoundByFamilyAndByName) {
  EXPECT_EQ(ValueName(Family::ShipGroup, SHIP_GROUP_TARGET_01), "SHIP_GROUP_TARGET_01");
  EXPECT_EQ(ValueName(Family::Bgm, 1), "BGM_BATTLE_01");
  EXPECT_EQ(ValueName(Family::BgmLoop, 1), "BGM_NO_LOOP");
  // A number outside the family gives an empty name, while an unknown name gives no value at all.
  EXPECT_EQ(ValueName(Family::ShipGroup, 42), "");
  EXPECT_EQ(ValueOf("FIELD_ID_0003"), FIELD_ID_0003);
  EXPECT_EQ(ValueOf("NO_SUCH_NAME"), std::nullopt);
}

}  // namespace
}  // namespace sortie
