/*
 * Checks a field record and turns it into the scene data an engine builds from. ReadBattleField
 * works in stages: the triples, the background, the cell grid, then the object placements. The
 * first stage that fails writes its reason to `error` and ends the read, so a caller gets a whole
 * BattleField or none. The grid it fills in is what CellAt later answers position queries from.
 */
#include "host/field_definition.h"

#include <cmath>

namespace sortie {

// The parameter is never read; its type alone selects the overload. The table is static so that
// the returned span stays valid after the call.
std::span<const RecordField<FieldDefinition>> FieldsOf(const FieldDefinition*) {
  using F = FieldDefinition;
  static const RecordField<F> fields[] = {
      Field<&F::id>("id", "FieldId"),
      Field<&F::skydoomFile>("skydoomFile"),
      Field<&F::skyboxFile>("skyboxFile"),
      Field<&F::bgColor>("bgColor"),
      Field<&F::environStarFlag>("environStarFlag", "Truth"),
      Field<&F::starDustFlag>("starDustFlag", "Truth"),
      Field<&F::offEnvironStarFlag>("offEnvironStarFlag", "Truth"),
      Field<&F::nearNebulaTexFile>("nearNebulaTexFile"),
      Field<&F::nearNebulaColor0>("nearNebulaColor0"),
      Field<&F::nearNebulaColor1>("nearNebulaColor1"),
      Field<&F::nearNebulaColor2>("nearNebulaColor2"),
      Field<&F::nearNebulaAlpha0>("nearNebulaAlpha0"),
      Field<&F::nearNebulaAlpha1>("nearNebulaAlpha1"),
      Field<&F::nearNebulaAlpha2>("nearNebulaAlpha2"),
      Field<&F::skyboxAngleX>("skyboxAngleX"),
      Field<&F::skyboxAngleY>("skyboxAngleY"),
      Field<&F::skyboxAngleZ>("skyboxAngleZ"),
      Field<&F::sunTex>("sunTex"),
      Field<&F::sunSize>("sunSize"),
      Field<&F::sunColor>("sunColor"),
      Field<&F::fieldW>("fieldW"),
      Field<&F::fieldH>("fieldH"),
      Field<&F::fieldSize>("fieldSize"),
      Field<&F::fieldTable>("fieldTable"),
      Field<&F::gameObject01>("gameObject01", "GameObjectId"),
      Field<&F::gameObject01_pos>("gameObject01_pos"),
      Field<&F::lightDirection>("lightDirection"),
      Field<&F::lightAmbient>("lightAmbient"),
      Field<&F::lightDiffuse>("lightDiffuse"),
      Field<&F::lightSpecular>("lightSpecular"),
      Field<&F::hemisphereLightingTop>("hemisphereLightingTop"),
      Field<&F::hemisphereLightingSide>("hemisphereLightingSide"),
      Field<&F::hemisphereLightingBottom>("hemisphereLightingBottom"),
      Field<&F::fogNear>("fogNear"),
      Field<&F::fogFar>("fogFar"),
      Field<&F::fogColorR>("fogColorR"),
      Field<&F::fogColorG>("fogColorG"),
      Field<&F::fogColorB>("fogColorB"),
  };
  return fields;
}

// Shifts the origin-centred position by half the grid, then divides by the cell size. With 4 cells
// of 100 across, x = -200 falls in column 0 and x = 200 gives column 4, which is outside. Floor
// matters below the edge: x = -250 gives -0.5, which floor makes -1 and so rejects, where
// truncation would give column 0.
std::optional<int> FieldGrid::CellAt(double x, double z) const {
  if (across <= 0 || down <= 0 || cellSize <= 0) return std::nullopt;
  const double column = std::floor((x + Width() / 2) / cellSize);
  const double row = std::floor((z + Depth() / 2) / cellSize);
  // Tested while still doubles, so a position far off the grid is turned away before the
  // conversion to int.
  if (column < 0 || row < 0 || column >= across || row >= down) return std::nullopt;
  return Cell(static_cast<int>(column), static_cast<int>(row));
}

std::optional<BattleField> ReadBattleField(const FieldDefinition& field,
                                           std::span<const GameObjectModuleEntry> objects,
                                           std::string& error) {
  const struct {
    const char* name;
    const std::vector<double>& value;
  } triples[] = {
      {"bgColor", field.bgColor},
      {"lightDirection", field.lightDirection},
      {"lightAmbient", field.lightAmbient},
      {"lightDiffuse", field.lightDiffuse},
      {"lightSpecular", field.lightSpecular},
      {"hemisphereLightingTop", field.hemisphereLightingTop},
      {"hemisphereLightingSide", field.hemisphereLightingSide},
      {"hemisphereLightingBottom", field.hemisphereLightingBottom},
  };
  for (const auto& triple : triples) {
    if (triple.value.size() != 3) {
      error = std::string(triple.name) + " holds " + std::to_string(triple.value.size()) +
              " numbers; it takes three";
      return std::nullopt;
    }
  }

  BattleField read;
  // The result keeps the address of the record, not a copy, so `field` must outlive the
  // BattleField.
  read.definition = &field;
  if (field.skydoomFile) {
    read.background = FieldBackground{FieldBackground::Kind::SkyDome, *field.skydoomFile};
  } else if (field.skyboxFile) {
    read.background = FieldBackground{FieldBackground::Kind::SkyBox, *field.skyboxFile};
  }

  if (field.fieldW <= 0 || field.fieldH <= 0 || field.fieldSize <= 0) {
    error = "fieldW, fieldH and fieldSize are " + std::to_string(field.fieldW) + ", " +
            std::to_string(field.fieldH) + ", " + std::to_string(field.fieldSize) +
            "; each must be at least 1";
    return std::nullopt;
  }
  // The sizes are known to be positive by now, so the cast to an unsigned type keeps their value,
  // and the product is formed in size_t rather than int.
  const auto cellCount = static_cast<std::size_t>(field.fieldW) * field.fieldH;
  // Cell indexes without a check of its own and relies on this match: the last cell, (across - 1,
  // down - 1), has index across * down - 1.
  if (field.fieldTable.size() != cellCount) {
    error = "fieldTable holds " + std::to_string(field.fieldTable.size()) + " cells; fieldW x " +
            "fieldH is " + std::to_string(cellCount);
    return std::nullopt;
  }
  read.grid = FieldGrid{field.fieldW, field.fieldH, field.fieldSize, field.fieldTable};

  const std::vector<double>& pos = field.gameObject01_pos;
  if (pos.size() % 3 != 0) {
    error = "gameObject01_pos holds " + std::to_string(pos.size()) +
            " numbers; it takes one (x, y, z) triple per object";
    return std::nullopt;
  }
  // The kind is looked up only when there is something to place. A record that names gameObject01
  // but gives no positions is read without error, even if that kind has no record.
  if (!pos.empty()) {
    if (!field.gameObject01) {
      error = "gameObject01_pos places objects but gameObject01 names no kind";
      return std::nullopt;
    }
    const GameObjectDefinition* object = FindGameObject(objects, *field.gameObject01);
    if (!object) {
      error = "gameObject01 is " + std::to_string(*field.gameObject01) +
              ", a game object without a record";
      return std::nullopt;
    }
    // The size is a multiple of three here, so i + 2 stays in range: six numbers give placements
    // from 0 to 2 and from 3 to 5. All of them share one object record.
    for (std::size_t i = 0; i < pos.size(); i += 3) {
      read.placements.push_back({object, pos[i], pos[i + 1], pos[i + 2]});
    }
  }
  return read;
}

}  // namespace sortie
