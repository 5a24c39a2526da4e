// Field tables: values by name, optional fields without a value, indexed families, colour
// slots that hold a record or a named colour, and a lossless round trip.
#include <gtest/gtest.h>

#include "host/record_fields.h"

namespace sortie {
namespace {

// Turns small records into FieldValue trees and back, using the field tables that the FieldsOf
// overloads return. Sample brings the shapes together: plain and optional numbers, text, a map of
// nested Point records, and a variant that is either an Rgb or an int. The tests read single
// fields by name, compare trees after a round trip, and spoil one member to see the read fail.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
// The pointer is unnamed and never read: its type alone selects the overload. The array is static
// because the returned span only refers to it.
std::span<const RecordField<Rgb>> FieldsOf(const Rgb*) {
  static const RecordField<Rgb> fields[] = {Field<&Rgb::r>("r"), Field<&Rgb::g>("g"),
                                            Field<&Rgb::b>("b")};
  return fields;
}

struct Point {
  double x = 0;
  std::uint32_t color = 0;
};
std::span<const RecordField<Point>> FieldsOf(const Point*) {
  static const RecordField<Point> fields[] = {Field<&Point::x>("x"), Field<&Point::color>("color")};
  return fields;
}

struct Sample {
  int force = 0;
  std::optional<int> atkInterval = std::nullopt;
  std::string name = {};
  std::optional<int> PointMax = std::nullopt;
  std::map<int, Point> Points = {};
  // The 0 selects the int alternative, as an int does not convert to Rgb.
  std::variant<Rgb, int> ambient = 0;
};
std::span<const RecordField<Sample>> FieldsOf(const Sample*) {
  static const RecordField<Sample> fields[] = {
      Field<&Sample::force>("force", "Force"),
      Field<&Sample::atkInterval>("atkInterval"),
      Field<&Sample::name>("name"),
      Field<&Sample::PointMax>("PointMax"),
      Field<&Sample::Points>("Points"),
      Field<&Sample::ambient>("ambient"),
  };
  return fields;
}

TEST(RecordFields, ReadsFieldsByNameAndLeavesUnsetOptionalsWithoutValue) {
  const Sample sample{.force = 1, .name = "Ascalon"};
  EXPECT_EQ(ReadField(sample, "force").integer, 1);
  EXPECT_FALSE(ReadField(sample, "atkInterval").HasValue());
  EXPECT_EQ(ReadField(sample, "name").text, "Ascalon");
  EXPECT_FALSE(ReadField(sample, "noSuchField").HasValue());
  EXPECT_EQ(ToFieldValue(sample).Find("force")->family, "Force");
}

TEST(RecordFields, RoundTripKeepsIndicesColoursAndPackedValues) {
  const Sample sample{.force = 1,
                      .atkInterval = 0,
                      .name = "x",
                      .PointMax = 3,
                      .Points = {{1, {2.5, 0xff0000ffu}}, {2, {-1, 0x20ffaa70u}}},
                      .ambient = Rgb{1.8, 0.5, 0}};
  const FieldValue value = ToFieldValue(sample);
  Sample back;
  ASSERT_TRUE(FromFieldValue(value, back));
  // Sample defines no operator==, so the two trees are compared instead.
  EXPECT_EQ(ToFieldValue(back), value);
  EXPECT_EQ(back.atkInterval, 0);  // zero is a value, not "none"
  EXPECT_EQ(back.Points.at(1).color, 0xff0000ffu);
  EXPECT_EQ(std::get<Rgb>(back.ambient).r, 1.8);

  Sample named{.ambient = 5};
  // back still holds the Rgb from the first trip, so this read has to switch the variant to int.
  ASSERT_TRUE(FromFieldValue(ToFieldValue(named), back));
  EXPECT_EQ(std::get<int>(back.ambient), 5);
}

TEST(RecordFields, ValueOfTheWrongKindIsRefused) {
  FieldValue value = ToFieldValue(Sample{});
  for (FieldMember& member : value.fields) {
    // An integer replaces the text while the other members stay as written, so the refusal below
    // comes from this one.
    if (member.name == "name") member.value = ToFieldValue(3);
  }
  Sample back;
  EXPECT_FALSE(FromFieldValue(value, back));
}

}  // namespace
}  // namespace sortie
