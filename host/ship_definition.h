// The ship record: what the engine reads from a ship module to build, draw, arm and sell a ship
// type, and the rules by which it reads it.
//
// A ship module is a function returning its record, built with designated initializers in
// the order in which the module gives its values. Every field has an initializer, so a module
// names only what it declares; a field that some modules leave out is optional, so that "no
// value" stays apart from 0. Indexed families keep their indices and their count fields as the
// module gives them; the reader below walks them the way the engine does.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "host/record_fields.h"
#include "host/rgb_color.h"

namespace sortie {

// Material NN of the model: modelAmbientNN, modelDiffuseNN, modelSpecularNN,
// modelTextureAlphaNN.
struct MaterialSlot {
  std::optional<ColorSlot> modelAmbient = std::nullopt;
  std::optional<ColorSlot> modelDiffuse = std::nullopt;
  std::optional<ColorSlot> modelSpecular = std::nullopt;
  std::optional<double> modelTextureAlpha = std::nullopt;  // 0.0 to 1.0
};

// A gun muzzle on the model (bow towards negative z).
struct BatteryPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double vecX = 0.0;
  double vecY = 0.0;
  double vecZ = 0.0;
  int beamType = 0;             // ShipBeam
  std::uint32_t beamColor = 0;  // 0xAARRGGBB
  double beamRadius = 1.0;
  int interval = 0;  // FirePattern; SP_TORPEDO marks a torpedo launch point
  double fireRate = 1.0;
};

struct LensFlarePoint {
  int type = 0;  // LensFlare
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double vecX = 0.0;
  double vecY = 0.0;
  double vecZ = 0.0;
  std::uint32_t color = 0;  // 0xAARRGGBB
  double scale = 1.0;
};

// A thruster glow, pointing aft.
struct BurstFlarePoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double vecX = 0.0;
  double vecY = 0.0;
  double vecZ = 0.0;
  std::uint32_t color0 = 0;  // 0xAARRGGBB
  std::uint32_t color1 = 0;
  double scale = 1.0;
};

// Fields in the order in which a module gives them, group by group.
struct ShipDefinition {
  // Basic parameters.
  int forceSide = 0;  // Force
  int shipID = 0;     // not an identity: most modules carry 1 (the module number tells ships apart)
  int shipType = 0;   // ShipType
  int shipSubType = 0;  // ShipSubType
  int shipLV = 1;
  int shipSubLV = 1;
  int fleetEfficiencyMax = 0;
  std::optional<std::string> iconTexture = std::nullopt;
  std::optional<std::string> imageTexture = std::nullopt;
  std::string lowModelFile = {};
  std::string normalModelFile = {};
  std::string highModelFile = {};
  std::string name = {};
  std::string name_jp = {};
  std::optional<std::string> caption = std::nullopt;
  std::optional<std::string> caption_jp = std::nullopt;
  int aloneType = 0;
  std::optional<int> userUnlock = std::nullopt;   // Truth
  std::optional<int> gachaTarget = std::nullopt;  // Truth
  std::optional<int> gachaRate = std::nullopt;
  std::optional<int> unitDollType = std::nullopt;  // UnitKind
  std::optional<std::string> achievementID = std::nullopt;

  // Status parameters.
  int shield = 0;
  int firepower = 0;
  std::optional<int> atkInterval = std::nullopt;
  std::optional<int> atkIntervalMax = std::nullopt;
  int fireCapacity = 0;
  int attackRange = 0;
  int strikingDistance = 0;
  int speed = 0;
  std::optional<int> mobilityRoll = std::nullopt;
  std::optional<int> mobilityPich = std::nullopt;
  std::optional<int> mobilityYaw = std::nullopt;
  std::optional<int> mobilitySpeed = std::nullopt;
  std::optional<double> lockOnAreaSizeRate = std::nullopt;
  std::optional<double> lockOnTimeRate = std::nullopt;
  std::optional<int> torpedoBulletNumMax = std::nullopt;
  std::optional<double> burstChargeRate = std::nullopt;
  std::optional<double> lockonChargeRate = std::nullopt;
  int recoveryRate = 0;  // what a supply ship restores

  // AI parameters: how often a computer-controlled ship of this type uses each attack.
  std::optional<double> shotBeamRate = std::nullopt;
  std::optional<double> lockOnBeamRate = std::nullopt;
  std::optional<double> torpedoRate = std::nullopt;
  std::optional<double> burstRate = std::nullopt;
  std::optional<double> screenOutAttackRate = std::nullopt;

  // Model parameters: material slots 00 to 07, or the single-material layout. (The families
  // are named as the modules name them, so their types are spelt with the namespace.)
  std::map<int, sortie::MaterialSlot> MaterialSlot = {};
  std::optional<double> modelAmbientR = std::nullopt;
  std::optional<double> modelAmbientG = std::nullopt;
  std::optional<double> modelAmbientB = std::nullopt;
  std::optional<double> modelDiffuseR = std::nullopt;
  std::optional<double> modelDiffuseG = std::nullopt;
  std::optional<double> modelDiffuseB = std::nullopt;
  std::optional<double> modelSpecularR = std::nullopt;
  std::optional<double> modelSpecularG = std::nullopt;
  std::optional<double> modelSpecularB = std::nullopt;
  double modelShininess = 0.0;
  double modelRaidus = 0.0;
  double modelAngleAddX = 0.0;  // a continual spin about each axis; 0 for ships
  double modelAngleAddY = 0.0;
  double modelAngleAddZ = 0.0;

  // Emission colours.
  std::optional<ColorSlot> EmissionColor00 = std::nullopt;
  std::optional<ColorSlot> EmissionColor01 = std::nullopt;
  std::optional<ColorSlot> EmissionColor02 = std::nullopt;
  std::optional<ColorSlot> EmissionColor03 = std::nullopt;
  std::optional<ColorSlot> EmissionColor04 = std::nullopt;

  // Gun batteries and flares: counts and records by index, as the module gives them.
  std::optional<int> BatteryPointMax = std::nullopt;
  std::map<int, sortie::BatteryPoint> BatteryPoint = {};
  std::optional<int> lensFlarePointMax = std::nullopt;
  std::map<int, LensFlarePoint> lensFlarePoint = {};
  std::optional<int> BurstFlarePointMax = std::nullopt;
  std::map<int, sortie::BurstFlarePoint> BurstFlarePoint = {};

  // Acquisition and upgrade.
  std::map<int, int> unlockPoint = {};  // GamePoint kind -> cost; kinds not named cost nothing
  std::optional<int> changeClassSol = std::nullopt;
  std::optional<int> unlockMissionID = std::nullopt;  // MissionId; MISSION_NONE: no condition

  // Unlock conditions of the attacker layout.
  std::optional<int> unlockType = std::nullopt;  // ShipUnlock
  std::optional<int> unlockMainLV = std::nullopt;
  std::optional<int> unlockSubLV = std::nullopt;
  std::optional<int> influencePoints = std::nullopt;
  std::optional<double> scarceResourcesPointRate = std::nullopt;
  std::optional<double> mineralResourcesPointRate = std::nullopt;
  std::optional<double> energyResourcePointRate = std::nullopt;
  std::optional<double> humanResourcesPointRate = std::nullopt;
  std::optional<double> honorPointRate = std::nullopt;
  std::optional<double> onlinePointRate = std::nullopt;

  // Information: figures shown about the ship.
  int width = 0;
  int height = 0;
  int totalLength = 0;
  int weight = 0;
  int accommodation = 0;
};

std::span<const RecordField<MaterialSlot>> FieldsOf(const MaterialSlot*);
std::span<const RecordField<BatteryPoint>> FieldsOf(const BatteryPoint*);
std::span<const RecordField<LensFlarePoint>> FieldsOf(const LensFlarePoint*);
std::span<const RecordField<BurstFlarePoint>> FieldsOf(const BurstFlarePoint*);
std::span<const RecordField<ShipDefinition>> FieldsOf(const ShipDefinition*);

// --- Reading a ship record ------------------------------------------------------------------

// The value a module assigned to a field, by the module's name: "shield", "EmissionColor00",
// and the names of indexed records and their fields, "BatteryPoint01", "modelAmbient00",
// "lensFlarePoint00". None for a field the module leaves out or a name the record lacks.
FieldValue ReadShipField(const ShipDefinition& ship, std::string_view name);
// The same, telling the two apart: none for a name that is no field of the record ("x00",
// "scale00", "sheild"), a value (None when the module leaves the field out) for a name that is.
std::optional<FieldValue> LookUpShipField(const ShipDefinition& ship, std::string_view name);

// The records of an indexed family that the engine reads: indices 00 to count - 1, in order,
// skipping the indices the module leaves out. A missing count (or one below 1) means none;
// records at or past the count are not read.
template <class R>
struct IndexedRecords {
  using Iterator = typename std::map<int, R>::const_iterator;  // to (index, record) pairs
  Iterator first;
  Iterator last;
  Iterator begin() const { return first; }
  Iterator end() const { return last; }
  bool empty() const { return first == last; }
  std::size_t size() const { return static_cast<std::size_t>(std::distance(first, last)); }
};

template <class R>
IndexedRecords<R> ReadIndexed(const std::map<int, R>& records, std::optional<int> count) {
  if (!count || *count < 1) return {records.end(), records.end()};
  return {records.lower_bound(0), records.lower_bound(*count)};
}

inline constexpr int kMaterialSlotCount = 8;  // slots 00 to 07

IndexedRecords<BatteryPoint> Batteries(const ShipDefinition& ship);
IndexedRecords<LensFlarePoint> LensFlares(const ShipDefinition& ship);
IndexedRecords<BurstFlarePoint> BurstFlares(const ShipDefinition& ship);
IndexedRecords<MaterialSlot> MaterialSlots(const ShipDefinition& ship);

// Material slots apply material by material; without them the nine single-material reals apply
// to the whole model.
bool UsesMaterialSlots(const ShipDefinition& ship);

// What unlocking the ship costs in one point kind (GamePoint); 0 for a kind not named.
int UnlockCost(const ShipDefinition& ship, int pointKind);

// The colour of a named unit colour, by its number in `define` (UNIT_EM_COLOR_0 to _3 are 0 to
// 3, UNIT_ENEMY_EM_COLOR_0 to _3 are 4 to 7); none for any other number.
std::optional<RgbColor> UnitColorPreset(int unitColor);
// The colour a slot shows: its own, or the preset of the unit colour it names.
std::optional<RgbColor> ResolveColor(const ColorSlot& slot);

// The values the engine uses for fields that a module leaves out. Fields whose absence means
// something (no achievement, no class change, no unlock cost or condition, which model layout)
// have no default and stay without a value.
struct ShipDefaults {
  int atkInterval = 10;  // when the module gives neither atkInterval nor atkIntervalMax
  int mobility = 100;    // mobilityRoll, mobilityPich, mobilityYaw, mobilitySpeed
  double lockOnAreaSizeRate = 1.0;
  double lockOnTimeRate = 1.0;
  int torpedoBulletNumMax = 0;  // a ship that names no torpedo store carries none
  double burstChargeRate = 1.0;
  double lockonChargeRate = 1.0;
  double aiRate = 1.0;  // each of the five AI rates
  int userUnlock = 0;   // FALSE
  int gachaTarget = 0;  // FALSE
  int gachaRate = 0;
  RgbColor emission = {0.0, 0.0, 0.0};  // an emission colour left out glows not at all
};
inline constexpr ShipDefaults kShipDefaults{};

// The record with every field that has a default filled in where the module left it out.
// `shipNumber` is the module's number (1005 for SHIP1005): textures left out are the ones named
// after it ("SHIP_1005.pvr", "SHIP_IMAGE_1005.pvr"). A ship that gives only atkIntervalMax
// fires at that interval.
ShipDefinition WithHostDefaults(const ShipDefinition& ship, int shipNumber);

// The caption a screen shows in a language: the English screen shows the Japanese caption while
// the English one is empty; none when the ship has no caption at all.
std::optional<std::string_view> CaptionToShow(const ShipDefinition& ship, bool english);

// --- The ship modules -------------------------------------------------------------------------

struct ShipModuleEntry {
  std::string_view path;  // "Ship/R_Ship/SHIP0001"
  int shipId;             // the SHIP_ID_ value the module defines: its four digits
  const ShipDefinition& (*record)();
};

// Every ship module, Federation ships first, each force in ascending ship id.
std::span<const ShipModuleEntry> ShipModules();

// The record of a SHIP_ID_ value, found by the module's number (never by `shipID`); null for a
// value that no module defines.
const ShipDefinition* FindShipRecord(int shipId);

}  // namespace sortie
