// The accessibility checker's entry point: the document-wide checks in their fixed order,
// then every element's own checks in document order.
#include "lib/access/access.h"

#include "lib/access/access_checks.h"
#include "lib/access/access_state.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {

void run_access_checks(DocContext* doc) {
  doc->access_state = AccessState{};
  doc->access_state.check_level = option_get_int(doc, OPT_ACCESSIBILITY_CHECK);
  AccessRun run;
  run.doc = doc;
  run.state = &doc->access_state;

  emit_access_header(doc);
  const bool html5 = doc->html5_document;
  check_event_handlers(run);
  check_style_attributes(run);
  // <!DOCTYPE html> is the whole doctype of an HTML5 page, not a missing one.
  if (!html5) {
    check_doctype(run);
  }
  check_style_sheets_used(run);
  if (html5) {
    begin_html5_access_checks(run);
  }

  const Node* top = &doc->tree;
  for (const Node* at = top; at != nullptr; at = next_in_document_order(at, top, true)) {
    if (html5 && check_html5_element(run, at)) {
      continue;
    }
    for (ElementCheck check : element_checks(element_id(at))) {
      check(run, at);
    }
  }
  if (html5) {
    finish_html5_access_checks(run);
  }
}

}  // namespace velk
