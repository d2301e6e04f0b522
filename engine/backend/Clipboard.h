#pragma once
// The system clipboard, through SDL. It exists only while a window's video subsystem runs: a
// headless run has no clipboard and every call reports so instead of starting video. Text is
// UTF-8; an embedded NUL ends it. Main thread only.

#include <string>

namespace engine::backend {

// Puts `utf8` on the clipboard. False when there is no clipboard or SDL refuses; then `whyNot`
// (when given) says why.
bool setClipboardText(const std::string& utf8, std::string* whyNot = nullptr);
// The clipboard's text; "" when it is empty or there is no clipboard.
std::string clipboardText();

}  // namespace engine::backend
