// Font matching keeps fontconfig patterns in caches of Pango's font maps and of its background
// matching thread until the process ends; the leak checker of sanitizer builds is told so, so
// that it reports only leaks of our own. Only the executables of sanitizer and fuzz builds carry
// this hook (cmake/Kel.cmake); the library itself never does.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
