/*
 * Runs links through the access checks, mainly check_links(), with the priority level as the
 * second field of a row. At level 1 that function looks at href alone; texts and targets need
 * level 2, so some trees appear at both levels.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_test_support.h"

namespace velk {
namespace {

// "here" and "more" are equally short, but check_link_text() exempts "more". A blank text or an
// image as first child ends it before a length is tested.
TEST(LinkChecks, LinkTexts) {
  // One byte over kLongLinkText, which is 60.
  const std::string long_text(61, 'x');
  expect_access_cases({
      {"a[href=x.html]{\"more\"}", 2, ""},
      {"a[href=x.html]{\"here\"}", 2, at(4, "[13.1.1.1]: link text not meaningful.")},
      {"a[href=x.html]{\"here\"}", 1, ""},
      {"a[href=x.html]{\"click here\"}", 2,
       at(4, "[13.1.1.4]: link text not meaningful (click here).")},
      {"a[href=x.html]{\"" + long_text + "\"}", 3, at(4, "[13.1.1.3]: link text too long.")},
      {"a[name=top]", 2, at(4, "[13.1.1.2]: link text missing.")},
      {"a[href=x.html]{\"   \"}", 2, ""},
      {"a[href=x.html]{img[alt=Home height=1 width=1]}", 2,
       at(5, "[2.1.1.1]: ensure information not conveyed through color alone (image).")},
  });
}

// "The news" has 8 bytes, enough to stay clear of the short text report at level 2. ".aiff" has 5,
// exactly kLongestAudioExtension, so a smaller limit would lose its report.
TEST(LinkChecks, TargetsMediaAndSounds) {
  expect_access_cases({
      {"a[href=x.html target=_blank]{\"The news\"}", 2,
       at(4, "[10.1.1.2]: new windows require warning (_blank).")},
      {"a[href=x.html target=_New]{\"The news\"}", 3,
       at(4, "[10.1.1.1]: new windows require warning (_new).")},
      {"a[href=x.html target=_blank]{\"The news\"}", 1, ""},
      {"a[href=film.mpeg]{\"The film\"}", 1,
       at(4, "[1.4.1.1]: multimedia requires synchronized text equivalents.")},
      {"a[href=song.WAV]{\"The song\"}", 1,
       at(4, "[1.1.6.1]: audio missing text transcript (wav).")},
      {"a[href=song.aiff]{\"The song\"}", 1,
       at(4, "[1.1.6.3]: audio missing text transcript (aiff).")},
      {"a[href=song.rm]{\"The song\"}", 1, at(4, "[1.1.6.6]: audio missing text transcript (rm).")},
      // Text right after the link is its transcript.
      {"a[href=song.au]{\"The song\"} \"Words: la la la\"", 1, ""},
      {"a[href=song.au]{\"The song\"} \" \"", 1,
       at(4, "[1.1.6.2]: audio missing text transcript (au).")},
      {"a[href=' ']{\"The song\"}", 1, ""},
  });
}

}  // namespace
}  // namespace velk
