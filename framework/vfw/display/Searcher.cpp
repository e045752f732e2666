/*
 * Walks the tree below a container recursively, with each level appending to the same vector; the
 * container passed in is never tested itself.
 */
#include "vfw/display/Searcher.h"

namespace vfw::display {

namespace {
void collect(const rt::DisplayObjectContainer& container, const rt::Class& type,
             std::vector<rt::Ref<rt::DisplayObject>>& found) {
  for (const rt::Ref<rt::DisplayObject>& child : container.children()) {
    // A match ends its branch: if A holds B and both match, only A is returned.
    if (type.isInstance(*child))
      found.push_back(child);
    else if (const rt::DisplayObjectContainer* nested = child->asContainer())
      collect(*nested, type, found);
  }
}
}  // namespace

std::vector<rt::Ref<rt::DisplayObject>> Searcher::searchChild(
    const rt::DisplayObjectContainer& container, const rt::Class& searchType) {
  std::vector<rt::Ref<rt::DisplayObject>> found;
  collect(container, searchType, found);
  return found;
}

}  // namespace vfw::display
