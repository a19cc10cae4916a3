// The help and configuration listings.
#include "driver/listings.h"

namespace velk {

void list_usage(const char* program_name) { list_usage_to(stdout, program_name); }
void list_usage_xml() { list_usage_xml_to(stdout); }
void list_options(DocContext* doc) { list_options_to(stdout, doc); }
void list_options_xml(DocContext* doc) { list_options_xml_to(stdout, doc); }
void list_current_values(DocContext* doc) { list_current_values_to(stdout, doc); }

void list_usage_to(std::FILE*, const char*) {}
void list_usage_xml_to(std::FILE*) {}
void list_options_to(std::FILE*, DocContext*) {}
void list_options_xml_to(std::FILE*, DocContext*) {}
void list_current_values_to(std::FILE*, DocContext*) {}

size_t take_column_piece(const char** text, size_t) {
  *text = nullptr;
  return 0;
}
void emit_columns(std::FILE*, const char*, const char* const*, const size_t*, int) {}

}  // namespace velk
