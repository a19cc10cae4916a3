/*
 * Pins down how colour text is read, when two colours stand far enough apart, and which reports
 * follow for a document. The first two tests call the colour functions directly; the last runs
 * documents through the checks, giving markup, check level and expected reports for each case. An
 * empty string there expects no report.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_test_support.h"
#include "lib/access/colour.h"

namespace velk {
namespace {

TEST(Colour, ReadsNamesAndHexCodes) {
  struct Case {
    const char* text;
    bool colour;
    int red, green, blue;
  };
  const Case cases[] = {
      {"silver", true, 192, 192, 192},
      {"e", true, 192, 192, 192},  // the first name that contains the text
      {"red", true, 255, 0, 0},
      {"Red", false, 0, 0, 0},  // names compare with case
      {"grey", true, 128, 128, 128},
      {"#FF8000", true, 255, 128, 0},
      {"#ff8000", true, 255, 128, 0},
      {"#fff", false, 0, 0, 0},
      {"#GG0000", false, 0, 0, 0},
      {"orange", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Colour> colour = colour_from_text(c.text);
    ASSERT_EQ(colour.has_value(), c.colour);
    // For text that is no colour, the zeros in the table are fillers and are not compared.
    if (colour) {
      EXPECT_EQ(colour->red, c.red);
      EXPECT_EQ(colour->green, c.green);
      EXPECT_EQ(colour->blue, c.blue);
    }
  }
}

TEST(Colour, ContrastNeedsBrightnessAndColourDifference) {
  const Colour white{255, 255, 255};
  EXPECT_EQ(brightness(white), 255);
  EXPECT_EQ(brightness(Colour{192, 192, 192}), 192);
  // The channels do not weigh the same: a plain average of 0, 0 and 128 would be 42, not 14.
  EXPECT_EQ(brightness(Colour{0, 0, 128}), 14);
  EXPECT_TRUE(contrast_ok(white, Colour{0, 0, 0}));
  EXPECT_FALSE(contrast_ok(white, Colour{192, 192, 192}));  // brightness differs by 63
  // Yellow on black: brightness 225 apart, colours 510 apart.
  EXPECT_TRUE(contrast_ok(Colour{0, 0, 0}, Colour{255, 255, 0}));
  // Red on black: colours only 255 apart.
  EXPECT_FALSE(contrast_ok(Colour{0, 0, 0}, Colour{255, 0, 0}));
}

// Positions count nodes in document order, the first one written in a case being 4. Without a
// bgcolor, silver is reported as it is on white, but an unknown bgcolor does not fall back to
// white, or silver would be reported there too. With nonsense first and black second, grey is
// judged against black.
TEST(ColourChecks, ContrastAtPriorityThree) {
  expect_access_cases({
      {"body[bgcolor=white text=silver]", 3, at(4, "[2.2.1.1]: poor color contrast (text).")},
      {"body[bgcolor=white text=silver]", 2, ""},
      {"body[bgcolor=white text=black]", 3, ""},
      {"body[text=silver]", 3, at(4, "[2.2.1.1]: poor color contrast (text).")},
      {"body[bgcolor=#000000 link=navy vlink=#0000ff alink=yellow]", 3,
       at(4, "[2.2.1.2]: poor color contrast (link).") +
           at(4, "[2.2.1.4]: poor color contrast (visited link).")},
      {"table[summary=s bgcolor=black alink=maroon]{caption{\"c\"} tr{td{\"x\"}} tr{td{\"y\"}}}", 3,
       at(4, "[2.2.1.3]: poor color contrast (active link).") +
           at(4, "[5.1.2.1]: data <table> missing row/column headers (all).")},
      // Against a background that is no colour nothing is judged.
      {"body[bgcolor=nonsense text=silver]", 3, ""},
      {"body[bgcolor=black bgcolor=nonsense text=silver]", 3, ""},
      {"body[bgcolor=nonsense bgcolor=black text=grey]", 3,
       at(4, "[2.2.1.1]: poor color contrast (text).")},
      {"body[text=' ' link=orange]", 3, ""},
  });
}

}  // namespace
}  // namespace velk
