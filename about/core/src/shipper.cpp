// The shipper's texts as the build was configured.
#include "about/sources.h"

#include "about_shipper.h"

namespace about {

ShipperTexts ShipperTexts::FromBuild() {
    return {ABOUT_SHIPPER_COPYRIGHT, ABOUT_SHIPPER_LINE2, ABOUT_SHIPPER_LINE3,
            ABOUT_SHIPPER_HOMEPAGE,  ABOUT_SHIPPER_EMAIL, ABOUT_SHIPPER_PHONE};
}

} // namespace about
