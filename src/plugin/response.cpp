/*
 * Re-prints Go outputs, assembles the compiler response and writes it to a file descriptor.
 * finishGoFile runs on each file first and leaves a failure in its finishError; buildResponse then
 * makes the first such error the whole answer, or moves the contents into the message.
 * writeResponse encodes tags and lengths by hand and points at the texts held by that message, so
 * the response must stay unchanged until the write returns.
 */
#include "plugin/response.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/quote.h"
#include "gofmt/gofmt.h"

namespace apikit {

namespace {

std::string numberedListing(const std::string& text) {
  std::string out;
  size_t start = 0;
  int lineNo = 1;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    char num[16];
    std::snprintf(num, sizeof num, "%5d\t", lineNo++);
    out += num;
    out += line;
    out += '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

using google::protobuf::compiler::CodeGeneratorResponse;

// The encoding of the fields the plug-in sets, in field number order as
// protobuf writes them: the bytes before each text in `head`, each text
// kept by reference.
struct Encoding {
  std::string head;
  struct Piece {
    // An offset and not a pointer, because head may move as it grows.
    size_t headEnd;           // head[previous headEnd, headEnd) comes first
    const std::string* text;  // then this text, if any
  };
  std::vector<Piece> pieces;

  // Base-128, low seven bits first, with the top bit set on each byte but the last: 300 is written
  // as AC 02.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      head.push_back(static_cast<char>(v | 0x80));
      v >>= 7;
    }
    head.push_back(static_cast<char>(v));
  }
  // A length-delimited field: tag, length, then the text.
  void text(uint32_t tag, const std::string& s) {
    varint(tag);
    varint(s.size());
    pieces.push_back({head.size(), &s});
  }
};

// With a one-byte tag and n = 300 the length takes two bytes, so the result is 1 + 2 + 300 = 303.
size_t delimitedSize(size_t tagBytes, size_t n) {
  return tagBytes + google::protobuf::io::CodedOutputStream::VarintSize64(n) + n;
}

// The encoding, or false for a response with fields it does not write
// (its size then differs from protobuf's).
bool encode(const CodeGeneratorResponse& resp, Encoding& e) {
  size_t total = 0;
  if (resp.has_error()) {
    e.text(1 << 3 | 2, resp.error());
    total += delimitedSize(1, resp.error().size());
  }
  if (resp.has_supported_features()) {
    e.varint(2 << 3);
    e.varint(resp.supported_features());
    total += 1 + google::protobuf::io::CodedOutputStream::VarintSize64(resp.supported_features());
  }
  for (const auto& file : resp.file()) {
    // The length stands before the nested message, so its size is summed before its bytes are
    // added. The largest tag is 15 << 3 | 2 = 122, below 128, hence one byte for each tag.
    size_t size = 0;
    if (file.has_name()) size += delimitedSize(1, file.name().size());
    if (file.has_insertion_point()) size += delimitedSize(1, file.insertion_point().size());
    if (file.has_content()) size += delimitedSize(1, file.content().size());
    e.varint(15 << 3 | 2);
    e.varint(size);
    if (file.has_name()) e.text(1 << 3 | 2, file.name());
    if (file.has_insertion_point()) e.text(2 << 3 | 2, file.insertion_point());
    if (file.has_content()) e.text(15 << 3 | 2, file.content());
    total += delimitedSize(1, size);
  }
  // Closes the list with head bytes that no text follows, such as supported_features in a response
  // without files.
  e.pieces.push_back({e.head.size(), nullptr});
  return total == resp.ByteSizeLong();
}

// Writes every piece, again after a short write or an interruption.
int writeAll(int fd, std::vector<iovec>& iov) {
  size_t at = 0;
  while (at < iov.size()) {
    // writev refuses more than IOV_MAX entries in one call, so a longer list goes out in batches.
    const int n = static_cast<int>(std::min<size_t>(iov.size() - at, IOV_MAX));
    const ssize_t done = ::writev(fd, &iov[at], n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    auto left = static_cast<size_t>(done);
    // Steps over the entries written whole, then trims the one cut short: with lengths 10 and 5
    // and 12 bytes written, at moves to the second entry, which keeps its last 3 bytes.
    for (; at < iov.size() && left >= iov[at].iov_len; ++at) left -= iov[at].iov_len;
    if (left > 0) {
      iov[at].iov_base = static_cast<char*>(iov[at].iov_base) + left;
      iov[at].iov_len -= left;
    }
  }
  return 0;
}

}  // namespace

// out changes only on success. A parse failure carries the numbered source, so the rejected text
// can be read from the error alone.
Status reprintGoSource(const std::string& fileName, const std::string& text, std::string& out) {
  gofmt::Result r = gofmt::format(text);
  switch (r.failure) {
    case gofmt::Failure::none:
      out = std::move(r.output);
      return std::nullopt;
    case gofmt::Failure::parse:
      return Error{fileName + ": unparsable Go source: " + r.message + "\n" +
                   numberedListing(text)};
    case gofmt::Failure::print:
      return Error{fileName + ": can not reformat Go source: " + r.message};
  }
  return std::nullopt;
}

bool checkGoLayout() {
  const char* v = std::getenv("APIKIT_CHECK_GO_LAYOUT");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

std::string goLayoutDifference(const std::string& fileName, const std::string& written,
                               const std::string& printed) {
  size_t at = 0;
  while (at < written.size() && at < printed.size() && written[at] == printed[at]) ++at;
  const size_t line = 1 + std::count(written.begin(), written.begin() + at, '\n');
  auto lineAt = [&](const std::string& s) {
    // Searching from at - 1 leaves out a line feed at the differing byte itself; for at == 0 the
    // subtraction would wrap round, so that case is split off.
    const size_t start = at == 0 ? 0 : s.rfind('\n', at - 1) + 1;  // npos + 1 is 0
    const size_t end = s.find('\n', start);
    return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
  };
  return fileName + ": " + std::string(goLayoutMismatch) + " at line " + std::to_string(line) +
         ": written " + quote(lineAt(written)) + ", re-printed " + quote(lineAt(printed));
}

void finishGoFile(OutputFile& f) {
  if (!f.name.ends_with(".go")) return;
  if (f.canonicalGo && !checkGoLayout()) return;
  // The new text goes to a local first, so after an error f.content still holds what the generator
  // wrote.
  std::string content;
  f.finishError = reprintGoSource(f.name, f.content, content);
  if (f.finishError) return;
  if (f.canonicalGo && content != f.content) {
    f.finishError = Error{goLayoutDifference(f.name, f.content, content)};
    return;
  }
  f.content = std::move(content);
}

google::protobuf::compiler::CodeGeneratorResponse buildResponse(Plugin& gen,
                                                                const Status& callbackError,
                                                                const Params& params) {
  google::protobuf::compiler::CodeGeneratorResponse resp;
  auto fail = [&](const std::string& text) {
    // Drops the files added so far, so an error response carries no output.
    resp.Clear();
    resp.set_error(text);
    return resp;
  };
  if (callbackError) return fail(callbackError->text);
  for (OutputFile& f : gen.files) {
    if (f.finishError) return fail(f.finishError->text);
    std::string name = f.name;
    if (!params.module.empty()) {
      // The slash makes the match end at a path element: module "example.com/foo" does not cover
      // "example.com/foobar/x.go".
      std::string trim = params.module + "/";
      if (name.compare(0, trim.size(), trim) != 0) {
        return fail(name + ": generated file does not match prefix " + quote(params.module));
      }
      name = name.substr(trim.size());
    }
    auto* out = resp.add_file();
    out->set_name(name);
    out->set_content(std::move(f.content));  // held once, not twice
    if (params.annotateCode && f.name.ends_with(".go")) {
      auto* meta = resp.add_file();
      meta->set_name(name + ".meta");
      meta->set_content("");
    }
  }
  resp.set_supported_features(gen.supportedFeatures);
  return resp;
}

int writeResponse(int fd, const CodeGeneratorResponse& resp) {
  if (resp.ByteSizeLong() > static_cast<size_t>(INT_MAX)) return -1;
  Encoding e;
  // When the sizes disagree nothing has been written yet, so protobuf can still serialize the
  // whole response itself.
  if (!encode(resp, e)) {
    google::protobuf::io::FileOutputStream out(fd, 1 << 20);
    if (resp.SerializeToZeroCopyStream(&out) && out.Flush()) return 0;
    return out.GetErrno() != 0 ? out.GetErrno() : -1;
  }
  std::vector<iovec> iov;
  size_t from = 0;
  for (const auto& piece : e.pieces) {
    // Pointers into head are taken only now that it has stopped growing.
    if (piece.headEnd > from) iov.push_back({e.head.data() + from, piece.headEnd - from});
    from = piece.headEnd;
    if (piece.text && !piece.text->empty()) {
      // iov_base is not const, hence the cast; writev only reads the bytes, and writeAll moves the
      // pointer without touching the text.
      iov.push_back({const_cast<char*>(piece.text->data()), piece.text->size()});
    }
  }
  return writeAll(fd, iov);
}

}  // namespace apikit
