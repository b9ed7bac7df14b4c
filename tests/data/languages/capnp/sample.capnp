# A bookshop schema, written to exercise the Cap'n Proto words file.
# Comments start with a hash; "quotes" and @0 inside stay comment.
@0xbf5147cbbecf40c1;

using Cxx = import "/capnp/c++.capnp";
using Common = import "common.capnp";
using Common.Timestamp;

$Cxx.namespace("bookshop");

const defaultCurrency :Text = "EUR";
const maxBasket :UInt32 = 200;
const ratio :Float64 = 0.75;
const tiny :Float32 = 1.5e-6;
const mask :UInt64 = 0xffff0000;
const greeting :Text = "hello, \"reader\" # not a comment";
const blob :Data = 0x"deadbeef";
const flags :List(Bool) = [true, false, true];
const origin :Point = (x = 0, y = -1);
const notANumber :Float64 = nan;
const forever :Float64 = inf;

annotation audited @0xf0c2c6c4d6bd3b21 (struct, field) :Text;
annotation weight @0xd4c6a2b3c1e2f310 (field) :Float32;

struct Point {
  x @0 :Int32;
  y @1 :Int32;
}

enum Format {
  paperback @0;
  hardcover @1;
  ebook @2;
  audio @3;
}

struct Money {
  amount @0 :Int64;
  currency @1 :Text = .defaultCurrency;
  scale @2 :UInt8 = 2;
}

struct Book $audited("catalogue") {
  isbn @0 :Text;
  title @1 :Text;
  authors @2 :List(Text);
  format @3 :Format = paperback;
  price @4 :Money;
  pages @5 :UInt16;
  cover @6 :Data;
  published @7 :Timestamp;
  weightGrams @8 :Float32 $weight(1.0);
  flags @9 :UInt8 = 0;
  int8Field @10 :Int8 = -5;
  bigCount @11 :UInt64 = 18446744073709551615;

  availability :union {
    inStock @12 :UInt32;
    backorder @13 :Void;
    discontinued @14 :Text;
  }

  details :group {
    publisher @15 :Text;
    edition @16 :UInt16 = 1;
  }

  struct Review {
    stars @0 :UInt8;
    text @1 :Text;
  }

  reviews @17 :List(Review);
  extra @18 :AnyPointer;
}

struct Basket {
  items @0 :List(Item);
  struct Item {
    book @0 :Book;
    quantity @1 :UInt32 = 1;
  }
}

interface Shop extends(Common.Service) {
  find @0 (isbn :Text) -> (book :Book);
  search @1 (query :Text, limit :UInt32 = 20) -> (books :List(Book));
  checkout @2 (basket :Basket) -> (total :Money, receipt :Receipt);
  watch @3 (isbn :Text, watcher :Watcher) -> ();

  interface Receipt {
    print @0 () -> (text :Text);
  }
}

interface Watcher {
  priceChanged @0 (book :Book, old :Money) -> stream;
}

struct Generic(T) {
  value @0 :T;
  list @1 :List(T);
}
const unterminated :Text = "runs to the end of the line
