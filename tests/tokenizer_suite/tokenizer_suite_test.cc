// Runs every case of the html5lib tokenizer suite, in every initial state it names, and
// compares the tokens and the parse errors (code, line and column) with the expected ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/html5/tokenizer.h"
#include "tests/tokenizer_suite/json_reader.h"

namespace velk::suite {
namespace {

using html5::Position;
using html5::Token;

// Each suite file becomes one parameterized test. The test turns a case's expected output into
// text lines with expected_tokens, then for each start state runs a new Tokenizer through
// actual_tokens, which writes its tokens in the same text form, so comparing and reporting are
// plain string work. Parse errors arrive on the side, through a Collector that must be built from
// the same input the tokenizer reads. Both sides share tag_text and in_quotes, but the Character,
// Comment and DOCTYPE layouts are spelled out in both functions and have to change together.
const std::string kSuiteDir = std::string(VELK_SOURCE_DIR) + "/tests/data/html5lib/tokenizer/";

// The files and whether their output is coerced to an XML infoset (then no errors are listed).
struct SuiteFile {
  // Appended to kSuiteDir as it is; the part before the first dot also names the test, so it must
  // be unique in the table.
  const char* name;
  // Selects the root key that holds the cases, turns on coerce_to_infoset and takes the errors out
  // of the comparison.
  bool xml_violation;
};

// clang-format off
constexpr SuiteFile kFiles[] = {
    {"contentModelFlags.test",       false},
    {"domjs.test",                   false},
    {"entities.test",                false},
    {"escapeFlag.test",              false},
    {"namedEntities.test",           false},
    {"numericEntities.test",         false},
    {"pendingSpecChanges.test",      false},
    {"test1.test",                   false},
    {"test2.test",                   false},
    {"test3.test",                   false},
    {"test4.test",                   false},
    {"unicodeChars.test",            false},
    {"unicodeCharsProblematic.test", false},
    {"xmlViolation.test",            true},
};
// clang-format on

// Collects errors as "code@line:column". The suite counts columns in UTF-16 code units, so a
// character above U+FFFF earlier on the line counts twice.
class Collector : public html5::ErrorSink {
 public:
  // Splits the input into the lines that parse_error indexes by position.line, so the breaks must
  // fall where the tokenizer counts them. There is at least one line, even for empty input.
  explicit Collector(const std::u32string& input) {
    lines.emplace_back();
    for (size_t i = 0; i < input.size(); ++i) {
      if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') {
        // The CR of a CR LF pair is dropped and the LF makes the break, so "a\r\nb\rc" gives the
        // three lines a, b and c.
        continue;
      }
      if (input[i] == '\r' || input[i] == '\n') {
        lines.emplace_back();
      } else {
        lines.back().push_back(input[i]);
      }
    }
  }
  void parse_error(std::string_view code, Position position) override {
    int column = position.column;
    // A line number outside the split leaves the column as the tokenizer gave it.
    if (position.line >= 1 && static_cast<size_t>(position.line) <= lines.size()) {
      const std::u32string& line = lines[static_cast<size_t>(position.line - 1)];
      // Columns count from 1, so only the characters before the reported one are looked at. With
      // U+1F600 first on the line, an error at column 2 is recorded at column 3. The size check
      // covers a column past the end of the line.
      for (size_t i = 0; i + 1 < static_cast<size_t>(position.column) && i < line.size(); ++i) {
        column += line[i] > 0xFFFF ? 1 : 0;
      }
    }
    errors.push_back(std::string(code) + "@" + std::to_string(position.line) + ":" +
                     std::to_string(column));
  }
  std::vector<std::u32string> lines;
  std::vector<std::string> errors;
};

// The second round of unescaping of doubleEscaped cases: \uHHHH to its code point.
std::u32string unescape(const std::u32string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // All six characters of the escape must be there; a shorter tail is copied unchanged.
    if (s[i] == '\\' && i + 5 < s.size() && s[i + 1] == 'u') {
      char32_t value = 0;
      for (size_t k = i + 2; k < i + 6; ++k) {
        char32_t d = s[k];
        value = value * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
      }
      // Each escape yields its own code point: an escaped surrogate pair stays two surrogates and
      // is not combined.
      out.push_back(value);
      // Together with the loop's own step this moves past all six characters.
      i += 5;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

std::string string_text(const std::u32string& s, bool double_escaped) {
  return in_quotes(to_utf8(double_escaped ? unescape(s) : s));
}

// A JSON null gives the bare word null, which cannot be confused with the quoted text of a string
// "null". actual_tokens writes absent DOCTYPE fields the same way.
std::string text_of(const JsonValue& v, bool double_escaped) {
  return v.kind == JsonValue::STRING ? string_text(v.string, double_escaped) : "null";
}

// Attributes are taken by value and sorted, so their order in the JSON or in the token does not
// affect the comparison. A self-closing tag reads StartTag("a",{"b"="1";},self-closing).
std::string tag_text(const std::string& kind, const std::string& name,
                     std::vector<std::string> attributes, bool self_closing) {
  std::sort(attributes.begin(), attributes.end());
  std::string out = kind + "(" + name + ",{";
  for (const std::string& a : attributes) {
    out += a + ";";
  }
  return out + "}" + (self_closing ? ",self-closing)" : ")");
}

// The expected tokens as text, adjacent characters joined.
std::vector<std::string> expected_tokens(const JsonValue& output, bool double_escaped) {
  std::vector<std::string> out;
  std::string characters;
  // Ends the pending run of text. With nothing collected it adds no token, so it can be called
  // before every other token and once at the end.
  auto flush = [&] {
    if (!characters.empty()) {
      out.push_back("Character(" + in_quotes(characters) + ")");
      characters.clear();
    }
  };
  for (const JsonValue& t : output.items) {
    // Each output item is an array with the token kind first and its fields after it.
    std::string kind = to_utf8(t.items[0].string);
    auto str = [&](size_t i) { return text_of(t.items[i], double_escaped); };
    if (kind == "Character") {
      // Only the expected side is joined: "a" followed by "b" becomes one Character("ab").
      // actual_tokens writes a line per token, so the tokenizer has to deliver an unbroken run of
      // text as a single token to match.
      characters += to_utf8(double_escaped ? unescape(t.items[1].string) : t.items[1].string);
      continue;
    }
    flush();
    if (kind == "StartTag") {
      std::vector<std::string> attributes;
      for (const auto& [name, value] : t.items[2].members) {
        attributes.push_back(string_text(name, double_escaped) + "=" +
                             text_of(value, double_escaped));
      }
      // The fourth element is optional; without it the tag is not self-closing.
      bool self_closing = t.items.size() > 3 && t.items[3].boolean;
      out.push_back(tag_text("StartTag", str(1), attributes, self_closing));
    } else if (kind == "EndTag") {
      // End tags are expected bare, while actual_tokens prints whatever attributes and
      // self-closing flag the token holds, so a leftover shows up as a mismatch.
      out.push_back(tag_text("EndTag", str(1), {}, false));
    } else if (kind == "Comment") {
      out.push_back("Comment(" + str(1) + ")");
    } else if (kind == "DOCTYPE") {
      // The suite's flag is true for a correct doctype, the opposite sense of the token's
      // force_quirks.
      out.push_back("DOCTYPE(" + str(1) + "," + str(2) + "," + str(3) + "," +
                    (t.items[4].boolean ? "correct" : "quirks") + ")");
    } else {
      // No actual token is written this way, so a kind not handled here fails its case instead of
      // being skipped.
      out.push_back("unknown " + kind);
    }
  }
  flush();
  return out;
}

// The tweaks that make a token stream fit an XML infoset.
void coerce_to_infoset(Token& token) {
  auto replace_all = [](std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the replacement, so text just put in is not scanned again; "a--b"
    // becomes "a- -b".
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) {
      s.replace(at, from.size(), to);
    }
  };
  if (token.kind == html5::TOKEN_CHARACTERS) {
    replace_all(token.data, "\f", " ");
    // These are the UTF-8 forms of U+FFFF and, below, U+FFFE, which XML does not allow; both
    // become U+FFFD.
    replace_all(token.data, "\xEF\xBF\xBF", "\xEF\xBF\xBD");
    replace_all(token.data, "\xEF\xBF\xBE", "\xEF\xBF\xBD");
  } else if (token.kind == html5::TOKEN_COMMENT) {
    replace_all(token.data, "--", "- -");
  }
}

std::vector<std::string> actual_tokens(const std::u32string& input, html5::TokenizerState state,
                                       const JsonValue* last_start_tag, bool xml_violation,
                                       Collector& errors) {
  html5::Tokenizer tokenizer(input, &errors);
  // The state and the last start tag must be in place before the first next_token call. In RCDATA,
  // RAWTEXT and script data, the last start tag decides which end tag closes the text.
  tokenizer.set_state(state);
  if (last_start_tag != nullptr) {
    tokenizer.set_last_start_tag(to_utf8(last_start_tag->string));
  }
  std::vector<std::string> out;
  Token token;
  for (tokenizer.next_token(token); token.kind != html5::TOKEN_END_OF_FILE;
       tokenizer.next_token(token)) {
    if (xml_violation) {
      coerce_to_infoset(token);
    }
    switch (token.kind) {
      case html5::TOKEN_CHARACTERS:
        out.push_back("Character(" + in_quotes(token.data) + ")");
        break;
      case html5::TOKEN_START_TAG:
      case html5::TOKEN_END_TAG: {
        std::vector<std::string> attributes;
        for (const auto& a : token.attributes) {
          attributes.push_back(in_quotes(a.name) + "=" + in_quotes(a.value));
        }
        out.push_back(tag_text(token.kind == html5::TOKEN_START_TAG ? "StartTag" : "EndTag",
                               in_quotes(token.name), attributes, token.self_closing));
        break;
      }
      case html5::TOKEN_COMMENT:
        out.push_back("Comment(" + in_quotes(token.data) + ")");
        break;
      case html5::TOKEN_DOCTYPE:
        // The has_ flags keep a missing name or identifier (null) apart from an empty one ("").
        out.push_back("DOCTYPE(" + (token.has_name ? in_quotes(token.name) : "null") + "," +
                      (token.has_public_id ? in_quotes(token.public_id) : "null") + "," +
                      (token.has_system_id ? in_quotes(token.system_id) : "null") + "," +
                      (token.force_quirks ? "quirks" : "correct") + ")");
        break;
      case html5::TOKEN_END_OF_FILE:
        break;
    }
  }
  return out;
}

// Needs the exact name. On false, `state` is left unwritten, so the caller must not use it.
bool state_by_name(const std::string& name, html5::TokenizerState& state) {
  // clang-format off
  static const std::pair<const char*, html5::TokenizerState> kStates[] = {
      {"Data state",          html5::TOKENIZER_DATA},
      {"PLAINTEXT state",     html5::TOKENIZER_PLAINTEXT},
      {"RCDATA state",        html5::TOKENIZER_RCDATA},
      {"RAWTEXT state",       html5::TOKENIZER_RAWTEXT},
      {"Script data state",   html5::TOKENIZER_SCRIPT_DATA},
      {"CDATA section state", html5::TOKENIZER_CDATA_SECTION},
  };
  // clang-format on
  for (const auto& [n, s] : kStates) {
    if (name == n) {
      state = s;
      return true;
    }
  }
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    out += "    " + l + "\n";
  }
  return out;
}

class TokenizerSuite : public testing::TestWithParam<SuiteFile> {};

TEST_P(TokenizerSuite, MatchesTokensAndErrors) {
  const SuiteFile& file = GetParam();
  std::string bytes;
  ASSERT_TRUE(read_file(kSuiteDir + file.name, bytes)) << file.name;
  JsonValue root;
  std::string parse_error;
  ASSERT_TRUE(parse_json(bytes, root, parse_error)) << file.name << ": " << parse_error;
  const JsonValue* tests = root.find(file.xml_violation ? U"xmlViolationTests" : U"tests");
  ASSERT_NE(tests, nullptr);

  int cases = 0, cases_passed = 0, runs = 0, errors_expected = 0, errors_matched = 0;
  std::string report;
  int reported = 0;
  for (const JsonValue& test : tests->items) {
    ++cases;
    // find gives null for an absent key, and a case without this one is not double escaped.
    bool double_escaped = test.find(U"doubleEscaped") != nullptr && test.find(U"doubleEscaped")->boolean;
    std::u32string input = test.find(U"input")->string;
    if (double_escaped) {
      // Done before the Collector and the tokenizer see the input, so error columns count decoded
      // characters, not the escapes.
      input = unescape(input);
    }
    std::vector<std::string> want = expected_tokens(*test.find(U"output"), double_escaped);
    std::vector<std::string> want_errors;
    if (const JsonValue* e = test.find(U"errors")) {
      for (const JsonValue& error : e->items) {
        // The numbers are parsed as doubles; the cast makes the text "1:5" and not
        // "1.000000:5.000000".
        want_errors.push_back(to_utf8(error.find(U"code")->string) + "@" +
                              std::to_string(static_cast<int>(error.find(U"line")->number)) + ":" +
                              std::to_string(static_cast<int>(error.find(U"col")->number)));
      }
    }
    // Used only when the case lists no initial states; a list replaces it.
    std::vector<std::string> states = {"Data state"};
    if (const JsonValue* s = test.find(U"initialStates")) {
      states.clear();
      for (const JsonValue& name : s->items) {
        states.push_back(to_utf8(name.string));
      }
    }
    bool case_ok = true;
    for (const std::string& state_name : states) {
      ++runs;
      html5::TokenizerState state;
      ASSERT_TRUE(state_by_name(state_name, state)) << state_name;
      // A new Collector for each run keeps errors of one state out of the next.
      Collector errors(input);
      std::vector<std::string> got =
          actual_tokens(input, state, test.find(U"lastStartTag"), file.xml_violation, errors);
      if (file.xml_violation) {
        errors.errors = want_errors;  // the infoset cases list no errors to compare
      }
      // Counted per run: two expected errors in a case with two states add four.
      errors_expected += static_cast<int>(want_errors.size());
      // Errors are paired by position, so one extra early error can unmatch those after it. The
      // count is only printed; the verdict comes from the full comparison below.
      for (size_t i = 0; i < want_errors.size() && i < errors.errors.size(); ++i) {
        errors_matched += want_errors[i] == errors.errors[i] ? 1 : 0;
      }
      if (got != want || errors.errors != want_errors) {
        case_ok = false;
        // Only the first 25 failing runs of a file are described, but later ones still fail their
        // case.
        if (reported++ < 25) {
          report += "  " + to_utf8(test.find(U"description")->string) + " [" + state_name +
                    "]\n   input: " + to_utf8(input) + "\n   expected:\n" + joined(want) +
                    joined(want_errors) + "   got:\n" + joined(got) + joined(errors.errors);
        }
      }
    }
    // A case passes only if each of its states did.
    cases_passed += case_ok ? 1 : 0;
  }
  std::printf("%s: %d/%d cases passed (%d runs), %d/%d errors matched\n", file.name, cases_passed,
              cases, runs, errors_matched, errors_expected);
  EXPECT_EQ(cases_passed, cases) << report;
}

INSTANTIATE_TEST_SUITE_P(Html5lib, TokenizerSuite, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<SuiteFile>& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows no dot in a test name, so "test1.test" becomes
                           // "test1".
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace velk::suite
