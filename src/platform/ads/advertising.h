// The rewarded-advertising service interface.
// (Placeholder contract; the storage/ads work fills it in.)
#pragma once

namespace engine {

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;
};

/// The shipped provider: an in-game advert with a countdown; no network.
class LocalAdProvider : public AdvertisingService {};

}  // namespace engine
