// Adverts by screen state. Module UI/AdSetting gives the advert type of every screen state of
// the engine; on entering a state the engine shows that type, and AD_NONE hides any advert
// that is showing. Battles and every screen but the title and the main menu show none.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/record_fields.h"

namespace sortie {

// The advert types (AD_ family): none, a banner of the advert network, a full-screen advert,
// a full-screen advert and a banner.
inline constexpr int kAdNone = 0;
inline constexpr int kAdAdmob = 1;
inline constexpr int kAdInterstitial = 2;
inline constexpr int kAdInterstitialAndBanner = 3;

// Module UI/AdSetting.
struct AdvertSetting {
  // One advert type per screen state, state 0 first.
  std::vector<int> STATE_AD_TYPE_TABLE = {};
};

std::span<const RecordField<AdvertSetting>> FieldsOf(const AdvertSetting*);

// The advert type of a screen state: entry k of the table for state k, and AD_NONE for a
// state the table does not reach (a negative one or one past its end).
int AdTypeOfState(const AdvertSetting& setting, int state);

// The advert network's identifiers and the pacing of full-screen adverts. They are the
// engine's configuration, never module data, and empty until the engine fills them in.
struct AdNetworkSettings {
  std::string applicationId = {};
  std::string bannerUnitId = {};
  std::string interstitialUnitId = {};
  // A full-screen advert is shown again only this long after the last one, so that going
  // back and forth to the main menu does not show one every time.
  double interstitialGapSeconds = 180.0;
};

// What entering a screen state shows. Nothing is shown for AD_NONE or a type that is none of
// the four.
struct AdvertsShown {
  bool banner = false;
  bool interstitial = false;
  friend bool operator==(const AdvertsShown&, const AdvertsShown&) = default;
};

// The adverts to show on entering `state`. `sinceLastInterstitial` is the time in seconds
// since the last full-screen advert, none if none has been shown; a full-screen advert
// within the settings' gap is left out (a banner still shows).
AdvertsShown AdvertsOnEntering(const AdvertSetting& setting, int state,
                               std::optional<double> sinceLastInterstitial,
                               const AdNetworkSettings& network);

// The advert module of the tree, for tools.
struct AdvertSettingModuleEntry {
  std::string_view path;  // "UI/AdSetting"
  const AdvertSetting& (*definition)();
};
std::span<const AdvertSettingModuleEntry> AdvertSettingModules();

}  // namespace sortie
