// Code names and checkpoints, derived once from the enumerator names of the message table so
// that a new row gets its name without a second list to keep in step.
#include "lib/report/message_codes.h"

#include <string>
#include <vector>

#include "lib/report/message_table.h"

namespace velk {
namespace {

struct DerivedNames {
  MessageCode code;
  std::string name;
  std::string checkpoint;
};

DerivedNames derive(const MessageDef& row) {
  std::string_view enumerator = row.name;
  DerivedNames names{row.code, {}, {}};
  const bool access = enumerator.starts_with("ACC_");
  // MSG_ says nothing a reader of the output needs; ACC_ keeps the access codes apart.
  std::string_view rest = access ? enumerator : enumerator.substr(enumerator.find('_') + 1);
  for (char ch : rest) {
    names.name += ch == '_' ? '-' : static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  }
  if (access) {
    for (char ch : enumerator.substr(4)) {
      names.checkpoint += ch == '_' ? '.' : ch;
    }
  }
  return names;
}

// Built on first use and never changed afterwards.
const std::vector<DerivedNames>& derived_names() {
  static const std::vector<DerivedNames> names = [] {
    std::vector<DerivedNames> rows;
    for (const MessageDef& row : message_table()) {
      rows.push_back(derive(row));
    }
    return rows;
  }();
  return names;
}

const DerivedNames* find_names(MessageCode code) {
  for (const DerivedNames& names : derived_names()) {
    if (names.code == code) {
      return &names;
    }
  }
  return nullptr;
}

}  // namespace

std::string_view message_code_name(MessageCode code) {
  const DerivedNames* names = find_names(code);
  return names != nullptr ? std::string_view(names->name) : std::string_view("message");
}

std::string_view message_checkpoint(MessageCode code) {
  const DerivedNames* names = find_names(code);
  return names != nullptr ? std::string_view(names->checkpoint) : std::string_view();
}

}  // namespace velk
