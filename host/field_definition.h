// A battle field: the scenery a mission is fought in (background, nebula haze, sun, lights,
// fog), its grid of field cells and the objects placed with it. Each field module
// (Field/FIELD0001, ...) fills one FieldDefinition; the engine reads it once and builds the
// scene from it with ReadBattleField.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/game_object_definition.h"
#include "host/record_fields.h"

namespace sortie {

// Fields in the order in which a module declares them. Colour and direction triples are
// positional lists of three reals (red, green, blue or x, y, z); packed colours are
// 0xAARRGGBB. A module names only what it declares: the two background files are optional
// because a field carries one or the other, and a field without objects leaves gameObject01
// out.
struct FieldDefinition {
  int id = 0;                                             // FIELD_ID_ family
  std::optional<std::string> skydoomFile = std::nullopt;  // drawn as a sky dome
  std::optional<std::string> skyboxFile = std::nullopt;   // drawn as a sky box
  std::vector<double> bgColor = {};
  int environStarFlag = 0;     // TRUE or FALSE
  int starDustFlag = 0;        // TRUE or FALSE
  int offEnvironStarFlag = 0;  // TRUE or FALSE: stars while the background image is off
  std::string nearNebulaTexFile = {};
  std::uint32_t nearNebulaColor0 = 0;  // alpha byte 00: the opacity is the matching alpha
  std::uint32_t nearNebulaColor1 = 0;
  std::uint32_t nearNebulaColor2 = 0;
  double nearNebulaAlpha0 = 0.0;
  double nearNebulaAlpha1 = 0.0;
  double nearNebulaAlpha2 = 0.0;
  int skyboxAngleX = 0;  // degrees
  int skyboxAngleY = 0;
  int skyboxAngleZ = 0;
  std::string sunTex = {};
  int sunSize = 0;
  std::uint32_t sunColor = 0;
  int fieldW = 0;                                  // cells across
  int fieldH = 0;                                  // cells down
  int fieldSize = 0;                               // edge of one cell in world units
  std::vector<int> fieldTable = {};                // fieldW x fieldH cells, row by row
  std::optional<int> gameObject01 = std::nullopt;  // GAME_OBJECT_ID_ family
  std::vector<double> gameObject01_pos = {};       // one (x, y, z) triple per placement
  std::vector<double> lightDirection = {};
  std::vector<double> lightAmbient = {};  // carried, not used by the renderer
  std::vector<double> lightDiffuse = {};
  std::vector<double> lightSpecular = {};
  std::vector<double> hemisphereLightingTop = {};
  std::vector<double> hemisphereLightingSide = {};
  std::vector<double> hemisphereLightingBottom = {};
  double fogNear = 0.0;
  double fogFar = 0.0;
  double fogColorR = 0.0;
  double fogColorG = 0.0;
  double fogColorB = 0.0;
};

std::span<const RecordField<FieldDefinition>> FieldsOf(const FieldDefinition*);

// The background image of a field and how it is drawn.
struct FieldBackground {
  enum class Kind { SkyDome, SkyBox };
  Kind kind = Kind::SkyBox;
  std::string file;
};

// The grid of field cells. The grid is centred on the world origin in x and z: it reaches
// from -Width()/2 to +Width()/2 across and from -Depth()/2 to +Depth()/2 along z, row 0 at
// negative z.
struct FieldGrid {
  int across = 0;
  int down = 0;
  int cellSize = 0;
  std::vector<int> cells;  // row by row

  int Cell(int column, int row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(across) +
                 static_cast<std::size_t>(column)];
  }
  double Width() const { return static_cast<double>(across) * cellSize; }
  double Depth() const { return static_cast<double>(down) * cellSize; }
  // The value of the cell under a world position, or none outside the grid.
  std::optional<int> CellAt(double x, double z) const;
};

// One object that the field places, with the record of its kind.
struct FieldObjectPlacement {
  const GameObjectDefinition* object = nullptr;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// What the engine builds from a field module.
struct BattleField {
  const FieldDefinition* definition = nullptr;
  std::optional<FieldBackground> background;  // none: the module names no background file
  FieldGrid grid;
  std::vector<FieldObjectPlacement> placements;  // one per triple, in module order
};

// Reads a field: the sky dome if the module assigns skydoomFile, else the sky box; the cell
// grid; and one placement of the gameObject01 kind for every (x, y, z) triple of
// gameObject01_pos, also where several triples are the same point. The kind is looked up in
// `objects`. Gives none and says why in `error` when a triple field does not hold three
// numbers, the grid's size does not match fieldTable, the placement list is not a whole
// number of triples, placements name no kind or a kind without a record.
std::optional<BattleField> ReadBattleField(const FieldDefinition& field,
                                           std::span<const GameObjectModuleEntry> objects,
                                           std::string& error);

// A field module of the tree: its path ("Field/FIELD0001") and its record.
struct FieldModuleEntry {
  std::string_view path;
  const FieldDefinition& (*definition)();
};

// Every field module, in the order of their numbers.
std::span<const FieldModuleEntry> FieldModules();

}  // namespace sortie
