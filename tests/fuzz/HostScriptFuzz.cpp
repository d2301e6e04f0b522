// Feeds arbitrary bytes to the replay-script reader the hosts' --script option uses. Whatever
// the bytes, a script either fails with a line named in its error and no commands, or parses
// into commands that each come from a line of the text, with no negative time or frame count
// and a file or title wherever the command needs one.

#include "engine/host/HostScript.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::HostScript script = engine::HostScript::parse(text);
    if (!script.error.empty()) {
        if (!script.commands.empty() || script.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    int previousLine = 0;
    using Kind = engine::HostCommand::Kind;
    for (const engine::HostCommand& c : script.commands) {
        if (c.line < 1 || c.line > lines || c.line <= previousLine) std::abort();
        previousLine = c.line;
        if (c.seconds < 0 || c.frames < 0) std::abort();
        const bool needsText = c.kind == Kind::KindDump || c.kind == Kind::KindScreenshot || c.kind == Kind::KindPress;
        if (needsText && c.file.empty()) std::abort();
        if (c.kind == Kind::KindKey && c.key == engine::KeyCode::KeyNone) std::abort();
    }
    return 0;
}
