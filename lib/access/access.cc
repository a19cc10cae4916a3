// The accessibility checker's entry point.
#include "lib/access/access.h"

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/report/reporter.h"

namespace velk {

void run_access_checks(DocContext* doc) {
  doc->access_state = AccessState{};
  doc->access_state.check_level = option_get_int(doc, OPT_ACCESSIBILITY_CHECK);
  emit_access_header(doc);
}

}  // namespace velk
