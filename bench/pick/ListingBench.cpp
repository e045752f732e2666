// The in-app picker listing a folder of 10,000 entries (folders first, then files, by name)
// against readdir and a sort of the names.
#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rt/pick/PickerListing.h"
#include "support/SideBySide.h"

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kel-bench-XXXXXX").string();
  // mkdtemp replaces the six X's inside the string itself, so the path of the new folder can only
  // be read from pattern after this call.
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path dir = pattern;
  for (int i = 0; i < 10000; ++i) {
    // 7919 shares no factor with 10000, so the products taken modulo 10000 give 10,000 distinct
    // names in a scrambled order: entry0, entry7919, entry5838 and so on. Every twentieth becomes
    // a folder, which makes 500 folders and 9,500 files.
    std::string name = "entry" + std::to_string((i * 7919) % 10000);
    if (i % 20 == 0)
      std::filesystem::create_directory(dir / name);
    else
      std::ofstream(dir / (name + ".dat"));
  }

  size_t ours = 0, theirs = 0;
  auto c = bench::compare(
      "picker listing of 10,000 entries", [&] { ours = rt::PickerListing::list(dir, {}).size(); },
      "readdir + sort",
      [&] {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir.c_str());
        while (dirent* e = ::readdir(d))
          if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        ::closedir(d);
        std::sort(names.begin(), names.end());
        theirs = names.size();
      },
      9, "<= 3x");
  std::printf("  entries: ours %zu, readdir %zu\n", ours, theirs);
  std::filesystem::remove_all(dir);
  // A difference between the two counts makes the program exit with 1.
  return ours == theirs && c.ratio() > 0 ? 0 : 1;
}
