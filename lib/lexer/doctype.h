// The doctype table and the version lookups over it; the recognition of a DOCTYPE's public
// identifier as the lexer reads it.
#pragma once

#include <cstdint>
#include <span>

#include "lib/velk.h"

namespace velk {

struct VersionDef {
  int preference;         // lower is preferred
  VersionSet version;     // one version bit
  const char* name;       // display name
  const char* fpi;        // formal public identifier
  const char* system_id;  // full system identifier, or null
};

// The 17 rows in their fixed order, without the terminating row.
std::span<const VersionDef> version_table();

// Name, FPI or system identifier of the first row with this bit; null when there is none.
const char* version_display_name(VersionSet bit);
const char* version_public_id(VersionSet bit);
const char* version_system_id(VersionSet bit);
// The bit of the first row whose FPI equals `fpi` ignoring ASCII case; 0 when none does.
VersionSet version_from_public_id(const char* fpi);

// For the first DOCTYPE of a parse: the version of its "PUBLIC" value (0 when unknown or
// missing). The value is replaced by its canonical form (null for an unknown one); an XHTML
// version also switches output-xml and output-xhtml on and sets xhtml_doctype_seen.
VersionSet read_declared_version(DocContext* doc, Node* doctype);

}  // namespace velk
