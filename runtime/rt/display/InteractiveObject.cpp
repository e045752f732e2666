/*
 * Registers InteractiveObject, at static initialisation, as a runtime class derived from
 * DisplayObject with mouseEnabled as its property.
 */
#include "rt/display/InteractiveObject.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

namespace {
const ClassRegistration registration =
    describe<InteractiveObject>().base<DisplayObject>().runtimeClass().noFactory().property(
        "mouseEnabled", &InteractiveObject::mouseEnabled, &InteractiveObject::setMouseEnabled);
}

}  // namespace rt
