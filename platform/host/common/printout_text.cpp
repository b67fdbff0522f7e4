#include "printout_text.hpp"

#include "platform/code_page_437.hpp"

namespace pc {

std::string printoutText(std::string_view bytes) {
    // Code page 437 gives the control codes pictures of their own (a line feed is a
    // circle): only the printable runs go through it.
    std::string text, run;
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32) {
            run += c;
        } else if (code == '\n' || code == '\f') {
            text += cp437ToUtf8(run) + '\n';
            run.clear();
        }
    }
    return text + cp437ToUtf8(run);
}

}  // namespace pc
