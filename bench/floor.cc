// velk_bench_floor FILE: the least work a repairing pretty printer can do, as a yardstick
// for velk's own time. It maps the file, cuts it into tags, comments and text runs kept as
// 28-byte nodes that point into the input, closes elements by a handful of rules (void
// elements, implied ends of p, li, cells, rows, dt/dd and option), and prints the tree to
// standard output indented by two spaces a level, wrapping text at 68 columns. It checks
// nothing, decodes nothing and reports nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr size_t kWrapColumn = 68;
constexpr size_t kIndentStep = 2;

enum Kind : uint8_t { KIND_ROOT, KIND_ELEMENT, KIND_TEXT, KIND_COMMENT, KIND_DECLARATION };

// Element classes the printer and the closing rules need.
enum ElementFlags : uint8_t {
  FLAG_VOID = 1,       // has no content and no end tag
  FLAG_BLOCK = 2,      // starts on a line of its own
  FLAG_PRE = 4,        // content printed as written
  FLAG_CLOSES_P = 8,   // an open p ends before it
};

// One node: a slice of the input and its links, 28 bytes.
struct Node {
  uint32_t start;       // the tag's "<" (elements) or the text's first byte
  uint32_t length;      // the whole tag, or the text
  uint32_t parent;
  uint32_t first_child;
  uint32_t last_child;
  uint32_t next_sibling;
  uint16_t name_length;  // elements: the name starts at start + 1
  Kind kind;
  uint8_t flags;
};
static_assert(sizeof(Node) == 28);

struct ElementClass {
  std::string_view name;
  uint8_t flags;
};

// clang-format off
// name, flags
constexpr ElementClass kElementClasses[] = {
  {"area", FLAG_VOID},  {"base", FLAG_VOID | FLAG_BLOCK}, {"br", FLAG_VOID},
  {"col", FLAG_VOID},   {"hr", FLAG_VOID | FLAG_BLOCK | FLAG_CLOSES_P},
  {"img", FLAG_VOID},   {"input", FLAG_VOID}, {"link", FLAG_VOID | FLAG_BLOCK},
  {"meta", FLAG_VOID | FLAG_BLOCK}, {"param", FLAG_VOID}, {"wbr", FLAG_VOID},
  {"html", FLAG_BLOCK}, {"head", FLAG_BLOCK}, {"body", FLAG_BLOCK}, {"title", FLAG_BLOCK},
  {"p", FLAG_BLOCK | FLAG_CLOSES_P}, {"div", FLAG_BLOCK | FLAG_CLOSES_P},
  {"h1", FLAG_BLOCK | FLAG_CLOSES_P}, {"h2", FLAG_BLOCK | FLAG_CLOSES_P},
  {"h3", FLAG_BLOCK | FLAG_CLOSES_P}, {"h4", FLAG_BLOCK | FLAG_CLOSES_P},
  {"h5", FLAG_BLOCK | FLAG_CLOSES_P}, {"h6", FLAG_BLOCK | FLAG_CLOSES_P},
  {"ul", FLAG_BLOCK | FLAG_CLOSES_P}, {"ol", FLAG_BLOCK | FLAG_CLOSES_P},
  {"li", FLAG_BLOCK}, {"dl", FLAG_BLOCK | FLAG_CLOSES_P}, {"dt", FLAG_BLOCK},
  {"dd", FLAG_BLOCK}, {"table", FLAG_BLOCK | FLAG_CLOSES_P}, {"tr", FLAG_BLOCK},
  {"td", FLAG_BLOCK}, {"th", FLAG_BLOCK}, {"form", FLAG_BLOCK | FLAG_CLOSES_P},
  {"blockquote", FLAG_BLOCK | FLAG_CLOSES_P}, {"center", FLAG_BLOCK | FLAG_CLOSES_P},
  {"pre", FLAG_BLOCK | FLAG_PRE | FLAG_CLOSES_P}, {"select", 0}, {"option", FLAG_BLOCK},
  {"script", FLAG_BLOCK | FLAG_PRE}, {"style", FLAG_BLOCK | FLAG_PRE},
};
// clang-format on

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
         c == '-' || c == '_' || c == '.';
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) {
      return false;
    }
  }
  return true;
}

uint8_t element_flags(std::string_view name) {
  for (const ElementClass& row : kElementClasses) {
    if (same_name(row.name, name)) {
      return row.flags;
    }
  }
  return 0;
}

// An element of `name` implicitly ends an open one of `open`: a new item ends the last.
bool ends_open(std::string_view name, std::string_view open) {
  auto either = [](std::string_view n, std::string_view a, std::string_view b) {
    return same_name(n, a) || same_name(n, b);
  };
  if (same_name(open, "li")) {
    return same_name(name, "li");
  }
  if (either(open, "td", "th")) {
    return either(name, "td", "th") || same_name(name, "tr");
  }
  if (either(open, "dt", "dd")) {
    return either(name, "dt", "dd");
  }
  if (same_name(open, "tr")) {
    return same_name(name, "tr");
  }
  if (same_name(open, "option")) {
    return same_name(name, "option");
  }
  return false;
}

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view input) : input_(input) {
    // Room for a node every eight bytes: only the pages used are touched, and the nodes are
    // never copied to a grown array.
    nodes_.reserve(input.size() / 8 + 16);
    nodes_.push_back(Node{0, 0, kNone, kNone, kNone, kNone, 0, KIND_ROOT, 0});
    open_.push_back(0);
  }

  std::vector<Node> build() {
    size_t at = 0;
    while (at < input_.size()) {
      const char* lt = static_cast<const char*>(
          std::memchr(input_.data() + at, '<', input_.size() - at));
      size_t tag = lt != nullptr ? static_cast<size_t>(lt - input_.data()) : input_.size();
      if (tag > at) {
        append(make(KIND_TEXT, at, tag - at, 0, 0));
      }
      if (tag >= input_.size()) {
        break;
      }
      at = markup(tag);
    }
    return std::move(nodes_);
  }

 private:
  std::string_view name_of(const Node& node) const {
    return input_.substr(node.start + 1, node.name_length);
  }

  uint32_t make(Kind kind, size_t start, size_t length, size_t name_length, uint8_t flags) {
    nodes_.push_back(Node{static_cast<uint32_t>(start), static_cast<uint32_t>(length), kNone, kNone,
                          kNone, kNone, static_cast<uint16_t>(name_length), kind, flags});
    return static_cast<uint32_t>(nodes_.size() - 1);
  }

  void append(uint32_t index) {
    uint32_t parent = open_.back();
    Node& node = nodes_[index];
    node.parent = parent;
    if (nodes_[parent].last_child == kNone) {
      nodes_[parent].first_child = index;
    } else {
      nodes_[nodes_[parent].last_child].next_sibling = index;
    }
    nodes_[parent].last_child = index;
  }

  // One past the first `terminator` from `from`; the input's end when there is none.
  size_t find_end(size_t from, std::string_view terminator) const {
    size_t end = input_.find(terminator, from);
    return end == std::string_view::npos ? input_.size() : end + terminator.size();
  }

  size_t markup(size_t lt) {
    std::string_view rest = input_.substr(lt);
    if (rest.starts_with("<!--")) {
      size_t end = find_end(lt + 4, "-->");
      append(make(KIND_COMMENT, lt, end - lt, 0, 0));
      return end;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      size_t end = find_end(lt + 2, ">");
      append(make(KIND_DECLARATION, lt, end - lt, 0, 0));
      return end;
    }
    bool closing = rest.size() > 1 && rest[1] == '/';
    size_t name_start = lt + (closing ? 2 : 1);
    size_t name_end = name_start;
    while (name_end < input_.size() && is_name_char(input_[name_end])) {
      ++name_end;
    }
    if (name_end == name_start) {
      append(make(KIND_TEXT, lt, 1, 0, 0));  // a lone "<" is text
      return lt + 1;
    }
    size_t end = find_end(name_end, ">");
    std::string_view name = input_.substr(name_start, name_end - name_start);
    if (closing) {
      close(name);
    } else {
      open(lt, end - lt, name);
    }
    return end;
  }

  void open(size_t start, size_t length, std::string_view name) {
    uint8_t flags = element_flags(name);
    while (open_.size() > 1) {
      const Node& top = nodes_[open_.back()];
      bool ends_p = (flags & FLAG_CLOSES_P) != 0 && same_name(name_of(top), "p");
      if (!ends_p && !ends_open(name, name_of(top))) {
        break;
      }
      open_.pop_back();
    }
    uint32_t index = make(KIND_ELEMENT, start, length, name.size(), flags);
    append(index);
    if ((flags & FLAG_VOID) == 0) {
      open_.push_back(index);
    }
  }

  // An end tag closes the nearest open element of its name and all inside it; one that
  // matches nothing open is dropped.
  void close(std::string_view name) {
    for (size_t depth = open_.size() - 1; depth > 0; --depth) {
      if (same_name(name_of(nodes_[open_[depth]]), name)) {
        open_.resize(depth);
        return;
      }
    }
  }

  std::string_view input_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> open_;
};

// Output in 64 KiB blocks, each one write.
class Output {
 public:
  ~Output() { flush(); }
  void put(const char* text, size_t length) {
    if (used_ + length > sizeof block_) {
      flush();
      if (length > sizeof block_) {
        write_all(text, length);
        return;
      }
    }
    std::memcpy(block_ + used_, text, length);
    used_ += length;
  }
  void put(char c) {
    if (used_ == sizeof block_) {
      flush();
    }
    block_[used_++] = c;
  }
  void flush() {
    write_all(block_, used_);
    used_ = 0;
  }

 private:
  static void write_all(const char* text, size_t length) {
    while (length > 0) {
      ssize_t n = ::write(1, text, length);
      if (n <= 0) {
        return;
      }
      text += n;
      length -= static_cast<size_t>(n);
    }
  }
  char block_[65536];
  size_t used_ = 0;
};

class Printer {
 public:
  Printer(std::string_view input, const std::vector<Node>& nodes, Output* out)
      : input_(input), nodes_(nodes), out_(out) {}

  void print() {
    walk(0);
    end_line();
  }

 private:
  // An explicit stack of (node, closing) pairs, so any depth is safe.
  void walk(uint32_t root) {
    std::vector<std::pair<uint32_t, bool>> stack;
    stack.push_back({root, false});
    while (!stack.empty()) {
      auto [index, closing] = stack.back();
      stack.pop_back();
      const Node& node = nodes_[index];
      if (closing) {
        close_element(node);
        continue;
      }
      if (node.kind == KIND_TEXT) {
        text(node);
        continue;
      }
      if (node.kind != KIND_ELEMENT && node.kind != KIND_ROOT) {
        end_line();
        line_.append(input_.substr(node.start, node.length));
        end_line();
        continue;
      }
      if (node.kind == KIND_ELEMENT) {
        open_element(node);
        if ((node.flags & FLAG_VOID) != 0) {
          continue;
        }
        stack.push_back({index, true});
      }
      // Children in reverse, so the first comes off the stack first.
      size_t mark = stack.size();
      for (uint32_t child = node.first_child; child != kNone; child = nodes_[child].next_sibling) {
        stack.push_back({child, false});
      }
      std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
    }
  }

  void open_element(const Node& node) {
    std::string_view tag = input_.substr(node.start, node.length);
    if ((node.flags & FLAG_BLOCK) != 0) {
      end_line();
      line_.append(tag);
      end_line();
      depth_ += (node.flags & FLAG_VOID) == 0 ? 1 : 0;
    } else {
      word(tag);
    }
    pre_ += (node.flags & FLAG_PRE) != 0 ? 1 : 0;
  }

  void close_element(const Node& node) {
    pre_ -= (node.flags & FLAG_PRE) != 0 ? 1 : 0;
    std::string_view name = input_.substr(node.start + 1, node.name_length);
    if ((node.flags & FLAG_BLOCK) != 0) {
      end_line();
      depth_ -= 1;
      line_.append("</").append(name).append(">");
      end_line();
    } else {
      end_tag_.assign("</").append(name).append(">");
      word(end_tag_);
    }
  }

  // Text is cut into words at white space and wrapped, except inside pre.
  void text(const Node& node) {
    std::string_view text = input_.substr(node.start, node.length);
    if (pre_ > 0) {
      flush_line();
      out_->put(text.data(), text.size());
      return;
    }
    size_t at = 0;
    if (at < text.size() && is_space(text[0])) {
      space_ = true;
    }
    while (at < text.size()) {
      while (at < text.size() && is_space(text[at])) {
        ++at;
        space_ = true;
      }
      size_t start = at;
      while (at < text.size() && !is_space(text[at])) {
        ++at;
      }
      if (at > start) {
        word(text.substr(start, at - start));
      }
    }
  }

  void word(std::string_view word) {
    size_t indent = depth_ * kIndentStep;
    if (!line_.empty() && indent + line_.size() + 1 + word.size() > kWrapColumn) {
      end_line();
    } else if (!line_.empty() && space_) {
      line_.push_back(' ');
    }
    space_ = false;
    line_.append(word);
  }

  void flush_line() {
    if (line_.empty()) {
      return;
    }
    for (size_t i = 0; i < depth_ * kIndentStep; ++i) {
      out_->put(' ');
    }
    out_->put(line_.data(), line_.size());
    line_.clear();
  }

  void end_line() {
    if (line_.empty()) {
      return;
    }
    flush_line();
    out_->put('\n');
    space_ = false;
  }

  std::string_view input_;
  const std::vector<Node>& nodes_;
  Output* out_;
  std::string line_;
  std::string end_tag_;
  size_t depth_ = 0;
  int pre_ = 0;
  bool space_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velk_bench_floor FILE\n");
    return 2;
  }
  int fd = ::open(argv[1], O_RDONLY);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  size_t size = static_cast<size_t>(info.st_size);
  void* mapped = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  if (mapped == MAP_FAILED) {
    std::perror(argv[1]);
    return 2;
  }
  std::string_view input(static_cast<const char*>(mapped), size);
  {
    std::vector<Node> nodes = TreeBuilder(input).build();
    Output out;
    Printer(input, nodes, &out).print();
  }
  if (mapped != nullptr) {
    ::munmap(mapped, size);
  }
  ::close(fd);
  return 0;
}
