/*
 * Turns a screen state into two show flags: the table gives the state's type, the switch maps it
 * to flags, and the pacing test may then clear the full-screen one.
 */
#include "host/advert_setting.h"

namespace sortie {

std::span<const RecordField<AdvertSetting>> FieldsOf(const AdvertSetting*) {
  static const RecordField<AdvertSetting> fields[] = {
      Field<&AdvertSetting::STATE_AD_TYPE_TABLE>("STATE_AD_TYPE_TABLE", "AdType"),
  };
  return fields;
}

int AdTypeOfState(const AdvertSetting& setting, int state) {
  if (state < 0 || static_cast<std::size_t>(state) >= setting.STATE_AD_TYPE_TABLE.size())
    return kAdNone;
  return setting.STATE_AD_TYPE_TABLE[static_cast<std::size_t>(state)];
}

AdvertsShown AdvertsOnEntering(const AdvertSetting& setting, int state,
                               std::optional<double> sinceLastInterstitial,
                               const AdNetworkSettings& network) {
  AdvertsShown shown;
  switch (AdTypeOfState(setting, state)) {
    case kAdAdmob:
      shown.banner = true;
      break;
    case kAdInterstitial:
      shown.interstitial = true;
      break;
    case kAdInterstitialAndBanner:
      shown.banner = true;
      shown.interstitial = true;
      break;
    default:
      break;
  }
  // Comes after the switch so that it covers both full-screen types. The comparison is strict:
  // with a gap of 180, 179.9 seconds drops the advert and exactly 180 keeps it.
  if (shown.interstitial && sinceLastInterstitial &&
      *sinceLastInterstitial < network.interstitialGapSeconds) {
    shown.interstitial = false;
  }
  return shown;
}

}  // namespace sortie
