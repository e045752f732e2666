/*
 * Only registers the class under its base; filing and lookup are inherited.
 */
#include "common/manager/ByteManager.h"

#include "rt/core/ClassBuilder.h"

namespace common::manager {

namespace {
const rt::ClassRegistration registration = rt::describe<ByteManager>().base<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
