/*
 * Checks how running out of memory ends the process, how mem_resize keeps content, and how
 * ByteBuffer grows. Cases that should end the process run inside EXPECT_EXIT, whose child process
 * takes the hook changes with it. The case where exhaustion returns null runs in this process
 * instead, so it has to put the saved hooks back before later tests allocate.
 */
#include "lib/io/mem.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "lib/io/byte_buffer.h"
#include "lib/platform/replacement_file.h"
#include "lib/platform/temporary_cleanup.h"

namespace velk {
namespace {

void* refuse(size_t) {
  return nullptr;
}

// A set allocate hook bypasses the small blocks, so even 16 bytes reach refuse; with no panic hook
// the null result goes on to exit status 2.
TEST(Mem, ExhaustionEndsWithFatalMessageAndStatus2) {
  EXPECT_EXIT(
      {
        set_mem_hooks(MemHooks{refuse, nullptr, nullptr, nullptr});
        mem_alloc(16);
      },
      ::testing::ExitedWithCode(2), "^Fatal error: Out of memory!\n$");
}

// Memory running out while a document is written back leaves no temporary beside it.
TEST(Mem, FatalExitDuringWriteBackRemovesTheTemporary) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "velk_mem_fatal";
  std::error_code error;
  fs::remove_all(dir, error);
  fs::create_directories(dir, error);
  const fs::path target = dir / "doc.html";
  std::fclose(std::fopen(target.c_str(), "wb"));
  EXPECT_EXIT(
      {
        install_temporary_cleanup();
        std::optional<ReplacementFile> file = ReplacementFile::create(target.c_str());
        set_mem_hooks(MemHooks{refuse, nullptr, nullptr, nullptr});
        mem_alloc(16);
      },
      ::testing::ExitedWithCode(2), "Fatal error: Out of memory!");
  // The child shares the file system, so a leftover temporary would be a second entry beside
  // doc.html.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Calls the installed handler directly, which tests the path without having to exhaust memory.
TEST(Mem, NewHandlerTakesTheFatalPath) {
  EXPECT_EXIT(
      {
        install_fatal_new_handler();
        std::get_new_handler()();
      },
      ::testing::ExitedWithCode(2), "^Fatal error: Out of memory!\n$");
}

const char* g_panic_message = nullptr;
void record_panic(const char* message) {
  g_panic_message = message;
}

TEST(Mem, ReturningPanicHookLetsNullThrough) {
  MemHooks saved = mem_hooks();
  set_mem_hooks(MemHooks{refuse, nullptr, nullptr, record_panic});
  EXPECT_EQ(mem_alloc(8), nullptr);
  // Restored before the message is checked, because the hooks are process-wide and refuse would
  // fail every later mem_alloc.
  set_mem_hooks(saved);
  EXPECT_STREQ(g_panic_message, "Out of memory!");
}

TEST(Mem, ResizeOfNullAllocatesAndKeepsContent) {
  auto* p = static_cast<char*>(mem_resize(nullptr, 4));
  p[0] = 'q';
  p = static_cast<char*>(mem_resize(p, 4096));
  EXPECT_EQ(p[0], 'q');
  mem_release(p);
  mem_release(nullptr);
}

// Capacity must end up above `needed`, not equal to it: 255 fits in 256, but 256 doubles to 512.
// With chunk 8, a need of 10 gives 16.
TEST(ByteBuffer, ReserveDoublesFromChunkOr256AndZeroesNewBytes) {
  struct Case {
    uint32_t needed;
    uint32_t chunk;
    uint32_t capacity;
  };
  // clang-format off
  const Case cases[] = {
      {300, 0, 512}, {255, 0, 256}, {256, 0, 512}, {10, 8, 16}, {0, 0, 256}, {100, 100, 200},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.needed) + " chunk " + std::to_string(c.chunk));
    ByteBuffer buffer;
    byte_buffer_reserve(&buffer, c.needed, c.chunk);
    ASSERT_EQ(buffer.capacity, c.capacity);
    for (uint32_t i = 0; i < buffer.capacity; ++i) {
      ASSERT_EQ(buffer.bytes[i], 0) << i;
    }
    byte_buffer_free(&buffer);
    EXPECT_EQ(buffer.bytes, nullptr);
  }
}

TEST(ByteBuffer, GrowingKeepsBytesAndZeroesTheRest) {
  ByteBuffer buffer;
  for (int i = 0; i < 300; ++i) {
    byte_buffer_append(&buffer, i);
  }
  EXPECT_EQ(buffer.size, 300u);
  EXPECT_EQ(buffer.capacity, 512u);
  EXPECT_EQ(buffer.bytes[300], 0);
  // Append keeps the low 8 bits: 299 comes back as 43, then 298 as 42.
  EXPECT_EQ(byte_buffer_pop(&buffer), 299 & 0xFF);
  EXPECT_EQ(byte_buffer_pop(&buffer), 298 & 0xFF);
  EXPECT_EQ(buffer.size, 298u);
  byte_buffer_free(&buffer);
  EXPECT_EQ(byte_buffer_pop(&buffer), -1);
}

}  // namespace
}  // namespace velk
