/*
 * Describes a game object's record field by field, checks it, and derives what one placed object
 * needs: a count of hits left and a spin. HitPoints turns the life value into an optional count,
 * which ObjectDurability takes at construction and Hit then lowers. PlacedSpin keeps no state and
 * works from the record and placement number alone. Neither calls CheckGameObject, so the check
 * has to come first.
 */
#include "host/game_object_definition.h"

namespace sortie {

// The unnamed pointer only selects the overload. The table is static, so the returned span stays
// valid after the call.
std::span<const RecordField<GameObjectDefinition>> FieldsOf(const GameObjectDefinition*) {
  using G = GameObjectDefinition;
  static const RecordField<G> fields[] = {
      Field<&G::gameObjectID>("gameObjectID", "GameObjectId"),
      Field<&G::lowModelFile>("lowModelFile"),
      Field<&G::normalModelFile>("normalModelFile"),
      Field<&G::highModelFile>("highModelFile"),
      Field<&G::life>("life"),
      Field<&G::modelAmbientR>("modelAmbientR"),
      Field<&G::modelAmbientG>("modelAmbientG"),
      Field<&G::modelAmbientB>("modelAmbientB"),
      Field<&G::modelDiffuseR>("modelDiffuseR"),
      Field<&G::modelDiffuseG>("modelDiffuseG"),
      Field<&G::modelDiffuseB>("modelDiffuseB"),
      Field<&G::modelSpecularR>("modelSpecularR"),
      Field<&G::modelSpecularG>("modelSpecularG"),
      Field<&G::modelSpecularB>("modelSpecularB"),
      Field<&G::modelShininess>("modelShininess"),
      Field<&G::modelRaidus>("modelRaidus"),
      Field<&G::modelAngleAddX>("modelAngleAddX"),
      Field<&G::modelAngleAddY>("modelAngleAddY"),
      Field<&G::modelAngleAddZ>("modelAngleAddZ"),
      Field<&G::modelAngleAddRamdomRate>("modelAngleAddRamdomRate"),
      Field<&G::EmissionColor00>("EmissionColor00", "UnitColor"),
      Field<&G::EmissionColor01>("EmissionColor01", "UnitColor"),
      Field<&G::EmissionColor02>("EmissionColor02", "UnitColor"),
      Field<&G::EmissionColor03>("EmissionColor03", "UnitColor"),
      Field<&G::EmissionColor04>("EmissionColor04", "UnitColor"),
  };
  return fields;
}

bool CheckGameObject(const GameObjectDefinition& object, std::string& error) {
  // A life of 0 or -2 would pass through HitPoints as a plain count, and Destroyed() would be true
  // before the first hit.
  if (object.life != kIndestructibleLife && object.life < 1) {
    error = "life is " + std::to_string(object.life) +
            "; give INVALID for an object that cannot be destroyed, or the hits it takes (1 or "
            "more)";
    return false;
  }
  if (object.lowModelFile.empty() || object.normalModelFile.empty() ||
      object.highModelFile.empty()) {
    error = "a model file is missing: lowModelFile, normalModelFile and highModelFile all name one";
    return false;
  }
  // Above 100 the lowest factor in PlacedSpin turns negative and could reverse the spin: 150 would
  // allow -0.5.
  if (object.modelAngleAddRamdomRate < 0 || object.modelAngleAddRamdomRate > 100) {
    error = "modelAngleAddRamdomRate is " + std::to_string(object.modelAngleAddRamdomRate) +
            "; the spin varies by 0 to 100 percent";
    return false;
  }
  return true;
}

std::optional<int> HitPoints(const GameObjectDefinition& object) {
  if (object.life == kIndestructibleLife) return std::nullopt;
  return object.life;
}

void ObjectDurability::Hit(int damage) {
  // The count may drop below zero, as Destroyed() tests for 0 or less: 2 left and 5 damage give
  // -3. Damage of 0 or less is ignored, so a hit cannot restore points.
  if (remaining_ && damage > 0) *remaining_ -= damage;
}

namespace {

// SplitMix64: a well-mixed number from a counter, so that spins depend only on the
// placement and the axis.
std::uint64_t Mix(std::uint64_t value) {
  // Without this addition an input of 0 would come out as 0.
  value += 0x9e3779b97f4a7c15ull;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
  return value ^ (value >> 31);
}

}  // namespace

std::array<double, 3> PlacedSpin(const GameObjectDefinition& object, std::uint64_t placement) {
  const double base[3] = {object.modelAngleAddX, object.modelAngleAddY, object.modelAngleAddZ};
  const double rate = static_cast<double>(object.modelAngleAddRamdomRate) / 100.0;
  std::array<double, 3> spin{};
  // Each axis has its own counter: placement 4 uses 12 to 14, placement 5 starts at 15.
  for (std::uint64_t axis = 0; axis < 3; ++axis) {
    // A uniform number in [-1, 1] from the top 53 bits.
    const double unit =
        static_cast<double>(Mix(placement * 3 + axis) >> 11) / static_cast<double>(1ull << 53);
    // unit lies in [0, 1): base 2 and rate 25 give 1.5 for unit 0 and 2 for unit 0.5.
    spin[axis] = base[axis] * (1.0 + rate * (2.0 * unit - 1.0));
  }
  return spin;
}

const GameObjectDefinition* FindGameObject(std::span<const GameObjectModuleEntry> objects,
                                           int gameObjectID) {
  for (const GameObjectModuleEntry& entry : objects) {
    const GameObjectDefinition& object = entry.definition();
    if (object.gameObjectID == gameObjectID) return &object;
  }
  return nullptr;
}

}  // namespace sortie
