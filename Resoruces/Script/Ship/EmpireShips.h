// What the Empire's ship modules share: the materials of a family's first variant, and each
// family's gun layout and flare positions. Flare colours are the variant's own, so a family's
// flares take them as arguments.
#pragma once

#include <cstdint>
#include <map>

#include "Resoruces/Script/define.h"
#include "host/ship_definition.h"

namespace sortie::script {

inline constexpr std::uint32_t kEmpireBeam = 0xff00ff00;  // opaque green

// Material slots 00 to 02 of the first variant of an Empire family. SHIP1001 puts its unit
// colour into slot 00's ambient.
inline std::map<int, MaterialSlot> EmpireMaterialSlots(ColorSlot ambient00 = RgbColor{0.1, 0.1,
                                                                                      0.1}) {
  constexpr RgbColor hullAmbient{0.1, 0.1, 0.1};
  constexpr RgbColor hullDiffuse{0.4, 0.4, 0.6};
  constexpr RgbColor hullSpecular{0.85, 0.85, 1.2};
  return {
      {0,
       {.modelAmbient = ambient00,
        .modelDiffuse = hullDiffuse,
        .modelSpecular = hullSpecular,
        .modelTextureAlpha = 0.5}},
      {1,
       {.modelAmbient = hullAmbient,
        .modelDiffuse = hullDiffuse,
        .modelSpecular = hullSpecular,
        .modelTextureAlpha = 0.5}},
      {2,
       {.modelAmbient = RgbColor{0.3, 0.9, 0.0},
        .modelDiffuse = RgbColor{0.3, 1.5, 0.3},
        .modelSpecular = RgbColor{1.3, 1.8, 0.9},
        .modelTextureAlpha = 0.0}},
  };
}

// An Empire gun at (x, y, z) firing along negative z.
constexpr BatteryPoint EmpireGun(double x, double y, double z, double vecZ, int beamType,
                                 int interval, double beamRadius = 1.0, double fireRate = 1.0) {
  return BatteryPoint{.x = x,
                      .y = y,
                      .z = z,
                      .vecX = 0.0,
                      .vecY = 0.0,
                      .vecZ = vecZ,
                      .beamType = beamType,
                      .beamColor = kEmpireBeam,
                      .beamRadius = beamRadius,
                      .interval = interval,
                      .fireRate = fireRate};
}

// A forward light at (x, y, z).
constexpr LensFlarePoint EmpireLight(double x, double y, double z, double scale,
                                     std::uint32_t color) {
  return LensFlarePoint{.type = LENS_FLARE_NORMAL,
                        .x = x,
                        .y = y,
                        .z = z,
                        .vecX = 0.0,
                        .vecY = 0.0,
                        .vecZ = -1.0,
                        .color = color,
                        .scale = scale};
}

// A thruster glow at (x, y, z) pointing aft.
constexpr BurstFlarePoint EmpireGlow(double x, double y, double z, double scale,
                                     std::uint32_t color0, std::uint32_t color1) {
  return BurstFlarePoint{.x = x,
                         .y = y,
                         .z = z,
                         .vecX = 0.0,
                         .vecY = 0.0,
                         .vecZ = 1.0,
                         .color0 = color0,
                         .color1 = color1,
                         .scale = scale};
}

// Nebiros high family, SHIP1001 to SHIP1004: long beams at the bow, a dorsal turret with single
// shots, special fire and torpedoes.
inline std::map<int, BatteryPoint> NebirosHighBatteries() {
  return {
      {0, EmpireGun(-15, 0, -70, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {1, EmpireGun(15, 0, -70, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {2, EmpireGun(0, 20, -50, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {3, EmpireGun(0, 20, -50, -12, SHIP_BEAM_SEGMENT, SP_FIRE)},
      {4, EmpireGun(0, 20, -50, -12, SHIP_BEAM_SEGMENT, SP_TORPEDO)},
  };
}
inline std::map<int, LensFlarePoint> NebirosHighLensFlares(std::uint32_t color) {
  return {{0, EmpireLight(0, 13.5, -52, 90, color)}};
}
inline std::map<int, BurstFlarePoint> NebirosHighBurstFlares(std::uint32_t color0,
                                                             std::uint32_t color1) {
  return {
      {0, EmpireGlow(-10, -12, 105, 200, color0, color1)},
      {1, EmpireGlow(10, -12, 105, 200, color0, color1)},
  };
}

// Nebiros family, SHIP1005 to SHIP1008: one heavy bow gun with single shots and a triple-rate
// special fire; no lights, no thrusters to speak of.
inline std::map<int, BatteryPoint> NebirosBatteries() {
  return {
      {0, EmpireGun(0, 0, -50, -12, SHIP_BEAM_SEGMENT, ONE_SHOT, 3.0, 1.0)},
      {1, EmpireGun(0, 0, -50, -12, SHIP_BEAM_SEGMENT, SP_FIRE, 2.5, 3.0)},
  };
}
inline constexpr char kNebirosCaption_jp[] =
    "帝国軍の砲撃艦。\n"
    "ほとんど動かない代わりに、長い射程と強力な砲撃を持つ。\n"
    "射角が狭く、懐に入られると脆い。";

// Gal Nebiros family, SHIP1009 to SHIP1012: rapid-firing long beams on the flanks and a bow
// turret.
inline std::map<int, BatteryPoint> GalNebirosBatteries() {
  return {
      {0, EmpireGun(-50, -15, -5, -10, SHIP_BEAM_SEGMENT_2, RAPID_FIRE_LONG)},
      {1, EmpireGun(50, -15, -5, -10, SHIP_BEAM_SEGMENT_2, RAPID_FIRE_LONG)},
      {2, EmpireGun(0, 0, -30, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {3, EmpireGun(0, 0, -30, -12, SHIP_BEAM_SEGMENT, SP_FIRE)},
      {4, EmpireGun(0, 0, -30, -12, SHIP_BEAM_SEGMENT, SP_TORPEDO)},
  };
}
inline std::map<int, LensFlarePoint> GalNebirosLensFlares(std::uint32_t color) {
  return {
      {0, EmpireLight(-55, -22.5, -1, 64, color)},
      {1, EmpireLight(55, -22.5, -1, 64, color)},
  };
}
inline std::map<int, BurstFlarePoint> GalNebirosBurstFlares(std::uint32_t color0,
                                                            std::uint32_t color1) {
  return {{0, EmpireGlow(0, 0, 80, 260, color0, color1)}};
}

// Marchosias family, SHIP1021 to SHIP1024: heavy cruisers that lead the Empire's target groups
// from chapter 2 on; the Nebiros high layout on a larger hull.
inline std::map<int, BatteryPoint> MarchosiasBatteries() {
  return {
      {0, EmpireGun(-25, 0, -90, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {1, EmpireGun(25, 0, -90, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {2, EmpireGun(0, 25, -60, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {3, EmpireGun(0, 25, -60, -12, SHIP_BEAM_SEGMENT, SP_FIRE)},
      {4, EmpireGun(0, 25, -60, -12, SHIP_BEAM_SEGMENT, SP_TORPEDO)},
  };
}
inline std::map<int, LensFlarePoint> MarchosiasLensFlares(std::uint32_t color) {
  return {{0, EmpireLight(0, 18, -70, 100, color)}};
}
inline std::map<int, BurstFlarePoint> MarchosiasBurstFlares(std::uint32_t color0,
                                                            std::uint32_t color1) {
  return {
      {0, EmpireGlow(-14, -10, 120, 220, color0, color1)},
      {1, EmpireGlow(14, -10, 120, 220, color0, color1)},
  };
}

// Sabnock family, SHIP1037 to SHIP1040: the Empire's space fortress. It does not move, so it
// has no thrusters; batteries on both flanks, beacon lights on its towers.
inline std::map<int, BatteryPoint> SabnockBatteries() {
  return {
      {0, EmpireGun(-400, 60, -500, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {1, EmpireGun(400, 60, -500, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {2, EmpireGun(-550, 0, -200, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {3, EmpireGun(550, 0, -200, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {4, EmpireGun(-550, 0, 200, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {5, EmpireGun(550, 0, 200, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {6, EmpireGun(-250, -80, -500, -12, SHIP_BEAM_SEGMENT, SP_FIRE, 3.0, 1.0)},
      {7, EmpireGun(250, -80, -500, -12, SHIP_BEAM_SEGMENT, SP_FIRE, 3.0, 1.0)},
  };
}
inline std::map<int, LensFlarePoint> SabnockLensFlares(std::uint32_t color) {
  return {
      {0, EmpireLight(-600, 120, -300, 150, color)},
      {1, EmpireLight(600, 120, -300, 150, color)},
  };
}

// Andras family, SHIP1041 to SHIP1044: light escorts, fast and lightly armed, that fly with the
// Empire's groups from the tutorial on.
inline std::map<int, BatteryPoint> AndrasBatteries() {
  return {
      {0, EmpireGun(-12, 0, -40, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {1, EmpireGun(12, 0, -40, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {2, EmpireGun(0, -6, -30, -10, SHIP_BEAM_SEGMENT, SP_TORPEDO)},
  };
}
inline std::map<int, LensFlarePoint> AndrasLensFlares(std::uint32_t color) {
  return {{0, EmpireLight(0, 6, -35, 48, color)}};
}
inline std::map<int, BurstFlarePoint> AndrasBurstFlares(std::uint32_t color0,
                                                        std::uint32_t color1) {
  return {{0, EmpireGlow(0, 0, 48, 140, color0, color1)}};
}

// Furcas family, SHIP1049, SHIP1050, SHIP1060 and SHIP1070: the Empire's line warships, the
// escort groups of chapters 2 to 4; the Gal Nebiros layout on a slimmer hull.
inline std::map<int, BatteryPoint> FurcasBatteries() {
  return {
      {0, EmpireGun(-35, -8, -20, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {1, EmpireGun(35, -8, -20, -10, SHIP_BEAM_SEGMENT_2, REGULAR_FIRE_LONG)},
      {2, EmpireGun(0, 10, -60, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
      {3, EmpireGun(0, 10, -60, -12, SHIP_BEAM_SEGMENT, SP_FIRE)},
      {4, EmpireGun(0, 10, -60, -12, SHIP_BEAM_SEGMENT, SP_TORPEDO)},
  };
}
inline std::map<int, LensFlarePoint> FurcasLensFlares(std::uint32_t color) {
  return {
      {0, EmpireLight(-38, -12, -15, 56, color)},
      {1, EmpireLight(38, -12, -15, 56, color)},
  };
}
inline std::map<int, BurstFlarePoint> FurcasBurstFlares(std::uint32_t color0,
                                                        std::uint32_t color1) {
  return {{0, EmpireGlow(0, 0, 90, 240, color0, color1)}};
}

}  // namespace sortie::script
