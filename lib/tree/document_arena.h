// Where a document's tree lives: every node, attribute and string of one document comes
// from the document's arena, and the arena goes in one step with the document. A part
// dropped early returns its storage to the arena for reuse; pointers to parts only borrow.
#pragma once

#include <cstddef>

namespace velk {

struct BlockPool;
struct DocumentState;

// The document's arena, made on first use.
BlockPool* document_arena(DocumentState* state);
// Releases the arena with every part and string in it (and their names kept beside the
// tree); the state's next part starts a new one.
void release_document_arena(DocumentState* state);

// Zeroed storage for a tree part of the document; without a state, a block of the process
// (for a tree's root and for parts made outside any document).
void* document_part_alloc(DocumentState* state, size_t size);

// The same beside `part`: in the arena of the document it belongs to, else of the process.
void* part_alloc_beside(const void* part, size_t size);

// Copies in the document's arena, as cstr_dup and cstr_dup_n make them (null for null; the
// counted form also for a count of 0, and it stops at a NUL).
char* document_string(DocumentState* state, const char* text);
char* document_string_n(DocumentState* state, const char* text, size_t count);
// The same in the arena of `part` (a node or an attribute), or from mem_alloc when the part
// belongs to no document.
char* part_string(const void* part, const char* text);
char* part_string_n(const void* part, const char* text, size_t count);
// Gives a part or a string dropped before its document ends back to the arena it came from,
// for the document's next parts; the arena's release takes everything else at once.
void part_release(void* part);
// `text` (from mem_alloc or any arena) as a string of part's arena: itself when it is one
// already, else a copy, and the original released.
char* part_adopt_string(const void* part, char* text);

}  // namespace velk
