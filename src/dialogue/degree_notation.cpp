#include "dialogue/degree_notation.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "numeric/parse_real.h"

namespace kat {

namespace {

enum class MarkKind { Degrees, Minutes, Seconds, Colon };

struct Mark {
  std::string_view text;
  MarkKind kind;
};

// Every mark, in UTF-8 where it is not ASCII. Two apostrophes are a second mark, one a minute mark.
constexpr Mark kMarks[] = {
    {"\xC2\xB0", MarkKind::Degrees}, {"d", MarkKind::Degrees}, {"\xE2\x80\xB2", MarkKind::Minutes},
    {"'", MarkKind::Minutes},        {"m", MarkKind::Minutes}, {"\xE2\x80\xB3", MarkKind::Seconds},
    {"\"", MarkKind::Seconds},       {"s", MarkKind::Seconds}, {"''", MarkKind::Seconds},
    {":", MarkKind::Colon},
};

// The marks that tell a notation wherever they stand; the letters d, m and s tell it only right
// behind a digit or the decimal mark, so that a word is still no notation.
constexpr std::string_view kTellingMarks[] = {"\xC2\xB0", "\xE2\x80\xB2", "\xE2\x80\xB3",
                                              "'",        "\"",           ":"};
constexpr std::string_view kMarkLetters = "dms";

bool IsDigitOrMark(char byte, DecimalMark mark) {
  return (byte >= '0' && byte <= '9') || byte == MarkByte(mark);
}
bool IsSign(char byte) { return byte == '+' || byte == '-'; }
bool IsHemisphereLetter(char byte) {
  return byte == 'N' || byte == 'E' || byte == 'S' || byte == 'W';
}
bool IsNegativeLead(char byte) { return byte == '-' || byte == 'S' || byte == 'W'; }

// How many bytes at the start of the text and of the mark agree.
std::size_t CommonStart(std::string_view text, std::string_view mark) {
  std::size_t count = 0;
  while (count < text.size() && count < mark.size() && text[count] == mark[count]) ++count;
  return count;
}

struct NotationScan {
  DegreeParts parts{};
  int error_position = 0;  // as DegreeNotationError returns it
};

// Reads the token from the left; each step either takes its bytes or records the position of the
// first byte at which no form can go on.
class NotationScanner {
 public:
  NotationScanner(std::string_view token, DecimalMark mark) : token_(token), mark_(mark) {}

  NotationScan Scan() {
    ReadLead();
    MarkKind kind = MarkKind::Degrees;
    if (ReadPart(scan_.parts.degrees, false) &&
        ReadMark({MarkKind::Degrees, MarkKind::Colon}, kind)) {
      if (kind == MarkKind::Colon) {
        ReadColonParts();
      } else {
        ReadMarkedParts();
      }
    }
    return scan_;
  }

 private:
  // A sign or a hemisphere letter in front; one or the other, so a letter at the end is refused
  // behind either.
  void ReadLead() {
    if (token_.empty() || !(IsSign(token_[0]) || IsHemisphereLetter(token_[0]))) return;
    lead_ = true;
    scan_.parts.negative = IsNegativeLead(token_[0]);
    index_ = 1;
  }

  // Minutes and seconds behind the degree mark, each with its mark, either or both missing.
  void ReadMarkedParts() {
    if (!AtPartStart()) return ReadEnd();
    std::string_view part;
    MarkKind kind = MarkKind::Minutes;
    if (!ReadPart(part, false) || !ReadMark({MarkKind::Minutes, MarkKind::Seconds}, kind)) return;
    if (kind == MarkKind::Seconds) {
      scan_.parts.seconds = part;
      return ReadEnd();
    }
    scan_.parts.minutes = part;
    if (!AtPartStart()) return ReadEnd();
    if (ReadPart(scan_.parts.seconds, false) && ReadMark({MarkKind::Seconds}, kind)) ReadEnd();
  }

  // D:M or D:M:S, behind the first colon.
  void ReadColonParts() {
    if (!ReadPart(scan_.parts.minutes, true)) return;
    if (index_ == token_.size() || token_[index_] != ':') return ReadEnd();
    ++index_;
    if (ReadPart(scan_.parts.seconds, true)) ReadEnd();
  }

  bool AtPartStart() const {
    return index_ < token_.size() && IsDigitOrMark(token_[index_], mark_);
  }

  // A number without a sign, as far as the number grammar goes. A part that may end the form
  // leaves a last E to the hemisphere when only that E makes it incomplete ("12:30E").
  bool ReadPart(std::string_view& part, bool may_end_form) {
    if (!AtPartStart()) return Fail(index_);
    const std::string_view rest = token_.substr(index_);
    const int break_position = NumberGrammarError(rest, mark_);
    const std::size_t length =
        break_position == 0 ? rest.size() : static_cast<std::size_t>(break_position) - 1;
    part = rest.substr(0, length);
    if (NumberGrammarError(part, mark_) != 0) {
      const bool hemisphere_at_end =
          may_end_form && !lead_ && length == rest.size() && rest.back() == 'E';
      if (!hemisphere_at_end) return Fail(index_ + length);
      part.remove_suffix(1);
    }
    index_ += part.size();
    return true;
  }

  // One of the allowed marks; of two that both fit, the longer ('' before ').
  bool ReadMark(std::initializer_list<MarkKind> allowed, MarkKind& kind) {
    const std::string_view rest = token_.substr(index_);
    std::size_t longest_start = 0;
    const Mark* found = nullptr;
    for (const Mark& mark : kMarks) {
      if (std::find(allowed.begin(), allowed.end(), mark.kind) == allowed.end()) continue;
      const std::size_t common = CommonStart(rest, mark.text);
      longest_start = std::max(longest_start, common);
      if (common == mark.text.size() && (found == nullptr || common > found->text.size())) {
        found = &mark;
      }
    }
    if (found == nullptr) return Fail(index_ + longest_start);
    kind = found->kind;
    index_ += found->text.size();
    return true;
  }

  // The end of the token, or a hemisphere letter as its last byte when there is no lead.
  void ReadEnd() {
    if (index_ == token_.size()) return;
    if (lead_ || !IsHemisphereLetter(token_[index_])) {
      Fail(index_);
    } else if (index_ + 1 != token_.size()) {
      Fail(index_ + 1);
    } else {
      scan_.parts.negative = IsNegativeLead(token_[index_]);
    }
  }

  // Records the byte at the index (the token's length at its end) as the first at fault.
  bool Fail(std::size_t index) {
    scan_.error_position = static_cast<int>(index) + 1;
    return false;
  }

  std::string_view token_;
  DecimalMark mark_;
  std::size_t index_ = 0;
  bool lead_ = false;
  NotationScan scan_;
};

}  // namespace

// One pass over the token: the bytes of a number's digits, the commonest, are passed at once.
bool IsDegreeNotation(std::string_view token, DecimalMark mark) {
  for (std::size_t index = 0; index < token.size(); ++index) {
    const char byte = token[index];
    if (IsDigitOrMark(byte, mark)) continue;
    const std::string_view rest = token.substr(index);
    if (std::any_of(std::begin(kTellingMarks), std::end(kTellingMarks),
                    [rest](std::string_view mark) { return rest.starts_with(mark); })) {
      return true;
    }
    if (index > 0 && kMarkLetters.find(byte) != std::string_view::npos &&
        IsDigitOrMark(token[index - 1], mark)) {
      return true;
    }
  }
  return false;
}

int DegreeNotationError(std::string_view token, DecimalMark mark) {
  return NotationScanner(token, mark).Scan().error_position;
}

DegreeParts DegreeNotationParts(std::string_view token, DecimalMark mark) {
  return NotationScanner(token, mark).Scan().parts;
}

}  // namespace kat
