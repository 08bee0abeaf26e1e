#include "Assets/Scripts/state/GameConstants.h"

// The app store's addresses are settings of the build: a release build
// passes its own with -DPARKING_STORE_DETAILS_ADDRESS=... and
// -DPARKING_DEVELOPER_PAGE_ADDRESS=...; the studio's test store stands in
// otherwise. Both take the value of their query key `id` at the end.
#ifndef PARKING_STORE_DETAILS_ADDRESS
#define PARKING_STORE_DETAILS_ADDRESS "https://store.parking.invalid/apps/details?id="
#endif
#ifndef PARKING_DEVELOPER_PAGE_ADDRESS
#define PARKING_DEVELOPER_PAGE_ADDRESS "https://store.parking.invalid/apps/developer?id=Parking+Studio"
#endif

const std::string GameConstants::rateUsLink = PARKING_STORE_DETAILS_ADDRESS + GameConstants::packageName;
const std::string GameConstants::moreAppsLink = PARKING_DEVELOPER_PAGE_ADDRESS;
