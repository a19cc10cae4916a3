/*
 * Feeds small documents with images, image maps and image buttons to the access checks and states
 * the reports expected. A row holds a tree, the priority level of the run and the reports joined
 * in the order they come out. The number given to at() counts nodes in document order, text nodes
 * included, and the first node of a row is 4.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_test_support.h"

namespace velk {
namespace {

// Expected for some alts that are present too: one without a value, one that mentions "object" and
// one of 150 characters end in this report.
const std::string kNoAlt = "[1.1.1.1]: <img> missing 'alt' text.";
// Each row of the first test expects this reminder, whatever the alt, so a row with nothing else
// is one where the image passed.
const std::string kColourImage =
    "[2.1.1.1]: ensure information not conveyed through color alone (image).";
// Setting height=1 width=1 keeps this report out of rows that are about the alt text alone. At
// height=20, widths 10 and 200 keep it out too, while 100 brings it back.
const std::string kNoLongdescNoLink = "[1.1.2.1]: <img> missing 'longdesc' and d-link.";

TEST(ImageChecks, AltTextsLongDescriptionsAndMaps) {
  // The two lengths stand on either side of the limit: 151 is reported as too long and 150 is not,
  // so both are needed to notice a limit that moves by one.
  const std::string alt150(150, 'x');
  const std::string alt151(151, 'x');
  expect_access_cases({
      {"img[src=a.png]", 1, at(4, kColourImage) + at(4, kNoAlt) + at(4, kNoLongdescNoLink)},
      {"img[src=a.png]", 3, at(4, kColourImage) + at(4, kNoAlt) + at(4, kNoLongdescNoLink)},
      {"img[src=a.GIF alt=b.gif]", 1,
       at(4, "[7.1.1.5]: remove flicker (animated gif).") + at(4, kColourImage) +
           at(4, "[1.1.1.2]: suspicious 'alt' text (filename).") + at(4, kNoLongdescNoLink)},
      // A small decorative image needs no long description.
      {"img[src=a.png alt=c height=20 width=200]", 1, at(4, kColourImage)},
      {"img[src=a.png alt=c height=20 width=10]", 1, at(4, kColourImage)},
      {"img[src=a.png alt=c height=20 width=100]", 1,
       at(4, kColourImage) + at(4, kNoLongdescNoLink)},
      {"img[alt='photo of me' height=20 width=200]", 1,
       at(4, kColourImage) + at(4, "[1.1.1.4]: suspicious 'alt' text (placeholder).")},
      {"img[alt='12 bytes' height=20 width=200]", 1,
       at(4, kColourImage) + at(4, "[1.1.1.3]: suspicious 'alt' text (file size).")},
      // "object", or exactly 150 characters, is neither accepted nor reported.
      {"img[alt='an object' height=1 width=1]", 1, at(4, kColourImage) + at(4, kNoAlt)},
      {"img[alt=" + alt150 + " height=1 width=1]", 1, at(4, kColourImage) + at(4, kNoAlt)},
      {"img[alt=" + alt151 + " height=1 width=1]", 1,
       at(4, kColourImage) + at(4, "[1.1.1.10]: suspicious 'alt' text (too long).")},
      {"img[alt height=1 width=1]", 1, at(4, kColourImage) + at(4, kNoAlt)},
      {"img[alt= height=1 width=1]", 1, at(4, kColourImage)},
      // Description links: right after the image, or after one text node; the reports
      // point at the link.
      {"img[alt=x] a[href=d.html]{\"d\"}", 1,
       at(4, kColourImage) + at(5, "[1.1.2.3]: <img> missing 'longdesc'.")},
      {"img[alt=x longdesc=l.html] \" \" a[href=d.html]{\"D\"}", 1, at(4, kColourImage)},
      {"img[alt=x longdesc=l.html] \" \" a[href=d.html]{\"more\"}", 1,
       at(4, kColourImage) + at(6, "[1.1.2.2]: <img> missing d-link.")},
      {"img[alt=x longdesc=l] \" \"", 1, at(4, kColourImage) + at(5, kNoLongdescNoLink)},
      {"img[alt=x ismap]", 1,
       at(4, kColourImage) + at(4, kNoLongdescNoLink) +
           at(4, "[9.1.1.1]: image map (server-side) requires conversion.") +
           at(4, "[1.2.1.1]: image map (server-side) requires text links.")},
  });
}

// One unmatched area is enough, and the report goes to the map: in the first row only b.html lacks
// a link, yet the message is at 4, not at its area, 6. Rows about alt or target add a link to
// a.html to keep this report out.
TEST(ImageChecks, ClientSideMapsAndAreas) {
  const std::string no_links = "[1.5.1.1]: image map (client-side) missing text links.";
  expect_access_cases({
      {"map{area[href=a.html alt=A] area[href=b.html alt=B]} a[href=a.html]{\"Page A\"}", 1,
       at(4, no_links)},
      // Links are found anywhere but inside other links, and compared with case.
      {"div{p{a[href=b.html]{\"Page B\"}}} map{area[href=B.html alt=B] area[href=b.html alt=b]}", 1,
       at(8, no_links)},
      {"map{area[href=a.html alt=A]}", 4, at(4, no_links)},
      {"map{area[href=a.html target=_NEW]} a[href=a.html]{\"Page A\"}", 2,
       at(5, "[10.1.1.1]: new windows require warning (_new).") +
           at(5, "[1.1.9.1]: <area> missing 'alt' text.")},
      // An alt without a value is no alt; an empty one is.
      {"map{area[href=a.html alt]} a[href=a.html]{\"Page A\"}", 1,
       at(5, "[1.1.9.1]: <area> missing 'alt' text.")},
      {"map{area[href=a.html target=_blank alt=]} a[href=a.html]{\"Page A\"}", 1, ""},
      {"map{area[href=a.html target=_blank alt=]} a[href=a.html]{\"Page A\"}", 2,
       at(5, "[10.1.1.2]: new windows require warning (_blank).")},
  });
}

// The type is matched without regard to case, and an alt of one space counts as missing.
TEST(ImageChecks, ImageButtonsNeedAlt) {
  const std::string colour =
      "[2.1.1.5]: ensure information not conveyed through color alone (input).";
  expect_access_cases({
      {"input[type=IMAGE src=go.png]", 1,
       at(4, colour) + at(4, "[1.1.3.1]: <img> (button) missing 'alt' text.")},
      {"input[type=image alt=' ']", 1,
       at(4, colour) + at(4, "[1.1.3.1]: <img> (button) missing 'alt' text.")},
      {"input[type=image alt=Go]", 1, at(4, colour)},
  });
}

}  // namespace
}  // namespace velk
