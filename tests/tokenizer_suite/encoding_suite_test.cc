// Runs every case of the html5lib encoding-sniffing suite: the byte-order mark, then the
// prescan, else windows-1252 (the suite's default), compared by canonical encoding name.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/html5/encoding_labels.h"
#include "lib/html5/encoding_sniff.h"
#include "tests/tokenizer_suite/json_reader.h"

namespace velk::suite {
namespace {

// Compares the encoding found for each sample with the one its .dat file names. Each file is a
// separate test parameter: its text is read whole, cut into cases by read_cases, and each case
// goes through the sniffing steps in order, a later step running only when the earlier ones found
// nothing.
const std::string kSuiteDir = std::string(VELK_SOURCE_DIR) + "/tests/data/html5lib/encoding/";

constexpr const char* kFiles[] = {"tests1.dat", "tests2.dat", "test-yahoo-jp.dat"};

struct EncodingCase {
  std::string data;
  std::string encoding;
};

// The cases of a .dat file: "#data" lines up to "#encoding", then the expected name.
std::vector<EncodingCase> read_cases(const std::string& text) {
  std::vector<EncodingCase> cases;
  size_t pos = 0;
  while ((pos = text.find("#data\n", pos)) != std::string::npos) {
    size_t data_start = pos + 6;
    // The search starts on the newline that ends "#data", so that a case with no data still
    // matches. The marker then lies at data_start - 1, and the length below is set to 0 instead of
    // wrapping round.
    size_t marker = text.find("\n#encoding\n", data_start - 1);
    if (marker == std::string::npos) {
      break;
    }
    size_t name_start = marker + 11;
    size_t name_end = text.find('\n', name_start);
    if (name_end == std::string::npos) {
      name_end = text.size();
    }
    cases.push_back({text.substr(data_start, marker < data_start ? 0 : marker - data_start),
                     text.substr(name_start, name_end - name_start)});
    pos = name_end;
  }
  return cases;
}

class EncodingSuite : public testing::TestWithParam<const char*> {};

TEST_P(EncodingSuite, FindsTheDeclaredEncoding) {
  std::string text;
  ASSERT_TRUE(read_file(kSuiteDir + GetParam(), text)) << GetParam();
  std::vector<EncodingCase> cases = read_cases(text);
  ASSERT_FALSE(cases.empty());
  int passed = 0;
  for (const EncodingCase& c : cases) {
    std::string_view found = html5::sniff_byte_order_mark(c.data);
    if (found.empty()) {
      found = html5::prescan_meta_charset(c.data);
    }
    if (found.empty()) {
      found = "windows-1252";
    }
    // The files may use any label for an encoding, so the expected one is mapped to its canonical
    // name before comparing.
    std::string_view want = html5::encoding_for_label(c.encoding);
    EXPECT_EQ(found, want) << c.data.substr(0, 300);
    passed += found == want ? 1 : 0;
  }
  std::printf("%s: %d/%zu cases passed\n", GetParam(), passed, cases.size());
}

INSTANTIATE_TEST_SUITE_P(Html5lib, EncodingSuite, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names: "test-yahoo-jp.dat" becomes "test_yahoo_jp_dat".
                           for (char& ch : name) {
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace velk::suite
