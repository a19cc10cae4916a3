/*
 * Feeds hand-built doctype tokens to quirks_mode_for_doctype and checks the mode, without a
 * tokenizer or a tree. Each row gives a name and two identifiers, where null turns off the
 * matching has_ flag, so missing and empty stay different. The force_quirks case stands apart
 * because the rows have no column for it.
 */
#include <gtest/gtest.h>

#include "lib/html5/quirks.h"

namespace velk::html5 {
namespace {

TEST(Quirks, DoctypeSelectsTheDocumentMode) {
  struct Row {
    const char* name;  // null: the doctype has no name
    const char* public_id;  // null: missing
    const char* system_id;  // null: missing
    QuirksMode mode;
  };
  // The pair of HTML 4.01 Transitional rows differs just in the system identifier and so in full
  // against limited quirks. The lower-case XHTML row and the html public identifier check that
  // case is ignored.
  const Row rows[] = {
      {"html", nullptr, nullptr, QUIRKS_NONE},
      {"html", nullptr, "about:legacy-compat", QUIRKS_NONE},
      {nullptr, nullptr, nullptr, QUIRKS_FULL},
      {"svg", nullptr, nullptr, QUIRKS_FULL},
      {"html", "-//W3C//DTD HTML 4.01//EN", "http://www.w3.org/TR/html4/strict.dtd", QUIRKS_NONE},
      {"html", "-//W3C//DTD HTML 4.01 Transitional//EN", nullptr, QUIRKS_FULL},
      {"html", "-//W3C//DTD HTML 4.01 Transitional//EN", "x", QUIRKS_LIMITED},
      {"html", "-//w3c//dtd xhtml 1.0 transitional//en", "x", QUIRKS_LIMITED},
      {"html", "-//W3C//DTD HTML 3.2 Final//EN", nullptr, QUIRKS_FULL},
      {"html", "html", nullptr, QUIRKS_FULL},
      {"html", nullptr, "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd", QUIRKS_FULL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.public_id ? row.public_id : "(no public id)");
    Token token;
    token.kind = TOKEN_DOCTYPE;
    token.has_name = row.name != nullptr;
    token.name = row.name ? row.name : "";
    token.has_public_id = row.public_id != nullptr;
    token.public_id = row.public_id ? row.public_id : "";
    token.has_system_id = row.system_id != nullptr;
    token.system_id = row.system_id ? row.system_id : "";
    EXPECT_EQ(quirks_mode_for_doctype(token), row.mode);
  }
  Token forced;
  forced.kind = TOKEN_DOCTYPE;
  forced.has_name = true;
  forced.name = "html";
  forced.force_quirks = true;
  // The token would give no quirks by its name alone, so the flag must be what decides.
  EXPECT_EQ(quirks_mode_for_doctype(forced), QUIRKS_FULL);
}

}  // namespace
}  // namespace velk::html5
