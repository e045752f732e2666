/*
 * Registers the manager of loaded modules with the runtime's class system, linked to its base
 * class.
 */
#include "common/manager/SwfManager.h"

#include "rt/core/ClassBuilder.h"

namespace common::manager {

namespace {
const rt::ClassRegistration registration = rt::describe<SwfManager>().base<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
