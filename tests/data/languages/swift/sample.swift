#!/usr/bin/env swift
// Thermostat scheduler: a sample for the Swift words file.
/* Block comments /* nest */ in Swift,
   so this line is still part of the comment. */

import Foundation

/// A temperature reading in degrees Celsius.
public struct Reading: Codable, Hashable {
    public let celsius: Double
    public var takenAt: Date = Date()
    var fahrenheit: Double { celsius * 9 / 5 + 32 }
}

@frozen
public enum Mode: String, CaseIterable {
    case off, heat = "heat", cool
    case auto
}

protocol Sensor: AnyObject {
    associatedtype Value
    func read() async throws -> Value
}

enum SensorError: Error {
    case timeout(seconds: Int)
    case unreadable(String)
}

@MainActor
final class Thermostat {
    private(set) var readings: [Reading] = []
    fileprivate var mode: Mode = .off
    static let maxReadings = 1_000
    lazy var label: String = "Thermostat #\(Self.maxReadings)"
    weak var delegate: (any ThermostatDelegate)?

    var target: Double = 21.5 {
        willSet { print("changing to \(newValue)") }
        didSet { if target > 30 { target = 30 } }
    }

    init(mode: Mode = .auto) {
        self.mode = mode
    }

    deinit {
        print("bye")
    }

    subscript(index: Int) -> Reading? {
        get { index < readings.count ? readings[index] : nil }
        set { if let value = newValue { readings[index] = value } }
    }

    func record(_ reading: Reading) {
        guard readings.count < Self.maxReadings else { return }
        readings.append(reading)
    }

    func average() -> Double? {
        if readings.isEmpty { return nil }
        let total = readings.reduce(0.0) { $0 + $1.celsius }
        return total / Double(readings.count)
    }

    func describe() -> String {
        let url = "http://example.com/thermo" // the // in the string is not a comment
        let stars = "/* not a comment */"
        let escaped = "tab\tquote\" backslash\\ unicode\u{1F321}"
        let interp = "avg: \(average().map { String(format: "%.1f", $0) } ?? "n/a")"
        let raw = #"raw \n stays "quoted" here"#
        return [url, stars, escaped, interp, raw].joined(separator: ", ")
    }

    func report() -> String {
        let text = """
            Mode: \(mode.rawValue)
            Target: \(target) "degrees"
            Readings: \(readings.count)
            """
        let rawBlock = #"""
            A raw block: \(not interpolated) and """ quotes
            """#
        return text + rawBlock
    }
}

protocol ThermostatDelegate {
    mutating func thermostatDidChange(_ t: Thermostat)
}

extension Thermostat: CustomStringConvertible {
    nonisolated var description: String { "Thermostat" }
}

struct Schedule<T: Comparable> where T: Hashable {
    var slots: [T: Mode]

    mutating func set(_ mode: Mode, at slot: T) {
        slots[slot] = mode
    }

    func modes(inout count: Int) -> some Collection {
        count += slots.count
        return slots.values
    }
}

infix operator <~>: ComparisonPrecedence
prefix func ~~ (value: Int) -> Int { value * 2 }

func poll(sensor: some Sensor) async throws {
    defer { print("poll finished") }
    do {
        let value = try await sensor.read()
        print(value)
    } catch SensorError.timeout(let seconds) where seconds > 5 {
        print("slow sensor")
    } catch {
        throw SensorError.unreadable("\(error)")
    }
}

#if DEBUG
let verbose = true
#else
let verbose = false
#endif

let numbers = [0x1F, 0o17, 0b1010, 42, 1_000_000]
let floats = [3.14, 1e-3, 0x1p4, 2.5E+10]
for (index, n) in numbers.enumerated() where n % 2 == 0 {
    switch n {
    case 0..<10: print("small \(index)")
    case 10...100: fallthrough
    default: print("big")
    }
}
var i = 0
repeat { i += 1 } while i < 3
let selector = #selector(Thermostat.describe)
print(#file, #line, floats, selector as Any, verbose, Mode.allCases.count is Int)
let broken = "an unterminated string runs to the end of its line
