#pragma once

#include "regional_settings.h"

namespace advent {

// Where the current regional settings come from; tests put fixed ones in its place.
class RegionalSettingsSource {
  public:
    virtual ~RegionalSettingsSource() = default;
    virtual const RegionalSettings& regionalSettings() const = 0;
};

}  // namespace advent
