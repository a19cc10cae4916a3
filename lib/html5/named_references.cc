// Longest-match lookup over the named reference rows through an index sorted by name; the rows
// keep their source order.
#include "lib/html5/named_references.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velk::html5 {

namespace {

// Row pointers sorted by name bytes, built once: names that share a prefix are then
// contiguous, ordered by their next byte, and a name that ends at the prefix comes first.
const std::vector<const NamedReference*>& sorted_index() {
  static const std::vector<const NamedReference*> index = [] {
    std::vector<const NamedReference*> rows;
    for (const NamedReference& row : named_reference_rows()) {
      rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(), [](const NamedReference* a, const NamedReference* b) {
      return std::strcmp(a->name, b->name) < 0;
    });
    return rows;
  }();
  return index;
}

// The byte at `depth` of a name whose first `depth` bytes matched, 0 at its end.
unsigned char byte_at(const NamedReference* row, size_t depth) {
  return static_cast<unsigned char>(row->name[depth]);
}

}  // namespace

NamedMatch longest_named_reference(std::string_view text) {
  const auto& index = sorted_index();
  auto lo = index.begin();
  auto hi = index.end();
  NamedMatch best;
  for (size_t depth = 0; depth < text.size(); ++depth) {
    auto c = static_cast<unsigned char>(text[depth]);
    // Names are ASCII letters and digits with an optional final ';'.
    if (c == 0 || c > 0x7A) {
      break;
    }
    auto key = static_cast<unsigned char>(c);
    lo = std::lower_bound(lo, hi, key, [depth](const NamedReference* row, unsigned char k) {
      return byte_at(row, depth) < k;
    });
    hi = std::upper_bound(lo, hi, key, [depth](unsigned char k, const NamedReference* row) {
      return k < byte_at(row, depth);
    });
    if (lo == hi) {
      break;
    }
    if ((*lo)->name[depth + 1] == '\0') {
      best.row = *lo;
      best.length = depth + 1;
    }
  }
  return best;
}

}  // namespace velk::html5
