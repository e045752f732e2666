/*
 * Registers the fix record's class with the runtime during static initialization, pairing text
 * names with member pointers.
 */
#include "common/utils/VeFixVo.h"

#include "rt/core/ClassBuilder.h"

namespace common::utils {

namespace {
// The texts are independent of the C++ names: renaming a member leaves its registered name
// unchanged until the string is edited too.
const rt::ClassRegistration registration = rt::describe<VeFixVo>()
                                               .field("maxHWScale", &VeFixVo::maxHWScale)
                                               .field("minHWScale", &VeFixVo::minHWScale)
                                               .field("fixWidth", &VeFixVo::fixWidth)
                                               .field("fixHeight", &VeFixVo::fixHeight)
                                               .field("hasFix", &VeFixVo::hasFix)
                                               .field("fullScale", &VeFixVo::fullScale)
                                               .field("id", &VeFixVo::id);
}

}  // namespace common::utils
