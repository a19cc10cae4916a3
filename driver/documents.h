// The per-document part of a run: one file or standard input through the pipeline, and the
// run's totals of the message counters.
#pragma once

#include <cstdint>

#include "lib/velk.h"

namespace velk {

struct RunTotals {
  uint32_t errors = 0;
  uint32_t warnings = 0;
  uint32_t access = 0;  // summed, decides nothing
};

// Loads, repairs, diagnoses and (when its status allows) writes one document: the file
// `name`, or standard input when `from_file` is false. Adds its counters to `totals`.
void process_document(DocContext* doc, const char* name, bool from_file, RunTotals* totals);

// Adds the context's counters to `totals` and zeroes them, so each document starts from
// zero and what switches counted between documents is kept.
void collect_counts(DocContext* doc, RunTotals* totals);

}  // namespace velk
