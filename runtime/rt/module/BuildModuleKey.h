// The public key that module loaders trust by default: the build's configured module key, compiled
// into the program from a source that the build generates (kel-sign embed), so that nothing read
// at run time can change what the program trusts.
#pragma once

#include "rt/module/PublicKey.h"

namespace rt {

const PublicKey& buildModuleKey();

}  // namespace rt
