//! token_bucket.rs - a token-bucket rate limiter with a small demo.
//! Inner doc comment with "quotes" and a don't.

// Comments start nothing: can't, "half quoted
/* A block comment /* with a nested comment */ and a "quote" and a ' inside. */

#![allow(dead_code)]

use std::collections::HashMap;
use std::fmt;
use std::time::{Duration, Instant};

const MAX_BURST: u32 = 1_000;
const RATE: f64 = 2.5e1;
const MASK: u16 = 0xFF_FF;
const FLAGS: u8 = 0b1010_0101;
const PERMS: u32 = 0o755;
const TINY: f32 = 1e-3_f32;
const BIG: u128 = 340_282_366_920_938_463_463_374_607_431_768_211_455u128;

// Keywords inside identifiers stay plain: type_name, format_if, classic, return_value, matches
static type_name: &str = "bucket";

/// A bucket that refills at a fixed rate.
///
/// Doc comment with `code`, a "quote" and a // marker.
#[derive(Debug, Clone, PartialEq)]
pub struct TokenBucket {
    capacity: u32,
    tokens: f64,
    rate_per_sec: f64,
    last: Instant,
}

#[derive(Debug)]
pub enum LimitError {
    Empty { retry_after: Duration },
    TooLarge(u32),
}

impl fmt::Display for LimitError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            LimitError::Empty { retry_after } => write!(f, "empty, retry in {:?}", retry_after),
            LimitError::TooLarge(n) => write!(f, "request of {n} exceeds the capacity"),
        }
    }
}

impl std::error::Error for LimitError {}

impl TokenBucket {
    pub fn new(capacity: u32, rate_per_sec: f64) -> Self {
        assert!(capacity > 0 && capacity <= MAX_BURST, "capacity out of range");
        Self { capacity, tokens: capacity as f64, rate_per_sec, last: Instant::now() }
    }

    fn refill(&mut self, now: Instant) {
        let elapsed = now.duration_since(self.last).as_secs_f64();
        self.tokens = (self.tokens + elapsed * self.rate_per_sec).min(self.capacity as f64);
        self.last = now;
    }

    pub fn try_take(&mut self, n: u32) -> Result<(), LimitError> {
        if n > self.capacity {
            return Err(LimitError::TooLarge(n));
        }
        self.refill(Instant::now());
        if self.tokens >= n as f64 {
            self.tokens -= n as f64;
            Ok(())
        } else {
            let missing = n as f64 - self.tokens;
            let retry_after = Duration::from_secs_f64(missing / self.rate_per_sec);
            Err(LimitError::Empty { retry_after })
        }
    }
}

pub struct Limiter<'a> {
    buckets: HashMap<&'a str, TokenBucket>,
}

impl<'a> Limiter<'a> {
    pub fn new() -> Self {
        Limiter { buckets: HashMap::new() }
    }

    pub fn check(&mut self, key: &'a str) -> bool {
        self.buckets
            .entry(key)
            .or_insert_with(|| TokenBucket::new(10, RATE))
            .try_take(1)
            .is_ok()
    }

    pub fn longest<'b>(&self, a: &'b str, b: &'b str) -> &'b str {
        if a.len() >= b.len() { a } else { b }
    }
}

fn tricky() -> Vec<String> {
    let apostrophe = '\'';
    let quote = '"';
    let backslash = '\\';
    let heart = '\u{2665}';
    let byte = b'a';
    let raw = r"raw \d+ string";
    let hashed = r#"raw with "quotes" and // slashes"#;
    let double_hashed = r##"contains "# inside"##;
    let bytes = b"bytes \x00";
    let multi = "a string over
two lines, with a // marker and /* no comment */";
    vec![
        "a // not a comment".to_string(),
        "escaped \"quotes\" and a backslash \\".into(),
        "ends with a backslash \\".into(),
        "apostrophe ' inside".into(),
        format!("{apostrophe}{quote}{backslash}{heart}{byte}{raw}{hashed}{double_hashed}"),
        format!("{:?}{multi}", bytes),
    ]
}

async fn fetch(limiter: &mut Limiter<'static>) -> Option<u32> {
    let mut count = 0;
    'outer: for round in 0..3 {
        for _ in 0..=5 {
            if !limiter.check("demo") {
                continue 'outer;
            }
            count += 1;
            if count > 7 {
                break 'outer;
            }
        }
        let _ = round;
    }
    Some(count)
}

unsafe fn raw_read(p: *const u8) -> u8 {
    *p
}

trait Describe {
    fn describe(&self) -> String where Self: fmt::Debug {
        format!("{self:?}")
    }
}

impl Describe for TokenBucket {}

fn main() {
    let mut bucket = TokenBucket::new(3, 1.0);
    for i in 0..5 {
        match bucket.try_take(1) {
            Ok(()) => println!("request {i}: ok"),
            Err(e) => eprintln!("request {i}: {e}"),
        }
    }
    let total: u64 = (1..=10u64).filter(|n| n % 2 == 0).map(|n| n * n).sum();
    let ratio = total as f64 / 3.0;
    let words = tricky();
    let first = words.first().map(String::as_str).unwrap_or_default();
    let value = unsafe { raw_read(&FLAGS) };
    println!("{total} {ratio:.2} {first} {value} {} {}", PERMS, MASK);
    let ok = true && !false;
    let nothing: Option<Box<dyn Describe>> = None;
    if let Some(x) = nothing { let _ = x; } else if ok { println!("{}", TINY); }
    let _ = (BIG, type_name, MAX_BURST);
}

/* An unterminated comment at the end is not painted, because nested
comments must balance: fn never() {}
