/*
 * Checks heading order, paragraphs that look like headings, list markup and ascii art on small
 * trees. Rows often come in pairs on either side of a limit or a priority level, so that a shifted
 * limit fails one of them.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_test_support.h"

namespace velk {
namespace {

// Placed on the heading before the jump, not on the one that is too deep: h1 then h3 reports the
// h1, at 4.
const std::string kNesting = "[3.5.1.1]: headers improperly nested.";

TEST(StructureChecks, Headings) {
  // Has 19 spaces, which count as 20 words, the most allowed; " more" makes 21. The text is 131
  // bytes long, so the added word lies beyond the first 127 bytes and is noticed only if the whole
  // range is counted.
  const std::string words20 =
      "one two three four five six seven eight nine ten "
      "eleven twelve thirteen fourteen fifteen sixteen seventeen "
      "eighteen nineteen twenty";
  expect_access_cases({
      {"h1{\"a\"} h3{\"b\"}", 2, at(4, kNesting)},
      {"h1{\"a\"} h3{\"b\"}", 1, ""},
      {"h1{\"a\"} h2{\"b\"}", 2, ""},
      {"h1{\"a\"} p{\"x\"} h1{\"b\"} h3{\"c\"}", 3, at(8, kNesting)},
      // Shallower headings are passed over; the first of the same or a deeper level decides.
      {"h2{\"a\"} h1{\"b\"} h4{\"c\"}", 2, at(4, kNesting) + at(6, kNesting)},
      {"h3{\"a\"} h3{\"b\"} h5{\"c\"}", 2, at(6, kNesting)},
      {"h1{\"" + words20 + "\"}", 2, ""},
      {"h1{\"" + words20 + " more\"}", 2, at(4, "[3.5.3.1]: header used to format text.")},
  });
}

// The first child picks the message, so em before strong gives italics, and a single text child
// rules the paragraph out.
TEST(StructureChecks, PotentialHeadings) {
  expect_access_cases({
      {"p{strong{\"Title\"}}", 2, at(4, "[3.5.2.1]: potential header (bold).")},
      {"p{em{\"Title\"} strong{\"x\"}}", 2, at(4, "[3.5.2.2]: potential header (italics).")},
      {"p{u{\"Title\"}}", 2,
       at(4, "[3.5.2.3]: potential header (underline).") +
           at(5, "[11.2.1.10]: replace deprecated html <u>.")},
      {"p{strong{\"Title\"} \" and text\"}", 2, ""},
      {"p{strong{\"Title\"}}", 1, ""},
  });
}

// check_list_usage() tests no priority, hence the spread of levels. Only the first child counts: a
// comment before the li is enough for a report.
TEST(StructureChecks, ListsAtEveryLevel) {
  const std::string ul = "[3.6.1.1]: list usage invalid <ul>.";
  expect_access_cases({
      {"ul{p{\"x\"}}", 1, at(4, ul)},
      {"ul{p{\"x\"}}", 4, at(4, ul)},
      {"ul{!note! li{\"x\"}}", 3, at(4, ul)},
      {"ul", 2, at(4, ul)},
      {"ul{li{\"x\"}}", 3, ""},
      {"ol{\"x\"}", 1, at(4, "[3.6.1.2]: list usage invalid <ol>.")},
      {"div{li{\"x\"}}", 1, at(5, "[3.6.1.4]: list usage invalid <li>.")},
  });
}

// The scan starts at the second byte, so "=====" leaves a run of 4 and needs a line feed before it
// to reach 5. Seven line feeds also make art, six do not. In the last two rows "#art" must contain
// the name of the anchor after the pre: "art" completes the skip link, "other" does not.
TEST(StructureChecks, AsciiArt) {
  const std::string art = "[1.1.12.1]: ascii art requires description.";
  const std::string skip = "[13.10.1.1]: skip over ascii art.";
  expect_access_cases({
      {"pre{\"\\n=====\\n\"}", 2, at(4, art) + at(4, skip)},
      {"pre{\"\\n=====\\n\"}", 1, ""},
      // The first byte does not count towards a run.
      {"pre{\"=====\"}", 2, ""},
      {"pre{\"x====\"}", 2, ""},
      {"xmp{\"a\\nb\\nc\\nd\\ne\\nf\\ng\\nh\"}", 2, at(4, art) + at(4, skip)},
      {"pre{\"a\\nb\\nc\\nd\\ne\\nf\\ng\"}", 2, ""},
      {"a[href=#art]{\"Skip the art\"} \" \" pre{\"\\n=====\"} a[name=art]{\"After the art\"}", 2,
       at(7, art)},
      {"a[href=#art]{\"Skip the art\"} \" \" pre{\"\\n=====\"} a[name=other]{\"After the art\"}", 2,
       at(7, art) + at(7, skip)},
  });
}

}  // namespace
}  // namespace velk
