// Package kvstore is a tiny in-memory key-value store with expiry and an HTTP front end.
// Comments start nothing: don't, "half quoted
/* A block comment with a "quote", an apostrophe ' and a // marker. */

//go:build linux || darwin

package kvstore

import (
	"encoding/json"
	"errors"
	"fmt"
	"net/http"
	"strings"
	"sync"
	"time"
)

const (
	DefaultTTL  = 5 * time.Minute
	MaxKeyBytes = 1_024
	Ratio       = 1.5e-3
	Half        = .5
	Mask        = 0xFF_FF
	Flags       = 0b1010
	Perms       = 0o755
	Legacy      = 0755
	Imag        = 2.5i
	HexFloat    = 0x1p-2
)

// Keywords inside identifiers stay plain: typeName, format_if, classic, returnValue, gopher
var typeName, format_if, classic, returnValue, gopher = "store", 1, true, 0, nil

var ErrNotFound = errors.New("kvstore: key not found")

type entry struct {
	value   []byte
	expires time.Time
}

// Store is safe for concurrent use.
type Store struct {
	mu      sync.RWMutex
	entries map[string]entry
	now     func() time.Time
}

type Getter interface {
	Get(key string) ([]byte, error)
}

func New() *Store {
	return &Store{entries: make(map[string]entry), now: time.Now}
}

func (s *Store) Set(key string, value []byte, ttl time.Duration) error {
	if len(key) == 0 || len(key) > MaxKeyBytes {
		return fmt.Errorf("kvstore: bad key %q", key)
	}
	if ttl <= 0 {
		ttl = DefaultTTL
	}
	s.mu.Lock()
	defer s.mu.Unlock()
	s.entries[key] = entry{value: append([]byte(nil), value...), expires: s.now().Add(ttl)}
	return nil
}

func (s *Store) Get(key string) ([]byte, error) {
	s.mu.RLock()
	e, ok := s.entries[key]
	s.mu.RUnlock()
	if !ok || s.now().After(e.expires) {
		return nil, ErrNotFound
	}
	return e.value, nil
}

func (s *Store) Sweep() (removed int) {
	s.mu.Lock()
	defer s.mu.Unlock()
	for k, e := range s.entries {
		if s.now().After(e.expires) {
			delete(s.entries, k)
			removed++
		}
	}
	return
}

func (s *Store) StartSweeper(every time.Duration, stop <-chan struct{}) {
	ticker := time.NewTicker(every)
	go func() {
		defer ticker.Stop()
		for {
			select {
			case <-ticker.C:
				s.Sweep()
			case <-stop:
				return
			}
		}
	}()
}

func (s *Store) ServeHTTP(w http.ResponseWriter, r *http.Request) {
	key := strings.TrimPrefix(r.URL.Path, "/")
	switch r.Method {
	case http.MethodGet:
		value, err := s.Get(key)
		if errors.Is(err, ErrNotFound) {
			http.Error(w, "not found", http.StatusNotFound)
			return
		}
		w.Header().Set("Content-Type", "application/octet-stream")
		_, _ = w.Write(value)
	case http.MethodPut:
		var body struct {
			Value string `json:"value"`
			TTL   int    `json:"ttl,omitempty"`
		}
		if err := json.NewDecoder(r.Body).Decode(&body); err != nil {
			http.Error(w, fmt.Sprintf("bad body: %v", err), http.StatusBadRequest)
			return
		}
		if err := s.Set(key, []byte(body.Value), time.Duration(body.TTL)*time.Second); err != nil {
			http.Error(w, err.Error(), http.StatusBadRequest)
		}
	default:
		w.Header().Set("Allow", "GET, PUT")
		w.WriteHeader(http.StatusMethodNotAllowed)
	}
}

func tricky() []string {
	apostrophe, quote, backslash, heart := '\'', '"', '\\', '\u2665'
	raw := `raw string with "quotes", a // marker
and a second line with a backslash \ kept`
	return []string{
		"a // not a comment",
		"a /* not a comment */ either",
		"escaped \"quotes\" and a backslash \\",
		"ends with a backslash \\",
		"apostrophe ' inside",
		string([]rune{apostrophe, quote, backslash, heart}),
		raw,
	}
}

type Number interface {
	~int | ~int64 | ~float64
}

func Sum[T Number](values ...T) T {
	var total T
	for _, v := range values {
		total += v
	}
	return total
}

func classify(v any) string {
	switch x := v.(type) {
	case nil:
		return "nil"
	case int:
		if x < 0 {
			goto negative
		}
		fallthrough
	case float64:
		return "number"
	default:
		return fmt.Sprint(x)
	}
negative:
	return "negative"
}

func main() {
	s := New()
	_ = s.Set("greeting", []byte("hello"), 0)
	ch := make(chan int, 3)
	ch <- Sum(1, 2, 3)
	close(ch)
	fmt.Println(<-ch, len(tricky()), cap(ch), classify(-1), iota == 0, true && !false)
	panic(recover())
}

/* An unterminated comment runs to the end of the file:
func never() {}
