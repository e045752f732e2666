#include "common/view/FF.h"

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"

namespace common::view {

rt::Ref<rt::MovieClip> FF::getMC(const std::string& name, bool catchAsBitmap) {
  auto hack = hackMCApplication.find(name);
  const rt::Class* c =
      hack != hackMCApplication.end() ? hack->second : rt::ClassSpace::global().find(name);
  rt::Ref<rt::MovieClip> clip;
  try {
    if (c && c->hasFactory()) clip = rt::cast<rt::MovieClip>(c->create());
  } catch (const rt::Error&) {
    clip = nullptr;
  }
  if (!clip) {
    rt::trace("没有找到名为[" + name + "]的MovieClip");
    return nullptr;
  }
  clip->setCacheAsBitmap(catchAsBitmap);
  return clip;
}

namespace {
const rt::ClassRegistration registration = rt::describe<FF>().base<vfw::utils::core::Singleton>();
}

}  // namespace common::view
