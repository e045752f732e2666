/*
 * Keeps the bitmap factory's mappings in step with the filed picture records: push adds a mapping,
 * getPIC draws on it and remove releases it.
 */
#include "common/manager/PicManager.h"

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "vfw/display/BitFactory.h"

namespace common::manager {

using vfw::display::BitFactory;

void PicManager::push(const rt::Ref<ResourceVo>& resource) {
  BaseResourceManager::push(resource);
  // A record not yet loaded is filed without a mapping, and getPIC checks only that it is filed.
  if (!resource->loaded) return;
  auto bitmap = resource->data().as<rt::Bitmap>();
  if (!bitmap)
    throw rt::Error("config.xml中[" + resource->src.toString() + "]文件的文件类型是[" +
                    resource->type.toString() + "],是否出错？");
  BitFactory::mappingBitmapData(resource->idText(), bitmap->bitmapDataRef());
}

rt::Ref<rt::Bitmap> PicManager::getPIC(const std::string& id) const {
  if (!hasResource(id)) return nullptr;
  return BitFactory::createBitmap(id);
}

rt::Ref<PicManager::ResourceVo> PicManager::remove(const std::string& id) {
  ResourceVo* record = find(id);
  if (!record) return nullptr;
  // Done before the base call, which disposes the record.
  if (record->loaded) BitFactory::removeBitmapDataMapping(id);
  return BaseResourceManager::remove(id);
}

namespace {
const rt::ClassRegistration registration = rt::describe<PicManager>().base<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
