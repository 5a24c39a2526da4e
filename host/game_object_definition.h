// Game objects: the things in a battle field that are not ships (an asteroid, a warp gate).
// Each game-object module (GameObject/OBJ0001, ...) fills one GameObjectDefinition; the
// engine keeps one record per GAME_OBJECT_ID_ and makes any number of objects from it, placed
// by a field's list or by a mission's AddGameObject.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/record_fields.h"
#include "host/rgb_color.h"

namespace sortie {

// `life` of an object that hits never destroy: INVALID, not a durability of -1.
inline constexpr int kIndestructibleLife = -1;

// Fields in the order in which a module declares them. The model fields are the ship
// record's single-material layout, with the same names, plus the spin variation
// modelAngleAddRamdomRate.
struct GameObjectDefinition {
  int gameObjectID = 0;              // GAME_OBJECT_ID_ family
  std::string lowModelFile = {};     // distant view
  std::string normalModelFile = {};  // standard view
  std::string highModelFile = {};    // close range
  int life = kIndestructibleLife;    // hits it takes, or INVALID: cannot be destroyed
  double modelAmbientR = 0.0;
  double modelAmbientG = 0.0;
  double modelAmbientB = 0.0;
  double modelDiffuseR = 0.0;
  double modelDiffuseG = 0.0;
  double modelDiffuseB = 0.0;
  double modelSpecularR = 0.0;
  double modelSpecularG = 0.0;
  double modelSpecularB = 0.0;
  double modelShininess = 0.0;  // specular exponent
  double modelRaidus = 0.0;     // radius of the model
  double modelAngleAddX = 0.0;  // spin about each axis, degrees per frame
  double modelAngleAddY = 0.0;
  double modelAngleAddZ = 0.0;
  int modelAngleAddRamdomRate = 0;  // percent by which each placed object's spin varies
  // Read as a ship's emission colours are: an RgbColor or a named unit colour.
  ColorSlot EmissionColor00 = RgbColor{};
  ColorSlot EmissionColor01 = RgbColor{};
  ColorSlot EmissionColor02 = RgbColor{};
  ColorSlot EmissionColor03 = RgbColor{};
  ColorSlot EmissionColor04 = RgbColor{};
};

std::span<const RecordField<GameObjectDefinition>> FieldsOf(const GameObjectDefinition*);

// Checks what the engine relies on: a life of INVALID or at least 1 (0 or another negative
// value would be an object that dies before it is hit), three model files, a spin variation
// from 0 to 100 percent. Gives false and says why in `error`.
bool CheckGameObject(const GameObjectDefinition& object, std::string& error);

// The hits an object takes before it is destroyed, or none when hits never destroy it.
std::optional<int> HitPoints(const GameObjectDefinition& object);

// The durability of one placed object.
class ObjectDurability {
 public:
  explicit ObjectDurability(const GameObjectDefinition& object) : remaining_(HitPoints(object)) {}

  // Takes `damage` points; an indestructible object takes none.
  void Hit(int damage);
  bool Destroyed() const { return remaining_ && *remaining_ <= 0; }
  bool Indestructible() const { return !remaining_; }
  std::optional<int> Remaining() const { return remaining_; }

 private:
  std::optional<int> remaining_;
};

// The spin of one placed object in degrees per frame about x, y and z. Each axis of the
// kind's spin is scaled by its own factor between 1 - rate/100 and 1 + rate/100, drawn from
// `placement` (the engine's number for the object), so the same object always spins alike
// and objects of a kind with rate 0 all spin exactly at the kind's rate.
std::array<double, 3> PlacedSpin(const GameObjectDefinition& object, std::uint64_t placement);

// A game-object module of the tree: its path ("GameObject/OBJ0001") and its record.
struct GameObjectModuleEntry {
  std::string_view path;
  const GameObjectDefinition& (*definition)();
};

// Every game-object module, in the order of their numbers.
std::span<const GameObjectModuleEntry> GameObjectModules();

// The record of a kind among `objects`, or null when none has that gameObjectID.
const GameObjectDefinition* FindGameObject(std::span<const GameObjectModuleEntry> objects,
                                           int gameObjectID);

}  // namespace sortie
