// Small rewrites of regular-expression text that the importer needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tintora::import {

std::string EscapedLiteral(const std::string& text);
std::string EscapedInClass(const std::string& text);
// How many capturing groups the pattern opens.
int CaptureGroupCount(const std::string& pattern);
// \N back-references renumbered for a pattern placed behind `by` other groups.
std::string WithBackreferencesShifted(const std::string& pattern, int by);
// Each . outside a class made to stop at a line end, as it does in the imported formats.
std::string WithDotsStoppingAtLineEnd(const std::string& pattern);
// Escapes that mean a literal in Go and .NET syntax but an assertion to Boost (\' \` \< \>)
// written as the plain character.
std::string WithLiteralEscapesPlain(const std::string& pattern);
// Each character beyond ASCII (the pattern is UTF-8) written as \x{HEX}, so that a words file
// means the same in whatever code page it is read.
std::string WithNonAsciiEscaped(const std::string& pattern);
// The pattern as several, each with a share of the alternatives of its first group (or of
// the whole pattern), none longer than `limit`; nullopt when it cannot be cut so.
std::optional<std::vector<std::string>> SplitAlternatives(const std::string& pattern, size_t limit);
// The top-level capturing groups of a pattern that is nothing but such groups in a row.
std::optional<std::vector<std::string>> TopLevelGroups(const std::string& pattern);
// The words of a pattern that is one list of plain words, such as (if|else)\b,
// \b(?:if|else)(?![\w.]) or if|else.
std::optional<std::vector<std::string>> PlainWords(const std::string& pattern);

}  // namespace tintora::import
