// Reading and storing option values by id.
#include "lib/context/option_store.h"

#include "lib/context/doc_context.h"

namespace velk {
namespace {

// Reads and writes option values in the store's array, with the id as index. Getters and setters
// test the id before indexing, so an id out of range reads as 0, false or null and stores nothing.
bool valid_id(int id) { return id >= 0 && id < N_OPTIONS; }

}  // namespace

int option_get(const DocContext* doc, OptionId id) {
  return valid_id(id) ? static_cast<int>(doc->options.values[id].number) : 0;
}

int option_get_int(const DocContext* doc, OptionId id) { return option_get(doc, id); }

uint32_t option_get_uint(const DocContext* doc, OptionId id) {
  return valid_id(id) ? doc->options.values[id].number : 0;
}

bool option_get_bool(const DocContext* doc, OptionId id) { return option_get(doc, id) != 0; }

const char* option_get_text(const DocContext* doc, OptionId id) {
  if (!valid_id(id) || !doc->options.values[id].text) {
    return nullptr;
  }
  return doc->options.values[id].text->c_str();
}

bool option_set_int(DocContext* doc, OptionId id, int value) {
  if (!valid_id(id)) {
    return false;
  }
  // A negative value wraps: -1 is held as 4294967295, and option_get casts it back to -1.
  doc->options.values[id].number = static_cast<uint32_t>(value);
  return true;
}

bool option_set_text(DocContext* doc, OptionId id, const char* text) {
  if (!valid_id(id)) {
    return false;
  }
  // Null leaves the option without text, while "" is stored as a text of length 0.
  if (text == nullptr) {
    doc->options.values[id].text.reset();
  } else {
    doc->options.values[id].text = std::string(text);
  }
  return true;
}

}  // namespace velk
