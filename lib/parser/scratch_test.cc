/*
 * Builds random sequences of tags, text, comments and doctypes and parses each one; no output is
 * compared here, so a run shows mainly that parsing badly nested input comes to an end.
 */
#include <gtest/gtest.h>
#include <random>
#include "lib/parser/parse_fixture.h"
namespace velk {
TEST(Scratch, Fuzz) {
  const char* names[] = {"html","head","body","title","p","b","i","a","a href=x","font","div","table","tr","td","th","thead","tbody","colgroup","col","caption","ul","ol","li","dl","dt","dd","form","input","select","option","optgroup","textarea","pre","xmp","h1","h2","hr","br","center","frameset","frame","noframes","object","param","map","area","script","style","meta","span","q","em","noscript","ins","blockquote","address","foo","listing","dir","menu","nobr","applet","iframe","button","label","legend","fieldset","sub","big"};
  // The fixed seed repeats the same documents on each run, so a failing iteration can be
  // reproduced.
  std::mt19937 rng(12345);
  for (int iter = 0; iter < 3000; ++iter) {
    std::string doc;
    int n = rng() % 60;
    for (int k = 0; k < n; ++k) {
      int r = rng() % 10;
      const char* nm = names[rng() % (sizeof(names)/sizeof(*names))];
      if (r < 4) doc += std::string("<") + nm + ">";
      else if (r < 7) { std::string s = nm; s = s.substr(0, s.find(' ')); doc += "</" + s + ">"; }
      else if (r < 8) doc += std::string("<") + nm + "/>";
      else if (r < 9) doc += " text ";
      else doc += "<!-- c --><!DOCTYPE html>";
    }
    ParseFixture f;
    f.parse(doc);
    f.take_diagnostics();
  }
}
}
