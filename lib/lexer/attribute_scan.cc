// The attribute scanner.
#include "lib/lexer/attribute_scan.h"

namespace velk {

Attribute* scan_attributes(DocContext*, bool*) { return nullptr; }
char* scan_attribute_name(DocContext*, bool*, Node**, Node**) { return nullptr; }
char* scan_attribute_value(DocContext*, const char*, bool, bool*, int*) { return nullptr; }
char* scan_server_value(DocContext*, int*) { return nullptr; }
Node* scan_inline_asp(DocContext*) { return nullptr; }
Node* scan_inline_php(DocContext*) { return nullptr; }
bool input_exhausted(DocContext*) { return true; }
bool attribute_name_ok(const char*) { return false; }

}  // namespace velk
