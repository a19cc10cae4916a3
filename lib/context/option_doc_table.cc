// The description of every option for the listings, with its related options.
#include "lib/context/option_table.h"

namespace velk {
namespace {

// clang-format off
constexpr OptionDoc kOptionDocs[] = {
    {N_OPTIONS, nullptr, nullptr},
};
// clang-format on

}  // namespace

int option_doc_count() { return static_cast<int>(sizeof(kOptionDocs) / sizeof(kOptionDocs[0])) - 1; }
const OptionDoc* option_doc_rows() { return kOptionDocs; }

}  // namespace velk
