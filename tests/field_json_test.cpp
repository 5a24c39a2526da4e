// Records as JSON: enumeration values by name, fields without a value left out, and the
// JSON read back to the same record.
#include <gtest/gtest.h>

#include "Resoruces/Script/define.h"
#include "data/field_json.h"

namespace sortie {
namespace {

struct Slot {
  std::uint32_t color = 0;
  double scale = 0;
};
// The unnamed pointer only selects the overload by its type. The table is static because the
// returned span does not own it and would dangle otherwise.
std::span<const RecordField<Slot>> FieldsOf(const Slot*) {
  static const RecordField<Slot> fields[] = {Field<&Slot::color>("color"),
                                             Field<&Slot::scale>("scale")};
  return fields;
}

// The default initialisers let a test name only the fields it cares about.
struct Sample {
  int forceSide = 0;
  int target = 0;
  std::optional<int> count = std::nullopt;
  std::string name = {};
  std::map<int, Slot> slots = {};
  std::map<int, int> bonus = {};
};
// The second argument names the family whose names stand for the integer in the JSON, so FORCE_02
// in forceSide is written as text.
std::span<const RecordField<Sample>> FieldsOf(const Sample*) {
  static const RecordField<Sample> fields[] = {
      Field<&Sample::forceSide>("forceSide", "Force"),
      Field<&Sample::target>("target", "MissionId"),
      Field<&Sample::count>("count"),
      Field<&Sample::name>("name"),
      Field<&Sample::slots>("slots"),
      Field<&Sample::bonus>("bonus"),
  };
  return fields;
}

TEST(FieldJson, NamesEnumerationValuesAndLeavesOutFieldsWithoutValue) {
  const Sample sample{.forceSide = FORCE_02, .target = MISSION_NONE, .name = "FORCE_01"};
  const auto json = RecordToJson(sample);
  EXPECT_EQ(json["forceSide"], "FORCE_02");
  EXPECT_EQ(json["target"], "MISSION_NONE");
  // An optional without a value has no key, whereas an empty map is still written as an empty
  // object.
  EXPECT_FALSE(json.contains("count"));
  EXPECT_EQ(json["bonus"], nlohmann::ordered_json::object());
}

TEST(FieldJson, ReadsBackToTheSameRecord) {
  // A count of 0 must survive as a value, distinct from an absent one. The color 0xff00ff00 is
  // 4278255360, above the signed 32-bit maximum, so it must stay unsigned.
  const Sample sample{.forceSide = FORCE_02,
                      .target = MISSION_0003,
                      .count = 0,
                      .name = "FORCE_01",  // a text that happens to be a name stays a text
                      .slots = {{0, {0xff00ff00u, 1.5}}, {3, {0x20ffaa70u, 2}}},
                      .bonus = {{GAME_POINT_CREDIT, 5}}};
  Sample back;
  // Dumping and parsing again puts the record through real JSON text, not just the in-memory tree.
  ASSERT_TRUE(RecordFromJson(nlohmann::ordered_json::parse(RecordToJson(sample).dump()), back));
  // Sample has no equality operator, so the two are compared as field values.
  EXPECT_EQ(ToFieldValue(back), ToFieldValue(sample));
}

}  // namespace
}  // namespace sortie
