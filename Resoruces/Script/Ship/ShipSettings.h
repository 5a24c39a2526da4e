// Settings of the ship modules that belong to the game's release rather than to a ship's design.
#pragma once

namespace sortie::script {

// The Google Play Games achievement that SHIP0008 (Myoenir Type-Ⅳ) is tied to. The games console
// gives achievement identifiers of 18 characters; put the console's own here once the
// achievement is registered.
inline constexpr char kMyoenirTypeIVAchievementID[] = "CgkIsortieSHIP0008";
static_assert(sizeof kMyoenirTypeIVAchievementID - 1 == 18,
              "an achievement identifier has 18 characters");

}  // namespace sortie::script
