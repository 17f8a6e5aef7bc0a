// Output files and the line emitter every generator writes through.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/error.h"

namespace apikit {

struct OutputFile {
  std::string name;
  std::string content;
  Status finishError;  // what the finishing step found wrong (see Plugin)
  // Set by the generator of a ".go" file that wrote it in the canonical Go
  // layout with every inserted text checked (gen/parts/go_layout.h): the
  // finishing step then keeps it as it is instead of re-printing it.
  bool canonicalGo = false;

  // Appends every value's text with nothing between them, then one line
  // feed. Texts unchanged, integers in decimal, booleans as true/false.
  template <typename... Args>
  void P(const Args&... args) {
    (append(args), ...);
    content.push_back('\n');
  }

  // A fixed block of lines written as a raw string shaped like the output:
  // the line feed right after the opening R"( is dropped, then the text
  // and one line feed are appended.
  void Block(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    content.append(text);
    content.push_back('\n');
  }

  // One line of the prefix and then the parts: the same bytes as
  // P(prefix, part, part, ...).
  void PParts(std::string_view prefix, std::initializer_list<std::string_view> parts) {
    content.append(prefix);
    for (std::string_view part : parts) content.append(part);
    content.push_back('\n');
  }

 private:
  void append(std::string_view s) { content.append(s); }
  void append(const std::string& s) { content.append(s); }
  void append(const char* s) { content.append(s); }
  void append(char c) { content.push_back(c); }
  void append(bool b) { content.append(b ? "true" : "false"); }
  template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
  void append(T n) {
    content.append(std::to_string(n));
  }
};

// The plug-in handle generators receive: opens output files, in order.
struct Plugin {
  std::deque<OutputFile> files;  // deque: references stay valid
  uint64_t supportedFeatures = 0;
  // Called on each file once its generator is done, on that generator's
  // thread; the driver re-prints Go files here. May be empty.
  std::function<void(OutputFile&)> finishFile;

  OutputFile& newGeneratedFile(std::string name) {
    files.push_back(OutputFile{std::move(name), {}, {}});
    return files.back();
  }
};

}  // namespace apikit
