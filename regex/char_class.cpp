// Character classes: members are read in the engine's order; for PCRE2 they are collected as
// ranges and written as one class, or, when \w or \W must not take part in PCRE2's case
// folding, as a class and a CASELESS-free class joined by an alternation or a lookahead.
#include "regex/char_class.h"

#include "regex/escapes.h"

namespace vexlo {
namespace {

using namespace escapes;
using Kind = CompileError::Kind;

/// Reads one member at p[j]: a character, or a set escape (member.setLetter set).
bool readMember(std::u16string_view p, std::size_t& j, ClassMember& member,
                std::vector<SyntaxWarningAt>& warnings, CompileError& error) {
    // Offsets are UTF-16 indexes into p: start stays on the backslash (or on the character), so
    // that spans and warnings cover the whole escape.
    const std::size_t start = j;
    member = {};
    member.start = int(start);
    // A character that is not a backslash is a one-unit member whose range is that unit alone,
    // including '-', '^' and ']' when the class reader passes them here.
    if (p[j] != u'\\') {
        member.first = member.last = p[j++];
        member.end = int(j);
        return true;
    }
    // k is the letter after the backslash. A backslash that is the last unit reports the error at
    // the backslash itself.
    std::size_t k = j + 1;
    if (k >= p.size()) {
        error = {Kind::trailingBackslash, int(j)};
        return false;
    }
    const char16_t c = p[k];
    const Ranges* set = nullptr;
    bool negated = false;
    // For \d \D \w \W \s \S only the letter is kept; the set and its negation are looked up again
    // when the class is written, and first and last stay 0.
    if (setOfEscape(c, set, negated)) {
        member.setLetter = c;
        j = k + 1;
    } else if (c == u'b') {
        member.first = 0x08;
        j = k + 1;
        warnings.push_back({SyntaxWarning::backspaceInClass, int(start), int(j)});
    } else if (isOctal(c)) {
        member.first = octalEscape(p, k);
        j = k;
        if (c != u'0')
            warnings.push_back({SyntaxWarning::octalEscape, int(start), int(j)});
    } else {
        member.first = characterEscape(p, k);
        j = k;
        warnCharacterEscape(p, start, j, warnings);
    }
    member.last = member.first;
    member.end = int(j);
    return true;
}

// A class's contents split in two under ignore-case: the folding ranges may be matched caselessly,
// while the strict ranges (\w, \W) must keep their ASCII letters exact.
struct Collected {
    Ranges folding; // takes part in case folding
    Ranges strict;  // \w and \W under ignore-case: ASCII as written

    void add(const ClassMember& m, bool ignoreCase) {
        if (!m.setLetter) {
            folding.push_back({m.first, m.last});
            return;
        }
        const Ranges* set = nullptr;
        bool negated = false;
        setOfEscape(m.setLetter, set, negated);
        const Ranges ranges = negated ? complement(*set) : *set;
        // The test compares addresses, which works because wordSet returns one static object; \W
        // goes to strict as its full complement, non-ASCII included.
        Ranges& into = ignoreCase && set == &wordSet() ? strict : folding;
        into.insert(into.end(), ranges.begin(), ranges.end());
    }
};

} // namespace

bool readClass(std::u16string_view p, std::size_t& i, SyntaxNode& cls,
               std::vector<SyntaxWarningAt>& warnings, CompileError& error) {
    const std::size_t start = i;
    std::size_t j = i + 1;
    cls.kind = SyntaxKind::charClass;
    cls.members.clear();
    if (j < p.size() && p[j] == u'^') {
        cls.kind = SyntaxKind::negatedClass;
        ++j;
    }
    // A ']' right after '[' or '[^' is read as a member rather than as the end, so "[]a]" holds
    // ']' and 'a'.
    bool first = true;
    for (;;) {
        // Reaching the end before a closing ']' reports the error at the '['.
        if (j >= p.size()) {
            error = {Kind::unterminatedClass, int(start)};
            return false;
        }
        if (p[j] == u']' && !first)
            break;
        first = false;
        ClassMember a;
        if (!readMember(p, j, a, warnings, error))
            return false;
        // A '-' becomes a range only when something other than ']' follows it; in "[a-]" the '-'
        // is read as a literal member on the next pass.
        if (j + 1 < p.size() && p[j] == u'-' && p[j + 1] != u']') {
            const std::size_t dash = j++;
            ClassMember b;
            if (!readMember(p, j, b, warnings, error))
                return false;
            if (a.setLetter || b.setLetter) {
                cls.members.push_back(a);
                // The dash becomes its own literal member spanning its one unit, so "[\d-z]" keeps
                // \d, '-' and 'z'.
                cls.members.push_back({int(dash), int(dash) + 1, u'-', u'-', 0});
                cls.members.push_back(b);
            } else if (a.first > b.first) {
                error = {Kind::badRange, a.start};
                return false;
            } else {
                // The range member spans from the first end's start to the second end's end; for
                // [a-z], first is 'a' and last is 'z'.
                cls.members.push_back({a.start, b.end, a.first, b.first, 0});
            }
        } else {
            cls.members.push_back(a);
        }
    }
    i = j + 1;
    return true;
}

void writeClass(const SyntaxNode& cls, bool ignoreCase, std::u16string& out) {
    Collected m;
    for (const ClassMember& member : cls.members)
        m.add(member, ignoreCase);
    const bool negated = cls.kind == SyntaxKind::negatedClass;
    // With no strict part the class is written plainly, keeping any negation.
    if (m.strict.empty()) {
        appendClass(out, m.folding, negated);
        return;
    }
    if (m.folding.empty()) {
        appendAscii(out, "(?-i:");
        appendClass(out, m.strict, negated);
        out += u')';
        return;
    }
    // A positive class is either part, and the outer (?:...) keeps the alternation a single
    // quantifiable atom.
    if (!negated) {
        appendAscii(out, "(?:");
        appendClass(out, m.folding, false);
        appendAscii(out, "|(?-i:");
        appendClass(out, m.strict, false);
        appendAscii(out, "))");
    } else {
        // A negated class must reject both parts, so the strict part becomes a negative lookahead
        // ahead of the negated folding class; [^\wé] becomes (?:(?!(?-i:[0-9A-Z_a-z]))[^é]).
        appendAscii(out, "(?:(?!(?-i:");
        appendClass(out, m.strict, false);
        appendAscii(out, "))");
        appendClass(out, m.folding, true);
        out += u')';
    }
}

} // namespace vexlo
