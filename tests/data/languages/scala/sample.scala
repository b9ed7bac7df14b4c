#!/usr/bin/env scala
// Order book matching: a sample for the Scala words file.
/* Scala block comments /* nest */ too,
   so this line is still inside the comment. */
package com.tintora.sample.orders

import scala.collection.mutable
import scala.concurrent.{ExecutionContext, Future}
import scala.util.{Failure, Success, Try}

/** A price level in ticks. */
final case class Price(ticks: Long) extends AnyVal {
  def +(other: Price): Price = Price(ticks + other.ticks)
}

sealed trait Side
object Side {
  case object Buy extends Side
  case object Sell extends Side
}

enum Status derives CanEqual:
  case Open, Filled, Cancelled
end Status

@deprecated("use Order.create", since = "2.1")
case class Order(id: Int, side: Side, price: Price, quantity: Int = 100)

abstract class Book[T <: Order](val symbol: String) {
  protected val bids = mutable.TreeMap.empty[Long, List[T]]
  private[orders] var sequence: Long = 0L
  lazy val label: String = s"Book($symbol)"

  def add(order: T): Unit
  override def toString: String = label
}

trait Logging {
  implicit val ec: ExecutionContext = ExecutionContext.global
  def log(message: String): Unit = println(s"[log] $message")
}

class OrderBook(symbol: String) extends Book[Order](symbol) with Logging {
  type Level = (Price, Int)

  def add(order: Order): Unit = {
    sequence += 1
    val level = bids.getOrElse(order.price.ticks, Nil)
    bids(order.price.ticks) = order :: level
    log(f"added ${order.id}%05d at ${order.price.ticks}%d")
  }

  def best(side: Side): Option[Level] = side match {
    case Side.Buy if bids.nonEmpty =>
      val (ticks, orders) = bids.last
      Some((Price(ticks), orders.map(_.quantity).sum))
    case Side.Sell => None
    case _         => None
  }

  def describe(): String = {
    val url = "http://example.com/book" // a // inside a string is not a comment
    val stars = "/* not a comment */"
    val escaped = "tab\tquote\" backslash\\ unicode\u00e9"
    val nested = s"best: ${best(Side.Buy).map { case (p, q) => s"$q@${p.ticks}" }.getOrElse("none")}"
    val raw = raw"C:\orders\$symbol"
    val chars = List('a', '\n', '\'', '"')
    s"$url $stars $escaped $nested $raw $chars"
  }

  def report(): String =
    s"""Report for "$symbol"
       |  levels: ${bids.size}
       |  sequence: $sequence
       |""".stripMargin

  def plain(): String = """a raw block: \n stays, "quotes" too"""
}

object Matching {
  final val MaxLevels = 1_000
  val rates = Seq(0.25, 1e-3, 3.5f, 2.0d, 0xFFL, 42L)

  given Ordering[Price] = Ordering.by(_.ticks)

  extension (p: Price)
    def double: Price = p + p

  inline def twice(x: Int): Int = x * 2

  opaque type Ticks = Long

  def within(x: Int)(using limit: Int): Boolean = x <= limit

  def run(book: OrderBook)(implicit ec: ExecutionContext): Future[Int] = Future {
    var filled = 0
    for (i <- 1 to 10 if i % 2 == 0) {
      book.add(Order(i, Side.Buy, Price(100L + i)))
      filled += 1
    }
    while (filled > MaxLevels) filled -= 1
    filled
  }

  def safe(text: String): Int = Try(text.toInt) match {
    case Success(n) => n
    case Failure(e: NumberFormatException) => throw new IllegalArgumentException(e)
    case Failure(_) => -1
  }

  def kinds(x: Any): String = x match {
    case s: String if s.isEmpty => "empty"
    case n: Int                 => if n > 0 then "positive" else "other"
    case null                   => "null"
    case _                      => x.getClass.getName
  }

  def main(args: Array[String]): Unit = {
    val book = new OrderBook("ACME")
    val ok = args.isInstanceOf[Array[String]] && true || false
    println(book.describe() + book.report() + ok + 'sym)
    try run(book) finally println("done")
    val broken = "an unterminated string runs to the end of its line
  }
}
