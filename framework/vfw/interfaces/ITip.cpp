#include "vfw/interfaces/ITip.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::interfaces {

namespace {
// Registered by name, so that code asks the class space whether an object implements it.
const rt::ClassRegistration registration = rt::describe<ITip>().kind(rt::ClassKind::Interface);
}  // namespace

}  // namespace vfw::interfaces
