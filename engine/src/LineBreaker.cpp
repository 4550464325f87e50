#include "engine/LineBreaker.h"

#include <cctype>
#include <string_view>

#include "engine/Utf8.h"

namespace engine {

namespace {

// Japanese line-breaking rules. Closing brackets, punctuation, the prolonged
// sound mark, iteration marks and small kana (full- and half-width) never
// start a line; opening brackets never end one. The ASCII members only count
// next to CJK text, since Latin text breaks at spaces alone.
constexpr std::u32string_view kNoLineStart =
    U"）］｝〉》」』】〕〗〙〛’”｠｣)]}"
    U"、。，．・：；？！‼⁇⁈⁉｡､･,.:;?!"
    U"ーｰヽヾゝゞ々〻゛゜"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ";
constexpr std::u32string_view kNoLineEnd = U"（［｛〈《「『【〔〖〘〚‘“｟｢([{";

// The mark a strings file puts between two phrases of a Japanese text.
constexpr char32_t kPhraseMark = U'\u200B';
constexpr std::string_view kPhraseMarkBytes = "\xE2\x80\x8B";

struct Char {
  size_t begin = 0;  // byte range in the text
  size_t end = 0;
  char32_t code = 0;
  // A phrase mark stood right before this character.
  bool marked = false;
};

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// Scripts written without spaces, where a line may break between characters.
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Whether a line may end between two neighbouring characters. A run of
// spaces stays on the line it follows, so the break comes after it.
bool canBreakBetween(char32_t before, char32_t after) {
  if (isSpace(after)) return false;
  if (isSpace(before)) return true;
  if (!isWide(before) && !isWide(after)) return false;
  return kNoLineStart.find(after) == std::u32string_view::npos &&
         kNoLineEnd.find(before) == std::u32string_view::npos;
}

// The kinds of letters whose boundaries tell where Japanese words end.
enum class Script { Kanji, Hiragana, Katakana, Alphanumeric, Other };

Script scriptOf(char32_t c) {
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == U'々' ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF))
    return Script::Kanji;
  if (c >= 0x3041 && c <= 0x309F) return Script::Hiragana;
  if ((c >= 0x30A1 && c <= 0x30FA) || c == U'ー' || (c >= 0x31F0 && c <= 0x31FF) ||
      (c >= 0xFF66 && c <= 0xFF9F))
    return Script::Katakana;
  if ((c < 0x80 && std::isalnum(static_cast<int>(c))) || (c >= 0xFF10 && c <= 0xFF19) ||
      (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A))
    return Script::Alphanumeric;
  return Script::Other;
}

// The one-kana particles that end a phrase when they follow a noun
// (モンスターが, コインを, 図鑑に).
constexpr std::u32string_view kParticles = U"をがはにへでとの";

// Whether a break before chars[i] falls between phrases rather than inside a
// word. Japanese has no spaces, but punctuation, a change from kana to kanji
// or katakana (が|記録), a change between kanji and katakana and a particle
// after a noun (コインを|あつめよう) all end a phrase; a run of one script
// (モンスター, 記録, もらえます), a kanji stem with its kana ending (集める),
// a katakana word with the kana after it (コインもらえます) and a number with
// its counter (300コイン) are kept together when they can be.
// In a text whose phrases are marked, the marks and spaces alone are.
bool isPhraseBoundary(const std::vector<Char>& chars, size_t i, bool marked) {
  char32_t before = chars[i - 1].code, after = chars[i].code;
  if (isSpace(before)) return true;
  if (marked) return chars[i].marked;
  Script b = scriptOf(before), a = scriptOf(after);
  if (b == Script::Other || a == Script::Other) return true;
  if (b == Script::Hiragana && i >= 2 && kParticles.find(before) != std::u32string_view::npos) {
    Script noun = scriptOf(chars[i - 2].code);
    if (noun == Script::Kanji || noun == Script::Katakana || noun == Script::Alphanumeric)
      return true;
  }
  if (b == a) return false;
  // A number keeps the counter or unit after it (300コイン, 59種類).
  if (before >= U'0' && before <= U'9') return false;
  return a != Script::Hiragana;
}

// How many characters a line may give up to end between phrases instead of
// inside a word (300コインもらえます moves down whole from a line of twenty);
// further back, the word is split as any break allows.
constexpr size_t kPhraseBoundaryReach = 8;

// The bytes of chars[from, to) without the spaces at its end and without
// phrase marks.
std::string slice(const std::string& text, const std::vector<Char>& chars, size_t from, size_t to) {
  while (to > from && isSpace(chars[to - 1].code)) --to;
  if (to == from) return {};
  return LineBreaker::withoutPhraseMarks(
      text.substr(chars[from].begin, chars[to - 1].end - chars[from].begin));
}

// Whether chars[start, to) is certainly too wide, found by measuring
// prefixes that grow from chars[from] by doubling: widths grow with the text,
// so a word far longer than the line is refused for about twice the line's
// width in measuring, not its whole length. False says nothing: the caller
// measures the whole candidate.
bool overflowsEarly(const std::string& text, const std::vector<Char>& chars, size_t start,
                    size_t from, size_t to, float maxWidth, const LineBreaker::Measure& measure) {
  constexpr size_t kFirstProbe = 16;
  for (size_t step = kFirstProbe; from + step < to; step *= 2)
    if (measure(slice(text, chars, start, from + step)) > maxWidth) return true;
  return false;
}

void breakParagraph(const std::string& text, const std::vector<Char>& chars, float maxWidth,
                    const LineBreaker::Measure& measure, std::vector<std::string>& lines) {
  if (chars.empty()) {
    lines.emplace_back();
    return;
  }
  // breaks[k] = i: a line may end before chars[i]. Leading spaces stay with
  // the first word rather than making an empty line of their own.
  // betweenWords[k]: breaks[k] falls between phrases.
  // A marked text goes back to its last phrase mark on the line however far
  // that is; only a phrase wider than the line is split.
  std::vector<size_t> breaks;
  std::vector<bool> betweenWords;
  bool marked = false;
  for (const Char& c : chars) marked = marked || c.marked;
  const size_t reach = marked ? chars.size() : kPhraseBoundaryReach;
  bool seenText = !isSpace(chars[0].code);
  for (size_t i = 1; i < chars.size(); ++i) {
    if (seenText && canBreakBetween(chars[i - 1].code, chars[i].code)) {
      breaks.push_back(i);
      betweenWords.push_back(isPhraseBoundary(chars, i, marked));
    }
    seenText = seenText || !isSpace(chars[i].code);
  }
  breaks.push_back(chars.size());
  betweenWords.push_back(true);

  size_t start = 0, next = 0;
  while (start < chars.size()) {
    // Widths grow with the line, so the first break that overflows ends the search.
    size_t end = start;
    std::string line;
    for (; next < breaks.size(); ++next) {
      if (overflowsEarly(text, chars, start, end, breaks[next], maxWidth, measure)) break;
      std::string candidate = slice(text, chars, start, breaks[next]);
      if (measure(candidate) > maxWidth) break;
      end = breaks[next];
      line = std::move(candidate);
    }
    // A line that would end inside a word ends at the phrase's start instead
    // when that is near; the search for the next line goes on from there.
    if (end != start && next < breaks.size() && !betweenWords[next - 1]) {
      for (size_t k = next - 1; k > 0 && breaks[k - 1] > start && end - breaks[k - 1] <= reach;
           --k) {
        if (!betweenWords[k - 1]) continue;
        end = breaks[k - 1];
        line = slice(text, chars, start, end);
        next = k;
        break;
      }
    }
    if (end == start) {
      // Not even the first piece fits: split it between characters, keeping
      // at least one on the line so the text always advances.
      end = start + 1;
      line = slice(text, chars, start, end);
      for (; end < chars.size(); ++end) {
        std::string candidate = slice(text, chars, start, end + 1);
        if (measure(candidate) > maxWidth) break;
        line = std::move(candidate);
      }
      while (next < breaks.size() && breaks[next] <= end) ++next;
    }
    lines.push_back(std::move(line));
    start = end;
  }
}

}  // namespace

std::vector<std::string> LineBreaker::breakLines(const std::string& text, float maxWidth,
                                                 const Measure& measure) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::vector<Char> paragraph;
  size_t paragraphBegin = 0;
  bool markPending = false;
  auto finish = [&](size_t paragraphEnd) {
    if (maxWidth > 0) {
      breakParagraph(text, paragraph, maxWidth, measure, lines);
    } else {
      lines.push_back(LineBreaker::withoutPhraseMarks(
          text.substr(paragraphBegin, paragraphEnd - paragraphBegin)));
    }
    paragraph.clear();
  };
  for (size_t i = 0; i < text.size();) {
    Utf8::Char decoded = Utf8::decode(text, i);
    Char c{i, i + decoded.length, decoded.code};
    i = c.end;
    if (c.code == kPhraseMark) {
      markPending = true;
    } else if (c.code == U'\n') {
      finish(c.begin);
      paragraphBegin = c.end;
      markPending = false;
    } else {
      c.marked = markPending;
      markPending = false;
      paragraph.push_back(c);
    }
  }
  finish(text.size());
  return lines;
}

// Lines are measured and drawn without the marks.
std::string LineBreaker::withoutPhraseMarks(std::string text) {
  for (size_t at = text.find(kPhraseMarkBytes); at != std::string::npos;
       at = text.find(kPhraseMarkBytes, at))
    text.erase(at, kPhraseMarkBytes.size());
  return text;
}

}  // namespace engine
