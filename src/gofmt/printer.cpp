// Mirrors go/printer/printer.go of Go 1.19 (state, output, comments); function names match.
#include "gofmt/printer.h"

#include "gofmt/doccomment.h"
#include "gofmt/tabwriter.h"
#include "gofmt/unicode.h"
#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

// Whether s holds only white space (and control bytes).
bool isBlankText(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// The longest common start of a and b made of white space and '*' only: the
// indentation (and stars) comment lines share.
std::string_view commonPrefix(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i] &&
         (static_cast<unsigned char>(a[i]) <= ' ' || a[i] == '*'))
    i++;
  return a.substr(0, i);
}

// s without trailing white space (Unicode's, as Go's strings.TrimRightFunc).
std::string_view trimRight(std::string_view s) {
  while (!s.empty()) {
    auto c = static_cast<unsigned char>(s.back());
    if (c < 0x80) {
      if (!isUnicodeSpaceRune(c)) break;
      s.remove_suffix(1);
      continue;
    }
    int w;
    char32_t r = decodeLastRune(s, w);
    if (!isUnicodeSpaceRune(r)) break;
    s.remove_suffix(w);
  }
  return s;
}

// Removes the indentation that all lines of a /*-style comment share (but
// the first, which follows the printed indentation anyway), so that the
// comment can be printed at the current indentation and keep its inner
// layout.
void stripCommonPrefix(std::vector<std::string>& lines) {
  if (lines.size() <= 1) return;
  std::string prefix;
  bool prefixSet = false;
  // The prefix of the inner lines; blank ones become empty and count not.
  if (lines.size() > 2) {
    for (size_t i = 1; i + 1 < lines.size(); i++) {
      if (isBlankText(lines[i])) {
        lines[i].clear();
      } else {
        if (!prefixSet) {
          prefix = lines[i];
          prefixSet = true;
        }
        prefix = std::string(commonPrefix(prefix, lines[i]));
      }
    }
  }
  // No inner text: the last line's indentation is the prefix.
  if (!prefixSet) {
    const std::string& line = lines.back();
    prefix = std::string(commonPrefix(line, line));
  }
  bool lineOfStars = false;
  if (auto star = prefix.find('*'); star != std::string::npos) {
    // Lines that start with a star ( * text): the prefix stops before the
    // star and one blank, so the stars stand one column right of the
    // opening '/', under its '*'.
    prefix.resize(star);
    if (!prefix.empty() && prefix.back() == ' ') prefix.pop_back();
    lineOfStars = true;
  } else {
    const std::string& first = lines[0];
    if (isBlankText(std::string_view(first).substr(2))) {
      // "/*" alone on its line: the text keeps up to three blanks (else one
      // tab) of its indentation, so it stays indented under the "/*".
      size_t i = prefix.size();
      for (int n = 0; n < 3 && i > 0 && prefix[i - 1] == ' '; n++) i--;
      if (i == prefix.size() && i > 0 && prefix[i - 1] == '\t') i--;
      prefix.resize(i);
    } else {
      // Text after "/*" on the first line: the other lines keep the
      // indentation that lines them up with it (the width of "/*" and the
      // white space after it, or that white space alone when it is a tab).
      std::string suffix(first.size(), '\0');
      size_t n = 2;
      while (n < first.size() && static_cast<unsigned char>(first[n]) <= ' ') {
        suffix[n] = first[n];
        n++;
      }
      if (n > 2 && suffix[2] == '\t') {
        suffix = suffix.substr(2, n - 2);
      } else {
        suffix[0] = ' ';
        suffix[1] = ' ';
        suffix.resize(n);
      }
      if (prefix.size() >= suffix.size() &&
          prefix.compare(prefix.size() - suffix.size(), suffix.size(), suffix) == 0)
        prefix.resize(prefix.size() - suffix.size());
    }
  }
  std::string& last = lines.back();
  std::string closing = "*/";
  size_t at = last.find(closing);
  std::string_view before =
      std::string_view(last).substr(0, at == std::string::npos ? last.size() : at);
  if (isBlankText(before)) {
    // A closing "*/" alone on its line goes to the comment's indentation
    // (under the stars, one column in, for a line of stars).
    if (lineOfStars) closing = " */";
    last = prefix + closing;
  } else {
    // Text before the closing: the prefix is no more than that line has.
    prefix = std::string(commonPrefix(prefix, last));
  }
  for (size_t i = 1; i < lines.size(); i++) {
    if (!lines[i].empty()) lines[i] = lines[i].substr(std::min(prefix.size(), lines[i].size()));
  }
}

// Whether token prev and a token starting with next, written side by side,
// would scan as one token (1 .5, + +, / *, < -, & ^ ...): a blank then
// goes between them.
bool mayCombine(Tok prev, char next) {
  switch (prev) {
    case Tok::INT:
      return next == '.';
    case Tok::ADD:
      return next == '+';
    case Tok::SUB:
      return next == '-';
    case Tok::QUO:
      return next == '*';
    case Tok::LSS:
      return next == '-' || next == '<';
    case Tok::AND:
      return next == '&' || next == '^';
    default:
      return false;
  }
}

}  // namespace

// After the last token: the comments left and the buffered white space, up
// to a position after everything.
void Printer::finish() {
  impliedSemi_ = false;
  Position end;
  end.offset = infinity;
  end.line = infinity;
  end.column = 0;
  flush(end, Tok::END);
}

void Printer::rawCheck() {
  if (rawLimit_ >= 0 && rawCount_ > rawLimit_ + 16) throw TooLarge{};
}

void Printer::writeIndent() {
  int n = indent_;
  out_.append(static_cast<size_t>(n), '\t');
  pos_.offset += n;
  pos_.column += n;
  outPos_.column += n;
  if (rawLimit_ >= 0) {
    rawCount_ += n;
    rawCheck();
  }
}

void Printer::writeByte(char ch, int n) {
  if (endAlignment_) {
    // After a literal that spans lines, the rest of its line takes part in
    // no column and the line ends the column blocks.
    if (ch == '\t' || ch == '\v') {
      ch = ' ';
    } else if (ch == '\n' || ch == '\f') {
      ch = '\f';
      endAlignment_ = false;
    }
  }
  if (outPos_.column == 1) writeIndent();
  out_.append(static_cast<size_t>(n), ch);
  pos_.offset += n;
  if (ch == '\n' || ch == '\f') {
    if (rawLimit_ >= 0) throw TooLarge{};
    pos_.line += n;
    outPos_.line += n;
    pos_.column = 1;
    outPos_.column = 1;
    return;
  }
  pos_.column += n;
  outPos_.column += n;
  if (rawLimit_ >= 0) {
    rawCount_ += n;
    rawCheck();
  }
}

// Text that spans lines (a raw string, a comment) moves both positions to
// its last line, and that line takes part in no alignment (endAlignment_).
void Printer::writeString(Position pos, std::string_view s, bool isLit) {
  if (outPos_.column == 1) writeIndent();
  if (pos.valid()) pos_ = pos;
  if (isLit) out_ += escapeByte;
  out_.append(s);
  int nlines = 0;
  size_t li = 0;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '\n' || s[i] == '\f') {
      nlines++;
      li = i;
      endAlignment_ = true;
    }
  }
  pos_.offset += static_cast<int>(s.size());
  if (nlines > 0) {
    if (rawLimit_ >= 0) throw TooLarge{};
    pos_.line += nlines;
    outPos_.line += nlines;
    int c = static_cast<int>(s.size() - li);
    pos_.column = c;
    outPos_.column = c;
  } else {
    pos_.column += static_cast<int>(s.size());
    outPos_.column += static_cast<int>(s.size());
  }
  if (isLit) out_ += escapeByte;
  last_ = pos_;
  if (rawLimit_ >= 0) {
    rawCount_ += static_cast<int>(s.size());
    rawCheck();
  }
}

bool Printer::commentsHaveNewline(const CommentGroup* g) const {
  int line = lineFor(g->list[0].pos);
  for (size_t i = 0; i < g->list.size(); i++) {
    const auto& c = g->list[i];
    if (i > 0 && lineFor(c.pos) != line) return true;
    auto t = c.text;
    if (t.size() >= 2 && (t[1] == '/' || t.find('\n') != std::string_view::npos)) return true;
  }
  return false;
}

void Printer::nextComment() {
  while (comments_ && cindex_ < comments_->size()) {
    const CommentGroup* c = (*comments_)[cindex_++];
    if (!c->list.empty()) {
      comment_ = c;
      commentOffset_ = c->list[0].pos - 1;
      commentNewline_ = commentsHaveNewline(c);
      return;
    }
  }
  commentOffset_ = infinity;
}

// Looks ahead without printing: the comment state is put back afterwards.
int Printer::commentSizeBefore(const Position& next) {
  auto savedIndex = cindex_;
  auto savedComment = comment_;
  auto savedOffset = commentOffset_;
  auto savedNewline = commentNewline_;
  int size = 0;
  while (commentBefore(next)) {
    for (const auto& c : comment_->list) size += static_cast<int>(c.text.size());
    nextComment();
  }
  cindex_ = savedIndex;
  comment_ = savedComment;
  commentOffset_ = savedOffset;
  commentNewline_ = savedNewline;
  return size;
}

bool Printer::containsLinebreak() const {
  for (char ch : wsbuf_)
    if (ch == newline || ch == formfeed) return true;
  return false;
}

void Printer::writeCommentPrefix(Position pos, Position next, const Comment* prev, Tok tok) {
  if (out_.empty()) return;  // the file starts with it: nothing goes before
  if (pos.line == last_.line && (!prev || prev->text[1] != '/')) {
    // The comment stays on the line of the text before it. Before the first
    // comment the buffered blanks go, and a buffered cell end (vtab), with
    // the indentation items, is written up to the first line break.
    bool hasSep = false;
    if (!prev) {
      size_t j = 0;
      for (size_t i = 0; i < wsbuf_.size(); i++) {
        char ch = wsbuf_[i];
        if (ch == blank) {
          wsbuf_[i] = ignore;
          continue;
        }
        if (ch == vtab) {
          hasSep = true;
          continue;
        }
        if (ch == indent) continue;
        j = i;
        break;
      }
      writeWhitespace(j);
    }
    // A tab separates a comment that ends the line (trailing comments of
    // consecutive lines align), a blank one that the next token follows.
    if (!hasSep) {
      char sep = '\t';
      if (pos.line == next.line) sep = ' ';
      writeByte(sep, 1);
    }
  } else {
    // The comment starts a line of its own. Buffered blanks and cell ends
    // go, and the first line break (the comment brings its own); the
    // indentation items before it are written first.
    bool droppedLinebreak = false;
    size_t j = 0;
    for (size_t i = 0; i < wsbuf_.size(); i++) {
      char ch = wsbuf_[i];
      bool stop = true;
      switch (ch) {
        case blank:
        case vtab:
          wsbuf_[i] = ignore;
          stop = false;
          break;
        case indent:
          stop = false;
          break;
        case unindent:
          // An unindent applies to the comment, which then stands at the
          // outer level, when more follow, or when the comment is in the
          // column of the next token and that is no closing brace (it
          // belongs to what follows: a comment above "case"). Else the
          // comment stays indented with what came before.
          if (i + 1 < wsbuf_.size() && wsbuf_[i + 1] == unindent) {
            stop = false;
          } else if (tok != Tok::RBRACE && pos.column == next.column) {
            stop = false;
          }
          break;
        case newline:
        case formfeed:
          wsbuf_[i] = ignore;
          droppedLinebreak = prev == nullptr;
          break;
        default:
          break;
      }
      if (!stop) continue;
      j = i;
      break;
    }
    writeWhitespace(j);
    // As many line breaks as the source has before the comment (one blank
    // line at most), as form feeds: the comment is in no column block.
    int n = 0;
    if (pos.valid() && last_.valid()) {
      n = pos.line - last_.line;
      if (n < 0) n = 0;
    }
    // At the top level the dropped line break counts once more: a comment
    // on the line after a declaration is set off from it by a blank line,
    // as declarations are from each other.
    if (indent_ == 0 && droppedLinebreak) n++;
    // A //-comment runs to the end of its line: nothing may follow on it.
    if (n == 0 && prev && prev->text[1] == '/') n = 1;
    if (n > 0) writeByte('\f', nlimit(n));
  }
}

void Printer::writeComment(const Comment& c) {
  std::string_view text = c.text;
  Position pos = posFor(c.pos);
  int savedIndent = indent_;
  // A //line directive takes effect only at the start of a line: one that
  // was written there stays there, unindented.
  bool lineDirective = text.substr(0, 7) == "//line " && pos.column == 1;
  if (lineDirective) indent_ = 0;
  if (text[1] == '/') {
    // Build constraint lines are noted, to be put in order once printing
    // is done (fixGoBuildLines).
    if (isGoBuildLine(text))
      goBuild_.push_back(out_.size());
    else if (isPlusBuildLine(text))
      plusBuild_.push_back(out_.size());
    writeString(pos, trimRight(text), true);
    indent_ = savedIndent;
    return;
  }
  std::vector<std::string> lines = splitLines(text);
  // A /*-comment written at column 1 but printed indented: its other lines
  // get three blanks more (the width of "/* "), so that the stripping below
  // lines them up with the text of the first line instead of taking their
  // lack of indentation for the prefix.
  if (pos.valid() && pos.column == 1 && indent_ > 0) {
    for (size_t i = 1; i < lines.size(); i++) lines[i] = "   " + lines[i];
  }
  stripCommonPrefix(lines);
  // Line by line at the current indentation, each line break a form feed
  // (no line of a comment is part of a column); blank lines stay empty.
  for (size_t i = 0; i < lines.size(); i++) {
    if (i > 0) {
      writeByte('\f', 1);
      pos = pos_;
    }
    if (!lines[i].empty()) writeString(pos, trimRight(lines[i]), true);
  }
  indent_ = savedIndent;
}

// Blanks and cell ends after a comment go; of the buffered line breaks only
// the first stays, and only when one is needed.
std::pair<bool, bool> Printer::writeCommentSuffix(bool needsLinebreak) {
  bool wroteNewline = false, droppedFF = false;
  for (auto& ch : wsbuf_) {
    switch (ch) {
      case blank:
      case vtab:
        ch = ignore;
        break;
      case indent:
      case unindent:
        break;
      case newline:
      case formfeed:
        if (needsLinebreak) {
          needsLinebreak = false;
          wroteNewline = true;
        } else {
          if (ch == formfeed) droppedFF = true;
          ch = ignore;
        }
        break;
      default:
        break;
    }
  }
  writeWhitespace(wsbuf_.size());
  if (needsLinebreak) {
    writeByte('\n', 1);
    wroteNewline = true;
  }
  return {wroteNewline, droppedFF};
}

std::pair<bool, bool> Printer::intersperseComments(Position next, Tok tok) {
  const Comment* last = nullptr;
  bool removed = false;  // an empty doc comment was dropped
  while (commentBefore(next)) {
    const CommentGroup* group = comment_;
    const std::vector<Comment>* list = &group->list;
    std::vector<Comment> formatted;
    bool changed = false;
    // A group in column 1 that ends on the line just above the next token,
    // which starts that line, is a doc comment (not after "import"): it is
    // printed in the canonical doc comment form.
    if (lastTok_ != Tok::IMPORT && posFor(group->pos()).column == 1 &&
        posFor(group->end() + 1).offset == next.offset && next.valid()) {
      // A doc comment: whether reformatted or not, the position after it
      // is taken from the source (a form feed in it counts as no line).
      changed = true;
      if (formatDocComment(group->list, formatted, docStore_)) {
        list = &formatted;
        if (formatted.empty()) {
          // A doc comment with nothing in it disappears; the space before
          // it stays, and no line break follows.
          writeCommentPrefix(posFor(group->pos()), next, last, tok);
          for (auto& ch : wsbuf_)
            if (ch == newline || ch == formfeed) ch = ignore;
          pos_ = next;
          last_ = next;
          last = nullptr;
          removed = true;
          nextComment();
          continue;
        }
      }
    }
    for (const auto& c : *list) {
      writeCommentPrefix(posFor(c.pos), next, last, tok);
      writeComment(c);
      last = &c;
    }
    // A doc comment may be rewritten to another number of lines: what
    // follows is placed by where the group ends in the source.
    if (changed && !group->list.empty()) {
      last = &group->list.back();
      pos_ = posFor(last->end());
      last_ = pos_;
    }
    nextComment();
  }
  if (last) {
    bool needsLinebreak = false;
    // A /*-comment on the line of the next token is kept apart from it by a
    // blank, except before a comma or a closing parenthesis or bracket that
    // does not directly follow its opening one: "f(x /* c */)", "f( /* c */ )".
    // Outside composite literals a buffered line break wins over the blank.
    if ((mode_ & noExtraBlank) == 0 && last->text[1] == '*' && lineFor(last->pos) == next.line &&
        tok != Tok::COMMA && (tok != Tok::RPAREN || prevOpen_ == Tok::LPAREN) &&
        (tok != Tok::RBRACK || prevOpen_ == Tok::LBRACK)) {
      if (containsLinebreak() && (mode_ & noExtraLinebreak) == 0 && level_ == 0) {
        needsLinebreak = true;
      } else {
        writeByte(' ', 1);
      }
    }
    // After a //-comment, at the end of the file and before a closing brace
    // the line must end.
    if (last->text[1] == '/' || tok == Tok::END ||
        (tok == Tok::RBRACE && (mode_ & noExtraLinebreak) == 0)) {
      needsLinebreak = true;
    }
    return writeCommentSuffix(needsLinebreak);
  }
  // Only an empty doc comment was dropped: its white space, without a line
  // break.
  if (removed) return writeCommentSuffix(false);
  return {false, false};
}

void Printer::printTok(Tok t) {
  updatePrevOpen();
  std::string_view s = tokString(t);
  // Right after a token it would merge with: one blank in between.
  if (mayCombine(lastTok_, s[0])) {
    wsbuf_.clear();
    wsbuf_.push_back(' ');
  }
  lastTok_ = t;
  emit(s, false, endsStatement(t));
}

void Printer::printIdent(const Node* id) {
  updatePrevOpen();
  lastTok_ = Tok::IDENT;
  emit(id->text, false, true);
}

void Printer::printLit(const Node* lit) {
  updatePrevOpen();
  lastTok_ = lit->op;
  emit(lit->text, true, true);
}

void Printer::printLitText(std::string_view text, Tok kind) {
  updatePrevOpen();
  lastTok_ = kind;
  emit(text, true, true);
}

// Go's Fprint: the file, its build lines put in order, its columns aligned.
std::optional<std::string> printFile(const Source& src, const FileAst& ast, StackLimit stack) {
  Caches caches;
  Printer p(src, &ast.comments, caches, -1, stack);
  try {
    p.file(ast.file);
  } catch (const Printer::TooDeep&) {
    return std::nullopt;
  }
  p.finish();
  p.fixBuildConstraints();
  return alignColumns(p.output());
}

}  // namespace apikit::gofmt
