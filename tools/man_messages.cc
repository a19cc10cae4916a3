// The message codes section of velk.1, written from the message table so that every code
// the json and sarif formats can carry is listed with its text.
#include <string>

#include "lib/report/message_codes.h"
#include "lib/report/message_table.h"
#include "tools/man_page.h"

namespace velk {

std::string man_messages_section() {
  std::string out = ".SH MESSAGE CODES\n";
  out +=
      "With \\fB\\-\\-message\\-format json\\fR or \\fBsarif\\fR every message carries one of "
      "the codes below, with the text it is printed from (\\fB%s\\fR and \\fB%c\\fR stand "
      "for the names and values filled in).\n"
      "The codes do not change between releases; the accessibility codes also carry their "
      "checkpoint.\n"
      "A message reported without a code of its own carries \\fBmessage\\fR.\n";
  for (const MessageDef& row : message_table()) {
    std::string_view text = row.format;
    while (text.ends_with('\n')) {
      text.remove_suffix(1);
    }
    // The texts hold angle brackets and quotes, never markup: only roff's own characters
    // need escaping, as in a name.
    out += ".TP\n\\fB" + roff_name(message_code_name(row.code)) + "\\fR\n" + roff_name(text) + "\n";
  }
  return out;
}

}  // namespace velk
