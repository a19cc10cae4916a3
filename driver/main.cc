// The velk entry point: parses the command line and runs the document pipeline.
#include <cstdio>

int main() {
  std::fputs("velk: not built yet\n", stderr);
  return 2;
}
