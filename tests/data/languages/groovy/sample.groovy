#!/usr/bin/env groovy
/*
 * Release notes from a change log: groups entries by kind and prints
 * them as Markdown.  A "// inside a block comment" stays comment.
 */
package org.example.notes

import groovy.transform.CompileStatic
import groovy.transform.ToString
import java.time.LocalDate
import static java.util.Collections.unmodifiableList

@ToString(includeNames = true)
class Entry {
    String kind
    String text
    LocalDate date
    int issue = 0
}

enum Kind { FEATURE, FIX, DOCS }

trait Describable {
    abstract String describe()
    String shout() { describe().toUpperCase() }
}

@CompileStatic
class ChangeLog implements Describable {
    private final List<Entry> entries = []
    static final String HEADER = '# Release notes'
    static final def PATTERN = ~/^(feat|fix|docs)(\(\w+\))?: (.+)$/

    void add(String line, LocalDate date = LocalDate.now()) {
        def m = line =~ PATTERN
        if (!m.matches()) {
            throw new IllegalArgumentException("not a change: '$line'")
        }
        entries << new Entry(kind: m.group(1), text: m.group(3), date: date)
    }

    Map<String, List<Entry>> byKind() {
        entries.groupBy { it.kind }
    }

    String describe() {
        "${entries.size()} entries, ${byKind().keySet().join(', ')}"
    }

    String render() {
        def out = new StringBuilder(HEADER).append('\n')
        byKind().each { kind, list ->
            out << "\n## ${kind.capitalize()}\n"
            list.sort { a, b -> a.date <=> b.date }.each { e ->
                out << "- ${e.text}" << (e.issue ? " (#${e.issue})" : '') << '\n'
            }
        }
        return out.toString()
    }
}

// Strings of every kind; none of them holds a comment.
def single = 'it\'s "quoted" // not a comment'
def double = "tab:\t quote:\" path: C:\\temp"
def gstring = "Today is ${LocalDate.now()} and 1 + 1 = ${1 + 1}"
def triple = """
    A multi-line GString, ${single.size()} characters above.
    /* still a string */
"""
def raw = '''no ${interpolation} here'''
def dollarSlashy = $/C:\Windows\ and $HOME /* not a comment */ /$
def slashy = /\d+\.\d+/
def matches = 'v1.22' ==~ /v\d+\.\d+/

// Division is no string: a / b / c stays code.
def ratio = entriesCount / 2 / total
def half = 10 / 4

// Numbers.
def numbers = [0, 42, 3.14, 1e10, 0x1F, 0b1010, 100L, 2.5f, 1_000_000, 7G, 1.5d]
def item2 = numbers[2]

def log = new ChangeLog()
log.add('feat(ui): dark theme')
log.add('fix: crash on empty file', LocalDate.of(2026, 1, 15))
log.add('docs: describe the flags')

assert log.byKind().size() == 3 : 'three kinds'
println log.render()
println log.describe()

// A keyword after a dot is a member name.
def cls = log.class
def value = map.in
switch (log.byKind().size()) {
    case 0: println 'nothing'; break
    case 1..2: println 'little'; break
    default: println 'plenty'
}

for (String kind in ['feat', 'fix']) {
    try {
        println kind.padRight(6) + (kind instanceof String)
    } catch (Exception e) {
        e.printStackTrace()
    } finally {
        println 'done'
    }
}

/* an unterminated comment runs to the end of the file
