/*
 * Bookmarks: a small list of named places, saved as key files.
 * A "// inside a block comment" stays comment.
 */
using GLib;

namespace Places {

    public errordomain BookmarkError {
        NOT_FOUND,
        INVALID_NAME
    }

    public enum Kind {
        FOLDER,
        WEB,
        FILE;

        public string to_label () {
            switch (this) {
                case FOLDER: return "Folder";
                case WEB: return "Web page";
                default: return "File";
            }
        }
    }

    [Compact]
    public class Note {
        public string text;
    }

    public interface Named : Object {
        public abstract string name { get; set; }
    }

    public class Bookmark : Object, Named {
        public string name { get; set; }
        public string uri { get; construct; }
        public Kind kind { get; private set; default = Kind.FILE; }
        public int visits = 0;

        public signal void visited (int count);

        public Bookmark (string name, string uri, Kind kind = Kind.FILE) {
            Object (uri: uri);
            this.name = name;
            this.kind = kind;
        }

        public void visit () {
            visits++;
            visited (visits);
        }
    }

    public class Store : Object {
        private HashTable<string, Bookmark> items = new HashTable<string, Bookmark> (str_hash, str_equal);
        private const string GROUP = "Bookmark";
        private static uint64 saves = 0;

        public void add (owned Bookmark b) throws BookmarkError
            requires (b.name.length > 0)
        {
            if (b.name.contains ("/")) {
                throw new BookmarkError.INVALID_NAME (@"bad name: $(b.name)");
            }
            items[b.name] = b;
        }

        public unowned Bookmark? find (string name) {
            return items.lookup (name);
        }

        public async void save_async (string path) throws Error {
            var file = new KeyFile ();
            foreach (var b in items.get_values ()) {
                file.set_string (b.name, "uri", b.uri);
                file.set_integer (b.name, "visits", b.visits);
            }
            yield FileUtils.set_contents_async (path, file.to_data ());
            lock (saves) {
                saves++;
            }
        }

        public string summary () {
            var sb = new StringBuilder ();
            items.foreach ((key, b) => {
                sb.append_printf ("%-12s %s (%d)\n", key, b.kind.to_label (), b.visits);
            });
            return sb.str;
        }
    }
}

// Literals: numbers, characters, strings with escapes, verbatim and template strings.
const int[] NUMBERS = { 0, 42, 0x1F, 017, 1000 };
const double[] FLOATS = { 3.14, 1e-6, 2.5f, .5 };
const char[] CHARS = { 'a', '\n', '\'', '\\', '\x41', '"' };
const string ESCAPED = "tab:\t quote:\" end // not a comment";
const string VERBATIM = """C:\temp\ "quoted" /* not a comment */""";

#if DEBUG
const bool TRACE = true;
#else
const bool TRACE = false;
#endif

int main (string[] args) {
    var store = new Places.Store ();
    try {
        store.add (new Places.Bookmark ("home", "file:///home", Places.Kind.FOLDER));
        store.add (new Places.Bookmark ("docs", "https://valadoc.org", Places.Kind.WEB));
    } catch (Places.BookmarkError e) {
        stderr.printf ("error: %s\n", e.message);
        return 1;
    }
    var home = store.find ("home");
    if (home != null && home is Places.Bookmark) {
        home.visited.connect ((n) => print (@"visited $n times\n"));
        home.visit ();
    }
    stdout.printf ("%s", store.summary ());
    return 0;
}

/* an unterminated comment runs to the end of the file
