// The checks of the accessibility checker, by family. Each element check looks only at the
// element, its attributes and nearby nodes; the document checks walk the whole tree. Only
// this folder includes it.
#pragma once

#include "lib/access/access_run.h"

namespace velk {

// ---- Document checks (checks_document.cc, checks_scripts.cc, checks_styles.cc). ----
void check_event_handlers(AccessRun& run);
void check_style_attributes(AccessRun& run);
void check_doctype(AccessRun& run);
void check_style_sheets_used(AccessRun& run);

// ---- HTML5 documents (checks_html5.cc). An HTML5 page is judged by what its standard gives
// for accessibility: accessible names, labels, captions and landmarks. ----

// Gathers what the element checks look up: the targets of the labels.
void begin_html5_access_checks(AccessRun& run);
// The HTML5 checks of one node; true when they take the place of the element table's
// checks for it (images, form controls, labels, html, headings, tables).
bool check_html5_element(AccessRun& run, const Node* node);
// The document-wide findings of the walk: a page without a main landmark.
void finish_html5_access_checks(AccessRun& run);

// ---- Element checks: the element table (element_check_table.cc) chooses them. ----

// The checks of one element, in order, as the element table lists them; null when the
// element has none.
std::span<const ElementCheck> element_checks(ElementId id);

// checks_colour.cc
void check_colour_contrast(AccessRun& run, const Node* node);
void check_colour_alone(AccessRun& run, const Node* node);

// checks_images.cc
void check_images(AccessRun& run, const Node* node);
void check_image_map(AccessRun& run, const Node* node);
void check_area(AccessRun& run, const Node* node);

// checks_scripts.cc
void check_text_equivalents(AccessRun& run, const Node* node);
void check_programmatic_testing(AccessRun& run, const Node* node);
void check_programmatic_access(AccessRun& run, const Node* node);
void check_flicker(AccessRun& run, const Node* node);
void check_noscript(AccessRun& run, const Node* node);
void check_applet_content(AccessRun& run, const Node* node);
void check_object_content(AccessRun& run, const Node* node);
void check_multimedia(AccessRun& run, const Node* node);

// checks_links.cc
void check_links(AccessRun& run, const Node* node);

// checks_frames.cc
void check_frame(AccessRun& run, const Node* node);
void check_frame_source(AccessRun& run, const Node* node);
void check_noframes(AccessRun& run, const Node* node);

// checks_tables.cc
void check_table(AccessRun& run, const Node* node);
void check_header_abbreviations(AccessRun& run, const Node* node);

// checks_forms.cc
void check_label_input_pairing(AccessRun& run, const Node* node);
void check_image_button(AccessRun& run, const Node* node);

// checks_styles.cc
void check_linked_style_sheet(AccessRun& run, const Node* node);
void check_style_element(AccessRun& run, const Node* node);

// checks_document.cc
void check_metadata(AccessRun& run, const Node* node);
void check_language(AccessRun& run, const Node* node);
void check_deprecated(AccessRun& run, const Node* node);
void check_blink(AccessRun& run, const Node* node);

// checks_structure.cc
void check_headings(AccessRun& run, const Node* node);
void check_potential_headings(AccessRun& run, const Node* node);
void check_list_usage(AccessRun& run, const Node* node);
void check_ascii_art(AccessRun& run, const Node* node);

}  // namespace velk
