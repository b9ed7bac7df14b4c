#!/usr/bin/env kotlin
/*
 * Inventory ledger: a small sample for the Kotlin words file.
 * Block comments /* nest */ in Kotlin, and this line is still a comment.
 */
@file:JvmName("Ledger")

package com.tintora.sample.ledger

import java.time.LocalDate
import kotlin.math.abs

/** A single movement of stock; amounts are in cents. */
data class Entry(
    val sku: String,
    val quantity: Int,
    val priceCents: Long,
    val date: LocalDate = LocalDate.of(2024, 1, 15),
)

enum class Kind { IN, OUT, ADJUST }

sealed interface Event {
    object Opened : Event
    data class Moved(val entry: Entry, val kind: Kind) : Event
    class Failed(val reason: String?) : Event
}

@JvmInline
value class Sku(val code: String)

typealias Handler = suspend (Event) -> Unit

abstract class Store<T : Any>(protected open val name: String) {
    private val items = mutableListOf<T>()
    lateinit var owner: String
    internal var version = 0x1F_FF
        private set

    open fun add(item: T): Boolean = items.add(item)

    abstract fun describe(): String

    operator fun get(index: Int): T? = items.getOrNull(index)

    companion object {
        const val MAX_ITEMS = 1_000_000
        const val RATE = 0.25e-1
        val ratio = 3.5f
        val bits = 0b1010_0101L
    }
}

class Ledger(override val name: String) : Store<Entry>(name) {
    override fun describe(): String = "Ledger $name with ${count()} entries"

    fun count(): Int = 42

    inline fun <reified R> pick(list: List<Any>): List<R> = list.filterIsInstance<R>()

    infix fun moves(other: Ledger): Boolean = this.name == other.name

    fun total(entries: List<Entry>): Long {
        var sum = 0L
        for (e in entries) {
            if (e.quantity !in 1..MAX_ITEMS) continue
            sum += e.priceCents * e.quantity
        }
        return abs(sum)
    }

    fun label(kind: Kind): String = when (kind) {
        Kind.IN -> "in"
        Kind.OUT -> "out // not a comment"
        else -> "adjust /* not a comment either */"
    }

    fun report(entries: List<Entry>): String {
        val header = """
            |Report for "$name"
            |  path: C:\ledger\${name}.txt   (raw: no escapes here)
            |  entries: ${entries.size}, total: ${total(entries)}
        """.trimMargin()
        val nested = "first: ${entries.firstOrNull()?.let { "sku ${it.sku}" } ?: "none"}"
        val escaped = "tab\tquote\" backslash\\ dollar\$ unicode\u00e9"
        val chars = listOf('a', '\n', '\'', '"', '\u0041')
        return header + nested + escaped + chars.joinToString()
    }
}

suspend fun process(events: Sequence<Event>, handle: Handler) {
    outer@ for (event in events) {
        try {
            when (event) {
                is Event.Opened -> println("opened")
                is Event.Moved -> handle(event)
                is Event.Failed -> throw IllegalStateException(event.reason ?: "unknown")
            }
        } catch (ex: IllegalStateException) {
            println("failed: ${ex.message}") // keep going
            continue@outer
        } finally {
            println("done")
        }
    }
}

fun main(args: Array<String>) {
    val ledger = Ledger("main")
    ledger.owner = args.getOrElse(0) { "nobody" }
    val entries = (1..3).map { Entry("SKU-$it", it * 2, 1999L) }
    val big = entries.filter { it.priceCents > 1_000 }.sortedBy { it.sku }
    val x: Double? = null
    val y = x ?: 1.5
    val flags = 0xFF and 0x0F shl 2
    val kindName = Kind.valueOf("IN").name
    println(ledger.report(big) + y + flags + kindName)
    do {
        ledger.version
    } while (false)
    val unfinished = "an unterminated string runs to the end of its line
    println(unfinished)
}
