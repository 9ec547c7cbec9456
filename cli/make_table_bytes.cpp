// Writes the bytes of --table to a file, with the row writer that --batch uses. Run once when
// the scorer is built: the table is the same on every run, so the program carries it whole.
//   make_table_bytes OUTPUT

#include <cstdio>
#include <exception>

#include "cli/output_buffer.h"
#include "cli/tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_table_bytes OUTPUT\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "make_table_bytes: cannot create %s\n", argv[1]);
    return 1;
  }
  bool written = false;
  try {
    risk::cli::OutputBuffer out(file);
    risk::cli::WriteScoreTable(out);
    written = out.Flush();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_table_bytes: %s\n", error.what());
  }
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "make_table_bytes: cannot write %s\n", argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
