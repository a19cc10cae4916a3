/*
 * Checks the constant element table, the lookups over it, and the state a document keeps beside
 * it: the lookup cache, the declared tags and the versions still possible. Tests that touch this
 * state build their own TestDocument, so a cached name, a declared tag or a changed option does
 * not reach the next test. Many expectations compare addresses rather than contents, because a
 * lookup hands out the definition itself and nodes hold on to that pointer. The tests run from the
 * table through lookup, hashing and binding to declared tags and version narrowing.
 */
#include "lib/dict/elements.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lib/dict/attribute_versions.h"
#include "lib/dict/element_attribute_checks.h"
#include "lib/dict/tag_table.h"
#include "lib/dict/test_document.h"

namespace velk {
namespace {

// Walks the table once and collects ids and names in sets, so that a repeated value shows up
// afterwards as a set smaller than the table.
TEST(ElementTable, HoldsEveryIdOnceAndIsFoundByNameAndId) {
  TestDocument test;
  std::set<uint32_t> ids;
  std::set<std::string> names;
  for (const ElementDef& row : element_table_rows()) {
    SCOPED_TRACE(row.name);
    ids.insert(row.id);
    names.insert(row.name);
    // Compares addresses: both lookups must return the row in the table, not a copy of it, even
    // though the lookup by name goes through the document's cache.
    EXPECT_EQ(element_def_by_name(&test.doc()->tag_table, row.name), &row);
    EXPECT_EQ(element_def_by_id(row.id), &row);
    // The rows are shared constants, so none of them may be linked to another definition.
    EXPECT_EQ(row.next, nullptr);
    EXPECT_NE(row.content_routine, ROUTINE_NONE);
  }
  EXPECT_EQ(element_table_rows().size(), 119u);
  // Four facts together prove that the ids are exactly 1 to 119 without a gap: 119 rows, 119
  // distinct ids, smallest 1, largest 119.
  EXPECT_EQ(ids.size(), 119u);
  EXPECT_EQ(*ids.begin(), 1u);
  EXPECT_EQ(*ids.rbegin(), 119u);
  EXPECT_EQ(names.size(), 119u);
  // Ids 0 and 120 lie just outside the range on either side and must give null rather than a
  // neighbouring row.
  EXPECT_EQ(element_def_by_id(0), nullptr);
  EXPECT_EQ(element_def_by_id(120), nullptr);
}

// Flags and versions are compared as whole values, so a bit too many in a row fails just like a
// missing one. A change to a sampled row has to be made here as well.
TEST(ElementTable, SampledRowsMatchTheirDefinitions) {
  struct Case {
    const char* name;
    ElementId id;
    VersionSet versions;
    ContentFlags flags;
    ContentRoutineId routine;
    AttributeCheck check;
  };
  // clang-format off
  const Case cases[] = {
      {"a",        TAG_A,        0x1fff, CONTENT_INLINE, ROUTINE_INLINE, nullptr},
      {"applet",   TAG_APPLET,   0x6da,  CONTENT_INLINE | CONTENT_OBJECT | CONTENT_PARAM_HOLDER | CONTENT_IMAGE_LIKE, ROUTINE_BLOCK, nullptr},
      {"area",     TAG_AREA,     0xffe,  CONTENT_EMPTY | CONTENT_BLOCK, ROUTINE_EMPTY, verify_area},
      {"body",     TAG_BODY,     0x1fff, CONTENT_DOC_STRUCTURE | CONTENT_END_OPTIONAL | CONTENT_START_OPTIONAL, ROUTINE_BODY, nullptr},
      {"caption",  TAG_CAPTION,  0x1ffe, CONTENT_TABLE_PART, ROUTINE_INLINE, verify_caption},
      {"dd",       TAG_DD,       0x1fff, CONTENT_DEF_ITEM | CONTENT_END_OPTIONAL | CONTENT_INDENT_IF_BLOCK, ROUTINE_BLOCK, nullptr},
      {"frameset", TAG_FRAMESET, 0x490,  CONTENT_DOC_STRUCTURE | CONTENT_FRAMES, ROUTINE_FRAMESET, nullptr},
      {"html",     TAG_HTML,     0x1fff, CONTENT_DOC_STRUCTURE | CONTENT_END_OPTIONAL | CONTENT_START_OPTIONAL, ROUTINE_HTML, verify_html},
      {"img",      TAG_IMG,      0x1fff, CONTENT_EMPTY | CONTENT_INLINE | CONTENT_IMAGE_LIKE, ROUTINE_EMPTY, verify_img},
      {"listing",  TAG_LISTING,  0x3,    CONTENT_BLOCK | CONTENT_OBSOLETE, ROUTINE_PREFORMATTED, nullptr},
      {"object",   TAG_OBJECT,   0x1ffc, CONTENT_HEAD | CONTENT_INLINE | CONTENT_OBJECT | CONTENT_PARAM_HOLDER | CONTENT_IMAGE_LIKE, ROUTINE_BLOCK, nullptr},
      {"option",   TAG_OPTION,   0x1fff, CONTENT_FORM_FIELD | CONTENT_END_OPTIONAL, ROUTINE_TEXT_ONLY, nullptr},
      {"rtc",      TAG_RTC,      0x800,  CONTENT_INLINE, ROUTINE_INLINE, nullptr},
      {"script",   TAG_SCRIPT,   0xffe,  CONTENT_HEAD | CONTENT_BLOCK | CONTENT_INLINE | CONTENT_BLOCK_OR_INLINE, ROUTINE_SCRIPT, verify_script},
      {"style",    TAG_STYLE,    0xffe,  CONTENT_HEAD, ROUTINE_SCRIPT, verify_style},
      {"tbody",    TAG_TBODY,    0xffc,  CONTENT_TABLE_PART | CONTENT_ROW_GROUP | CONTENT_END_OPTIONAL, ROUTINE_ROW_GROUP, nullptr},
      {"th",       TAG_TH,       0x1ffe, CONTENT_CELL | CONTENT_END_OPTIONAL | CONTENT_INDENT_IF_BLOCK, ROUTINE_BLOCK, nullptr},
      {"tr",       TAG_TR,       0x1ffe, CONTENT_TABLE_PART | CONTENT_END_OPTIONAL, ROUTINE_TABLE_ROW, nullptr},
      {"nextid",   TAG_NEXTID,   0x1,    CONTENT_EMPTY | CONTENT_HEAD, ROUTINE_EMPTY, nullptr},
      // every vendor element
      {"align",    TAG_ALIGN,    0x4000, CONTENT_BLOCK, ROUTINE_BLOCK, nullptr},
      {"bgsound",  TAG_BGSOUND,  0x8000, CONTENT_EMPTY | CONTENT_HEAD, ROUTINE_EMPTY, nullptr},
      {"blink",    TAG_BLINK,    0xe000, CONTENT_INLINE, ROUTINE_INLINE, nullptr},
      {"comment",  TAG_COMMENT,  0x8000, CONTENT_INLINE, ROUTINE_INLINE, nullptr},
      {"embed",    TAG_EMBED,    0x4000, CONTENT_EMPTY | CONTENT_INLINE | CONTENT_IMAGE_LIKE, ROUTINE_EMPTY, nullptr},
      {"ilayer",   TAG_ILAYER,   0x4000, CONTENT_INLINE, ROUTINE_INLINE, nullptr},
      {"keygen",   TAG_KEYGEN,   0x4000, CONTENT_EMPTY | CONTENT_INLINE, ROUTINE_EMPTY, nullptr},
      {"layer",    TAG_LAYER,    0x4000, CONTENT_BLOCK, ROUTINE_BLOCK, nullptr},
      {"marquee",  TAG_MARQUEE,  0x8000, CONTENT_INLINE | CONTENT_END_OPTIONAL, ROUTINE_INLINE, nullptr},
      {"multicol", TAG_MULTICOL, 0x4000, CONTENT_BLOCK, ROUTINE_BLOCK, nullptr},
      {"nobr",     TAG_NOBR,     0xe000, CONTENT_INLINE, ROUTINE_INLINE, nullptr},
      {"noembed",  TAG_NOEMBED,  0x4000, CONTENT_INLINE, ROUTINE_INLINE, nullptr},
      {"nolayer",  TAG_NOLAYER,  0x4000, CONTENT_BLOCK | CONTENT_INLINE | CONTENT_BLOCK_OR_INLINE, ROUTINE_BLOCK, nullptr},
      {"nosave",   TAG_NOSAVE,   0x4000, CONTENT_BLOCK, ROUTINE_BLOCK, nullptr},
      {"server",   TAG_SERVER,   0x4000, CONTENT_HEAD | CONTENT_BLOCK | CONTENT_INLINE | CONTENT_BLOCK_OR_INLINE, ROUTINE_SCRIPT, nullptr},
      {"servlet",  TAG_SERVLET,  0x2000, CONTENT_INLINE | CONTENT_OBJECT | CONTENT_PARAM_HOLDER | CONTENT_IMAGE_LIKE, ROUTINE_BLOCK, nullptr},
      {"spacer",   TAG_SPACER,   0x4000, CONTENT_EMPTY | CONTENT_INLINE, ROUTINE_EMPTY, nullptr},
      {"wbr",      TAG_WBR,      0xe000, CONTENT_EMPTY | CONTENT_INLINE, ROUTINE_EMPTY, nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looking up by id and then comparing the name ties the enumerator to its row: two rows with
    // swapped ids would fail here.
    const ElementDef* def = element_def_by_id(c.id);
    // ASSERT leaves the test at once, since the lines below dereference def.
    ASSERT_NE(def, nullptr);
    EXPECT_STREQ(def->name, c.name);
    EXPECT_EQ(def->versions, c.versions);
    EXPECT_EQ(def->content_flags, c.flags);
    EXPECT_EQ(def->content_routine, c.routine);
    EXPECT_EQ(def->attribute_check, c.check);
  }
}

// Treats the 18 ids in the set as the definition of a vendor element and checks the table against
// it in both directions: a vendor row with an attribute list fails, and so does any other row
// without one.
TEST(ElementTable, OnlyVendorElementsLackAnAttributeList) {
  const std::set<uint32_t> vendor = {5, 12, 14, 25, 34, 51, 57, 59, 65, 68, 69, 70, 72, 73, 94, 95, 97, 117};
  int checks = 0;
  for (const ElementDef& row : element_table_rows()) {
    SCOPED_TRACE(row.name);
    bool is_vendor = vendor.count(row.id) != 0;
    EXPECT_EQ(row.attribute_versions == nullptr, is_vendor);
    // A vendor row has no bit of DT_ALL_HTML. Having few versions is not enough: nextid has just
    // 0x1 and still counts as an HTML element.
    EXPECT_EQ((row.versions & DT_ALL_HTML) == 0, is_vendor);
    checks += row.attribute_check != nullptr ? 1 : 0;
    std::set<uint32_t> listed;
    // An attribute list ends at an entry with id 0. The null test comes first because vendor rows
    // have no list at all.
    for (const AttributeVersion* entry = row.attribute_versions; entry != nullptr && entry->id != 0;
         ++entry) {
      // insert reports false in second when the id was already in the set, which is how a repeated
      // attribute is caught.
      EXPECT_TRUE(listed.insert(entry->id).second) << "repeated attribute id " << entry->id;
      EXPECT_NE(entry->versions, 0u);
    }
  }
  // Counts the rows that have a check function. Six of the ten are named in the sampled rows;
  // adding a check to another element means raising this number.
  EXPECT_EQ(checks, 10);
  // The vendor rows stand at the end of the table.
  EXPECT_EQ(element_table_rows()[101].id, TAG_ALIGN);
  // Index 118 is the last of 119 rows, and 101 to 118 makes 18 rows, as many as the vendor set
  // holds.
  EXPECT_EQ(element_table_rows()[118].id, TAG_WBR);
}

TEST(ElementLookup, IsExactCaseAndCachesWhatItFinds) {
  TestDocument test;
  TagTable* table = &test.doc()->tag_table;
  // Upper case is not folded, so a caller has to pass the name in lower case to find a built-in
  // element.
  EXPECT_EQ(element_def_by_name(table, "P"), nullptr);
  EXPECT_EQ(element_def_by_name(table, nullptr), nullptr);
  const ElementDef* p = element_def_by_name(table, "p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->id, TAG_P);
  // Taken by reference, so that the second count below sees the bucket as it is after the repeated
  // lookup and not an earlier copy.
  const auto& bucket = table->lookup_cache[tag_name_hash("p")];
  EXPECT_EQ(std::count(bucket.begin(), bucket.end(), p), 1);
  EXPECT_EQ(element_def_by_name(table, "p"), p);
  // Still one entry: a lookup answered from the cache must not add the definition again, or
  // buckets would grow with each use of a tag.
  EXPECT_EQ(std::count(bucket.begin(), bucket.end(), p), 1);
}

// Pins the bucket numbers. For "td" the fold gives 116 * 31 + 100 = 3696, which is 136 modulo 178.
// The byte 0xe9 is read as -23, which wraps to an unsigned value in bucket 111; read as 233 it
// would land in bucket 55.
TEST(ElementLookup, HashIsTheSignedByteFold) {
  EXPECT_EQ(tag_name_hash(""), 0u);
  EXPECT_EQ(tag_name_hash("a"), 97u);
  EXPECT_EQ(tag_name_hash("td"), (116u * 31u + 100u) % 178u);
  // Bytes above 127 count as negative values.
  EXPECT_EQ(tag_name_hash("\xe9"), static_cast<uint32_t>(-23) % 178u);
}

TEST(ElementBinding, UsesTheXmlDefinitionUnderInputXml) {
  TestDocument test;
  Node* td = test.element("td");
  EXPECT_EQ(td->element_def, element_def_by_id(TAG_TD));
  Node* unknown = test.element("foo");
  // A node with an unknown name keeps a null element_def, so code that reads the definition has to
  // allow for null.
  EXPECT_EQ(unknown->element_def, nullptr);
  // From here on nodes bind to xml_def, which belongs to this document's tag table, so even td
  // loses its built-in id and flags.
  option_set_int(test.doc(), OPT_INPUT_XML, 1);
  Node* xml_td = test.element("td");
  EXPECT_EQ(xml_td->element_def, &test.doc()->tag_table.xml_def);
  EXPECT_EQ(xml_td->element_def->id, TAG_UNKNOWN);
  EXPECT_EQ(xml_td->element_def->versions, DT_XML);
  EXPECT_EQ(xml_td->element_def->content_flags, CONTENT_BLOCK);
}

TEST(DeclaredTags, BuiltInNamesCannotBeRedeclared) {
  TestDocument test;
  declare_tag(test.doc(), DECLARED_BLOCK, "td");
  const ElementDef* td = element_def_by_name(&test.doc()->tag_table, "td");
  EXPECT_EQ(td->id, TAG_TD);
  // A declared block tag gets ROUTINE_BLOCK too, so this line alone would not reveal a redeclared
  // td; the id and the flags do.
  EXPECT_EQ(td->content_routine, ROUTINE_BLOCK);
  EXPECT_EQ(td->content_flags, CONTENT_CELL | CONTENT_END_OPTIONAL | CONTENT_INDENT_IF_BLOCK);
  EXPECT_EQ(test.doc()->tag_table.declared_tags, nullptr);
  // 3 equals DECLARED_EMPTY | DECLARED_INLINE, but kinds are not a mask here: it counts as an
  // unknown kind and declares nothing.
  declare_tag(test.doc(), 3, "bar");
  declare_tag(test.doc(), DECLARED_INLINE, nullptr);
  EXPECT_EQ(test.doc()->tag_table.declared_tags, nullptr);
}

TEST(DeclaredTags, TwoKindsJoinFlagsAndDroppingEitherRemovesIt) {
  // The enumerators are converted to int because a braced list that mixes them with a plain 0 has
  // no single element type to deduce.
  for (int dropped_kind : {int{DECLARED_INLINE}, int{DECLARED_BLOCK}, 0}) {
    SCOPED_TRACE(dropped_kind);
    // A new document for each pass, since the drop at the end removes the tag the next pass needs.
    TestDocument test;
    declare_tag(test.doc(), DECLARED_INLINE, "foo");
    declare_tag(test.doc(), DECLARED_BLOCK, "foo");
    const ElementDef* foo = element_def_by_name(&test.doc()->tag_table, "foo");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->id, TAG_UNKNOWN);
    EXPECT_EQ(foo->versions, DT_ALL_PROPRIETARY);
    // The flags of both kinds are joined, and the later declaration does not replace the earlier
    // one. The first two flags come with being declared, as the empty tag in the next test shows.
    EXPECT_EQ(foo->content_flags, CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK |
                                      CONTENT_INLINE | CONTENT_BLOCK);
    EXPECT_EQ(foo->content_routine, ROUTINE_BLOCK);
    // A node bound before the drop keeps a usable definition.
    Node* bound = test.element("foo");
    // Dropping one of the two kinds removes the whole definition and does not merely clear that
    // kind's flag.
    drop_declared_tags(test.doc(), dropped_kind);
    // The lookup above has already cached foo, so this also proves that the drop clears the cache
    // and not just the list of declared tags.
    EXPECT_EQ(element_def_by_name(&test.doc()->tag_table, "foo"), nullptr);
    EXPECT_STREQ(bound->element_def->name, "foo");
  }
}

// Declares four tags in three kinds and reads them back. The newest stands at the front of the
// list, so the names come out in reverse order of declaration.
TEST(DeclaredTags, ListingEnumeratesOneKindNewestFirst) {
  TestDocument test;
  declare_tag(test.doc(), DECLARED_INLINE, "o:p");
  declare_tag(test.doc(), DECLARED_PRE, "code-block");
  declare_tag(test.doc(), DECLARED_INLINE, "x-y");
  declare_tag(test.doc(), DECLARED_EMPTY, "x-empty");
  struct Case {
    int kind;
    std::string expected;
  };
  // DECLARED_BLOCK has no tag here, so its first call already returns null. Kind 0 filters nothing
  // and lists all four.
  const Case cases[] = {
      {DECLARED_INLINE, "x-y o:p "},
      {DECLARED_PRE, "code-block "},
      {DECLARED_BLOCK, ""},
      {DECLARED_EMPTY, "x-empty "},
      {0, "x-empty x-y code-block o:p "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string listed;
    const ElementDef* iterator = test.doc()->tag_table.declared_tags;
    // The call moves the iterator through the pointer it is given, and the null name at the end
    // stops the loop. The space added after each name is why the expected strings end in one.
    while (const char* name = declared_tag_next(test.doc(), c.kind, &iterator)) {
      listed += std::string(name) + " ";
    }
    EXPECT_EQ(listed, c.expected);
    EXPECT_EQ(iterator, nullptr);
  }
  const ElementDef* empty = element_def_by_name(&test.doc()->tag_table, "x-empty");
  EXPECT_EQ(empty->content_flags, CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK | CONTENT_EMPTY);
  // A declared empty tag keeps ROUTINE_BLOCK, unlike the sampled built-in empty elements, which
  // have ROUTINE_EMPTY; its emptiness shows in the flags alone.
  EXPECT_EQ(empty->content_routine, ROUTINE_BLOCK);
  drop_declared_tags(test.doc(), DECLARED_PRE);
  EXPECT_EQ(element_def_by_name(&test.doc()->tag_table, "code-block"), nullptr);
  // Dropping one kind leaves tags of other kinds in place.
  EXPECT_NE(element_def_by_name(&test.doc()->tag_table, "o:p"), nullptr);
}

TEST(VersionNarrowing, NeverRemovesTheVendorBits) {
  TestDocument test;
  restrict_versions(test.doc(), DT_HTML32);
  EXPECT_EQ(test.possible_versions(), DT_HTML32 | DT_ALL_PROPRIETARY);
  // A mask of 0 would clear everything if it were applied as it stands. The call starts from the
  // already narrowed set, so what remains is the vendor bits alone.
  restrict_versions(test.doc(), 0);
  EXPECT_EQ(test.possible_versions(), DT_ALL_PROPRIETARY);
}

}  // namespace
}  // namespace velk
