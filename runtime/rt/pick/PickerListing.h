// The in-app picker's model: the folder shown, its entries (folders first, then the files that
// pass the request's filters, each group sorted by name, hidden entries left out), the
// highlighted row, the marked files of a several-file request and the typed name of a save.
// Input moves the highlight, enters and leaves folders and confirms; confirming gives the
// choice the request asked for, or nothing while the highlighted row only leads further.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "rt/pick/PickRequest.h"

namespace rt {

class PickerListing {
 public:
  struct Entry {
    std::string name;
    bool folder;
  };

  // Lists the request's start folder (the root when it cannot be listed).
  explicit PickerListing(PickRequest request);

  const PickRequest& request() const { return m_request; }
  const std::filesystem::path& folder() const { return m_folder; }
  const std::vector<Entry>& entries() const { return m_entries; }
  // The highlighted row, -1 when the folder is empty.
  int highlighted() const { return m_highlight; }
  // Why the last folder could not be listed ("" when it could).
  const std::string& error() const { return m_error; }
  const std::set<int>& marked() const { return m_marked; }
  // The name a save request will write (starts as the proposed name).
  std::string fileName;

  // Shows `folder`; false (with error() set and the shown folder kept) when it cannot be listed.
  bool open(const std::filesystem::path& folder);
  // The listing of `folder` in the picker's order; throws std::filesystem::filesystem_error.
  static std::vector<Entry> list(const std::filesystem::path& folder,
                                 const std::vector<FileFilter>& filters);

  void highlight(int index);
  void moveHighlight(int delta);
  // Opens the highlighted folder; false when the highlighted row is no folder.
  bool enterHighlighted();
  // Shows the parent folder; false at the root.
  bool goUp();
  // Marks or unmarks the highlighted file (several-file requests only).
  void toggleMark();

  // The choice, if confirming now chooses: a folder request takes the highlighted folder (the
  // shown one when none is highlighted); a file request the highlighted file (a highlighted
  // folder is entered instead); a several-file request the marked files, or the highlighted
  // one; a save request the typed name in the shown folder.
  PickResult confirm();

 private:
  const Entry* current() const;

  PickRequest m_request;
  std::filesystem::path m_folder;
  std::vector<Entry> m_entries;
  int m_highlight = -1;
  std::set<int> m_marked;
  std::string m_error;
};

}  // namespace rt
