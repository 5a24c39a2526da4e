// Battle fields and game objects as the engine reads them: the background each field draws,
// its cell grid, the objects it places (three at one point stay three), objects that hits
// never destroy, the spin of placed objects, and broken fields that are refused with a reason.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Resoruces/Script/Field/FieldModules.h"
#include "Resoruces/Script/GameObject/GameObjectModules.h"
#include "Resoruces/Script/define.h"
#include "data/check.h"
#include "data/definition_registry.h"
#include "data/definition_text.h"
#include "data/field_json.h"
#include "host/module_tree.h"

namespace sortie {
namespace {

// Looks a field up by name and throws FindModule's message when there is none. A fatal gtest
// assertion cannot stand in a function that returns a value, so the exception ends the calling
// test instead.
const FieldDefinition& FieldModule(std::string_view name) {
  std::string error;
  const FieldModuleEntry* entry = FindModule(FieldModules(), name, error);
  if (!entry) throw std::runtime_error(error);
  return entry->definition();
}

// For fields that are expected to be accepted: a refusal becomes an exception carrying the
// reader's reason. Tests that expect a refusal call ReadBattleField themselves, since this helper
// would throw.
BattleField Read(const FieldDefinition& field) {
  std::string error;
  std::optional<BattleField> read = ReadBattleField(field, GameObjectModules(), error);
  if (!read) throw std::runtime_error(error);
  return *read;
}

TEST(BattleField, FirstFieldHasASkyDomeAndTheOthersASkyBox) {
  const struct {
    const char* module;
    int id;
    FieldBackground::Kind kind;
    const char* file;
    int sunSize;
  } cases[] = {
      {"FIELD0001", FIELD_ID_0001, FieldBackground::Kind::SkyDome, "SkyDoom001.pvr", 1024},
      {"FIELD0002", FIELD_ID_0002, FieldBackground::Kind::SkyBox, "Planet006.pvr", 2048},
      {"FIELD0003", FIELD_ID_0003, FieldBackground::Kind::SkyBox, "SimpleSpace.pvr", 2048},
      {"FIELD0004", FIELD_ID_0004, FieldBackground::Kind::SkyBox, "Planet001.pvr", 2048},
      {"FIELD0005", FIELD_ID_0005, FieldBackground::Kind::SkyBox, "Planet004.pvr", 1024},
  };
  // The loop below visits only the rows of the table, so this count is what makes a newly added
  // field module fail here until it has a row of its own.
  ASSERT_EQ(FieldModules().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const FieldDefinition& field = FieldModule(c.module);
    EXPECT_EQ(field.id, c.id);
    const BattleField read = Read(field);
    // Fatal, because the next lines dereference the background.
    ASSERT_TRUE(read.background);
    EXPECT_EQ(read.background->kind, c.kind);
    EXPECT_EQ(read.background->file, c.file);
    // A field carries one background file, never both.
    EXPECT_NE(field.skydoomFile.has_value(), field.skyboxFile.has_value());
    EXPECT_EQ(field.sunSize, c.sunSize);
  }
}

TEST(BattleField, ThreePlacementsAtOnePointStayThreeAsteroids) {
  for (const FieldModuleEntry& entry : FieldModules()) {
    SCOPED_TRACE(entry.path);
    const BattleField read = Read(entry.definition());
    // The three placements share one position, so a reader that merged objects by their
    // coordinates would yield one here instead of three.
    ASSERT_EQ(read.placements.size(), 3u);
    for (const FieldObjectPlacement& placement : read.placements) {
      ASSERT_NE(placement.object, nullptr);
      EXPECT_EQ(placement.object->gameObjectID, GAME_OBJECT_ID_0001);
      EXPECT_EQ(placement.object->lowModelFile, "Asteroid.pod");
      EXPECT_EQ(placement.x, 0.0);
      EXPECT_EQ(placement.y, 100.0);
      EXPECT_EQ(placement.z, 0.0);
    }
  }
}

// A grid 20000 wide and centred on the origin runs from -10000 to 10000 on both axes, and four
// cells a side makes each 5000 wide. The point (-9999, 9999) therefore still lies in a corner
// cell, while 10001 or -10001 on either axis is outside and has no cell.
TEST(BattleField, GridCoversFourByFourCellsCentredOnTheOrigin) {
  const BattleField read = Read(FieldModule("FIELD0003"));
  EXPECT_EQ(read.grid.Width(), 20000.0);
  EXPECT_EQ(read.grid.Depth(), 20000.0);
  EXPECT_EQ(read.grid.CellAt(0, 0), 1);
  EXPECT_EQ(read.grid.CellAt(-9999, 9999), 1);
  EXPECT_FALSE(read.grid.CellAt(10001, 0));
  EXPECT_FALSE(read.grid.CellAt(0, -10001));
}

TEST(BattleField, BrokenFieldIsRefusedWithTheFieldThatIsWrong) {
  const FieldDefinition& good = FieldModule("FIELD0003");
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; each does its damage
    // only through the definition it is given.
    void (*breakIt)(FieldDefinition&);
    const char* named;
  } cases[] = {
      {"placements not whole triples", [](FieldDefinition& f) { f.gameObject01_pos.pop_back(); },
       "gameObject01_pos"},
      {"placements without a kind", [](FieldDefinition& f) { f.gameObject01.reset(); },
       "gameObject01"},
      {"a kind without a record", [](FieldDefinition& f) { f.gameObject01 = 77; }, "gameObject01"},
      {"grid smaller than its table", [](FieldDefinition& f) { f.fieldH = 3; }, "fieldTable"},
      {"no cells", [](FieldDefinition& f) { f.fieldW = 0; }, "fieldW"},
      {"a colour of two numbers", [](FieldDefinition& f) { f.lightDiffuse.pop_back(); },
       "lightDiffuse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh copy of the good field, so exactly one thing is wrong at a
    // time and the error can be tied to it.
    FieldDefinition broken = good;
    c.breakIt(broken);
    std::string error;
    EXPECT_FALSE(ReadBattleField(broken, GameObjectModules(), error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }

  // A field that places nothing needs no kind; one without background files draws none.
  FieldDefinition bare = good;
  // Kind and positions go together: with the positions left in place, the missing kind would be
  // refused, as in the "placements without a kind" case above.
  bare.gameObject01.reset();
  bare.gameObject01_pos.clear();
  // FIELD0003 has a sky box and no sky dome, so clearing this one file leaves the field without a
  // background.
  bare.skyboxFile.reset();
  const BattleField read = Read(bare);
  EXPECT_TRUE(read.placements.empty());
  EXPECT_FALSE(read.background);
}

TEST(GameObject, LifeInvalidMeansIndestructibleNotMinusOneHitPoints) {
  for (const GameObjectModuleEntry& entry : GameObjectModules()) {
    SCOPED_TRACE(entry.path);
    const GameObjectDefinition& object = entry.definition();
    EXPECT_EQ(object.life, INVALID);
    std::string error;
    EXPECT_TRUE(CheckGameObject(object, error)) << error;
    EXPECT_FALSE(HitPoints(object));
    ObjectDurability durability(object);
    // The hits add up to 100,000,000, which still fits a 32-bit int, so the object must outlast
    // the damage without help from an overflow.
    for (int hit = 0; hit < 1000; ++hit)
      durability.Hit(100000);
    EXPECT_FALSE(durability.Destroyed());
    EXPECT_TRUE(durability.Indestructible());
  }

  // A copy with a finite life, leaving the module's own record alone. With a life of 3, two hits
  // of 1 leave 1 and the object stands; the third brings it to 0 and destroys it.
  GameObjectDefinition finite = GameObjectModules()[0].definition();
  finite.life = 3;
  ObjectDurability durability(finite);
  durability.Hit(1);
  durability.Hit(1);
  EXPECT_FALSE(durability.Destroyed());
  durability.Hit(1);
  EXPECT_TRUE(durability.Destroyed());

  // Other lives below 1 would make objects that are destroyed before they are hit.
  for (int life : {0, -2, -100}) {
    // The value -2 shows that INVALID is a single special value: other negative lives are refused
    // just as 0 is.
    finite.life = life;
    std::string error;
    EXPECT_FALSE(CheckGameObject(finite, error)) << life;
    EXPECT_NE(error.find("life"), std::string::npos);
  }
  EXPECT_NE(GameObjectAsText(GameObjectModules()[0].definition())
                .find("INVALID (cannot be "
                      "destroyed)"),
            std::string::npos);
}

TEST(GameObject, AsteroidsSpinAtRatesOfTheirOwnAndWarpGatesAllAlike) {
  const GameObjectDefinition* asteroid = FindGameObject(GameObjectModules(), GAME_OBJECT_ID_0001);
  const GameObjectDefinition* gate = FindGameObject(GameObjectModules(), GAME_OBJECT_ID_0002);
  ASSERT_TRUE(asteroid && gate);
  EXPECT_FALSE(FindGameObject(GameObjectModules(), 77));

  // The placement number determines the spin: different numbers may differ, but asking twice for
  // the same one must give the same rates, so a placed object does not change its spin between
  // calls.
  EXPECT_NE(PlacedSpin(*asteroid, 0), PlacedSpin(*asteroid, 1));
  EXPECT_EQ(PlacedSpin(*asteroid, 5), PlacedSpin(*asteroid, 5));
  for (std::uint64_t placement = 0; placement < 200; ++placement) {
    for (double axis : PlacedSpin(*asteroid, placement)) {
      EXPECT_GE(axis, 0.05);  // within half the kind's rate of 0.1 either way
      EXPECT_LE(axis, 0.15);
    }
    // Compared exactly, without a tolerance: the gate's rate must come through unvaried for each
    // placement number.
    const std::array<double, 3> steady{0.0, 0.0, 0.1};
    EXPECT_EQ(PlacedSpin(*gate, placement), steady);
  }
}

TEST(BattleField, RecordsReloadFromTheirJson) {
  for (const FieldModuleEntry& entry : FieldModules()) {
    SCOPED_TRACE(entry.path);
    // The record goes through the whole chain, from definition to field value to JSON and back.
    // The two ends are compared as field values, which covers the complete record without naming
    // its members.
    const FieldValue value = ToFieldValue(entry.definition());
    FieldDefinition back;
    ASSERT_TRUE(FromFieldValue(FromJson(ToJson(value)), back));
    EXPECT_EQ(ToFieldValue(back), value);
  }
  for (const GameObjectModuleEntry& entry : GameObjectModules()) {
    SCOPED_TRACE(entry.path);
    const FieldValue value = ToFieldValue(entry.definition());
    GameObjectDefinition back;
    ASSERT_TRUE(FromFieldValue(FromJson(ToJson(value)), back));
    EXPECT_EQ(ToFieldValue(back), value);
  }
  // A game object's emission colours read as a ship's: an RgbColor or a named unit colour,
  // and a number that is no unit colour is a finding of the check.
  GameObjectDefinition object = GameObjectModules()[0].definition();
  // The member holds either an RgbColor or an int. The unit colour is stored as its number but
  // written to JSON by name, while EmissionColor00, left as an RgbColor, is written as an object
  // with its components.
  object.EmissionColor01 = UNIT_ENEMY_EM_COLOR_2;
  const nlohmann::ordered_json json = ToJson(ToFieldValue(object));
  EXPECT_EQ(json["EmissionColor01"], "UNIT_ENEMY_EM_COLOR_2");
  EXPECT_EQ(json["EmissionColor00"]["r"], 0.02);
  GameObjectDefinition named;
  ASSERT_TRUE(FromFieldValue(FromJson(json), named));
  // std::get throws if the name was read back as an RgbColor, so this checks the kind of value
  // held as well as the number.
  EXPECT_EQ(std::get<int>(named.EmissionColor01), UNIT_ENEMY_EM_COLOR_2);
  std::vector<Finding> findings;
  CheckValues("GameObject/OBJ0001", ToFieldValue(named), findings);
  EXPECT_TRUE(findings.empty());
  // The list was found empty just before, so the single finding expected below comes from this
  // change alone.
  named.EmissionColor02 = 42;
  CheckValues("GameObject/OBJ0001", ToFieldValue(named), findings);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].field, "EmissionColor02");

  // "No value" survives: FIELD0001 has no sky box.
  FieldDefinition back;
  ASSERT_TRUE(FromFieldValue(FromJson(ToJson(ToFieldValue(FieldModule("FIELD0001")))), back));
  EXPECT_FALSE(back.skyboxFile);
  EXPECT_EQ(back.skydoomFile, "SkyDoom001.pvr");
}

TEST(BattleField, TextShowsTheCellsAsAGridAndOneLinePerPlacement) {
  FieldDefinition field = FieldModule("FIELD0002");
  // Sixteen different numbers make the order of the cells visible: a transposed grid would begin 1
  // 5 9 13. The field is a copy, so the module keeps its own table.
  field.fieldTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const std::string text = FieldAsText(field);
  // Numbers are right-aligned to two characters and later rows are indented by four spaces, which
  // puts five spaces before the 5 but four before the 13.
  EXPECT_NE(text.find(" 1  2  3  4\n     5  6  7  8\n     9 10 11 12\n    13 14 15 16\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("3 placements\n    (0.0, 100.0, 0.0)\n    (0.0, 100.0, 0.0)\n"),
            std::string::npos)
      << text;
  // FIELD0002 has a sky box only, and a field without a value is left out of the text altogether.
  EXPECT_EQ(text.find("skydoomFile"), std::string::npos);
}

TEST(DefinitionRegistry, ShowsEveryFieldObjectFormationMenuAndAdvertModule) {
  // Compared as a vector, so the order of the registry counts as well as its contents.
  const std::vector<std::string_view> expected = {
      "Field/FIELD0001",        "Field/FIELD0002",      "Field/FIELD0003",    "Field/FIELD0004",
      "Field/FIELD0005",        "GameObject/OBJ0001",   "GameObject/OBJ0002", "Formation/Formation",
      "Formation/FormationSet", "UI/TitleUI",           "UI/MainMenuUI",      "UI/SettingUI",
      "UI/SupportUI",           "UI/SupportUI_Android", "UI/DatabaseUI",      "UI/DebugModeUI",
      "UI/DebugFormationUI",    "UI/AdSetting"};
  std::vector<std::string_view> listed;
  for (const DefinitionEntry& entry : DefinitionModules()) {
    // Ships are skipped wherever they stand, so adding one does not disturb the expected list.
    if (entry.kind == "ship") continue;
    SCOPED_TRACE(entry.path);
    listed.push_back(entry.path);
    EXPECT_EQ(entry.value().kind, FieldValue::Kind::Record);
    EXPECT_FALSE(entry.text().empty());
  }
  EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace sortie
