// The tree builder over whole documents: each case is a small broken document, the tree
// it must give and the exact messages it must report.
#include "lib/parser/parser.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/parser/parse_fixture.h"

namespace velk {
namespace {

// Checks the tree builder by table: each row pairs an input with the tree dump and the diagnostics
// text it must produce, and expect_parse runs one row in its own fixture and compares both. One
// test gives whole documents and looks at the whole tree; the other puts a fixed head before each
// row and looks only at the body. All three fields are plain character pointers set by position,
// so a row with its tree and messages swapped still compiles and only fails when run. Rows share
// no state, so they can be added or reordered freely.
struct DocumentCase {
  // Read as a C string, so it would end at a NUL character. A line break inside the raw literal is
  // real input and moves later positions to the next line.
  const char* input;
  // The dump indents two spaces for each level and puts text in quotes, so a space kept or lost at
  // the edge of a text shows up. Square brackets mark elements the parser supplied, such as the tr
  // put around a td written directly in a table. A piece split off a written element can still
  // have angle brackets: when an hr breaks an h1 in two, both halves are shown as written tags.
  const char* tree;
  // Lines stand in the order they are reported, not in order of position. In the row with a form
  // directly inside a tr, the columns run 12, 18, 12, 33, 1, 12. Repeats count too: the unclosed
  // script row expects the same missing end tag line twice. Where a row has messages about missing
  // attributes or trimmed empty elements, they come after those about structure.
  const char* messages;
};

// Both comparisons use EXPECT rather than ASSERT, so a wrong tree doesn't hide wrong messages, and
// the caller's loop goes on to the next row. The flag body_only narrows just the tree; the
// messages still cover the prefix as well as the input. The prefix is a std::string because two
// character pointers could not be joined with a plus sign.
void expect_parse(const DocumentCase& c, const std::string& prefix, bool body_only) {
  // Every row fails at the same source lines below, so the trace is what tells which row it was.
  // It stays active until the function returns and therefore covers both comparisons. It shows the
  // row's input without the prefix, which matters when matching reported line numbers to the text.
  SCOPED_TRACE(c.input);
  // Created anew for each call, so neither the tree nor the messages of one row can reach the
  // next. It has to stay alive through both comparisons, since the document is looked up through
  // it.
  ParseFixture fixture;
  fixture.parse(prefix + c.input);
  // The tree member is the document root, one level above html. That is why a doctype appears in
  // the whole dump as a sibling of html and not inside it.
  const DocContext* doc = fixture.doc();
  // The body dump starts with the body's children at the left margin and leaves out the body
  // element itself. A row whose content ends up in the head, or whose point is the doctype,
  // belongs in the whole-document table, because the body dump would not show it.
  EXPECT_EQ(body_only ? fixture.dump_body() : fixture.dump(&doc->tree), c.tree);
  // The whole text is compared, so one extra, missing or reordered line fails the row. Rewording a
  // message in the reporter means updating each row that quotes it.
  EXPECT_EQ(fixture.take_diagnostics(), c.messages);
}

// Whole documents: what stands before html, the head, frames.
TEST(TreeBuilder, BuildsDocumentStructure) {
  // Columns can be checked by adding up widths. The html doctype takes 15 characters, so the title
  // after it is at column 16; a title holding one letter takes 16 more, so what follows starts at
  // column 32. A message may point at the element already open and not at the token that caused
  // it: when a second title start tag stands in for the end tag, column 16 of the first title is
  // given.
  const DocumentCase cases[] = {
    {R"()",
     R"([html]
  [head]
    [title]
  [body]
)",
     R"(line 1 column 1 - Warning: missing <!DOCTYPE> declaration
line 1 column 1 - Warning: inserting missing 'title' element
)"},
    {R"(text first)",
     R"([html]
  [head]
    [title]
  [body]
    "text first"
)",
     R"(line 1 column 1 - Warning: missing <!DOCTYPE> declaration
line 1 column 1 - Warning: plain text isn't allowed in <head> elements
line 1 column 1 - Warning: inserting missing 'title' element
)"},
    {R"(<!DOCTYPE html><!DOCTYPE x><title>t</title><body><p>a<!DOCTYPE y>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  <body>
    <p>
      "a"
)",
     R"(line 1 column 16 - Warning: discarding unexpected <!DOCTYPE>
line 1 column 64 - Warning: discarding unexpected <!DOCTYPE>
)"},
    {R"(<title>t</title><body>
<!DOCTYPE y><p>a)",
     R"(<!DOCTYPE y>
[html]
  [head]
    <title>
      "t"
  <body>
    <p>
      "a"
)",
     R"(line 1 column 1 - Warning: missing <!DOCTYPE> declaration
line 1 column 17 - Warning: <!DOCTYPE> isn't allowed after elements
)"},
    {R"( <?xml version="1.0"?><?xml version="1.0"?><!DOCTYPE html><title>t</title>)",
     R"(node 13 ""
<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  [body]
)",
     R"(line 1 column 2 - Warning: removing whitespace preceding XML Declaration
line 1 column 23 - Warning: discarding unexpected XML declaration
)"},
    {R"(<!DOCTYPE html><head><title>a</title><title>b</title><base href="x"><base href="y"></head>)",
     R"(<!DOCTYPE html>
[html]
  <head>
    <title>
      "a"
    <title>
      "b"
    <base href="x">
    <base href="y">
  [body]
)",
     R"(line 1 column 38 - Warning: too many title elements in <head>
line 1 column 69 - Warning: too many base elements in <head>
)"},
    {R"(<!DOCTYPE html><head>text<title>t</title>)",
     R"(<!DOCTYPE html>
[html]
  <head>
    <title>
      "t"
  [body]
    "text"
)",
     R"(line 1 column 16 - Warning: plain text isn't allowed in <head> elements
line 1 column 22 - Warning: <title> isn't allowed in <body> elements
)"},
    {R"(<!DOCTYPE html><title>t<title>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  [body]
)",
     R"(line 1 column 16 - Warning: <title> is probably intended as </title>
)"},
    {R"(<!DOCTYPE html><title>t<b>x</b>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  [body]
    <b>
      "x"
)",
     R"(line 1 column 16 - Warning: missing </title> before <b>
)"},
    {R"(<!DOCTYPE html><title>t</title><script>var a;)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
    <script type="text/javascript">
      "var a;"
  [body]
)",
     R"(line 1 column 32 - Warning: missing </script>
line 1 column 32 - Warning: missing </script>
line 1 column 32 - Warning: <script> inserting "type" attribute
)"},
    {R"(<!DOCTYPE html><title>t</title><body><meta name="a" content="b">)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
    <meta name="a" content="b">
  <body>
)",
     R"(line 1 column 32 - Warning: <meta> isn't allowed in <body> elements
)"},
    {R"(<!DOCTYPE html><title>t</title><frameset><frame src="a"></frameset><body>x</body>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  <frameset>
    <frame src="a">
    [noframes]
      <body>
        "x"
)",
     R"(line 1 column 68 - Warning: inserting implicit <noframes>
line 1 column 68 - Warning: missing </noframes>
)"},
    {R"(<!DOCTYPE html><title>t</title><frameset><frame src="a"></frameset>
<frameset><frame src="b"></frameset>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  <frameset>
    <frame src="a">
  <frameset>
    <frame src="b">
)",
     R"(line 1 column 16 - Error: repeated FRAMESET element
)"},
    {R"(<!DOCTYPE html><title>t</title><frameset><frame src="a"></frameset>text)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  <frameset>
    <frame src="a">
    [noframes]
      [body]
        "text"
)",
     R"(line 1 column 68 - Warning: missing </noframes>
)"},
    {R"(<!DOCTYPE html><title>t</title><frameset><frame src="a"><noframes><p>x</noframes></frameset>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  <frameset>
    <frame src="a">
    <noframes>
      [body]
        <p>
          "x"
)",
     R"()"},
    {R"(<!DOCTYPE html><title>t</title><noframes><p>x</p></noframes>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  [body]
    <p>
      "x"
)",
     R"(line 1 column 32 - Warning: discarding unexpected <noframes>
line 1 column 50 - Warning: discarding unexpected </noframes>
)"},
    {R"(<!DOCTYPE html><title>t</title><html><body><body class="x"><head>)",
     R"(<!DOCTYPE html>
[html]
  [head]
    <title>
      "t"
  <body>
)",
     R"(line 1 column 32 - Warning: discarding unexpected <html>
line 1 column 44 - Warning: discarding unexpected <body>
line 1 column 38 - Warning: <head> isn't allowed in <body> elements
)"},
    {R"(<html xmlns="http://www.w3.org/1999/xhtml"><title>t</title><br></br><br>x)",
     R"(<html xmlns="http://www.w3.org/1999/xhtml">
  [head]
    <title>
      "t"
  [body]
    <br>
    <br>
    "x"
)",
     R"(line 1 column 1 - Warning: missing <!DOCTYPE> declaration
line 1 column 44 - Warning: <br> isn't allowed in <head> elements
line 1 column 69 - Warning: <br> element not empty or not closed
)"},
  };
  // The array's size is deduced from its rows, so a new row is picked up without changing a count.
  // A mismatch in one row leaves the others running, though the test as a whole then fails.
  for (const DocumentCase& c : cases) {
    // The whole tree is needed here because these rows check nodes outside the body, such as a
    // meta moved from the body into the head, or a second doctype that must vanish.
    expect_parse(c, "", false);
  }
}

// Body content after a head that needs no repair; the content starts on line 2, and the
// tree shown is the body's.
constexpr char kHead[] = "<!DOCTYPE html><title>t</title>\n";

// Many rows follow inline elements across block boundaries. With a b holding x, then a p holding
// y, the b is closed before the p and opened again inside it. The implicit b is reported at column
// 8, where y stands, and not at column 5, where the p tag starts: it is reopened only when there
// is content to wrap.
TEST(TreeBuilder, RepairsBodyContent) {
  // Some rows check where misplaced content goes. Text and a p written directly in a tr are moved
  // out and come before the table. A table whose only content was an li ends up empty, so it is
  // trimmed and just the supplied ul remains. In the row with spaces inside the b, the trailing
  // space moves out to the following text, while the leading one is dropped because the text
  // before it already ends in a space.
  const DocumentCase cases[] = {
    {R"(</p>x)",
     R"("x"
)",
     R"(line 2 column 1 - Warning: inserting implicit <p>
line 2 column 1 - Warning: trimming empty <p>
)"},
    {R"(<li>a)",
     R"([ul]
  <li>
    "a"
)",
     R"(line 2 column 1 - Warning: <li> isn't allowed in <body> elements
line 2 column 1 - Warning: inserting implicit <ul>
line 2 column 1 - Warning: missing </ul>
)"},
    {R"(<input name="q">)",
     R"([form]
  <input name="q">
)",
     R"(line 2 column 1 - Warning: <input> isn't allowed in <body> elements
line 2 column 1 - Warning: inserting implicit <form>
line 2 column 1 - Warning: missing </form>
line 2 column 1 - Warning: <form> lacks "action" attribute
)"},
    {R"(<p>a</body>b<p>c)",
     R"(<p>
  "a"
"b"
<p>
  "c"
)",
     R"(line 2 column 1 - Warning: content occurs after end of body
)"},
    {R"(<b>x<p>y)",
     R"(<b>
  "x"
<p>
  [b]
    "y"
)",
     R"(line 2 column 1 - Warning: missing </b> before <p>
line 2 column 8 - Warning: inserting implicit <b>
line 2 column 8 - Warning: missing </b>
)"},
    {R"(<p><b>one<b>two</b>)",
     R"(<p>
  <b>
    "one"
  "two"
)",
     R"(line 2 column 4 - Warning: <b> is probably intended as </b>
line 2 column 16 - Warning: discarding unexpected </b>
)"},
    {R"(<p><b>one<b class="c">two</b></b>)",
     R"(<p>
  <b>
    "one"
    <b class="c">
      "two"
)",
     R"(line 2 column 4 - Warning: nested emphasis <b>
)"},
    {R"(<p><span>a<span>b</span></span><font>c<font>d</font></font>)",
     R"(<p>
  <span>
    "a"
    <span>
      "b"
  <font>
    "c"
    <font>
      "d"
)",
     R"()"},
    {R"(<p><a href="1">x<a>y)",
     R"(<p>
  <a href="1">
    "x"
  "y"
)",
     R"(line 2 column 4 - Warning: <a> is probably intended as </a>
)"},
    {R"(<p><a href="1">x<a href="2">y</a>)",
     R"(<p>
  <a href="1">
    "x"
  <a href="2">
    "y"
)",
     R"(line 2 column 4 - Warning: missing </a> before <a>
)"},
    {R"(<h1>head<div>block</div>rest</h1>)",
     R"(<h1>
  "head"
<div>
  <h1>
    "block"
    "rest"
)",
     R"(line 2 column 1 - Warning: <div> isn't allowed in <h1> elements
line 2 column 19 - Warning: discarding unexpected </div>
)"},
    {R"(<h1><div>x</div></h1>)",
     R"(<div>
  <h1>
    "x"
)",
     R"(line 2 column 1 - Warning: <div> isn't allowed in <h1> elements
line 2 column 11 - Warning: discarding unexpected </div>
)"},
    {R"(<h1>a<hr>b</h1>)",
     R"(<h1>
  "a"
<hr>
<h1>
  "b"
)",
     R"(line 2 column 1 - Warning: <hr> isn't allowed in <h1> elements
)"},
    {R"(<dl><dt>term<hr>more</dl>)",
     R"(<dl>
  <dt>
    "term"
  [dd]
    <hr>
  <dt>
    "more"
)",
     R"(line 2 column 5 - Warning: <hr> isn't allowed in <dt> elements
)"},
    {R"(<p><b>x</p>y</b>)",
     R"(<p>
  <b>
    "x"
[b]
  "y"
)",
     R"(line 2 column 4 - Warning: missing </b> before </p>
line 2 column 12 - Warning: inserting implicit <b>
)"},
    {R"(<b>x</p>y</b>)",
     R"(<b>
  "x"
  [br]
  [br]
  "y"
)",
     R"(line 2 column 5 - Warning: replacing </p> by <br>
)"},
    {R"(<p><b>a<i>b</b>c</i>)",
     R"(<p>
  <b>
    "a"
    <i>
      "b"
    "c"
)",
     R"(line 2 column 8 - Warning: replacing unexpected b by </b>
line 2 column 4 - Warning: replacing unexpected i by </i>
)"},
    {R"(<pre>a<p class="x">b</pre>)",
     R"(<pre>
  "a"
  [br]
  "b"
)",
     R"(line 2 column 7 - Warning: using <br> in place of <p>
line 2 column 7 - Warning: replacing <p> by <br>
)"},
    {R"(<pre>a<div>b</div>c</pre>)",
     R"(<pre>
  "a"
<div>
  "b"
[pre]
  "c"
)",
     R"(line 2 column 1 - Warning: missing </pre> before <div>
line 2 column 13 - Warning: inserting implicit <pre>
)"},
    {R"(<p><font color="red"><a href="x">link</a></font>)",
     R"(<p>
  <a href="x">
    <font color="red">
      "link"
)",
     R"()"},
    {R"(<div>a</form>b<span>c</div>)",
     R"(<div>
  "a"
  "b"
  <span>
    "c"
)",
     R"(line 2 column 7 - Error: discarding unexpected </form>
line 2 column 15 - Warning: missing </span> before </div>
)"},
    {R"(<p><q>a<q>b</q></q>)",
     R"(<p>
  <q>
    "a"
    <q>
      "b"
)",
     R"(line 2 column 4 - Warning: nested q elements, possible typo.
)"},
    {R"(<h1>a<h2>b</h2>)",
     R"(<h1>
  "a"
<h2>
  "b"
)",
     R"(line 2 column 1 - Warning: missing </h1> before <h2>
)"},
    {R"(<h1>a<h1>b)",
     R"(<h1>
  "a"
"b"
)",
     R"(line 2 column 1 - Warning: replacing unexpected h1 by </h1>
)"},
    {R"(<a href="x"><h2>b</h2></a>)",
     R"(<h2>
  [a href="x"]
    "b"
)",
     R"(line 2 column 1 - Warning: missing </a> before <h2>
line 2 column 17 - Warning: inserting implicit <a>
line 2 column 23 - Warning: discarding unexpected </a>
)"},
    {R"(<form><div><form action="y"></form></div></form>)",
     R"(<form>
  <div>
    <form action="y">
)",
     R"(line 2 column 12 - Warning: <form> shouldn't be nested
line 2 column 1 - Warning: <form> lacks "action" attribute
)"},
    {R"(<ul>text<li>a<li>b)",
     R"(<ul>
  [li style="list-style: none"]
    "text"
  <li>
    "a"
  <li>
    "b"
)",
     R"(line 2 column 5 - Warning: missing <li>
line 2 column 1 - Warning: missing </ul>
)"},
    {R"(<ul><li>a<!-- c --><li>b)",
     R"(<ul>
  <li>
    "a"
    <!-- c -->
  <li>
    "b"
)",
     R"(line 2 column 1 - Warning: missing </ul>
)"},
    {R"(<dl>term</dl><dl><p>para</dl>)",
     R"(<dl>
  [dt]
    "term"
<dl>
  [dd]
    <p>
      "para"
)",
     R"(line 2 column 5 - Warning: missing <dt>
line 2 column 18 - Warning: missing <dd>
)"},
    {R"(<dl><dt>a<center>c</center><dd>b</dl>)",
     R"(<dl>
  <dt>
    "a"
<center>
  "c"
[dl]
  <dd>
    "b"
)",
     R"()"},
    {R"(<table><td>a</td></table>)",
     R"(<table>
  [tr]
    <td>
      "a"
)",
     R"(line 2 column 8 - Warning: missing <tr>
line 2 column 1 - Warning: <table> lacks "summary" attribute
)"},
    {R"(<table><tr></tr></table>)",
     R"(<table>
  <tr>
    [td]
)",
     R"(line 2 column 12 - Warning: missing <td>
line 2 column 1 - Warning: <table> lacks "summary" attribute
)"},
    {R"(<table><tr>text<p>para</p><td>a</table>)",
     R"("text"
<p>
  "para"
<table>
  <tr>
    <td>
      "a"
)",
     R"(line 2 column 8 - Warning: plain text isn't allowed in <tr> elements
line 2 column 8 - Warning: <p> isn't allowed in <tr> elements
line 2 column 1 - Warning: <table> lacks "summary" attribute
)"},
    {R"(<table><table><tr><td>a</table>)",
     R"(<table>
  [tr]
    [td]
  <tr>
    <td>
      "a"
)",
     R"(line 2 column 8 - Warning: missing <tr>
line 2 column 8 - Warning: discarding unexpected <table>
line 2 column 15 - Warning: missing <td>
line 2 column 1 - Warning: <table> lacks "summary" attribute
)"},
    {R"(<table><tr><form><td>x</td><td>y</form></table>)",
     R"(<table>
  <tr>
    [td]
      <form>
        "x"
    <td>
      "y"
)",
     R"(line 2 column 12 - Warning: missing <td>
line 2 column 18 - Warning: discarding unexpected <td>
line 2 column 12 - Warning: missing </form>
line 2 column 33 - Error: discarding unexpected </form>
line 2 column 1 - Warning: <table> lacks "summary" attribute
line 2 column 12 - Warning: <form> lacks "action" attribute
)"},
    {R"(<table><tr><form><th>x</form></table>)",
     R"(<table>
  <tr>
    [th]
      <form>
        "x"
)",
     R"(line 2 column 12 - Warning: missing <td>
line 2 column 18 - Warning: discarding unexpected <th>
line 2 column 1 - Warning: <table> lacks "summary" attribute
line 2 column 12 - Warning: <form> lacks "action" attribute
)"},
    {R"(<table><li>a</table>)",
     R"([ul]
  <li>
    "a"
)",
     R"(line 2 column 1 - Warning: <li> isn't allowed in <table> elements
line 2 column 1 - Warning: <li> isn't allowed in <body> elements
line 2 column 8 - Warning: inserting implicit <ul>
line 2 column 13 - Warning: discarding unexpected </table>
line 2 column 8 - Warning: missing </ul>
line 2 column 1 - Warning: <table> lacks "summary" attribute
line 2 column 1 - Warning: trimming empty <table>
)"},
    {R"(<b>bold<table><tr><td>cell</td></tr></table>after)",
     R"(<b>
  "bold"
<table>
  <tr>
    <td>
      "cell"
[b]
  "after"
)",
     R"(line 2 column 1 - Warning: missing </b> before <table>
line 2 column 45 - Warning: inserting implicit <b>
line 2 column 45 - Warning: missing </b>
line 2 column 8 - Warning: <table> lacks "summary" attribute
)"},
    {R"(<table><tr><td><i>a</td><td>b</td></tr></table>)",
     R"(<table>
  <tr>
    <td>
      <i>
        "a"
    <td>
      "b"
)",
     R"(line 2 column 16 - Warning: missing </i> before </td>
line 2 column 1 - Warning: <table> lacks "summary" attribute
)"},
    {R"(<b>out<object data="a"><p>in</object>)",
     R"(<b>
  "out"
  <object data="a">
    <p>
      "in"
)",
     R"(line 2 column 1 - Warning: missing </b>
)"},
    {R"(<select><option>a<option>b<optgroup label="g"><optgroup label="h"><option>c</optgroup></select>)",
     R"(<select>
  <option>
    "a"
  <option>
    "b"
  <optgroup label="g">
    <optgroup label="h">
      <option>
        "c"
)",
     R"(line 2 column 47 - Warning: <optgroup> can't be nested
)"},
    {R"(<textarea>a  <b>b</b>  c</textarea>)",
     R"(<textarea>
  "a  "
  "b"
  "  c"
)",
     R"(line 2 column 14 - Warning: discarding unexpected <b>
line 2 column 18 - Warning: discarding unexpected </b>
)"},
    {R"(<br></br>x <b> y </b>z)",
     R"(<br>
<br>
"x "
<b>
  "y"
" z"
)",
     R"()"},
    {R"(<p>a <b> b</b>c)",
     R"(<p>
  "a "
  <b>
    "b"
  "c"
)",
     R"()"},
    {R"(<table><tr><td>a<ul><li>b</table>)",
     R"(<table>
  <tr>
    <td>
      "a"
      <ul>
        <li>
          "b"
)",
     R"(line 2 column 17 - Warning: missing </ul> before </table>
line 2 column 1 - Warning: <table> lacks "summary" attribute
)"},
    {R"(<ul><li>a</div>b</ul>)",
     R"(<ul>
  <li>
    "a"
    "b"
)",
     R"(line 2 column 10 - Warning: discarding unexpected </div>
)"},
    {R"(<select><optgroup label="g"><option>a</select>after)",
     R"(<select>
  <optgroup label="g">
    <option>
      "a"
"after"
)",
     R"()"},
    // Text in a row group without a table stays in the body, before the group.
    {R"(<p>x</p><pre>y<tbody>z</tbody></pre>)",
     R"(<p>
  "x"
<pre>
  "y"
"z"
)",
     R"(line 2 column 9 - Warning: missing </pre> before <tbody>
line 2 column 15 - Warning: plain text isn't allowed in <tbody> elements
line 2 column 23 - Warning: inserting implicit <pre>
line 2 column 15 - Warning: trimming empty <tbody>
line 2 column 23 - Warning: trimming empty <pre>
)"},
  };
  // The fixed head is parsed again for each row, so a regression in head handling can make all of
  // these rows fail together. In that case look at the whole-document test first.
  for (const DocumentCase& c : cases) {
    expect_parse(c, kHead, true);
  }
}

}  // namespace
}  // namespace velk
