// P7: csvDecode of a generated 50 MB table with quoted fields, against Python's csv module
// reading the same file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "BenchTiming.h"
#include "vfw/utils/csv/Csv.h"

namespace {

// A table of ids, names, quoted descriptions with separators and doubled quotes, and numbers,
// with CRLF line ends (which both parsers read).
std::string generatedTable(size_t targetBytes) {
  std::mt19937 rng(42);
  std::string out = "id,name,description,level,price,flag\r\n";
  static const char* const words[] = {"sword",  "shield", "potion", "ring",
                                      "dragon", "quest",  "长剑",   "药水"};
  for (size_t row = 0; out.size() < targetBytes; ++row) {
    out += std::to_string(row) + ',';
    out += words[rng() % 8];
    out += std::to_string(rng() % 1000) + ",\"";
    for (int w = 0, n = 2 + static_cast<int>(rng() % 6); w < n; ++w) {
      out += words[rng() % 8];
      out += (rng() % 5 == 0) ? ", " : (rng() % 7 == 0 ? " \"\"big\"\" " : " ");
    }
    out += "\"," + std::to_string(rng() % 100) + ',' + std::to_string(rng() % 100000) + '.' +
           std::to_string(rng() % 100) + ',' + (rng() % 2 ? "true" : "false") + "\r\n";
  }
  return out;
}

// Seconds Python's csv module takes to read every row of the file (best of `runs`), or -1.
double pythonSeconds(const std::filesystem::path& file, int runs) {
  std::string command =
      "python3 -c \"import csv,sys,time\n"
      "best=1e9\n"
      "for _ in range(" +
      std::to_string(runs) +
      "):\n"
      "  t=time.perf_counter()\n"
      "  rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
      "  best=min(best,time.perf_counter()-t)\n"
      "print(best)\" '" +
      file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  double seconds = -1;
  if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
  pclose(pipe);
  return seconds;
}

}  // namespace

int main() {
  const std::string table = generatedTable(50u << 20);
  auto file =
      std::filesystem::temp_directory_path() / ("bench_csv_" + std::to_string(getpid()) + ".csv");
  std::ofstream(file, std::ios::binary) << table;

  size_t records = 0;
  double ours = 1e300;
  for (int run = 0; run < 3; ++run) {
    auto csv = rt::make<vfw::utils::csv::Csv>();
    // Freeing the records, when csv goes, is not part of the decode.
    ours =
        std::min(ours, bench::bestSeconds(1, [&] { records = csv->csvDecode(table)->length(); }));
  }
  double python = pythonSeconds(file, 3);
  std::filesystem::remove(file);

  double mb = static_cast<double>(table.size()) / 1e6;
  std::printf("P7 csvDecode of %.1f MB (%zu records, quoted fields, CRLF)\n", mb, records);
  std::printf("  csvDecode          %8.1f MB/s  (%.3f s)\n", mb / ours, ours);
  if (python > 0) {
    std::printf("  python csv.reader  %8.1f MB/s  (%.3f s)\n", mb / python, python);
    std::printf("  ratio csvDecode / python: %.2fx\n", python / ours);
  } else {
    std::printf("  python csv.reader  unavailable\n");
  }
  return 0;
}
