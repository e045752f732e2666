/*
 * Reads folders from disk and keeps the highlight and marks as indices into the sorted entries.
 * Moving to another folder goes through open(), which replaces entries, highlight and marks
 * together, so no index outlives the listing it belongs to. confirm() turns this state into paths,
 * or into nothing when it enters a folder or has no valid choice.
 */
#include "rt/pick/PickerListing.h"

#include <algorithm>

namespace rt {

namespace {
using Kind = PickRequest::Kind;
}

PickerListing::PickerListing(PickRequest request) : m_request(std::move(request)) {
  fileName = m_request.proposedName;
  std::filesystem::path start = m_request.startFolder;
  if (start.empty() || !open(start)) open(start.empty() ? "/" : start.root_path());
  // Reached with an empty folder only if no listing succeeded; the entries are then empty and the
  // highlight is -1.
  if (m_folder.empty()) m_folder = "/";
}

std::vector<PickerListing::Entry> PickerListing::list(const std::filesystem::path& folder,
                                                      const std::vector<FileFilter>& filters) {
  std::vector<Entry> entries;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    std::string name = item.path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code ec;
    // With an error code, an entry whose type cannot be read counts as a file instead of throwing
    // and losing the whole listing.
    bool isFolder = item.is_directory(ec);
    if (!isFolder && !filters.empty() &&
        std::none_of(filters.begin(), filters.end(),
                     [&](const FileFilter& f) { return f.matches(name); }))
      continue;
    entries.push_back({std::move(name), isFolder});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Names compare byte by byte, so "Z" sorts before "a".
    return a.folder != b.folder ? a.folder : a.name < b.name;
  });
  return entries;
}

bool PickerListing::open(const std::filesystem::path& folder) {
  bool foldersOnly = m_request.kind == Kind::Folder;
  try {
    // Listed into a local first, so a failure leaves the shown folder, its entries and the marks
    // as they were.
    std::vector<Entry> entries = list(folder, m_request.filters);
    if (foldersOnly) std::erase_if(entries, [](const Entry& e) { return !e.folder; });
    m_entries = std::move(entries);
  } catch (const std::filesystem::filesystem_error& e) {
    m_error = e.code().message() + ": " + folder.string();
    return false;
  }
  m_error.clear();
  m_folder = folder.lexically_normal();
  m_highlight = m_entries.empty() ? -1 : 0;
  m_marked.clear();
  return true;
}

const PickerListing::Entry* PickerListing::current() const {
  return m_highlight >= 0 ? &m_entries[static_cast<size_t>(m_highlight)] : nullptr;
}

void PickerListing::highlight(int index) {
  if (index >= 0 && index < static_cast<int>(m_entries.size())) m_highlight = index;
}

void PickerListing::moveHighlight(int delta) {
  if (m_entries.empty()) return;
  m_highlight = std::clamp(m_highlight + delta, 0, static_cast<int>(m_entries.size()) - 1);
}

bool PickerListing::enterHighlighted() {
  const Entry* entry = current();
  return entry && entry->folder && open(m_folder / entry->name);
}

bool PickerListing::goUp() {
  std::filesystem::path parent = m_folder.parent_path();
  // The root is its own parent, which ends the climb.
  if (parent == m_folder || parent.empty()) return false;
  return open(parent);
}

void PickerListing::toggleMark() {
  const Entry* entry = current();
  if (m_request.kind != Kind::Files || !entry || entry->folder) return;
  // erase() returns 0 when the row was not marked, and only then is it inserted.
  if (!m_marked.erase(m_highlight)) m_marked.insert(m_highlight);
}

PickResult PickerListing::confirm() {
  const Entry* entry = current();
  switch (m_request.kind) {
    case Kind::Folder:
      return std::vector{entry ? m_folder / entry->name : m_folder};
    case Kind::Save:
      // These names would point at a folder or outside the shown one.
      if (fileName.empty() || fileName == "." || fileName == ".." ||
          fileName.find('/') != std::string::npos)
        return std::nullopt;
      return std::vector{m_folder / fileName};
    case Kind::File:
    case Kind::Files:
      break;
  }
  if (!m_marked.empty()) {
    std::vector<std::filesystem::path> files;
    // The set is ordered by index, so the files come out in listing order, not in the order they
    // were marked.
    for (int index : m_marked)
      files.push_back(m_folder / m_entries[static_cast<size_t>(index)].name);
    return files;
  }
  if (!entry) return std::nullopt;
  if (entry->folder) {
    // entry points into m_entries, which opening the folder replaces, so it must not be used after
    // this.
    enterHighlighted();
    return std::nullopt;
  }
  return std::vector{m_folder / entry->name};
}

}  // namespace rt
