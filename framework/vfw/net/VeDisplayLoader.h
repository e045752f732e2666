// The display-object loader: a picture or a compiled module, loaded from its source after the
// registry's path hook. A protected picture (cryptoMode) is read and decoded by the image's crypto
// hooks, a module in binary mode is read by the registry's module-bytes hook, and both are loaded
// from memory; anything else is loaded from the path. Loaded modules join the running program's
// class space. The module loader is made anew for every load.
#pragma once

#include "rt/loader/Loader.h"
#include "vfw/net/base/VeLoader.h"

namespace vfw::net {

class VeDisplayLoader : public base::VeLoader {
 public:
  // The module loader of the current load.
  rt::Ref<rt::Loader> loader;
  // The source names a protected picture.
  bool cryptoMode = false;
  // The source names a compiled module whose bytes RM::swfSrcToBytesFunction reads.
  bool binaryMode = false;
  // The source names a picture: it is decoded as one and never run as a module, whatever its
  // bytes are. A protected picture is always taken this way.
  bool picturesOnly = false;

  VeDisplayLoader();

  // Raises an error for a binary-mode load while RM::swfSrcToBytesFunction is unset.
  void doLoad() override;
  // The loaded root display object (a bitmap for a picture); null before completion.
  rt::Value getData() override;
  void stopLoad() override;
  void removeHandler() override;
};

}  // namespace vfw::net
