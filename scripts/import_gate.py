#!/usr/bin/env python3
"""Imports languages with tintora-import and measures each against Pygments on real code.

Usage: scripts/import_gate.py [--build DIR] [--defs DIR] [--corpus DIR] [--words FILE]
                              [--keep DIR] [LANGUAGE...]

For each LANGUAGE (a name of the table below; all of them when none is named):
  1. import DEFS/<definition> into a words directory of its own (or take --words FILE, an
     edited words file, instead), and run `tintora --check` on it;
  2. run ../shared/tools/agree.py on each of the three sources CORPUS/<language>/{a,b,c}
     (real code of different authors, kept outside the repository);
  3. convert CORPUS/<language>/a, repeated to about 4 MB, and time it.
Prints one row per language: the recalls of comment, string and keyword on each source, the
speed, and PASS when every recall meets the gate (comment and string 0.99, keyword 0.91; a
class Pygments does not mark on a source counts as met). --keep DIR keeps the imported words
files there, to edit and ship.
"""
import argparse, os, re, shutil, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
AGREE = os.path.normpath(os.path.join(HERE, '..', '..', 'shared', 'tools', 'agree.py'))

# language: (definition file under DEFS, Pygments lexer, file name suffixes of its sources)
LANGUAGES = {
    'ada': ('lexers/embedded/ada.xml', 'ada', ('.adb', '.ads')),
    'apache': ('lexers/embedded/apacheconf.xml', 'apacheconf', ('.conf', '.htaccess')),
    'awk': ('lexers/embedded/awk.xml', 'awk', ('.awk',)),
    'bibtex': ('lexers/embedded/bibtex.xml', 'bibtex', ('.bib',)),
    'cap_n_proto': ('lexers/embedded/cap_n_proto.xml', 'capnp', ('.capnp',)),
    'coffeescript': ('lexers/embedded/coffeescript.xml', 'coffeescript', ('.coffee',)),
    'common_lisp': ('lexers/embedded/common_lisp.xml', 'common-lisp', ('.lisp', '.lsp', '.cl', '.asd')),
    'crystal': ('lexers/embedded/crystal.xml', 'crystal', ('.cr',)),
    'd': ('lexers/embedded/d.xml', 'd', ('.d', '.di')),
    'desktop': ('lexers/embedded/desktop_entry.xml', 'desktop', ('.desktop',)),
    'elixir': ('lexers/embedded/elixir.xml', 'elixir', ('.ex', '.exs')),
    'elm': ('lexers/embedded/elm.xml', 'elm', ('.elm',)),
    'emacslisp': ('lexers/embedded/emacslisp.xml', 'emacs-lisp', ('.el',)),
    'fish': ('lexers/embedded/fish.xml', 'fish', ('.fish',)),
    'fsharp': ('lexers/embedded/fsharp.xml', 'fsharp', ('.fs', '.fsi', '.fsx')),
    'gas': ('lexers/embedded/gas.xml', 'gas', ('.s', '.S')),
    'gettext': ('lexers/embedded/gettext.xml', 'pot', ('.po', '.pot')),
    'glsl': ('lexers/embedded/glsl.xml', 'glsl',
             ('.glsl', '.frag', '.vert', '.comp', '.geom', '.tesc', '.tese')),
    'groff': ('lexers/embedded/groff.xml', 'groff', tuple('.%d' % n for n in range(1, 10))),
    'groovy': ('lexers/embedded/groovy.xml', 'groovy', ('.groovy', '.gradle')),
    'hlsl': ('lexers/embedded/hlsl.xml', 'hlsl', ('.hlsl', '.hlsli', '.fx', '.fxh')),
    'julia': ('lexers/embedded/julia.xml', 'julia', ('.jl',)),
    'llvm': ('lexers/embedded/llvm.xml', 'llvm', ('.ll',)),
    'matlab': ('lexers/embedded/matlab.xml', 'matlab', ('.m',)),
    'meson': ('lexers/embedded/meson.xml', 'meson', ('meson.build', 'meson_options.txt')),
    'nasm': ('lexers/embedded/nasm.xml', 'nasm', ('.asm', '.inc', '.nasm')),
    'nginx': ('lexers/embedded/nginx_configuration_file.xml', 'nginx', ('.conf',)),
    'nim': ('lexers/embedded/nim.xml', 'nim', ('.nim',)),
    'nix': ('lexers/embedded/nix.xml', 'nix', ('.nix',)),
    'ocaml': ('lexers/embedded/ocaml.xml', 'ocaml', ('.ml', '.mli')),
    'octave': ('lexers/embedded/octave.xml', 'octave', ('.m',)),
    'postscript': ('lexers/embedded/postscript.xml', 'postscript', ('.ps', '.eps', '.pro')),
    'prolog': ('lexers/embedded/prolog.xml', 'prolog', ('.pl', '.pro', '.prolog')),
    'protobuf': ('lexers/embedded/protocol_buffer.xml', 'protobuf', ('.proto',)),
    'racket': ('lexers/embedded/racket.xml', 'racket', ('.rkt', '.rktl', '.rktd')),
    'scheme': ('lexers/embedded/scheme.xml', 'scheme', ('.scm', '.ss', '.sld', '.sls')),
    'solidity': ('lexers/embedded/solidity.xml', 'solidity', ('.sol',)),
    'standard_ml': ('lexers/embedded/standard_ml.xml', 'sml', ('.sml', '.sig', '.fun')),
    'systemd': ('lexers/embedded/systemd.xml', 'systemd',
                ('.service', '.socket', '.timer', '.target', '.path', '.mount', '.slice')),
    'systemverilog': ('lexers/embedded/systemverilog.xml', 'systemverilog', ('.sv', '.svh')),
    'tablegen': ('lexers/embedded/tablegen.xml', 'tablegen', ('.td',)),
    'terraform': ('lexers/embedded/terraform.xml', 'terraform', ('.tf', '.hcl')),
    'tex': ('lexers/embedded/tex.xml', 'tex', ('.tex',)),
    'thrift': ('lexers/embedded/thrift.xml', 'thrift', ('.thrift',)),
    'vala': ('lexers/embedded/vala.xml', 'vala', ('.vala', '.vapi')),
    'verilog': ('lexers/embedded/verilog.xml', 'verilog', ('.v', '.vh')),
    'vhdl': ('lexers/embedded/vhdl.xml', 'vhdl', ('.vhd', '.vhdl')),
    'vim': ('lexers/embedded/viml.xml', 'vim', ('.vim',)),
    'wat': ('lexers/embedded/wat.xml', 'wast', ('.wat', '.wast')),
    'zig': ('lexers/embedded/zig.xml', 'zig', ('.zig',)),
}

GATE = {'comment': 0.99, 'string': 0.99, 'keyword': 0.91}


def sources(corpus, language, suffixes):
    found = {}
    for part in 'abc':
        directory = os.path.join(corpus, language, part)
        found[part] = sorted(os.path.join(root, name)
                             for root, _, names in os.walk(directory)
                             for name in names if name.endswith(suffixes))
    return found


def key_of(words_file):
    with open(words_file, encoding='utf-8', errors='replace') as text:
        match = re.search(r'COMMAND="([^"]*)"', text.readline())
    return match.group(1) if match else ''


def recalls(tintora, key, lexer, files, words_dir):
    env = dict(os.environ, TINTORA_WORDS_DIR=words_dir, XDG_DATA_HOME=words_dir,
               XDG_CACHE_HOME=words_dir)
    run = subprocess.run([sys.executable, AGREE, '--bin', tintora, '--key', key, '--lexer', lexer]
                         + files, env=env, capture_output=True, text=True)
    last = run.stdout.strip().splitlines()[-1] if run.stdout.strip() else ''
    found = dict(re.findall(r'(\w+)=([\d.]+)/', last))
    return {cls: float(found[cls]) if cls in found else None for cls in GATE}


def speed(tintora, key, files, words_dir):
    text = b''
    for path in files:
        with open(path, 'rb') as source:
            text += source.read() + b'\n'
    if not text:
        return 0.0
    text *= max(1, (4 << 20) // len(text))
    env = dict(os.environ, TINTORA_WORDS_DIR=words_dir, XDG_DATA_HOME=words_dir,
               XDG_CACHE_HOME=words_dir)
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, 'source')
        with open(source, 'wb') as out:
            out.write(text)
        best = None
        for _ in range(3):
            start = time.perf_counter()
            subprocess.run([tintora, source, os.path.join(tmp, 'out.html'), key], env=env,
                           capture_output=True, check=True)
            elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
    return len(text) / best / 1e6


def gate_one(args, language, tintora, importer):
    definition, lexer, suffixes = LANGUAGES[language]
    words_dir = tempfile.mkdtemp(prefix='gate-')
    try:
        words_file = os.path.join(words_dir, language + '.txt')
        if args.words:
            shutil.copy(args.words, words_file)
        else:
            run = subprocess.run([importer, '-o', words_file,
                                  os.path.join(args.defs, definition)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                return f'{language:10} import failed: {run.stderr.strip()[:100]}'
        check = subprocess.run([tintora, '--words-dir', words_dir, '--check', words_file],
                               capture_output=True, text=True)
        if args.keep:
            shutil.copy(words_file, args.keep)
        key = key_of(words_file)
        found = sources(args.corpus, language, suffixes)
        cells, passed = [], check.returncode == 0
        for part in 'abc':
            if not found.get(part):
                cells.append(f'{part}: -')
                passed = False
                continue
            scores = recalls(tintora, key, lexer, found[part], words_dir)
            shown = []
            for cls, least in GATE.items():
                value = scores[cls]
                shown.append('n/a' if value is None else f'{value:.3f}')
                passed = passed and (value is None or value >= least)
            cells.append(f'{part}: ' + '/'.join(shown))
        rate = speed(tintora, key, found.get('a', []), words_dir)
        verdict = 'PASS' if passed else ('FAIL' if check.returncode == 0 else 'FAIL (--check)')
        return f'{language:10} ' + '  '.join(cells) + f'  {rate:5.1f} MB/s  {verdict}'
    finally:
        shutil.rmtree(words_dir)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--build', default=os.path.join(HERE, '..', 'build'))
    parser.add_argument('--defs', default='/work/corpus-import/defs',
                        help='a copy of chroma (lexers/embedded/...) and KSyntaxHighlighting '
                             '(data/syntax/...)')
    parser.add_argument('--corpus', default='/work/corpus-import')
    parser.add_argument('--words', help='gate this words file instead of importing')
    parser.add_argument('--keep', help='copy each imported words file into this directory')
    parser.add_argument('languages', nargs='*')
    args = parser.parse_args()
    unknown = [name for name in args.languages if name not in LANGUAGES]
    if unknown:
        parser.error('unknown language ' + ', '.join(unknown) + '; known: ' +
                     ' '.join(sorted(LANGUAGES)))
    tintora = os.path.join(args.build, 'tintora')
    importer = os.path.join(args.build, 'tintora-import')
    print('language   recall comment/string/keyword on sources a, b, c; speed on a; verdict')
    for language in args.languages or sorted(LANGUAGES):
        print(gate_one(args, language, tintora, importer), flush=True)


if __name__ == '__main__':
    main()
