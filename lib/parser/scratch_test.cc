#include <gtest/gtest.h>
#include "lib/parser/parse_fixture.h"
namespace velk {
TEST(Scratch, Opt) {
  struct C { OptionId id; const char* in; } cs[] = {
    {OPT_ENCLOSE_TEXT, "<!DOCTYPE html><title>t</title>\ntext <b>bold</b> more<div>d</div>tail"},
    {OPT_ENCLOSE_BLOCK_TEXT, "<!DOCTYPE html><title>t</title>\n<blockquote>text<p>p</p>more</blockquote>"},
    {OPT_UNKNOWN, "<!DOCTYPE html><title>t</title>\n<dir><li>a</dir><xmp>x</xmp><menu><li>b</menu>"},
    {OPT_UNKNOWN, "<!DOCTYPE html><title>t</title>\n<div>\n  a  <br>  b  \n</div>"},
  };
  for (auto& c : cs) {
    ParseFixture f;
    if (c.id != OPT_UNKNOWN) f.set_option(c.id, 1);
    f.parse(c.in);
    std::cout << "####\n" << f.dump_body() << "--\n" << f.take_diagnostics();
  }
}
}
