#!/usr/bin/env dart
// Library lending desk: a sample for the Dart words file.
/* Dart block comments /* nest */ as well,
   so this line is still part of the comment. */
library lending;

import 'dart:async';
import 'dart:convert' show jsonEncode, jsonDecode;
import 'package:collection/collection.dart' as coll hide ListEquality;

part 'lending_models.dart';

/// A book on the shelf.
@immutable
class Book {
  final String isbn;
  final String title;
  final int copies;
  const Book(this.isbn, this.title, {this.copies = 1});

  factory Book.fromJson(Map<String, dynamic> json) =>
      Book(json['isbn'] as String, json['title'] as String);

  @override
  String toString() => 'Book($isbn, "$title", copies: $copies)';
}

enum Status { available, lent, lost }

sealed class Event {}

final class Lent extends Event {
  final Book book;
  final DateTime due;
  Lent(this.book, this.due);
}

base class Returned extends Event {}

mixin Logging {
  void log(String message) => print('[desk] $message');
}

extension on Book {
  bool get isRare => copies < 2;
}

abstract interface class Repository<T> {
  Future<T?> find(String key);
  Stream<T> all();
}

typedef Filter = bool Function(Book book);

class Desk with Logging implements Repository<Book> {
  static const int maxLoans = 0x10;
  static const double lateFee = 0.25;
  final _shelf = <String, Book>{};
  late final StreamController<Event> _events = StreamController.broadcast();
  var _loans = 0;

  int get loans => _loans;
  set loans(int value) => _loans = value.clamp(0, maxLoans);

  @override
  Future<Book?> find(String key) async {
    await Future.delayed(const Duration(milliseconds: 10));
    return _shelf[key];
  }

  @override
  Stream<Book> all() async* {
    for (final book in _shelf.values) {
      yield book;
    }
  }

  Iterable<int> countdown(int from) sync* {
    while (from > 0) yield from--;
  }

  void add(Book book) {
    _shelf[book.isbn] = book;
    log('added ${book.title} (${_shelf.length} on the shelf)');
  }

  String describe() {
    final url = 'https://example.com/desk'; // the // in the string is not a comment
    final stars = "/* not a comment */";
    final escaped = 'tab\tquote\' backslash\\ dollar\$ unicode\u00e9 \u{1F4DA}';
    final nested = 'first: ${_shelf.values.map((b) => b.title).firstOrNull ?? "none"}';
    final raw = r'C:\desk\$loans stays raw';
    final rawDouble = r"no ${interpolation} here";
    return [url, stars, escaped, nested, raw, rawDouble].join(', ');
  }

  String report() {
    final text = '''
Desk report: "$loans" loans
  fee: ${lateFee * 4} per day
''';
    final block = """
Shelf: ${_shelf.keys.join(', ')}
""";
    final rawBlock = r'''raw block: $nothing \n here''';
    return text + block + rawBlock;
  }

  Status check(Object? value) {
    switch (value) {
      case Book(copies: 0):
        return Status.lost;
      case Book b when b.isRare:
        return Status.lent;
      default:
        return Status.available;
    }
  }

  void lend(Book book) {
    if (_loans >= maxLoans) {
      throw StateError('too many loans');
    }
    try {
      _loans++;
      _events.add(Lent(book, DateTime.now().add(const Duration(days: 14))));
    } on StateError catch (e) {
      log('failed: $e');
      rethrow;
    } finally {
      assert(_loans <= maxLoans);
    }
  }
}

void main(List<String> args) async {
  final desk = Desk()..add(Book('978-0', 'Dune', copies: 3));
  final Filter rare = (b) => b.isRare;
  final numbers = [1, 2.5, 1e-3, 0xFF, .5];
  bool ok = args.isEmpty is bool && true || false;
  dynamic nothing = null;
  num total = numbers.fold<num>(0, (a, b) => a + b);
  print('${desk.describe()} $total $ok $nothing ${rare is Function}');
  print(jsonEncode({'loans': desk.loans}));
  for (var i = 0; i < 3; i++) {
    if (i.isEven) continue;
    do {
      break;
    } while (false);
  }
  final broken = 'an unterminated string runs to the end of its line
}
