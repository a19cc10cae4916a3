/*
 * Covers event handlers, programmatic objects, and the alternative content of applets and objects.
 * The first two tests spell out the reports of a tree in sequence, so they also pin the order in
 * which the checks run, and moving a check means changing the strings. The last test builds and
 * checks its documents itself and asks only whether one kind of message is present.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_test_support.h"

namespace velk {
namespace {

TEST(ScriptChecks, EventHandlersNeedKeyboardEquivalents) {
  expect_access_cases({
      {"p[onclick=x()]", 2, at(4, "[9.3.1.3]: <script> not keyboard accessible (onClick).")},
      {"p[onclick=x()]", 1, ""},
      {"p[onclick=x() onkeypress=y()]", 2, ""},
      // In the order of the pairs, not of the attributes.
      {"p[onmousemove=a onmouseover=b onmouseout=c onmousedown=d onmouseup=e onkeyup=f]", 3,
       at(4, "[9.3.1.1]: <script> not keyboard accessible (onMouseDown).") +
           at(4, "[9.3.1.5]: <script> not keyboard accessible (onMouseOut).") +
           at(4, "[9.3.1.4]: <script> not keyboard accessible (onMouseOver).") +
           at(4, "[9.3.1.6]: <script> not keyboard accessible (onMouseMove).")},
      {"p[onmouseover=a onfocus=b]", 2,
       at(4, "[9.3.1.4]: <script> not keyboard accessible (onMouseOver).")},
      // Every handler of the document comes before the element checks.
      {"img[alt=x height=1 width=1] div{p[onclick=y]}", 2,
       at(6, "[9.3.1.3]: <script> not keyboard accessible (onClick).") +
           at(4, "[2.1.1.1]: ensure information not conveyed through color alone (image).")},
  });
}

TEST(ScriptChecks, ProgrammaticObjects) {
  expect_access_cases({
      {"script{\"x()\"}", 1,
       at(4, "[6.2.2.2]: text equivalents require updating (script).") +
           at(4, "[6.3.1.1]: programmatic objects require testing (script).") +
           at(4, "[8.1.1.1]: ensure programmatic objects are accessible (script).") +
           at(4, "[7.1.1.1]: remove flicker (script).") +
           at(4, "[2.1.1.4]: ensure information not conveyed through color alone (script).") +
           at(4, "[1.1.10.1]: <script> missing <noscript> section.")},
      {"script{\"x()\"} noscript{\"none\"}", 1,
       at(4, "[6.2.2.2]: text equivalents require updating (script).") +
           at(4, "[6.3.1.1]: programmatic objects require testing (script).") +
           at(4, "[8.1.1.1]: ensure programmatic objects are accessible (script).") +
           at(4, "[7.1.1.1]: remove flicker (script).") +
           at(4, "[2.1.1.4]: ensure information not conveyed through color alone (script).")},
      {"applet", 2,
       at(4, "[11.2.1.1]: replace deprecated html <applet>.") +
           at(4, "[6.3.1.4]: programmatic objects require testing (applet).") +
           at(4, "[6.2.2.1]: text equivalents require updating (applet).") +
           at(4, "[8.1.1.3]: ensure programmatic objects are accessible (applet).") +
           at(4, "[7.1.1.4]: remove flicker (applet).") +
           at(4, "[2.1.1.2]: ensure information not conveyed through color alone (applet).") +
           at(4, "[1.1.4.1]: <applet> missing alternate content.")},
      {"object", 1,
       at(4, "[6.3.1.2]: programmatic objects require testing (object).") +
           at(4, "[6.2.2.3]: text equivalents require updating (object).") +
           at(4, "[8.1.1.2]: ensure programmatic objects are accessible (object).") +
           at(4, "[7.1.1.2]: remove flicker (object).") +
           at(4, "[2.1.1.3]: ensure information not conveyed through color alone (object).") +
           at(4, "[1.1.5.1]: <object> missing alternate content.")},
      {"embed[src=clip.MOV]", 1,
       at(4, "[1.4.1.1]: multimedia requires synchronized text equivalents.") +
           at(4, "[6.3.1.3]: programmatic objects require testing (embed).") +
           at(4, "[8.1.1.4]: ensure programmatic objects are accessible (embed).") +
           at(4, "[7.1.1.3]: remove flicker (embed).")},
  });
}

// Only the alternative-content reports differ between these; the table keeps the others out
// by looking at the last line.
TEST(ScriptChecks, AlternativeContent) {
  struct Case {
    const char* tree;
    bool reported;
  };
  // Text counts in the first child or in that child's own first child, so p{"Get Java"} is enough
  // and p{b{"Get Java"}} is one level too deep. An applet's own alt needs a value, though it may
  // be empty; for an object it is the alt of the first child element that counts.
  const Case cases[] = {
      {"applet[alt=]", false},
      {"applet[alt]", true},
      {"applet{\"Get Java\"}", false},
      {"applet{\" \"}", true},
      {"applet{p{\"Get Java\"}}", false},
      {"applet{p{b{\"Get Java\"}}}", true},
      {"object{\"A chart\"}", false},
      {"object{img[alt=Chart]}", false},
      {"object{p{\"A chart\"}}", false},
      {"object{param[name=x]}", true},
  };
  for (const Case& c : cases) {
    // The cases share the same assertions, so a failure could not be told apart without the tree.
    SCOPED_TRACE(c.tree);
    AccessDocument document;
    // A tree that cannot be built ends the whole test here, and the cases after it are not run.
    ASSERT_TRUE(document.build(std::string(kQuietStart) + c.tree));
    // Level 1 is enough, since both content checks depend on priority1() alone.
    const std::string out = document.check(1);
    // The phrase is common to the applet and the object message, so one flag serves both. It is
    // searched for in the whole output, where other reports may stand around it.
    const bool reported = out.find("missing alternate content") != std::string::npos;
    EXPECT_EQ(reported, c.reported) << out;
  }
}

}  // namespace
}  // namespace velk
