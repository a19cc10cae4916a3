// The step tables of the pipeline: what runs after parsing and at save time, in which order,
// under which option condition. The order is part of the product: later steps rely on the
// tree shape the earlier ones leave.
#include "lib/pipeline/pipeline_steps.h"

#include <iterator>

#include "lib/clean/clean_pass.h"
#include "lib/clean/fixups.h"
#include "lib/clean/tree_rewrites.h"
#include "lib/clean/word2000.h"
#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/output_stream.h"
#include "lib/io/strings.h"
#include "lib/lexer/doctype.h"
#include "lib/lexer/doctype_choice.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/option_setting.h"
#include "lib/print/line_buffer.h"
#include "lib/print/printer.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

constexpr int kOutputBomYes = 1;
constexpr int kOutputBomAuto = 2;

struct RepairStep {
  const char* name;
  bool (*applies)(const DocContext* doc);
  void (*run)(DocContext* doc);
};

struct SaveStep {
  const char* name;
  bool (*applies)(const DocContext* doc);
  void (*run)(DocContext* doc, OutputStream* stream);
};

bool option_on(const DocContext* doc, OptionId id) { return option_get(doc, id) != 0; }

// ---- Conditions ----

bool always(const DocContext*) { return true; }
// The classic parser's own repairs; an HTML5 document's tree is the standard's and stays so.
bool classic_tree(const DocContext* doc) { return !doc->html5_document; }
bool wants_logical_emphasis(const DocContext* doc) { return option_on(doc, OPT_LOGICAL_EMPHASIS); }
bool wants_word2000(const DocContext* doc) { return option_on(doc, OPT_WORD_2000); }
bool wants_style_rules(const DocContext* doc) {
  return option_on(doc, OPT_CLEAN) || option_on(doc, OPT_DROP_FONT_TAGS);
}
bool output_names_charset(const DocContext* doc) {
  const int encoding = option_get(doc, OPT_OUTPUT_ENCODING);
  return encoding != ENC_RAW && encoding != ENC_ISO2022;
}
bool tree_has_children(const DocContext* doc) { return doc->tree.first_child != nullptr; }
bool wants_xml_decl(const DocContext* doc) {
  return option_on(doc, OPT_OUTPUT_XML) && option_on(doc, OPT_ADD_XML_DECL);
}
bool wants_escape_cdata(const DocContext* doc) { return option_on(doc, OPT_ESCAPE_CDATA); }
bool wants_hide_comments(const DocContext* doc) { return option_on(doc, OPT_HIDE_COMMENTS); }
bool wants_clean(const DocContext* doc) { return option_on(doc, OPT_CLEAN); }
bool wants_xml_output(const DocContext* doc) { return option_on(doc, OPT_OUTPUT_XML); }
bool wants_plain_punctuation(const DocContext* doc) {
  return option_on(doc, OPT_BARE) || (option_on(doc, OPT_CLEAN) && option_on(doc, OPT_ASCII_CHARS));
}
bool wants_markup(const DocContext* doc) {
  return option_on(doc, OPT_MARKUP) &&
         (doc->error_count == 0 || option_on(doc, OPT_FORCE_OUTPUT));
}

// ---- Repair steps ----

void remove_nested_emphasis(DocContext* doc) { drop_repeated_emphasis(doc, &doc->tree); }
void list_to_blockquote(DocContext* doc) { indent_lists_to_blockquotes(doc, &doc->tree); }
void merge_inferred_blockquotes(DocContext* doc) { inferred_blockquotes_to_divs(doc, &doc->tree); }
void use_logical_emphasis(DocContext* doc) { apply_logical_emphasis(doc, &doc->tree); }
void clean_word2000(DocContext* doc) { clean_word2000_document(doc); }
void convert_to_style_rules(DocContext* doc) { run_clean_pass(doc); }
void fix_charset_meta(DocContext* doc) { set_meta_charset(doc, nullptr); }

// Kept so the doctype chosen for the output can tell what the input declared.
void keep_input_doctype_fpi(DocContext* doc) {
  const Node* doctype = locate_doctype(doc);
  const Attribute* fpi = doctype != nullptr ? find_attribute(doctype, "PUBLIC") : nullptr;
  if (fpi == nullptr || fpi->attr_value == nullptr) {
    return;
  }
  mem_release(doc->input_doctype_fpi);
  doc->input_doctype_fpi = cstr_dup(fpi->attr_value);
}

// An XHTML doctype means nothing in HTML output.
void drop_xhtml_doctype_for_html(DocContext* doc) {
  if (!option_on(doc, OPT_OUTPUT_HTML) || doc->lexer == nullptr ||
      !doc->lexer->xhtml_doctype_seen) {
    return;
  }
  Node* doctype = locate_doctype(doc);
  if (doctype != nullptr) {
    drop_node(doc, doctype);
  }
}

// The doctype comes first: the id, name and language fix-ups ask the output version what
// it allows.
void fix_doctype_and_attributes(DocContext* doc) {
  const bool xhtml = option_on(doc, OPT_OUTPUT_XHTML) && !option_on(doc, OPT_OUTPUT_HTML);
  if (xhtml) {
    fix_xhtml_doctype(doc);
  } else {
    fix_html_doctype(doc);
  }
  pair_id_and_name(doc, &doc->tree, true, true);
  apply_xhtml_namespace(doc, xhtml);
  copy_lang_attributes(doc, &doc->tree, xhtml, true);
}
void mark_generator(DocContext* doc) { add_generator_meta(doc); }
// An HTML5 document keeps its doctype and its attributes as they are; only the generator
// mark and, for XHTML output, the namespace are added. Entities are named as HTML 4.01 names
// them, which HTML5 also knows.
void mark_html5_document(DocContext* doc) {
  if (doc->lexer != nullptr) {
    doc->lexer->output_version = DT_HTML401_TRANSITIONAL;
  }
  if (option_on(doc, OPT_OUTPUT_XHTML) && !option_on(doc, OPT_OUTPUT_HTML)) {
    apply_xhtml_namespace(doc, true);
    // <!DOCTYPE html> declares no entities: in XML only numeric references stand.
    option_set_int(doc, OPT_NUMERIC_ENTITIES, 1);
  }
  // Omit is the one doctype setting an HTML5 document follows: any other would declare a
  // version of HTML that its markup is not.
  if (option_get(doc, OPT_DOCTYPE_MODE) == DOCTYPE_OMIT) {
    if (Node* doctype = locate_doctype(doc)) {
      drop_node(doc, doctype);
    }
  }
  if (option_on(doc, OPT_VELK_MARK)) {
    mark_generator(doc);
  }
}

// One step under one condition: dropping the doctype must not stop the fix-ups that follow.
void fix_doctype(DocContext* doc) {
  if (doc->html5_document) {
    mark_html5_document(doc);
    return;
  }
  drop_xhtml_doctype_for_html(doc);
  fix_doctype_and_attributes(doc);
  if (option_on(doc, OPT_VELK_MARK)) {
    mark_generator(doc);
  }
}

void add_xml_decl(DocContext* doc) { fix_xml_declaration(doc); }

// ---- Save steps ----

void escape_cdata(DocContext* doc, OutputStream*) { cdata_sections_as_text(doc, &doc->tree); }
void hide_comments(DocContext* doc, OutputStream*) { remove_comments_everywhere(doc, &doc->tree); }
void drop_font_and_wbr(DocContext* doc, OutputStream*) {
  strip_remaining_fonts(doc, &doc->tree);
  break_hints_to_spaces(doc, &doc->tree);
}
void plain_punctuation(DocContext* doc, OutputStream*) {
  plain_ascii_punctuation(doc, &doc->tree);
}
// No-break spaces become spaces: everywhere with bare, else only in preformatted text, and
// there not in an HTML5 document, whose text stays as it was read unless an option asks.
void replace_no_break_spaces(DocContext* doc, OutputStream*) {
  if (option_on(doc, OPT_BARE)) {
    nbsp_to_plain_space(doc->lexer, doc->tree.first_child);
  } else if (!doc->html5_document) {
    plain_spaces_in_preformatted(doc, &doc->tree);
  }
}

// XML output is well-formed only when every named reference is declared, and only the
// XHTML doctypes declare the HTML entities: without one (no doctype, a proprietary or a
// user's one) characters are written as numeric references.
void number_undeclared_references(DocContext* doc, OutputStream*) {
  Node* doctype = locate_doctype(doc);
  const Attribute* fpi = doctype != nullptr ? node_attribute_by_name(doctype, "PUBLIC") : nullptr;
  const VersionSet version =
      fpi != nullptr && fpi->attr_value != nullptr ? version_from_public_id(fpi->attr_value) : 0;
  if ((version & DT_ALL_XHTML) == 0) {
    option_set_int(doc, OPT_NUMERIC_ENTITIES, 1);
  }
}

void print_document(DocContext* doc, OutputStream* stream) {
  const int bom = option_get(doc, OPT_OUTPUT_BOM);
  if (bom == kOutputBomYes || (bom == kOutputBomAuto && doc->bom_seen)) {
    write_bom(stream);
  }
  doc->output = stream;
  set_indent_budget(&doc->printer, document_size_read(doc->lexer));
  if (option_on(doc, OPT_OUTPUT_XML) && !option_on(doc, OPT_OUTPUT_XHTML)) {
    emit_xml_node(doc, 0, 0, &doc->tree);
  } else if (option_on(doc, OPT_SHOW_BODY_ONLY)) {
    emit_body_content(doc);
  } else {
    emit_node(doc, 0, 0, &doc->tree);
  }
  write_line_break(doc, 0);
  doc->output = nullptr;
}

void restore_options(DocContext* doc, OutputStream*) { options_restore_snapshot(doc); }

// clang-format off
// step name, condition, action
constexpr RepairStep kRepairSteps[] = {
    {"nested emphasis",         classic_tree,           remove_nested_emphasis},
    {"list without items",      classic_tree,           list_to_blockquote},
    {"inferred blockquotes",    classic_tree,           merge_inferred_blockquotes},
    {"logical emphasis",        wants_logical_emphasis, use_logical_emphasis},
    {"word 2000",               wants_word2000,         clean_word2000},
    {"style rules",             wants_style_rules,      convert_to_style_rules},
    {"charset meta",            output_names_charset,   fix_charset_meta},
    {"tree links",              always,                 check_tree_links},
    {"input doctype",           always,                 keep_input_doctype_fpi},
    {"doctype and fix-ups",     tree_has_children,      fix_doctype},
    {"xml declaration",         wants_xml_decl,         add_xml_decl},
};

constexpr SaveStep kSaveSteps[] = {
    {"escape cdata",            wants_escape_cdata,      escape_cdata},
    {"hide comments",           wants_hide_comments,     hide_comments},
    {"font and wbr",            wants_clean,             drop_font_and_wbr},
    {"plain punctuation",       wants_plain_punctuation, plain_punctuation},
    {"no-break spaces",         always,                  replace_no_break_spaces},
    {"undeclared references",   wants_xml_output,        number_undeclared_references},
    {"print",                   wants_markup,            print_document},
    {"restore options",         always,                  restore_options},
};
// clang-format on

}  // namespace

void check_tree_links(DocContext* doc) {
  if (kCheckTreeLinks && !verify_tree_links(&doc->tree)) {
    fatal_exit("\nPanic - tree has lost its integrity\n");
  }
}

void run_repair_steps(DocContext* doc) {
  for (const RepairStep& step : kRepairSteps) {
    if (step.applies(doc)) {
      step.run(doc);
    }
  }
}

void run_save_steps(DocContext* doc, OutputStream* stream) {
  // Conditions are read before any step runs: steps must not see each other's effects on
  // the options.
  bool applies[std::size(kSaveSteps)];
  for (size_t i = 0; i < std::size(kSaveSteps); ++i) {
    applies[i] = kSaveSteps[i].applies(doc);
  }
  for (size_t i = 0; i < std::size(kSaveSteps); ++i) {
    if (applies[i]) {
      kSaveSteps[i].run(doc, stream);
    }
  }
}

}  // namespace velk
