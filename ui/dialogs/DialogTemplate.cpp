/*
 * Turns the line-based text form of a dialog template into a DialogTemplate, and converts dialog
 * units to pixels. Parse splits the text into lines and drops a trailing carriage return. It hands
 * each line's first field to ReadLine as a key, and ReadLine fills the template through the Dword,
 * Ints, Text and Item readers, which all pull in order from one Fields cursor. A line fails when a
 * reader fails or when fields remain after it, and the first failing line ends the whole parse.
 * Load fetches the resource bytes by number and parses them.
 */
#include "ui/dialogs/DialogTemplate.h"

#include <charconv>
#include <cstdint>

#include "base/TextEncoding.h"
#include "platform/ResourceStore.h"

namespace {

// Reads whitespace-separated fields; quoted fields may hold spaces and \" escapes.
class Fields {
  public:
    // Fields keeps a view into the caller's line, so that line must outlive it.
    explicit Fields(std::string_view line) : rest_(line) {}

    std::optional<std::string> Next() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) {
            rest_.remove_prefix(1);
        }
        if (rest_.empty()) {
            return std::nullopt;
        }
        if (rest_.front() == '"') {
            return Quoted();
        }
        const auto end = rest_.find_first_of(" \t");
        std::string field(rest_.substr(0, end));
        // When no blank follows the field, end is npos: substr takes the rest and the whole
        // remainder is consumed.
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        return field;
    }

    bool AtEnd() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) {
            rest_.remove_prefix(1);
        }
        return rest_.empty();
    }

  private:
    // Starts at index 1 to skip the opening quote. A backslash takes the next character literally,
    // so "a\"b" yields a"b; a backslash as the very last character is kept as is.
    std::optional<std::string> Quoted() {
        std::string field;
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            if (rest_[i] == '\\' && i + 1 < rest_.size()) {
                field += rest_[++i];
            } else if (rest_[i] == '"') {
                rest_.remove_prefix(i + 1);
                return field;
            } else {
                field += rest_[i];
            }
        }
        return std::nullopt;  // unterminated
    }

    std::string_view rest_;
};

// Accepts an optional minus, then decimal or 0x/0X hex, so "-0x10" gives -16. Empty text, trailing
// characters or a value beyond long long give null.
std::optional<long long> Number(const std::optional<std::string>& field) {
    if (!field) {
        return std::nullopt;
    }
    std::string_view text = *field;
    int base = 10;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Reads one field per pointer, in order, each within the 16-bit signed range. On failure, the
// outputs already read stay written.
bool ReadInts(Fields& f, std::initializer_list<int*> out) {
    for (int* p : out) {
        const auto n = Number(f.Next());
        if (!n || *n < -32768 || *n > 32767) {
            return false;
        }
        *p = static_cast<int>(*n);
    }
    return true;
}

// Accepts 0 to 0xFFFFFFFF, written in decimal or hex.
bool ReadDword(Fields& f, DWORD* out) {
    const auto n = Number(f.Next());
    if (!n || *n < 0 || *n > 0xFFFFFFFFLL) {
        return false;
    }
    *out = static_cast<DWORD>(*n);
    return true;
}

bool ReadText(Fields& f, std::u16string* out) {
    const auto field = f.Next();
    if (!field) {
        return false;
    }
    *out = base::FromUtf8(*field);
    return true;
}

// Fields come in the order id (0 to 0xFFFF), class, text, style, exstyle, x, y, cx, cy.
bool ReadItem(Fields& f, DialogItem* item) {
    const auto id = Number(f.Next());
    if (!id || *id < 0 || *id > 0xFFFF) {
        return false;
    }
    item->id = static_cast<UINT>(*id);
    return ReadText(f, &item->class_name) && ReadText(f, &item->text) &&
           ReadDword(f, &item->style) && ReadDword(f, &item->ex_style) &&
           ReadInts(f, {&item->x, &item->y, &item->cx, &item->cy});
}

// An unknown key returns false, so a misspelt key fails the parse. A repeated key overwrites the
// earlier value, except item, which appends.
bool ReadLine(std::string_view key, Fields& f, DialogTemplate& t) {
    if (key == "style") {
        return ReadDword(f, &t.style);
    }
    if (key == "exstyle") {
        return ReadDword(f, &t.ex_style);
    }
    if (key == "rect") {
        return ReadInts(f, {&t.x, &t.y, &t.cx, &t.cy});
    }
    if (key == "font") {
        // The point size comes first, then the face.
        return ReadInts(f, {&t.font_points}) && ReadText(f, &t.font_face);
    }
    if (key == "caption") {
        return ReadText(f, &t.caption);
    }
    if (key == "item") {
        DialogItem item;
        if (!ReadItem(f, &item)) {
            return false;
        }
        t.items.push_back(std::move(item));
        return true;
    }
    return false;
}

}  // namespace

std::optional<DialogTemplate> DialogTemplate::Parse(std::string_view text, std::string* error) {
    DialogTemplate t;
    int line_number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Skips past the '\n'. A last line with no newline consumes the rest.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        // Drops the '\r' of CRLF line ends so it does not stick to the last field.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        Fields fields(line);
        const auto key = fields.Next();
        // Skips blank lines, which yield no key, and comment lines.
        if (!key || key->front() == '#') {
            continue;
        }
        // AtEnd rejects leftover fields: `caption "A" B` fails even though the caption itself was
        // read.
        if (!ReadLine(*key, fields, t) || !fields.AtEnd()) {
            if (error != nullptr) {
                *error = "line " + std::to_string(line_number) + ": cannot read \"" +
                         std::string(line) + "\"";
            }
            return std::nullopt;
        }
    }
    return t;
}

std::optional<DialogTemplate> DialogTemplate::Load(UINT id) {
    const auto bytes = platform::ResourceStore::Find(platform::ResourceType::Dialog,
                                                     static_cast<std::uint16_t>(id));
    if (bytes.empty()) {
        return std::nullopt;
    }
    // No error pointer is passed, so the reason for a failure is not kept. The id was narrowed to
    // 16 bits for the lookup.
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Horizontal values become value × base_x / 4 and vertical ones value × base_y / 8, rounded. For
// example, x 10 with base_x 7 gives 70 / 4 = 17.5, which becomes 18.
CRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    // MulDiv rounds half away from zero.
    auto mul_div = [](int value, int numerator, int denominator) {
        const long long product = static_cast<long long>(value) * numerator;
        const long long half = denominator / 2;
        // Integer division truncates toward zero, so negatives subtract half instead: -70 gives
        // (-70 - 2) / 4 = -18.
        return static_cast<int>(product >= 0 ? (product + half) / denominator
                                             : (product - half) / denominator);
    };
    const int left = mul_div(x, base_x, 4);
    const int top = mul_div(y, base_y, 8);
    return CRect::FromXywh(left, top, mul_div(cx, base_x, 4), mul_div(cy, base_y, 8));
}
