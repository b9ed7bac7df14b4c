# A catalogue service, written to exercise the Thrift words file.
// Line comments come in two forms, and "quotes" inside them stay comment.
/*
 * Block comments span lines; 'apostrophes' and # signs inside stay comment.
 */

include "shared.thrift"
include "common/errors.thrift"

namespace cpp catalogue.api
namespace java org.example.catalogue
namespace py catalogue.api
namespace * catalogue

cpp_include "<unordered_map>"

typedef i64 Timestamp
typedef string ItemId
typedef map<string, list<string>> Tags

const i32 MAX_PAGE_SIZE = 500
const double DEFAULT_RATIO = 0.75
const double TINY = 1.5e-9
const i64 BIG = 0x7FFFFFFF
const i16 NEGATIVE = -12
const string GREETING = "hello, \"catalogue\" // not a comment"
const string SINGLE = 'single # quoted'
const list<i32> PRIMES = [2, 3, 5, 7, 11]
const map<string, i32> LIMITS = {"items": 100, "tags": 20}
const bool STRICT = true

enum Status {
  DRAFT = 1,
  PUBLISHED = 2,
  ARCHIVED = 3
}

enum Currency {
  EUR,
  USD,
  JPY = 392
}

struct Price {
  1: required i64 amount,
  2: required Currency currency = Currency.EUR,
  3: optional byte scale = 2
}

struct Item {
  1: required ItemId id,
  2: required string title,
  3: optional string description,
  4: optional Price price,
  5: optional set<string> keywords,
  6: optional Tags tags,
  7: optional binary thumbnail,
  8: Status status = Status.DRAFT,
  9: optional Timestamp created (cpp.type = "std::chrono::milliseconds"),
  10: optional list<Item> variants
}

union Query {
  1: string text
  2: list<ItemId> ids
  3: Status status
}

struct Page {
  1: list<Item> items;
  2: optional string next_token;
  3: i32 total = 0;
}

exception NotFound {
  1: string message,
  2: ItemId id
}

exception InvalidQuery {
  1: string message
  2: optional i16 position
} (code = "400")

service Catalogue extends shared.SharedService {
  /** Fetches one item by its id. */
  Item get(1: ItemId id) throws (1: NotFound missing),

  Page search(1: Query query, 2: i32 page_size = MAX_PAGE_SIZE, 3: string token)
      throws (1: InvalidQuery invalid, 2: errors.Unavailable unavailable),

  ItemId put(1: Item item) throws (1: InvalidQuery invalid),

  void remove(1: ItemId id),

  oneway void touch(1: ItemId id, 2: Timestamp at)

  map<ItemId, Price> prices(1: list<ItemId> ids)

  bool ping()
}

service Admin {
  void reindex(1: bool full = false) throws (1: errors.Unavailable unavailable)
  i64 count(1: Status status)
}
/* An unterminated comment runs to the end of the file
