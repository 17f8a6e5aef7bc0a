/*
 * Parses the comma-separated plug-in parameter text into Params, then uses its per-file overrides
 * to settle the Go import path and package name of every file in the request. Parameters must be
 * parsed first, since an M entry takes precedence over the file's go_package option. Both steps
 * stop at the first error and may leave their output partly filled; unknown parameters only add a
 * warning. The resolved list runs parallel to the request's files, and the final consistency check
 * relies on that.
 */
#include "plugin/params.h"

#include <map>
#include <set>

#include "base/quote.h"
#include "gofmt/gofmt.h"

namespace apikit {

namespace {

// "example.com/api;orders" gives the path "example.com/api" and the name "orders". Without a
// semicolon the name is empty, which callers take as not given.
void splitImportPathAndPackageName(const std::string& s, std::string& path, std::string& name) {
  auto pos = s.find(';');
  if (pos == std::string::npos) {
    path = s;
    name.clear();
  } else {
    path = s.substr(0, pos);
    name = s.substr(pos + 1);
  }
}

// Bytes from 0x80 up count as letters, so a UTF-8 character in a name is kept whole instead of
// being replaced byte by byte.
bool isLetterByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// A Go package name made from the last element of an import path.
std::string cleanPackageName(const std::string& importPath) {
  // "example.com/my-api/" loses its trailing slash, is cut to "my-api" and becomes "my_api".
  std::string base = importPath;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  auto slash = base.rfind('/');
  if (slash != std::string::npos && base.size() > 1) base = base.substr(slash + 1);
  // An empty path goes on as ".", so base[0] below exists; it ends up as "__".
  if (base.empty()) base = ".";
  for (auto& ch : base) {
    auto c = static_cast<unsigned char>(ch);
    if (!isLetterByte(c) && !(c >= '0' && c <= '9')) ch = '_';
  }
  // A keyword or a first byte that is no letter gets a prefix: "type" becomes "_type" and "2fa"
  // becomes "_2fa". An underscore is no letter here, so "-x" turns into "_x" and then "__x".
  if (gofmt::isGoKeyword(base) || !isLetterByte(static_cast<unsigned char>(base[0])))
    base = "_" + base;
  return base;
}

}  // namespace

Status parseParameters(const std::string& text, Params& out) {
  std::set<std::string> unknown;
  size_t start = 0;
  // The bound includes text.size(), so empty text or a trailing comma gives one last empty piece,
  // which is skipped. After the last piece start is size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    std::string name = piece, value;
    // Only the first "=" splits, so a value may hold more of them, but never a comma.
    auto eq = piece.find('=');
    if (eq != std::string::npos) {
      name = piece.substr(0, eq);
      value = piece.substr(eq + 1);
    }
    // Any name starting with M is taken as a file mapping, so a new parameter must not start with
    // that letter. Each half is stored only when present: "Ma.proto=;orders" sets just the name
    // and leaves the path to go_package.
    if (!name.empty() && name[0] == 'M') {
      std::string path, pkg;
      splitImportPathAndPackageName(value, path, pkg);
      if (!pkg.empty()) out.packageNames[name.substr(1)] = pkg;
      if (!path.empty()) out.importPaths[name.substr(1)] = path;
    } else if (name == "paths") {
      if (value != "import" && value != "source_relative") {
        return Error{"unknown path type " + quote(value) +
                     ": want \"import\" or \"source_relative\""};
      }
      out.paths = value;
    } else if (name == "module") {
      out.module = value;
    } else if (name == "annotate_code" || name == "openapi" || name == "http_status" ||
               name == "go_context") {
      // annotateCode is the fallback of this chain, so a flag added to the condition above needs
      // its own arm here or it would set annotateCode.
      bool& flag = name == "openapi"       ? out.openapi
                   : name == "http_status" ? out.httpStatus
                   : name == "go_context"  ? out.goContext
                                           : out.annotateCode;
      // A bare name turns the flag on, as does "name=".
      if (value == "true" || value.empty()) {
        flag = true;
      } else if (value == "false") {
        flag = false;
      } else {
        return Error{"bad value for parameter " + quote(name) + ": want \"true\" or \"false\""};
      }
    } else if (name == "openapi_version") {
      out.openapiVersion = value;
    } else if (name == "ts_enums") {
      if (value != "enum" && value != "const") {
        return Error{"bad value for parameter " + quote(name) + ": want \"enum\" or \"const\""};
      }
      out.tsConstEnums = value == "const";
    } else if (name == "int64") {
      if (value != "string" && value != "number") {
        return Error{"bad value for parameter " + quote(name) + ": want \"string\" or \"number\""};
      }
      out.int64String = value == "string";
    } else if (unknown.insert(name).second) {
      out.warnings.push_back("unknown parameter " + quote(name) + " ignored");
    }
  }
  // Checked after the loop, so the two parameters clash in either order.
  if (!out.module.empty() && out.paths == "source_relative") {
    return Error{"cannot use module= with paths=source_relative"};
  }
  return std::nullopt;
}

Status resolveGoPackages(const google::protobuf::compiler::CodeGeneratorRequest& req,
                         const Params& params, std::vector<GoPackage>& out) {
  out.clear();
  for (const auto& file : req.proto_file()) {
    const std::string& name = file.name();
    std::string optPath, optName;
    splitImportPathAndPackageName(file.options().go_package(), optPath, optName);
    GoPackage pkg;
    auto ip = params.importPaths.find(name);
    // Path and name are overridden separately: an M entry with only a path still keeps the name
    // given in go_package.
    pkg.importPath = ip != params.importPaths.end() ? ip->second : optPath;
    auto pn = params.packageNames.find(name);
    pkg.packageName = pn != params.packageNames.end() ? pn->second : optName;
    if (pkg.importPath.empty()) {
      return Error{"unable to determine Go import path for " + quote(name) +
                   ": give the file a \"go_package\" option, or pass M" + name +
                   "=<import path> as a plug-in parameter"};
    }
    // "orders" is refused, while "./orders" passes.
    if (pkg.importPath.find('.') == std::string::npos &&
        pkg.importPath.find('/') == std::string::npos) {
      return Error{"invalid Go import path " + quote(pkg.importPath) + " for " + quote(name) +
                   ": a Go import path must hold at least one \".\" or \"/\""};
    }
    if (pkg.packageName.empty()) {
      // The name comes from the go_package path even when an M entry replaced the import path, so
      // remapping a file does not rename its package.
      pkg.packageName = cleanPackageName(optPath.empty() ? pkg.importPath : optPath);
    }
    out.push_back(pkg);
  }
  // Files that share an import path must share the package name.
  std::map<std::string, size_t> firstOfPath;
  for (size_t i = 0; i < out.size(); ++i) {
    // emplace keeps the first file's index for each path. Comparing later files with that one is
    // enough, since equal names all match the first.
    auto [it, fresh] = firstOfPath.emplace(out[i].importPath, i);
    if (fresh) continue;
    const auto& a = out[it->second];
    if (a.packageName != out[i].packageName) {
      // An index into out also finds the file in the request, because the loop above pushes
      // exactly one entry per file.
      return Error{"Go package " + out[i].importPath + " has inconsistent names " + a.packageName +
                   " (" + req.proto_file(static_cast<int>(it->second)).name() + ") and " +
                   out[i].packageName + " (" + req.proto_file(static_cast<int>(i)).name() + ")"};
    }
  }
  return std::nullopt;
}

}  // namespace apikit
