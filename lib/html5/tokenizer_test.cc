/*
 * Feeds short inputs to the tokenizer and compares everything it yields, flattened to strings,
 * with expected lists. Most tests drain the tokenizer through one helper that pulls until end of
 * file, while an error sink records each error code with its position. Others pull tokens singly
 * to inspect a reused token or to change tokenizer state between pulls. The last test calls the
 * byte scanner directly, with no tokenizer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/html5/tokenizer.h"
#include "lib/html5/tokenizer_machine.h"

namespace velk::html5 {
namespace {

// Keeps errors in arrival order as "code@line:column", so a test can check code, place and order
// in one comparison. The code is copied into a string because the sink only receives a view.
class Errors : public ErrorSink {
 public:
  void parse_error(std::string_view code, Position position) override {
    list.push_back(std::string(code) + "@" + std::to_string(position.line) + ":" +
                   std::to_string(position.column));
  }
  std::vector<std::string> list;
};

std::string where(const Position& p) {
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

// Tokens as "KIND name/data @line:column", attributes as "  name=value @line:column".
std::vector<std::string> describe(Tokenizer& tokenizer) {
  // Indexed directly by token.kind, so the order here must follow the values of the token kind
  // enum.
  static const char* const kKinds[] = {"doctype", "start", "end", "comment", "text", "eof"};
  std::vector<std::string> out;
  Token token;
  // The loop tests after the push, so the end-of-file token is in the result too. Its name is
  // empty, which is why the expected strings read "eof  @" with two spaces.
  do {
    tokenizer.next_token(token);
    std::string body = token.kind == TOKEN_CHARACTERS || token.kind == TOKEN_COMMENT
                           ? token.data
                           : token.name;
    out.push_back(std::string(kKinds[token.kind]) + " " + body + " @" + where(token.position));
    for (const TokenAttribute& a : token.attributes) {
      out.push_back("  " + a.name + "=" + a.value + " @" + where(a.position));
    }
  } while (token.kind != TOKEN_END_OF_FILE);
  return out;
}

TEST(Tokenizer, PositionsOfTokensAndAttributesAfterNewlines) {
  Tokenizer tokenizer(U"a\r\n<b c='d'\r\n e>\r\n&amp;<!--x-->\r", nullptr);
  const std::vector<std::string> want = {
      "text a\n @1:1",  "start b @2:1", "  c=d @2:4", "  e= @3:2",
      "text \n& @3:4",  "comment x @4:6", "text \n @4:14", "eof  @5:1",
  };
  EXPECT_EQ(describe(tokenizer), want);
}

TEST(Tokenizer, EndOfFileRepeatsAndReusedTokensComeBackClean) {
  Tokenizer tokenizer(U"<a b=c>x</a d=e>", nullptr);
  Token token;
  tokenizer.next_token(token);
  ASSERT_EQ(token.kind, TOKEN_START_TAG);
  ASSERT_EQ(token.attributes.size(), 1u);
  tokenizer.next_token(token);
  EXPECT_EQ(token.kind, TOKEN_CHARACTERS);
  EXPECT_EQ(token.data, "x");
  EXPECT_TRUE(token.name.empty());
  EXPECT_TRUE(token.attributes.empty());
  tokenizer.next_token(token);
  EXPECT_EQ(token.kind, TOKEN_END_TAG);
  EXPECT_TRUE(token.attributes.empty());  // an end tag's attributes are an error and dropped
  // Pulling past the end is allowed: the same end-of-file token comes back at the same place, one
  // past the 16 characters of input.
  for (int i = 0; i < 3; ++i) {
    tokenizer.next_token(token);
    EXPECT_EQ(token.kind, TOKEN_END_OF_FILE);
    EXPECT_EQ(where(token.position), "1:17");
  }
}

// Tree construction switches the state after a start tag, between two pulls.
TEST(Tokenizer, StateSwitchedBetweenPulls) {
  struct Case {
    const char32_t* input;
    TokenizerState state;
    std::vector<std::string> want;
  };
  // "&lt;" is decoded in RCDATA but not in RAWTEXT. "</tit>" stays text because it does not match
  // the open title, "</style >" closes despite the space, the inner script pair inside "<!--" does
  // not end the script, and plaintext has no end at all.
  const Case cases[] = {
      {U"<title>&lt;b></tit></title>x", TOKENIZER_RCDATA,
       {"start title @1:1", "text <b></tit> @1:8", "end title @1:20", "text x @1:28",
        "eof  @1:29"}},
      {U"<style>&lt;</style >", TOKENIZER_RAWTEXT,
       {"start style @1:1", "text &lt; @1:8", "end style @1:12", "eof  @1:21"}},
      {U"<script><!--<script></script>--></script>", TOKENIZER_SCRIPT_DATA,
       {"start script @1:1", "text <!--<script></script>--> @1:9", "end script @1:33",
        "eof  @1:42"}},
      {U"<plaintext></plaintext>", TOKENIZER_PLAINTEXT,
       {"start plaintext @1:1", "text </plaintext> @1:12", "eof  @1:24"}},
  };
  for (const Case& c : cases) {
    Tokenizer tokenizer(c.input, nullptr);
    Token token;
    tokenizer.next_token(token);
    // The first token is described by hand, since describe() would run to the end before the state
    // could be switched.
    std::vector<std::string> got = {"start " + token.name + " @" + where(token.position)};
    tokenizer.set_state(c.state);
    for (const std::string& line : describe(tokenizer)) {
      got.push_back(line);
    }
    SCOPED_TRACE(got[0]);
    EXPECT_EQ(got, c.want);
  }
}

TEST(Tokenizer, CdataSectionOnlyWhenAllowed) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    Errors errors;
    Tokenizer tokenizer(U"<![CDATA[a<b]]>", &errors);
    tokenizer.set_cdata_allowed(allowed);
    std::vector<std::string> want = {"text a<b @1:10", "eof  @1:16"};
    if (!allowed) {
      // When CDATA is not allowed the section turns into a comment ending at the first ">", and
      // the error points at the second "[", column 9.
      want = {"comment [CDATA[a<b]] @1:1", "eof  @1:16"};
    }
    EXPECT_EQ(describe(tokenizer), want);
    EXPECT_EQ(errors.list, allowed ? std::vector<std::string>{}
                                   : std::vector<std::string>{"cdata-in-html-content@1:9"});
  }
}

TEST(Tokenizer, DuplicatesDroppedOnTagsWithManyAttributes) {
  std::u32string input = U"<p";
  // Names repeat every 20 and values every 26, so the two copies of "xt" differ: i = 19 gives "t"
  // and i = 39 gives "n". That shows which copy survived.
  for (int i = 0; i < 40; ++i) {
    input += U" x" + std::u32string(1, U'a' + static_cast<char32_t>(i % 20)) + U"=" +
             std::u32string(1, U'a' + static_cast<char32_t>(i % 26));
  }
  input += U"><q a1=x a1=y>";
  Errors errors;
  Tokenizer tokenizer(input, &errors);
  Token token;
  tokenizer.next_token(token);
  ASSERT_EQ(token.attributes.size(), 20u);
  EXPECT_EQ(token.attributes[19].name, "xt");
  EXPECT_EQ(token.attributes[19].value, "t");  // the first value is kept
  EXPECT_EQ(errors.list.size(), 20u);
  tokenizer.next_token(token);  // the next tag starts with no names remembered
  ASSERT_EQ(token.attributes.size(), 1u);
  EXPECT_EQ(token.attributes[0].value, "x");
  EXPECT_EQ(errors.list.size(), 21u);
}

TEST(Tokenizer, LoneSurrogateKeepsItsThreeByteForm) {
  Errors errors;
  Tokenizer tokenizer(std::u32string(U"a\xD800", 2), &errors);
  Token token;
  tokenizer.next_token(token);
  // 0xD800 is encoded by the ordinary three-byte pattern, giving ED A0 80, and is reported rather
  // than replaced.
  EXPECT_EQ(token.data, "a\xED\xA0\x80");
  EXPECT_EQ(errors.list, std::vector<std::string>{"surrogate-in-input-stream@1:2"});
}

// Input stream errors come out once each, in input order, however the states reach them.
TEST(Tokenizer, InputStreamErrorsOncePerCharacter) {
  Errors errors;
  // The control characters sit in text, an attribute name, an attribute value, a comment and right
  // after "&", so each is read by a different part of the tokenizer.
  Tokenizer tokenizer(U"\x01<a \x02=\x03>\n<!-- \x7F -->&\x1F", &errors);
  // Called only to drain the input; the errors are what is checked.
  describe(tokenizer);
  const std::vector<std::string> want = {
      "control-character-in-input-stream@1:1", "control-character-in-input-stream@1:5",
      "control-character-in-input-stream@1:7", "control-character-in-input-stream@2:6",
      "control-character-in-input-stream@2:12",
  };
  EXPECT_EQ(errors.list, want);
}

// The text is read as UTF-8, but columns count characters: one for each of é, € and 😀,
// whether the position is found going forward or back on the line.
TEST(Tokenizer, ColumnsCountCharactersNotBytes) {
  Errors errors;
  // In "&notit;" only "&not" is a reference, so "it;" stays text and the missing semicolon is
  // reported at column 22, just after "&not". "<" before an emoji opens no tag and stays text.
  Tokenizer tokenizer(U"é€😀<a b=\"😀\" c=\x01>😀&notit;\né<\U0001F600>", &errors);
  const std::vector<std::string> want = {
      "text é€😀 @1:1", "start a @1:4", "  b=😀 @1:7", "  c=\x01 @1:13",
      "text 😀¬it;\né<😀> @1:17", "eof  @2:5",
  };
  EXPECT_EQ(describe(tokenizer), want);
  const std::vector<std::string> want_errors = {
      "control-character-in-input-stream@1:15",
      "missing-semicolon-after-character-reference@1:22",
      "invalid-first-character-of-tag-name@2:3",
  };
  EXPECT_EQ(errors.list, want_errors);
}

// Text runs are scanned a word at a time: each target byte is found at every place in and
// across words, bytes beyond ASCII never match, and the limit is kept.
TEST(Tokenizer, ScanFindsTheFirstTargetAnywhereInAWord) {
  // NUL is not among the targets passed to scan_to, yet it must stop the scan as well.
  for (unsigned char target : {'<', '&', '\0'}) {
    for (size_t at = 0; at < 24; ++at) {
      std::string text(24, 'a');
      text[1] = '\xc3';  // the bytes of longer sequences are never targets
      text[2] = '\xbc';
      // Written after the two high bytes, so at positions 1 and 2 the target replaces one of them.
      text[at] = static_cast<char>(target);
      const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
      SCOPED_TRACE(std::to_string(target) + " at " + std::to_string(at));
      EXPECT_EQ(scan_to(bytes, 0, text.size(), '<', '&'), at);
      EXPECT_EQ(scan_to(bytes, 0, at / 2, '<', '&'), at / 2);  // stops at the limit
      EXPECT_EQ(scan_to(bytes, at, text.size(), '<', '&'), at);
    }
  }
  const std::string text(16, 'a');
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  EXPECT_EQ(scan_to(bytes, 0, text.size(), '<', '&'), text.size());
  // A start beyond the limit is returned unchanged, not pulled back to the limit.
  EXPECT_EQ(scan_to(bytes, 17, text.size(), '<', '&'), 17u);  // past the end stays there
}

}  // namespace
}  // namespace velk::html5
