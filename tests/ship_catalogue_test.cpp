// The ship catalogue: how the engine reads a ship record (indexed families, colour slots,
// packed colours, defaults), the rosters' particular records, every ship that a mission places,
// and the text view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Resoruces/Script/Ship/ShipSettings.h"
#include "Resoruces/Script/define.h"
#include "data/field_json.h"
#include "data/ship_text.h"
#include "host/define_names.h"
#include "host/ship_definition.h"

namespace sortie {
namespace {

// Checks ship records in widening steps: small records built in place, then chosen records fetched
// by id, then the whole module list, and last the text rendering. Indexed families pass through
// walks such as Batteries and MaterialSlots, whose keyed results Indices reduces to slot numbers
// for comparison. Single fields are read by name through LookUpShipField and ReadShipField, and
// round trips go out through ToFieldValue or JSON and back into an empty record. Records come as
// the module assigned them; host defaults appear only where a test calls WithHostDefaults. The
// tests hand no results to one another, so they can run in any order.
const ShipDefinition& Ship(int shipId) {
  const ShipDefinition* ship = FindShipRecord(shipId);
  // ADD_FAILURE marks the test failed but lets it run on; the fatal ASSERT macros do not compile
  // in a function that returns a value.
  if (ship == nullptr) ADD_FAILURE() << "no record for ship id " << shipId;
  // Static, so that the reference handed back for a missing id still points to a live object after
  // the return.
  static const ShipDefinition none{};
  return ship ? *ship : none;
}

// A template because each family walk yields a different record type. The walk's own order is
// kept, so the expected lists check the order as well as the members.
template <class Records>
std::vector<int> Indices(const Records& records) {
  std::vector<int> out;
  for (const auto& [index, record] : records)
    out.push_back(index);
  return out;
}

// NamesRecordsThatTheEngineDoesNotRead looks for this default colour in the text view, so a new
// default must be changed there too.
BatteryPoint Gun(std::uint32_t color = 0xff00ff00) {
  return BatteryPoint{.beamColor = color};
}

// --- The reader, on small records ---------------------------------------------------------

TEST(ShipReader, WalksIndicesFromZeroToCountSkippingGapsAndIgnoringRecordsPastTheCount) {
  // The count is a bound on the index, not a number of records. With BatteryPointMax 4 the walk
  // tries 0 to 3: slot 1 is a gap, and slots 4 and 9 lie past the end, which leaves 0, 2 and 3.
  const ShipDefinition ship{
      .BatteryPointMax = 4,
      .BatteryPoint = {{0, Gun()}, {2, Gun()}, {3, Gun()}, {4, Gun()}, {9, Gun()}},
      .lensFlarePoint = {{0, LensFlarePoint{}}, {1, LensFlarePoint{}}},  // no count
      .BurstFlarePointMax = 0,
      .BurstFlarePoint = {{0, BurstFlarePoint{}}},
  };
  EXPECT_EQ(Indices(Batteries(ship)), (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(LensFlares(ship).empty());   // records without a count are none
  EXPECT_TRUE(BurstFlares(ship).empty());  // a count of 0 reads nothing

  // Reading by name gives what the module assigned, read by the walk or not.
  EXPECT_TRUE(ReadShipField(ship, "BatteryPoint09").HasValue());
  EXPECT_FALSE(ReadShipField(ship, "BatteryPoint01").HasValue());
  EXPECT_EQ(ReadShipField(ship, "BatteryPointMax").integer, 4);
  EXPECT_FALSE(ReadShipField(ship, "lensFlarePointMax").HasValue());

  // A negative count must behave like 0. Were it converted to an unsigned bound, the gun at slot 0
  // would be read.
  const ShipDefinition negative{.BatteryPointMax = -1, .BatteryPoint = {{0, Gun()}}};
  EXPECT_TRUE(Batteries(negative).empty());
}

TEST(ShipReader, MaterialSlotsAreReadFrom00To07) {
  ShipDefinition ship;
  // Slot 8 is the first index past the fixed range. Material slots have no count field, so the
  // limit comes from the reader itself.
  for (int slot : {0, 3, 7, 8})
    ship.MaterialSlot[slot] = MaterialSlot{.modelTextureAlpha = 1.0};
  EXPECT_EQ(Indices(MaterialSlots(ship)), (std::vector<int>{0, 3, 7}));
  EXPECT_TRUE(UsesMaterialSlots(ship));
  // A modelAmbientR on the ship itself belongs to the single-material layout and must not count as
  // a slot.
  EXPECT_FALSE(UsesMaterialSlots(ShipDefinition{.modelAmbientR = 1.0}));
}

TEST(ShipReader, ColourSlotHoldsAPresetOrItsOwnColourAndKeepsWhichOnReload) {
  const ShipDefinition ship{
      .MaterialSlot = {{0, {.modelAmbient = UNIT_ENEMY_EM_COLOR_2}}},
      .EmissionColor00 = UNIT_EM_COLOR_1,
      .EmissionColor01 = RgbColor{1.8, 0.5, 0.0},  // above 1.0 stays as it stands
  };
  EXPECT_EQ(ResolveColor(*ship.EmissionColor00), UnitColorPreset(UNIT_EM_COLOR_1));
  EXPECT_EQ(ResolveColor(*ship.EmissionColor01), (RgbColor{1.8, 0.5, 0.0}));
  EXPECT_EQ(ResolveColor(*ship.MaterialSlot.at(0).modelAmbient),
            UnitColorPreset(UNIT_ENEMY_EM_COLOR_2));
  // A number without a preset gives an empty optional instead of some fallback colour, so callers
  // have to test the result before using it.
  EXPECT_FALSE(ResolveColor(ColorSlot(8)).has_value());
  EXPECT_FALSE(ResolveColor(ColorSlot(-1)).has_value());

  // By name: a named colour reads as its number in family UnitColor, an RgbColor as a record.
  const FieldValue exported = ToFieldValue(ship);
  const FieldValue* named = exported.Find("EmissionColor00");
  // Fatal, because Find returns a null pointer for an absent field and the next lines dereference
  // it.
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->kind, FieldValue::Kind::Int);
  EXPECT_EQ(named->family, "UnitColor");
  EXPECT_EQ(ReadShipField(ship, "EmissionColor01").Find("r")->real, 1.8);
  // The two digits at the end of the name select the slot: "modelAmbient00" reads modelAmbient of
  // MaterialSlot[0].
  EXPECT_EQ(ReadShipField(ship, "modelAmbient00").integer, UNIT_ENEMY_EM_COLOR_2);
  // Two kinds of absence read alike: slot 0 exists but its modelDiffuse was not set, while slot 1
  // does not exist at all.
  EXPECT_FALSE(ReadShipField(ship, "modelDiffuse00").HasValue());
  EXPECT_FALSE(ReadShipField(ship, "modelAmbient01").HasValue());
  // Only names of the record: the fields of a material slot by index, not those of other
  // families' records ("x00"), nor a misspelling.
  const ShipDefinition& first = Ship(SHIP_ID_1001);
  EXPECT_TRUE(LookUpShipField(first, "BatteryPoint01").has_value());
  EXPECT_TRUE(LookUpShipField(first, "lensFlarePoint00").has_value());
  EXPECT_TRUE(LookUpShipField(first, "modelAmbient07").has_value());  // a name, without value
  for (const char* name : {"x00", "scale00", "color000", "vecZ01", "sheild", "modelAmbient"}) {
    // LookUpShipField tells whether the name exists, ReadShipField whether it has a value. Only
    // the lookup can tell a misspelling from a field left unset, as "modelAmbient07" above shows.
    EXPECT_FALSE(LookUpShipField(first, name).has_value()) << name;
    EXPECT_FALSE(ReadShipField(first, name).HasValue()) << name;
  }

  ShipDefinition back;
  ASSERT_TRUE(FromFieldValue(ToFieldValue(ship), back));
  // std::get throws when the slot holds the other alternative, so a reload that turned the preset
  // number into its RGB values would fail here even though the colour looked the same.
  EXPECT_EQ(std::get<int>(*back.EmissionColor00), UNIT_EM_COLOR_1);
  EXPECT_EQ(std::get<RgbColor>(*back.EmissionColor01).r, 1.8);
  EXPECT_EQ(std::get<int>(*back.MaterialSlot.at(0).modelAmbient), UNIT_ENEMY_EM_COLOR_2);
}

TEST(ShipReader, EightDistinctPresetsOneForEachUnitColour) {
  std::vector<RgbColor> seen;
  for (const NamedValue& colour : FamilyMembers(Family::UnitColor)) {
    const std::optional<RgbColor> preset = UnitColorPreset(colour.value);
    ASSERT_TRUE(preset.has_value()) << colour.name;
    // Each preset is compared with those before it, so every pair is covered once. Two unit
    // colours with the same values would look alike on screen.
    for (const RgbColor& other : seen)
      EXPECT_FALSE(other == *preset) << colour.name;
    seen.push_back(*preset);
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST(ShipReader, PackedColourAboveSignedRangeSurvivesExportAndReload) {
  const ShipDefinition ship{
      .BatteryPointMax = 1,
      .BatteryPoint = {{0, Gun(0xff0000ffu)}},
      .lensFlarePointMax = 1,
      .lensFlarePoint = {{0, LensFlarePoint{.color = 0xffffffffu}}},
  };
  const FieldValue value = ToFieldValue(ship);
  // 0xff0000ff is 4278190335, above the signed 32-bit limit of 2147483647, so the exported integer
  // has to be wider than 32 bits to stay positive.
  EXPECT_EQ(ReadShipField(ship, "BatteryPoint00").Find("beamColor")->integer, 0xff0000ffLL);

  ShipDefinition back;
  ASSERT_TRUE(FromFieldValue(value, back));
  EXPECT_EQ(back.BatteryPoint.at(0).beamColor, 0xff0000ffu);
  EXPECT_EQ(back.lensFlarePoint.at(0).color, 0xffffffffu);

  // A colour that does not fit 32 unsigned bits is refused, not wrapped.
  FieldValue bad = value;
  // The edit works on a copy of the export that has just reloaded well, so the altered colour is
  // the only reason for a refusal. If a field name here stopped matching, nothing would be altered
  // and the expectation below would fail.
  for (auto& [name, field] : bad.fields) {
    if (name != "BatteryPoint") continue;
    // Entry 0 is the gun at slot 00, the only one in this record.
    for (auto& [gunField, gunValue] : field.entries[0].value.fields) {
      if (gunField == "beamColor") gunValue.integer = -16776961;  // 0xff0000ff as signed
    }
  }
  EXPECT_FALSE(FromFieldValue(bad, back));
}

TEST(ShipReader, DefaultsFillOnlyWhatTheModuleLeftOut) {
  const ShipDefinition module{
      .atkIntervalMax = 200,
      .mobilityPich = 40,
      .lockOnAreaSizeRate = 0.8,
      .EmissionColor00 = UNIT_EM_COLOR_0,
  };
  const ShipDefinition ship = WithHostDefaults(module, 7);
  // The module gave atkIntervalMax 200 and no atkInterval, so the maximum is taken over. With
  // neither set, as in the empty record further down, the host's own default applies.
  EXPECT_EQ(ship.atkInterval, 200);  // fires at its maximum interval
  EXPECT_EQ(ship.mobilityPich, 40);
  // Roll is filled in although pitch was given: the two mobility fields are defaulted separately.
  EXPECT_EQ(ship.mobilityRoll, kShipDefaults.mobility);
  EXPECT_EQ(ship.lockOnAreaSizeRate, 0.8);
  EXPECT_EQ(ship.lockOnTimeRate, kShipDefaults.lockOnTimeRate);
  EXPECT_EQ(ship.torpedoBulletNumMax, 0);
  EXPECT_EQ(ship.shotBeamRate, kShipDefaults.aiRate);
  // The file name comes from the id passed in, padded to four digits: 7 becomes 0007.
  EXPECT_EQ(ship.iconTexture, "SHIP_0007.pvr");
  EXPECT_EQ(ship.imageTexture, "SHIP_IMAGE_0007.pvr");
  EXPECT_EQ(std::get<int>(*ship.EmissionColor00), UNIT_EM_COLOR_0);
  EXPECT_EQ(std::get<RgbColor>(*ship.EmissionColor04), kShipDefaults.emission);
  EXPECT_EQ(WithHostDefaults(ShipDefinition{}, 1).atkInterval, kShipDefaults.atkInterval);

  // Absence that means something stays absence.
  EXPECT_FALSE(ship.achievementID || ship.changeClassSol || ship.unlockMissionID ||
               ship.unlockType || ship.BatteryPointMax || ship.modelAmbientR);
  // A ship without unlock costs costs 0 in any currency asked for here, so the caller needs no
  // separate check for a missing entry.
  EXPECT_EQ(UnlockCost(ship, GAME_POINT_CREDIT), 0);
}

TEST(ShipReader, EnglishScreenShowsTheJapaneseCaptionWhileTheEnglishOneIsEmpty) {
  const ShipDefinition both{.caption = "", .caption_jp = "日本語"};
  EXPECT_EQ(CaptionToShow(both, true), "日本語");
  EXPECT_EQ(CaptionToShow(both, false), "日本語");
  const ShipDefinition english{.caption = "English", .caption_jp = "日本語"};
  EXPECT_EQ(CaptionToShow(english, true), "English");
  // With neither caption set there is no text to fall back on, and the result is an empty
  // optional, not an empty string.
  EXPECT_FALSE(CaptionToShow(ShipDefinition{}, true).has_value());
}

// --- The rosters ----------------------------------------------------------------------------

TEST(ShipRoster, Ship0001ReadsSixBatteriesFourBurstFlaresEightMaterialsAndNoLensFlare) {
  const ShipDefinition& ship = Ship(SHIP_ID_0001);
  // BatteryPointMax is 7 for this ship, as the text view test shows, so the walk covers 0 to 6.
  // Slot 00 is a gap, which leaves six guns.
  EXPECT_EQ(Indices(Batteries(ship)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(LensFlares(ship).empty());
  EXPECT_EQ(Indices(BurstFlares(ship)), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Indices(MaterialSlots(ship)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(ship.shipID, 0);
  EXPECT_EQ(UnlockCost(ship, GAME_POINT_CREDIT), 500);
  EXPECT_EQ(UnlockCost(ship, GAME_POINT_OTHER_MATERIAL_01), 0);

  // The Myoenir carries a second pair of torpedo tubes, slots 07 and 08.
  std::vector<int> torpedoes;
  for (const auto& [slot, gun] : Batteries(Ship(SHIP_ID_0005))) {
    // A torpedo tube is recognised by its interval, which holds the marker SP_TORPEDO.
    if (gun.interval == SP_TORPEDO) torpedoes.push_back(slot);
  }
  EXPECT_EQ(torpedoes, (std::vector<int>{5, 6, 7, 8}));
}

TEST(ShipRoster, Ship1005IsTheAttackerLayout) {
  const ShipDefinition& ship = Ship(SHIP_ID_1005);
  EXPECT_EQ(Indices(Batteries(ship)), (std::vector<int>{0, 1}));
  EXPECT_TRUE(LensFlares(ship).empty());
  EXPECT_TRUE(BurstFlares(ship).empty());
  EXPECT_EQ(ship.atkIntervalMax, 200);
  // Ship() gives the record before WithHostDefaults, so these read as absent. Writing defaults
  // into the stored record would break this check and hide what the module left out.
  for (const char* name : {"atkInterval", "mobilityRoll", "mobilityPich", "lockOnAreaSizeRate",
                           "torpedoBulletNumMax", "burstChargeRate", "lockonChargeRate"}) {
    EXPECT_FALSE(ReadShipField(ship, name).HasValue()) << name;
  }
  EXPECT_EQ(ship.unlockType, SHIP_UNLOCK_CHARGE);
  EXPECT_EQ(ship.unlockSubLV, ship.shipSubLV);
}

TEST(ShipRoster, Ship1002UsesTheSingleMaterialLayout) {
  // In this layout the model colours are fields of the ship itself, such as modelSpecularB, so the
  // names with a slot number have no value.
  const ShipDefinition& ship = Ship(SHIP_ID_1002);
  EXPECT_FALSE(UsesMaterialSlots(ship));
  EXPECT_FALSE(ReadShipField(ship, "modelAmbient00").HasValue());
  EXPECT_EQ(ReadShipField(ship, "modelSpecularB").real, 1.0);
  EXPECT_TRUE(UsesMaterialSlots(Ship(SHIP_ID_1001)));
}

TEST(ShipRoster, Ship0002CarriesNoTexturesAndTheHostFallsBackToItsNumber) {
  EXPECT_FALSE(ReadShipField(Ship(SHIP_ID_0002), "iconTexture").HasValue());
  EXPECT_FALSE(ReadShipField(Ship(SHIP_ID_0002), "imageTexture").HasValue());
  EXPECT_EQ(Ship(SHIP_ID_0003).iconTexture, "SHIP_0003.pvr");
  // The record stays without a texture; only the copy that WithHostDefaults returns has one, built
  // from the id.
  EXPECT_EQ(WithHostDefaults(Ship(SHIP_ID_0002), SHIP_ID_0002).iconTexture, "SHIP_0002.pvr");
}

TEST(ShipRoster, Ship1001HasANamedAmbientAndAnExplicitEmission) {
  const ShipDefinition& ship = Ship(SHIP_ID_1001);
  EXPECT_EQ(std::get<int>(*ship.MaterialSlot.at(0).modelAmbient), UNIT_ENEMY_EM_COLOR_0);
  EXPECT_EQ(std::get<RgbColor>(*ship.EmissionColor00), (RgbColor{0.05, 0.15, 0.0}));
  EXPECT_EQ(std::get<int>(*Ship(SHIP_ID_1002).EmissionColor00), UNIT_ENEMY_EM_COLOR_1);
}

TEST(ShipRoster, ShipIdValueIsSharedButTheShipsStayDistinct) {
  int carryOne = 0;
  std::set<std::string> names;
  // Addresses are collected to show that no two ids lead to the same object, which equal or
  // different names alone would not prove.
  std::set<const ShipDefinition*> records;
  for (int number = 1; number <= 12; ++number) {
    // Each pass takes one ship from either side, such as 5 and 1005, so twelve passes visit 24
    // ships.
    for (int shipId : {number, 1000 + number}) {
      const ShipDefinition& ship = Ship(shipId);
      carryOne += ship.shipID == 1;
      names.insert(ship.name);
      records.insert(&ship);
    }
  }
  // Ship 0001 is the exception, with shipID 0. The field therefore cannot serve as a key; lookups
  // go by the module's id.
  EXPECT_EQ(carryOne, 23);
  EXPECT_EQ(names.size(), 24u);
  EXPECT_EQ(records.size(), 24u);
}

TEST(ShipRoster, OnlyShip0008CarriesTheAchievementSetting) {
  for (const ShipModuleEntry& module : ShipModules()) {
    const ShipDefinition& ship = module.record();
    if (module.shipId == SHIP_ID_0008) {
      EXPECT_EQ(ship.achievementID, script::kMyoenirTypeIVAchievementID);
      // The length is checked apart from the constant, so an edit to the constant that changes its
      // length is noticed as well.
      EXPECT_EQ(ship.achievementID->size(), 18u);
    } else {
      EXPECT_FALSE(ship.achievementID.has_value()) << module.path;
    }
  }
}

TEST(ShipRoster, FirstVariantsCarryUnlockCostsAndFourthVariantsNoClassChange) {
  for (int shipId : {SHIP_ID_0001, SHIP_ID_0005, SHIP_ID_0009}) {
    EXPECT_EQ(Ship(shipId).userUnlock, TRUE);
    EXPECT_EQ(Ship(shipId).gachaRate, 40);
    EXPECT_EQ(Ship(shipId).unlockPoint.size(), 4u);
  }
  // An unset mission and one set to MISSION_NONE are different states. An empty optional never
  // equals a value, so the next line passes only if the field was really assigned.
  EXPECT_FALSE(Ship(SHIP_ID_0009).unlockMissionID.has_value());
  EXPECT_EQ(Ship(SHIP_ID_0005).unlockMissionID, MISSION_NONE);
  for (int shipId : {SHIP_ID_0004, SHIP_ID_0008, SHIP_ID_0012}) {
    EXPECT_FALSE(Ship(shipId).changeClassSol.has_value());
    EXPECT_TRUE(Ship(shipId).unlockPoint.empty());
  }
  EXPECT_EQ(Ship(SHIP_ID_0003).changeClassSol, 5);
}

// --- The whole catalogue --------------------------------------------------------------------

// Every ship id that a mission places, directly or through a ship-ID table of any level.
constexpr int kShipsThatMissionsPlace[] = {
    SHIP_ID_0001, SHIP_ID_0021, SHIP_ID_0022, SHIP_ID_0023, SHIP_ID_0024, SHIP_ID_0037,
    SHIP_ID_0149, SHIP_ID_1001, SHIP_ID_1002, SHIP_ID_1003, SHIP_ID_1004, SHIP_ID_1005,
    SHIP_ID_1006, SHIP_ID_1007, SHIP_ID_1008, SHIP_ID_1009, SHIP_ID_1010, SHIP_ID_1011,
    SHIP_ID_1012, SHIP_ID_1021, SHIP_ID_1022, SHIP_ID_1023, SHIP_ID_1024, SHIP_ID_1025,
    SHIP_ID_1037, SHIP_ID_1038, SHIP_ID_1039, SHIP_ID_1040, SHIP_ID_1041, SHIP_ID_1042,
    SHIP_ID_1043, SHIP_ID_1044, SHIP_ID_1049, SHIP_ID_1050, SHIP_ID_1060, SHIP_ID_1065,
    SHIP_ID_1070, SHIP_ID_1073,
};

TEST(ShipCatalogue, EveryShipThatAMissionPlacesHasARecord) {
  for (int shipId : kShipsThatMissionsPlace) {
    EXPECT_NE(FindShipRecord(shipId), nullptr) << shipId;
  }
  // Goes beyond the list above: every id that has a name must have a record, so a new ShipId name
  // needs its module too.
  for (const NamedValue& id : FamilyMembers(Family::ShipId)) {
    EXPECT_NE(FindShipRecord(id.value), nullptr) << id.name;
  }
  EXPECT_EQ(FindShipRecord(0), nullptr);
  // 13 comes right after the twelve numbered roster ships. An unknown id gives null, not the
  // nearest record.
  EXPECT_EQ(FindShipRecord(13), nullptr);
  EXPECT_EQ(FindShipRecord(INVALID), nullptr);
}

TEST(ShipCatalogue, EveryModuleIsNamedForItsIdAndSideAndReadsAllItsRecords) {
  std::set<int> ids;
  std::set<std::string> names;
  for (const ShipModuleEntry& module : ShipModules()) {
    // Adds the module path to every failure in this pass, since most expectations below do not
    // print it.
    SCOPED_TRACE(std::string(module.path));
    const ShipDefinition& ship = module.record();
    // insert reports false in second when the value is already there, which makes a repeated id or
    // name fail at the module that repeats it.
    EXPECT_TRUE(ids.insert(module.shipId).second);
    EXPECT_TRUE(names.insert(ship.name).second);
    // Compares addresses: the lookup must return the module's own record, not a copy that could
    // drift from it.
    EXPECT_EQ(FindShipRecord(module.shipId), &ship);

    char expected[32];
    // The side is read from the id alone: below 1000 is FORCE_01 under R_Ship, the rest is
    // FORCE_02 under T_Ship. For example, 1005 must have the path "Ship/T_Ship/SHIP1005".
    const bool federation = module.shipId < 1000;
    std::snprintf(expected, sizeof expected, "Ship/%s/SHIP%04d", federation ? "R_Ship" : "T_Ship",
                  module.shipId);
    EXPECT_EQ(module.path, expected);
    EXPECT_EQ(ship.forceSide, federation ? FORCE_01 : FORCE_02);
    EXPECT_EQ(ship.normalModelFile, ship.highModelFile);
    EXPECT_EQ(ship.lowModelFile, "L_" + ship.normalModelFile);

    // A record the count leaves out would be lost without a word.
    EXPECT_EQ(Batteries(ship).size(), ship.BatteryPoint.size());
    EXPECT_EQ(LensFlares(ship).size(), ship.lensFlarePoint.size());
    EXPECT_EQ(BurstFlares(ship).size(), ship.BurstFlarePoint.size());
    EXPECT_FALSE(Batteries(ship).empty());
    // Two truth values that must differ: a ship uses either material slots or the single-material
    // fields, never both and never neither.
    EXPECT_NE(UsesMaterialSlots(ship), ship.modelAmbientR.has_value());

    // Every named colour is one the host can show.
    for (const auto* slot : {&ship.EmissionColor00, &ship.EmissionColor01, &ship.EmissionColor02,
                             &ship.EmissionColor03, &ship.EmissionColor04}) {
      // Guards the double dereference below, where the first star follows the pointer and the
      // second opens the optional. A failure ends the whole test, not just this ship.
      ASSERT_TRUE(slot->has_value());
      EXPECT_TRUE(ResolveColor(**slot).has_value());
    }
    for (const auto& [index, material] : MaterialSlots(ship)) {
      EXPECT_TRUE(ResolveColor(*material.modelAmbient).has_value()) << index;
    }
  }
  // is_sorted accepts equal neighbours, but the set of ids above has already ruled out duplicates,
  // so together they demand strictly rising ids.
  EXPECT_TRUE(std::is_sorted(
      ShipModules().begin(), ShipModules().end(),
      [](const ShipModuleEntry& a, const ShipModuleEntry& b) { return a.shipId < b.shipId; }));
}

TEST(ShipCatalogue, EveryRecordSurvivesJsonExportAndReload) {
  for (const ShipModuleEntry& module : ShipModules()) {
    const ShipDefinition& ship = module.record();
    // A new record for each module, so that no field left from the previous ship can stand in for
    // one that the reload lost.
    ShipDefinition back;
    ASSERT_TRUE(RecordFromJson(RecordToJson(ship), back)) << module.path;
    EXPECT_EQ(ToFieldValue(back), ToFieldValue(ship)) << module.path;
  }
}

TEST(ShipCatalogue, ShipsPlacedWithoutARosterModuleFitTheirUse) {
  // The supply ships restore their fleet; the fortresses stand still and outlast any warship.
  for (int shipId : {SHIP_ID_0021, SHIP_ID_0022, SHIP_ID_0023, SHIP_ID_0024}) {
    EXPECT_GT(Ship(shipId).recoveryRate, 0) << shipId;
  }
  EXPECT_LT(Ship(SHIP_ID_0021).recoveryRate, Ship(SHIP_ID_0024).recoveryRate);
  int strongestWarship = 0;
  for (const ShipModuleEntry& module : ShipModules()) {
    // Leaves out ships that stand still. If the fortresses counted here, their own shield could
    // set the maximum and the strict comparison below could not hold.
    if (module.record().speed > 0) {
      strongestWarship = std::max(strongestWarship, module.record().shield);
    }
  }
  for (int shipId : {SHIP_ID_0037, SHIP_ID_1037}) {
    EXPECT_EQ(Ship(shipId).speed, 0) << shipId;
    EXPECT_GT(Ship(shipId).shield, strongestWarship) << shipId;
  }
  // Variants placed for higher mission levels are not weaker than the first.
  const int tables[][4] = {{SHIP_ID_0021, SHIP_ID_0022, SHIP_ID_0023, SHIP_ID_0024},
                           {SHIP_ID_1021, SHIP_ID_1022, SHIP_ID_1023, SHIP_ID_1024},
                           {SHIP_ID_1037, SHIP_ID_1038, SHIP_ID_1039, SHIP_ID_1040},
                           {SHIP_ID_1041, SHIP_ID_1042, SHIP_ID_1043, SHIP_ID_1044},
                           {SHIP_ID_1049, SHIP_ID_1050, SHIP_ID_1060, SHIP_ID_1070}};
  for (const auto& table : tables) {
    // Starts at 1 because each level is compared with the one before it. Equal shields pass; only
    // a drop from one level to the next fails.
    for (int level = 1; level < 4; ++level) {
      EXPECT_GE(Ship(table[level]).shield, Ship(table[level - 1]).shield) << table[level];
    }
  }
}

// --- The text view --------------------------------------------------------------------------

TEST(ShipText, GroupsFieldsAlignsTheBatteryTableAndLeavesOutFieldsWithoutValue) {
  const std::string text = ShipAsText(Ship(SHIP_ID_0001));
  std::size_t at = 0;
  for (const char* heading :
       {"\nBasic\n", "\nStatus\n", "\nModel\n", "\nBatteries (BatteryPointMax 7)\n", "\nFlares\n",
        "\nAcquisition\n", "\nInformation\n"}) {
    // The search resumes at the previous heading, so the headings must come in this order.
    // Resuming at its start, not its end, leaves its closing newline free to open the next
    // heading.
    const std::size_t found = text.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  EXPECT_EQ(text.find("atkIntervalMax"), std::string::npos);
  EXPECT_EQ(text.find("lens flares"), std::string::npos);
  EXPECT_NE(text.find("GAME_POINT_CREDIT 500"), std::string::npos);
  // The run of spaces is part of the check: it fixes the width of the name column.
  EXPECT_NE(text.find("EmissionColor00            UNIT_EM_COLOR_0"), std::string::npos);

  // Every row of the battery table puts beamColor in the same column.
  const std::size_t table = text.find("  slot  x", text.find("\nBatteries"));
  // Measured from the newline before the header row, which makes the column count start at 1. The
  // rows below add 1 to their offset from the line start to match.
  const std::size_t column = text.find("beamColor", table) - text.rfind('\n', table);
  // Goes on while a line starts with two blanks and a slot number such as 01, and stops at the
  // first line after the table.
  for (std::size_t line = text.find('\n', table) + 1; text.compare(line, 3, "  0") == 0;
       line = text.find('\n', line) + 1) {
    EXPECT_EQ(text.find("0xff0000ff", line) - line + 1, column);
  }
}

TEST(ShipText, NamesRecordsThatTheEngineDoesNotRead) {
  const ShipDefinition ship{
      .name = "Fixture",
      .BatteryPointMax = 2,
      .BatteryPoint = {{0, Gun()}, {5, Gun()}},
      .lensFlarePoint = {{0, LensFlarePoint{}}},
  };
  const std::string text = ShipAsText(ship);
  // The fixture's count of 2 covers slots 0 and 1, so the gun at slot 5 is never walked. The text
  // view has to say so, because the walk itself skips it silently.
  EXPECT_NE(text.find("BatteryPoint05 lies past BatteryPointMax and is not read"),
            std::string::npos);
  EXPECT_NE(text.find("lensFlarePoint00 has no lensFlarePointMax and is not read"),
            std::string::npos);
  EXPECT_NE(text.find("0xff00ff00"), std::string::npos);
}

}  // namespace
}  // namespace sortie
