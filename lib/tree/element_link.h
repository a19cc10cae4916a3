// A node's element definition held as a 16-bit number instead of a pointer: the
// definitions a process uses are few (the built-in tables, the declared tags), and a node
// is read far more often than its definition changes. Reads and assigns like the pointer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velk {

struct ElementDef;

// The number of a definition, given on first sight and kept for the process: 0 for null.
// Running out of numbers (65,535 distinct definitions on nodes) ends the run with an error.
uint16_t element_def_number(const ElementDef* def);

namespace element_link_detail {
extern const ElementDef** g_defs;  // by number; [0] is null
}  // namespace element_link_detail

class ElementLink {
 public:
  ElementLink() = default;
  ElementLink(std::nullptr_t) {}  // NOLINT: a null link reads like a null pointer
  ElementLink& operator=(const ElementDef* def) {
    number_ = element_def_number(def);
    return *this;
  }
  ElementLink& operator=(std::nullptr_t) {
    number_ = 0;
    return *this;
  }
  operator const ElementDef*() const { return element_link_detail::g_defs[number_]; }  // NOLINT
  const ElementDef* operator->() const { return element_link_detail::g_defs[number_]; }

 private:
  uint16_t number_ = 0;
};

}  // namespace velk
