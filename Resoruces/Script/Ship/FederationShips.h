// What the Federation's ship modules share: the materials of every Federation hull, and each
// family's gun layout, thruster glows and caption. A family's four variants share model, size,
// guns and flares; the modules differ in status, level, colours and acquisition.
#pragma once

#include <map>

#include "Resoruces/Script/define.h"
#include "host/ship_definition.h"

namespace sortie::script {

inline constexpr std::uint32_t kFederationBeam = 0xff0000ff;   // opaque blue
inline constexpr std::uint32_t kFederationGlow0 = 0x20ffaa70;  // faint orange
inline constexpr std::uint32_t kFederationGlow1 = 0x10ffaa70;

// Material slots 00 to 07 of every Federation hull: ambient, diffuse, specular, texture alpha.
inline std::map<int, MaterialSlot> FederationMaterialSlots() {
  const auto slot = [](RgbColor ambientDiffuse, RgbColor specular, double alpha) {
    return MaterialSlot{.modelAmbient = ambientDiffuse,
                        .modelDiffuse = ambientDiffuse,
                        .modelSpecular = specular,
                        .modelTextureAlpha = alpha};
  };
  constexpr RgbColor white{1.0, 1.0, 1.0};
  constexpr RgbColor black{0.0, 0.0, 0.0};
  constexpr RgbColor steelBlue{0.3, 0.3, 0.5};
  return {
      {0, slot(white, black, 1.0)},
      {1, slot(white, black, 1.0)},
      {2, slot({0.1, 0.1, 0.2}, steelBlue, 0.0)},
      {3, slot({0.4, 0.5, 0.5}, steelBlue, 0.0)},
      {4, slot({0.2, 0.2, 0.2}, black, 0.0)},
      {5, slot(white, black, 0.0)},
      {6, slot(white, black, 1.0)},
      {7, slot(white, black, 1.0)},
  };
}

// A Federation gun at (x, y, z) firing along negative z.
constexpr BatteryPoint FederationGun(double x, double y, double z, double vecZ, int beamType,
                                     int interval) {
  return BatteryPoint{.x = x,
                      .y = y,
                      .z = z,
                      .vecX = 0.0,
                      .vecY = 0.0,
                      .vecZ = vecZ,
                      .beamType = beamType,
                      .beamColor = kFederationBeam,
                      .beamRadius = 1.0,
                      .interval = interval,
                      .fireRate = 1.0};
}

// The Federation's gun layout, in pairs at +a and -a across the hull, slot 00 left out: long
// beams at z1 (slots 01, 02), single shots at z2 (03, 04) and torpedo tubes at z2 (05, 06, and
// 07, 08 for a second pair of tubes). The module's BatteryPointMax counts one past the last.
inline std::map<int, BatteryPoint> FederationBatteries(double a, double z1, double z2,
                                                       int torpedoPairs = 1) {
  std::map<int, BatteryPoint> guns = {
      {1, FederationGun(+a, 0, z1, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {2, FederationGun(-a, 0, z1, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {3, FederationGun(+a, 0, z2, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {4, FederationGun(-a, 0, z2, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
  };
  for (int pair = 0; pair < torpedoPairs; ++pair) {
    guns[5 + 2 * pair] = FederationGun(+a, 0, z2, -10, SHIP_BEAM_SEGMENT, SP_TORPEDO);
    guns[6 + 2 * pair] = FederationGun(-a, 0, z2, -10, SHIP_BEAM_SEGMENT, SP_TORPEDO);
  }
  return guns;
}

// A thruster glow at (x, y, z) pointing aft.
constexpr BurstFlarePoint FederationGlow(double x, double y, double z, double scale) {
  return BurstFlarePoint{.x = x,
                         .y = y,
                         .z = z,
                         .vecX = 0.0,
                         .vecY = 0.0,
                         .vecZ = 1.0,
                         .color0 = kFederationGlow0,
                         .color1 = kFederationGlow1,
                         .scale = scale};
}

// Ascalon family, SHIP0001 to SHIP0004: the fleet's standard flagship.
inline std::map<int, BatteryPoint> AscalonBatteries() {
  return FederationBatteries(80, -80, -50);
}
inline std::map<int, BurstFlarePoint> AscalonBurstFlares() {
  return {
      {0, FederationGlow(-50, 0, 120, 220)},
      {1, FederationGlow(50, 0, 120, 220)},
      {2, FederationGlow(-50, 10, 30, 80)},
      {3, FederationGlow(50, 10, 30, 80)},
  };
}
inline constexpr char kAscalonCaption_jp[] =
    "連邦艦隊の旗艦を務める標準型の戦艦。\n"
    "攻撃・防御・機動のバランスに優れ、どんな任務にも対応できる。";

// Myoenir family, SHIP0005 to SHIP0008: heavy shields and guns, long reach, slow.
inline std::map<int, BatteryPoint> MyoenirBatteries(int torpedoPairs = 1) {
  return FederationBatteries(60, -77, -77, torpedoPairs);
}
inline std::map<int, BurstFlarePoint> MyoenirBurstFlares() {
  return {
      {0, FederationGlow(-46.5, 0, 51.5, 320)},
      {1, FederationGlow(46.5, 0, 51.5, 320)},
  };
}
inline constexpr char kMyoenirCaption_jp[] =
    "厚いシールドと強力な主砲を誇る重戦艦。\n"
    "足は遅いが、長い射程で敵を寄せつけない。";

// Tyrfing family, SHIP0009 to SHIP0012: fast, rapid-firing, quick to charge its burst.
inline std::map<int, BatteryPoint> TyrfingBatteries() {
  return FederationBatteries(65, -35, -35);
}
inline std::map<int, BurstFlarePoint> TyrfingBurstFlares() {
  return {
      {0, FederationGlow(-48.5, 0.3, 71.5, 320)},
      {1, FederationGlow(48.5, 0.3, 71.5, 320)},
  };
}
inline constexpr char kTyrfingCaption_jp[] =
    "速力と連射性能に優れた高速戦艦。\n"
    "バーストの充填が速く、一撃離脱の戦法を得意とする。";

// Saehrimnir family, SHIP0021 to SHIP0024: the supply ships that missions escort and that
// stand by in the debug mission; two defensive guns, shields that restore their fleet's.
inline std::map<int, BatteryPoint> SaehrimnirBatteries() {
  return {
      {1, FederationGun(+30, 10, -60, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {2, FederationGun(-30, 10, -60, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
  };
}
inline std::map<int, BurstFlarePoint> SaehrimnirBurstFlares() {
  return {
      {0, FederationGlow(-25, 0, 110, 180)},
      {1, FederationGlow(25, 0, 110, 180)},
  };
}
inline constexpr char kSaehrimnirCaption_jp[] =
    "前線の艦隊に弾薬と物資を届ける連邦の補給艦。\n"
    "武装は最低限だが、味方艦のシールドを回復できる。";

// Glitnir, SHIP0037: the fortress of the Velga sector. It does not move, so it has no thrusters;
// long beams and special fire at the bow, single shots along both flanks.
inline std::map<int, BatteryPoint> GlitnirBatteries() {
  return {
      {1, FederationGun(+300, 80, -400, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {2, FederationGun(-300, 80, -400, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {3, FederationGun(+420, 0, -150, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {4, FederationGun(-420, 0, -150, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {5, FederationGun(+420, 0, 150, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {6, FederationGun(-420, 0, 150, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {7, FederationGun(+200, -80, -400, -12, SHIP_BEAM_SEGMENT, SP_FIRE)},
      {8, FederationGun(-200, -80, -400, -12, SHIP_BEAM_SEGMENT, SP_FIRE)},
  };
}
inline constexpr char kGlitnirCaption_jp[] =
    "ヴェルガ宙域の防衛を担う連邦の宇宙要塞。\n"
    "自らは動けないが、厚いシールドと数多くの砲台を備える。";

// Gram, SHIP0149: the frontier escort; the Federation gun layout on a small hull.
inline std::map<int, BatteryPoint> GramBatteries() {
  return FederationBatteries(40, -50, -30);
}
inline std::map<int, BurstFlarePoint> GramBurstFlares() {
  return {
      {0, FederationGlow(-20, 0, 60, 160)},
      {1, FederationGlow(20, 0, 60, 160)},
  };
}
inline constexpr char kGramCaption_jp[] =
    "辺境の警備にあたる連邦の護衛艦。\n"
    "小型で扱いやすく、艦隊の頭数をそろえるのに向いている。";

}  // namespace sortie::script
