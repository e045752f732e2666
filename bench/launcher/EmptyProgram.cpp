// A program that does nothing, linked against libkel like the launcher: the baseline of the
// launcher's start-up time (process start, dynamic linking and the library's static set-up).
int main() {
  return 0;
}
