#!/usr/bin/env rdmd
/**
 * Word counts for text files, read lazily and sorted by frequency.
 *
 * A "// inside a doc comment" is part of the comment.
 */
module wordfreq.main;

import std.algorithm : sort, map, filter, sum;
import std.array : array, split;
import std.conv : to;
import std.stdio;
import std.string : toLower, strip;
import std.uni : isAlpha;

/+ Nested comments are D's own:
   /+ this inner one closes first +/
   and the outer one goes on until here. +/

enum Mode : ubyte { plain, csv, json }

struct Entry
{
    string word;
    size_t count;

    int opCmp(ref const Entry other) const pure nothrow @safe @nogc
    {
        if (count != other.count)
            return count > other.count ? -1 : 1;
        return word < other.word ? -1 : (word > other.word ? 1 : 0);
    }
}

class Counter
{
    private size_t[string] counts;
    private immutable bool foldCase;

    this(bool foldCase = true) @safe
    {
        this.foldCase = foldCase;
    }

    void add(in char[] line)
    {
        foreach (raw; line.split!(c => !c.isAlpha))
        {
            if (raw.length == 0)
                continue;
            auto word = foldCase ? raw.toLower.idup : raw.idup;
            counts[word]++;
        }
    }

    Entry[] entries() const
    {
        auto result = counts.byKeyValue.map!(kv => Entry(kv.key, kv.value)).array;
        result.sort();
        return result;
    }

    @property size_t total() const { return counts.values.sum; }
}

string render(Mode mode, const Entry[] entries)
{
    import std.format : format;

    final switch (mode)
    {
    case Mode.plain:
        string text;
        foreach (i, e; entries)
            text ~= format("%4d %-20s %6d\n", i + 1, e.word, e.count);
        return text;
    case Mode.csv:
        return entries.map!(e => e.word ~ "," ~ e.count.to!string).join("\n");
    case Mode.json:
        return `{"entries": ` ~ entries.length.to!string ~ `}`;
    }
}

// Numbers of every kind, and none inside names or slices.
immutable numbers = [0, 42, 1_000_000, 0x7FFF_FFFF, 0b1010_1010, 017];
immutable floats = [1.5, .25f, 6.02e23, 1e-9L, 0x1.8p3, 2.0i];
enum ulong big = 18_446_744_073_709_551_615UL;
int[] window(int[] xs) { return xs[0 .. $ - 1] ~ xs[1..2]; }
alias utf8 = char[];

// Characters and strings: escapes, WYSIWYG and hex forms.
immutable chars = ['a', '\n', '\'', '\\', '\x41', '\u00e9', '\0', '"'];
immutable paths = [r"C:\temp\", `raw \n stays`, "tab:\t quote:\" end", x"48 65"];
immutable wide = "wide"w;
immutable dual = "dual"d;

T clamp(T)(T value, T low, T high) if (is(T : real))
{
    assert(low <= high, "empty range");
    return value < low ? low : (value > high ? high : value);
}

unittest
{
    auto c = new Counter;
    c.add("the cat and the hat");
    assert(c.total == 5);
    assert(c.entries[0] == Entry("the", 2));
    static assert(clamp(5, 0, 3) == 3);
}

int main(string[] args)
{
    if (args.length < 2)
    {
        stderr.writeln("usage: ", args[0], " FILE...");
        return 1;
    }
    auto counter = new Counter();
    scope (exit) stdout.flush();
    foreach (name; args[1 .. $])
    {
        try
        {
            foreach (line; File(name).byLine)
                counter.add(line.strip);
        }
        catch (Exception e)
        {
            stderr.writefln("%s: %s", name, e.msg);
        }
    }
    version (Windows) enum newline = "\r\n"; else enum newline = "\n";
    debug writeln(__FILE__, ":", __LINE__);
    write(render(Mode.plain, counter.entries));
    return 0;
}

/* an unterminated comment runs to the end of the file
