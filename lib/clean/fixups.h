// Whole-document rewrites that make the tree agree with the output options: some run at the
// end of the repair steps, the rest just before the tree is printed.
#pragma once

#include "lib/velk.h"

namespace velk {

// Rewrites the charset part of each Content-Type meta element of the head to the output
// encoding's name. `head` may be null or not a head: the head is then looked up. Nothing
// happens without a head or when the output encoding has no name; no element is added.
void set_meta_charset(DocContext* doc, Node* head);

// Reconciles the id and name attributes of the anchor elements below `root` (a, applet,
// form, frame, iframe, img, map), reporting "%s id and name attribute value mismatch" and
// "%s cannot copy name attribute to id" (also when the name is already another element's
// id, which a copy would duplicate).
void pair_id_and_name(DocContext* doc, Node* root, bool want_name, bool want_id);

// Sets (wanted) or removes (not wanted) the XHTML namespace on the html element.
void apply_xhtml_namespace(DocContext* doc, bool wanted);

// Copies lang to xml:lang and back where the output version allows the copy, then removes
// whichever of the two is not wanted, on every element below `root`.
void copy_lang_attributes(DocContext* doc, Node* root, bool want_xml_lang, bool want_lang);

// Save-time rewrites over the subtree of `root`.
// Every CDATA section becomes a text node over the same text.
void cdata_sections_as_text(DocContext* doc, Node* root);
// Every comment node is removed.
void remove_comments_everywhere(DocContext* doc, Node* root);
// Every font element is removed, its content staying in its place.
void strip_remaining_fonts(DocContext* doc, Node* root);
// Every wbr element is replaced by a text node holding one space.
void break_hints_to_spaces(DocContext* doc, Node* root);
// Typographic dashes and quotation marks in text nodes become their ASCII forms.
void plain_ascii_punctuation(DocContext* doc, Node* root);

}  // namespace velk
