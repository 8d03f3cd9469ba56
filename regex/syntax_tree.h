// The one reading of the engine's pattern language: a syntax tree whose every node knows its
// offsets in the pattern. The translator writes PCRE2 from it and the explanation describes
// it, so what is explained is what is compiled. Qt-free; the parser is iterative.
#pragma once

#include "regex/regex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

enum class SyntaxKind {
    alternation,       // two or more branches; spans the branches
    sequence,          // the items of one branch (or of the whole pattern) in order
    literal,           // a run of characters that match themselves (escapes decoded)
    any,               // .
    charClass,         // [...], spanning the brackets
    negatedClass,      // [^...]
    escapeClass,       // \d \D \s \S \w \W outside a class
    lineStart,         // ^
    lineEnd,           // $
    wordBoundary,      // \b
    notWordBoundary,   // \B
    group,             // ( ... ), capturing
    nonCapturingGroup, // (?: ... )
    lookahead,         // (?= ... )
    negativeLookahead, // (?! ... )
    quantifier,        // an atom and its * + ? {n} {n,} {n,m}, lazy or greedy
    backreference,     // \n naming a group that precedes it
    octal,             // \n read as a character code
};

enum class SyntaxWarning {
    letterEscape,     // \A \Z \e \c1 \8 ...: an escaped letter (or 8, 9) that means only itself
    literalBrace,     // a { that does not start a count
    octalEscape,      // \N read as an octal character code (N not starting with 0)
    shortHexEscape,   // \x or \u without its 2 or 4 hex digits: the letter itself
    backspaceInClass, // \b inside a class
};

/// One member of a class as the engine reads it: a character (first == last), a range, or a
/// set escape (\d \w \s and their complements, setLetter one of dDsSwW).
struct ClassMember {
    int start = 0; // offsets in the pattern, end exclusive
    int end = 0;
    char16_t first = 0;
    char16_t last = 0;
    char16_t setLetter = 0; // 0 for a character or a range
};

/// A node of the tree. Nodes are stored in pre-order; children of a node follow it directly,
/// and lie inside it (start and end within the parent's).
/// Shape: the root, and the one child of every group and lookahead, is a sequence, or an
/// alternation whose children (two or more) are all sequences, one per branch (an empty
/// branch is an empty sequence at its place). A sequence's children are its items in order;
/// a quantifier has one child, its atom (of a literal run, only the last character is
/// repeated: `abc*` is the literal "ab" and a quantifier over "c"). Consecutive characters
/// that match themselves, escaped or not, make one literal node; octal codes, back-references
/// and everything else are nodes of their own.
struct SyntaxNode {
    SyntaxKind kind = SyntaxKind::sequence;
    int start = 0;  // UTF-16 offsets in the pattern, end exclusive
    int end = 0;
    int depth = 0;  // 0 for the root
    int parent = -1; // index of the parent node, -1 for the root
    // Details, by kind:
    std::u16string text;        // literal: the characters it matches, escapes decoded
    int number = 0;             // group: its number; backreference: the group; octal: the code
    int min = 0, max = 0;       // quantifier: max -1 when unbounded
    bool greedy = true;         // quantifier
    char16_t letter = 0;        // escapeClass: one of dDsSwW
    std::vector<ClassMember> members; // charClass, negatedClass
};

struct SyntaxWarningAt {
    SyntaxWarning code;
    int start = 0;
    int end = 0;
};

/// The tree of a pattern. For a rejected pattern, error says why and where (the same kind
/// and offset translatePattern gives), and nodes hold the tree read before the item that
/// failed, groups still open ending there. Warnings are in pattern order.
struct SyntaxTree {
    std::vector<SyntaxNode> nodes; // pre-order; nodes[0] is the root (when not empty)
    std::vector<SyntaxWarningAt> warnings;
    int groupCount = 0; // capturing groups (read so far, for a rejected pattern)
    CompileError error; // kind none when the pattern is accepted
};

/// Parses pattern (UTF-16 units, each one character) as the engine reads it. Never throws;
/// accepts exactly the patterns translatePattern accepts.
SyntaxTree parsePattern(std::u16string_view pattern);

} // namespace vexlo
