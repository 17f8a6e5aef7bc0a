/*
 * Builds a refusal's error text from its table row, alternating the format's literal pieces with
 * the caller's values, matched by slot index.
 */
#include "parser/refusals.h"

#include <string>

#include "base/quote.h"

namespace apikit::errors {

Error fill(Id id, std::initializer_list<std::string_view> values) {
  const Pieces pieces = piecesOf(row(id));
  std::string text;
  for (std::size_t i = 0; i < pieces.count; ++i) {
    const Piece& p = pieces.at[i];
    text += p.text;
    if (p.slot < 0) break;
    const std::size_t slot = static_cast<std::size_t>(p.slot);
    // A list shorter than the row's slots gives empty text, not a read past its end.
    const std::string_view value = slot < values.size() ? values.begin()[slot] : "";
    text += p.quoted ? quote(std::string(value)) : value;
  }
  return Error{std::move(text)};
}

}  // namespace apikit::errors
