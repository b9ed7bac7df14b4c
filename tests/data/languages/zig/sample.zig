//! A small ring buffer and a line counter, written to exercise the Zig words file.
//! Doc comments of the file start with two slashes and a bang.

const std = @import("std");
const builtin = @import("builtin");
const mem = std.mem;
const Allocator = std.mem.Allocator;

/// The largest number of items a buffer holds.
pub const max_items: usize = 1_024;

/// Hex, octal, binary and float literals.
const mask: u32 = 0xFF_00_FF_00;
const perms: u16 = 0o755;
const flags: u8 = 0b1010_0101;
const ratio: f64 = 1.5e-3;
const hex_float: f64 = 0x1.8p3;
const big: u128 = 340_282_366_920_938_463_463_374_607_431_768_211_455;

/// A fixed-size ring buffer of T.
pub fn Ring(comptime T: type) type {
    return struct {
        const Self = @This();

        items: [max_items]T = undefined,
        head: usize = 0,
        len: usize = 0,

        pub fn push(self: *Self, item: T) error{Full}!void {
            if (self.len == max_items) return error.Full;
            self.items[(self.head + self.len) % max_items] = item;
            self.len += 1;
        }

        pub fn pop(self: *Self) ?T {
            if (self.len == 0) return null;
            const item = self.items[self.head];
            self.head = (self.head + 1) % max_items;
            self.len -= 1;
            return item;
        }
    };
}

const Colour = enum(u8) { red = 1, green = 2, blue = 4 };

const Shape = union(enum) {
    circle: f32,
    square: struct { side: f32 },
    none: void,
};

fn area(shape: Shape) f32 {
    return switch (shape) {
        .circle => |r| std.math.pi * r * r,
        .square => |s| s.side * s.side,
        .none => 0,
    };
}

/// Counts the lines of text; a "// not a comment" inside a string stays a string.
fn countLines(text: []const u8) usize {
    var count: usize = 0;
    for (text) |c| {
        if (c == '\n') count += 1;
    }
    return count;
}

const greeting = "Hello, \"world\"!\n\t// still the string\x41\u{1F600}";
const quote_char = '\'';
const backslash = '\\';
const letter = 'z';

// A multi-line string: each line starts with two backslashes.
const usage =
    \\Usage: ring [options] FILE
    \\  -h, --help    show this text // not a comment
    \\  -n NUMBER     keep NUMBER items
;

extern "c" fn write(fd: c_int, buf: [*]const u8, count: usize) isize;

export fn ring_version() callconv(.C) c_uint {
    return 3;
}

fn readAll(allocator: Allocator, path: []const u8) ![]u8 {
    const file = try std.fs.cwd().openFile(path, .{});
    defer file.close();
    errdefer std.log.err("cannot read {s}", .{path});
    return file.readToEndAlloc(allocator, 1 << 20) catch |err| switch (err) {
        error.FileTooBig => return error.FileTooBig,
        else => |e| return e,
    };
}

pub fn main() !void {
    var gpa = std.heap.GeneralPurposeAllocator(.{}){};
    defer _ = gpa.deinit();
    const allocator = gpa.allocator();

    var ring = Ring(i32){};
    var i: i32 = 0;
    while (i < 10) : (i += 1) {
        ring.push(i * 2) catch unreachable;
    }
    while (ring.pop()) |value| {
        std.debug.print("{d} ", .{value});
    }

    const text = try readAll(allocator, "notes.txt");
    defer allocator.free(text);
    std.debug.print("{d} lines\n", .{countLines(text)});

    const x: u8 = @intCast(@as(u32, 200) % 256);
    const aligned: []align(16) u8 = try allocator.alignedAlloc(u8, 16, 64);
    defer allocator.free(aligned);
    if (builtin.mode == .Debug and x != 0 or false) {
        std.debug.print("{s}\n", .{usage});
    }
    inline for (.{ Colour.red, Colour.green }) |c| {
        _ = @intFromEnum(c);
    }
    comptime {
        std.debug.assert(max_items > 0);
    }
    const u8_name = "u8";
    _ = u8_name;
    _ = area(.{ .circle = 2.0 });
    _ = mask & perms | flags;
    _ = ratio + hex_float;
    _ = big;
    _ = greeting ++ [_]u8{ quote_char, backslash, letter };
}

test "ring keeps order" {
    var ring = Ring(u8){};
    try ring.push(1);
    try ring.push(2);
    try std.testing.expectEqual(@as(?u8, 1), ring.pop());
    try std.testing.expect(ring.len == 1);
}

threadlocal var last_error: ?anyerror = null;
const unterminated = "a string that runs to the end of the file
