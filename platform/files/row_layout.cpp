#include "platform/row_layout.hpp"

#include <algorithm>

namespace pc {

namespace {

bool isBlank(char c) { return c == ' '; }

class Layout {
public:
    explicit Layout(const std::vector<FieldRow>& rows) : rows_(rows) {}

    void lineBreak() {
        nextRow();
        wrapped_ = false;
    }

    void blanks(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (column() == 0 && wrapped_) return;  // a row the text ran on into starts with no blank
            text_ += ' ';
            written_ = text_.size();
            if (column() == shape().stride) startRow();
        }
    }

    // `more`: the line goes on after the word, so the word must leave a cell of its row for
    // the blank after it (ending on the row's last cell, the blank would start the next row).
    void word(std::string_view word, bool more) {
        const int length = static_cast<int>(word.size());
        const int end = column() + length;
        if (column() > 0 && (end > shape().room || (more && end == shape().stride))) nextRow();
        for (char c : word) {
            // A word longer than a row breaks where the row's room ends.
            if (column() == shape().room && shape().room < shape().stride) nextRow();
            used_ = std::max(used_, row_ + 1);
            text_ += c;
            written_ = text_.size();
            if (column() == shape().stride) startRow();
        }
    }

    LaidOutText done() {
        // The blanks that only moved a row on after the last character are not the text's.
        text_.resize(written_);
        return {std::move(text_), used_};
    }

private:
    const FieldRow& shape() const {
        return rows_[std::min<std::size_t>(static_cast<std::size_t>(row_), rows_.size() - 1)];
    }
    int column() const { return static_cast<int>(text_.size() - rowStart_); }
    void startRow() {
        ++row_;
        rowStart_ = text_.size();
        wrapped_ = true;
    }
    // Blanks to the end of the row, so the screen's next character is the next row's first.
    void nextRow() {
        text_.append(static_cast<std::size_t>(shape().stride - column()), ' ');
        startRow();
    }

    const std::vector<FieldRow>& rows_;
    std::string text_;
    std::size_t rowStart_ = 0;
    std::size_t written_ = 0;  // the text's length up to its last blank or character of its own
    int row_ = 0;
    int used_ = 0;
    bool wrapped_ = false;  // the row was reached by running on, not by a line break
};

}  // namespace

LaidOutText layOutInRows(std::string_view text, const std::vector<FieldRow>& rows) {
    Layout layout(rows);
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            layout.lineBreak();
            ++at;
            continue;
        }
        std::size_t end = at;
        const bool blank = isBlank(text[at]);
        while (end < text.size() && text[end] != '\n' && isBlank(text[end]) == blank) ++end;
        if (blank) {
            layout.blanks(end - at);
        } else {
            const std::size_t next = text.find_first_not_of(' ', end);
            layout.word(text.substr(at, end - at), next != std::string_view::npos && text[next] != '\n');
        }
        at = end;
    }
    return layout.done();
}

std::vector<std::string> layOutInLines(std::string_view text, int width) {
    // Separate lines need no blank after a word that fills one: a cell past each line's room
    // holds it.
    const int stride = width + 1;
    const LaidOutText laid = layOutInRows(text, {{width, stride}});
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < laid.text.size(); at += static_cast<std::size_t>(stride)) {
        std::string line = laid.text.substr(at, static_cast<std::size_t>(stride));
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    // A text whose last rows hold only blanks needs none of them.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace pc
