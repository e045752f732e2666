// Font matching keeps fontconfig patterns in caches of Pango's font maps and of its background
// matching thread until the process ends; the leak checker of sanitizer builds is told so, so
// that it reports only leaks of our own. Ordinary builds never call this hook.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
