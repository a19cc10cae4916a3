// The element-specific attribute checks. Attributes a rule needs are noted before the
// examination, so one that the examination drops still counts as present.
#include "lib/dict/element_attribute_checks.h"


#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/tree/node.h"
#include "lib/report/reporter.h"

namespace velk {

namespace {

// The accessibility checker, when it runs, reports missing texts in its own terms.
bool access_checks_off(const DocContext* doc) {
  // Level 0 means that the checker does not run; any other level silences the reports guarded by
  // this test.
  return option_get(doc, OPT_ACCESSIBILITY_CHECK) == 0;
}

// False for a missing attribute, a bare one and an empty one alike.
bool has_text(const Attribute* attr) {
  return attr != nullptr && attr->attr_value != nullptr && attr->attr_value[0] != '\0';
}

// Adds first and reports second, because the message is built from the attribute just added.
// Callers make sure the name is absent, as nothing here looks for an existing one.
void insert_attribute(DocContext* doc, Node* element, const char* name, const char* value) {
  Attribute* added = add_named_attribute(doc, element, name, value);
  report_attr_problem(doc, element, added, MSG_ATTR_INSERTED);
}

}  // namespace

// An alt that is present but empty counts as given, since only the presence of the attribute is
// noted.
void verify_img(DocContext* doc, Node* element) {
  bool has_alt = node_attribute_by_id(element, ATTR_ALT) != nullptr;
  bool has_src = node_attribute_by_id(element, ATTR_SRC) != nullptr;
  bool has_usemap = node_attribute_by_id(element, ATTR_USEMAP) != nullptr;
  bool has_ismap = node_attribute_by_id(element, ATTR_ISMAP) != nullptr;
  bool has_datafld = node_attribute_by_id(element, ATTR_DATAFLD) != nullptr;
  examine_node_attributes(doc, element);
  if (!has_alt) {
    if (access_checks_off(doc)) {
      doc->access_help |= HELP_IMG_ALT;
      report_missing_attr(doc, element, "alt");
    }
    // Outside the test above on purpose of order: the configured text is filled in whether or not
    // the lack was reported, so with the checker off a message appears and the attribute is added
    // as well.
    const char* alt_text = option_get_text(doc, OPT_ALT_TEXT);
    if (alt_text != nullptr) {
      add_named_attribute(doc, element, "alt", alt_text);
    }
  }
  // A data-bound image takes its source from the data field.
  if (!has_src && !has_datafld) {
    report_missing_attr(doc, element, "src");
  }
  if (access_checks_off(doc) && has_ismap && !has_usemap) {
    report_missing_attr(doc, element, "ismap");
  }
}

// One of href and nohref is enough. Unlike the missing alt, a missing link is reported even when
// the accessibility checker runs.
void verify_area(DocContext* doc, Node* element) {
  bool has_alt = node_attribute_by_id(element, ATTR_ALT) != nullptr;
  bool has_href = node_attribute_by_id(element, ATTR_HREF) != nullptr;
  bool has_nohref = node_attribute_by_id(element, ATTR_NOHREF) != nullptr;
  examine_node_attributes(doc, element);
  if (!has_alt && access_checks_off(doc)) {
    doc->access_help |= HELP_AREA_ALT;
    report_missing_attr(doc, element, "alt");
  }
  if (!has_href && !has_nohref) {
    report_missing_attr(doc, element, "href");
  }
}

// The XML option is read after the examination, which can itself turn XML output on, for instance
// through an xml:lang attribute on this very table.
void verify_table(DocContext* doc, Node* element) {
  bool has_summary = node_attribute_by_id(element, ATTR_SUMMARY) != nullptr;
  examine_node_attributes(doc, element);
  if (!has_summary && access_checks_off(doc)) {
    doc->access_help |= HELP_TABLE_SUMMARY;
    report_missing_attr(doc, element, "summary");
  }
  // XML has no attributes without values; a bare border means a border of one pixel.
  if (option_get_bool(doc, OPT_OUTPUT_XML)) {
    // Looked up again now, because the examination may have removed it. Only a bare border is
    // changed; border="0" keeps its value.
    Attribute* border = node_attribute_by_id(element, ATTR_BORDER);
    if (border != nullptr && border->attr_value == nullptr) {
      replace_attribute_value(border, "1");
    }
  }
}

// The position decides which versions stay possible, compared without regard to case. A missing,
// bare or empty align says nothing and leaves them alone.
void verify_caption(DocContext* doc, Node* element) {
  examine_node_attributes(doc, element);
  Attribute* align = node_attribute_by_id(element, ATTR_ALIGN);
  if (!has_text(align)) {
    return;
  }
  const char* value = align->attr_value;
  if (cstr_compare_nocase(value, "left") == 0 || cstr_compare_nocase(value, "right") == 0) {
    restrict_versions(doc, DT_ALL_TRANSITIONAL);
  } else if (cstr_compare_nocase(value, "top") == 0 || cstr_compare_nocase(value, "bottom") == 0) {
    // The complement removes just these two versions: a possible set of 0x6da becomes 0x6d8.
    restrict_versions(doc, ~(DT_HTML20 | DT_HTML32));
  } else {
    report_attr_problem(doc, element, align, MSG_ATTR_VALUE_BAD);
  }
}

// Derives a missing type from the language attribute. A type that is still there after the
// examination ends the check, whatever its value.
void verify_script(DocContext* doc, Node* element) {
  examine_node_attributes(doc, element);
  if (node_attribute_by_id(element, ATTR_TYPE) != nullptr) {
    return;
  }
  const Attribute* language = node_attribute_by_id(element, ATTR_LANGUAGE);
  // Stays null for a bare language or an unrecognised one such as tcl; the lack is then reported,
  // as no type can be derived.
  const char* type = nullptr;
  if (language == nullptr) {
    type = "text/javascript";
  } else if (language->attr_value != nullptr) {
    // Only the start of the language name matters ("JavaScript1.2").
    const char* value = language->attr_value;
    // Room for ten characters and the terminator, the length of "javascript". JavaScript1.2 is cut
    // to JavaScript and matches, and jscript needs its first seven letters only. vbscript is
    // compared as a whole, so a name with a version number appended does not match it.
    char cut[11] = {};
    cstr_copy_bounded(cut, value, sizeof cut);
    if (cstr_compare_n_nocase(cut, "javascript", 10) == 0 ||
        cstr_compare_n_nocase(cut, "jscript", 7) == 0) {
      type = "text/javascript";
    } else if (cstr_compare_nocase(cut, "vbscript") == 0) {
      type = "text/vbscript";
    }
  }
  if (type != nullptr) {
    insert_attribute(doc, element, "type", type);
  } else {
    report_missing_attr(doc, element, "type");
  }
}

// Sets the type instead of adding one, so an empty or bare type is filled in and no second
// attribute appears.
void verify_style(DocContext* doc, Node* element) {
  bool had_type = node_attribute_by_id(element, ATTR_TYPE) != nullptr;
  examine_node_attributes(doc, element);
  const Attribute* type = node_attribute_by_id(element, ATTR_TYPE);
  if (!had_type || !has_text(type)) {
    Attribute* set = set_named_attribute(doc, element, "type", "text/css");
    report_attr_problem(doc, element, set, MSG_ATTR_INSERTED);
  }
}

// Only a rel that reads stylesheet as a whole leads to an inserted type; "alternate stylesheet"
// does not. A rel dropped by the examination no longer counts, and a link without rel is not
// reported.
void verify_link(DocContext* doc, Node* element) {
  bool had_rel = node_attribute_by_id(element, ATTR_REL) != nullptr;
  examine_node_attributes(doc, element);
  const Attribute* rel = node_attribute_by_id(element, ATTR_REL);
  if (had_rel && rel != nullptr && rel->attr_value != nullptr &&
      cstr_compare_nocase(rel->attr_value, "stylesheet") == 0 &&
      node_attribute_by_id(element, ATTR_TYPE) == nullptr) {
    insert_attribute(doc, element, "type", "text/css");
  }
}

// A bare action satisfies the check, because presence is all that is asked for.
void verify_form(DocContext* doc, Node* element) {
  bool has_action = node_attribute_by_id(element, ATTR_ACTION) != nullptr;
  examine_node_attributes(doc, element);
  if (!has_action) {
    report_missing_attr(doc, element, "action");
  }
}

void verify_meta(DocContext* doc, Node* element) {
  bool has_content = node_attribute_by_id(element, ATTR_CONTENT) != nullptr;
  examine_node_attributes(doc, element);
  if (!has_content) {
    report_missing_attr(doc, element, "content");
  }
}

// No attribute is required on this element, so the general examination is all there is to do.
void verify_html(DocContext* doc, Node* element) { examine_node_attributes(doc, element); }

}  // namespace velk
