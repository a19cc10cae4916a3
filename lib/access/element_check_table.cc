// The element table of the accessibility checker: which checks run on which element, in
// order.
#include <array>

#include "lib/access/access_checks.h"

namespace velk {

namespace {

// The most checks any element runs.
constexpr size_t kMostChecks = 7;

// Entries a row leaves out are null and mark its end. TAG_APPLET fills all seven; a longer row
// would not compile until kMostChecks grows.
struct ElementChecks {
  ElementId id;
  std::array<ElementCheck, kMostChecks> checks;
};

// clang-format off
// element, checks in order
constexpr ElementChecks kElementChecks[] = {
  {TAG_BODY,     {check_colour_contrast}},
  {TAG_HEAD,     {check_metadata}},
  {TAG_A,        {check_links}},
  {TAG_IMG,      {check_flicker, check_colour_alone, check_images}},
  {TAG_MAP,      {check_image_map}},
  {TAG_AREA,     {check_area}},
  {TAG_APPLET,   {check_deprecated, check_programmatic_testing, check_text_equivalents, check_programmatic_access, check_flicker, check_colour_alone, check_applet_content}},
  {TAG_OBJECT,   {check_programmatic_testing, check_text_equivalents, check_programmatic_access, check_flicker, check_colour_alone, check_object_content}},
  {TAG_FRAME,    {check_frame}},
  {TAG_IFRAME,   {check_frame_source}},
  {TAG_SCRIPT,   {check_text_equivalents, check_programmatic_testing, check_programmatic_access, check_flicker, check_colour_alone, check_noscript}},
  {TAG_TABLE,    {check_colour_contrast, check_table}},
  {TAG_PRE,      {check_ascii_art}},
  {TAG_XMP,      {check_ascii_art}},
  {TAG_LABEL,    {check_label_input_pairing}},
  {TAG_INPUT,    {check_colour_alone, check_label_input_pairing, check_image_button}},
  {TAG_FRAMESET, {check_noframes}},
  {TAG_H1,       {check_headings}},
  {TAG_H2,       {check_headings}},
  {TAG_H3,       {check_headings}},
  {TAG_H4,       {check_headings}},
  {TAG_H5,       {check_headings}},
  {TAG_H6,       {check_headings}},
  {TAG_P,        {check_potential_headings}},
  {TAG_HTML,     {check_language}},
  {TAG_BLINK,    {check_blink}},
  {TAG_MARQUEE,  {check_blink}},
  {TAG_LINK,     {check_linked_style_sheet}},
  {TAG_STYLE,    {check_colour_contrast, check_style_element}},
  {TAG_EMBED,    {check_multimedia, check_programmatic_testing, check_programmatic_access, check_flicker}},
  {TAG_BASEFONT, {check_deprecated}},
  {TAG_CENTER,   {check_deprecated}},
  {TAG_ISINDEX,  {check_deprecated}},
  {TAG_U,        {check_deprecated}},
  {TAG_FONT,     {check_deprecated}},
  {TAG_DIR,      {check_deprecated}},
  {TAG_S,        {check_deprecated}},
  {TAG_STRIKE,   {check_deprecated}},
  {TAG_MENU,     {check_deprecated}},
  {TAG_TH,       {check_header_abbreviations}},
  {TAG_LI,       {check_list_usage}},
  {TAG_OL,       {check_list_usage}},
  {TAG_UL,       {check_list_usage}},
};
// clang-format on

// Row index by element id, so the walk finds an element's checks at once.
constexpr std::array<int, kElementCount + 1> kRowById = [] {
  std::array<int, kElementCount + 1> index{};
  // -1 stands for an element without checks, because 0 is a real row, that of TAG_BODY.
  index.fill(-1);
  for (size_t row = 0; row < std::size(kElementChecks); ++row) {
    // Should an id be listed twice, the later row would replace the earlier one, so an element's
    // checks belong in a single row.
    index[kElementChecks[row].id] = static_cast<int>(row);
  }
  return index;
}();

}  // namespace

// The checks come back in table order, for example check_colour_contrast and then check_table for
// TAG_TABLE. An element without a row gives an empty span.
std::span<const ElementCheck> element_checks(ElementId id) {
  // The size is tested before kRowById is indexed, so an id past the table also ends here.
  if (id >= kRowById.size() || kRowById[id] < 0) {
    return {};
  }
  // Taken by reference: the returned span points into the constant table and stays valid, where
  // one into a local copy would dangle on return.
  const std::array<ElementCheck, kMostChecks>& checks = kElementChecks[kRowById[id]].checks;
  size_t count = 0;
  // The bound is tested first because a full row, as for TAG_APPLET, has no null to stop at.
  while (count < kMostChecks && checks[count] != nullptr) {
    ++count;
  }
  return {checks.data(), count};
}

}  // namespace velk
