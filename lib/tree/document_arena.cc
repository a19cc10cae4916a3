/*
 * Decides where tree parts and their strings get storage. With a DocumentState it comes from that
 * state's arena, beside an existing part it comes from the pool that part lies in, and with
 * neither it comes from the general allocator. The pool_string helpers take the chosen pool, null
 * standing for the general allocator, so the string functions differ only in how they find it.
 */
#include "lib/tree/document_arena.h"

#include <cstring>

#include "lib/io/mem.h"
#include "lib/io/small_blocks.h"
#include "lib/io/strings.h"
#include "lib/tree/document_state.h"
#include "lib/tree/owned_names.h"

namespace velk {
namespace {

char* pool_string_n(BlockPool* pool, const char* text, size_t count) {
  if (pool == nullptr) {
    return cstr_dup_n(text, count);
  }
  if (text == nullptr || count == 0) {
    return nullptr;
  }
  const void* end = std::memchr(text, '\0', count);
  const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text)
                                       : count;
  // The block is sized by count, not by the shorter length, so the terminator fits in either case:
  // "a\0c" with count 3 takes 4 bytes and holds "a".
  auto* copy = static_cast<char*>(pool_block_alloc(pool, count + 1));
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* pool_string(BlockPool* pool, const char* text) {
  if (pool == nullptr) {
    return cstr_dup(text);
  }
  if (text == nullptr) {
    return nullptr;
  }
  const size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(pool_block_alloc(pool, length + 1));
  std::memcpy(copy, text, length + 1);
  return copy;
}

}  // namespace

BlockPool* document_arena(DocumentState* state) {
  if (state->arena == nullptr) {
    state->arena = block_pool_create();
  }
  return state->arena;
}

void release_document_arena(DocumentState* state) {
  if (state->arena == nullptr) {
    return;
  }
  // The names are found by the arena's pointer, so they go while it still names a live pool.
  owned_names_forget(state->arena);
  block_pool_release(state->arena);
  state->arena = nullptr;
}

void* document_part_alloc(DocumentState* state, size_t size) {
  void* storage = state != nullptr ? pool_block_alloc(document_arena(state), size)
                                   : indexed_block_alloc(size);
  // Callers set only a few fields after this and count on null links and false flags in the rest.
  mem_zero(storage, size);
  return storage;
}

void* part_alloc_beside(const void* part, size_t size) {
  BlockPool* pool = block_pool_of(part);
  void* storage = pool != nullptr ? pool_block_alloc(pool, size) : indexed_block_alloc(size);
  mem_zero(storage, size);
  return storage;
}

char* document_string(DocumentState* state, const char* text) {
  return pool_string(state != nullptr ? document_arena(state) : nullptr, text);
}

char* document_string_n(DocumentState* state, const char* text, size_t count) {
  return pool_string_n(state != nullptr ? document_arena(state) : nullptr, text, count);
}

char* part_string(const void* part, const char* text) {
  return pool_string(block_pool_of(part), text);
}

char* part_string_n(const void* part, const char* text, size_t count) {
  return pool_string_n(block_pool_of(part), text, count);
}

void part_release(void* part) {
  // A block knows its arena from its run; parts of no document came from the process.
  mem_release(part);
}

char* part_adopt_string(const void* part, char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  BlockPool* pool = block_pool_of(part);
  if (block_pool_of(text) == pool) {
    return text;
  }
  // Copied before the release, since the copy reads `text`. With a null pool this takes the string
  // out of its arena.
  char* copy = pool_string(pool, text);
  mem_release(text);
  return copy;
}

}  // namespace velk
