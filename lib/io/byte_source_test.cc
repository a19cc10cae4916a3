#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/io/byte_source.h"
#include "lib/platform/files.h"
#include "lib/platform/mapped_file.h"

namespace velk {
namespace {

// A file of the given bytes, removed again when the test is done with it. The name is this
// run's own: builds side by side run the same tests at the same time.
struct TempFile {
  TempFile(const std::string& name, const std::string& bytes) {
    static const std::string run = std::to_string(std::random_device{}());
    path = ::testing::TempDir() + "velk_io_" + run + "_" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  ~TempFile() { std::remove(path.c_str()); }
  std::string path;
};

// Bytes whose value depends on the offset, so a window read twice or skipped shows.
std::string pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  }
  return bytes;
}

std::string drain(ByteSource* source) {
  std::string out;
  for (int b; (b = source->fetch_byte(source->source_data)) != -1;) {
    out.push_back(static_cast<char>(b));
  }
  return out;
}

std::string read_mapped(const std::string& path, int* open_result, bool* at_end_after) {
  int fd = open_file_for_reading(path.c_str());
  ByteSource source;
  *open_result = open_mapped_source(&source, fd);
  if (*open_result != 0) {
    close_file(fd);
    return {};
  }
  std::string out = drain(&source);
  *at_end_after = source.at_end(source.source_data);
  close_mapped_source(&source, true);
  return out;
}

std::string read_stream(const std::string& path) {
  ByteSource source;
  open_stream_source(&source, std::fopen(path.c_str(), "rb"));
  std::string out = drain(&source);
  close_stream_source(&source, true);
  return out;
}

TEST(MappedSource, ReadsEverySizeLikeTheStreamSource) {
  const size_t window = mapping_window_size();
  ASSERT_GE(window, 64u * 1024);
  const size_t sizes[] = {1, 2, window - 1, window, window + 1, 3 * window, 5 * 1024 * 1024 + 3};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string bytes = pattern(size);
    TempFile temp("sized", bytes);
    const std::string& path = temp.path;
    int result = -1;
    bool at_end = false;
    std::string mapped = read_mapped(path, &result, &at_end);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(mapped == bytes);
    EXPECT_TRUE(read_stream(path) == bytes);
    EXPECT_TRUE(at_end);
  }
}

TEST(MappedSource, EmptyFileMakesNoSource) {
  TempFile temp("empty", "");
  const std::string& path = temp.path;
  int result = 0;
  bool at_end = false;
  read_mapped(path, &result, &at_end);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(read_stream(path), "");
}

TEST(MappedSource, AtEndOnlyAfterFetchGaveEndOfInput) {
  TempFile temp("window", pattern(mapping_window_size()));
  const std::string& path = temp.path;
  int fd = open_file_for_reading(path.c_str());
  ByteSource source;
  ASSERT_EQ(open_mapped_source(&source, fd), 0);
  for (size_t i = 0; i < mapping_window_size(); ++i) {
    source.fetch_byte(source.source_data);
  }
  EXPECT_FALSE(source.at_end(source.source_data));
  EXPECT_EQ(source.fetch_byte(source.source_data), -1);
  EXPECT_TRUE(source.at_end(source.source_data));
  close_mapped_source(&source, true);
}

// Fetch three bytes, return them last first (as the byte-order-mark check does), and read
// everything: the source must give the original order, also across a window boundary and
// when the third fetch already hit the end.
TEST(ByteSource, ReturnedBytesComeBackInFetchOrderFromEveryKind) {
  const size_t window = mapping_window_size();
  struct Case {
    const char* name;
    size_t size;
    size_t skip;  // bytes read before the three
  };
  // clang-format off
  const Case cases[] = {
      {"start", 10, 0}, {"boundary", window + 10, window - 1}, {"one byte", 1, 0},
      {"two bytes", 2, 0}, {"at end", 5, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = pattern(c.size);
    TempFile temp("three", bytes);
    const std::string& path = temp.path;

    ByteBuffer buffer;
    byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
    ByteSource buffer_source;
    open_buffer_source(&buffer_source, &buffer);
    ByteSource stream_source;
    open_stream_source(&stream_source, std::fopen(path.c_str(), "rb"));
    ByteSource mapped_source;
    int fd = open_file_for_reading(path.c_str());
    ASSERT_EQ(open_mapped_source(&mapped_source, fd), 0);

    for (ByteSource* source : {&buffer_source, &stream_source, &mapped_source}) {
      SCOPED_TRACE(byte_source_kind(*source));
      std::string out;
      for (size_t i = 0; i < c.skip; ++i) {
        out.push_back(static_cast<char>(source->fetch_byte(source->source_data)));
      }
      int fetched[3];
      for (int& b : fetched) {
        b = source->fetch_byte(source->source_data);
      }
      for (int i = 2; i >= 0; --i) {
        if (fetched[i] != -1) {
          source->return_byte(source->source_data, fetched[i]);
        }
      }
      EXPECT_FALSE(source->at_end(source->source_data));
      out += drain(source);
      EXPECT_TRUE(out == bytes);
      EXPECT_TRUE(source->at_end(source->source_data));
      // Returned and fetched again, the bytes still count once in the source's digest.
      ByteDigest digest;
      ByteDigest expected;
      digest_bytes(&expected, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
      ASSERT_TRUE(byte_source_digest(*source, &digest));
      EXPECT_TRUE(same_digest(digest, expected));
    }
    close_byte_source(&stream_source, true);
    close_byte_source(&mapped_source, true);
    byte_buffer_init(&buffer);
  }
}

}  // namespace
}  // namespace velk
