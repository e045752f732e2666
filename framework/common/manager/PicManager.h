// The manager of pictures: a loaded picture record is also mapped in the bitmap factory under its
// id, so that bitmaps of it can be made by name; removing the record releases the mapping.
#pragma once

#include "common/manager/BaseResourceManager.h"
#include "rt/display/Bitmap.h"

namespace common::manager {

class PicManager : public BaseResourceManager {
 public:
  // Files the record and maps a loaded record's picture under its id. Data that is not a bitmap
  // raises "config.xml中[<src>]文件的文件类型是[<type>],是否出错？" (the record stays filed).
  void push(const rt::Ref<ResourceVo>& resource) override;
  // A new bitmap over the picture mapped under `id`; null when no record is filed under it.
  rt::Ref<rt::Bitmap> getPIC(const std::string& id) const;
  // Releases the mapping of a loaded record, then unfiles it as the base does.
  rt::Ref<ResourceVo> remove(const std::string& id) override;
};

}  // namespace common::manager
