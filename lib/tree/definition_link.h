// A node's element definition, or an attribute's, held as a 16-bit number instead of a
// pointer: the definitions a process uses are few (the built-in tables, the declared tags),
// and a tree reads them far more often than it changes them. Reads and assigns like the
// pointer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velk {

struct ElementDef;
struct AttributeDef;

// The number of a definition, given on first sight and kept for the process: 0 for null.
// Running out of numbers (65,535 distinct definitions in trees) ends the run with an error.
uint16_t definition_number(const void* def);

namespace definition_link_detail {
extern const void** g_definitions;  // by number; [0] is null
}  // namespace definition_link_detail

template <typename T>
class DefinitionLink {
 public:
  DefinitionLink() = default;
  DefinitionLink(std::nullptr_t) {}  // NOLINT: a null link reads like a null pointer
  DefinitionLink& operator=(const T* def) {
    number_ = definition_number(def);
    return *this;
  }
  DefinitionLink& operator=(std::nullptr_t) {
    number_ = 0;
    return *this;
  }
  operator const T*() const { return get(); }  // NOLINT
  const T* operator->() const { return get(); }

 private:
  const T* get() const {
    return static_cast<const T*>(definition_link_detail::g_definitions[number_]);
  }
  uint16_t number_ = 0;
};

using ElementLink = DefinitionLink<ElementDef>;
using AttributeLink = DefinitionLink<AttributeDef>;

}  // namespace velk
