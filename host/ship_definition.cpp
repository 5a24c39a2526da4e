/*
 * Gives the rest of the program two ways to read a ship record: by a field's text name, and
 * through helpers that work out lists, costs, colours and captions. The FieldsOf tables tie each
 * name to its member, and LookUpShipField walks them, also taking apart names that end in a
 * two-digit index. The list helpers pair a family's map with its count and hand both to
 * ReadIndexed. WithHostDefaults fills gaps in a copy, whose colour slots ResolveColor can then
 * turn into RGB. Nothing here changes the ship passed in, and no call depends on an earlier one.
 */
#include "host/ship_definition.h"

#include <cstdio>

namespace sortie {

// The pointer only selects the overload and is never read, so callers may pass a typed null. These
// names also act as stems in LookUpShipField: a field added here at once makes its two-digit form,
// such as "modelTextureAlpha00", a valid name of a ship.
std::span<const RecordField<MaterialSlot>> FieldsOf(const MaterialSlot*) {
  // Static, because the returned span only points at the array; a local array would be gone by the
  // time the caller reads it. It is built once, on the first call.
  static const RecordField<MaterialSlot> fields[] = {
      Field<&MaterialSlot::modelAmbient>("modelAmbient", "UnitColor"),
      Field<&MaterialSlot::modelDiffuse>("modelDiffuse", "UnitColor"),
      Field<&MaterialSlot::modelSpecular>("modelSpecular", "UnitColor"),
      Field<&MaterialSlot::modelTextureAlpha>("modelTextureAlpha"),
  };
  return fields;
}

std::span<const RecordField<BatteryPoint>> FieldsOf(const BatteryPoint*) {
  static const RecordField<BatteryPoint> fields[] = {
      Field<&BatteryPoint::x>("x"),
      Field<&BatteryPoint::y>("y"),
      Field<&BatteryPoint::z>("z"),
      Field<&BatteryPoint::vecX>("vecX"),
      Field<&BatteryPoint::vecY>("vecY"),
      Field<&BatteryPoint::vecZ>("vecZ"),
      Field<&BatteryPoint::beamType>("beamType", "ShipBeam"),
      Field<&BatteryPoint::beamColor>("beamColor"),
      Field<&BatteryPoint::beamRadius>("beamRadius"),
      Field<&BatteryPoint::interval>("interval", "FirePattern"),
      Field<&BatteryPoint::fireRate>("fireRate"),
  };
  return fields;
}

std::span<const RecordField<LensFlarePoint>> FieldsOf(const LensFlarePoint*) {
  static const RecordField<LensFlarePoint> fields[] = {
      Field<&LensFlarePoint::type>("type", "LensFlare"),
      Field<&LensFlarePoint::x>("x"),
      Field<&LensFlarePoint::y>("y"),
      Field<&LensFlarePoint::z>("z"),
      Field<&LensFlarePoint::vecX>("vecX"),
      Field<&LensFlarePoint::vecY>("vecY"),
      Field<&LensFlarePoint::vecZ>("vecZ"),
      Field<&LensFlarePoint::color>("color"),
      Field<&LensFlarePoint::scale>("scale"),
  };
  return fields;
}

std::span<const RecordField<BurstFlarePoint>> FieldsOf(const BurstFlarePoint*) {
  static const RecordField<BurstFlarePoint> fields[] = {
      Field<&BurstFlarePoint::x>("x"),           Field<&BurstFlarePoint::y>("y"),
      Field<&BurstFlarePoint::z>("z"),           Field<&BurstFlarePoint::vecX>("vecX"),
      Field<&BurstFlarePoint::vecY>("vecY"),     Field<&BurstFlarePoint::vecZ>("vecZ"),
      Field<&BurstFlarePoint::color0>("color0"), Field<&BurstFlarePoint::color1>("color1"),
      Field<&BurstFlarePoint::scale>("scale"),
  };
  return fields;
}

// LookUpShipField compares against these strings, not the members' C++ names, so changing one
// changes which names a module can read. "MaterialSlot" is also spelled out as a literal in that
// function and must stay the same in both places. The five EmissionColor entries are separate
// fields, not a map: "EmissionColor04" is found whole, while "EmissionColor05" is no name at all.
std::span<const RecordField<ShipDefinition>> FieldsOf(const ShipDefinition*) {
  using S = ShipDefinition;
  static const RecordField<S> fields[] = {
      Field<&S::forceSide>("forceSide", "Force"),
      Field<&S::shipID>("shipID"),
      Field<&S::shipType>("shipType", "ShipType"),
      Field<&S::shipSubType>("shipSubType", "ShipSubType"),
      Field<&S::shipLV>("shipLV"),
      Field<&S::shipSubLV>("shipSubLV"),
      Field<&S::fleetEfficiencyMax>("fleetEfficiencyMax"),
      Field<&S::iconTexture>("iconTexture"),
      Field<&S::imageTexture>("imageTexture"),
      Field<&S::lowModelFile>("lowModelFile"),
      Field<&S::normalModelFile>("normalModelFile"),
      Field<&S::highModelFile>("highModelFile"),
      Field<&S::name>("name"),
      Field<&S::name_jp>("name_jp"),
      Field<&S::caption>("caption"),
      Field<&S::caption_jp>("caption_jp"),
      Field<&S::aloneType>("aloneType"),
      Field<&S::userUnlock>("userUnlock", "Truth"),
      Field<&S::gachaTarget>("gachaTarget", "Truth"),
      Field<&S::gachaRate>("gachaRate"),
      Field<&S::unitDollType>("unitDollType", "UnitKind"),
      Field<&S::achievementID>("achievementID"),

      Field<&S::shield>("shield"),
      Field<&S::firepower>("firepower"),
      Field<&S::atkInterval>("atkInterval"),
      Field<&S::atkIntervalMax>("atkIntervalMax"),
      Field<&S::fireCapacity>("fireCapacity"),
      Field<&S::attackRange>("attackRange"),
      Field<&S::strikingDistance>("strikingDistance"),
      Field<&S::speed>("speed"),
      Field<&S::mobilityRoll>("mobilityRoll"),
      Field<&S::mobilityPich>("mobilityPich"),
      Field<&S::mobilityYaw>("mobilityYaw"),
      Field<&S::mobilitySpeed>("mobilitySpeed"),
      Field<&S::lockOnAreaSizeRate>("lockOnAreaSizeRate"),
      Field<&S::lockOnTimeRate>("lockOnTimeRate"),
      Field<&S::torpedoBulletNumMax>("torpedoBulletNumMax"),
      Field<&S::burstChargeRate>("burstChargeRate"),
      Field<&S::lockonChargeRate>("lockonChargeRate"),
      Field<&S::recoveryRate>("recoveryRate"),

      Field<&S::shotBeamRate>("shotBeamRate"),
      Field<&S::lockOnBeamRate>("lockOnBeamRate"),
      Field<&S::torpedoRate>("torpedoRate"),
      Field<&S::burstRate>("burstRate"),
      Field<&S::screenOutAttackRate>("screenOutAttackRate"),

      Field<&S::MaterialSlot>("MaterialSlot"),
      Field<&S::modelAmbientR>("modelAmbientR"),
      Field<&S::modelAmbientG>("modelAmbientG"),
      Field<&S::modelAmbientB>("modelAmbientB"),
      Field<&S::modelDiffuseR>("modelDiffuseR"),
      Field<&S::modelDiffuseG>("modelDiffuseG"),
      Field<&S::modelDiffuseB>("modelDiffuseB"),
      Field<&S::modelSpecularR>("modelSpecularR"),
      Field<&S::modelSpecularG>("modelSpecularG"),
      Field<&S::modelSpecularB>("modelSpecularB"),
      Field<&S::modelShininess>("modelShininess"),
      Field<&S::modelRaidus>("modelRaidus"),
      Field<&S::modelAngleAddX>("modelAngleAddX"),
      Field<&S::modelAngleAddY>("modelAngleAddY"),
      Field<&S::modelAngleAddZ>("modelAngleAddZ"),

      Field<&S::EmissionColor00>("EmissionColor00", "UnitColor"),
      Field<&S::EmissionColor01>("EmissionColor01", "UnitColor"),
      Field<&S::EmissionColor02>("EmissionColor02", "UnitColor"),
      Field<&S::EmissionColor03>("EmissionColor03", "UnitColor"),
      Field<&S::EmissionColor04>("EmissionColor04", "UnitColor"),

      Field<&S::BatteryPointMax>("BatteryPointMax"),
      Field<&S::BatteryPoint>("BatteryPoint"),
      Field<&S::lensFlarePointMax>("lensFlarePointMax"),
      Field<&S::lensFlarePoint>("lensFlarePoint"),
      Field<&S::BurstFlarePointMax>("BurstFlarePointMax"),
      Field<&S::BurstFlarePoint>("BurstFlarePoint"),

      // Keyed by GamePoint kind.
      Field<&S::unlockPoint>("unlockPoint", "GamePoint"),
      Field<&S::changeClassSol>("changeClassSol"),
      Field<&S::unlockMissionID>("unlockMissionID", "MissionId"),

      Field<&S::unlockType>("unlockType", "ShipUnlock"),
      Field<&S::unlockMainLV>("unlockMainLV"),
      Field<&S::unlockSubLV>("unlockSubLV"),
      Field<&S::influencePoints>("influencePoints"),
      Field<&S::scarceResourcesPointRate>("scarceResourcesPointRate"),
      Field<&S::mineralResourcesPointRate>("mineralResourcesPointRate"),
      Field<&S::energyResourcePointRate>("energyResourcePointRate"),
      Field<&S::humanResourcesPointRate>("humanResourcesPointRate"),
      Field<&S::honorPointRate>("honorPointRate"),
      Field<&S::onlinePointRate>("onlinePointRate"),

      Field<&S::width>("width"),
      Field<&S::height>("height"),
      Field<&S::totalLength>("totalLength"),
      Field<&S::weight>("weight"),
      Field<&S::accommodation>("accommodation"),
  };
  return fields;
}

// Tells two kinds of miss apart: nullopt means the record has no such name, while an empty
// FieldValue means the name is valid but this ship holds nothing under it. The exact name is tried
// first, so fields whose own names end in digits are not split into stem and index.
std::optional<FieldValue> LookUpShipField(const ShipDefinition& ship, std::string_view name) {
  if (const RecordField<ShipDefinition>* field = FindField<ShipDefinition>(name)) {
    return field->get(ship);
  }
  // An indexed name: a stem and a two-digit index. The stem names either a family
  // ("BatteryPoint01") or a field of a material slot ("modelAmbient00"), the one family whose
  // fields a module names one by one; "x00" or "scale00" is no name of the record.
  const std::size_t size = name.size();
  // Compares characters directly because std::isdigit is undefined for negative char values, which
  // non-ASCII text can produce.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // The size test must come first: it keeps size - 2 from wrapping below zero and guarantees a
  // stem of at least one character. Only the last two characters count as the index, so
  // "BatteryPoint100" splits into "BatteryPoint1" and 0, and finds no family.
  if (size < 3 || !isDigit(name[size - 1]) || !isDigit(name[size - 2])) return std::nullopt;
  const std::string_view stem = name.substr(0, size - 2);
  // For "BatteryPoint12" this gives 1 * 10 + 2 = 12, so the index runs from 0 to 99.
  const long long index = (name[size - 2] - '0') * 10 + (name[size - 1] - '0');
  const bool slotField = FindField<MaterialSlot>(stem) != nullptr;
  for (const RecordField<ShipDefinition>& field :
       FieldsOf(static_cast<const ShipDefinition*>(nullptr))) {
    const bool family = field.name == stem;
    // Two kinds of field pass: the one the stem names, and, when the stem is a slot's field, the
    // map of slots itself. "modelAmbient00" thus goes to "MaterialSlot", entry 0, member
    // "modelAmbient".
    if (!family && !(slotField && field.name == "MaterialSlot")) continue;
    // Kept in a named local because the loop below refers into its entries; iterating over a
    // member of the temporary would leave those references dangling.
    const FieldValue records = field.get(ship);
    // A stem can also match a plain field: "mobilityRoll01" matches "mobilityRoll", which holds a
    // number and no entries. Such a name is passed over and ends as nullopt.
    if (records.kind != FieldValue::Kind::Map) continue;
    for (const auto& [key, value] : records.entries) {
      if (key != index) continue;
      // A family name yields the whole record under that index; a slot's field name goes one level
      // deeper, and a slot without that member reads as empty.
      if (family) return value;
      const FieldValue* member = value.Find(stem);
      return member ? *member : FieldValue{};
    }
    // The family exists but has no entry at this index, so the name is valid and its value empty.
    return FieldValue{};
  }
  return std::nullopt;
}

// Folds both kinds of miss into an empty value; use LookUpShipField where an unknown name must be
// told from an unset one.
FieldValue ReadShipField(const ShipDefinition& ship, std::string_view name) {
  return LookUpShipField(ship, name).value_or(FieldValue{});
}

IndexedRecords<BatteryPoint> Batteries(const ShipDefinition& ship) {
  return ReadIndexed(ship.BatteryPoint, ship.BatteryPointMax);
}
IndexedRecords<LensFlarePoint> LensFlares(const ShipDefinition& ship) {
  return ReadIndexed(ship.lensFlarePoint, ship.lensFlarePointMax);
}
IndexedRecords<BurstFlarePoint> BurstFlares(const ShipDefinition& ship) {
  return ReadIndexed(ship.BurstFlarePoint, ship.BurstFlarePointMax);
}
// Unlike the other three families, the slot count is a constant of the host and not a field of the
// ship.
IndexedRecords<MaterialSlot> MaterialSlots(const ShipDefinition& ship) {
  return ReadIndexed(ship.MaterialSlot, kMaterialSlotCount);
}

// Asks the list from MaterialSlots instead of the raw map, so the answer agrees with what a caller
// of MaterialSlots will get.
bool UsesMaterialSlots(const ShipDefinition& ship) {
  return !MaterialSlots(ship).empty();
}

// A point kind without an entry costs 0, which the result does not distinguish from a stored 0.
// The lookup uses find because operator[] would insert the missing kind and does not work on a
// const map.
int UnlockCost(const ShipDefinition& ship, int pointKind) {
  const auto found = ship.unlockPoint.find(pointKind);
  return found == ship.unlockPoint.end() ? 0 : found->second;
}

std::optional<RgbColor> UnitColorPreset(int unitColor) {
  // Federation variants 1 to 4, then Empire variants 1 to 4: the glow that tells the variants
  // of a family apart. Empire glows match the flare colours of their variants.
  static constexpr RgbColor kPresets[] = {
      {0.05, 0.15, 0.40},  // UNIT_EM_COLOR_0: blue
      {0.00, 0.30, 0.30},  // UNIT_EM_COLOR_1: teal
      {0.35, 0.28, 0.05},  // UNIT_EM_COLOR_2: gold
      {0.30, 0.06, 0.35},  // UNIT_EM_COLOR_3: violet
      {0.05, 0.30, 0.05},  // UNIT_ENEMY_EM_COLOR_0: green
      {0.35, 0.08, 0.02},  // UNIT_ENEMY_EM_COLOR_1: orange
      {0.35, 0.02, 0.08},  // UNIT_ENEMY_EM_COLOR_2: crimson
      {0.15, 0.40, 0.15},  // UNIT_ENEMY_EM_COLOR_3: pale green
  };
  // Valid numbers are 0 to 7, the enemy half starting at 4: 5 gives the orange preset, while -1
  // and 8 give nullopt. The size is cast to int so that the comparison stays signed.
  if (unitColor < 0 || unitColor >= static_cast<int>(std::size(kPresets))) return std::nullopt;
  return kPresets[unitColor];
}

// A slot holds either its own RGB colour or a preset number. The number is read only after the
// colour has been ruled out, since std::get throws on the wrong alternative. An unknown preset
// number gives nullopt, so callers need a fallback.
std::optional<RgbColor> ResolveColor(const ColorSlot& slot) {
  if (const RgbColor* own = std::get_if<RgbColor>(&slot)) return *own;
  return UnitColorPreset(std::get<int>(slot));
}

// Works on a copy and leaves set fields alone. Fields not named below stay unset, so readers must
// still check those.
ShipDefinition WithHostDefaults(const ShipDefinition& ship, int shipNumber) {
  const ShipDefaults& d = kShipDefaults;
  ShipDefinition r = ship;
  // Tests whether the optional holds a value, not what the value is: a mobility explicitly set to
  // 0 stays 0.
  const auto fill = [](auto& field, const auto& value) {
    if (!field) field = value;
  };

  char number[16];
  // Pads to at least four digits: 7 gives "SHIP_0007.pvr", and 12345 keeps all five. The buffer
  // has room for any 32-bit int with its sign and terminator.
  std::snprintf(number, sizeof number, "%04d", shipNumber);
  fill(r.iconTexture, "SHIP_" + std::string(number) + ".pvr");
  fill(r.imageTexture, "SHIP_IMAGE_" + std::string(number) + ".pvr");
  fill(r.userUnlock, d.userUnlock);
  fill(r.gachaTarget, d.gachaTarget);
  fill(r.gachaRate, d.gachaRate);

  // A missing interval takes the ship's own maximum before the general default: with
  // atkIntervalMax at 90 and no atkInterval, the result is 90. The maximum itself is not filled
  // in.
  fill(r.atkInterval, r.atkIntervalMax.value_or(d.atkInterval));
  // The list holds pointers so that fill writes into r; a list of the optionals themselves would
  // hold copies.
  for (std::optional<int>* mobility :
       {&r.mobilityRoll, &r.mobilityPich, &r.mobilityYaw, &r.mobilitySpeed}) {
    fill(*mobility, d.mobility);
  }
  fill(r.lockOnAreaSizeRate, d.lockOnAreaSizeRate);
  fill(r.lockOnTimeRate, d.lockOnTimeRate);
  fill(r.torpedoBulletNumMax, d.torpedoBulletNumMax);
  fill(r.burstChargeRate, d.burstChargeRate);
  fill(r.lockonChargeRate, d.lockonChargeRate);
  for (std::optional<double>* rate :
       {&r.shotBeamRate, &r.lockOnBeamRate, &r.torpedoRate, &r.burstRate, &r.screenOutAttackRate}) {
    fill(*rate, d.aiRate);
  }

  for (std::optional<ColorSlot>* emission :
       {&r.EmissionColor00, &r.EmissionColor01, &r.EmissionColor02, &r.EmissionColor03,
        &r.EmissionColor04}) {
    fill(*emission, ColorSlot(d.emission));
  }
  return r;
}

// English text wins only if it is not empty. Otherwise the Japanese caption is used, even an empty
// one, and then the plain caption whatever the language; nullopt means the ship has neither. The
// view is made straight from the ship's fields, so keep the ship alive while using it and don't
// pass a temporary, such as the direct result of WithHostDefaults.
std::optional<std::string_view> CaptionToShow(const ShipDefinition& ship, bool english) {
  if (english && ship.caption && !ship.caption->empty()) return *ship.caption;
  if (ship.caption_jp) return *ship.caption_jp;
  if (ship.caption) return *ship.caption;
  return std::nullopt;
}

}  // namespace sortie
