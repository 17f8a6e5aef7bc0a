// The same schema gives byte-identical responses: across runs and
// processes, whatever the order of the files to generate, of the
// declarations, of the map entries and of the option fields on the wire.
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gen/outputs.h"
#include "requests.h"

namespace apikit::testing {
namespace {

namespace gp = google::protobuf;

// The example's option numbers: file_options, and in it supported_auths,
// and in each of those context.
constexpr int kFileOptions = 50100;
constexpr int kSupportedAuths = 1;
constexpr int kContext = 3;

std::string encode(const gp::UnknownFieldSet& set) {
  std::string s;
  set.SerializeToString(&s);
  return s;
}

// The fields of a set in reverse order (as another encoder may write them).
void reverseFields(gp::UnknownFieldSet& set) {
  gp::UnknownFieldSet reversed;
  for (int i = set.field_count() - 1; i >= 0; --i) reversed.AddField(set.field(i));
  set.Clear();
  set.MergeFrom(reversed);
}

// Applies `change` to every element of field `number` of the set, each
// element parsed as a message of its own.
template <typename F>
void forEachMessage(gp::UnknownFieldSet& set, int number, F change) {
  for (int i = 0; i < set.field_count(); ++i) {
    gp::UnknownField* f = set.mutable_field(i);
    if (f->number() != number || f->type() != gp::UnknownField::TYPE_LENGTH_DELIMITED) continue;
    gp::UnknownFieldSet inner;
    ASSERT_TRUE(inner.ParseFromString(f->length_delimited()));
    change(inner);
    *f->mutable_length_delimited() = encode(inner);
  }
}

gp::UnknownFieldSet& customOptions(gp::Message* options) {
  return *options->GetReflection()->MutableUnknownFields(options);
}

gp::FileDescriptorProto& serviceFile(CodeGeneratorRequest& req) {
  for (auto& f : *req.mutable_proto_file()) {
    if (f.service_size() > 0) return f;
  }
  ADD_FAILURE() << "no service file";
  return *req.mutable_proto_file(0);
}

// Every context map's entries, in reverse order; the number of maps of
// more than one entry.
int reverseContextEntries(CodeGeneratorRequest& req) {
  int reversed = 0;
  auto& opts = customOptions(serviceFile(req).mutable_options());
  forEachMessage(opts, kFileOptions, [&](gp::UnknownFieldSet& fileOptions) {
    forEachMessage(fileOptions, kSupportedAuths, [&](gp::UnknownFieldSet& auth) {
      gp::UnknownFieldSet context, rest;
      for (int i = 0; i < auth.field_count(); ++i) {
        (auth.field(i).number() == kContext ? context : rest).AddField(auth.field(i));
      }
      if (context.field_count() > 1) ++reversed;
      reverseFields(context);
      auth.Clear();
      auth.MergeFrom(rest);
      auth.MergeFrom(context);
    });
  });
  return reversed;
}

// The request without source information: its comments are placed by the
// declarations' indexes, which a shuffle changes.
CodeGeneratorRequest withoutComments(CodeGeneratorRequest req) {
  for (auto& file : *req.mutable_proto_file()) file.clear_source_code_info();
  return req;
}

// Messages, fields, enum values (the first, zero, stays first) and methods
// shuffled; the option fields of every method written in reverse order.
void shuffleDeclarations(CodeGeneratorRequest& req, unsigned seed) {
  std::mt19937 rng(seed);
  for (auto& file : *req.mutable_proto_file()) {
    if (file.package() != "shop") continue;  // our files, not the library's
    std::shuffle(file.mutable_message_type()->begin(), file.mutable_message_type()->end(), rng);
    for (auto& m : *file.mutable_message_type()) {
      // A oneof's members stay together, as the descriptors require.
      std::shuffle(m.mutable_field()->begin(), m.mutable_field()->end(), rng);
      std::stable_sort(m.mutable_field()->begin(), m.mutable_field()->end(),
                       [](const auto& a, const auto& b) {
                         return (a.has_oneof_index() ? a.oneof_index() : -1) <
                                (b.has_oneof_index() ? b.oneof_index() : -1);
                       });
    }
    for (auto& e : *file.mutable_enum_type()) {
      std::shuffle(e.mutable_value()->begin() + 1, e.mutable_value()->end(), rng);
    }
    std::shuffle(file.mutable_enum_type()->begin(), file.mutable_enum_type()->end(), rng);
    for (auto& s : *file.mutable_service()) {
      std::shuffle(s.mutable_method()->begin(), s.mutable_method()->end(), rng);
      for (auto& m : *s.mutable_method()) reverseFields(customOptions(m.mutable_options()));
    }
  }
}

std::map<std::string, std::string> filesOf(const std::string& responseBytes) {
  CodeGeneratorResponse resp;
  EXPECT_TRUE(resp.ParseFromString(responseBytes));
  EXPECT_FALSE(resp.has_error()) << resp.error();
  std::map<std::string, std::string> out;
  for (const auto& f : resp.file()) out[f.name()] = f.content();
  return out;
}

TEST(Determinism, SameRequestSameBytesInProcessAndAcrossProcesses) {
  auto req = exampleRequest("annotate_code,openapi");
  std::string first = respond(req);
  size_t files = 0;  // every output (all on), and a .meta beside each Go file
  for (const Output& out : kOutputs) files += out.name.ends_with(".go") ? 2 : 1;
  ASSERT_EQ(filesOf(first).size(), files);
  EXPECT_EQ(respond(req), first);
  for (int i = 0; i < 2; ++i) {
    auto r = runPluginOn(bytesOf(req));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out == first) << "run " << i << " of the plug-in differs";
  }
}

TEST(Determinism, OrderOfFilesToGenerateDoesNotMatter) {
  auto req = exampleRequest();
  const std::string expected = respond(req);
  std::vector<std::string> names(req.file_to_generate().begin(), req.file_to_generate().end());
  std::sort(names.begin(), names.end());
  int permutations = 0;
  do {
    req.clear_file_to_generate();
    for (const auto& n : names) req.add_file_to_generate(n);
    EXPECT_TRUE(respond(req) == expected)
        << "file_to_generate order: " << names[0] << " " << names[1] << " " << names[2];
    ++permutations;
  } while (std::next_permutation(names.begin(), names.end()));
  EXPECT_EQ(permutations, 6);
}

TEST(Determinism, OrderOfDeclarationsAndMapEntriesDoesNotMatter) {
  const std::string expected = respond(exampleRequest());
  {
    auto req = exampleRequest();
    EXPECT_EQ(reverseContextEntries(req), 2);
    EXPECT_TRUE(respond(req) == expected) << "context entries reversed";
  }
  const std::string uncommented = respond(withoutComments(exampleRequest()));
  for (unsigned seed : {1u, 2u, 3u}) {
    auto req = withoutComments(exampleRequest());
    shuffleDeclarations(req, seed);
    ASSERT_NE(bytesOf(req), bytesOf(withoutComments(exampleRequest())));
    std::string error;
    std::string got = respond(req, &error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(got == uncommented) << "declarations shuffled with seed " << seed;
  }
}

// The debug dump's auths line ("-> [...]") and the rest of the dump.
std::pair<std::string, std::string> splitParseLog(const std::string& debug) {
  auto start = debug.find("\n-> [");
  if (start == std::string::npos) return {"", debug};
  auto end = debug.find('\n', start + 1);
  return {debug.substr(start, end - start), debug.substr(0, start) + debug.substr(end)};
}

// The auth types are sorted wherever they reach the output; only the parse
// log in debug.txt shows them in option order.
TEST(Determinism, OrderOfAuthTypesShowsOnlyInTheParseLog) {
  auto expected = filesOf(respond(exampleRequest()));
  auto req = exampleRequest();
  auto& opts = customOptions(serviceFile(req).mutable_options());
  forEachMessage(opts, kFileOptions, [](gp::UnknownFieldSet& fileOptions) {
    gp::UnknownFieldSet auths, rest;
    for (int i = 0; i < fileOptions.field_count(); ++i) {
      auto& f = fileOptions.field(i);
      (f.number() == kSupportedAuths ? auths : rest).AddField(f);
    }
    reverseFields(auths);
    fileOptions.Clear();
    fileOptions.MergeFrom(auths);
    fileOptions.MergeFrom(rest);
  });
  auto got = filesOf(respond(req));
  ASSERT_EQ(got.size(), expected.size());
  for (const auto& [name, text] : expected) {
    if (name == "autogenerated/debug.txt") {
      auto [gotLog, gotRest] = splitParseLog(got[name]);
      auto [log, rest] = splitParseLog(text);
      EXPECT_NE(gotLog, log);
      EXPECT_TRUE(gotRest == rest) << firstDifference(rest, gotRest);
    } else {
      EXPECT_TRUE(got[name] == text) << name << ": " << firstDifference(text, got[name]);
    }
  }
}

}  // namespace
}  // namespace apikit::testing
