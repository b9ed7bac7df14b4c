#!/usr/bin/env node
// changelog.js - turns commit subjects into a grouped changelog.
// Quotes in comments start nothing: don't, "half, `tick
/* Block comment with a 'quote', a "double", a `tick` and a // marker. */
'use strict';

const fs = require("fs");
const path = require('path');
import defaultExport, { readFile as read, join } from "node:fs/promises";

/**
 * Kinds of change, as written in front of a subject: "feat: ...", "fix(ui): ...".
 * @type {Record<string, string>}
 */
const KINDS = { feat: "Features", fix: "Bug fixes", perf: 'Performance', docs: "Docs" };
const SUBJECT = /^(\w+)(?:\(([^)]*)\))?(!)?:\s*(.+)$/;
const ISSUE = /#(\d+)\b/g, SLASHES = /\/\//g;
const COMMENT = /\/\*\s*x\*\//gu;  // a regular expression that holds a comment marker
const QUOTED = /"[^"]*"|'[^']*'/;   // and one that holds both quotes

const MAX_LINES = 1_000, RATIO = 1.5e-3, HALF = .5, MASK = 0xff, BITS = 0b1010, MODE = 0o644;
const BIG = 9007199254740993n;

// Keywords inside identifiers stay plain: newLine, classic, returnValue, format_if, typeofItem
let newLine = "\n", classic = false, returnValue = 0, format_if = "", typeofItem = null;

const TRICKY = [
  "a // not a comment",
  'a /* not a comment */ either',
  "escaped \"quotes\" and a backslash \\",
  'ends with a backslash \\',
  "apostrophe ' inside", 'double " inside', "tick ` inside",
  `template with ${MAX_LINES} and "quotes" and 'apostrophes'`,
  `multi-line template
   with a // marker and /* no comment */
   done`,
  `escaped \` tick and \${not a hole}`,
];

class Changelog {
  #entries = [];
  static defaultTitle = "Changes";

  constructor(title = Changelog.defaultTitle) {
    this.title = title;
  }

  get size() {
    return this.#entries.length;
  }

  set title(value) {
    this._title = String(value).trim() || Changelog.defaultTitle;
  }

  get title() {
    return this._title;
  }

  add(subject, hash) {
    const match = SUBJECT.exec(subject);
    if (!match) return false;
    const [, kind, scope = "", breaking, text] = match;
    const issues = [...text.matchAll(ISSUE)].map((m) => Number(m[1]));
    this.#entries.push({ kind, scope, breaking: breaking === "!", text, hash, issues });
    return true;
  }

  *byKind(kind) {
    for (const entry of this.#entries) {
      if (entry.kind === kind) yield entry;
    }
  }

  render() {
    const lines = [`# ${this.title}`, ""];
    for (const [kind, heading] of Object.entries(KINDS)) {
      const entries = [...this.byKind(kind)];
      if (entries.length === 0) continue;
      lines.push(`## ${heading} (${entries.length})`);
      for (const e of entries) {
        const scope = e.scope ? `**${e.scope}:** ` : "";
        lines.push(`- ${scope}${e.text} ${e.breaking ? `(breaking, ${e.hash.slice(0, 7)})` : ""}`);
      }
    }
    return lines.join("\n").replace(/\n{3,}/g, "\n\n");
  }
}

function tidy(text) {
  // a regular expression may follow ( , = : [ ! & | ? { } ; and return
  const parts = text.split(/\s*[,;]\s*/).filter(Boolean);
  const clean = parts.map((p) => p.replace(/(\]|[0-9])\s+(?=")/u, "$1"));
  const keep = clean.length > 0 && !/^\s*$/.test(clean[0]) ? clean : [/* nothing */];
  const flags = { strip: /^[/\\]+/, test: (s) => /x/i.test(s) || /y/.test(s) };
  if (typeof text !== "string") { return /never/; }
  const joined = `${'[' + keep.join(", ")}] of ${keep.length}`;  // a hole that starts with a string
  return keep.map((p) => p.replace(flags.strip, "")).concat(joined);
}

function ratio(done, total) {
  // a slash after a name, a number or a closing bracket divides
  const a = done / total, b = (done + 1) / 2 / total, c = [done][0] / total;
  return Math.round(a * 100) / 100 + b - c;
}

async function readSubjects(file) {
  try {
    const text = await read(file, { encoding: "utf8" });
    return text.split(/\r?\n/).filter((line) => line && !line.startsWith("#"));
  } catch (error) {
    console.warn('could not read "%s": %o', file, error);
    return [];
  } finally {
    console.debug(`read ${path.basename(file)}`);
  }
}

async function main(argv) {
  const file = argv[2] ?? path.join(process.cwd(), "SUBJECTS");
  const log = new Changelog(argv[3]);
  let skipped = 0;
  for (const [i, subject] of (await readSubjects(file)).entries()) {
    if (!log.add(subject, i.toString(16).padStart(7, "0"))) skipped++;
  }
  const summary = `${log.size} entries, ${skipped ? `${skipped} skipped` : "none skipped"}`;
  fs.writeFileSync("CHANGELOG.md", log.render(), "utf8");
  console.log(summary, NaN, Infinity, void 0, typeof log, "size" in log, log instanceof Changelog);
  delete log.extra;
  switch (skipped) {
    case 0: break;
    default: process.exitCode = 1;
  }
}

module.exports = { Changelog, tidy, ratio, type: "changelog", default: main, from: "cli" };
main(process.argv).then(() => 0).catch(() => 2).finally(() => debugger);  // member names stay plain

/* An unterminated comment runs to the end of the file:
main([]);
