#pragma once

// The one form in which the program shows a list, as in ["Inbox", "Sent"] or [72, -61].
// It looks like JSON, but has escapes that JSON does not read.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quillmote {

/// One text: quoted, with all but graphical characters escaped; or, if it is not valid UTF-8 or
/// holds U+FFFE or U+FFFF, as its bytes in the form x"41 FF"c.
std::string textNotation(std::string_view text);

std::string arrayNotation(std::span<const std::string> texts);

/// Lists `bytes` as signed numbers. That is up to six times their size, so the text goes to
/// `takePiece` bit by bit and is never held whole.
void byteArrayNotation(std::string_view bytes,
                       const std::function<void(std::string_view)>& takePiece);

}  // namespace quillmote
