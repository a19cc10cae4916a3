/*
 * Checks the reports for frames, inline frames, noframes sections and label and input pairs. Each
 * case gives markup, a check level and the expected reports, which must match in order as well as
 * in text. Positions count nodes in document order with the first written one at 4, and quoted
 * text counts as a node.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_test_support.h"

namespace velk {
namespace {

const std::string kLongdesc = "[1.1.8.1]: <frame> may require 'longdesc'.";

TEST(FrameChecks, EveryThirdFrameAsksForLongdesc) {
  // The frameset is 4, so frames A to G are 5 to 11. The count reaches three at C (7), restarts,
  // and reaches three again at F (10); G leaves it at one.
  const std::string frames =
      "frameset{frame[src=a.html title=A] frame[src=b.html title=B] frame[src=c.html title=C] "
      "frame[src=d.html title=D] frame[src=e.html title=E] frame[src=f.html title=F] "
      "frame[src=g.html title=G] noframes{\"See the list\"}}";
  // Three long descriptions by the third frame suppress the report.
  const std::string described =
      "frameset{frame[title=A longdesc=a.html] frame[title=B longdesc=b.html] "
      "frame[title=C longdesc=c.html] noframes{\"See the list\"}}";
  expect_access_cases({
      {frames, 1, at(7, kLongdesc) + at(10, kLongdesc)},
      {frames, 4, ""},
      {described, 1, ""},
  });
}

// In the first case the longdesc of one character does not count as a description, so the third
// frame still asks for one. An empty title and a title of spaces get different messages. The
// "browser" text is reported at the p (9), not at the noframes (7).
TEST(FrameChecks, TitlesSourcesAndNoframes) {
  expect_access_cases({
      {"frameset{frame frame[src=a.jpg title=] frame[title=' ' longdesc=x] noframes}", 1,
       // The frameset comes before its frames.
       at(8, "[6.5.1.2]: <noframes> section invalid (no value).") +
           at(5, "[12.1.1.1]: <frame> missing title.") +
           at(6, "[6.2.1.1]: <frame> source invalid.") +
           at(6, "[12.1.1.2]: <frame> title invalid (null).") +
           at(7, "[12.1.1.3]: <frame> title invalid (spaces).") + at(7, kLongdesc)},
      {"frameset{frame[src=a.cgi]}", 1,
       at(4, "[6.5.1.1]: <frameset> missing <noframes> section.") +
           at(5, "[12.1.1.1]: <frame> missing title.")},
      {"frameset{a[href=x.html]{\"The list\"} noframes{body{p{\"Get a better browser\"}}}}", 1,
       at(5, "[6.5.1.4]: <noframes> section invalid (link).") +
           at(9, "[6.5.1.3]: <noframes> section invalid (content).")},
      {"frameset{noframes{body{p{\"The list\"}}}}", 1, ""},
      // The text of an element is empty.
      {"frameset{noframes{body{h1{\"The list\"}}}}", 1,
       at(5, "[6.5.1.2]: <noframes> section invalid (no value).")},
      {"iframe[src=x.png]", 1, at(4, "[6.2.1.1]: <frame> source invalid.")},
      {"iframe[src=x.shtml]", 1, ""},
  });
}

TEST(FormChecks, LabelsAndInputsPairUp) {
  // Every input gets this reminder, at level 1 too, so it appears even where the pairing is in
  // order.
  const std::string colour =
      "[2.1.1.5]: ensure information not conveyed through color alone (input).";
  // An id of spaces counts as no id. In the last case the second label has no for, yet its pair
  // passes on what the first pair set, and the fifth control waits for a partner and is not
  // judged.
  expect_access_cases({
      {"label[for=n]{\"Name\"} input[id=n]", 2, at(6, colour)},
      {"label{\"Name\"} input", 2,
       at(6, colour) + at(6, "[12.4.1.1]: associate labels explicitly with form controls.")},
      {"label{\"Name\"} input[id=n]", 2,
       at(6, colour) + at(6, "[12.4.1.2]: associate labels explicitly with form controls (for).")},
      {"label[for=n]{\"Name\"} input[id=' ']", 2,
       at(6, colour) + at(6, "[12.4.1.3]: associate labels explicitly with form controls (id).")},
      {"label{\"Name\"} input", 1, at(6, colour)},
      // The flags hold for the rest of the document; the count pairs every two controls.
      {"label[for=n]{\"Name\"} input[id=n] label{\"Age\"} input label", 2,
       at(6, colour) + at(9, colour)},
  });
}

}  // namespace
}  // namespace velk
