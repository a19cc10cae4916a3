// What every check of the accessibility checker shares: the run (context, state, level),
// the check signature, the text helpers and the tree walk. Only this folder includes it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_set>

#include "lib/access/access_state.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/report/reporter.h"
#include "lib/velk.h"

namespace velk {

struct AccessRun {
  DocContext* doc = nullptr;
  AccessState* state = nullptr;
  // The href values of the document's a elements, gathered once when an image map first
  // needs them, so that large maps do not search the document once per area.
  bool link_hrefs_gathered = false;
  std::unordered_set<std::string_view> link_hrefs;
  // HTML5 documents: the ids the labels point at, the level of the last heading, whether
  // a main landmark was seen, and the body the landmark finding points at.
  std::unordered_set<std::string_view> label_targets;
  int last_heading_level = 0;
  bool main_seen = false;
  const Node* body = nullptr;
};

// One check of one element.
using ElementCheck = void (*)(AccessRun& run, const Node* node);

// ---- Priorities. Priority 1 runs at levels 1 to 3, priority 2 at 2 and 3, priority 3 at
// 3 only; checks that run at every level test nothing. ----
bool priority1(const AccessRun& run);
bool priority2(const AccessRun& run);
bool priority3(const AccessRun& run);

// A code chosen by the element: the row for `id`, or 0 when there is none.
struct ElementCode {
  ElementId id;
  MessageCode code;
};
MessageCode code_for_element(std::span<const ElementCode> rows, ElementId id);

// report_access at the node.
void access_report(AccessRun& run, const Node* node, MessageCode code);

// ---- Nodes and attributes. ----

// The built-in element id of an element node; TAG_UNKNOWN for anything else.
ElementId element_id(const Node* node);
// The dictionary id of the attribute; ATTR_UNKNOWN when it has no definition.
AttributeId attribute_id(const Attribute* attr);
// First attribute with this id, or null.
const Attribute* find_attr(const Node* node, AttributeId id);

// ---- Texts. ----

// Null, empty, or only space, tab, CR, LF and FF.
bool is_blank(const char* text);
bool is_blank(std::string_view text);
// The attribute exists and its value is not blank.
bool has_text_value(const Attribute* attr);
// The bytes of the node's text range, at most 127, copied into the state's node_text; empty
// for a null node and for a range outside the lexer's buffer.
std::string_view node_text(AccessRun& run, const Node* node);
// Byte-wise, with case.
bool text_contains(std::string_view text, std::string_view word);
// Without regard to ASCII case.
bool text_contains_nocase(std::string_view text, std::string_view word);
bool text_equals_nocase(std::string_view a, std::string_view b);
// The leading decimal number of the text, after white space and an optional sign, as the C
// library's atoi reads it (0 without digits; saturated far beyond any real size).
int decimal_value(const char* text);

// ---- File names. ----

// The extension of a path with its dot, at most 19 characters: found scanning backwards
// from the last character down to (not including) the first, stopping at "/" or "\".
// Empty when there is no dot.
std::string_view file_extension(std::string_view path);
// The extension is in the list, compared without regard to case.
bool extension_in(std::string_view extension, std::span<const char* const> list);

std::span<const char* const> image_extensions();
std::span<const char* const> media_extensions();
std::span<const char* const> frame_source_extensions();
// The audio message of an extension (with its dot), or 0 when it names no audio file.
MessageCode audio_extension_message(std::string_view extension);

// ---- The tree walk. ----

// The node after `node` in document order (each node before its children) within the
// subtree of `top`; with `descend` false the node's children are skipped. Null at the end.
const Node* next_in_document_order(const Node* node, const Node* top, bool descend);

}  // namespace velk
