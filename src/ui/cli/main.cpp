#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("csv2avi %s\n", CSV2AVI_VERSION);
    return 0;
  }
  std::fprintf(stderr, "csv2avi: the conversion is not built yet; only the CSV reader exists.\n");
  return 1;
}
