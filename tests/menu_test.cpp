// Touch menus and adverts as the engine reads them: the buttons each menu offers in a player's
// and in a developer build, ids that name the button's action, the reader on small menus with
// gaps and extra items, and the advert of each screen state, AD_NONE outside the table.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Resoruces/Script/UI/MenuModules.h"
#include "Resoruces/Script/define.h"
#include "data/definition_text.h"
#include "data/field_json.h"
#include "host/define_names.h"
#include "host/module_tree.h"

namespace sortie {
namespace {

// Checks the menu modules and the advert table as data, and the readers that turn them into
// buttons and adverts. Menu finds a definition by module name, Buttons runs ReadMenu on it for a
// player's or a developer build, and Labels reduces the result to its texts for comparison. The
// first two throw on failure, so a missing module or a refused menu fails the test that asked for
// it. The reader's own rules are tried on a small menu built in place, and the records must also
// survive a round trip through JSON.
const MenuDefinition& Menu(std::string_view name) {
  std::string error;
  const MenuModuleEntry* entry = FindModule(MenuModules(), name, error);
  if (!entry) throw std::runtime_error(error);
  return entry->definition();
}

std::vector<MenuButton> Buttons(const MenuDefinition& menu, bool developerBuild) {
  std::string error;
  std::optional<std::vector<MenuButton>> buttons = ReadMenu(menu, developerBuild, error);
  if (!buttons) throw std::runtime_error(error);
  return *buttons;
}

std::vector<std::string> Labels(const std::vector<MenuButton>& buttons) {
  std::vector<std::string> labels;
  for (const MenuButton& button : buttons)
    labels.push_back(button.item->label);
  return labels;
}

// This menu has MenuMax 4 and debugMenuMax 2, yet a player's build gets all six buttons. What
// hides a button is the item's own debug flag, which no title item sets; the debug count only adds
// to the number of items read.
TEST(Menu, TitleOffersSixButtonsInEveryBuild) {
  const std::vector<std::string> expected = {"Game start", "Cloud load",           "About Gameplay",
                                             "Credit",     "Save data management", "Imperial mode"};
  EXPECT_EQ(Labels(Buttons(Menu("TitleUI"), false)), expected);
  EXPECT_EQ(Labels(Buttons(Menu("TitleUI"), true)), expected);
  EXPECT_EQ(Buttons(Menu("TitleUI"), false)[5].item->id, TITLE_MENU_IMPERIAL_MODE);
  EXPECT_EQ(Buttons(Menu("TitleUI"), false)[5].item->label_JP, "帝国モード");
}

TEST(Menu, MainMenuOffersTwelveButtonsTheLastOnlyToDevelopers) {
  const std::vector<MenuButton> developer = Buttons(Menu("MainMenuUI"), true);
  ASSERT_EQ(developer.size(), 12u);
  EXPECT_EQ(developer[11].item->label, "DEBUG UNLOCK");
  EXPECT_EQ(developer[11].item->debug, 1);
  EXPECT_EQ(developer[11].item->id, MAIN_MENU_DEBUG_UNLOCK);
  const std::vector<MenuButton> player = Buttons(Menu("MainMenuUI"), false);
  ASSERT_EQ(player.size(), 11u);
  EXPECT_EQ(player.back().item->label, "Credit");
  // The items themselves are compared, not their labels, so both builds must refer to the same
  // entries of the one definition.
  for (std::size_t k = 0; k < 11; ++k)
    EXPECT_EQ(developer[k].item, player[k].item);
}

TEST(Menu, EveryMenuHasItsCountOfItemsEachWithItsIndexAsId) {
  const struct {
    const char* module;
    int menuMax, debugMenuMax;
    Family actions;
  } cases[] = {
      {"UI/TitleUI", 4, 2, Family::TitleMenu},
      {"UI/MainMenuUI", 11, 1, Family::MainMenu},
      {"UI/SettingUI", 11, 0, Family::SettingMenu},
      {"UI/SupportUI", 11, 0, Family::SupportMenu},
      {"UI/SupportUI_Android", 11, 0, Family::SupportMenu},
      {"UI/DatabaseUI", 4, 0, Family::DatabaseMenu},
      {"UI/DebugModeUI", 11, 0, Family::DebugMenu},
      {"UI/DebugFormationUI", 15, 0, Family::DebugFormationMenu},
  };
  // A menu module added to the tree fails here until it gets a row in the table above.
  ASSERT_EQ(MenuModules().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const MenuDefinition& menu = Menu(c.module);
    EXPECT_EQ(menu.TouchMenuSetting.MenuMax, c.menuMax);
    EXPECT_EQ(menu.TouchMenuSetting.debugMenuMax, c.debugMenuMax);
    const std::size_t count =
        static_cast<std::size_t>(c.menuMax) + static_cast<std::size_t>(c.debugMenuMax);
    EXPECT_EQ(menu.MenuItem.size(), count);
    for (const auto& [index, item] : menu.MenuItem) {
      EXPECT_EQ(item.id, index);
      // Only entry 11 of the main menu is a developer item; a debug flag on any other item of any
      // menu is an error.
      EXPECT_EQ(item.debug, c.module == std::string("UI/MainMenuUI") && index == 11 ? 1 : 0);
      EXPECT_FALSE(item.label.empty());
      EXPECT_FALSE(item.label_JP.empty());
    }
    // Each action of the menu's family names one button, numbered as the buttons are.
    const auto actions = FamilyMembers(c.actions);
    // The loop below reads actions[k] up to count, so a family with fewer members must stop the
    // test here.
    ASSERT_EQ(actions.size(), count);
    for (std::size_t k = 0; k < count; ++k)
      EXPECT_EQ(actions[k].value, static_cast<int>(k)) << actions[k].name;
    EXPECT_EQ(MenuActionFamily(c.module), c.actions);
    // A developer build hides nothing, so a count that falls short would mean a gap in the
    // numbering.
    EXPECT_EQ(Buttons(menu, true).size(), count);
  }
}

TEST(Menu, SupportMenusDifferOnlyInTheirStoreButton) {
  const MenuDefinition& ios = Menu("SupportUI");
  const MenuDefinition& android = Menu("SupportUI_Android");
  EXPECT_EQ(ios.MenuItem.at(SUPPORT_MENU_STORE_PAGE).label, "App Store");
  EXPECT_EQ(android.MenuItem.at(SUPPORT_MENU_STORE_PAGE).label, "Google Play");
  for (const MenuDefinition* menu : {&ios, &android}) {
    const MenuItem& store = menu->MenuItem.at(SUPPORT_MENU_STORE_PAGE);
    // A store's name is the same in both languages.
    EXPECT_EQ(store.label, store.label_JP);
  }
  for (const auto& [index, item] : ios.MenuItem) {
    if (index == SUPPORT_MENU_STORE_PAGE) continue;
    // Comparing the field values covers each field that ToFieldValue writes, not the label alone.
    EXPECT_EQ(ToFieldValue(item), ToFieldValue(android.MenuItem.at(index))) << index;
  }
}

// The count is 3 + 1 = 4, so indexes 0 to 3 are read: 0 is offered, 1 has no item, 2 is for
// developers, 3 is offered, and 4 lies past the end.
TEST(Menu, ReaderSkipsGapsIgnoresItemsPastTheCountAndLaysOutWhatItOffers) {
  MenuDefinition menu;
  menu.TouchMenuSetting = {.x = 10,
                           .y = 20,
                           .w = 100,
                           .h = 30,
                           .fontOffsetX = 4,
                           .fontOffsetY = 2,
                           .MenuMax = 3,
                           .debugMenuMax = 1};
  menu.MenuItem = {
      {0, {.id = 0, .label = "first"}},
      // 1 is left out: skipped, not an error
      {2, {.id = 2, .label = "developer", .debug = 1}},
      {3, {.id = 3, .label = "last"}},
      {4, {.id = 4, .label = "past the count"}},
  };
  EXPECT_EQ(Labels(Buttons(menu, true)), (std::vector<std::string>{"first", "developer", "last"}));
  const std::vector<MenuButton> player = Buttons(menu, false);
  EXPECT_EQ(Labels(player), (std::vector<std::string>{"first", "last"}));
  // The hidden developer button leaves no hole in the list.
  EXPECT_EQ(player[1].index, 3);
  EXPECT_EQ(player[1].x, 10);
  // The row comes from the place in the list, not from the index: the button of index 3 is second,
  // so y is 20 + 1 * 30 = 50, and its label sits at 10 + 4 and 50 + 2.
  EXPECT_EQ(player[1].y, 50);
  EXPECT_EQ(player[1].labelX, 14);
  EXPECT_EQ(player[1].labelY, 52);

  std::string error;
  // The sum 3 - 1 = 2 would still be a usable count, so the reader has to judge each field by
  // itself and name the bad one.
  menu.TouchMenuSetting.debugMenuMax = -1;
  EXPECT_FALSE(ReadMenu(menu, true, error));
  EXPECT_NE(error.find("debugMenuMax"), std::string::npos) << error;

  // The text is made from the menu that ReadMenu has just refused, so it must cope with bad
  // counts, gaps and surplus items.
  const std::string text = MenuAsText(menu);
  EXPECT_NE(text.find("01    -   (no item)"), std::string::npos) << text;
  EXPECT_NE(text.find("not read (past the count)"), std::string::npos) << text;
}

TEST(Menu, TextShowsEachButtonWithWhereItIsOffered) {
  // With the family given, each line can also name the action that its id stands for.
  const std::string text = MenuAsText(Menu("MainMenuUI"), Family::MainMenu);
  EXPECT_NE(text.find("Buttons           12 (MenuMax 11 + debugMenuMax 1)"), std::string::npos)
      << text;
  EXPECT_NE(text.find("11    11  \"DEBUG UNLOCK\"    developer build  MAIN_MENU_DEBUG_UNLOCK"),
            std::string::npos)
      << text;
}

TEST(Advert, MainMenuShowsAFullScreenAdvertAndABannerAndABattleNone) {
  const AdvertSetting& setting = script::AdSetting();
  const struct {
    int state;
    int type;
  } cases[] = {
      {SCREEN_STATE_INITIAL, AD_NONE},
      {SCREEN_STATE_TITLE, AD_ADMOB},
      {SCREEN_STATE_MAIN_MENU, AD_INTERSTITIAL_AND_BANNER},
      {SCREEN_STATE_BATTLE, AD_NONE},
      {SCREEN_STATE_OTHER, AD_NONE},
      // States outside the table.
      {11, AD_NONE},
      {-1, AD_NONE},
      {1000, AD_NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AdTypeOfState(setting, c.state), c.type) << c.state;
  // Every screen state has its entry, and only the title and the main menu show adverts.
  EXPECT_EQ(setting.STATE_AD_TYPE_TABLE.size(), FamilyMembers(Family::ScreenState).size());
  // Goes through the whole family, so a screen state added later must show no adverts unless it is
  // exempted here.
  for (const NamedValue& state : FamilyMembers(Family::ScreenState)) {
    if (state.value == SCREEN_STATE_TITLE || state.value == SCREEN_STATE_MAIN_MENU) continue;
    EXPECT_EQ(AdTypeOfState(setting, state.value), AD_NONE) << state.name;
  }
}

TEST(Advert, FullScreenAdvertsAreSpacedOutAndNoneHidesEverything) {
  const AdvertSetting& setting = script::AdSetting();
  const AdNetworkSettings network{.interstitialGapSeconds = 180};
  // The first member is the banner, the second the full-screen advert.
  const AdvertsShown both{true, true}, banner{true, false}, none{false, false};
  EXPECT_EQ(AdvertsOnEntering(setting, SCREEN_STATE_MAIN_MENU, std::nullopt, network), both);
  // 30 seconds are fewer than the gap of 180, so only the banner stays; at exactly 180, on the
  // next line, the full-screen advert is allowed again. Without a value, as above, there is no gap
  // to wait out.
  EXPECT_EQ(AdvertsOnEntering(setting, SCREEN_STATE_MAIN_MENU, 30.0, network), banner);
  EXPECT_EQ(AdvertsOnEntering(setting, SCREEN_STATE_MAIN_MENU, 180.0, network), both);
  EXPECT_EQ(AdvertsOnEntering(setting, SCREEN_STATE_TITLE, std::nullopt, network), banner);
  EXPECT_EQ(AdvertsOnEntering(setting, SCREEN_STATE_BATTLE, std::nullopt, network), none);
  EXPECT_EQ(AdvertsOnEntering(setting, 42, std::nullopt, network), none);
  // A type that is none of the four shows nothing.
  const AdvertSetting odd{.STATE_AD_TYPE_TABLE = {7}};
  // State 0 is inside this table of one entry, so the unknown type 7 is really looked up, unlike
  // state 42 above.
  EXPECT_EQ(AdvertsOnEntering(odd, 0, std::nullopt, network), none);
}

TEST(Menu, RecordsReloadFromTheirJson) {
  for (const MenuModuleEntry& entry : MenuModules()) {
    SCOPED_TRACE(entry.path);
    const FieldValue value = ToFieldValue(entry.definition());
    MenuDefinition back;
    // The value goes through JSON text and into a default-made record. A field lost on the way
    // shows below wherever its value differs from the default.
    ASSERT_TRUE(FromFieldValue(FromJson(ToJson(value)), back));
    EXPECT_EQ(ToFieldValue(back), value);
  }
  const FieldValue value = ToFieldValue(script::AdSetting());
  AdvertSetting back;
  ASSERT_TRUE(FromFieldValue(FromJson(ToJson(value)), back));
  EXPECT_EQ(back.STATE_AD_TYPE_TABLE, script::AdSetting().STATE_AD_TYPE_TABLE);
  EXPECT_EQ(AdvertSettingModules().size(), 1u);
  EXPECT_EQ(AdvertSettingModules()[0].path, "UI/AdSetting");
}

}  // namespace
}  // namespace sortie
