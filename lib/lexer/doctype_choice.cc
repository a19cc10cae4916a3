// The doctype written for the output: which version, and the DOCTYPE node that carries it;
// also the generator meta element and the XML declaration that the output may need.
#include "lib/lexer/doctype_choice.h"

#include <cstdio>
#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/encodings.h"
#include "lib/io/strings.h"
#include "lib/lexer/doctype.h"
#include "lib/lexer/lexer.h"
#include "lib/platform/platform.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// HTML 4.0 and every later version.
constexpr VersionSet kHtml4OrLater = 0x1ffc;
// HTML 4.0 Strict up to XHTML 1.0 Frameset: what XHTML 1.1 must not share to be chosen.
constexpr VersionSet kBeforeXhtml11 = 0x7fc;
// HTML 2.0, HTML 3.2 and the transitional and frameset versions.
constexpr VersionSet kLooseFamily = 0x6db;

constexpr const char kStandardsSite[] = "www.w3.org";
constexpr size_t kMaxGeneratorText = 255;
// Our own generator element is recognised by the start of its content.
constexpr const char kGeneratorPrefix[] = "HTML Velk";
constexpr size_t kGeneratorPrefixLength = 9;

int doctype_mode(const DocContext* doc) { return option_get_int(doc, OPT_DOCTYPE_MODE); }

// The tag name of a doctype the output writes is always lower case.
void lower_doctype_name(Node* doctype) {
  if (node_name(doctype) == nullptr) {
    set_tag_name(doctype, "html");
  } else if (char* name = owned_tag_name(doctype); name != nullptr) {
    cstr_to_lower(name);
  }
}

// The tree's doctype made ready for new identifiers: the existing one, or a new one before
// html; null when there is neither a doctype nor an html element to put one before.
Node* doctype_to_write(DocContext* doc, Node* doctype) {
  if (doctype == nullptr) {
    doctype = add_doctype_node(doc);
    if (doctype == nullptr) {
      return nullptr;
    }
  }
  lower_doctype_name(doctype);
  return doctype;
}

void drop_doctype(DocContext* doc, Node* doctype) {
  if (doctype != nullptr) {
    drop_node(doc, doctype);
  }
}

// A declared XHTML 1.1 or XHTML Basic doctype keeps its public identifier and gains the
// system identifier it lacks.
void keep_declared_xhtml(DocContext* doc, Node* doctype, VersionSet version) {
  if (find_attribute(doctype, "PUBLIC") == nullptr) {
    set_attribute(doc, doctype, "PUBLIC", version_public_id(version));
  }
  if (find_attribute(doctype, "SYSTEM") == nullptr) {
    set_attribute(doc, doctype, "SYSTEM", version_system_id(version));
  }
  doc->lexer->output_version = version;
}

// The HTML 4.01 version that an XHTML version reformulates. A document whose content only
// XHTML allows (an xmlns or xml:lang attribute) loses that markup in HTML output, and an
// XHTML identifier over HTML markup would describe the document falsely.
VersionSet html_counterpart(VersionSet version) {
  switch (version) {
    case DT_XHTML10_TRANSITIONAL: return DT_HTML401_TRANSITIONAL;
    case DT_XHTML10_FRAMESET: return DT_HTML401_FRAMESET;
    case DT_XHTML10_STRICT:
    case DT_XHTML11:
    case DT_XHTML_BASIC10: return DT_HTML401_STRICT;
    default: return version;
  }
}

bool is_meta_element(const Node* node) {
  return node->element_def != nullptr && node->element_def->id == TAG_META &&
         (node->node_type == NODE_START_TAG || node->node_type == NODE_SELF_CLOSING);
}

}  // namespace

VersionSet guess_version_from_content(DocContext* doc) {
  const Lexer* lexer = doc->lexer;
  if (lexer == nullptr) {
    return 0;
  }
  const bool xhtml = (option_get_bool(doc, OPT_OUTPUT_XML) || lexer->xhtml_doctype_seen) &&
                     !option_get_bool(doc, OPT_OUTPUT_HTML);
  const int mode = doctype_mode(doc);
  const bool html4 = mode == DOCTYPE_STRICT || mode == DOCTYPE_TRANSITIONAL ||
                     (lexer->declared_version & kHtml4OrLater) != 0;
  const VersionDef* best = nullptr;
  for (const VersionDef& row : version_table()) {
    if ((row.version & lexer->possible_versions) == 0) {
      continue;
    }
    if (xhtml && (row.version & DT_ALL_XHTML) == 0) {
      continue;
    }
    if (html4 && (row.version & kHtml4OrLater) == 0) {
      continue;
    }
    // The first row wins a tie.
    if (best == nullptr || row.preference < best->preference) {
      best = &row;
    }
  }
  return best != nullptr ? best->version : 0;
}

VersionSet effective_version(DocContext* doc) {
  const Lexer* lexer = doc->lexer;
  if (lexer == nullptr) {
    return 0;
  }
  const VersionSet declared = lexer->declared_version;
  if ((declared == DT_XHTML11 || declared == DT_XHTML_BASIC10) &&
      (declared & lexer->possible_versions) != 0) {
    return declared;
  }
  return guess_version_from_content(doc);
}

Node* add_doctype_node(DocContext* doc) {
  Node* html = locate_html(doc);
  if (html == nullptr) {
    return nullptr;
  }
  Node* doctype = make_node(doc->lexer);
  doctype->node_type = NODE_DOCTYPE;
  if (doc->lexer != nullptr) {
    doctype->text_start = doc->lexer->text_length;
    doctype->text_end = doc->lexer->text_length;
  }
  insert_sibling_before(html, doctype);
  return doctype;
}

void fix_html_doctype(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  if (lexer == nullptr) {
    return;
  }
  Node* doctype = locate_doctype(doc);
  const int mode = doctype_mode(doc);
  const VersionSet declared = lexer->declared_version;

  // A declared doctype that the content bears out stays as written.
  if (mode == DOCTYPE_AUTO && doctype != nullptr && (declared & lexer->possible_versions) != 0 &&
      ((declared & DT_ALL_XHTML) == 0 || lexer->xhtml_doctype_seen)) {
    lexer->output_version = declared;
    return;
  }
  if (mode == DOCTYPE_OMIT) {
    drop_doctype(doc, doctype);
    lexer->output_version = effective_version(doc);
    return;
  }
  if (option_get_bool(doc, OPT_OUTPUT_XML)) {
    return;
  }

  // HTML output carries a system identifier only where the input's doctype had one.
  const bool had_system = doctype != nullptr && find_attribute(doctype, "SYSTEM") != nullptr;
  if (mode == DOCTYPE_STRICT || mode == DOCTYPE_TRANSITIONAL) {
    drop_doctype(doc, doctype);
    doctype = nullptr;
  }

  if (mode == DOCTYPE_USER) {
    // The user's identifier is written as given; the content still decides which
    // attributes and entities the output version allows.
    lexer->output_version = html_counterpart(guess_version_from_content(doc));
    const char* user_fpi = option_get_text(doc, OPT_DOCTYPE);
    if (user_fpi == nullptr || user_fpi[0] == '\0') {
      return;
    }
    doctype = doctype_to_write(doc, doctype);
    if (doctype == nullptr) {
      return;
    }
    set_attribute(doc, doctype, "PUBLIC", user_fpi);
    // A system identifier of the input belongs to another DTD.
    Attribute* system = find_attribute(doctype, "SYSTEM");
    if (system != nullptr) {
      remove_attribute(doc, doctype, system);
    }
    return;
  }

  VersionSet version = 0;
  switch (mode) {
    case DOCTYPE_STRICT: version = DT_HTML401_STRICT; break;
    case DOCTYPE_TRANSITIONAL: version = DT_HTML401_TRANSITIONAL; break;
    default: version = html_counterpart(guess_version_from_content(doc)); break;
  }
  lexer->output_version = version;
  if (version == 0) {
    // No version fits the content: the doctype is left as it was.
    return;
  }
  doctype = doctype_to_write(doc, doctype);
  if (doctype == nullptr) {
    return;
  }
  set_attribute(doc, doctype, "PUBLIC", version_public_id(version));
  if (had_system) {
    set_attribute(doc, doctype, "SYSTEM", version_system_id(version));
  }
}

void fix_xhtml_doctype(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  if (lexer == nullptr) {
    return;
  }
  Node* doctype = locate_doctype(doc);
  const int mode = doctype_mode(doc);
  lexer->output_version = effective_version(doc);

  if (mode == DOCTYPE_OMIT) {
    drop_doctype(doc, doctype);
    return;
  }
  const char* user_fpi = option_get_text(doc, OPT_DOCTYPE);
  if (mode == DOCTYPE_USER && (user_fpi == nullptr || user_fpi[0] == '\0')) {
    return;
  }
  doctype = doctype_to_write(doc, doctype);
  if (doctype == nullptr) {
    return;
  }

  VersionSet version = 0;
  const VersionSet possible = lexer->possible_versions;
  const VersionSet declared = lexer->declared_version;
  switch (mode) {
    case DOCTYPE_AUTO:
      if ((possible & DT_XHTML11) != 0 && declared == DT_XHTML11) {
        keep_declared_xhtml(doc, doctype, DT_XHTML11);
        return;
      }
      if ((possible & DT_XHTML11) != 0 && (possible & kBeforeXhtml11) == 0) {
        version = DT_XHTML11;
      } else if ((possible & DT_XHTML_BASIC10) != 0 && declared == DT_XHTML_BASIC10) {
        keep_declared_xhtml(doc, doctype, DT_XHTML_BASIC10);
        return;
      } else if ((possible & DT_ALL_STRICT) != 0) {
        version = DT_XHTML10_STRICT;
      } else if ((possible & DT_ALL_FRAMESET) != 0) {
        version = DT_XHTML10_FRAMESET;
      } else if ((possible & kLooseFamily) != 0) {
        version = DT_XHTML10_TRANSITIONAL;
      } else {
        // Nothing XHTML 1.0 can describe: better no doctype than a false one.
        drop_doctype(doc, doctype);
        return;
      }
      break;
    case DOCTYPE_STRICT: version = DT_XHTML10_STRICT; break;
    case DOCTYPE_TRANSITIONAL: version = DT_XHTML10_TRANSITIONAL; break;
    default:
      set_attribute(doc, doctype, "PUBLIC", user_fpi);
      set_attribute(doc, doctype, "SYSTEM", "");
      return;
  }
  set_attribute(doc, doctype, "PUBLIC", version_public_id(version));
  set_attribute(doc, doctype, "SYSTEM", version_system_id(version));
  lexer->output_version = version;
}

bool missing_system_id(DocContext* doc) {
  const Lexer* lexer = doc->lexer;
  if (lexer == nullptr || lexer->xhtml_doctype_seen) {
    return false;
  }
  // A user's identifier names a DTD we know nothing about, so no identifier is missing.
  if (doctype_mode(doc) == DOCTYPE_USER) {
    return false;
  }
  if (version_display_name(lexer->output_version) == nullptr ||
      version_system_id(lexer->output_version) == nullptr) {
    return false;
  }
  const Node* doctype = locate_doctype(doc);
  return doctype != nullptr && find_attribute(doctype, "SYSTEM") == nullptr;
}

void fix_xml_declaration(DocContext* doc) {
  Node* root = &doc->tree;
  Node* decl = root->first_child;
  if (decl == nullptr || decl->node_type != NODE_XML_DECL) {
    // A declaration further down is moved rather than written twice.
    decl = locate_xml_decl(doc);
    if (decl != nullptr) {
      detach_node(decl);
    } else {
      decl = make_node(doc->lexer);
      decl->node_type = NODE_XML_DECL;
      if (doc->lexer != nullptr) {
        decl->text_start = doc->lexer->text_length;
        decl->text_end = doc->lexer->text_length;
      }
    }
    prepend_child(root, decl);
  }
  const int encoding = option_get_int(doc, OPT_OUTPUT_ENCODING);
  if (find_attribute(decl, "encoding") == nullptr && encoding != ENC_UTF8) {
    const char* name = encoding_iana_name(encoding);
    if (name != nullptr) {
      add_attribute(doc, decl, "encoding", name);
    }
  }
  if (find_attribute(decl, "version") == nullptr) {
    add_attribute(doc, decl, "version", "1.0");
  }
}

std::string generator_text() {
  char text[kMaxGeneratorText + 1];
  std::snprintf(text, sizeof text, "HTML Velk for %s (vers %s), see %s", kPlatformName,
                kReleaseDate, kStandardsSite);
  return text;
}

void add_generator_meta(DocContext* doc) {
  Node* head = locate_head(doc);
  if (head == nullptr) {
    return;
  }
  const std::string text = generator_text();
  for (Node* child = head->first_child; child != nullptr; child = child->next_sibling) {
    if (!is_meta_element(child)) {
      continue;
    }
    const Attribute* name = node_attribute_by_id(child, ATTR_NAME);
    Attribute* content = node_attribute_by_id(child, ATTR_CONTENT);
    if (name == nullptr || name->attr_value == nullptr ||
        cstr_compare_nocase(name->attr_value, "generator") != 0) {
      continue;
    }
    // Another program's generator element is not ours to change.
    if (content != nullptr && content->attr_value != nullptr &&
        cstr_compare_n_nocase(content->attr_value, kGeneratorPrefix, kGeneratorPrefixLength) ==
            0) {
      replace_attribute_value(content, text.c_str());
      return;
    }
  }
  // The accessibility checks judge the document as written, without our additions.
  if (option_get_int(doc, OPT_ACCESSIBILITY_CHECK) != 0) {
    return;
  }
  Node* meta = make_inferred_element(doc, TAG_META);
  add_attribute(doc, meta, "name", "generator");
  add_attribute(doc, meta, "content", text.c_str());
  prepend_child(head, meta);
}

// Without a lexer no document was read, and there is no content to describe.
DoctypeFacts doctype_facts(DocContext* doc) {
  if (doc->lexer == nullptr) {
    return {};
  }
  return {true, version_display_name(effective_version(doc)), missing_system_id(doc)};
}

}  // namespace velk
