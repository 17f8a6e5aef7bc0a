# Writes unicode.cpp (the character classes of the scanner and printer) from
# the Unicode database of the running Python: python3 gen_unicode.py > unicode.cpp
import unicodedata, sys
def ranges(pred):
    out=[]; start=None
    for c in range(0x80, 0x110000):
        ok = pred(c)
        if ok and start is None: start=c
        if not ok and start is not None: out.append((start,c-1)); start=None
    if start is not None: out.append((start,0x10FFFF))
    return out
cat = lambda c: unicodedata.category(chr(c))
tables = {
 'letterRanges': lambda c: cat(c) in ('Lu','Ll','Lt','Lm','Lo'),
 'digitRanges': lambda c: cat(c) == 'Nd',
 'upperRanges': lambda c: cat(c) == 'Lu',
 'graphicRanges': lambda c: cat(c)[0] in 'LMNPS' or cat(c) == 'Zs',
 'printRanges': lambda c: cat(c)[0] in 'LMNPS',
}
print("// Generated from the Unicode 14 character database (categories L, Nd, Lu,")
print("// L|M|N|P|S|Zs and L|M|N|P|S); code points below 0x80 are handled in code.")
print("#include \"gofmt/unicode.h\"\n")
print("#include <algorithm>\n#include <iterator>\n")
print("namespace apikit::gofmt {\n\nnamespace {\n")
print("struct Range {\n  char32_t lo, hi;\n};\n")
for name,pred in tables.items():
    r = ranges(pred)
    print(f"const Range {name}[] = {{")
    line="   "
    for lo,hi in r:
        item=f" {{0x{lo:X}, 0x{hi:X}}},"
        if len(line)+len(item) > 98:
            print(line); line="   "
        line+=item
    print(line)
    print("};\n")
print("""bool inRanges(const Range* begin, const Range* end, char32_t c) {
  auto it = std::upper_bound(begin, end, c, [](char32_t v, const Range& r) { return v < r.lo; });
  return it != begin && c <= std::prev(it)->hi;
}

}  // namespace
""")
for fn,name,ascii in [("isUnicodeLetter","letterRanges","(c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')"),
                      ("isUnicodeDigit","digitRanges","c >= '0' && c <= '9'"),
                      ("isUnicodeUpper","upperRanges","c >= 'A' && c <= 'Z'"),
                      ("isUnicodeGraphic","graphicRanges","c >= 0x20 && c < 0x7F"),
                      ("isUnicodePrint","printRanges","c >= 0x20 && c < 0x7F")]:
    print(f"""bool {fn}(char32_t c) {{
  if (c < 0x80) return {ascii};
  return inRanges(std::begin({name}), std::end({name}), c);
}}
""")
print("""bool isUnicodeSpaceRune(char32_t r) {
  return r == ' ' || (r >= '\\t' && r <= '\\r') || r == 0x85 || r == 0xA0 || r == 0x1680 ||
         (r >= 0x2000 && r <= 0x200A) || r == 0x2028 || r == 0x2029 || r == 0x202F ||
         r == 0x205F || r == 0x3000;
}
""")
print("}  // namespace apikit::gofmt")
