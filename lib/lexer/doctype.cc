// Version lookups over the doctype table, and the recognition of a DOCTYPE as it is read.
#include "lib/lexer/doctype.h"

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// Matches by equality, not by overlap, so a set of several version bits finds no row and the
// lookups below return null for it.
const VersionDef* first_row_with(VersionSet bit) {
  for (const VersionDef& row : version_table()) {
    if (row.version == bit) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

const char* version_display_name(VersionSet bit) {
  const VersionDef* row = first_row_with(bit);
  return row != nullptr ? row->name : nullptr;
}

const char* version_public_id(VersionSet bit) {
  const VersionDef* row = first_row_with(bit);
  return row != nullptr ? row->fpi : nullptr;
}

const char* version_system_id(VersionSet bit) {
  const VersionDef* row = first_row_with(bit);
  return row != nullptr ? row->system_id : nullptr;
}

// Returns the row's single version bit, which version_public_id can turn back into the table's own
// spelling.
VersionSet version_from_public_id(const char* fpi) {
  if (fpi == nullptr) {
    return 0;
  }
  for (const VersionDef& row : version_table()) {
    if (cstr_compare_nocase(row.fpi, fpi) == 0) {
      return row.version;
    }
  }
  return 0;
}

VersionSet read_declared_version(DocContext* doc, Node* doctype) {
  Attribute* fpi = find_attribute(doctype, "PUBLIC");
  if (fpi == nullptr || fpi->attr_value == nullptr) {
    return 0;
  }
  // The lookup has to come before the value is released below. The replacement text comes from the
  // table, so the old string is no longer needed by then.
  const VersionSet version = version_from_public_id(fpi->attr_value);
  // An unknown identifier gives 0, which shares no bit with the XHTML set, so the output options
  // stay as they were.
  if ((version & DT_ALL_XHTML) != 0) {
    option_set_int(doc, OPT_OUTPUT_XML, 1);
    option_set_int(doc, OPT_OUTPUT_XHTML, 1);
    // The options are set even without a lexer; only the flag needs one.
    if (doc->lexer != nullptr) {
      doc->lexer->xhtml_doctype_seen = true;
    }
  }
  // Later steps and the doctype report see the canonical spelling of a known identifier.
  part_release(fpi->attr_value);
  fpi->attr_value = part_string(fpi, version_public_id(version));
  return version;
}

}  // namespace velk
