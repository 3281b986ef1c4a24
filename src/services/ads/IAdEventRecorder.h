#pragma once

#include <string>

namespace Modules::BaseAds {

// Where the ads write their events in a reported run: an engine service registered under
// this type by the run's recorder, absent otherwise.
class IAdEventRecorder {
public:
    virtual ~IAdEventRecorder() = default;
    virtual void AdEvent(int frame, std::string provider, std::string event) = 0;
};

} // namespace Modules::BaseAds
